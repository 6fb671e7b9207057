/*
 * Turns a drive choice and a folder below that drive's root into the lines of the folder list and
 * into a Windows-style folder text. folderListEntries and folderText both walk the components that
 * componentsBelow finds between root and the folder. A folder outside root therefore yields only
 * the drive's root line and its subfolders, or the bare drive text.
 */
#include "setup/folder_list.h"

#include <algorithm>
#include <system_error>

#include "platform/cp1252.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

std::string driveOf(std::string_view driveText)
{
    if (!isDriveText(driveText))
        return {};
    return upperCase(driveText.substr(0, 1)) + ":";
}

namespace {

// The components of folder below root; empty when folder is root or not below it.
std::vector<std::string> componentsBelow(const fs::path& root, const fs::path& folder)
{
    std::vector<std::string> parts;
    fs::path rel = folder.lexically_normal().lexically_relative(root.lexically_normal());
    // A relative path that starts with ".." means the folder lies outside root; it is treated like
    // root itself so the list never climbs above the drive.
    if (rel.empty() || *rel.begin() == "..")
        return parts;
    for (const fs::path& part : rel)
        if (part != "." && !part.empty())
            parts.push_back(part.string());
    return parts;
}

}  // namespace

std::vector<FolderListEntry> folderListEntries(std::string_view driveText, const fs::path& root,
                                               const fs::path& current)
{
    std::vector<FolderListEntry> entries;
    // A drive text that driveOf rejects leaves the root line reading just "\".
    entries.push_back({driveOf(driveText) + "\\", root, 0, true});
    fs::path at = root;
    int depth = 0;
    for (const std::string& part : componentsBelow(root, current)) {
        at /= part;
        entries.push_back({part, at, ++depth, true});
    }
    std::vector<std::string> children;
    std::error_code ec;
    // The error_code overloads stop at the first failure without throwing, so the lines already
    // built are still returned.
    for (fs::directory_iterator it(at, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        // A child whose type cannot be read is left out rather than listed.
        if (it->is_directory(typeError) && !typeError)
            children.push_back(it->path().filename().string());
    }
    std::sort(children.begin(), children.end(), lessNoCaseUtf8);
    for (const std::string& child : children)
        entries.push_back({child, at / child, depth + 1, false});
    return entries;
}

std::string folderText(std::string_view driveText, const fs::path& root, const fs::path& folder)
{
    std::string text = driveOf(driveText);
    for (const std::string& part : componentsBelow(root, folder))
        text += "\\" + part;
    return text;
}

}  // namespace zr
