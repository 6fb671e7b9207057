/*
 * Tests setupzir's real Qt windows, Form1 to Form5, on a temporary program folder and on a
 * simulator inside a Wine-prefix folder. The windows are built through a FormRegistry as main
 * builds them. The fixture registers a factory for each form that hands it the shared SetupState,
 * ScriptedUi and FaultyDisk. start() loads Form1, which opens the welcome Form2, and from there
 * the tests click buttons and walk the folder list one folder at a time. Snapshots of the whole
 * temp folder, taken before and compared after, prove that agreeing, cancelling or refusing a
 * folder writes nothing. One test carries on into the main program's startup and go on the same
 * program folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/config.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "setup/folder_list.h"
#include "setup/folders_window.h"
#include "setup/fsclouds_window.h"
#include "setup/permission_window.h"
#include "setup/restore_window.h"
#include "setup/welcome_window.h"
#include "setup/wizard.h"
#include "shell/program_windows_window.h"
#include "shell/run_commands.h"
#include "tests/fixtures/cloud_texture_fixtures.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/window_accelerators.h"
#include "tests/fixtures/window_layout.h"
#include "tests/setup/setup_fixtures.h"
#include "weather/area_window.h"
#include "weather/situation_file.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

using namespace setupfixtures;
using namespace zr::setup;

// setupzir's windows as its main builds them, on a program folder with the distribution and
// a simulator folder inside a Wine-prefix folder (prefix/dosdevices/c: -> ../drive_c).
class SetupWindows : public ::testing::Test {
protected:
    // A single test application shared across tests, so its program-end flag and its registry are
    // reset on each SetUp.
    TestApplication& app = testApplication();
    TempFolder temp;
    fs::path program = temp.path() / "zirrak";
    fs::path prefix = temp.path() / "prefix";
    fs::path sim = prefix / "drive_c" / "FS98";
    fs::path clouds = prefix / "drive_c" / "FSCLOUDS";
    SetupState state;
    ScriptedUi ui;
    // With no fault configured, every operation passes straight to the real disk.
    FaultyDisk disk;
    // Held in a unique_ptr so that TearDown can destroy the forms before calling processDeletions.
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        fillProgramFolder(program);
        fs::create_directories(prefix / "dosdevices");
        // The relative target is resolved from dosdevices, so c: leads to prefix/drive_c, where
        // the simulator and FSClouds folders are made.
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        makeSimulator(sim);
        fs::create_directories(clouds);
        writeFile(clouds / "ccir.cld", "cloud texture");
        state.programfolder = program;
        // Set here and unset in TearDown, so later tests see no prefix.
        setenv("WINEPREFIX", prefix.c_str(), 1);  // the drive list's c: is this prefix's drive_c
        // Each factory builds its form from the fixture's shared objects; Form3 and Form4 get only
        // the state and the registry.
        forms->add<Form1>([this] { return new Form1(state, ui, disk, *forms); });
        forms->add<Form2>([this] { return new Form2(state, ui, disk, *forms); });
        forms->add<Form3>([this] { return new Form3(state, *forms); });
        forms->add<Form4>([this] { return new Form4(state, *forms); });
        forms->add<Form5>([this] { return new Form5(state, ui, disk); });
    }
    void TearDown() override
    {
        unsetenv("WINEPREFIX");
        app.setForms(nullptr);
        forms.reset();
        processDeletions();
    }

    // Starts as main does: Form1 loads and shows the welcome window.
    Form2& start()
    {
        runHandler([&] { forms->load<Form1>(); });
        // Loading Form1 must leave it hidden and show the welcome in its place.
        EXPECT_FALSE(forms->isVisible<Form1>());
        EXPECT_TRUE(forms->isVisible<Form2>());
        return *forms->find<Form2>();
    }
    // Walks Dir1 from the drive's root down to folder, one folder change per step.
    void walkTo(Form1& f, const fs::path& folder)
    {
        // Each part of the path below the current folder is set on its own, so every level raises
        // its own folder change. From drive_c to drive_c/FS98 that is a single step, "FS98".
        fs::path at = f.dirPath();
        for (const fs::path& part : folder.lexically_relative(at)) {
            at /= part;
            runHandler([&] { f.setDirPath(at); });
            // The walk stops once Form1 is hidden, for example when the simulator is found and the
            // FSClouds question takes over.
            if (!forms->isVisible<Form1>())
                return;
        }
    }
    // A folder as the wizard writes it: the drive, then the path below the drive's folder.
    static std::string asConfigured(const fs::path& folder) { return folderText("c:", driveRoot("c:"), folder); }

    // Every window of the wizard, shown.
    std::vector<std::pair<const char*, QWidget*>> everyWindow()
    {
        // Agreeing first, so the welcome is checked with its choices showing rather than the
        // licence text.
        start().Command7->click();
        return {{"Form1 folders", &forms->show<Form1>()},
                {"Form2 welcome", forms->find<Form2>()},
                {"Form3 FSClouds question", &forms->show<Form3>()},
                {"Form4 permission", &forms->show<Form4>()},
                {"Form5 restore", &forms->show<Form5>()}};
    }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> t;
        // The titles of every box shown so far, in order.
        for (const auto& s : ui.shown)
            t.push_back(s.title);
        return t;
    }
};

TEST_F(SetupWindows, TheWelcomeShowsTheAgreementFirstThenTheChoices)
{
    Form2& f = start();
    EXPECT_EQ(f.windowTitle(), "ZIRRAK 2.6 -  SETUP");
    // The welcome offers no close box; the window is left only through its buttons.
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f.Label1->text(), "Welcome to ZIRRAK 2.6 setup utility!");
    EXPECT_TRUE(f.Text1->toPlainText().startsWith("\nZIRRAK 2.6 - LICENCE AGREEMENT\n"));
    EXPECT_TRUE(f.Text1->isVisible());
    EXPECT_TRUE(f.Command7->isVisible());
    EXPECT_TRUE(f.Command8->isVisible());
    // None of these controls shows until the licence is agreed to.
    for (QWidget* w : std::initializer_list<QWidget*>{f.Command1, f.Command3, f.Command4, f.Command5, f.Label2,
                                                       f.Label3, f.Command2})
        EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(f.Command2->text(), "RESTORE FLTSIM.CFG FOR FS98");  // no old configuration

    f.Command7->click();
    EXPECT_FALSE(f.Text1->isVisible());
    EXPECT_FALSE(f.Command7->isVisible());
    EXPECT_TRUE(f.Command1->isVisible());
    // The "&" marks the Alt letter, so these captions read FS98 and FS95 with 8 and 5 as the
    // accelerators.
    EXPECT_EQ(f.Command1->text(), "Install ZIRRAK for FS9&8");
    EXPECT_EQ(f.Command3->text(), "Install ZIRRAK for FS9&5");
    EXPECT_EQ(f.Label2->text(), "English Help available in ZIRRAK");
    EXPECT_EQ(f.Label3->text(), "German Help available in ZIRRAK");
    EXPECT_TRUE(f.Command2->isVisible());  // shown after agreeing, backup or not
    EXPECT_TRUE(ui.shown.empty());
}

// The help-language buttons say which language they choose and stay pressed to show the one
// chosen, already when the message about it comes.
TEST_F(SetupWindows, TheHelpLanguageButtonsShowTheLanguageChosen)
{
    // This UI runs watch just before each box is recorded, so the button states are read while the
    // message is up.
    struct WatchingUi : ScriptedUi {
        std::function<void()> watch;
        Answer msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override
        {
            if (watch)
                watch();
            return ScriptedUi::msgBox(text, buttons, icon, title);
        }
    } watching;
    Form2 f(state, watching, disk, *forms);
    runHandler([&] { f.Form_Load(); });
    f.Command7->click();  // I agree
    EXPECT_EQ(f.Command4->text(), "English");
    EXPECT_EQ(f.Command5->text(), "German");
    EXPECT_TRUE(f.Command4->isChecked());  // English until another is chosen
    EXPECT_FALSE(f.Command5->isChecked());

    std::vector<std::pair<bool, bool>> atMessage;  // English, German pressed
    watching.watch = [&] { atMessage.emplace_back(f.Command4->isChecked(), f.Command5->isChecked()); };
    f.Command5->click();
    EXPECT_EQ(state.helplanguage, 1);
    // A second click on German shows its message again and keeps German pressed, which gives the
    // second pair.
    f.Command5->click();  // again: stays chosen
    f.Command4->click();
    EXPECT_EQ(state.helplanguage, 0);
    EXPECT_EQ(atMessage, (std::vector<std::pair<bool, bool>>{{false, true}, {false, true}, {true, false}}));
    ASSERT_EQ(watching.shown.size(), 3u);
    EXPECT_EQ(watching.shown[2].text, "The English help in ZIRRAK will be available by clicking on '?'!");
}

TEST_F(SetupWindows, AnOldConfigurationWithABackupOffersTheRestoreAtOnce)
{
    writeFile(sim / "fltsim98.bwk", "backup");
    SettingsRecord old;
    old.fs98setting = "yes";
    old.fsdirectory = toWinPath(sim);
    // The old configuration names the FS98 simulator, and the .bwk backup beside it is what makes
    // the welcome offer a restore.
    writeConfigFile(program / "zirrak26.cfg", old);
    Form2& f = start();
    EXPECT_TRUE(f.Command2->isVisible());
    EXPECT_EQ(f.Command2->text(), "RESTORE FLTSIM98.CFG");
    f.Command2->click();
    // The welcome is closed by deferred deletion, so the deletion is run before checking that it
    // is gone.
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form2>());
    Form5* r = forms->find<Form5>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->windowTitle(), "ZIRRAK 2.6 -  RESTORE");
    EXPECT_EQ(r->Label1->text(), "This program will restore your FLTSIMxx.CFG (not necessary, usually...)");
    r->Command2->click();  // OK, DO IT!
    EXPECT_TRUE(app.programEnded());
    EXPECT_EQ(titles(), std::vector<std::string>{"THAT'S ALL, FOLKS!"});
    EXPECT_EQ(ui.shown[0].text, "DONE!");
    // The restore copies the backup's contents into fltsim98.cfg and removes the .bwk.
    EXPECT_EQ(readFile(sim / "fltsim98.cfg"), "backup");
    EXPECT_FALSE(fs::exists(sim / "fltsim98.bwk"));
}

TEST_F(SetupWindows, IDontAgreeEndsWithoutWritingAnything)
{
    // Taken before any window exists, so everything that start() and the refusal do is measured.
    const Snapshot before = snapshot(temp.path());
    Form2& f = start();
    f.Command8->click();
    EXPECT_TRUE(app.programEnded());
    EXPECT_EQ(titles(), std::vector<std::string>{"WHAT'S WRONG?"});
    EXPECT_EQ(differences(before, snapshot(temp.path())), std::set<std::string>{});
}

TEST_F(SetupWindows, WithoutTheLicenceSetupEndsAtOnce)
{
    fs::remove(program / "zlicense.txt");
    // Loaded directly instead of through start(), since start() expects the welcome to appear.
    runHandler([&] { forms->load<Form1>(); });
    EXPECT_TRUE(app.programEnded());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("can't find zlicense.txt"), std::string::npos);
}

// The whole wizard with FSClouds, then the main program from the same program folder.
TEST_F(SetupWindows, TheWholeWizardInstallsAndTheMainProgramRunsGoOnIt)
{
    // The settings of an earlier version: one area from the situation file.
    SettingsRecord old;
    old.timesetting = "a";
    old.seasonsetting = "c";
    old.cloudsetting = "b";
    old.visibilitysetting = "a";
    old.unitsetting = "b";
    old.areasetting = "a";
    old.conditionsetting = "b";
    old.airportsetting = "a";
    old.windsetting = "d";
    old.turbulencesetting = "a";
    old.thundersetting = "a";
    old.ipcsetting = "no";
    old.showersetting = " ";
    // An existing configuration, so the checks below can tell which settings the install keeps and
    // which it sets itself.
    writeConfigFile(program / "zirrak26.cfg", old);

    Form2& welcome = start();
    welcome.Command7->click();  // I agree
    welcome.Command5->click();  // German help
    welcome.Command1->click();  // Install for FS98
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form2>());
    Form4* permission = forms->find<Form4>();
    ASSERT_NE(permission, nullptr);
    EXPECT_TRUE(permission->isVisible());
    EXPECT_EQ(permission->windowTitle(), "ZIRRAK  2.6 -  SETUP");
    EXPECT_TRUE(permission->Label1->text().contains("FLTSIM98.ZIR"));
    permission->Command2->click();  // YES, PLEASE...
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form4>());

    Form1& folders = *forms->find<Form1>();
    EXPECT_TRUE(folders.isVisible());
    EXPECT_EQ(folders.windowTitle(), "ZIRRAK 2.6  -  SETUP");
    EXPECT_EQ(folders.Label2->text(), "Where is your main Flight Simulator directory?");
    EXPECT_FALSE(folders.Command1->isVisible());
    EXPECT_EQ(folders.Drive1->currentText(), "c:");
    // sim.parent_path() is drive_c, where the walk starts, so the relative path is "." and its one
    // step sets the root again, which brings the not-found label.
    walkTo(folders, sim.parent_path());
    EXPECT_EQ(folders.Label1->text(), "FLTSIM98.EXE IS NOT IN THIS DIRECTORY!");
    EXPECT_TRUE(folders.isVisible());
    std::string labelAtMessage;
    ui.onBox = [&](const std::string&) { labelAtMessage = folders.Label1->text().toStdString(); };
    walkTo(folders, sim);
    ui.onBox = nullptr;
    EXPECT_EQ(labelAtMessage, "FOUND!");  // the label said so before the message did
    EXPECT_EQ(folders.Label1->text(), "FOUND!");
    EXPECT_FALSE(folders.isVisible());
    Form3* question = forms->find<Form3>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->Label1->text(), "Have you installed FSCLOUDS and do you want to use it with ZIRRAK?");

    question->Command1->click();  // YES!
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(folders.isVisible());
    EXPECT_FALSE(folders.Label1->isVisible());
    EXPECT_EQ(folders.Label2->text(), "Where is your FSCLOUDS directory?");
    // Back up to drive_c, so the walk to FSClouds starts at the root.
    runHandler([&] { folders.setDirPath(sim.parent_path()); });
    walkTo(folders, clouds);
    EXPECT_TRUE(folders.Command1->isVisible());
    EXPECT_EQ(folders.Command1->text(), "COPY FILES...");
    EXPECT_FALSE(folders.Dir1->isVisible());
    EXPECT_FALSE(folders.Drive1->isVisible());
    EXPECT_EQ(folders.Label2->text(), "Press COPY FILES button!");
    // "OK!" comes from choosing German help, and the two "FOUND!" titles from the simulator and
    // the FSClouds folder.
    EXPECT_EQ(titles(), (std::vector<std::string>{"OK!", "FOUND!", "FOUND!"}));

    folders.Command1->click();  // COPY FILES...
    EXPECT_TRUE(app.programEnded());
    EXPECT_EQ(titles(), (std::vector<std::string>{"OK!", "FOUND!", "FOUND!", "FILE EXISTS!", "FILE EXISTS!",
                                                  "YOU ALMOST GOT IT!", "YOU GOT IT!"}));
    // German help was chosen, so the installed hi.lfe is a copy of hig.lfe.
    EXPECT_EQ(readFile(program / "hi.lfe"), readFile(buildProgramFolder() / "hig.lfe"));
    SettingsRecord written;
    readConfigFile(program / "zirrak26.cfg", written);
    EXPECT_EQ(written.fsdirectory, asConfigured(sim));
    EXPECT_EQ(written.fscloudsdir, asConfigured(clouds));
    EXPECT_EQ(written.changefscfg, "yes");
    // The blank shower setting from the old configuration becomes "yes", while the airport setting
    // keeps its old value.
    EXPECT_EQ(written.showersetting, "yes");
    EXPECT_EQ(written.airportsetting, "a");

    // The main program, started from the same program folder, finds its configuration.
    forms->unloadAll();
    // The setup windows are gone and the end flag is cleared before the main program starts on the
    // same program folder.
    processDeletions();
    app.resetProgramEnd();
    AppState main;
    main.programfolder = program;
    ScriptedUi mainUi;
    VbRandom rng;
    // A fixed clock, so what go generates does not depend on when the test runs.
    FixedClock clock{DateTime{1998, 7, 14, 15, 30, 0}};
    FormRegistry mainForms;
    app.setForms(&mainForms);
    ProgramWindows windows(main, mainUi, rng, clock, mainForms);
    RunCommands commands(main, mainUi, clock, windows);
    commands.startup();
    // startup reads the configuration setup wrote, and the FS98 choice shows up as fs98 mode 1.
    EXPECT_EQ(main.modes.fs98, 1);
    // FSClouds in use: its textures and the simulator's cloud texture, as they are installed.
    writeFsCloudsSet(clouds, 'A');
    writeSimulatorTexture(sim / "texture");
    commands.go();
    EXPECT_TRUE(mainUi.shown.empty());
    EXPECT_TRUE(fs::exists(sim / "texture" / "ZIRTEMP" / "CLOUDS.R8"));  // saved before the switch
    EXPECT_TRUE(mainForms.isVisible<zr::Form6>());  // the area-1 window
    const fs::path working = sim / "PILOTS" / "ZIRRAK.STN";
    ASSERT_TRUE(fs::exists(working));
    std::vector<std::uint8_t> stn = readWholeFile(working);
    EXPECT_EQ(std::string(stn.begin() + 4, stn.begin() + 20), "ZIRRAK - weather");
    // The working situation file starts from the distributed FS98 file, but area 1 has been
    // written into it, so the two differ.
    EXPECT_NE(stn, readWholeFile(buildProgramFolder() / "last98.stn"));  // area 1 generated into it
    mainForms.unloadAll();
    processDeletions();
    // The setup registry is handed back so that TearDown clears the registry it set up.
    app.setForms(forms.get());
}

TEST_F(SetupWindows, NoToFsCloudsMakesTheCopyReadyAndAbortEndsWithoutChanges)
{
    Form2& welcome = start();
    welcome.Command7->click();
    welcome.Command3->click();  // FS95 this time
    processDeletions();
    Form4* permission = forms->find<Form4>();
    ASSERT_NE(permission, nullptr);
    EXPECT_TRUE(permission->Label1->text().contains("FLTSIM95.CFG"));
    // Declining the permission records "no" for changing the simulator's configuration.
    permission->Command1->click();  // NO! I DO EVERYTHING MYSELF...
    processDeletions();
    EXPECT_EQ(state.settings.changefscfg, "no");
    Form1& folders = *forms->find<Form1>();
    // The FS95 simulator is made only now, before walking to it.
    makeSimulator(prefix / "drive_c" / "FS95", false);
    walkTo(folders, prefix / "drive_c" / "FS95");
    Form3* question = forms->find<Form3>();
    ASSERT_NE(question, nullptr);
    // Taken after the folder has been found, so the snapshot shows that neither "NO!" nor Abort
    // writes anything.
    const Snapshot before = snapshot(temp.path());
    question->Command2->click();  // NO!
    EXPECT_TRUE(folders.isVisible());
    EXPECT_TRUE(folders.Command1->isVisible());
    EXPECT_EQ(folders.Command1->text(), "COPY FILES...");
    EXPECT_EQ(folders.Label1->text(), "You may now copy the files to their directories...");
    EXPECT_EQ(folders.Label2->text(), "Press COPY FILES button!");
    // Answering "NO!" to FSClouds sets usefsclouds to 0 and goes straight to the copy.
    EXPECT_EQ(state.usefsclouds, 0);
    folders.Command2->click();  // Abort
    EXPECT_TRUE(app.programEnded());
    EXPECT_EQ(ui.shown.back().text,
              "HEY, WHAT'S WRONG? YOU CANCELLED ZIRRAK SETUP? ZIRRAK26 MAY NOT RUN CORRECTLY....!");
    EXPECT_EQ(differences(before, snapshot(temp.path())), std::set<std::string>{});
}

TEST_F(SetupWindows, EveryWindowFitsTheSmallScreenWithEveryControlAndCaptionWhole)
{
    // Each layout fault is reported as its own failure, prefixed with the window's name.
    for (const auto& [name, window] : everyWindow())
        for (const std::string& fault : layoutFaults(*window))
            ADD_FAILURE() << name << ": " << fault;
}

TEST_F(SetupWindows, EveryAltLetterOfAWindowNamesOneControl)
{
    // Each clash of Alt letters is reported as its own failure, prefixed with the window's name.
    for (const auto& [name, window] : everyWindow())
        for (const std::string& fault : acceleratorClashes(*window))
            ADD_FAILURE() << name << ": " << fault;
}

// No setup window has a close box: Escape acts as its Cancel (Exit, Abort, EXIT), and on the two
// questions, which have none, it cancels the setup as Abort does. Nothing is written.
TEST_F(SetupWindows, EscapeCancelsInEveryWindow)
{
    // Each case names the window to reach and the title of the last box once Escape is pressed
    // there; for the restore window that title is "THAT'S ALL, FOLKS!".
    struct Case {
        const char* window;
        const char* title;  // of the last message
    } cases[] = {{"welcome", "WHAT'S WRONG?"},
                 {"permission", "WHAT'S WRONG?"},
                 {"folders", "WHAT'S WRONG?"},
                 {"FSClouds question", "WHAT'S WRONG?"},
                 {"restore", "THAT'S ALL, FOLKS!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::string window = c.window;
        const Snapshot before = snapshot(temp.path());
        Form2& welcome = start();
        QWidget* shown = &welcome;
        // Each window is reached the way a user would: agree, then restore, or install for FS98,
        // say yes to the permission, and walk to the simulator.
        if (window != "welcome") {
            welcome.Command7->click();
            if (window == "restore") {
                welcome.Command2->click();
                shown = forms->find<Form5>();
            } else {
                welcome.Command1->click();
                shown = forms->find<Form4>();
                if (window != "permission") {
                    forms->find<Form4>()->Command2->click();
                    shown = forms->find<Form1>();
                    if (window == "FSClouds question") {
                        walkTo(*forms->find<Form1>(), sim);
                        shown = forms->find<Form3>();
                    }
                }
            }
        }
        // Closed forms are deleted before the shown window is checked.
        processDeletions();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->isVisible());
        // The window is activated so that the Escape key goes to it.
        activate(*shown);
        pressKey(*shown, Qt::Key_Escape);
        EXPECT_TRUE(app.programEnded());
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown.back().title, c.title);
        EXPECT_EQ(differences(before, snapshot(temp.path())), std::set<std::string>{});

        // Unloading, clearing the end flag and the recorded boxes, and resetting the state let the
        // next case start from a fresh welcome.
        forms->unloadAll();
        processDeletions();
        app.resetProgramEnd();
        ui.shown.clear();
        state = SetupState{};
        state.programfolder = program;
    }
}

// A simulator in C:\\Полёт\\FS98 and FSClouds in C:\\飞行: the folder list shows the names as they
// are; each folder, found, is refused in setup's words before anything is installed, nothing is
// written, and the window waits for another folder. The installation then writes no '?' in place
// of letters into zirrak26.cfg.
TEST_F(SetupWindows, FoldersTheConfigurationCannotHoldAreRefusedBeforeAnythingIsWritten)
{
    const fs::path otherSim = makeSimulator(prefix / "drive_c" / "Полёт" / "FS98");
    const fs::path otherClouds = prefix / "drive_c" / "飞行";
    fs::create_directories(otherClouds);
    writeFile(otherClouds / "ccir.cld", "cloud texture");
    const Snapshot before = snapshot(temp.path());

    Form2& welcome = start();
    welcome.Command7->click();
    welcome.Command1->click();
    processDeletions();
    forms->find<Form4>()->Command2->click();
    processDeletions();
    Form1& folders = *forms->find<Form1>();
    QStringList shown;
    for (int i = 0; i < folders.Dir1->count(); ++i)
        shown << folders.Dir1->item(i)->text();
    // The list shows both names in their own letters; on failure it prints every entry it holds.
    EXPECT_TRUE(shown.contains("Полёт")) << shown.join("|").toStdString();
    EXPECT_TRUE(shown.contains("飞行"));

    std::string labelAtMessage;
    ui.onBox = [&](const std::string&) { labelAtMessage = folders.Label1->text().toStdString(); };
    walkTo(folders, otherSim);
    ui.onBox = nullptr;
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, unstorableFolderMessage("C:\\Полёт\\FS98", true));
    EXPECT_TRUE(ui.shown[0].utf8);
    EXPECT_EQ(ui.shown[0].title, "ERROR!");
    EXPECT_EQ(labelAtMessage, setuptext::refused);
    EXPECT_TRUE(folders.isVisible());
    EXPECT_FALSE(forms->isVisible<Form3>());
    // The refused folder stays selected, so the user can go on from there.
    EXPECT_EQ(folders.Dir1->currentItem()->text(), "FS98");
    EXPECT_EQ(state.searchstate, 0);
    EXPECT_EQ(differences(before, snapshot(temp.path())), std::set<std::string>{});
    EXPECT_FALSE(app.programEnded());

    // The simulator the configuration can name is found; FSClouds in C:\\飞行 is refused in turn.
    runHandler([&] { folders.setDirPath(driveRoot("c:")); });
    walkTo(folders, sim);
    EXPECT_EQ(state.searchstate, 1);
    forms->find<Form3>()->Command1->click();  // YES!
    runHandler([&] { folders.setDirPath(driveRoot("c:")); });
    ui.shown.clear();
    walkTo(folders, otherClouds);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, unstorableFolderMessage("C:\\飞行", false));
    // A refused FSClouds folder hides the copy button and keeps the folder list visible.
    EXPECT_FALSE(folders.Command1->isVisible());
    EXPECT_TRUE(folders.Dir1->isVisible());
    EXPECT_EQ(differences(before, snapshot(temp.path())), std::set<std::string>{});

    runHandler([&] { folders.setDirPath(driveRoot("c:")); });
    walkTo(folders, clouds);
    ASSERT_TRUE(folders.Command1->isVisible());
    folders.Command1->click();  // COPY FILES...
    EXPECT_TRUE(app.programEnded());
    const std::string config = readFile(program / "zirrak26.cfg");
    // No '?' may appear anywhere in the file, since a letter the configuration can't hold would
    // show up as one.
    EXPECT_EQ(config.find('?'), std::string::npos) << config;
    SettingsRecord written;
    readConfigFile(program / "zirrak26.cfg", written);
    EXPECT_EQ(written.fsdirectory, "C:\\FS98");
    EXPECT_EQ(written.fscloudsdir, "C:\\FSCLOUDS");
    // The source situation path is built from the stored simulator folder.
    EXPECT_EQ(written.sourcestnfile, "C:\\FS98\\PILOTS\\LAST.STN");
}

// A simulator in C:\\dir\\x, another in a folder whose stored letters spell the name of the
// folder beside it, and FSClouds in C:\\back\\slash: each, found, is refused with the reason,
// Label1 does not say FOUND!, nothing is written and the window waits for another folder.
TEST_F(SetupWindows, FoldersWhoseStoredPathLeadsElsewhereAreRefusedBeforeAnythingIsWritten)
{
    const fs::path driveC = prefix / "drive_c";
    // The backslash here is a character of one folder's name, not a separator.
    const fs::path backslashSim = makeSimulator(driveC / "dir\\x");
    const fs::path spelledSim = makeSimulator(driveC / "\xC3\x83\xC2\xA9" / "FS98");
    // This simulator is made but never chosen; it is the place the other folder's stored path
    // would lead to.
    makeSimulator(driveC / "\xC3\xA9" / "FS98");  // the folder its stored path would lead to
    const fs::path backslashClouds = driveC / "back\\slash";
    fs::create_directories(backslashClouds);
    writeFile(backslashClouds / "ccir.cld", "cloud texture");
    const Snapshot before = snapshot(temp.path());

    Form2& welcome = start();
    welcome.Command7->click();
    welcome.Command1->click();
    processDeletions();
    forms->find<Form4>()->Command2->click();
    processDeletions();
    Form1& folders = *forms->find<Form1>();
    struct Refusal {
        fs::path folder;
        std::string shown;
        NameFault fault;
    };
    // Both refusals start from the drive's root, and each must show exactly one box with the
    // reason for its own fault.
    for (const Refusal& r : {Refusal{backslashSim, "C:\\dir\\x", NameFault::Backslash},
                             Refusal{spelledSim, "C:\\\xC3\x83\xC2\xA9\\FS98", NameFault::Another}}) {
        SCOPED_TRACE(r.shown);
        ui.shown.clear();
        std::string labelAtMessage;
        ui.onBox = [&](const std::string&) { labelAtMessage = folders.Label1->text().toStdString(); };
        runHandler([&] { folders.setDirPath(driveRoot("c:")); });
        walkTo(folders, r.folder);
        ui.onBox = nullptr;
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, unstorableFolderMessage(r.shown, true, r.fault));
        EXPECT_EQ(ui.shown[0].title, "ERROR!");
        EXPECT_EQ(labelAtMessage, "ZIRRAK CAN'T STORE THE PATH OF THIS DIRECTORY!");
        // After the box closes, the label still reads that the path can't be stored.
        EXPECT_EQ(folders.Label1->text().toStdString(), labelAtMessage);
        EXPECT_TRUE(folders.isVisible());
        EXPECT_FALSE(forms->isVisible<Form3>());
        EXPECT_EQ(state.searchstate, 0);
        EXPECT_EQ(differences(before, snapshot(temp.path())), std::set<std::string>{});
        EXPECT_FALSE(app.programEnded());
    }

    runHandler([&] { folders.setDirPath(driveRoot("c:")); });
    walkTo(folders, sim);
    EXPECT_EQ(state.searchstate, 1);
    forms->find<Form3>()->Command1->click();  // YES!
    runHandler([&] { folders.setDirPath(driveRoot("c:")); });
    ui.shown.clear();
    // A refused FSClouds folder leaves the copy button hidden and writes nothing.
    walkTo(folders, backslashClouds);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, unstorableFolderMessage("C:\\back\\slash", false, NameFault::Backslash));
    EXPECT_FALSE(folders.Command1->isVisible());
    EXPECT_EQ(differences(before, snapshot(temp.path())), std::set<std::string>{});

    runHandler([&] { folders.setDirPath(driveRoot("c:")); });
    walkTo(folders, clouds);
    ASSERT_TRUE(folders.Command1->isVisible());
    folders.Command1->click();  // COPY FILES...
    SettingsRecord written;
    readConfigFile(program / "zirrak26.cfg", written);
    EXPECT_EQ(written.fsdirectory, "C:\\FS98");
    EXPECT_EQ(written.fscloudsdir, "C:\\FSCLOUDS");
}

TEST_F(SetupWindows, TheFolderListShowsTheOpenFoldersAndTheSubfolders)
{
    start();
    Form1& folders = *forms->find<Form1>();
    EXPECT_EQ(folders.dirPath(), driveRoot("c:"));
    runHandler([&] { folders.setDirPath(sim.parent_path()); });
    QStringList shown;
    for (int i = 0; i < folders.Dir1->count(); ++i)
        shown << folders.Dir1->item(i)->text();
    // The list starts with the drive's root.
    EXPECT_EQ(shown.first(), "C:\\");
    // The last two entries are the subfolders of drive_c.
    EXPECT_EQ(shown.mid(shown.size() - 2), (QStringList{"FS98", "FSCLOUDS"}));
    EXPECT_EQ(folders.Dir1->currentRow(), shown.size() - 3);  // the folder shown, above its subfolders

    runHandler([&] { folders.setDirPath(sim / "MODULES"); });
    // The list's current item follows the folder that was set, and a folder without the simulator
    // brings the not-found label.
    EXPECT_EQ(folders.Label1->text(), "FLTSIM98.EXE IS NOT IN THIS DIRECTORY!");
    EXPECT_EQ(folders.Dir1->currentItem()->text(), "MODULES");
    // Activating the open folder above goes back up to it.
    emit folders.Dir1->itemActivated(folders.Dir1->item(folders.Dir1->currentRow() - 1));
    EXPECT_EQ(folders.dirPath(), sim);
    // Going back up to sim counts as a folder change, so it is found, stored in the configured
    // form and moves the search on to the FSClouds question.
    EXPECT_EQ(state.settings.fsdirectory, asConfigured(sim));
    EXPECT_EQ(state.searchstate, 1);
    EXPECT_TRUE(forms->isVisible<Form3>());
}

}  // namespace
}  // namespace zr
