// The program with its own windows in a Wine prefix, as a pilot on Linux installs it: the
// program folder C:\ZIRRAK and the demo simulator folder C:\demo-fs98 on drive C: of the
// prefix. What the picker chooses in each mode is stored in the drive form, and the run
// commands use it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "airports/file_picker_window.h"
#include "airports/realweather_window.h"
#include "core/config.h"
#include "platform/clock.h"
#include "platform/print_document.h"
#include "platform/program_starter.h"
#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "shell/basic_settings_window.h"
#include "shell/program_windows_window.h"
#include "shell/run_commands.h"
#include "tests/fixtures/airspeed_link.h"
#include "tests/fixtures/cloud_texture_fixtures.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/recorded_print_document.h"
#include "tests/fixtures/recorded_program_starter.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/demo_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

struct ProgramInPrefix {
    TempFolder root;
    fs::path prefix = root.path() / "prefix";
    std::optional<ScopedEnvironment> wine;
    SettingsRecord settings;
    AppState state;
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock{DateTime{1998, 7, 14, 15, 30, 0}};
    RecordedPrintDocument printed;
    RecordedProgramStarter starter;
    AirspeedLink link;
    FormRegistry forms;
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<RunCommands> commands;

    explicit ProgramInPrefix(const std::function<void(SettingsRecord&)>& prepare = {})
    {
        testApplication().resetProgramEnd();
        testApplication().setForms(&forms);
        fs::create_directories(prefix / "dosdevices");
        fs::create_directories(prefix / "drive_c" / "ZIRRAK");
        // Drive c: links to ../drive_c, a relative target, so it resolves inside this prefix
        // wherever the temporary folder lies. Drive z: links to the host root, so host paths also
        // have a drive form.
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        fs::create_directory_symlink("/", prefix / "dosdevices" / "z:");
        // WINEPREFIX is set only after both drive links exist, so nothing that reads it meets a
        // half-built prefix.
        wine.emplace("WINEPREFIX", prefix.string());
        // The demo simulator folder is made on drive C and returns the settings that point at it.
        // The situation files copied next come from that folder.
        settings = makeDemoFolderInPrefix(prefix, program());
        // The situation files setup puts beside the program.
        fs::copy_file(demo() / "PILOTS" / "LAST.STN", program() / "last95.stn");
        fs::copy_file(demo() / "PILOTS" / "LAST.STN", program() / "last98.stn");
        // The caller changes the settings before they are written to the configuration file. That
        // way startup() reads the changed values, not the demo defaults.
        if (prepare)
            prepare(settings);
        writeConfigFile(configPath(program()), settings);
        state.programfolder = program();
        // windows is made only after the configuration file exists. commands takes *windows by
        // reference, and it is declared after windows so that it is destroyed first.
        windows = std::make_unique<ProgramWindows>(state, ui, rng, clock, forms,
                                                   ProgramServices{&printed, &starter, &link});
        commands = std::make_unique<RunCommands>(state, ui, clock, *windows);
        commands->startup();
    }
    ~ProgramInPrefix()
    {
        // Forms are unloaded while the registry is still set on the application.
        // processDeletions() then runs the deletions that were put off, before the registry is
        // cleared.
        forms.unloadAll();
        processDeletions();
        testApplication().setForms(nullptr);
    }
    // The canonical path resolves symlinks in the temporary folder. Paths built from it then match
    // the host paths the program reaches through the prefix.
    fs::path driveC() const { return fs::canonical(prefix / "drive_c"); }
    fs::path program() const { return driveC() / "ZIRRAK"; }
    fs::path demo() const { return driveC() / demoFolderName; }
    // The configuration file is read afresh on each call. Tests therefore check what was written
    // to disk, not what the program holds in memory.
    SettingsRecord stored() const
    {
        SettingsRecord file;
        readConfigFile(configPath(program()), file);
        return file;
    }

    // Throwing instead of returning null makes a test that expects an open picker fail with a
    // message, not crash.
    Form7& picker()
    {
        Form7* open = forms.find<Form7>();
        if (!open)
            throw std::runtime_error("no picker open");
        return *open;
    }
    // Double clicks on folders of the picker's folder list, by their names.
    void walk(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            // The list is fetched again for each name. Activating the previous item changed the
            // folder and refilled the list. Entries are trimmed before they are compared, so
            // padding in a shown name does not stop a match.
            QListWidget& list = *picker().Dir2;
            QListWidgetItem* found = nullptr;
            for (int i = 0; i < list.count() && !found; ++i)
                if (list.item(i)->text().trimmed().toStdString() == name)
                    found = list.item(i);
            // ASSERT_NE in a void helper returns from walk only. The calling test carries on, but
            // the failure is recorded.
            ASSERT_NE(found, nullptr) << name;
            // Emitting itemActivated stands for the double click that opens the folder.
            emit list.itemActivated(found);
        }
    }
    void click(const std::string& file)
    {
        QList<QListWidgetItem*> found = picker().File2->findItems(QString::fromStdString(file), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << file;
        // Making the file current is the click. Tests then expect the path of that file in Text1.
        picker().File2->setCurrentItem(found.front());
    }
    // GO!, which must not end the program or say anything.
    void go()
    {
        ASSERT_NO_THROW(commands->go());
        EXPECT_FALSE(testApplication().programEnded());
        // gtest streams the message only when the expectation fails. front() is therefore read
        // only when shown is not empty.
        EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    }
};

