/*
 * Tests the file and text helpers. Byte patches, fixed-size reads, copies and atomic writes run
 * against files that a TempFolder creates and reads back. The Windows-1252 helpers convert between
 * that code page and UTF-8, change case and sort names. The Windows path helpers split, resolve,
 * write and match path texts against real folders. The resolve and write checks feed the output of
 * toWinPath back into resolveWinPath, so a path should come back as the same native folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sys/stat.h>

#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/cp1252.h"
#include "platform/winpath.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/fixtures/test_locales.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

TEST(PatchSetTest, WritesOnlyTheGivenBytesAtOneBasedPositions)
{
    TempFolder dir;
    fs::path f = dir.file("a.bin", std::string(16, '\xAA'));
    // Positions count from 1, so word(5, ...) lands on index 4. Words and dwords go low byte
    // first: 0x1234 becomes 0x34 at index 4 and 0x12 at index 5.
    PatchSet().byte(1, 0x01).word(5, 0x1234).dword(9, 0xDEADBEEF).bytes(16, "Z").applyTo(f);
    std::string expected = std::string(16, '\xAA');
    expected[0] = 0x01;
    expected[4] = 0x34;
    expected[5] = 0x12;
    expected[8] = '\xEF';
    expected[9] = '\xBE';
    expected[10] = '\xAD';
    expected[11] = '\xDE';
    expected[15] = 'Z';
    EXPECT_EQ(dir.read("a.bin"), expected);
}

// An 8-byte file takes a word at positions 7–8 at most. The whole set is checked before any byte
// is written, so a failing set leaves the file untouched.
TEST(PatchSetTest, RefusesShortOrMissingFilesAndNeverExtends)
{
    TempFolder dir;
    fs::path f = dir.file("a.bin", std::string(8, 'x'));
    EXPECT_THROW(PatchSet().byte(1, 0).word(8, 1).applyTo(f), FileError);  // word would reach byte 9
    EXPECT_EQ(dir.read("a.bin"), std::string(8, 'x'));                     // first write not done either
    EXPECT_THROW(PatchSet().byte(1, 0).applyTo(dir.path() / "missing.bin"), FileError);
    // A missing target is reported and is not created by the attempt.
    EXPECT_FALSE(fs::exists(dir.path() / "missing.bin"));
    // Position 0 lies before the first byte, because positions count from 1.
    EXPECT_THROW(PatchSet().byte(0, 0).applyTo(f), FileError);
}

TEST(ReadBytesTest, ReadsAndChecksLength)
{
    TempFolder dir;
    fs::path f = dir.file("a.bin", std::string("\x01\x02\x03\x04\x05", 5));
    // Position 2 holds bytes 0x02 and 0x03. Low byte first, they give 0x0302.
    EXPECT_EQ(readWord(f, 2), 0x0302);
    EXPECT_EQ(readDword(f, 2), 0x05040302u);
    // A dword at position 3 needs positions 3–6, but the file has only 5 bytes.
    EXPECT_THROW(readDword(f, 3), FileError);
}

TEST(CopyFileOverTest, CopiesAndRefusesTheSameFile)
{
    TempFolder dir;
    fs::path a = dir.file("LAST.STN", "source");
    fs::path b = dir.file("ZIRRAK.STN", "old contents");
    copyFileOver(a, b);
    EXPECT_EQ(dir.read("ZIRRAK.STN"), "source");
    // This names the source again through a different spelling. The copy must see that both are
    // the same file and refuse, because copying a file over itself could empty it.
    EXPECT_THROW(copyFileOver(a, dir.path() / "." / "LAST.STN"), FileError);
    EXPECT_EQ(dir.read("LAST.STN"), "source");
    // A missing source fails instead of leaving the target empty.
    EXPECT_THROW(copyFileOver(dir.path() / "none", b), FileError);
}

TEST(AtomicWriteTest, ReplacesContentsAndLeavesOldFileOnFailure)
{
    TempFolder dir;
    fs::path f = dir.file("zirrak26.cfg", "old");
    writeFileAtomically(f, "new\r\n");
    EXPECT_EQ(dir.read("zirrak26.cfg"), "new\r\n");
    if (::geteuid() != 0) {  // root may write into a read-only folder
        // With only read and search rights, no new entry can be made in the folder, so the write
        // must fail. The old contents must survive the failure.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(writeFileAtomically(f, "lost"), FileError);
        // Rights are restored before the read, and so that the folder can be removed afterwards.
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(dir.read("zirrak26.cfg"), "new\r\n");
    }
    EXPECT_THROW(writeFileAtomically(dir.path() / "no" / "such" / "f", "x"), FileError);
    // Counts entries whose names begin with a dot. None may remain after the failed writes.
    int leftovers = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        leftovers += e.path().filename().string().front() == '.';
    EXPECT_EQ(leftovers, 0);
}

TEST(Cp1252Test, RoundTripsEveryDefinedByte)
{
    std::string all;
    // Bytes 1 to 255 are covered; byte 0 is left out of the round trip.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    EXPECT_EQ(cp1252ToUtf8("\xFC"), "\xC3\xBC");        // ü
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");    // euro sign
    // The three-byte character has no Windows-1252 form and becomes a single '?'. The euro sign
    // before it maps to 0x80.
    EXPECT_EQ(utf8ToCp1252("\xE2\x82\xAC\xE4\xB8\xAD"), "\x80?");  // a character outside the code page
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");             // cut sequence
    // The whole path is upper-cased, and the last letter goes from 0xFC to 0xDC. Separators and
    // punctuation stay as they are.
    EXPECT_EQ(upperCase("c:\\fs98\\pilots\\last.stn \xFC"), "C:\\FS98\\PILOTS\\LAST.STN \xDC");
}

// exactCp1252 gives a text only when nothing would need replacing. Where utf8ToCp1252 writes '?',
// this gives nullopt, so a real '?' in the name can be told apart from a substitution.
TEST(Cp1252Test, ExactFormOnlyWhenEveryCharacterFits)
{
    struct Case {
        const char* why;
        std::string utf8;
        std::optional<std::string> exact;
    } cases[] = {
        {"ASCII", "C:\\FS98\\LAST.STN", "C:\\FS98\\LAST.STN"},
        {"Western European letters and the euro sign", "C:\\Übung\\météo €.txt", "C:\\\xDC" "bung\\m\xE9t\xE9o \x80.txt"},
        {"a question mark of its own", "why?.stn", "why?.stn"},
        {"Cyrillic", "C:\\Полёт\\LAST.STN", std::nullopt},
        {"Chinese", "天气.txt", std::nullopt},
        {"bytes that are no UTF-8", "m\xE9t\xE9o.txt", std::nullopt},
        {"a cut sequence", "a\xC3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exactCp1252(c.utf8), c.exact) << c.why;
}

TEST(Cp1252Test, NamesAreOrderedWithoutRegardToCaseOtherLettersLast)
{
    std::vector<std::string> names = {"天气", "zulu", "погода", "Übung", "Alpha", "ПОЛЁТ", "alpha", "Zulu", "€uro"};
    // lessNoCaseUtf8 is the comparator here. Ties ignoring case, such as "Alpha" and "alpha", fall
    // back to the text itself, which puts the upper-case form first.
    std::sort(names.begin(), names.end(), lessNoCaseUtf8);
    // Windows-1252 order of the lower-case letters ("€" is 0x80, "ü" 0xFC), equal names by their
    // text; then the others by code point.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "Zulu", "zulu", "€uro", "Übung", "ПОЛЁТ", "погода",
                                               "天气"}));
}

TEST(WinPathTest, SplitsOnBothSeparatorsAndDropsTheDrive)
{
    // Both separators split the text, and a doubled separator makes no empty component. The
    // leading "C:" sets rooted and never appears among the components.
    auto p = splitWinPath("C:\\FS98/PILOTS\\\\LAST.STN");
    EXPECT_TRUE(p.rooted);
    EXPECT_EQ(p.components, (std::vector<std::string>{"FS98", "PILOTS", "LAST.STN"}));
    // Without a drive or a leading separator, the path is relative. It then has two components.
    auto r = splitWinPath("texture\\regen1.pat");
    EXPECT_FALSE(r.rooted);
    EXPECT_EQ(r.components.size(), 2u);
}

// A drive is a letter of the English alphabet and a colon, whatever letters the locale knows:
// under a single-byte locale "\xC4:" (Ä:) stays a folder name, as it is under "C".
TEST(WinPathTest, ADriveLetterIsOneOfTheEnglishAlphabetUnderEveryLocale)
{
    ZR_NEED_LOCALES(std::vector<std::string>{singleByteLocale});
    // The same checks run under the "C" locale and the single-byte locale. Each letter test must
    // come out the same under both.
    for (const std::string& name : {std::string("C"), singleByteLocale}) {
        SCOPED_TRACE(name);
        ScopedLocale locale(name);
        ASSERT_TRUE(locale.switched());
        EXPECT_TRUE(isDriveText("d:\\FS98"));
        EXPECT_FALSE(isDriveText("\xC4:\\FS98"));
        EXPECT_FALSE(isDriveText("\xE4:"));
        // The non-English letter with a colon is kept as an ordinary first component. The path is
        // therefore relative and carries no drive, which is 0.
        const WinPathParts parts = splitWinPath("\xC4:\\FS98");
        EXPECT_FALSE(parts.rooted);
        EXPECT_EQ(parts.drive, 0);
        EXPECT_EQ(parts.components, (std::vector<std::string>{"\xC4:", "FS98"}));
        // The drive letter comes back in lower case.
        EXPECT_EQ(splitWinPath("D:\\FS98").drive, 'd');
    }
}

TEST(WinPathTest, ResolvesComponentsCaseInsensitively)
{
    TempFolder dir;
    fs::create_directories(dir.path() / "fs98" / "Texture");
    dir.file("fs98/Texture/clouds.r8", "x");
    // Each component is matched case-insensitively against the names on disk. The result uses the
    // spelling found on disk.
    EXPECT_EQ(resolveWinPath("FS98\\TEXTURE\\CLOUDS.R8", dir.path()), dir.path() / "fs98" / "Texture" / "clouds.r8");
    // A file that does not exist yet keeps its spelling, under the matched folders.
    EXPECT_EQ(resolveWinPath("FS98\\texture\\new.pat", dir.path()), dir.path() / "fs98" / "Texture" / "new.pat");
    // toWinPath of an absolute native folder gives a text that starts with a separator.
    // resolveWinPath takes it from the root and ignores the base "/elsewhere".
    std::string rooted = toWinPath(dir.path()) + "\\FS98\\TEXTURE";
    EXPECT_EQ(resolveWinPath(rooted, "/elsewhere"), dir.path() / "fs98" / "Texture");
    // A leading "C:" on the same text gives the same folder here.
    EXPECT_EQ(resolveWinPath("C:" + rooted, "/elsewhere"), dir.path() / "fs98" / "Texture");
}

TEST(WinPathTest, ResolvesWindows1252NamesAgainstUtf8Folders)
{
    // Settings hold Windows-1252 text; the folder names on disk are UTF-8.
    TempFolder dir;
    // The folder is named with the UTF-8 form of the letter that Windows-1252 writes as 0xDC.
    fs::create_directories(dir.path() / "\xC3\x9C" "bung" / "PILOTS");
    dir.file("\xC3\x9C" "bung/PILOTS/LAST.STN", "x");
    fs::path expected = dir.path() / "\xC3\x9C" "bung" / "PILOTS" / "LAST.STN";
    EXPECT_EQ(resolveWinPath("\xDC" "bung\\PILOTS\\LAST.STN", dir.path()), expected);
    // The lower-case 0xFC still matches the upper-case folder name.
    EXPECT_EQ(resolveWinPath("\xFC" "BUNG\\pilots\\last.stn", dir.path()), expected);  // other case
    // A text already in UTF-8 reaches the same folder.
    EXPECT_EQ(resolveWinPath("\xC3\x9C" "bung\\PILOTS\\LAST.STN", dir.path()), expected);  // native name
    // A new file under such a folder is created under its UTF-8 name.
    EXPECT_EQ(resolveWinPath("\xDC" "bung\\Z\xFC" "rich.stn", dir.path()),
              dir.path() / "\xC3\x9C" "bung" / "Z\xC3\xBC" "rich.stn");
}

TEST(WinPathTest, WritesNativePathsInWindows1252)
{
    // File names are UTF-8; the settings that store a path are Windows-1252.
    TempFolder dir;
    fs::path folder = dir.path() / "\xC3\x9C" "bung";
    fs::create_directories(folder);
    // toWinPath turns the UTF-8 folder and file names into their Windows-1252 bytes.
    std::string text = toWinPath(folder / "Z\xC3\xBC" "rich.stn");
    EXPECT_EQ(text, toWinPath(dir.path()) + "\\\xDC" "bung\\Z\xFC" "rich.stn");
    EXPECT_EQ(resolveWinPath(text, "/elsewhere"), folder / "Z\xC3\xBC" "rich.stn");
    EXPECT_EQ(resolveWinPath("c:" + toWinPath(folder), "/elsewhere"), folder);
    // A character that Windows-1252 cannot hold, and a name that is not UTF-8, become '?'.
    EXPECT_EQ(toWinPath("/a/\xE4\xB8\xAD/b\xFC"), "\\a\\?\\b?");
    // Shown, every letter is kept; such a name resolves back to its folder.
    fs::create_directories(dir.path() / "Полёт" / "天气");
    // toWinPathUtf8 keeps names that Windows-1252 cannot hold. It only changes the separators.
    const std::string shown = toWinPathUtf8(dir.path() / "Полёт" / "天气");
    EXPECT_EQ(shown, toWinPath(dir.path()) + "\\Полёт\\天气");
    EXPECT_EQ(folderSettingTextUtf8("c:", dir.path() / "Полёт"), "c:" + toWinPath(dir.path()) + "\\Полёт");
    // storedName gives fault Letters for this folder, because its name has letters outside
    // Windows-1252.
    EXPECT_EQ(storedName(folderSettingTextUtf8("c:", dir.path() / "Полёт"), dir.path() / "Полёт", "/elsewhere").fault,
              NameFault::Letters);
    // The UTF-8 text from toWinPathUtf8 resolves back to the folder, even with a drive in front.
    EXPECT_EQ(resolveWinPath("c:" + shown, "/elsewhere"), dir.path() / "Полёт" / "天气");
}

TEST(WinPathTest, PatternsMatchCaseInsensitively)
{
    // '*' matches any run of characters and '?' exactly one. The pattern must cover the whole
    // name, so "a.stn.bak" fails "*.stn". "README" still matches "*.*" without a dot.
    struct Case { const char* name; const char* pattern; bool match; } cases[] = {
        {"LAST.STN", "*.stn", true}, {"airport.BGL", "*.bgl", true}, {"usafd.bgl", "*afd.bgl", true},
        {"usa.bgl", "*afd.bgl", false}, {"a.stn.bak", "*.stn", false}, {"README", "*.*", true},
        {"x.rwx", "?.RWX", true}, {"xy.rwx", "?.rwx", false},
    };
    for (auto c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace zr
