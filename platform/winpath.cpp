/*
 * Translates between Windows-style path texts and native paths. A text is split into components
 * and resolved from a drive root, the file-system root or a base folder. Each component is matched
 * case-insensitively when it is not found as spelt. Drive letters map to the links in the Wine
 * prefix's dosdevices folder, and a native path maps back to the deepest prefix drive that holds
 * it. storedName uses both directions: it turns a shown name into Windows-1252 text and accepts it
 * only when resolving that text leads back to the same file.
 */
#include "platform/winpath.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace zr {

WinPathParts splitWinPath(std::string_view path)
{
    WinPathParts parts;
    std::string_view rest = path;
    if (isDriveText(rest)) {
        parts.drive = lowerCase(rest.substr(0, 1))[0];
        rest.remove_prefix(2);
        parts.rooted = true;  // a drive path is taken from the drive's root
    }
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/'))
        parts.rooted = true;
    std::string current;
    for (char c : rest) {
        // Repeated and trailing separators give no empty components: "a\\b\" yields {a, b}.
        if (c == '\\' || c == '/') {
            if (!current.empty())
                parts.components.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.components.push_back(current);
    return parts;
}

namespace {

// True for well-formed UTF-8 (plain ASCII included).
bool isUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        if (b < 0x80)
            extra = 0;
        else if (b >= 0xC2 && b <= 0xDF)
            extra = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            extra = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            extra = 3;
        else
            return false;
        // The lead byte needs extra bytes after it, and s.size() - i counts the lead byte too, so
        // this catches a sequence cut off by the end of the text.
        if (extra >= s.size() - i)
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// A name as it is spelt on disk: the settings hold Windows-1252 text, file names are UTF-8.
std::string nativeName(const std::string& name) { return isUtf8(name) ? name : cp1252ToUtf8(name); }

// What two names are compared by without regard to case: their Windows-1252 text.
std::string nameKey(const std::string& name)
{
    if (isUtf8(name)) {
        std::string text = utf8ToCp1252(name);
        // A name is compared by its Windows-1252 form only when that form converts back to the
        // same UTF-8. Any other name is compared by its own bytes.
        if (cp1252ToUtf8(text) == name)
            return lowerCase(text);
    }
    return lowerCase(name);
}

// The entry of folder whose name matches name, preferring the exact spelling.
fs::path matchComponent(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    fs::path exact = folder / name;
    // symlink_status counts a link that names nothing as present. "." and ".." are never searched
    // for.
    if (name == "." || name == ".." || fs::exists(fs::symlink_status(exact, ec)))
        return exact;
    fs::path native = folder / nativeName(name);
    if (fs::exists(fs::symlink_status(native, ec)))
        return native;
    const std::string key = nameKey(name);
    std::vector<std::string> candidates;
    // An error opening or reading the folder ends the scan quietly and keeps what was found so
    // far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (nameKey(entry) == key)
            candidates.push_back(entry);
    }
    if (candidates.empty())
        return native;
    // Among several case-insensitive matches the byte-wise smallest name wins, so the result does
    // not depend on directory order. With no match the native spelling is kept, for a file still
    // to be created.
    std::sort(candidates.begin(), candidates.end());
    return folder / candidates.front();
}

}  // namespace

// ---- Drives ------------------------------------------------------------------------------

std::optional<fs::path> winePrefix()
{
    fs::path prefix;
    const char* set = std::getenv("WINEPREFIX");
    // An empty WINEPREFIX counts as unset.
    if (set && *set) {
        prefix = set;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            return std::nullopt;
        prefix = fs::path(home) / ".wine";
    }
    std::error_code ec;
    if (!fs::is_directory(prefix / "dosdevices", ec))
        return std::nullopt;
    return prefix;
}

bool isDriveText(std::string_view text)
{
    // A letter of the English alphabet, whatever the process's locale counts as letters.
    return text.size() >= 2 && ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z')) &&
           text[1] == ':';
}

std::string driveName(std::string_view text) { return lowerCase(text.substr(0, 2)); }

namespace {

// The folder a letter's link in the prefix names; the link itself when it names nothing.
fs::path prefixDriveRoot(const fs::path& prefix, char letter)
{
    const fs::path link = prefix / "dosdevices" / (std::string(1, letter) + ":");
    std::error_code ec;
    fs::path root = fs::canonical(link, ec);
    // canonical fails for a broken or missing link, and the link path itself is returned; it then
    // is not a directory.
    return ec ? link : root;
}

// The letters of the prefix's drives, in order.
std::vector<char> prefixLetters(const fs::path& prefix)
{
    std::vector<char> letters;
    std::error_code ec;
    for (fs::directory_iterator it(prefix / "dosdevices", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == 2 && isDriveText(name))
            letters.push_back(lowerCase(name.substr(0, 1))[0]);
    }
    std::sort(letters.begin(), letters.end());
    // Two links differing only in case, such as "c:" and "C:", give one letter.
    letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
    return letters;
}

// The prefix drive holding path, as its letter and root: the deepest root that path lies in.
std::optional<std::pair<char, fs::path>> containingDrive(const fs::path& path)
{
    const auto prefix = winePrefix();
    if (!prefix || !path.is_absolute())
        return std::nullopt;
    std::error_code ec;
    // Links in path are resolved, so its components can be compared with the canonical drive
    // roots.
    const fs::path where = fs::weakly_canonical(path, ec);
    if (ec)
        return std::nullopt;
    std::optional<std::pair<char, fs::path>> best;
    std::size_t bestDepth = 0;
    for (char letter : prefixLetters(*prefix)) {
        const fs::path root = prefixDriveRoot(*prefix, letter);
        if (!fs::is_directory(root, ec))
            continue;
        auto r = root.begin();
        auto w = where.begin();
        std::size_t depth = 0;
        // depth counts the leading components that path shares with root. A root is taken only
        // when all its components match, and only a strictly deeper root replaces the best one, so
        // among equal roots the lowest letter wins. Example: with roots /p/drive_c and / and the
        // path /home/u, only / matches fully, at depth 1.
        for (; r != root.end() && w != where.end() && *r == *w; ++r, ++w)
            ++depth;
        if (r == root.end() && (!best || depth > bestDepth)) {
            best = std::pair{letter, root};
            bestDepth = depth;
        }
    }
    return best;
}

}  // namespace

fs::path driveRoot(std::string_view drive)
{
    const auto prefix = winePrefix();
    if (!prefix)
        return fs::path("/");
    // A text without a drive letter is joined under dosdevices as written.
    if (!isDriveText(drive))
        return *prefix / "dosdevices" / std::string(drive);
    return prefixDriveRoot(*prefix, lowerCase(drive.substr(0, 1))[0]);
}

std::vector<std::string> driveLetters()
{
    const auto prefix = winePrefix();
    if (!prefix)
        return {std::string(defaultDrive)};
    std::vector<std::string> drives;
    for (char letter : prefixLetters(*prefix))
        drives.push_back(std::string(1, letter) + ":");
    return drives;
}

fs::path containingDriveRoot(const fs::path& path)
{
    const auto drive = containingDrive(path);
    return drive ? drive->second : fs::path("/");
}

std::string containingDriveName(const fs::path& folder)
{
    // Without a prefix every folder belongs to the default drive.
    if (!winePrefix())
        return std::string(defaultDrive);
    const auto drive = containingDrive(folder);
    return drive ? std::string(1, drive->first) + ":" : std::string();
}

// ---- Paths ---------------------------------------------------------------------------------

fs::path resolveWinPath(std::string_view path, const fs::path& base)
{
    WinPathParts parts = splitWinPath(path);
    // A drive takes precedence over rootedness, and only a path with neither starts from base.
    fs::path result = parts.drive ? driveRoot(std::string(1, parts.drive) + ":")
                      : parts.rooted ? fs::path("/")
                                     : base;
    // Each component is looked up inside the folder matched so far, so a folder found
    // case-insensitively is the one searched for the next name.
    for (const std::string& c : parts.components)
        result = matchComponent(result, c);
    return result;
}

std::string toWinPathUtf8(const fs::path& path)
{
    std::string s;
    if (const auto drive = containingDrive(path)) {
        // inside is "." when path is the drive root itself, which gives just "C:\".
        const fs::path inside = fs::weakly_canonical(path).lexically_relative(drive->second);
        s = upperCase(std::string(1, drive->first)) + ":\\";
        if (inside != ".")
            s += inside.string();
    } else {
        s = path.string();
    }
    // Forward slashes become backslashes in both branches, so a native "/a/b" outside every drive
    // becomes "\a\b".
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

std::string toWinPath(const fs::path& path) { return utf8ToCp1252(toWinPathUtf8(path)); }

std::string folderSettingTextUtf8(std::string_view drive, const fs::path& folder)
{
    const std::string path = toWinPathUtf8(folder);
    // A drive letter is added only when none of these hold: the text already has a drive, a prefix
    // exists (where a letter would name a prefix drive), or drive is not a drive text. Example:
    // "c:" with /opt/FS98 gives "c:\opt\FS98".
    if (isDriveText(path) || winePrefix() || !isDriveText(drive))
        return path;
    return driveName(drive) + path;
}

bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    // Any error, such as a path that does not exist, counts as not the same file.
    bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

// ---- Stored names --------------------------------------------------------------------------

StoredName storedName(std::string_view shown, const fs::path& target, const fs::path& base)
{
    StoredName result;
    std::optional<std::string> text = exactCp1252(shown);
    if (!text) {
        result.fault = NameFault::Letters;
        return result;
    }
    if (text->find_first_of("\r\n") != std::string::npos) {
        result.fault = NameFault::LineBreak;
        return result;
    }
    // A target gone since it was listed is left to the caller's own checks.
    std::error_code gone;
    const fs::path readBack = resolveWinPath(*text, base);
    // exists gives false on an error, so an unreadable target is also accepted without judgement.
    if (!fs::exists(target, gone) || sameFile(readBack, target)) {
        result.text = std::move(text);
        return result;
    }
    // A name holding a backslash among the last names of target, as many as the text spells
    // out (a name holding one counts twice there, so none is missed).
    const std::vector<fs::path> names(target.begin(), target.end());
    // Example: the text "C:\FS98\a.cld" spells 3 components, and the target /x/drive_c/FS98/a.cld
    // has 5 names, so the names at indices 2 to 4 are checked.
    const std::size_t spelt = std::min(splitWinPath(*text).components.size(), names.size());
    for (std::size_t i = names.size() - spelt; i < names.size(); ++i)
        if (names[i].string().find('\\') != std::string::npos) {
            result.fault = NameFault::Backslash;
            return result;
        }
    std::error_code ec;
    // Read back, the text leads either to a different existing entry or to nothing.
    result.fault = fs::exists(readBack, ec) ? NameFault::Another : NameFault::Nothing;
    return result;
}

bool matchesPattern(std::string_view name, std::string_view pattern)
{
    std::string n = lowerCase(name), p = lowerCase(pattern);
    // Iterative wildcard match with backtracking on the last '*'.
    std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == '?' || p[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == '*') {
            star = j++;
            mark = i;
        } else if (star != std::string::npos) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '*')
        ++j;
    // "*.*" matches a name without a point too, as on Windows.
    if (p.compare(j, std::string::npos, ".*") == 0 && n.find('.') == std::string::npos)
        return true;
    return j == p.size();
}

}  // namespace zr
