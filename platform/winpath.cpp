#include "platform/winpath.h"

#include <algorithm>
#include <system_error>

#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace zr {

WinPathParts splitWinPath(std::string_view path)
{
    WinPathParts parts;
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        rest.remove_prefix(2);
        parts.rooted = true;  // a drive path is taken from the root of this machine
    }
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/'))
        parts.rooted = true;
    std::string current;
    for (char c : rest) {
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

bool equalNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && lowerCase(a) == lowerCase(b);
}

// The entry of folder whose name matches name, preferring the exact spelling.
fs::path matchComponent(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    fs::path exact = folder / name;
    if (name == "." || name == ".." || fs::exists(fs::symlink_status(exact, ec)))
        return exact;
    std::vector<std::string> candidates;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (equalNoCase(entry, name))
            candidates.push_back(entry);
    }
    if (candidates.empty())
        return exact;
    std::sort(candidates.begin(), candidates.end());
    return folder / candidates.front();
}

}  // namespace

fs::path resolveWinPath(std::string_view path, const fs::path& base)
{
    WinPathParts parts = splitWinPath(path);
    fs::path result = parts.rooted ? fs::path("/") : base;
    for (const std::string& c : parts.components)
        result = matchComponent(result, c);
    return result;
}

std::string toWinPath(const fs::path& path)
{
    std::string s = path.string();
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    bool same = fs::equivalent(a, b, ec);
    return !ec && same;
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
