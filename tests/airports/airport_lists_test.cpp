/*
 * Tests the airport-list functions on files written into temporary folders. It covers the file
 * kind chosen from a name's ending, the lines read from scenery, directory and list files, and the
 * notice and disable flag a replacing read gives when a file holds no airports. It also covers the
 * folder listing, the list-all pass over a folder with its progress reports, the message naming
 * airports left out, and saving a list beside the last file read. Each test builds its own files,
 * so no test depends on another.
 */
#include "airports/airport_lists.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>

#include <algorithm>
#include <cerrno>

#include "airports/airport_line.h"
#include "airports/list_file.h"
#include "tests/fixtures/airport_fixtures.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "platform/winpath.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// The first field chooses adding to the list over replacing it; only a replacing read turns an
// airport-less file into the notice line and a disabled list.
const AirportListOptions replaceList{false, true};
const AirportListOptions addToList{true, true};

// Collects each entry's shown text in listing order, so a test can compare what the folder list
// displays as one vector.
std::vector<std::string> shown(const std::vector<FileListEntry>& entries)
{
    std::vector<std::string> names;
    for (const FileListEntry& e : entries)
        names.push_back(e.shown);
    return names;
}

// Names ending in "afd.bgl" count as directory files whatever stands before, any other ".bgl" as
// scenery and ".zlt" as a list file, all without regard to case.
TEST(AirportLists, FileKindFromTheNameEndingInAnyCase)
{
    struct Case {
        const char* name;
        AirportFileKind kind;
    } cases[] = {
        {"worldafd.bgl", AirportFileKind::Directory}, {"WORLDAFD.BGL", AirportFileKind::Directory},
        {"afd.bGl", AirportFileKind::Directory},      {"scenery.bgl", AirportFileKind::Scenery},
        {"SCENERY.BGL", AirportFileKind::Scenery},    {"mine.zlt", AirportFileKind::ListFile},
        {"mine.ZLT", AirportFileKind::ListFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(airportFileKind(c.name), c.kind) << c.name;
}

TEST(AirportLists, FileClickReadsEachKind)
{
    TempFolder folder;
    auto scenery = folder.file("area.bgl", fixtures::fixtureSceneryFile());
    auto directory = folder.file("WORLDAFD.BGL", fixtures::fixtureDirectoryFile());
    // A list file holds one item per CRLF line up to the closing "end" line; only the item before
    // it becomes a list line.
    auto list = folder.file("mine.zlt", "B,N1,E1,0, ,\r\nend\r\n");

    AirportListUpdate s = readAirportFile(scenery, replaceList);
    EXPECT_EQ(s.lines, fixtures::fixtureSceneryLines(false, false));
    EXPECT_FALSE(s.disableList);
    EXPECT_TRUE(s.warning.empty());

    // With the second option false the scenery read yields the lines the fixture gives with its
    // first argument true, unlike the read above.
    AirportListUpdate withHeading = readAirportFile(scenery, AirportListOptions{false, false});
    EXPECT_EQ(withHeading.lines, fixtures::fixtureSceneryLines(true, false));

    EXPECT_EQ(readAirportFile(directory, replaceList).lines, fixtures::fixtureDirectoryLines());
    EXPECT_EQ(readAirportFile(list, replaceList).lines, std::vector<std::string>{"B,N1,E1,0, ,"});
}

TEST(AirportLists, NoticeOnlyWhenTheListIsReplaced)
{
    TempFolder folder;
    // Neither file yields an airport: the scenery built with the arguments 0 and 128, and the
    // directory fixture with its first byte set to zero.
    auto scenery = folder.file("empty.bgl", fixtures::sceneryFile(fixtures::fixtureSceneryAirports(), 0, 128));
    std::string notDirectory = fixtures::fixtureDirectoryFile();
    notDirectory[0] = '\0';
    auto directory = folder.file("emptyafd.bgl", notDirectory);

    // A replacing read gives the single notice line and disables the list; an adding read gives no
    // lines and leaves the list enabled.
    for (const auto& file : {scenery, directory}) {
        AirportListUpdate replaced = readAirportFile(file, replaceList);
        EXPECT_EQ(replaced.lines, std::vector<std::string>{std::string(noAirportNotice)});
        EXPECT_TRUE(replaced.disableList);

        AirportListUpdate added = readAirportFile(file, addToList);
        EXPECT_TRUE(added.lines.empty());
        EXPECT_FALSE(added.disableList);
    }
}

TEST(AirportLists, UnreadableFileGivesAWarningAndNoLines)
{
    TempFolder folder;
    // A missing file gives a warning only; the list stays enabled, since disableList is set only
    // with the notice.
    AirportListUpdate u = readAirportFile(folder.path() / "missing.bgl", replaceList);
    EXPECT_FALSE(u.warning.empty());
    EXPECT_TRUE(u.lines.empty());
    EXPECT_FALSE(u.disableList);
}

TEST(AirportLists, FolderEntriesMatchAndSortWithoutCase)
{
    TempFolder folder;
    // Of these names only the ".bgl" and ".zlt" ones qualify; "d.txt" and "e.bgl.bak" fail on
    // their ending.
    for (const char* name : {"b.BGL", "A.bgl", "c.Zlt", "d.txt", "e.bgl.bak"})
        folder.file(name, "x");
    // A folder named like a scenery file is left out too; the sort ignores case, so "A.bgl" comes
    // before "b.BGL".
    fs::create_directory(folder.path() / "f.bgl");
    EXPECT_EQ(shown(airportFileEntries(folder.path())), (std::vector<std::string>{"A.bgl", "b.BGL", "c.Zlt"}));
}

TEST(AirportLists, ListAllReadsDirectoryThenSceneryOfEveryBglFile)
{
    TempFolder folder;
    folder.file("a.bgl", fixtures::fixtureSceneryFile());
    folder.file("bafd.bgl", fixtures::fixtureDirectoryFile());
    folder.file("c.zlt", "Z,N1,E1,0, ,\r\nend\r\n");
    folder.file("d.bgl", fixtures::sceneryFile(fixtures::fixtureSceneryAirports(), 0, 128));

    // Each progress call records (done, total); total is 3 because only the three ".bgl" files
    // count and c.zlt is skipped.
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    ListAllResult r = listAllAirports(folder.path(), replaceList,
                                      [&](std::size_t done, std::size_t total) { progress.emplace_back(done, total); });

    // The expected lines are a.bgl's scenery lines, in their list-all form, followed by bafd.bgl's
    // directory lines.
    std::vector<std::string> expected = fixtures::fixtureSceneryLines(false, true);
    for (const std::string& line : fixtures::fixtureDirectoryLines())
        expected.push_back(line);
    EXPECT_EQ(r.lines, expected);  // no notice for d.bgl, nothing from c.zlt
    EXPECT_FALSE(r.disableList);
    EXPECT_TRUE(r.warning.empty());
    // lastFile is the last ".bgl" file of the listing, even though d.bgl added no lines.
    EXPECT_EQ(r.lastFile, folder.path() / "d.bgl");
    // Progress is reported once before the first file, as {0, 3}, and once after each file.
    EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

TEST(AirportLists, ListAllReadsAtMost101EntriesUpToTheFirstEmptyOne)
{
    TempFolder folder;
    folder.file("one.bgl", fixtures::fixtureSceneryFile());
    // 102 entries naming one file: each entry is read again, so duplicates add their lines every
    // time, 5 lines per read of this fixture.
    std::vector<fs::path> entries(102, "one.bgl");
    // Only 101 of the 102 entries are read: 101 x 5 = 505 lines.
    EXPECT_EQ(listAllAirports(folder.path(), entries, replaceList).lines.size(), 101u * 5);

    // An empty name at index 3 ends the pass, so only entries 0 to 2 are read: 3 x 5 = 15 lines.
    entries[3] = "";
    EXPECT_EQ(listAllAirports(folder.path(), entries, replaceList).lines.size(), 3u * 5);
}

TEST(AirportLists, ListAllLeavesOutUnreadableFilesAndWarns)
{
    TempFolder folder;
    folder.file("one.bgl", fixtures::fixtureSceneryFile());
    // The unreadable first entry is skipped, the next is still read, and the warning names the
    // missing file.
    ListAllResult r = listAllAirports(folder.path(), {"gone.bgl", "one.bgl"}, replaceList);
    EXPECT_EQ(r.lines, fixtures::fixtureSceneryLines(false, true));
    EXPECT_NE(r.warning.find("gone.bgl"), std::string::npos);
}

const std::string leftOutHeading =
    "These airports were left out of the list, since ZIRRAK cannot use their values:";
const std::string positionReason = " (position outside 90 degrees of latitude or 180 degrees of longitude)";

TEST(AirportLists, AirportsLeftOutAreNamedByFileAndLineAndTheRestIsListed)
{
    TempFolder folder;
    // The second line's longitude field cannot be used, so that line is left out while the first
    // is listed; a left-out line is no warning.
    auto list = folder.file("evil.zlt", "Good,N1,E1,0, ,\r\nEvil Field,N472000,E5E60000,1000,118.10,\r\nend\r\n");
    AirportListUpdate u = readAirportFile(list, replaceList);
    EXPECT_EQ(u.lines, std::vector<std::string>{"Good,N1,E1,0, ,"});
    EXPECT_TRUE(u.warning.empty());
    // A single read names the file by its full path and counts list-file lines from 1.
    EXPECT_EQ(u.leftOut, leftOutHeading + "\r\n" + list.string() +
                             ", line 2: Evil Field,N472000,E5E60000,1000,118.10," + positionReason);

    // One scenery airport whose latitude value is refused for its position; scenery airports are
    // counted from 1 as "airport n".
    fixtures::SceneryAirport beyond{"Beyond North", 5000876, 0, 0, 0, 0};
    auto scenery = folder.file("pole.bgl", fixtures::sceneryFile({beyond}, 80, 80));
    EXPECT_EQ(readAirportFile(scenery, replaceList).leftOut,
              leftOutHeading + "\r\n" + scenery.string() + ", airport 1: Beyond North" + positionReason);

    // List-all names each file as the folder lists it.
    ListAllResult all = listAllAirports(folder.path(), replaceList);
    // List-all reads only ".bgl" files, so evil.zlt adds nothing, and it names pole.bgl by its
    // listed name, not its full path.
    EXPECT_TRUE(all.lines.empty());
    EXPECT_EQ(all.leftOut, leftOutHeading + "\r\npole.bgl, airport 1: Beyond North" + positionReason);

    // A list file without the closing "end" line leaves nothing out.
    EXPECT_TRUE(readAirportFile(folder.file("good.zlt", "Good,N1,E1,0, ,\r\n"), replaceList).leftOut.empty());
}

// Scenery and list files in a Cyrillic folder, with Chinese, Cyrillic and German names: each is
// listed as it is named, read through the name listed, named so by the messages (the airports'
// own names, Windows-1252 in the files, in their letters too), and the list is saved beside it.
TEST(AirportLists, FilesOfAnyNameAreListedReadNamedAndSavedBesideThemselves)
{
    TempFolder top;
    // A Cyrillic folder, so every path handed to the reader and writer holds letters outside
    // ASCII.
    const fs::path folder = top.path() / "Полёт";
    fs::create_directories(folder);
    const std::string chinese = "天气.bgl", cyrillic = "аэропорты.zlt", german = "Zürich.bgl";
    writeFile(folder / chinese, fixtures::fixtureSceneryFile());
    writeFile(folder / german, fixtures::sceneryFile({{"Beyond North", 5000876, 0, 0, 0, 0}}, 80, 80));
    // The second item's name is written in Windows-1252, byte 0xFC for "ü"; the left-out message
    // below shows it in UTF-8.
    writeFile(folder / cyrillic, "Good,N1,E1,0, ,\r\nM\xFC" "nchen,N472000,E5E60000,1000,118.10,\r\nend\r\n");
    writeFile(folder / "notes.txt", "not listed");

    const std::vector<FileListEntry> entries = airportFileEntries(folder);
    // The order follows the bytes of the UTF-8 names: "Z" before the Cyrillic name before the
    // Chinese one; notes.txt is not listed.
    EXPECT_EQ(shown(entries), (std::vector<std::string>{german, cyrillic, chinese}));
    for (const FileListEntry& e : entries)
        EXPECT_EQ(e.name, fs::path(e.shown));

    // The third argument is the drive used when messages show a path; a good read gives no
    // warning.
    AirportListUpdate scenery = readAirportFile(folder / entries[2].name, replaceList, "c:");
    EXPECT_TRUE(scenery.warning.empty()) << scenery.warning;
    EXPECT_EQ(scenery.lines, fixtures::fixtureSceneryLines(false, false));

    // The path as the messages show it, with drive and backslashes, keeps the Cyrillic letters
    // unchanged.
    const std::string listShown = folderSettingTextUtf8("c:", folder / cyrillic);
    EXPECT_NE(listShown.find("\\Полёт\\аэропорты.zlt"), std::string::npos) << listShown;
    AirportListUpdate list = readAirportFile(folder / entries[1].name, replaceList, "c:");
    EXPECT_EQ(list.lines, std::vector<std::string>{"Good,N1,E1,0, ,"});
    EXPECT_EQ(list.leftOut,
              leftOutHeading + "\r\n" + listShown + ", line 2: München,N472000,E5E60000,1000,118.10," + positionReason);
    AirportListUpdate gone = readAirportFile(folder / "нет.bgl", replaceList, "c:");
    // A missing file's warning names it in the same drive-and-backslash form.
    EXPECT_EQ(gone.warning, "The file " + folderSettingTextUtf8("c:", folder / "нет.bgl") + " cannot be read.");

    std::vector<fs::path> names;
    for (const FileListEntry& e : entries)
        names.push_back(e.name);
    // A missing name is put first: list-all warns with the bare name and goes on with the rest.
    names.insert(names.begin(), "пропал.bgl");
    ListAllResult all = listAllAirports(folder, names, replaceList);
    // Only the Chinese scenery file gives lines: the German file's airport is left out and the
    // ".zlt" file is not read by list-all.
    EXPECT_EQ(all.lines, fixtures::fixtureSceneryLines(false, true));
    // lastFile is the last name handed in.
    EXPECT_EQ(all.lastFile, folder / chinese);
    EXPECT_EQ(all.warning, "The file пропал.bgl cannot be read.");
    EXPECT_EQ(all.leftOut, leftOutHeading + "\r\n" + german + ", airport 1: Beyond North" + positionReason);

    const std::vector<std::string> items{"A,N1,E1,0, ,", "B,N1,E1,0, ,"};
    // Saving beside a ".bgl" file writes the ".zlt" of the same stem; with a drive the message
    // shows the path in drive form.
    SaveOutcome saved = saveAirportList(folder / chinese, items, "c:");
    EXPECT_TRUE(saved.written);
    EXPECT_EQ(saved.message, "ZLT-file written to " + folderSettingTextUtf8("c:", folder / "天气.zlt"));
    EXPECT_EQ(parseAirportListFile(readFile(folder / "天气.zlt")), items);
    // Without a drive the message shows the native path, and the old list file is replaced by the
    // item followed by "end".
    EXPECT_EQ(saveAirportList(folder / cyrillic, {"C,N1,E1,0, ,"}).message,
              "ZLT-file written to " + (folder / cyrillic).string());
    EXPECT_EQ(readFile(folder / cyrillic), "C,N1,E1,0, ,\r\nend\r\n");
    // Nothing was written under a name with '?' in place of the letters.
    std::vector<std::string> files;
    // The folder holds exactly the expected files, so no mangled name or leftover file was
    // written.
    for (const auto& e : fs::directory_iterator(folder))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Zürich.bgl", "notes.txt", "аэропорты.zlt", "天气.bgl", "天气.zlt"}));
    // The top folder's first entry is the Cyrillic folder itself, so nothing was written beside it
    // under another name.
    EXPECT_EQ(fs::directory_iterator(top.path())->path(), folder);
}

TEST(AirportLists, LeftOutMessageShowsTheFirstTenAndCountsTheRest)
{
    // a is a list file (true: entries named "line n"), b a scenery file (false: "airport n"); 7
    // entries each, 14 in all.
    FileLeftOut a{"a.zlt", true, {}}, b{"b.bgl", false, {}};
    for (std::size_t i = 1; i <= 7; ++i) {
        a.airports.add(i, "A" + std::to_string(i), AirportLineFault::Elevation);
        b.airports.add(i, "B" + std::to_string(i), AirportLineFault::Heading);
    }
    // Files come in the given order and their entries in the order added, so the first ten are A1
    // to A7 and B1 to B3.
    const std::string message = leftOutMessage({a, b});
    EXPECT_EQ(message.find(leftOutHeading), 0u);
    // Each entry ends with its reason: elevation outside -32768 to 32767 m, or heading outside 0
    // to 360 degrees.
    EXPECT_NE(message.find("\r\na.zlt, line 7: A7 (elevation outside -32768 to 32767 m)\r\nb.bgl, airport 1: B1 "
                           "(heading outside 0 to 360 degrees)\r\n"),
              std::string::npos);
    EXPECT_NE(message.find("b.bgl, airport 3: B3"), std::string::npos);
    EXPECT_EQ(message.find("b.bgl, airport 4:"), std::string::npos);
    // 14 entries minus the ten shown gives "... and 4 more."; with no files the message is empty.
    EXPECT_TRUE(message.ends_with("\r\n... and 4 more."));
    EXPECT_TRUE(leftOutMessage({}).empty());
}

TEST(AirportLists, SaveWritesEveryItemThenEnd)
{
    TempFolder folder;
    std::vector<std::string> items;
    // 20500 items, all of which must come back in order from the written file.
    for (int i = 0; i < 20500; ++i)
        items.push_back("Airport " + std::to_string(i) + ",N000000,E0000000,0, ,");
    // The save path is that of the last file read; the list goes beside it under the same stem
    // with ".zlt".
    std::string lastRead = (folder.path() / "big.bgl").string();

    SaveOutcome saved = saveAirportList(lastRead, items);
    EXPECT_TRUE(saved.written);
    EXPECT_EQ(saved.icon, Icon::Information);
    EXPECT_EQ(saved.message, "ZLT-file written to " + (folder.path() / "big.zlt").string());
    EXPECT_EQ(parseAirportListFile(readFile(folder.path() / "big.zlt")), items);
}

TEST(AirportLists, SaveOfAnEmptyListWritesOnlyEnd)
{
    TempFolder folder;
    EXPECT_TRUE(saveAirportList((folder.path() / "x.bgl").string(), {}).written);
    // An empty list still gets the closing "end" line, so the file reads back as an empty list.
    EXPECT_EQ(readFile(folder.path() / "x.zlt"), "end\r\n");
}

TEST(AirportLists, SaveWithoutAFileReadOrUnwritableWarns)
{
    // An empty last-read path means no file was read: nothing is written and the message carries
    // the exclamation icon.
    SaveOutcome none = saveAirportList("", {"A,N1,E1,0, ,"});
    EXPECT_FALSE(none.written);
    EXPECT_EQ(none.icon, Icon::Exclamation);

    TempFolder folder;
    // A save into a folder that does not exist fails the same way.
    SaveOutcome unwritable = saveAirportList((folder.path() / "no" / "such.bgl").string(), {"A,N1,E1,0, ,"});
    EXPECT_FALSE(unwritable.written);
    EXPECT_EQ(unwritable.icon, Icon::Exclamation);
}

// A save that the system fails (here the rename of the new list over the old one) says why
// and leaves the old list as it was.
TEST(AirportLists, ASaveTheSystemFailsWarnsWhyAndKeepsTheOldList)
{
    TempFolder folder;
    const fs::path old = folder.file("x.zlt", "OLD,N1,E1,0, ,\r\nend\r\n");
    // The first call of rename, renameat or renameat2 during the run fails with EIO; the lambda
    // folds the outcome into one string for checking after the run.
    const FailedCallRun run = runWithFailingCall(
        [&] {
            const SaveOutcome outcome = saveAirportList(folder.path() / "x.bgl", {"A,N1,E1,0, ,"});
            return std::string(outcome.written ? "written: " : "not written: ") + outcome.message +
                   (outcome.icon == Icon::Exclamation ? " (!)" : "");
        },
        {SYS_rename, SYS_renameat, SYS_renameat2}, 1, EIO);
    EXPECT_TRUE(run.failed);
    // The message names the existing ".zlt" and gives the system's text for EIO, with the
    // exclamation icon.
    EXPECT_EQ(run.result, "not written: The ZLT-file " + old.string() + " cannot be written: Input/output error. (!)");
    // The old list is untouched, so the new list was written elsewhere and only the failed rename
    // would have replaced it.
    EXPECT_EQ(readFile(old), "OLD,N1,E1,0, ,\r\nend\r\n");
}

}  // namespace
}  // namespace zr
