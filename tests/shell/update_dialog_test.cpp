// The update dialog: missing configuration entries lead to the setup program, and the program
// ends whatever the answer.
#include "shell/update_dialog_window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "platform/qt/qt_program_starter.h"
#include "shell/main_window.h"
#include "shell/update_dialog.h"
#include "platform/ui.h"
#include "tests/fixtures/file_owners.h"
#include "tests/fixtures/qt_keys.h"
#include "tests/fixtures/recorded_program_starter.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/shell/demo_program.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// A configuration written by an older version: the live-mode entries are empty.
struct OldConfigProgram : DemoProgram {
    OldConfigProgram()
        : DemoProgram("a", [](DemoProgram& d) {
              d.settings.updateminutes = "";
              d.saveSettings();
          })
    {
        forms.add<Form1>([this] { return new Form1(state, ui, clock, *windows); });
        forms.show<Form1>();
        QCoreApplication::processEvents();
    }
    Form21& dialog() { return *forms.find<Form21>(); }
    Form1& mainWindow() { return *forms.find<Form1>(); }

    // What ran in answer to the keys and clicks: nothing, or one of the dialog's answers.
    void expectOnlyTheDialogAnswered()
    {
        const bool answered = !starter.started.empty() || !ui.shown.empty();
        for (const auto& shown : ui.shown)
            EXPECT_EQ(shown.text, runSetupMessage()) << "a message of the main window's commands";
        if (testApplication().programEnded()) {
            EXPECT_TRUE(answered) << "the program ended without the dialog's answer (the main window's Exit)";
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_TRUE(!w->isVisible() || w == &dialog()) << "window opened: " << w->windowTitle().toStdString();
    }
};

TEST(UpdateDialog, OpensForAnOldConfigurationAndHidesTheMainWindow)
{
    OldConfigProgram p;
    ASSERT_TRUE(p.forms.isVisible<Form21>());
    EXPECT_FALSE(p.forms.isVisible<Form1>());
    Form21& f = p.dialog();
    EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6)");
    EXPECT_EQ(f.Label1->text(), "You have to update zirrak26.cfg! Start setupzir now?");
    EXPECT_TRUE(f.Label1->font().bold());
    EXPECT_EQ(f.Command1->text(), "YES");
    EXPECT_EQ(f.Command1->toolTip(), "Yes...");
    EXPECT_EQ(f.Command2->text(), "NO");
    EXPECT_EQ(f.Command2->toolTip(), "No...");
    EXPECT_FALSE(testApplication().programEnded());
}

TEST(UpdateDialog, YesStartsTheSetupProgramByItsAbsolutePathAndEnds)
{
    OldConfigProgram p;
    p.dialog().Command1->click();
    ASSERT_EQ(p.starter.started.size(), 1u);
    const fs::path folder = fs::absolute(p.program.path());
    EXPECT_EQ(p.starter.started[0].program, folder / executableFileName("setupzir"));
    EXPECT_TRUE(p.starter.started[0].program.is_absolute());
    EXPECT_EQ(p.starter.started[0].workingFolder, folder);
    EXPECT_EQ(readFile(folder / "zirrak22.tmp"), "hallo\r\n");
    EXPECT_TRUE(p.ui.shown.empty());
    EXPECT_TRUE(testApplication().programEnded());
}

// The marker is a new file like any other of the program's: made by root in a user's program
// folder it is the user's; a folder that cannot take it does not stop the update.
TEST(UpdateDialog, YesWritesTheMarkerWithTheOwnerOfAnyNewFileOrGoesOnWithoutIt)
{
    struct Case {
        const char* name;
        bool usersFolder;
        bool blocked;  // a folder stands where the marker goes
    } cases[] = {
        {"root in a user's program folder", true, false},
        {"a folder in the marker's place", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.usersFolder && !runningAsRoot())
            continue;  // only root can hand a file to another user
        TempFolder program;
        if (c.usersFolder) {
            ASSERT_EQ(::lchown(program.path().c_str(), otherUser, otherGroup), 0);
        }
        if (c.blocked)
            fs::create_directories(program.path() / "zirrak22.tmp" / "kept");
        ScriptedUi ui;
        RecordedProgramStarter starter;
        EXPECT_THROW(updateYes(program.path(), ui, starter), ProgramEnd);
        EXPECT_EQ(starter.started.size(), 1u);
        EXPECT_TRUE(ui.shown.empty());
        if (c.blocked) {
            EXPECT_TRUE(fs::is_directory(program.path() / "zirrak22.tmp" / "kept"));
        } else {
            EXPECT_EQ(readFile(program.path() / "zirrak22.tmp"), "hallo\r\n");
            EXPECT_EQ(ownerAndMode(program.path() / "zirrak22.tmp"),
                      std::to_string(otherUser) + ":" + std::to_string(otherGroup) + " 644");
        }
    }
}

