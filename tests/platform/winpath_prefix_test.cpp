// Drive letters under Wine: resolved through the prefix's dosdevices links when there is a
// prefix, through the file-system root only when there is none.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/cp1252.h"
#include "platform/winpath.h"
#include "tests/fixtures/awkward_names.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// A home folder with a Wine prefix (~/.wine) and a second prefix elsewhere, each with
// dosdevices links as Wine makes them.
class WinePrefixes : public ::testing::Test {
protected:
    TempFolder tmp;
    fs::path home, homePrefix, otherPrefix, data, bareHome, noDevices;

    void SetUp() override
    {
        home = tmp.path() / "home";
        homePrefix = home / ".wine";
        otherPrefix = tmp.path() / "games-prefix";
        data = tmp.path() / "data-disk";
        bareHome = tmp.path() / "bare-home";
        noDevices = tmp.path() / "not-a-prefix";
        for (const fs::path& prefix : {homePrefix, otherPrefix}) {
            fs::create_directories(prefix / "dosdevices");
            fs::create_directories(prefix / "drive_c" / "FS98" / "Pilots");
            tmp.file(fs::relative(prefix / "drive_c" / "FS98" / "Pilots" / "last.stn", tmp.path()).string(), "x");
            fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        }
        fs::create_directories(data / "Scenery");
        fs::create_directory_symlink(data, otherPrefix / "dosdevices" / "d:");
        fs::create_directory_symlink("/", otherPrefix / "dosdevices" / "z:");
        fs::create_symlink("/dev/null", otherPrefix / "dosdevices" / "d::");  // a raw device, no drive
        fs::create_directories(bareHome);
        fs::create_directories(noDevices);
    }
    fs::path driveC(const fs::path& prefix) const { return fs::canonical(prefix / "drive_c"); }
};

TEST_F(WinePrefixes, DriveLettersResolveThroughThePrefix)
{
    struct Case {
        const char* why;
        std::optional<fs::path> wineprefix;  // unset when empty
        fs::path homeFolder;
        std::string path;
        fs::path expected;
    } cases[] = {
        {"WINEPREFIX names the prefix", otherPrefix, home, "C:\\FS98\\PILOTS\\LAST.STN",
         driveC(otherPrefix) / "FS98" / "Pilots" / "last.stn"},
        {"lower-case letter, forward slashes", otherPrefix, home, "c:/fs98/pilots",
         driveC(otherPrefix) / "FS98" / "Pilots"},
        {"another letter of the prefix", otherPrefix, home, "D:\\SCENERY",
         fs::canonical(data) / "Scenery"},
        {"Z: is the file-system root", otherPrefix, home, "Z:\\tmp",
         fs::path("/tmp")},
        {"a letter the prefix does not define names no folder", otherPrefix, home, "E:\\FS98",
         otherPrefix / "dosdevices" / "e:" / "FS98"},
        {"unset WINEPREFIX: ~/.wine", std::nullopt, home, "C:\\FS98\\PILOTS",
         driveC(homePrefix) / "FS98" / "Pilots"},
        {"empty WINEPREFIX: ~/.wine", fs::path(), home, "C:\\FS98",
         driveC(homePrefix) / "FS98"},
        {"no prefix: the file-system root", std::nullopt, bareHome, "C:\\tmp",
         fs::path("/tmp")},
        {"a folder without dosdevices is no prefix", noDevices, home, "C:\\tmp",
         fs::path("/tmp")},
        {"rooted without a drive: the file-system root", otherPrefix, home, "\\tmp",
         fs::path("/tmp")},
        {"relative: from the program folder", otherPrefix, home, "PILOTS\\LAST.STN",
         tmp.path() / "PILOTS" / "LAST.STN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedEnvironment prefix("WINEPREFIX", c.wineprefix ? std::optional<std::string>(c.wineprefix->string())
                                                              : std::nullopt);
        ScopedEnvironment homeVariable("HOME", c.homeFolder.string());
        EXPECT_EQ(resolveWinPath(c.path, tmp.path()), c.expected);
    }
}

TEST_F(WinePrefixes, TheDriveListOffersThePrefixesLetters)
{
    {
        ScopedEnvironment prefix("WINEPREFIX", otherPrefix.string());
        EXPECT_EQ(winePrefix(), otherPrefix);
        EXPECT_EQ(driveLetters(), (std::vector<std::string>{"c:", "d:", "z:"}));
        EXPECT_EQ(driveRoot("C:"), driveC(otherPrefix));
        EXPECT_EQ(driveRoot("d: [DATA]"), fs::canonical(data));
        EXPECT_FALSE(fs::exists(driveRoot("q:")));
    }
    ScopedEnvironment prefix("WINEPREFIX", std::nullopt);
    ScopedEnvironment homeVariable("HOME", bareHome.string());
    EXPECT_EQ(winePrefix(), std::nullopt);
    EXPECT_EQ(driveLetters(), std::vector<std::string>{"c:"});
    EXPECT_EQ(driveRoot("c:"), fs::path("/"));
    EXPECT_EQ(driveRoot("d:"), fs::path("/"));
}

