/*
 * Turns airport files into list lines and messages for the airport window, and saves the list. A
 * single file goes by its name's ending to the directory reader, the scenery reader or the
 * list-file parser. Listing a folder reads each scenery file among the first entries, reading a
 * directory file both ways, and gathers all the lines. Airports a reader leaves out are collected
 * per file as FileLeftOut and combined by leftOutMessage into one message. A file that cannot be
 * read becomes a warning, not an exception, and saving writes the items as a .zlt file beside the
 * file last read.
 */
#include "airports/airport_lists.h"

#include <algorithm>
#include <system_error>

#include "airports/directory_reader.h"
#include "airports/airport_line.h"
#include "airports/list_file.h"
#include "airports/scenery_reader.h"
#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/cp1252.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

bool endsWithNoCase(std::string_view name, std::string_view ending)
{
    // Only the tail of the name is lower-cased, so the endings passed in must be lower case.
    // "KLAX_AFD.BGL" then matches "afd.bgl".
    return name.size() >= ending.size() && lowerCase(name.substr(name.size() - ending.size())) == ending;
}

// Directory files also end in "bgl", so they count as scenery names here.
bool isSceneryName(std::string_view name) { return endsWithNoCase(name, "bgl"); }

std::string unreadableWarning(std::string_view name) { return "The file " + std::string(name) + " cannot be read."; }

