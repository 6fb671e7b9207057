// The drive and folder lists of the folder window: what they show, and the Windows-style text
// of the folder chosen.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// One line of the folder list: the open folders from the drive's root down to the current
// folder, then the current folder's subfolders one level deeper.
struct FolderListEntry {
    std::string label;  // the folder's name as on disk (UTF-8); the root shows as "C:\"
    std::filesystem::path folder;
    int depth = 0;
    bool open = false;  // the current folder or one above it
};

// The drive letter with its colon, upper case ("D: [DATA]" gives "D:"); empty when the text
// does not start with a letter and a colon.
std::string driveOf(std::string_view driveText);

// The lines for current, a folder at or below root (the folder the drive stands for).
// Subfolders are sorted without regard to case, names in other letters after the Western
// European ones; unreadable folders show no subfolders.
std::vector<FolderListEntry> folderListEntries(std::string_view driveText, const std::filesystem::path& root,
                                               const std::filesystem::path& current);

// The folder's Windows-style text: "C:\FS98" for root/FS98 on drive c:, "C:" for the root itself
// (so that appending "\texture" gives "C:\texture"); UTF-8 with every letter kept. Its
// exactCp1252 is what the configuration can hold.
std::string folderText(std::string_view driveText, const std::filesystem::path& root,
                       const std::filesystem::path& folder);

}  // namespace zr
