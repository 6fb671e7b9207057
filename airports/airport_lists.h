// The commands that fill and save the airport list of the airport window: reading one chosen
// file, listing every scenery file of a folder, and saving the list as a .zlt file. They return
// what the window does to its list; the window owns the list box, Label1 and the wait notice.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "airports/airport_line.h"
#include "airports/byte_view.h"
#include "platform/ui.h"

namespace zr {

// A native path or file name in Windows-1252, the native separators kept (characters outside
// Windows-1252 become '?'): for matching a name's ending, never for finding the file again.
std::string pathText(const std::filesystem::path& path);

// How a file of the window's file list is read, from its name's ending (letter case ignored):
// "afd.bgl" an airport directory, other "bgl" a scenery file, anything else a list file.
enum class AirportFileKind { Directory, Scenery, ListFile };
AirportFileKind airportFileKind(std::string_view fileName);

// The window's file list pattern, and how many of its entries a folder listing reads.
inline constexpr std::string_view airportFilePattern = "*.bgl;*.zlt";
inline constexpr std::size_t listAllEntryLimit = 101;

struct AirportListOptions {
    bool addToList = false;  // Check1: add to the list instead of replacing it
    bool noHeading = true;   // Check2: scenery lines without the runway heading
};

// What a reader does to the list.
// File click: when warning is set, show it and leave the list as it was; else empty the list
// unless Check1 is ticked, enable it, add lines, and disable it again when disableList is set;
// then show leftOut when it is set.
struct AirportListUpdate {
    std::vector<std::string> lines;  // in reading order (the list sorts them)
    bool disableList = false;        // the notice line "No airport information ..." was added
    // The messages, in UTF-8: they name files as they are named on disk, in any letters.
    std::string warning;             // a file could not be read
    std::string leftOut;             // airports left out of the list, and why
};

// The airports that files gave but that were left out (see airportLineFault), each with the
// file as the message names it (UTF-8) and whether that is a list file (numbered by line) or a
// scenery file (numbered by record or entry). The airports' texts are Windows-1252, as the files
// hold them.
struct FileLeftOut {
    std::string file;
    bool listFile = false;
    LeftOutAirports airports;
};
// The message naming them (UTF-8): a line per airport (its file, number, text and reason), at
// most LeftOutAirports::kept of them, then how many more; empty when no airport was left out.
std::string leftOutMessage(const std::vector<FileLeftOut>& files);

// The file click on a file's bytes (fileName in UTF-8), and on a file (which also reports a file
// it cannot read). The messages about a file name it in the drive form of the folder settings
// when a drive is given, as the window's label does, with every letter kept.
AirportListUpdate readAirportFile(std::string_view fileName, ByteView bytes, const AirportListOptions& options);
AirportListUpdate readAirportFile(const std::filesystem::path& file, const AirportListOptions& options,
                                  std::string_view drive = {});

// A file of a file list: its name on disk, and that name as the list shows it (UTF-8).
struct FileListEntry {
    std::filesystem::path name;
    std::string shown;
};
// The files a file list shows for a folder: regular files matching one of the ';'-separated
// patterns without regard to case, sorted without regard to case.
std::vector<FileListEntry> fileListEntries(const std::filesystem::path& folder, std::string_view patterns);

// The files the window's file list shows for a folder: those of fileListEntries for "*.bgl;*.zlt".
std::vector<FileListEntry> airportFileEntries(const std::filesystem::path& folder);

// List-all: the window empties the list unless Check1 is ticked and enables it (except in a
// random-airports run, where it disables it), then adds lines, disables it when disableList is
// set, sets Label1 to lastFile when it is not empty, and shows warning and leftOut when they are
// set (files that could not be read are left out; the others are listed).
struct ListAllResult : AirportListUpdate {
    std::filesystem::path lastFile;  // the last scenery file read: the new Label1
};
// Called before each file is read and once at the end, for the wait notice to repaint.
using ListAllProgress = std::function<void(std::size_t filesDone, std::size_t filesToRead)>;

// Reads the scenery files among the first 101 entries (the files' names on disk in folder, as
// the file list holds them, up to the first empty one): a directory file first as a directory,
// then every "bgl" file, directory files included, as a scenery file with the list-all record
// limit and without the notice line. The messages name each file as the list shows it.
ListAllResult listAllAirports(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& entries,
                              const AirportListOptions& options, const ListAllProgress& progress = {});
ListAllResult listAllAirports(const std::filesystem::path& folder, const AirportListOptions& options,
                              const ListAllProgress& progress = {});

// Save: writes every item to the list file beside the file last read (the file Label1 names, by
// its path on disk) and returns the message to show (UTF-8): "ZLT-file written to " + target
// with the information icon, or a warning when no file was read yet or the file cannot be
// written (the list is left as it is either way).
struct SaveOutcome {
    bool written = false;
    std::string message;
    Icon icon = Icon::Information;
};
// The messages name the file in the drive form of the folder settings when a drive is given.
SaveOutcome saveAirportList(const std::filesystem::path& lastFileRead, const std::vector<std::string>& items,
                            std::string_view drive = {});

}  // namespace zr