void append(std::vector<std::string>& to, std::vector<std::string>&& lines)
{
    to.insert(to.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

void noteLeftOut(std::vector<FileLeftOut>& to, std::string_view file, bool listFile, LeftOutAirports&& airports)
{
    // A file with nothing left out adds no entry, so the message names only files that had faults.
    if (!airports.empty())
        to.push_back({std::string(file), listFile, std::move(airports)});
}

void addNotice(AirportListUpdate& update, const AirportListOptions& options)
{
    // With Check1 ticked (add to the list) no notice line is added. Otherwise the notice goes in
    // and disableList asks the window to disable the list.
    if (options.addToList)
        return;
    update.lines.emplace_back(noAirportNotice);
    update.disableList = true;
}

}  // namespace

std::string pathText(const fs::path& path) { return utf8ToCp1252(path.string()); }

AirportFileKind airportFileKind(std::string_view fileName)
{
    // The directory test must come first, since every "afd.bgl" name also passes the "bgl" test
    // below.
    if (endsWithNoCase(fileName, "afd.bgl"))
        return AirportFileKind::Directory;
    if (isSceneryName(fileName))
        return AirportFileKind::Scenery;
    return AirportFileKind::ListFile;
}

std::string leftOutMessage(const std::vector<FileLeftOut>& files)
{
    std::string message;
    // shown counts the lines written across all files; all counts every left-out airport,
    // including those not kept.
    std::size_t shown = 0, all = 0;
    for (const FileLeftOut& f : files) {
        all += f.airports.count();
        for (const LeftOutAirport& a : f.airports.first()) {
            // The cap applies across all files. With 8 and then 5 left out, 8 lines come from the
            // first file and 2 from the second, and the outer loop still adds the second file's 5
            // to all, so the message ends "... and 3 more."
            if (shown == LeftOutAirports::kept)
                break;
            ++shown;
            message += "\r\n" + f.file + (f.listFile ? ", line " : ", airport ") + std::to_string(a.number) + ": " +
                       cp1252ToUtf8(a.text) + " (" + std::string(airportFaultText(a.fault)) + ")";
        }
    }
    // No left-out airports gives an empty text, which tells the window to show nothing.
    if (all == 0)
        return {};
    if (all > shown)
        message += "\r\n... and " + std::to_string(all - shown) + " more.";
    return "These airports were left out of the list, since ZIRRAK cannot use their values:" + message;
}

namespace {

// fileName only picks the reader; shownName is the name the messages use.
AirportListUpdate readAirportFile(std::string_view fileName, std::string_view shownName, ByteView bytes,
                                  const AirportListOptions& options)
{
    AirportListUpdate update;
    std::vector<FileLeftOut> leftOut;
    const AirportFileKind kind = airportFileKind(fileName);
    switch (kind) {
    case AirportFileKind::Directory: {
        DirectoryReadResult read = readafdairports(bytes);
        if (!read.isDirectory)
            addNotice(update, options);
        append(update.lines, std::move(read.lines));
        noteLeftOut(leftOut, shownName, false, std::move(read.leftOut));
        break;
    }
    case AirportFileKind::Scenery: {
        // A single file gets singleFileRecordLimit, where a folder listing passes
        // listAllRecordLimit.
        SceneryReadResult read = readbglairports(bytes, {singleFileRecordLimit, options.noHeading, false});
        if (!read.hasSection)
            addNotice(update, options);
        append(update.lines, std::move(read.lines));
        noteLeftOut(leftOut, shownName, false, std::move(read.leftOut));
        break;
    }
    case AirportFileKind::ListFile: {
        // The whole file is parsed as text; when the view yields no text, an empty text is parsed
        // instead.
        auto text = bytes.bytes(0, bytes.size());
        ListFileReadResult read = readAirportListFile(text ? *text : std::string());
        // A list file's lines replace update.lines, and no notice line is ever added for it.
        update.lines = std::move(read.lines);
        noteLeftOut(leftOut, shownName, true, std::move(read.leftOut));
        break;
    }
    }
    update.leftOut = leftOutMessage(leftOut);
    return update;
}

}  // namespace

AirportListUpdate readAirportFile(std::string_view fileName, ByteView bytes, const AirportListOptions& options)
{
    return readAirportFile(fileName, fileName, bytes, options);
}

AirportListUpdate readAirportFile(const fs::path& file, const AirportListOptions& options, std::string_view drive)
{
    // With a drive, the name shown is the folder-settings form; without one, it is the native
    // path.
    const std::string shown = drive.empty() ? file.string() : folderSettingTextUtf8(drive, file);
    std::vector<std::uint8_t> bytes;
    try {
        // A read failure returns only a warning, with no lines, so the window leaves its list
        // alone.
        bytes = readWholeFile(file);
    } catch (const FileError&) {
        AirportListUpdate update;
        update.warning = unreadableWarning(shown);
        return update;
    }
    // The kind is chosen from the name on disk; only the messages use the shown form.
    return readAirportFile(file.filename().string(), shown, ByteView(bytes), options);
}

std::vector<FileListEntry> fileListEntries(const fs::path& folder, std::string_view patterns)
{
    std::vector<std::string> wanted;
    std::size_t start = 0;
    // The <= lets the last segment after a ';' be read. Empty segments from ";;" or a trailing ';'
    // are skipped by the end > start test, so "*.bgl;*.zlt" gives exactly two patterns.
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string_view::npos)
            end = patterns.size();
        if (end > start)
            wanted.emplace_back(patterns.substr(start, end - start));
        start = end + 1;
    }
    std::vector<FileListEntry> entries;
    std::error_code error;
    // An error opening or stepping through the folder ends the listing quietly, so an unreadable
    // folder gives an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // A file whose status cannot be read counts as not regular and is skipped.
        if (!it->is_regular_file(kind))
            continue;
        fs::path name = it->path().filename();
        const std::string text = pathText(name);
        // Matching uses the Windows-1252 text, but each entry keeps the native path so the file
        // can be opened again.
        if (std::any_of(wanted.begin(), wanted.end(), [&](const std::string& p) { return matchesPattern(text, p); }))
            entries.push_back({name, name.string()});
    }
    std::sort(entries.begin(), entries.end(), [](const FileListEntry& a, const FileListEntry& b) {
        return lessNoCaseUtf8(a.shown, b.shown);
    });
    return entries;
}

