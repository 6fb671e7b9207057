/*
 * Exercises RunCommands, the main window's command handlers, against a temporary program folder
 * and a fake simulator folder. Each test edits the SettingsRecord `file`, writes it as
 * zirrak26.cfg through saveFile and reloads it with readconfig. It then calls one command and
 * checks three things: the window calls recorded by RecordingWindows, the messages captured by
 * ScriptedUi, and the bytes of the working file and the rain texture. Commands that end the
 * program throw ProgramEnd after one exclamation message. Failing system calls are injected with
 * runWithFailingCall, and other failures come from an onCall hook that throws inside a window
 * call.
 */
#include "shell/run_commands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "platform/winpath.h"
#include "tests/fixtures/file_owners.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/sim_folder.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/shell/recording_windows.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

using Calls = std::vector<std::string>;

// A program folder with a zirrak26.cfg pointing at a fake FS98 folder.
class RunCommandsTest : public ::testing::Test {
public:
    TempFolder tmp;
    SimFolder sim;
    AppState state;
    ScriptedUi ui;
    FixedClock clock{DateTime{1998, 7, 14, 15, 30, 0}};
    RecordingWindows windows;
    // Members are built in declaration order, so this must stay below state, ui, clock and
    // windows; moved above them it would be handed references to objects not yet constructed.
    RunCommands commands{state, ui, clock, windows};
    // Changes here reach the program only after saveFile, and then only once readconfig or a
    // command that re-reads the configuration runs.
    SettingsRecord file;  // what zirrak26.cfg holds

    void SetUp() override
    {
        sim = makeSimFolder(tmp.path());
        state.programfolder = tmp.path() / "program";
        fs::create_directories(state.programfolder);
        file.timesetting = "a";
        file.airportsetting = "a";
        file.areasetting = "a";
        // Numbers are held with a blank on each side, the form the writer produces; " 0 " means no
        // snow.
        file.snowdensity = " 0 ";
        file.sourcestnfile = sim.winRoot() + "\\PILOTS\\LAST.STN";
        file.targetstnfile = sim.winRoot() + "\\PILOTS\\ZIRRAK.STN";
        file.fs98setting = "yes";
        file.ipcsetting = "no";
        file.showersetting = "yes";
        // The chained assignment gives all four settings the same " 0 ".
        file.updateminutes = file.weatherchanges = file.barometerupdate = file.showercover = " 0 ";
        file.minimumvisibility = " 6000 ";
        file.fsdirectory = sim.winRoot();
        saveFile();
        // Loads the file just written into state.settings, so every test starts from the settings
        // on disk.
        readconfig(state, windows);
    }
    void saveFile() { writeConfigFile(state.programfolder / "zirrak26.cfg", file); }
    // A fresh simulator folder in root, named by the settings as the situation file, the working
    // file and the simulator folder, with the given snow density; the settings are read again.
    void useSimFolder(const fs::path& root, const std::string& snowdensity)
    {
        // Used by cases that damage the simulator folder (removing LAST.STN), so each case begins
        // with a complete one.
        sim = makeSimFolder(root);
        file.sourcestnfile = sim.winRoot() + "\\PILOTS\\LAST.STN";
        file.targetstnfile = sim.winRoot() + "\\PILOTS\\ZIRRAK.STN";
        file.fsdirectory = sim.winRoot();
        file.snowdensity = snowdensity;
        saveFile();
        readconfig(state, windows);
    }
    std::string working() const { return readFile(sim.zirrakStn); }
    std::string rainTexture() const { return readFile(sim.textures / "regen1.pat"); }

    // Checks that the command throws ProgramEnd after exactly one message with an exclamation
    // icon, an OK button and the title "ZIRRAK". The ASSERT returns from this helper before the
    // index is used when the count is wrong.
    void expectEnds(void (RunCommands::*command)(), const std::string& message)
    {
        // The extra parentheses are needed because a call binds tighter than `.*`.
        EXPECT_THROW((commands.*command)(), ProgramEnd);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, message);
        EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(ui.shown[0].buttons, Buttons::Ok);
        EXPECT_EQ(ui.shown[0].title, "ZIRRAK");
    }
};

