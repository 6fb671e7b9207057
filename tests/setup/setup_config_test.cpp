/*
 * Tests setupreadconfig, which reads zirrak26.cfg from the program folder into state.settings;
 * setupSettingsToWrite, which turns those settings and the wizard's answers into the record to
 * save; and setupwriteconfig, which saves it. The file is a run of entries, each a bracketed name
 * line followed by a value line, every line ending in CR LF. Tests read first, set the answers the
 * wizard would give, then write or convert and compare the text or single values. The last test
 * reads the saved file back with the main program's readConfigFile to show it needs no update.
 */
#include "setup/setup_config.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// An old configuration of an earlier version, every entry set, FSClouds in use.
std::string oldFile()
{
    // All 34 entries in order, with values padded by blanks, single blanks and empty values, so
    // each conversion rule shows in the rewrite.
    return "[Time of day]\r\nc\r\n[Season]\r\nf\r\n[Wind]\r\nf\r\n[Haze]\r\nb\r\n[Measure]\r\nb\r\n"
           "[Snow]\r\n 2 \r\n[Zones]\r\nc\r\n[Difficulty]\r\na\r\n[File]\r\nM\xFCnchen\r\n"
           "[Departure Airport]\r\nb\r\n[Departure]\r\nEDDM\r\n[Destination]\r\n  EDDF  \r\n"
           "[Wind Type]\r\nh\r\n[Turbulence]\r\nd\r\n[Thunderstorm]\r\nb\r\n[BGL-Drive]\r\nd:\r\n"
           "[BGL-Path]\r\nD:\\OLD\\SCENERY\r\n[STN-Filename]\r\nD:\\OLD\\PILOTS\\X.STN\r\n"
           "[ZIRRAK-Filename]\r\nD:\\OLD\\PILOTS\\Y.STN\r\n[FS 98]\r\nno\r\n"
           "[FSCLOUDS DIRECTORY]\r\nD:\\FSCLOUDS\r\n[FS TEXTURE DIRECTORY]\r\nD:\\OLD\\texture\r\n"
           "[Current FSClouds TEXTURE]\r\nccir\r\n[Use ORVALINK]\r\n \r\n"
           "[Rain or Snow Showers]\r\n \r\n[Weather Update Minutes]\r\n 12 \r\n[Weather Changes]\r\n\r\n"
           "[Barometer Update]\r\n1\r\n[Possibility of showers]\r\n\r\n[Minimum visibility]\r\n6000\r\n"
           "[Main FS Directory]\r\nD:\\OLD\r\n[Change FS-CFG-File automatically]\r\nno\r\n"
           "[Snow Area]\r\n 2 \r\n[Snow at airport]\r\n 3 \r\n";
}

// The wizard's outcome for an FS98 installation into C:\FS98 that keeps FSClouds.
SetupState afterWizard(const fs::path& program, bool fsclouds)
{
    // Reading first keeps the old values; only the folders, simulator choice 0 (FS98), the
    // automatic .cfg change and the FSClouds answer are set after it.
    SetupState s;
    s.programfolder = program;
    setupreadconfig(s);
    s.setupsimulator = 0;
    s.settings.fsdirectory = "C:\\FS98";
    s.settings.changefscfg = "yes";
    s.usefsclouds = fsclouds ? 1 : 0;
    if (fsclouds)
        s.settings.fscloudsdir = "C:\\FSCLOUDS";
    return s;
}

