/*
 * Tests the editing of the simulator's configuration text and file. editSimConfigText sets every
 * LOADWEATHER line to 0 for true and 1 for false, and in both cases points every SITUATION line at
 * one fixed entry. All other bytes and line ends stay as they were. splitLinesKeepingEnds splits
 * the text so that joining it again gives back every byte. simConfigName builds the file name from
 * the settings, and editSimConfigFile reads the file, replaces it whole and returns its old
 * contents.
 */
#include "live/sim_config_edit.h"

#include <gtest/gtest.h>

#include "platform/binaryfile.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace zr {
namespace {

TEST(SimConfigEdit, EveryLineEndStyleIsKeptAndOnlyTheTwoLinesChange)
{
    // Each case holds an input and the text expected after an edit with true (on) and with false
    // (off). A line is matched only by its exact upper-case start: "LOADWEATHERX" starts with the
    // 11 letters and so becomes "LOADWEATHER=0", while " LOADWEATHER" and "loadweather" are left
    // alone.
    struct Case {
        const char* name;
        std::string in;
        std::string on;
        std::string off;
    } cases[] = {
        {"CR LF", "[Weather]\r\nLOADWEATHER=1\r\n[Situation]\r\nSITUATION=LAST\r\n",
         "[Weather]\r\nLOADWEATHER=0\r\n[Situation]\r\nSITUATION=PILOTS\\zirrak\r\n",
         "[Weather]\r\nLOADWEATHER=1\r\n[Situation]\r\nSITUATION=PILOTS\\zirrak\r\n"},
        {"CR only", "[Weather]\rLOADWEATHER=1\rSITUATION=LAST\r", "[Weather]\rLOADWEATHER=0\rSITUATION=PILOTS\\zirrak\r",
         "[Weather]\rLOADWEATHER=1\rSITUATION=PILOTS\\zirrak\r"},
        {"LF only", "LOADWEATHER=1\nx=1\nSITUATION=A\n", "LOADWEATHER=0\nx=1\nSITUATION=PILOTS\\zirrak\n",
         "LOADWEATHER=1\nx=1\nSITUATION=PILOTS\\zirrak\n"},
        {"mixed ends, last line without one", "a\r\nLOADWEATHER=1\rb\nSITUATION=X",
         "a\r\nLOADWEATHER=0\rb\nSITUATION=PILOTS\\zirrak", "a\r\nLOADWEATHER=1\rb\nSITUATION=PILOTS\\zirrak"},
        {"LF CR is two ends, blank lines stay", "\n\rLOADWEATHER=1\n\r\n\n", "\n\rLOADWEATHER=0\n\r\n\n",
         "\n\rLOADWEATHER=1\n\r\n\n"},
        {"neither line: nothing added", "[Display]\r\nMODE=640\r\n", "[Display]\r\nMODE=640\r\n",
         "[Display]\r\nMODE=640\r\n"},
        {"empty file", "", "", ""},
        {"two LOADWEATHER lines, the first 11 letters count", "LOADWEATHER=1\r\nLOADWEATHERX\r\nLOADWEATHER\r\n",
         "LOADWEATHER=0\r\nLOADWEATHER=0\r\nLOADWEATHER=0\r\n", "LOADWEATHER=1\r\nLOADWEATHER=1\r\nLOADWEATHER=1\r\n"},
        {"other case, a leading blank, no '=' after SITUATION: kept",
         "loadweather=1\r\n LOADWEATHER=1\r\nSITUATION\r\nSituation=x\r\nLOADWEATHE=1\r\n",
         "loadweather=1\r\n LOADWEATHER=1\r\nSITUATION\r\nSituation=x\r\nLOADWEATHE=1\r\n",
         "loadweather=1\r\n LOADWEATHER=1\r\nSITUATION\r\nSituation=x\r\nLOADWEATHE=1\r\n"},
        {"bytes beyond ASCII and a NUL stay", "Na\xe4me=\xff\0x\r\nSITUATION=\xe9\r\n"s,
         "Na\xe4me=\xff\0x\r\nSITUATION=PILOTS\\zirrak\r\n"s, "Na\xe4me=\xff\0x\r\nSITUATION=PILOTS\\zirrak\r\n"s},
    };
    for (const Case& c : cases) {
        // Names the failing case in gtest's output, since one loop runs every case.
        SCOPED_TRACE(c.name);
        // The "empty file" and "neither line" cases show that the edit never adds a line that the
        // text lacks.
        EXPECT_EQ(editSimConfigText(c.in, true), c.on);
        EXPECT_EQ(editSimConfigText(c.in, false), c.off);
        // On, off, on gives what one "on" gives.
        EXPECT_EQ(editSimConfigText(editSimConfigText(editSimConfigText(c.in, true), false), true), c.on);
    }
}

TEST(SimConfigEdit, SplittingKeepsEveryByte)
{
    // The split gives six lines: "a" with CR LF, an empty line with CR, another empty line with
    // CR, "b" with LF, an empty line with LF, and "c" with CR. A CR followed by CR is two ends,
    // not one.
    const std::string text = "a\r\n\r\rb\n\nc\r";
    std::string joined;
    for (const TextLine& l : splitLinesKeepingEnds(text))
        joined += l.text + l.end;
    EXPECT_EQ(joined, text);
    EXPECT_EQ(splitLinesKeepingEnds(text).size(), 6u);
}

TEST(SimConfigEdit, NamesTheFileOfTheChosenSimulator)
{
    SettingsRecord s;
    // The name is fsdirectory joined to the file name with a backslash, whatever the host's own
    // separator.
    s.fsdirectory = "C:\\FS";
    s.fs98setting = "yes";
    // "yes" selects the 98 file, and "no" selects the 95 file.
    EXPECT_EQ(simConfigName(s), "C:\\FS\\fltsim98.cfg");
    s.fs98setting = "no";
    EXPECT_EQ(simConfigName(s), "C:\\FS\\fltsim95.cfg");
}

TEST(SimConfigEdit, TheFileIsReplacedWholeAndItsOldContentsReturned)
{
    TempFolder tmp;
    const fs::path file = tmp.file("fltsim98.cfg", "[Weather]\nLOADWEATHER=1\n");
    // The return value is what the file held before the edit, not the new text.
    EXPECT_EQ(editSimConfigFile(file, true), "[Weather]\nLOADWEATHER=1\n");
    // The edit with true turns LOADWEATHER=1 into 0, and the LF ends stay as they were.
    EXPECT_EQ(readFile(file), "[Weather]\nLOADWEATHER=0\n");
    // Only the file itself is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.path()))
        ++entries;
    // A count of 1 means that no temporary file from the replacement stays behind.
    EXPECT_EQ(entries, 1);
}

TEST(SimConfigEdit, AFileThatCannotBeReadIsRefused)
{
    TempFolder tmp;
    // A missing file and a directory given as the file both raise FileError, rather than being
    // created or overwritten.
    EXPECT_THROW(editSimConfigFile(tmp.path() / "fltsim98.cfg", true), FileError);
    fs::create_directory(tmp.path() / "folder.cfg");
    EXPECT_THROW(editSimConfigFile(tmp.path() / "folder.cfg", true), FileError);
}

}  // namespace
}  // namespace zr
