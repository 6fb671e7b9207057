// Windows-style paths from files and settings, resolved on this machine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// The components of a Windows-style path, split on '\' and '/'; a leading drive ("C:") is
// taken apart (its letter in lower case) and makes the path rooted.
struct WinPathParts {
    bool rooted = false;
    char drive = 0;  // 'c' for "C:\...", 0 without a drive
    std::vector<std::string> components;
};
WinPathParts splitWinPath(std::string_view path);

// ---- Drives --------------------------------------------------------------------------------
// A pilot on Linux runs the simulator under Wine, where a drive letter is a link in the Wine
// prefix's dosdevices folder ("c:" -> "../drive_c"). Without a prefix a drive letter stands
// for the file-system root.

// The Wine prefix: $WINEPREFIX when it is set and not empty, else ~/.wine; none when that
// folder holds no dosdevices folder.
std::optional<std::filesystem::path> winePrefix();

bool isDriveText(std::string_view text);       // a letter and a colon, then anything
std::string driveName(std::string_view text);  // "D: [DATA]" gives "d:"
inline constexpr std::string_view defaultDrive = "c:";

// The folder a drive stands for: with a Wine prefix the folder its dosdevices link names
// (for a letter the prefix does not define, a path that does not exist); without a prefix
// the file-system root.
std::filesystem::path driveRoot(std::string_view drive);

// The drives this machine offers as drive texts ("c:", "d:", ...): the letters the Wine
// prefix defines, or just "c:" without a prefix.
std::vector<std::string> driveLetters();

// The root of the prefix drive that holds path (the deepest one), or the file-system root
// when no prefix drive does.
std::filesystem::path containingDriveRoot(const std::filesystem::path& path);

// The drive a drive list shows for a folder of this machine: the letter of the prefix drive
// that holds it ("c:"); "c:" without a prefix (every letter stands for the file-system root);
// empty with a prefix none of whose drives holds it.
std::string containingDriveName(const std::filesystem::path& folder);

// ---- Paths ---------------------------------------------------------------------------------

// Resolves a Windows-style path: a drive path ("C:\FS98\...") from the drive's root
// (driveRoot), a path rooted without a drive ("\FS98\...") from the file-system root, a
// relative one from base. On POSIX each component that does not exist as written is matched
// case-insensitively against what is there ("CLOUDS.R8" finds "clouds.r8"); components that
// match nothing stay as written (for files to be created). A component in Windows-1252 (as
// the settings hold it) stands for its UTF-8 spelling on disk; one in UTF-8 (as a window's
// name box holds it, any letters) is taken as it is spelt.
std::filesystem::path resolveWinPath(std::string_view path, const std::filesystem::path& base);

// The Windows-style text of a native path in Windows-1252, as the settings hold it: inside a
// drive of the Wine prefix its drive form ("C:\FS98\PILOTS"), otherwise the path with
// backslashes ("/a/b" -> "\a\b"); characters outside Windows-1252 become '?'.
std::string toWinPath(const std::filesystem::path& path);
// The same in UTF-8 with every letter kept ("C:\Полёт\PILOTS"), as a window shows it.
std::string toWinPathUtf8(const std::filesystem::path& path);

// The form in which a folder of this machine is stored in the settings and shown, drive being
// the drive list's choice, in UTF-8 with every letter kept: inside a drive of the Wine prefix
// its drive form ("C:\FS98"); without a prefix drive followed by the path from the file-system
// root ("c:\opt\FS98"); with a prefix but outside its drives the path from the root without a
// letter ("\opt\FS98"), since a letter would name a prefix drive. storedName says whether the
// settings can hold it.
std::string folderSettingTextUtf8(std::string_view drive, const std::filesystem::path& folder);

// ---- Stored names --------------------------------------------------------------------------
// A file or folder chosen in a window is stored in the settings by its Windows-style text, which
// is read back line by line and resolved by resolveWinPath. Some names on disk do not survive
// that: a backslash in a name separates folders, and a name may match a sibling that differs
// in letter case or spells the same Windows-1252 bytes.

// Why a text cannot stand for its file or folder in the settings.
enum class NameFault {
    None,
    Letters,    // it uses letters Windows-1252 cannot hold
    LineBreak,  // it holds a line break, which would end its line in the settings
    Backslash,  // a name in it holds a backslash, which separates folders when read back
    Another,    // read back, it names another file or folder
    Nothing,    // read back, it names nothing
};

struct StoredName {
    std::optional<std::string> text;  // what the settings hold (Windows-1252); none when refused
    NameFault fault = NameFault::None;
};

// The settings' text for target, a file or folder, given the text a window shows for it
// (UTF-8): its Windows-1252 form when that, resolved back from base as a setting is, names
// target itself (the same device and inode); otherwise none, and why. A target that does not
// exist (gone since it was listed) is not judged: its text is given when the settings can hold it.
StoredName storedName(std::string_view shown, const std::filesystem::path& target, const std::filesystem::path& base);

// True when two paths name the same existing file (after resolving links).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Case-insensitive match of a file name against a pattern with * and ?.
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace zr
