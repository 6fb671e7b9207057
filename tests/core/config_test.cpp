#include "core/app_config.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <streambuf>

#include "platform/ui.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/file_owners.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Records each opening of the update dialog.
class RecordingUpdateDialog : public UpdateDialog, public CallRecorder {
public:
    // Records the call instead of showing a dialog, so tests count how often readconfig asks for
    // one.
    void openUpdateDialog() override { record("updateDialog"); }
};

// A complete file as the setup program leaves it, with Windows-1252 text and printed numbers.
std::string completeFile()
{
    // 34 header and value pairs, 68 lines each ending CR LF; numeric values are padded with
    // blanks, the destination keeps its blanks and one value line is empty.
    return "[Time of day]\r\nc\r\n[Season]\r\nf\r\n[Wind]\r\nd\r\n[Haze]\r\nb\r\n[Measure]\r\nb\r\n"
           "[Snow]\r\n 2 \r\n[Zones]\r\nc\r\n[Difficulty]\r\na\r\n[File]\r\nM\xFCnchen route\r\n"
           "[Departure Airport]\r\nb\r\n[Departure]\r\nEDDM\r\n[Destination]\r\n  EDDF  \r\n"
           "[Wind Type]\r\nh\r\n[Turbulence]\r\nd\r\n[Thunderstorm]\r\nb\r\n[BGL-Drive]\r\nc:\r\n"
           "[BGL-Path]\r\nC:\\FS98\\SCENERY\r\n[STN-Filename]\r\nC:\\FS98\\PILOTS\\LAST.STN\r\n"
           "[ZIRRAK-Filename]\r\nC:\\FS98\\PILOTS\\ZIRRAK.STN\r\n[FS 98]\r\nyes\r\n"
           "[FSCLOUDS DIRECTORY]\r\n\r\n[FS TEXTURE DIRECTORY]\r\nC:\\FS98\\texture\r\n"
           "[Current FSClouds TEXTURE]\r\n(FS default)\r\n[Use ORVALINK]\r\nno\r\n"
           "[Rain or Snow Showers]\r\nyes\r\n[Weather Update Minutes]\r\n 0 \r\n[Weather Changes]\r\n 1 \r\n"
           "[Barometer Update]\r\n 0 \r\n[Possibility of showers]\r\n 5 \r\n[Minimum visibility]\r\n 6000 \r\n"
           "[Main FS Directory]\r\nC:\\FS98\r\n[Change FS-CFG-File automatically]\r\nyes\r\n"
           "[Snow Area]\r\n 2 \r\n[Snow at airport]\r\n 3 \r\n";
}

TEST(ConfigCodec, ReadThenWriteReproducesTheFileByteForByte)
{
    SettingsRecord s;
    // entriesRead counts fully read pairs, all 34 here; values are taken whole, so blanks and high
    // bytes survive and writing the record back gives the same bytes.
    ConfigReading r = parseConfig(completeFile(), s);
    EXPECT_EQ(r.entriesRead, 34);
    EXPECT_EQ(s.fileentry, "M\xFCnchen route");
    EXPECT_EQ(s.destinationentry, "  EDDF  ");  // blanks kept
    EXPECT_EQ(s.fscloudsdir, "");
    EXPECT_EQ(formatConfig(s), completeFile());
}