std::vector<FileListEntry> airportFileEntries(const fs::path& folder)
{
    return fileListEntries(folder, airportFilePattern);
}

ListAllResult listAllAirports(const fs::path& folder, const std::vector<fs::path>& entries,
                              const AirportListOptions& options, const ListAllProgress& progress)
{
    std::vector<std::string> toRead;  // the names on disk, which the messages show as they are
    // Entries are read up to the limit or the first empty one. A .zlt entry is skipped but still
    // counts toward the 101.
    for (std::size_t i = 0; i < entries.size() && i < listAllEntryLimit; ++i) {
        if (entries[i].empty())
            break;
        if (isSceneryName(entries[i].string()))
            toRead.push_back(entries[i].string());
    }

    ListAllResult result;
    std::vector<std::string> unreadable;
    std::vector<FileLeftOut> leftOut;
    // One buffer is reused for every file.
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < toRead.size(); ++i) {
        if (progress)
            progress(i, toRead.size());
        fs::path file = folder / toRead[i];
        // lastFile is set before the read, so it names the last file tried even when that file
        // cannot be read.
        result.lastFile = file;
        try {
            bytes = readWholeFile(file);
        } catch (const FileError&) {
            unreadable.push_back(toRead[i]);
            continue;
        }
        ByteView view(bytes);
        // A directory file is read here as a directory and then again below as a scenery file, so
        // its lines can appear from both readers.
        if (airportFileKind(toRead[i]) == AirportFileKind::Directory) {
            DirectoryReadResult read = readafdairports(view);
            if (!read.isDirectory)
                addNotice(result, options);
            append(result.lines, std::move(read.lines));
            noteLeftOut(leftOut, toRead[i], false, std::move(read.leftOut));
        }
        SceneryReadResult read = readbglairports(view, {listAllRecordLimit, options.noHeading, true});
        append(result.lines, std::move(read.lines));
        noteLeftOut(leftOut, toRead[i], false, std::move(read.leftOut));
    }
    result.leftOut = leftOutMessage(leftOut);
    // The final call has filesDone equal to filesToRead, which marks the end for the wait notice.
    if (progress)
        progress(toRead.size(), toRead.size());

    if (!unreadable.empty()) {
        // One file gives the full sentence; several give a heading and then one name per line.
        result.warning = unreadable.size() == 1 ? unreadableWarning(unreadable.front())
                                                : "These files cannot be read:";
        if (unreadable.size() > 1)
            for (const std::string& name : unreadable)
                result.warning += "\r\n" + name;
    }
    return result;
}

ListAllResult listAllAirports(const fs::path& folder, const AirportListOptions& options, const ListAllProgress& progress)
{
    std::vector<fs::path> names;
    for (FileListEntry& entry : airportFileEntries(folder))
        names.push_back(std::move(entry.name));
    return listAllAirports(folder, names, options, progress);
}

SaveOutcome saveAirportList(const fs::path& lastFileRead, const std::vector<std::string>& items, std::string_view drive)
{
    // An empty path means nothing has been read yet, so there is no folder to save into.
    if (lastFileRead.empty())
        return {false, "No airport file has been read yet: there is no list to save.", Icon::Exclamation};
    // The file list shows only names ending in "bgl" or "zlt", so the three characters replaced
    // are single bytes whatever letters the rest of the name uses.
    const fs::path target = lastFileRead.parent_path() / zltTarget(lastFileRead.filename().string());
    const std::string shown = drive.empty() ? target.string() : folderSettingTextUtf8(drive, target);
    try {
        writeAirportListFile(target, items);
    } catch (const FileError& e) {
        // failureClause adds the reason the write failed to the message.
        return {false, "The ZLT-file " + shown + " cannot be written" + failureClause(e) + ".", Icon::Exclamation};
    }
    return {true, "ZLT-file written to " + shown, Icon::Information};
}

}  // namespace zr