TEST(UpdateDialog, YesSaysSoWhenTheSetupProgramCannotStart)
{
    OldConfigProgram p;
    p.starter.succeeds = false;
    p.dialog().Command1->click();
    ASSERT_EQ(p.ui.shown.size(), 1u);
    EXPECT_EQ(p.ui.shown[0].text, "Couldn't start " + (fs::absolute(p.program.path()) / executableFileName("setupzir")).string() +
                                      "! PLEASE RUN setupzir IN YOUR ZIRRAK DIRECTORY. ZIRRAK WILL EXIT NOW...");
    EXPECT_TRUE(testApplication().programEnded());
}

TEST(UpdateDialog, NoShowsItsMessageAndEnds)
{
    OldConfigProgram p;
    p.dialog().Command2->click();
    ASSERT_EQ(p.ui.shown.size(), 1u);
    EXPECT_EQ(p.ui.shown[0].text, "PLEASE RUN setupzir IN YOUR ZIRRAK DIRECTORY. ZIRRAK WILL EXIT NOW...");
    EXPECT_EQ(p.ui.shown[0].title, "ZIRRAK (Version 2.6)");
    EXPECT_EQ(p.ui.shown[0].icon, Icon::Information);
    EXPECT_TRUE(p.starter.started.empty());
    EXPECT_FALSE(fs::exists(p.program.path() / "zirrak22.tmp"));
    EXPECT_TRUE(testApplication().programEnded());
}

// The keyboard belongs to the dialog: the keys that would reach GO!, Real Weather, Random
// Airports and Exit of the hidden main window answer the dialog or do nothing.
TEST(UpdateDialog, HoldsTheKeyboardWhileTheMainWindowIsHidden)
{
    const std::vector<std::pair<const char*, std::vector<Qt::Key>>> presses{
        {"Space", {Qt::Key_Space}},
        {"Tab Space", {Qt::Key_Tab, Qt::Key_Space}},
        {"Tab Tab Space", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}},
        {"Tab Tab Tab Space", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}},
        {"G Enter", {Qt::Key_G, Qt::Key_Enter}},
        {"Escape", {Qt::Key_Escape}}};
    for (const auto& [name, keys] : presses) {
        SCOPED_TRACE(name);
        OldConfigProgram p;
        ASSERT_FALSE(p.forms.isVisible<Form1>());
        EXPECT_EQ(QGuiApplication::focusWindow(), p.dialog().windowHandle());
        for (Qt::Key key : keys)
            typeKey(key);
        typeKey(Qt::Key_G, Qt::AltModifier);  // GO!'s accelerator
        p.expectOnlyTheDialogAnswered();
    }
}

// The hidden main window takes no clicks while the dialog is up; the dialog does.
TEST(UpdateDialog, TheHiddenMainWindowTakesNoClicks)
{
    OldConfigProgram p;
    Form1& main = p.mainWindow();
    for (QPointer<QPushButton> command : {main.Command1, main.Command4, main.Command2})  // GO!, Random Airports, Exit
        if (command && !testApplication().programEnded())
            clickThroughWindow(*command);
    p.expectOnlyTheDialogAnswered();
    ASSERT_FALSE(testApplication().programEnded());
    EXPECT_TRUE(p.ui.shown.empty());

    clickThroughWindow(*p.dialog().Command2);
    ASSERT_EQ(p.ui.shown.size(), 1u);
    EXPECT_EQ(p.ui.shown[0].text, runSetupMessage());
    EXPECT_TRUE(testApplication().programEnded());
}

// The real starter runs only what an absolute path names, in the folder it is given.
TEST(ProgramStart, StartsAnAbsolutePathInTheProgramFolderAndNothingElse)
{
    testApplication();
    TempFolder tmp;
    const fs::path setup = tmp.file("setupzir", "#!/bin/sh\npwd > started.txt\n");
    fs::permissions(setup, fs::perms::owner_all);
    fs::create_directories(tmp.path() / "elsewhere");
    QtProgramStarter starter;
    EXPECT_FALSE(starter.start("setupzir", tmp.path()));  // a bare name is never looked up
    EXPECT_FALSE(starter.start(tmp.path() / "missing", tmp.path()));
    ASSERT_TRUE(starter.start(setup, tmp.path() / "elsewhere"));
    const fs::path written = tmp.path() / "elsewhere" / "started.txt";
    for (int i = 0; i < 200 && !fs::exists(written); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(fs::exists(written));
    for (int i = 0; i < 200 && readFile(written).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(fs::path(readFile(written).substr(0, readFile(written).find('\n'))),
              fs::canonical(tmp.path() / "elsewhere"));
}

// The dialog has no default button: Enter starts nothing, whichever button has the focus.
TEST(UpdateDialog, EnterAnswersNothing)
{
    OldConfigProgram p;
    Form21& f = p.dialog();
    activate(f);
    for (QPushButton* focused : {f.Command1, f.Command2}) {
        focused->setFocus();
        for (int key : {Qt::Key_Return, Qt::Key_Enter})
            pressKey(f, key);
    }
    EXPECT_TRUE(p.starter.started.empty());
    EXPECT_TRUE(p.ui.shown.empty());
    EXPECT_TRUE(p.forms.isVisible<Form21>());
    EXPECT_FALSE(testApplication().programEnded());
}

}  // namespace
}  // namespace zr