TEST_F(WinePrefixes, NativePathsInsideAPrefixDriveGetTheirDriveForm)
{
    ScopedEnvironment prefix("WINEPREFIX", otherPrefix.string());
    const fs::path pilots = driveC(otherPrefix) / "FS98" / "Pilots";
    EXPECT_EQ(toWinPath(pilots), "C:\\FS98\\Pilots");
    EXPECT_EQ(toWinPath(otherPrefix / "dosdevices" / "c:" / "FS98"), "C:\\FS98");  // through the link
    EXPECT_EQ(toWinPath(driveC(otherPrefix)), "C:\\");
    EXPECT_EQ(toWinPath(data / "Scenery"), "D:\\Scenery");
    EXPECT_EQ(toWinPath("/tmp"), "Z:\\tmp");  // the deepest drive holds it: here only Z:
    EXPECT_EQ(containingDriveRoot(pilots), driveC(otherPrefix));
    for (const fs::path& native : {pilots, fs::canonical(data / "Scenery")})
        EXPECT_EQ(resolveWinPath(toWinPath(native), "/"), native);

    // A prefix without Z: leaves other paths as they were.
    ScopedEnvironment home("WINEPREFIX", homePrefix.string());
    EXPECT_EQ(toWinPath("/tmp/x"), "\\tmp\\x");
    EXPECT_EQ(containingDriveRoot("/tmp/x"), fs::path("/"));
}

TEST_F(WinePrefixes, AFolderIsStoredInTheFormItResolvesFrom)
{
    // The text every window stores and shows for a folder it lists, and the drive it shows:
    // the drive form inside a prefix drive, whatever drive the list was on.
    const fs::path pilots = driveC(otherPrefix) / "FS98" / "Pilots";
    struct Case {
        const char* why;
        std::optional<fs::path> wineprefix;  // none: no prefix at all
        std::string drive;
        fs::path folder;
        std::string stored, shownDrive;
    } cases[] = {
        {"inside drive C:", otherPrefix, "c:", pilots, "C:\\FS98\\Pilots", "c:"},
        {"drive C:'s root", otherPrefix, "c:", driveC(otherPrefix), "C:\\", "c:"},
        {"reached through the dosdevices link", otherPrefix, "c:", otherPrefix / "dosdevices" / "c:" / "FS98",
         "C:\\FS98", "c:"},
        {"another drive of the prefix", otherPrefix, "c:", data / "Scenery", "D:\\Scenery", "d:"},
        {"the list on Z: while the folder lies in C:", otherPrefix, "z:", pilots, "C:\\FS98\\Pilots", "c:"},
        {"outside every drive of a prefix without Z:", homePrefix, "c:", fs::path("/tmp/x"), "\\tmp\\x", ""},
        {"no prefix: the drive stands for the root", std::nullopt, "c:", fs::path("/tmp/x"), "c:\\tmp\\x", "c:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScopedEnvironment prefix("WINEPREFIX", c.wineprefix ? std::optional<std::string>(c.wineprefix->string())
                                                              : std::nullopt);
        ScopedEnvironment homeVariable("HOME", bareHome.string());
        EXPECT_EQ(folderSettingTextUtf8(c.drive, c.folder), c.stored);
        EXPECT_EQ(containingDriveName(c.folder), c.shownDrive);
        EXPECT_EQ(resolveWinPath(c.stored, "/elsewhere"), fs::weakly_canonical(c.folder));
    }
}

// Files and folders of awkward names inside a prefix drive and without a prefix: the text a
// window shows is stored only when, read back as a setting is, it names that very file or
// folder; otherwise storedName says why and gives no text.
TEST_F(WinePrefixes, ANameIsStoredOnlyWhenItsTextLeadsBackToIt)
{
    for (bool inPrefix : {true, false}) {
        ScopedEnvironment prefix("WINEPREFIX", inPrefix ? std::optional<std::string>(otherPrefix.string())
                                                        : std::nullopt);
        ScopedEnvironment homeVariable("HOME", bareHome.string());
        const fs::path edge = (inPrefix ? driveC(otherPrefix) : tmp.path()) / "EDGE";
        int n = 0;
        for (bool asFolders : {false, true}) {
            for (const fixtures::AwkwardName& a : fixtures::awkwardNames(asFolders ? "" : ".stn")) {
                SCOPED_TRACE(std::string(inPrefix ? "in a prefix, " : "without a prefix, ") +
                             (asFolders ? "folder with " : "file with ") + a.why);
                const fs::path folder = edge / std::to_string(++n);
                fixtures::makeAwkwardName(folder, a, asFolders);
                const fs::path target = folder / a.name;
                const std::string shown = folderSettingTextUtf8("c:", folder) + "\\" + a.name;
                const StoredName stored = storedName(shown, target, "/elsewhere");
                EXPECT_EQ(stored.fault, a.fault);
                if (a.fault != NameFault::None) {
                    EXPECT_EQ(stored.text, std::nullopt);
                    continue;
                }
                ASSERT_TRUE(stored.text.has_value());
                EXPECT_EQ(*stored.text, exactCp1252(shown));
                EXPECT_TRUE(fs::equivalent(resolveWinPath(*stored.text, "/elsewhere"), target));
                // A folder below it leads back too.
                if (asFolders) {
                    fs::create_directories(target / "inner");
                    EXPECT_TRUE(storedName(shown + "\\inner", target / "inner", "/elsewhere").text.has_value());
                }
            }
        }
        // Below a folder whose name holds a backslash, nothing leads back.
        const fs::path below = edge / "dir\\x" / "PILOTS";
        fs::create_directories(below);
        writeFile(below / "LAST.STN", "situation");
        const std::string shown = folderSettingTextUtf8("c:", below);
        EXPECT_EQ(storedName(shown, below, "/elsewhere").fault, NameFault::Backslash);
        EXPECT_EQ(storedName(shown + "\\LAST.STN", below / "LAST.STN", "/elsewhere").fault, NameFault::Backslash);
        // A file gone since it was listed is left to the caller: its text is given.
        EXPECT_EQ(storedName(shown + "\\GONE.STN", below / "GONE.STN", "/elsewhere").fault, NameFault::None);
        fs::remove_all(edge);
    }
}

}  // namespace
}  // namespace zr
