/*
 * Tests the helpers behind the folder chooser. driveOf takes the drive letter out of a drive text.
 * folderListEntries builds the rows of the list from a drive text, the folder that stands for that
 * drive's root and the selected folder. folderText gives the selected folder in the Windows form
 * the configuration stores. The list shows the root and each open folder down to the selected one,
 * with depth rising by one per level, then the selected folder's subfolders. Plain files are left
 * out of the list.
 */
#include "setup/folder_list.h"

#include <gtest/gtest.h>

#include "tests/fixtures/temp_folder.h"
#include "tests/fixtures/test_locales.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

TEST(FolderList, DriveOfTheDriveText)
{
    // Lower case is raised and anything after the colon is ignored; a text that does not begin
    // with a letter and a colon gives an empty string.
    EXPECT_EQ(driveOf("c:"), "C:");
    EXPECT_EQ(driveOf("d: [DATA]"), "D:");
    EXPECT_EQ(driveOf(""), "");
    EXPECT_EQ(driveOf("1:"), "");
    EXPECT_EQ(driveOf("c"), "");
}

TEST(FolderList, DriveOfADriveTextIsAnEnglishLetterUnderEveryLocale)
{
    // Skipped where the single-byte locale is not installed; the loop repeats the checks under C
    // and under that locale, so the result must not depend on the locale's idea of a letter.
    ZR_NEED_LOCALES(std::vector<std::string>{singleByteLocale});
    for (const std::string& name : {std::string("C"), singleByteLocale}) {
        SCOPED_TRACE(name);
        ScopedLocale locale(name);
        ASSERT_TRUE(locale.switched());
        EXPECT_EQ(driveOf("\xE4:"), "");  // ä: is no drive
        EXPECT_EQ(driveOf("e:"), "E:");
    }
}

TEST(FolderList, ShowsTheOpenFoldersThenTheSubfoldersSortedWithoutRegardToCase)
{
    TempFolder t;
    fs::create_directories(t.path() / "Games" / "FS98" / "MODULES");
    fs::create_directories(t.path() / "Games" / "fs95");
    fs::create_directories(t.path() / "Games" / "Archive");
    writeFile(t.path() / "Games" / "readme.txt", "a file is no folder");
    // The arguments are the drive text, the folder standing for its root and the selected folder;
    // readme.txt must not appear among the rows.
    std::vector<FolderListEntry> e = folderListEntries("c:", t.path(), t.path() / "Games");
    ASSERT_EQ(e.size(), 5u);
    // The root row is the drive with a backslash and maps to the root folder.
    EXPECT_EQ(e[0].label, "C:\\");
    EXPECT_EQ(e[0].folder, t.path());
    EXPECT_TRUE(e[0].open);
    EXPECT_EQ(e[1].label, "Games");
    EXPECT_EQ(e[1].depth, 1);
    EXPECT_TRUE(e[1].open);
    // The three subfolders of Games follow at depth 2, sorted without regard to case, so fs95
    // comes before FS98 and Archive before both.
    EXPECT_EQ(e[2].label, "Archive");
    EXPECT_EQ(e[3].label, "fs95");
    EXPECT_EQ(e[4].label, "FS98");
    EXPECT_EQ(e[4].folder, t.path() / "Games" / "FS98");
    EXPECT_EQ(e[4].depth, 2);
    EXPECT_FALSE(e[4].open);
}

// Names in other letters come after the Western European ones ("Ü" sorts as its Windows-1252
// letter, after "z").
TEST(FolderList, NamesInAnyLettersShowAsTheyAreAfterTheWesternEuropeanOnes)
{
    TempFolder t;
    for (const char* name : {"飞行", "Полёт", "zulu", "Übung", "alpha"})
        fs::create_directories(t.path() / "Games" / name);
    // With a non-Latin folder selected, the list ends at that folder because it has no subfolders,
    // and its label keeps the name's bytes unchanged.
    std::vector<FolderListEntry> e = folderListEntries("c:", t.path(), t.path() / "Games" / "Полёт");
    std::vector<std::string> labels;
    for (const FolderListEntry& entry : e)
        labels.push_back(entry.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"C:\\", "Games", "Полёт"}));
    EXPECT_EQ(e.back().folder, t.path() / "Games" / "Полёт");
    e = folderListEntries("c:", t.path(), t.path() / "Games");
    labels.clear();
    for (const FolderListEntry& entry : e)
        labels.push_back(entry.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"C:\\", "Games", "alpha", "zulu", "Übung", "Полёт", "飞行"}));
    // Each label keeps its name's bytes, and each row's folder is the real path on disk.
    EXPECT_EQ(e[6].folder, t.path() / "Games" / "飞行");
}

TEST(FolderList, AFolderThatIsGoneShowsItsPathWithoutSubfolders)
{
    TempFolder t;
    // A selected folder that does not exist still gets its own row under the root, and no
    // subfolder rows follow it.
    std::vector<FolderListEntry> e = folderListEntries("c:", t.path(), t.path() / "gone");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1].label, "gone");
}

TEST(FolderList, TheFolderAsTheConfigurationHoldsIt)
{
    // The part of the path below the root folder is joined to the drive with backslashes; the root
    // folder itself, with or without a trailing slash, gives the bare drive.
    EXPECT_EQ(folderText("c:", "/win/drive_c", "/win/drive_c/Games/FS98"), "C:\\Games\\FS98");
    // A root folder of / works the same way, and the label after the drive letter is dropped.
    EXPECT_EQ(folderText("d: [DATA]", "/", "/FS98"), "D:\\FS98");
    EXPECT_EQ(folderText("c:", "/win/drive_c", "/win/drive_c"), "C:");
    EXPECT_EQ(folderText("c:", "/win/drive_c", "/win/drive_c/"), "C:");
    // Every letter kept: whether the configuration can hold it is decided where it is stored.
    EXPECT_EQ(folderText("c:", "/", "/Fl\xC3\xBCge"), "C:\\Fl\xC3\xBCge");
    // Names in other scripts pass through unchanged.
    EXPECT_EQ(folderText("c:", "/win/drive_c", "/win/drive_c/Полёт/飞行"), "C:\\Полёт\\飞行");
}

}  // namespace
}  // namespace zr