TEST(SetupConfig, RewritesAnOldFileWithTheWizardsFoldersAnswersAndDefaults)
{
    TempFolder t;
    t.file("zirrak26.cfg", oldFile());
    SetupState s = afterWizard(t.path(), true);
    setupwriteconfig(s);
    // Traced from oldFile: Snow " 2 " becomes " 0 ", the pilot files and texture folder move under
    // C:\FS98, and FS 98 becomes yes. The single-blank ORVALINK and showers entries become yes,
    // the empty weather changes and showers possibility become " 1 " and " 5 ", and visibility
    // 6000 gains blanks. BGL-Path, the blanks around the destination and the cloud texture stay as
    // read.
    EXPECT_EQ(t.read("zirrak26.cfg"),
              "[Time of day]\r\nc\r\n[Season]\r\nf\r\n[Wind]\r\nf\r\n[Haze]\r\nb\r\n[Measure]\r\nb\r\n"
              "[Snow]\r\n 0 \r\n[Zones]\r\nc\r\n[Difficulty]\r\na\r\n[File]\r\nM\xFCnchen\r\n"
              "[Departure Airport]\r\nb\r\n[Departure]\r\nEDDM\r\n[Destination]\r\n  EDDF  \r\n"
              "[Wind Type]\r\nh\r\n[Turbulence]\r\nd\r\n[Thunderstorm]\r\nb\r\n[BGL-Drive]\r\nd:\r\n"
              "[BGL-Path]\r\nD:\\OLD\\SCENERY\r\n[STN-Filename]\r\nC:\\FS98\\PILOTS\\LAST.STN\r\n"
              "[ZIRRAK-Filename]\r\nC:\\FS98\\PILOTS\\ZIRRAK.STN\r\n[FS 98]\r\nyes\r\n"
              "[FSCLOUDS DIRECTORY]\r\nC:\\FSCLOUDS\r\n[FS TEXTURE DIRECTORY]\r\nC:\\FS98\\texture\r\n"
              "[Current FSClouds TEXTURE]\r\nccir\r\n[Use ORVALINK]\r\nyes\r\n"
              "[Rain or Snow Showers]\r\nyes\r\n[Weather Update Minutes]\r\n 12 \r\n[Weather Changes]\r\n 1 \r\n"
              "[Barometer Update]\r\n1\r\n[Possibility of showers]\r\n 5 \r\n[Minimum visibility]\r\n 6000 \r\n"
              "[Main FS Directory]\r\nC:\\FS98\r\n[Change FS-CFG-File automatically]\r\nyes\r\n"
              "[Snow Area]\r\n 2 \r\n[Snow at airport]\r\n 3 \r\n");
}

TEST(SetupConfig, NoToFsCloudsBlanksBothFsCloudsEntriesEvenIfTheOldFileNamedAFolder)
{
    TempFolder t;
    t.file("zirrak26.cfg", oldFile());
    SettingsRecord w = setupSettingsToWrite(afterWizard(t.path(), false));
    EXPECT_EQ(w.fscloudsdir, "");
    EXPECT_EQ(w.currentcloudtexture, "");
}

TEST(SetupConfig, Fs95WritesNoInFs98)
{
    SetupState s;
    // Simulator choice 1 is FS95, so the FS 98 entry becomes no even when the value read said yes.
    s.setupsimulator = 1;
    s.settings.fs98setting = "yes";
    EXPECT_EQ(setupSettingsToWrite(s).fs98setting, "no");
}

// Entry by entry, what a value read becomes.
struct ValueCase {
    const char* name;
    // Exactly one of text and number points at the field under test; a text field is compared as
    // stored, a number through written().
    std::string SettingsRecord::*text = nullptr;
    SettingValue SettingsRecord::*number = nullptr;
    std::string read;
    std::string written;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class SetupConfigValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SetupConfigValues, BecomeWhatTheInstallationWrites)
{
    const ValueCase& c = GetParam();
    SetupState s;
    if (c.text)
        s.settings.*c.text = c.read;
    else
        s.settings.*c.number = c.read;
    SettingsRecord w = setupSettingsToWrite(s);
    EXPECT_EQ(c.text ? w.*c.text : (w.*c.number).written(), c.written);
}