TEST(ConfigCodec, OnlyTheOrderOfLinesCounts)
{
    std::string misspelt = completeFile();
    // Replaces the first character after each '[' so that no header name matches; the fields still
    // fill the same way because the reader matches by position.
    for (std::size_t at = misspelt.find('['); at != std::string::npos; at = misspelt.find('[', at + 1))
        misspelt[at + 1] = '?';
    SettingsRecord a, b;
    parseConfig(completeFile(), a);
    parseConfig(misspelt, b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(formatConfig(b), completeFile());  // the writer puts the right headers back
}

TEST(ConfigCodec, AcceptsCrLfCrAndLfLineEnds)
{
    // CR LF, a lone CR and a lone LF each end one line; an end at the close of the text adds no
    // empty line after it, and empty text gives no lines at all.
    EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(splitLines(""), std::vector<std::string>{});
    std::string lf = completeFile();
    // Erases the CR of each CR LF, leaving LF-only line ends.
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.erase(at, 1);
    SettingsRecord a, b;
    parseConfig(completeFile(), a);
    parseConfig(lf, b);
    EXPECT_EQ(a, b);
}

TEST(ConfigCodec, NumbersAreWrittenInThePrintedForm)
{
    SettingsRecord s;
    parseConfig(completeFile(), s);
    // A number read from the file keeps its text " 2 " and also compares equal as the value 2.
    EXPECT_EQ(s.snowdensity.text(), " 2 ");
    EXPECT_EQ(s.snowdensity.value(), 2);  // " 2 " compares equal to 2
    // A value set with number() is written as printed: a blank before a non-negative value and one
    // after, so 3 gives " 3 " and -4 gives "-4 "; a plain string is written as given.
    s.snowdensity = SettingValue::number(3);
    s.updateminutes = SettingValue::number(-4);
    s.showercover = "5";  // text stays text
    std::string out = formatConfig(s);
    EXPECT_NE(out.find("[Snow]\r\n 3 \r\n"), std::string::npos);
    EXPECT_NE(out.find("[Weather Update Minutes]\r\n-4 \r\n"), std::string::npos);
    EXPECT_NE(out.find("[Possibility of showers]\r\n5\r\n"), std::string::npos);
}

TEST(ConfigCodec, MinimumVisibilityBecomesANumberAtEveryReading)
{
    struct Case {
        const char* read;
        double value;
        const char* written;
    } cases[] = {{"6000", 6000, " 6000 "}, {"  250 m", 250, " 250 "}, {"random", 0, " 0 "}, {"", 0, " 0 "}};
    for (const Case& c : cases) {
        std::string file = completeFile();
        // Puts the case's text in place of the six characters " 6000 ".
        file.replace(file.find(" 6000 "), 6, c.read);
        SettingsRecord s;
        ConfigReading r = parseConfig(file, s);
        EXPECT_EQ(r.minimumVisibilityRead.text(), c.read);
        EXPECT_TRUE(s.minimumvisibility.isNumber()) << c.read;
        EXPECT_EQ(s.minimumvisibility.value(), c.value) << c.read;
        EXPECT_NE(formatConfig(s).find(std::string("[Minimum visibility]\r\n") + c.written + "\r\n"),
                  std::string::npos)
            << c.read;
    }
}

TEST(ConfigCodec, AShortFileKeepsTheEntriesItDoesNotReach)
{
    SettingsRecord s;
    s.timesetting = "x";
    s.fsdirectory = "earlier";
    s.snowarea = SettingValue::number(2);
    std::string file = completeFile();
    // Cut after the value of entry 20 and half of entry 21's header.
    std::size_t cut = file.find("[FSCLOUDS DIRECTORY]") + 5;
    ConfigReading r = parseConfig(file.substr(0, cut), s);
    // Entry 20 is the FS 98 header, so fs98setting is the last field filled; fsdirectory and
    // snowarea come later in the file and keep what they held.
    EXPECT_EQ(r.entriesRead, 20);
    EXPECT_EQ(s.timesetting, "c");
    EXPECT_EQ(s.fs98setting, "yes");
    EXPECT_EQ(s.fsdirectory, "earlier");
    EXPECT_EQ(s.snowarea, SettingValue::number(2));
}

TEST(ConfigCodec, AHeaderWithoutItsValueLineReadsNothingForThatEntry)
{
    SettingsRecord s;
    s.seasonsetting = "kept";
    // The text ends right after the second header, so that entry has no value line and
    // seasonsetting keeps its earlier value.
    parseConfig("[Time of day]\r\nb\r\n[Season]", s);
    EXPECT_EQ(s.timesetting, "b");
    EXPECT_EQ(s.seasonsetting, "kept");
}

TEST(ConfigCodec, GarbledLinesAreStoredUnchanged)
{
    std::string junk;
    // 68 lines make 34 pairs; value lines are the even ones, so the line numbered 1 goes to
    // timesetting and the one numbered 67 to snowatairport.
    for (int i = 0; i < 68; ++i)
        junk += std::string("\x01\x7F\xFF z", 5) + std::to_string(i) + "\r\n";
    SettingsRecord s;
    parseConfig(junk, s);
    EXPECT_EQ(s.timesetting, std::string("\x01\x7F\xFF z1", 6));
    EXPECT_EQ(s.snowatairport.text(), std::string("\x01\x7F\xFF z67", 7));
    // A number field keeps garbled text as it is, and its value is 0.
    EXPECT_EQ(s.snowatairport.value(), 0);
}

TEST(ConfigCodec, AMissingFileReadsNothing)
{
    TempFolder tmp;
    SettingsRecord s;
    s.timesetting = "d";
    s.minimumvisibility = "1500";
    // With no file, entriesRead is 0 and text fields keep their values, yet minimumvisibility is
    // still turned from "1500" into the number 1500.
    ConfigReading r = readConfigFile(tmp.path() / "zirrak26.cfg", s);
    EXPECT_EQ(r.entriesRead, 0);
    EXPECT_EQ(s.timesetting, "d");
    EXPECT_EQ(s.minimumvisibility, SettingValue::number(1500));  // converted all the same
}

// readconfig and writeconfig on the program folder.
class ConfigFile : public ::testing::Test {
protected:
    TempFolder tmp;
    AppState state;
    RecordingUpdateDialog dialog;
    ScriptedUi ui;

    void SetUp() override { state.programfolder = tmp.path(); }
    void writeConfig(const std::string& text) { tmp.file("zirrak26.cfg", text); }
    std::string withValue(const char* header, const char* value)
    {
        std::string file = completeFile();
        // The +2 steps over the header's CR LF to the value line, which runs to the next CR LF and
        // is replaced whole.
        std::size_t at = file.find(header) + std::string(header).size() + 2;
        file.replace(at, file.find("\r\n", at) - at, value);
        return file;
    }
};

TEST_F(ConfigFile, ACompleteFileOpensNoUpdateDialog)
{
    writeConfig(completeFile());
    readconfig(state, dialog);
    EXPECT_TRUE(dialog.calls.empty());
}

TEST_F(ConfigFile, EachMissingEntryOpensTheUpdateDialog)
{
    // Which blanked values count as missing differs by entry: the five numeric entries open the
    // dialog when empty; the three text entries shown open it on a single blank but not when empty
    // or holding two blanks; a single blank in Weather Changes and an empty Snow Area do not.
    struct Case {
        const char* header;
        const char* value;
        bool opens;
    } cases[] = {
        {"[Weather Update Minutes]", "", true},
        {"[Weather Changes]", "", true},
        {"[Barometer Update]", "", true},
        {"[Possibility of showers]", "", true},
        {"[Minimum visibility]", "", true},
        {"[Rain or Snow Showers]", " ", true},
        {"[Use ORVALINK]", " ", true},
        {"[Main FS Directory]", " ", true},
        {"[Main FS Directory]", "", false},
        {"[Use ORVALINK]", "", false},
        {"[Rain or Snow Showers]", "  ", false},
        {"[Weather Changes]", " ", false},
        {"[Snow Area]", "", false},
    };
    for (const Case& c : cases) {
        // Each case reads into new state with a new recorder, so counts from earlier cases do not
        // add up.
        AppState fresh;
        fresh.programfolder = tmp.path();
        RecordingUpdateDialog recorder;
        writeConfig(withValue(c.header, c.value));
        readconfig(fresh, recorder);
        EXPECT_EQ(recorder.count("updateDialog"), c.opens ? 1 : 0) << c.header << " = '" << c.value << "'";
    }
}

TEST_F(ConfigFile, AMissingFileAtStartUpOpensTheUpdateDialogAndKeepsEntriesEmpty)
{
    // No file was written: the dialog opens once, text stays empty and snowdensity is empty text,
    // not a number.
    readconfig(state, dialog);
    EXPECT_EQ(dialog.count("updateDialog"), 1);
    EXPECT_EQ(state.settings.timesetting, "");
    EXPECT_TRUE(state.settings.snowdensity.isEmptyText());
}

TEST_F(ConfigFile, TheReaderDerivesTheModeFlags)
{
    // A non-empty value for the clouds folder entry sets fscloudson; the complete file's "yes"
    // values set fs98 and showers, the latter up from 0.
    writeConfig(withValue("[FSCLOUDS DIRECTORY]", "C:\\FSCLOUDS"));
    state.modes.showers = 0;
    readconfig(state, dialog);
    EXPECT_EQ(state.modes.fscloudson, 1);
    EXPECT_EQ(state.modes.fs98, 1);
    EXPECT_EQ(state.modes.showers, 1);

    // "no" and other words leave fs98 and showers as they were.
    writeConfig(withValue("[FS 98]", "no"));
    readconfig(state, dialog);
    EXPECT_EQ(state.modes.fs98, 1);
    EXPECT_EQ(state.modes.fscloudson, 0);
    writeConfig(withValue("[Rain or Snow Showers]", "maybe"));
    readconfig(state, dialog);
    EXPECT_EQ(state.modes.showers, 1);
    writeConfig(withValue("[Rain or Snow Showers]", "no"));
    readconfig(state, dialog);
    EXPECT_EQ(state.modes.showers, 0);
    EXPECT_EQ(state.modes.moreareas, 0);  // the reader never sets live mode
}

TEST_F(ConfigFile, TheReaderTakesTheCancelCopies)
{
    writeConfig(completeFile());
    readconfig(state, dialog);
    SettingsRecord read = state.settings;
    state.settings.timesetting = "a";
    state.settings.bglpath = "elsewhere";
    state.settings.fs98setting = "no";  // has no copy
    // restoreCancelCopies puts back each field readconfig copied into state.saved: timesetting and
    // bglpath return to what was read, while fs98setting keeps the later change.
    restoreCancelCopies(state.saved, state.settings);
    EXPECT_EQ(state.settings.timesetting, read.timesetting);
    EXPECT_EQ(state.settings.bglpath, read.bglpath);
    EXPECT_EQ(state.settings.fs98setting, "no");
}

TEST_F(ConfigFile, WriteconfigWritesIntoTheProgramFolder)
{
    // The complete file already holds 6000, so reading and writing back reproduces it byte for
    // byte with no message shown.
    writeConfig(withValue("[Minimum visibility]", "6000"));
    readconfig(state, dialog);
    EXPECT_TRUE(writeconfig(state, ui));
    EXPECT_EQ(tmp.read("zirrak26.cfg"), completeFile());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ConfigFile, AFailedWriteIsReportedAndTheOldFileStaysWhole)
{
    // The configuration cannot be replaced while its name is taken by a folder.
    fs::create_directories(tmp.path() / "zirrak26.cfg");
    // A file inside keeps the folder from being empty; the test checks that it survives and that
    // nothing else is left beside it.
    tmp.file("zirrak26.cfg/keep", "x");
    EXPECT_FALSE(writeconfig(state, ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("zirrak26.cfg"), std::string::npos);
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(tmp.read("zirrak26.cfg/keep"), "x");
    for (const auto& entry : fs::directory_iterator(tmp.path()))
        EXPECT_EQ(entry.path().filename(), "zirrak26.cfg") << "left behind: " << entry.path();
}

TEST_F(ConfigFile, AReadOnlyFileIsNotWrittenAndTheSaveSaysSo)
{
    writeConfig(completeFile());
    readconfig(state, dialog);
    state.settings.timesetting = "b";
    const fs::path file = tmp.path() / "zirrak26.cfg";
    // Read-only for everyone; the save refuses with a message naming the file and the system's
    // reason, and the content stays as it was.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(writeconfig(state, ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Cannot write " + file.string() + ": Permission denied! Your settings are not saved.");
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(tmp.read("zirrak26.cfg"), completeFile());
}

// A save that the system fails says why, whether the file is renamed into place or written
// in place (it has a second hard link); the file stays as it was.
TEST_F(ConfigFile, ASaveTheSystemFailsSaysWhy)
{
    // runWithFailingCall makes one of the listed system calls fail with the case's error; a rename
    // is covered under all three of its system call names.
    const std::vector<long> renames{SYS_rename, SYS_renameat, SYS_renameat2};
    struct Case {
        const char* name;
        bool linked;
        std::vector<long> calls;
        int error;
        const char* said;  // after the file's name
    } cases[] = {
        {"a rename that fails", false, renames, EIO, ": Input/output error"},
        {"a full disk", false, {SYS_write}, ENOSPC, ": the disk is full"},
        {"a full disk, in place", true, {SYS_fallocate}, ENOSPC, ": the disk is full"},
        {"a flush that fails, in place", true, {SYS_fsync, SYS_fdatasync}, EIO, ": Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        state.programfolder = folder.path();
        const fs::path file = folder.file("zirrak26.cfg", completeFile());
        if (c.linked)
            fs::create_hard_link(file, folder.path() / "zirrak26.bak");
        readconfig(state, dialog);
        state.settings.fsdirectory = "C:\\Flight Simulator 98";  // longer: the room must be taken
        const FailedCallRun run = runWithFailingCall(
            [&] {
                ScriptedUi said;
                const bool saved = writeconfig(state, said);
                return std::string(saved ? "saved" : "not saved") + (said.shown.empty() ? "" : ": " + said.shown[0].text);
            },
            c.calls, 1, c.error);
        EXPECT_TRUE(run.failed);
        // ENOSPC is put into words as "the disk is full"; other errors use the system's own text,
        // so EIO gives "Input/output error".
        EXPECT_EQ(run.result, "not saved: Cannot write " + file.string() + c.said + "! Your settings are not saved.");
        EXPECT_EQ(readFile(file), completeFile());
    }
}

// Run as root on a user's folder, a save whose owner the system will not give (a file system
// that keeps owners of its own) says so: the file is no other user's.
TEST_F(ConfigFile, AnOwnerTheSystemWillNotGiveIsNotCalledAnotherUsers)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to save a user's file";
    writeConfig(completeFile());
    const fs::path file = tmp.path() / "zirrak26.cfg";
    // The folder and file go to another user while the test runs as root, so the save must set the
    // new file's owner, and fchown is made to fail with EPERM.
    chownTree(tmp.path(), otherUser, otherGroup);
    readconfig(state, dialog);
    state.settings.timesetting = "b";
    const FailedCallRun run = runWithFailingCall(
        [&] {
            writeconfig(state, ui);
            return ui.shown.empty() ? std::string() : ui.shown[0].text;
        },
        {SYS_fchown, SYS_fchownat}, 1, EPERM);
    EXPECT_EQ(run.result, "Cannot write " + file.string() +
                              ", the new file can't be given its owner and group: Operation not permitted! Your "
                              "settings are not saved.");
    EXPECT_EQ(tmp.read("zirrak26.cfg"), completeFile());
    // The old file keeps its owner, its group and mode 644.
    EXPECT_EQ(ownerAndMode(file), std::to_string(otherUser) + ":" + std::to_string(otherGroup) + " 644");
}

// The user's own zirrak26.cfg in a group the user is not in, as sudo and copies leave it:
// every save, the one at start-up too, writes it, and it stays the user's with its group and
// permissions.
TEST_F(ConfigFile, TheUsersOwnFileInAGroupTheUserIsNotInIsSavedAndKeepsItsGroup)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to give the user's file a group the user is not in";
    writeConfig(completeFile());
    const fs::path file = tmp.path() / "zirrak26.cfg";
    ::chmod(tmp.path().c_str(), 0755);
    chownTree(tmp.path(), otherUser, otherGroup);
    // The file belongs to otherUser but to group 0, which otherUser is not in, with mode 664; the
    // save runs as otherUser and must keep group 0 and 664.
    ASSERT_EQ(::lchown(file.c_str(), otherUser, 0), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
    // runAsUser returns the lambda's code: 0 saved with no message, 1 not saved, 2 saved with a
    // message.
    const int result = runAsUser(otherUser, otherGroup, [&] {
        readconfig(state, dialog);
        state.settings.timesetting = "b";
        if (!writeconfig(state, ui))
            return 1;
        return ui.shown.empty() ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: not saved, 2: a message";
    EXPECT_EQ(readFile(file), withValue("[Time of day]", "b"));
    EXPECT_EQ(ownerAndMode(file), std::to_string(otherUser) + ":0 664");
    for (const auto& entry : fs::directory_iterator(tmp.path()))
        EXPECT_EQ(entry.path().filename(), "zirrak26.cfg") << "left behind: " << entry.path();
}

// Another user's file that this user may write by its permission bits: replacing it would take
// it from its owner, so the save says whose file it is and leaves it as it is.
TEST_F(ConfigFile, AnotherUsersFileIsNotTakenFromThemAndTheSaveSaysWhy)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "needs root to set up another user's file";
    writeConfig(completeFile());
    readconfig(state, dialog);
    state.settings.timesetting = "b";
    const fs::path file = tmp.path() / "zirrak26.cfg";
    ::chmod(tmp.path().c_str(), 0777);
    ::lchown(file.c_str(), 4321, 4321);
    ::chmod(file.c_str(), 0666);
    // The folder is writable by all and the file is mode 666 owned by 4321, so otherUser could
    // replace it; the save must refuse and say the file is another user's.
    const int result = runAsUser(otherUser, otherGroup, [&] {
        if (writeconfig(state, ui))
            return 1;
        return ui.shown.size() == 1 && ui.shown[0].text == "Cannot write " + file.string() +
                                                               ", it belongs to another user: only that user or "
                                                               "root can replace it! Your settings are not saved."
                   ? 0
                   : 2;
    });
    EXPECT_EQ(result, 0) << "1: saved, 2: another message";
    EXPECT_EQ(tmp.read("zirrak26.cfg"), completeFile());
    EXPECT_EQ(ownerAndMode(file), "4321:4321 666");
}

TEST_F(ConfigFile, ASymlinkedFileIsUpdatedThroughItsLink)
{
    TempFolder elsewhere;
    const fs::path real = elsewhere.file("my-zirrak.cfg", completeFile());
    // The configuration name is a symbolic link; after the save it is still a link and the change
    // lands in the file it points to.
    fs::create_symlink(real, tmp.path() / "zirrak26.cfg");
    readconfig(state, dialog);
    state.settings.timesetting = "b";
    EXPECT_TRUE(writeconfig(state, ui));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(tmp.path() / "zirrak26.cfg")));
    EXPECT_EQ(readFile(real), withValue("[Time of day]", "b"));
}

// A stream of endless blank lines that counts what is taken from it.
class EndlessLines : public std::streambuf {
public:
    std::size_t taken = 0;

protected:
    // Each refill hands out 512 newlines and adds 512 to taken, so taken measures how far the
    // reader pulled.
    int_type underflow() override
    {
        std::fill(std::begin(buffer_), std::end(buffer_), '\n');
        setg(buffer_, buffer_, buffer_ + sizeof buffer_);
        taken += sizeof buffer_;
        return '\n';
    }

private:
    char buffer_[512];
};

TEST(ConfigCodec, TheReaderTakesOnlyTheLinesItUses)
{
    // An endless file: the 68 lines are read and no more.
    EndlessLines endless;
    std::istream in(&endless);
    const std::string start = readConfigStart(in);
    // 68 lines of one newline each; at most 4096 taken allows eight refills of 512.
    EXPECT_EQ(start, std::string(68, '\n'));
    EXPECT_LE(endless.taken, 4096u);

    // A whole file followed by a long tail reads like the file alone.
    TempFolder tmp;
    const std::string tail = std::string(2'000'000, '\n') + "[Time of day]\r\nb\r\n";
    tmp.file("zirrak26.cfg", completeFile() + tail);
    SettingsRecord a, b;
    EXPECT_EQ(readConfigFile(tmp.path() / "zirrak26.cfg", a).entriesRead, 34);
    parseConfig(completeFile(), b);
    EXPECT_EQ(a, b);

    // A file without line ends is read up to the limit, and its cut line is no entry.
    tmp.file("zirrak26.cfg", "[Time of day]\r\nb\r\n" + std::string(2 * configReadLimit, 'x'));
    SettingsRecord c;
    c.seasonsetting = "keep";
    EXPECT_EQ(readConfigFile(tmp.path() / "zirrak26.cfg", c).entriesRead, 1);
    EXPECT_EQ(c.timesetting, "b");
    EXPECT_EQ(c.seasonsetting, "keep");
}

TEST(ConfigCodec, ReadingStopsAtLineSixtyEightWhateverTheLineEnds)
{
    for (const char* end : {"\r\n", "\r", "\n"}) {
        std::string text, upTo68;
        // 70 lines, two of them past the point where reading stops.
        for (int n = 1; n <= 70; ++n) {
            text += "line" + std::to_string(n) + end;
            if (n == 68)
                upTo68 = text;
        }
        std::istringstream in(text);
        // The line end that completes line 68 is its first character (CR of CR LF).
        EXPECT_EQ(readConfigStart(in), upTo68.substr(0, upTo68.size() - std::strlen(end) + 1));
    }
}

TEST_F(ConfigFile, FilesAreFoundFromTheProgramFolderNotTheWorkingFolder)
{
    TempFolder other;
    other.file("zirrak26.cfg", withValue("[Time of day]", "b"));
    writeConfig(withValue("[Time of day]", "a"));
    // The working folder is moved to another folder with a different file; readconfig still reads
    // from state.programfolder and gets "a", and the working folder is put back before the check.
    fs::path was = fs::current_path();
    fs::current_path(other.path());
    readconfig(state, dialog);
    fs::current_path(was);
    EXPECT_EQ(state.settings.timesetting, "a");
}

}  // namespace
}  // namespace zr
