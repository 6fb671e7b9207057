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
    if (name == "." || name == ".." || fs::exists(fs::symlink_status(exact, ec)))
        return exact;
    fs::path native = folder / nativeName(name);
    if (fs::exists(fs::symlink_status(native, ec)))
        return native;
    const std::string key = nameKey(name);
    std::vector<std::string> candidates;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (nameKey(entry) == key)
            candidates.push_back(entry);
    }
    if (candidates.empty())
        return native;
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
    std::string s = utf8ToCp1252(path.string());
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

fs::path driveRoot(std::string_view /*drive*/) { return "/"; }

std::vector<std::string> driveLetters() { return {"c:"}; }

}  // namespace zr
