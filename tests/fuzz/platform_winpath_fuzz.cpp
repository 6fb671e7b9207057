// Windows-style paths of any bytes resolved on this machine through a Wine prefix made for this
// process: drive letters (a link into the prefix, one outside it, one that names nothing),
// components matched without regard to letter case (two folders that differ only in case
// among them), "..", long and odd names, Windows-1252 names of UTF-8 files, names Windows-1252
// cannot hold. Resolving never fails, and an existing file of the prefix's drives found by a
// path is found again by the Windows-style text of where it was found, and by its UTF-8 form.
// The input's first line is the path; the rest is a file name pattern matched against the last
// component, and the second text the name order compares the path with.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/cp1252.h"
#include "platform/winpath.h"

namespace {

namespace fs = std::filesystem;

// The prefix and its drives, removed when the process ends.
struct WineTree {
    fs::path top = fs::temp_directory_path() / ("zirrak-winpath-fuzz-" + std::to_string(::getpid()));
    fs::path prefix = top / "prefix";
    fs::path driveC = prefix / "drive_c";
    fs::path data = top / "data";

    static void file(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }

    WineTree()
    {
        fs::create_directories(prefix / "dosdevices");
        file(driveC / "FS98" / "SCENERY" / "World.bgl");
        file(driveC / "FS98" / "Pilots" / "LAST.STN");
        file(driveC / "fs98" / "lower.txt");  // differs from "FS98" only in case
        file(driveC / "Z\xC3\xBCrich" / "a b;c.zlt");
        file(driveC / "\xD0\x9F\xD0\xBE\xD0\xBB\xD1\x91\xD1\x82" / "\xE5\xA4\xA9\xE6\xB0\x94.txt");  // Полёт, 天气
        file(driveC / "FS98" / (std::string(200, 'L') + ".bgl"));
        file(driveC / "FS98" / "#odd$ name.tmp");
        file(data / "Weather" / "clouds.r8");
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        fs::create_directory_symlink(data, prefix / "dosdevices" / "d:");
        fs::create_directory_symlink("../missing", prefix / "dosdevices" / "e:");
        ::setenv("WINEPREFIX", prefix.c_str(), 1);
    }
    ~WineTree()
    {
        std::error_code ec;
        fs::remove_all(top, ec);
    }
};

const WineTree& tree()
{
    static const WineTree made;
    return made;
}

bool inside(const fs::path& path, const fs::path& folder)
{
    std::error_code ec;
    const fs::path where = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    const fs::path relative = where.lexically_relative(fs::weakly_canonical(folder, ec));
    return !ec && !relative.empty() && *relative.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const WineTree& t = tree();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view text = input.substr(0, newline);
    const std::string_view pattern = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    const fs::path base = t.driveC / "FS98";

    const zr::WinPathParts parts = zr::splitWinPath(text);
    for (const std::string& component : parts.components)
        if (component.empty() || component.find_first_of("\\/") != std::string::npos)
            __builtin_trap();
    if (zr::isDriveText(text)) {
        (void)zr::driveRoot(text);
        if (zr::driveName(text).size() != 2)
            __builtin_trap();
    }

    const fs::path found = zr::resolveWinPath(text, base);
    (void)zr::containingDriveRoot(found);
    std::error_code ec;
    const bool exists = fs::exists(found, ec);
    // Only what lies in this tree has names this process chose (none with a backslash).
    if (exists && inside(found, t.top)) {
        // Every letter kept, the text finds the file whatever its name.
        const std::string shown = zr::toWinPathUtf8(found);
        if (!zr::sameFile(zr::resolveWinPath(shown, base), found))
            __builtin_trap();
        // The Windows-1252 text finds it too when Windows-1252 holds every letter.
        const std::string winText = zr::toWinPath(found);
        if (const auto exact = zr::exactCp1252(shown)) {
            if (*exact != winText || !zr::sameFile(zr::resolveWinPath(winText, base), found))
                __builtin_trap();
        }
    }
    // A Windows-1252 form is exact: it gives back the text it came from.
    if (const auto exact = zr::exactCp1252(text); exact && zr::cp1252ToUtf8(*exact) != text)
        __builtin_trap();
    // The order of names is strict.
    if (zr::lessNoCaseUtf8(text, text) || (zr::lessNoCaseUtf8(text, pattern) && zr::lessNoCaseUtf8(pattern, text)))
        __builtin_trap();
    if (!parts.components.empty())
        (void)zr::matchesPattern(parts.components.back(), pattern);
    return 0;
}