// Lets the event loop run until done holds, for at most a few seconds.
bool eventually(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    // The loop polls in slices of 20 ms with short sleeps, for at most 5000 ms. The last call to
    // done() decides the result, so a condition that turns true at the deadline still counts.
    while (!done() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

bool holdsWeather(const fs::path& working)
{
    // The marker is expected at bytes 4 to 19 of the working copy.
    return readFile(working).substr(4, 16) == "ZIRRAK - weather";
}

TEST(PickerInPrefix, GoUsesTheSituationFileClickedInTheProgramFolder)
{
    ProgramInPrefix p;
    // A click and Cancel: the next GO! still finds every file.
    p.commands->configureStnFile();
    p.click("last98.stn");
    EXPECT_EQ(p.picker().Text1->text(), "C:\\ZIRRAK\\last98.stn");
    p.picker().Command2->click();
    // The closed picker is deleted here. Without this, the next configureStnFile() and picker()
    // could find the old window instead of the new one.
    processDeletions();
    p.go();

    // A click and OK: stored in the drive form, and GO! writes beside the chosen file.
    p.commands->configureStnFile();
    p.click("last98.stn");
    p.picker().Command1->click();
    processDeletions();
    EXPECT_EQ(p.stored().sourcestnfile, "C:\\ZIRRAK\\last98.stn");
    // The working copy is named zirrak.stn and goes into the same folder as the chosen source
    // file.
    EXPECT_EQ(p.stored().targetstnfile, "C:\\ZIRRAK\\zirrak.stn");
    p.go();
    EXPECT_TRUE(holdsWeather(p.program() / "zirrak.stn"));
}

TEST(PickerInPrefix, ATypedSituationFileTakesTheWorkingCopyBesideIt)
{
    ProgramInPrefix p;
    const std::string before = readFile(p.demo() / "PILOTS" / "LAST.STN");
    p.commands->configureStnFile();
    // A click followed by Cancel comes first, so the typed path below is taken in a picker opened
    // a second time.
    p.click("last95.stn");
    p.picker().Command2->click();
    processDeletions();
    p.commands->configureStnFile();
    // A path typed into Text1 takes the place of any click. Here it names a file in the demo
    // folder, outside the program folder.
    p.picker().Text1->setText("C:\\demo-fs98\\PILOTS\\LAST.STN");
    p.picker().Command1->click();
    processDeletions();
    EXPECT_EQ(p.stored().sourcestnfile, "C:\\demo-fs98\\PILOTS\\LAST.STN");
    EXPECT_EQ(p.stored().targetstnfile, "C:\\demo-fs98\\PILOTS\\zirrak.stn");

    p.go();
    // The working copy is looked up by its drive-form path, the way the run commands name it.
    EXPECT_TRUE(holdsWeather(resolveWinPath("C:\\demo-fs98\\PILOTS\\zirrak.stn", "/")));
    EXPECT_FALSE(fs::exists(p.program() / "zirrak.stn"));
    // Only the working copy is written. The source situation file stays byte for byte as it was.
    EXPECT_EQ(readFile(p.demo() / "PILOTS" / "LAST.STN"), before);
}

TEST(PickerInPrefix, TheReportFileClickedIsImported)
{
    ProgramInPrefix p;
    // Setting realweather to 1 makes openFilePicker() choose a report file, not a situation file.
    p.state.run.realweather = 1;
    p.windows->openFilePicker();
    // The walk starts at the drive entry "c:\\" and goes down folder by folder to WEATHER.
    p.walk({"c:\\", demoFolderName, "WEATHER"});
    p.click("metar.rwx");
    EXPECT_EQ(p.picker().Text1->text(), "C:\\demo-fs98\\WEATHER\\metar.rwx");
    p.picker().Command1->click();
    processDeletions();
    EXPECT_TRUE(p.ui.shown.empty()) << p.ui.shown.front().text;
    // OK closes the picker and opens the report window, already filled from the chosen file.
    EXPECT_FALSE(p.forms.isLoaded<Form7>());
    Form11* window = p.forms.find<Form11>();
    ASSERT_NE(window, nullptr);
    EXPECT_GT(window->List1->count(), 0);
    EXPECT_EQ(p.state.report.reportfilename, "C:\\demo-fs98\\WEATHER\\metar.rwx");
}

TEST(PickerInPrefix, FsCloudsFoldersChosenInBasicSettingsAreShownStoredAndUsedByGo)
{
    // With fscloudsdir cleared, the settings window opens showing FSClouds not in use: Command4 is
    // shown and Command3 is off.
    ProgramInPrefix p([](SettingsRecord& s) { s.fscloudsdir.clear(); });
    p.windows->openBasicSettings();
    Form4* settings = p.forms.find<Form4>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->Command4->isVisibleTo(settings));
    ASSERT_FALSE(settings->Command3->isEnabled());
    // Ticking the box opens the picker in FSClouds-folder mode. Both the FSClouds folder and the
    // texture folder are walked to before a single OK.
    settings->Check[useFsCloudsBox]->click();

    EXPECT_EQ(p.picker().picker().mode(), PickerMode::FscloudsFolder);
    p.walk({"c:\\", demoFolderName, "FSCLOUDS"});
    p.walk({"c:\\", demoFolderName, "texture"});
    p.picker().Command1->click();
    processDeletions();
    EXPECT_EQ(p.stored().fscloudsdir, "C:\\demo-fs98\\FSCLOUDS");
    EXPECT_EQ(p.stored().fstexturedir, "C:\\demo-fs98\\texture");

    // The settings window shows FSClouds in use without being opened again.
    EXPECT_TRUE(eventually([&] { return settings->Command3->isEnabled(); }));
    EXPECT_FALSE(settings->Command4->isVisibleTo(settings));
    EXPECT_EQ(settings->Text1->text(), "(FS default)");

    // Messages from choosing the folders are cleared, because go() expects that nothing has been
    // said.
    p.ui.shown.clear();
    p.go();
    const std::string texture = textureName(readFile(p.demo() / "texture" / "CLOUDS.R8"));
    // After GO!, CLOUDS.R8 in the texture folder carries a new texture name. That name is
    // currentcloudtexture followed by ".cld".
    EXPECT_NE(texture, originalTextureName);
    EXPECT_FALSE(p.state.settings.currentcloudtexture.empty());
    EXPECT_EQ(texture, p.state.settings.currentcloudtexture + ".cld");
    EXPECT_TRUE(eventually([&] {
        return settings->Text1->text().toStdString() == p.state.settings.currentcloudtexture;
    }));
}

TEST(PickerInPrefix, StopUsingFsCloudsShowsThemOffWhileTheRestoreIsReported)
{
    // The program starts with FSClouds in use and a texture already chosen, so Command3 has
    // something to restore.
    ProgramInPrefix p([](SettingsRecord& s) {
        s.fscloudsdir = "C:\\demo-fs98\\FSCLOUDS";
        s.currentcloudtexture = "jstr";
    });
    p.windows->openBasicSettings();
    Form4* settings = p.forms.find<Form4>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->Check[useFsCloudsBox]->isChecked());
    struct Shown {
        bool ticked, randomClouds, stopEnabled, multilayerVisible;
        std::string texture;
    };
    std::vector<Shown> atMessage;
    // The callback runs while the message is up. It lets the event loop run for 600 ms and then
    // records what the window shows, so the test sees the window state during the message, not
    // after it closes.
    p.ui.onBox = [&](const std::string&) {
        // What the window shows once the event loop has run a while under the message.
        QElapsedTimer open;
        open.start();
        while (open.elapsed() < 600)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        atMessage.push_back({settings->Check[useFsCloudsBox]->isChecked(), settings->Check[45]->isChecked(),
                             settings->Command3->isEnabled(),
                             settings->Command4->isVisibleTo(settings), settings->Text1->text().toStdString()});
    };
    settings->Command3->click();
    ASSERT_EQ(p.ui.shown.size(), 1u);
    // rfind with a start position of 0 returns 0 only when the text begins with the given
    // sentence.
    EXPECT_EQ(p.ui.shown[0].text.rfind("DONE! Default Flight Simulator cloud texture has been restored.", 0), 0u);
    ASSERT_EQ(atMessage.size(), 1u);
    EXPECT_FALSE(atMessage[0].ticked);
    EXPECT_FALSE(atMessage[0].stopEnabled);
    EXPECT_TRUE(atMessage[0].multilayerVisible);
    EXPECT_EQ(atMessage[0].texture, "(FS default)");
    EXPECT_TRUE(atMessage[0].randomClouds);
    EXPECT_EQ(p.stored().fscloudsdir, "");
    EXPECT_FALSE(settings->Check[useFsCloudsBox]->isChecked());
}

}  // namespace
}  // namespace zr