TEST_F(RunCommandsTest, StartupWithFs98WritesTheConfigurationAndShowsNoReminder)
{
    // The file is written again right after, with an unpadded number, so the search below can only
    // match startup's own rewrite with blanks.
    fs::remove(state.programfolder / "zirrak26.cfg");
    file.minimumvisibility = "6000";  // the writer puts blanks around it
    saveFile();
    // With "[FS 98]" set to "yes", startup picks the FS98 option, sets modes.fs98 to 1 and the
    // airport database to airporta.zda, and shows nothing.
    StartupView view = commands.startup();
    EXPECT_EQ(view.option, FsOption::Fs98);
    EXPECT_EQ(state.modes.fs98, 1);
    EXPECT_EQ(state.airportdbfile, "airporta.zda");
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_NE(readFile(state.programfolder / "zirrak26.cfg").find("[Minimum visibility]\r\n 6000 \r\n"),
              std::string::npos);

    // The next click on either option shows the reminder.
    commands.fsOption(0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Please don't forget to re-configure your .STN-file (Menu: Configuration). Search in your FS95 PILOTS "
              "directory!");
    EXPECT_EQ(ui.shown[0].title, "ZIRRAK (Version 2.6)");
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(state.modes.fs98, 0);
    EXPECT_NE(readFile(state.programfolder / "zirrak26.cfg").find("[FS 98]\r\nno\r\n"), std::string::npos);
    commands.fsOption(1);
    // at(1) makes a missing second message fail the test rather than read past the vector.
    EXPECT_NE(ui.shown.at(1).text.find("Search in your FS98 PILOTS directory!"), std::string::npos);
}

// Only the exact words "yes" and "no" switch live mode, to On with moreareas 1 or to Off with 0.
// "YES" and an empty word report Unchanged and keep moreareas as it was, so the match is
// case-sensitive.
TEST_F(RunCommandsTest, StartupSetsLiveModeFromUseOrvalink)
{
    struct Case {
        const char* ipcsetting;
        int moreareasBefore;
        LiveIndicator live;
        int moreareas;
    } cases[] = {{"yes", 0, LiveIndicator::On, 1},
                 {"no", 1, LiveIndicator::Off, 0},
                 {"YES", 1, LiveIndicator::Unchanged, 1},
                 {"", 0, LiveIndicator::Unchanged, 0}};
    for (const Case& c : cases) {
        file.ipcsetting = c.ipcsetting;
        saveFile();
        // Set before each run so the Unchanged cases show that the earlier value is carried over.
        state.modes.moreareas = c.moreareasBefore;
        EXPECT_EQ(commands.startup().live, c.live) << c.ipcsetting;
        EXPECT_EQ(state.modes.moreareas, c.moreareas) << c.ipcsetting;
    }
}

TEST_F(RunCommandsTest, StartupWithAnOtherFsWordSelectsNoOption)
{
    // A word that is neither "yes" nor "no" selects no option and resets fsoptionclicked.
    file.fs98setting = "";
    saveFile();
    state.run.fsoptionclicked = 1;
    StartupView view = commands.startup();
    EXPECT_EQ(view.option, FsOption::None);
    EXPECT_EQ(state.run.fsoptionclicked, 0);
}