using S = SettingsRecord;
INSTANTIATE_TEST_SUITE_P(
    , SetupConfigValues,
    ::testing::Values(ValueCase{"OrvalinkBlankBecomesYes", &S::ipcsetting, nullptr, " ", "yes"},
                      ValueCase{"OrvalinkEmptyStaysEmpty", &S::ipcsetting, nullptr, "", ""},
                      ValueCase{"OrvalinkTwoBlanksStay", &S::ipcsetting, nullptr, "  ", "  "},
                      ValueCase{"OrvalinkNoStaysNo", &S::ipcsetting, nullptr, "no", "no"},
                      ValueCase{"ShowersBlankBecomesYes", &S::showersetting, nullptr, " ", "yes"},
                      ValueCase{"SnowTwoBecomesZero", nullptr, &S::snowdensity, " 2 ", " 0 "},
                      ValueCase{"UpdateMinutesEmptyBecomesZero", nullptr, &S::updateminutes, "", " 0 "},
                      ValueCase{"UpdateMinutesBlankKept", nullptr, &S::updateminutes, " ", " "},
                      ValueCase{"WeatherChangesEmptyBecomesOne", nullptr, &S::weatherchanges, "", " 1 "},
                      ValueCase{"WeatherChangesReadKeptWhole", nullptr, &S::weatherchanges, "0", "0"},
                      ValueCase{"BarometerEmptyBecomesZero", nullptr, &S::barometerupdate, "", " 0 "},
                      ValueCase{"ShowerCoverEmptyBecomesFive", nullptr, &S::showercover, "", " 5 "},
                      ValueCase{"MinimumVisibilityGetsBlanks", nullptr, &S::minimumvisibility, "6000", " 6000 "},
                      ValueCase{"MinimumVisibilityTextIsZero", nullptr, &S::minimumvisibility, "far", " 0 "},
                      ValueCase{"SnowAreaKept", nullptr, &S::snowarea, "3", "3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupConfig, WithoutAFileTheLiveModeEntriesGetTheirDefaultsAndTheRestStaysEmpty)
{
    TempFolder t;
    SetupState s;
    s.programfolder = t.path();
    setupreadconfig(s);
    SettingsRecord w = setupSettingsToWrite(s);
    // Without a file every entry reads empty, and only the live-mode numbers get defaults: update
    // minutes 0, changes 1, barometer 0, showers possibility 5, visibility 0.
    EXPECT_EQ(w.updateminutes.written(), " 0 ");
    EXPECT_EQ(w.weatherchanges.written(), " 1 ");
    EXPECT_EQ(w.barometerupdate.written(), " 0 ");
    EXPECT_EQ(w.showercover.written(), " 5 ");
    EXPECT_EQ(w.minimumvisibility.written(), " 0 ");
    EXPECT_EQ(w.timesetting, "");
    EXPECT_EQ(w.snowatairport.written(), "");
}

TEST(SetupConfig, AShortFileLeavesTheEntriesAfterItEmpty)
{
    TempFolder t;
    // The file ends on the name [Wind] with no value line, so that entry and every entry after it
    // read as empty.
    t.file("zirrak26.cfg", "[Time of day]\r\nb\r\n[Season]\r\nc\r\n[Wind]");
    SetupState s;
    s.programfolder = t.path();
    setupreadconfig(s);
    EXPECT_EQ(s.settings.timesetting, "b");
    EXPECT_EQ(s.settings.seasonsetting, "c");
    EXPECT_EQ(s.settings.cloudsetting, "");
    EXPECT_EQ(s.settings.fsdirectory, "");
}

TEST(SetupConfig, TheFileWrittenNeedsNoUpdateInTheMainProgram)
{
    TempFolder t;
    SetupState s = afterWizard(t.path(), false);
    setupwriteconfig(s);
    SettingsRecord back;
    // 34 entries read is the whole file, and updateNeeded returning false means the main program
    // keeps the file as setup wrote it.
    ConfigReading r = readConfigFile(t.path() / "zirrak26.cfg", back);
    EXPECT_EQ(r.entriesRead, 34);
    EXPECT_FALSE(updateNeeded(back, r.minimumVisibilityRead));
    EXPECT_EQ(back.fsdirectory, "C:\\FS98");
}

}  // namespace
}  // namespace zr