// Each row is an airport setting, an area setting, the live flag and a snow density, with the
// exact window calls expected and the rain texture left behind. Densities 1 to 3 add
// schneedeparture and placesnowscenery and copy their texture. Density 4 still places snow but
// keeps the original texture. Live mode replaces generatearea1 or airportWindow with
// airportWindowLoaded. The density is read with or without blanks, and an empty one counts as 0.
TEST_F(RunCommandsTest, GoHandsOverAsTheSettingsSay)
{
    struct Case {
        const char* name;
        const char* airportsetting;
        const char* areasetting;
        int moreareas;
        const char* snowdensity;
        Calls calls;
        const char* rainTexture;
    } cases[] = {
        {"one area from the situation file", "a", "a", 0, " 0 ", {"generatearea1"}, rainOriginal},
        {"more areas ask for directions", "a", "b", 0, "0", {"directionPicker"}, rainOriginal},
        {"live mode loads the airport window unseen", "a", "a", 1, "", {"airportWindowLoaded"}, rainOriginal},
        {"airports from the list", "b", "a", 0, " 0 ", {"airportWindow"}, rainOriginal},
        {"destination from the list in live mode", "c", "b", 1, " 0 ", {"airportWindow"}, rainOriginal},
        {"light snow", "a", "a", 0, "1",
         {"generatearea1", "schneedeparture", "placesnowscenery"}, rainLight},
        {"medium snow", "b", "c", 0, " 2 ",
         {"schneedeparture", "placesnowscenery", "airportWindow"}, rainMedium},
        {"heavy snow in live mode", "a", "c", 1, "3",
         {"schneedeparture", "placesnowscenery", "airportWindowLoaded"}, rainHeavy},
        {"snow density out of the table places snow but keeps the texture", "a", "a", 0, "4",
         {"generatearea1", "schneedeparture", "placesnowscenery"}, rainOriginal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the texture and removes the working file, so every case must produce both from
        // scratch.
        writeFile(sim.textures / "regen1.pat", rainOriginal);
        fs::remove(sim.zirrakStn);
        file.airportsetting = c.airportsetting;
        file.areasetting = c.areasetting;
        file.snowdensity = c.snowdensity;
        saveFile();  // GO! re-reads the configuration after the copy
        // A stale value in memory shows that GO! takes its settings from the file, not from state.
        state.settings.airportsetting = "stale";
        state.modes.moreareas = c.moreareas;
        state.run = {};
        // All three flags start at 1, so the zero sum checked below shows that GO! clears them.
        state.run.realweather = state.run.randomairports = state.run.livecloudsready = 1;
        windows.calls.clear();

        commands.go();

        EXPECT_EQ(windows.calls, c.calls);
        EXPECT_EQ(working(), lastStnBytes());
        EXPECT_TRUE(state.files.stnopen);
        EXPECT_EQ(state.files.stnfile, sim.zirrakStn);
        EXPECT_EQ(rainTexture(), c.rainTexture);
        // Any density above 0 marks the snow airport, including 4, which has no texture.
        EXPECT_EQ(state.run.snowairport, Val(c.snowdensity) > 0 ? 1 : 0);
        // Only airport setting "b" means departure from the list; "c" leaves it 0.
        EXPECT_EQ(state.run.departurefromlist, std::string(c.airportsetting) == "b" ? 1 : 0);
        EXPECT_EQ(state.run.realweather + state.run.randomairports + state.run.livecloudsready, 0);
        EXPECT_TRUE(ui.shown.empty());
    }
}

// The hook reads the texture when generatearea1 is recorded; finding the medium texture then shows
// the copy happens before any weather is made.
TEST_F(RunCommandsTest, TheRainTextureIsCopiedBeforeAnyWeatherIsGenerated)
{
    file.snowdensity = "2";
    saveFile();
    std::string textureSeen;
    windows.onCall = [&](const std::string& call) {
        if (call == "generatearea1")
            textureSeen = rainTexture();
    };
    commands.go();
    EXPECT_EQ(textureSeen, rainMedium);
}

// The working file is altered between two runs, so the second GO! must copy LAST.STN over it again
// rather than reuse it.
TEST_F(RunCommandsTest, ARunStartsFromAFreshCopyOfTheSourceFile)
{
    commands.go();
    PatchSet().byte(10, 0xEE).applyTo(sim.zirrakStn);
    commands.go();
    EXPECT_EQ(working(), lastStnBytes());
}

// An empty source or target name gives the generic "not configured" text. A named but missing
// source gives a text that quotes the configured name with two blanks on each side, even when it
// is spelled in other letters. No window is opened in any case.
TEST_F(RunCommandsTest, GoFailsWithoutASourceFile)
{
    const std::string notConfigured =
        "You haven't configured your LAST.STN yet! ZIRRAK will terminate! Please re-run ZIRRAK (Version 2.6) and "
        "configure STN-File (Main screen - Configuration - Configure STN-File ) !";
    struct Case {
        const char* name;
        std::function<void(RunCommandsTest&)> arrange;
        bool named;  // the message names the configured file, which does not exist
    } cases[] = {
        {"empty STN-Filename", [](RunCommandsTest& t) { t.state.settings.sourcestnfile = ""; }, false},
        {"missing LAST.STN", [](RunCommandsTest& t) { fs::remove(t.sim.lastStn); }, true},
        {"LAST.STN named in other letters and missing",
         [](RunCommandsTest& t) {
             fs::remove(t.sim.lastStn);
             t.state.settings.sourcestnfile = t.sim.winRoot() + "\\pilots\\Last.stn";
         },
         true},
        {"empty ZIRRAK-Filename", [](RunCommandsTest& t) { t.state.settings.targetstnfile = ""; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder fresh;
        // A fresh simulator folder per case, because earlier cases delete LAST.STN.
        useSimFolder(fresh.path(), "0");
        windows.onCall = nullptr;
        ui.shown.clear();
        c.arrange(*this);
        // Read after arrange, so the expected text quotes the name exactly as the case set it,
        // lowercase spelling included.
        const std::string configured = state.settings.sourcestnfile;
        expectEnds(&RunCommands::go,
                   c.named ? "File  " + configured +
                                 "  doesn't exist! ZIRRAK will terminate! Please re-run ZIRRAK (Version 2.6) and "
                                 "configure STN-File (Main screen - Configuration - Configure STN-File ) !"
                           : notConfigured);
        EXPECT_TRUE(windows.calls.empty());
    }
    // goFailureMessage gives the same text as the unconfigured cases.
    EXPECT_EQ(goFailureMessage(), notConfigured);
}

// A failure that is not about the situation file is no configuration problem: it leaves the
// command with its own text, which the event dispatch shows as a run-time error before the
// program ends.
TEST_F(RunCommandsTest, OtherFailuresOfARunAreNotReportedAsTheSituationFile)
{
    // Each case makes a window call throw an ordinary exception. The command must let it through
    // with its text (matched with find, so it may be wrapped) and show no message of its own.
    struct Case {
        const char* name;
        void (RunCommands::*command)();
        std::function<void(RunCommandsTest&)> arrange;
        std::string text;
    } cases[] = {
        {"GO! whose weather step fails", &RunCommands::go,
         [](RunCommandsTest& t) {
             t.windows.onCall = [](const std::string&) { throw std::out_of_range("value does not fit a long"); };
         },
         "value does not fit a long"},
        {"Real Weather whose airport window fails", &RunCommands::realWeather,
         [](RunCommandsTest& t) {
             // Real Weather reaches the airport window only with airports from the list; with "a"
             // it stops at a message first.
             t.file.airportsetting = "b";
             t.saveFile();
             t.windows.onCall = [](const std::string&) { throw FileError("cannot read the airport list"); };
         },
         "cannot read the airport list"},
        {"Random Airports whose range dialog fails", &RunCommands::randomAirports,
         [](RunCommandsTest& t) {
             t.windows.onCall = [](const std::string&) { throw std::logic_error("no range"); };
         },
         "no range"},
        {"Create new Weather whose generator fails", &RunCommands::createNewWeather,
         [](RunCommandsTest& t) {
             t.windows.onCall = [](const std::string&) { throw std::runtime_error("generator fault"); };
         },
         "generator fault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case because the Real Weather case saves another airport setting.
        file.airportsetting = "a";
        file.snowdensity = "0";
        saveFile();
        windows.onCall = nullptr;
        ui.shown.clear();
        c.arrange(*this);
        std::string text;
        try {
            (commands.*c.command)();
            // Reached only if the command returned instead of throwing.
            ADD_FAILURE() << "the command went on";
        } catch (const std::exception& e) {
            text = e.what();
        }
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
        EXPECT_TRUE(ui.shown.empty());
    }
}

// GO! with snow copies the rain texture of the density over regen1.pat; when that copy fails
// the message names both files and why, and the run goes on with the texture as it was.
TEST_F(RunCommandsTest, ARainTextureThatCannotBeCopiedIsNamedAndTheRunGoesOn)
{
    // All three rename system calls are listed, so the injected failure hits whichever one the
    // library uses.
    const std::vector<long> renames{SYS_rename, SYS_renameat, SYS_renameat2};
    struct Case {
        const char* name;
        std::function<void(RunCommandsTest&)> arrange;
        int failRename;  // 0: none; the working file's copy is the first
        bool asUser;     // GO! by the user who owns the folders
        const char* said;
    } cases[] = {
        {"the medium texture missing", [](RunCommandsTest& t) { fs::remove(t.sim.textures / "regenm.pat"); }, 0,
         false, ": No such file or directory"},
        {"the rename over regen1.pat fails", [](RunCommandsTest&) {}, 2, false, ": Input/output error"},
        {"regen1.pat another user's, writable by everyone",
         [](RunCommandsTest& t) {
             ::lchown((t.sim.textures / "regen1.pat").c_str(), 4321, 4321);
             ::chmod((t.sim.textures / "regen1.pat").c_str(), 0666);
         },
         0, true, ", it belongs to another user: only that user or root can replace it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Skipped without root, which is needed to give files to another user.
        if (c.asUser && !runningAsRoot())
            continue;  // needs root to set up another user's file
        TempFolder fresh;
        useSimFolder(fresh.path(), " 2 ");
        // The folders go to the other user, with 0755 on the two roots, so that user can run GO!
        // there. The case then makes regen1.pat owned by uid 4321 and writable by everyone.
        if (c.asUser) {
            ::chmod(fresh.path().c_str(), 0755);
            ::chmod(tmp.path().c_str(), 0755);
            chownTree(fresh.path(), otherUser, otherGroup);
            chownTree(tmp.path(), otherUser, otherGroup);
        }
        c.arrange(*this);
        windows.calls.clear();
        ui.shown.clear();
        // Turns the outcome into text. An exception or ProgramEnd gives a string starting "ended",
        // which fails the comparison. Otherwise each message is followed by " (!)" if it has an
        // exclamation icon, then each window call, one per line.
        auto go = [&] {
            try {
                commands.go();
            } catch (const std::exception& e) {
                return std::string("ended: ") + e.what();
            } catch (const ProgramEnd&) {
                return std::string("ended");
            }
            std::string said;
            for (const auto& shown : ui.shown)
                said += shown.text + (shown.icon == Icon::Exclamation ? " (!)" : "") + "\n";
            for (const std::string& call : windows.calls)
                said += call + "\n";
            return said;
        };
        std::string said;
        if (c.failRename != 0) {
            // Fails the second rename with EIO; the first is the working file's copy, which must
            // succeed.
            const FailedCallRun run = runWithFailingCall(go, renames, c.failRename, EIO);
            EXPECT_TRUE(run.failed);
            said = run.result;
        } else if (c.asUser) {
            // The text from the run as the other user is passed back through this file rather than
            // through a captured variable.
            const fs::path out = fresh.path() / "said";
            EXPECT_EQ(runAsUser(otherUser, otherGroup, [&] {
                          writeFile(out, go());
                          return 0;
                      }),
                      0);
            said = readFile(out);
        } else {
            said = go();
        }
        const std::string texture = sim.winRoot() + "\\texture\\";
        // One exclamation message names both Windows paths and the reason. The run then goes on
        // with generatearea1, schneedeparture and placesnowscenery; the texture stays original and
        // the working file is still copied.
        EXPECT_EQ(said, "Cannot copy " + texture + "regenm.pat to " + texture + "regen1.pat" + c.said +
                            "! The rain texture has not been changed. (!)\ngeneratearea1\nschneedeparture\n"
                            "placesnowscenery\n");
        EXPECT_EQ(rainTexture(), rainOriginal);
        EXPECT_EQ(working(), lastStnBytes());
    }
}

// A run command whose copy of the situation file over the working file fails names both files
// and why, makes no weather, and the program goes on.
TEST_F(RunCommandsTest, AWorkingFileThatCannotBeCopiedIsNamedAndTheProgramGoesOn)
{
    // Failing the first rename breaks the copy of the situation file over the working file for
    // each of the four run commands.
    const std::vector<long> renames{SYS_rename, SYS_renameat, SYS_renameat2};
    // Known content, so a kept working file can be told apart from a fresh copy.
    writeFile(sim.zirrakStn, "the last run's working file");
    for (auto command : {&RunCommands::go, &RunCommands::realWeather, &RunCommands::randomAirports,
                         &RunCommands::createNewWeather}) {
        windows.calls.clear();
        ui.shown.clear();
        const FailedCallRun run = runWithFailingCall(
            [&] {
                try {
                    (commands.*command)();
                } catch (const ProgramEnd&) {
                    return std::string("ended");
                }
                // Exactly one message and no window call is the expected result; anything else
                // becomes a text that fails the comparison.
                if (ui.shown.size() != 1 || !windows.calls.empty())
                    return std::string("not one message alone");
                return ui.shown[0].text;
            },
            renames, 1, EIO);
        EXPECT_TRUE(run.failed);
        // The names are quoted as written in the configuration, followed by the reason.
        EXPECT_EQ(run.result, "Cannot copy " + file.sourcestnfile + " to " + file.targetstnfile +
                                  ": Input/output error! No new weather has been made.");
        EXPECT_EQ(working(), "the last run's working file");
    }
}

// A target equal to the source, by the same name or by another case and a "." component, makes GO!
// end with its failure message. A symlink to LAST.STN makes Real Weather end with the file
// message. LAST.STN keeps its bytes every time.
TEST_F(RunCommandsTest, ASourceThatIsTheWorkingFileIsNotTruncated)
{
    struct Case {
        const char* name;
        std::string target;
    } cases[] = {
        {"same name", sim.winRoot() + "\\PILOTS\\LAST.STN"},
        {"other spelling", sim.winRoot() + "\\pilots\\.\\last.stn"},
    };
    fs::create_symlink(sim.lastStn, sim.root / "PILOTS" / "LINK.STN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.settings.targetstnfile = c.target;
        ui.shown.clear();
        expectEnds(&RunCommands::go, goFailureMessage());
        EXPECT_EQ(readFile(sim.lastStn), lastStnBytes());
    }
    state.settings.targetstnfile = sim.winRoot() + "\\PILOTS\\LINK.STN";
    ui.shown.clear();
    expectEnds(&RunCommands::realWeather, stnFileFailureMessage(state.settings.sourcestnfile));
    EXPECT_EQ(readFile(sim.lastStn), lastStnBytes());
}

TEST_F(RunCommandsTest, SituationFilesInFoldersWithAccentedNamesAreFound)
{
    // zirrak26.cfg holds Windows-1252 text; the folder's name on disk is UTF-8.
    fs::path parent = tmp.path() / "\xC3\x9C" "bung";
    fs::create_directories(parent);
    sim = makeSimFolder(parent);
    std::string root = sim.winRoot();
    // winRoot gives the name in Windows-1252, so this byte must appear; the program then has to
    // map it back to the name on disk.
    ASSERT_NE(root.find('\xDC'), std::string::npos);
    file.sourcestnfile = root + "\\PILOTS\\LAST.STN";
    file.targetstnfile = root + "\\PILOTS\\ZIRRAK.STN";
    file.fsdirectory = root;
    // Density 1 makes the texture copy go through the accented path too.
    file.snowdensity = "1";
    saveFile();
    readconfig(state, windows);
    commands.go();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(working(), lastStnBytes());
    EXPECT_EQ(rainTexture(), rainLight);
}

// With airports from the list or as destination, Real Weather copies the working file, opens the
// airport window, sets realweather and clears the other three flags.
TEST_F(RunCommandsTest, RealWeatherOpensTheAirportWindow)
{
    for (const char* airportsetting : {"b", "c"}) {
        file.airportsetting = airportsetting;
        saveFile();
        windows.calls.clear();
        state.run.firstareawritten = state.run.reportimported = state.run.randomairports = 1;
        commands.realWeather();
        EXPECT_EQ(windows.calls, Calls{"airportWindow"});
        EXPECT_EQ(working(), lastStnBytes());
        EXPECT_EQ(state.run.realweather, 1);
        EXPECT_EQ(state.run.firstareawritten + state.run.reportimported + state.run.randomairports, 0);
        EXPECT_EQ(state.run.departurefromlist, std::string(airportsetting) == "b" ? 1 : 0);
    }
    EXPECT_TRUE(ui.shown.empty());
}

// With the default airport setting "a", Real Weather copies the file, then stops with a message
// before touching departurefromlist or opening any window.
TEST_F(RunCommandsTest, RealWeatherWithoutAirportsCopiesTheFileAndStops)
{
    state.run.departurefromlist = 1;
    commands.realWeather();
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_EQ(working(), lastStnBytes());
    EXPECT_TRUE(state.files.stnopen);
    EXPECT_EQ(state.run.departurefromlist, 1);  // not reached
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "With Real Weather you must have departure and destination airports! Please change configuration!");
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
}

TEST_F(RunCommandsTest, RealWeatherAndRandomAirportsFailWithTheFileMessage)
{
    for (auto command : {&RunCommands::realWeather, &RunCommands::randomAirports}) {
        state.settings.sourcestnfile = "c:\\fs98\\pilots\\nothere.stn";
        windows.calls.clear();
        ui.shown.clear();
        // This message shows the name in capitals and lacks GO!'s "(Main screen ...)" part.
        expectEnds(command, "File  C:\\FS98\\PILOTS\\NOTHERE.STN  doesn't exist! ZIRRAK will terminate! Please "
                            "re-run ZIRRAK (Version 2.6) and configure STN-File!");
        EXPECT_TRUE(windows.calls.empty());
    }
}

TEST_F(RunCommandsTest, AnUnnamedSituationFileOpensThePickerThenFails)
{
    // An empty source name opens the file picker first, then ends with the file message quoting an
    // empty name between the blanks.
    for (auto command : {&RunCommands::realWeather, &RunCommands::randomAirports, &RunCommands::createNewWeather}) {
        state.settings.sourcestnfile = "";
        windows.calls.clear();
        ui.shown.clear();
        expectEnds(command, "File    doesn't exist! ZIRRAK will terminate! Please re-run ZIRRAK (Version 2.6) and "
                            "configure STN-File!");
        EXPECT_EQ(windows.calls, Calls{"filePicker"});
    }
    // An unnamed working file opens the picker too.
    readconfig(state, windows);
    state.settings.targetstnfile = "";
    windows.calls.clear();
    ui.shown.clear();
    EXPECT_THROW(commands.randomAirports(), ProgramEnd);
    EXPECT_EQ(windows.calls, Calls{"filePicker"});
}

// Random Airports copies the file, opens the range dialog, sets randomairports and clears
// realweather.
TEST_F(RunCommandsTest, RandomAirportsOpensTheRangeDialog)
{
    state.run.realweather = 1;
    commands.randomAirports();
    EXPECT_EQ(windows.calls, Calls{"rangeDialog"});
    EXPECT_EQ(working(), lastStnBytes());
    EXPECT_EQ(state.run.randomairports, 1);
    EXPECT_EQ(state.run.realweather, 0);
    EXPECT_TRUE(ui.shown.empty());
}

// Even with snow and list airports configured, Create new Weather generates only area 1. The rain
// texture stays, departurefromlist is still set and realweather is cleared.
TEST_F(RunCommandsTest, CreateNewWeatherGeneratesAreaOneOnly)
{
    file.snowdensity = " 2 ";
    file.airportsetting = "b";
    saveFile();
    state.run.realweather = 1;
    commands.createNewWeather();
    EXPECT_EQ(windows.calls, Calls{"generatearea1"});  // no snow, no airports
    EXPECT_EQ(rainTexture(), rainOriginal);
    EXPECT_EQ(working(), lastStnBytes());
    EXPECT_EQ(state.run.departurefromlist, 1);
    EXPECT_EQ(state.run.realweather, 0);
}

// Without LAST.STN the command ends with the file message before any window call.
TEST_F(RunCommandsTest, CreateNewWeatherEndsWhenTheCopyFails)
{
    fs::remove(sim.lastStn);
    expectEnds(&RunCommands::createNewWeather, stnFileFailureMessage(state.settings.sourcestnfile));
    EXPECT_TRUE(windows.calls.empty());
}

// A second GO! with airport setting "c" clears the departurefromlist flag that the first GO! set.
TEST_F(RunCommandsTest, AListRunThenASituationRunClearsDepartureFromList)
{
    file.airportsetting = "b";
    saveFile();
    commands.go();
    EXPECT_EQ(state.run.departurefromlist, 1);
    file.airportsetting = "c";
    saveFile();
    commands.go();
    EXPECT_EQ(state.run.departurefromlist, 0);
}

// Each of these commands opens exactly one window. Help also sets helptopic to 1, and exit ends
// the program without a message.
TEST_F(RunCommandsTest, OtherCommandsOpenTheirWindows)
{
    struct Case {
        void (RunCommands::*command)();
        const char* call;
    } cases[] = {{&RunCommands::basicSettings, "basicSettings"}, {&RunCommands::advancedSettings, "advancedSettings"},
                 {&RunCommands::snowOptions, "snowOptions"},     {&RunCommands::configureStnFile, "situationFilePicker"},
                 {&RunCommands::help, "help"},                   {&RunCommands::about, "about"},
                 {&RunCommands::moreAreas, "moreAreas"}};
    for (const Case& c : cases) {
        windows.calls.clear();
        (commands.*c.command)();
        EXPECT_EQ(windows.calls, Calls{c.call});
    }
    EXPECT_EQ(state.helptopic, 1);
    EXPECT_THROW(commands.exit(), ProgramEnd);
    EXPECT_TRUE(ui.shown.empty());
}

// GO! reads the configuration again after the copy: the time setting reaches both settings and
// saved, and a named FSClouds folder turns fscloudson on.
TEST_F(RunCommandsTest, ARunReadsTheConfigurationAfterTheCopy)
{
    file.fscloudsdir = "C:\\FSCLOUDS";
    file.timesetting = "b";
    saveFile();
    commands.go();
    EXPECT_EQ(state.settings.timesetting, "b");
    EXPECT_EQ(state.saved.savedtimesetting, "b");
    EXPECT_EQ(state.modes.fscloudson, 1);
}

}  // namespace
}  // namespace zr
