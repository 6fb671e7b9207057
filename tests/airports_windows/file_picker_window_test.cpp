// The picker Form7 used as a pilot on Linux uses it: inside a Wine prefix whose drives are
// c: (drive_c, holding the program folder C:\ZIRRAK and the demo folder C:\demo-fs98), d: and
// z: (the file-system root).
#include "airports/file_picker_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "airports/import_notice_window.h"
#include "airports/realweather_window.h"
#include "airports/report_format.h"
#include "airports/report_import.h"
#include "core/app_config.h"
#include "core/config.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/winpath.h"
#include "tests/airports/recording_realweather_seams.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/report_fixtures.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tools/makedemo/demo_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Records with every message what the picker showed at that moment.
class WatchingUi : public ScriptedUi {
public:
    // Set by the fixture once the registry exists; while it is null, msgBox records false for
    // visibility and takes no label or OK snapshot.
    FormRegistry* forms = nullptr;
    // Gets an entry only for messages shown while a Form7 is loaded, so it can be shorter than
    // pickerVisibleAtMessage.
    std::vector<std::string> label1AtMessage;
    std::vector<bool> okEnabledAtMessage;
    std::vector<bool> pickerVisibleAtMessage;

    // Takes the snapshots before handing on to ScriptedUi, so they show the screen as the message
    // appeared and not after it was answered; the scripted answer is returned unchanged.
    Answer msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override
    {
        pickerVisibleAtMessage.push_back(forms && forms->isVisible<Form7>());
        if (Form7* picker = forms ? forms->find<Form7>() : nullptr) {
            label1AtMessage.push_back(picker->Label1->text().toStdString());
            okEnabledAtMessage.push_back(picker->Command1->isEnabled());
        }
        return ScriptedUi::msgBox(text, buttons, icon, title);
    }
};

// The import notice, recording what the screen showed when it was loaded and whether it was
// painted before the import closed it.
struct NoticeRecord {
    // The defaults fail the tests' checks if no load or close happened: these tests expect false
    // here and a paint count above zero.
    bool pickerVisibleAtLoad = true;
    QPoint position;
    int paintsBeforeClose = -1;
};
// Kept at file scope so the WatchedNotice the registry builds can write into it after the fixture
// has built it; SetUp resets it for each test.
NoticeRecord notice;
// Built by the registry for Form13, it records the picker's visibility on load and its own
// position and paint count on unload.
class WatchedNotice : public Form13 {
public:
    explicit WatchedNotice(FormRegistry& forms) : forms_(forms) {}
    void Form_Load() override
    {
        // The base load runs first, so the visibility check sees the screen after the notice's own
        // loading.
        Form13::Form_Load();
        notice.pickerVisibleAtLoad = forms_.isVisible<Form7>();
    }
    void Form_Unload() override
    {
        // Recorded at unload, so the position and count are those the notice had just before the
        // import closed it.
        notice.position = pos();
        notice.paintsBeforeClose = paints_;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Each paint is counted; a count above zero at unload shows the notice was drawn, not only
        // created.
        ++paints_;
        Form13::paintEvent(event);
    }

private:
    FormRegistry& forms_;
    int paints_ = 0;
};

// Builds a temporary prefix whose dosdevices folder links c: to drive_c, d: to a data folder and
// z: to the root, with WINEPREFIX pointing at it while the fixture lives.
class PickerInPrefix : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    TempFolder tmp;
    fs::path prefix = tmp.path() / "prefix";
    fs::path data = tmp.path() / "data";
    // Held as optional so WINEPREFIX is set in SetUp, after the prefix folders exist, and restored
    // when the fixture is destroyed.
    std::optional<ScopedEnvironment> wine;
    AppState state;
    WatchingUi ui;
    ScriptedRandom rng{0.5, 0.5, 0.5, 0.5};
    FixedClock clock;
    RecordingRealWeatherWindowSeams seams;
    // Lent to the application in SetUp and taken back in TearDown.
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();
    RealWeatherWindows* windows = nullptr;

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        // The drive folders must exist before the links to them are made and before the picker
        // lists the drives.
        fs::create_directories(prefix / "dosdevices");
        fs::create_directories(prefix / "drive_c" / "ZIRRAK");
        fs::create_directories(data / "ZIRRAK");
        // A relative link, resolved from dosdevices; driveC() canonicalises, so paths reached
        // through it compare equal to those the picker reports.
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        fs::create_directory_symlink(data, prefix / "dosdevices" / "d:");
        fs::create_directory_symlink("/", prefix / "dosdevices" / "z:");
        // Set only after the prefix is complete, so anything reading WINEPREFIX sees the finished
        // drives.
        wine.emplace("WINEPREFIX", prefix.string());
        // By default the program folder lies on c:; tests that need another drive change it before
        // opening the picker.
        state.programfolder = driveC() / "ZIRRAK";
        // Builds the demo folder inside drive_c and takes its settings; the tests walk into its
        // PILOTS, WEATHER, FSCLOUDS and texture folders.
        state.settings = makeDemoFolderInPrefix(prefix, state.programfolder);
        state.airportdbfile = "airporta.zda";
        state.modes.fs98 = 1;
        ui.forms = forms.get();
        windows = &registerRealWeatherWindows(*forms, state, ui, rng, clock, seams);
        // The notice is built as a WatchedNotice that shares the registry, so it can ask whether
        // the picker is visible.
        forms->add<Form13>([this] { return new WatchedNotice(*forms); });
        // Cleared here because `notice` outlives each fixture and would otherwise hold the
        // previous test's record.
        notice = {};
    }
    void TearDown() override
    {
        // Unloads every form and runs the deferred deletions before the registry is detached, so
        // no form outlives the registry it was made in.
        forms->unloadAll();
        processDeletions();
        app.setForms(nullptr);
    }
    // Canonical, since the temporary folder may itself sit behind links and the picker's paths are
    // compared with this one.
    fs::path driveC() const { return fs::canonical(prefix / "drive_c"); }
    fs::path demo() const { return driveC() / demoFolderName; }

    // Returns the Form7 the registry holds after openFilePicker; the test records a failure if
    // none was created.
    Form7& open(PickerMode mode)
    {
        windows->openFilePicker(mode);
        Form7* picker = forms->find<Form7>();
        EXPECT_NE(picker, nullptr);
        return *picker;
    }
    static std::vector<std::string> items(const QComboBox& box)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < box.count(); ++i)
            texts.push_back(box.itemText(i).toStdString());
        return texts;
    }
    // Entry 0 of the folder list is the root of the current drive, e.g. "c:\\"; nested folders
    // follow, indented.
    static std::string firstFolderEntry(const Form7& picker) { return picker.Dir2->item(0)->text().toStdString(); }
    // A double click on a folder of the folder list, by its name.
    static void enter(Form7& picker, const std::string& name)
    {
        // Names are compared trimmed because the list indents folders, e.g. "  ZIRRAK"; emitting
        // itemActivated goes through the picker's own double-click handling.
        for (int i = 0; i < picker.Dir2->count(); ++i) {
            if (picker.Dir2->item(i)->text().trimmed().toStdString() == name) {
                emit picker.Dir2->itemActivated(picker.Dir2->item(i));
                return;
            }
        }
        ADD_FAILURE() << "no folder " << name << " listed";
    }
    // Each name is entered from the folder the previous step reached, so the path is listed from
    // the current folder downwards.
    static void walk(Form7& picker, const std::vector<std::string>& path)
    {
        for (const std::string& name : path)
            enter(picker, name);
    }
    static void click(Form7& picker, const std::string& file)
    {
        // Exactly one exact match is required, so a test cannot silently select the wrong file.
        QList<QListWidgetItem*> found = picker.File2->findItems(QString::fromStdString(file), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << file;
        // Making the item current is the selection that fills Text1 and, depending on the mode,
        // Label3 or Label5.
        picker.File2->setCurrentItem(found.front());
    }
    SettingsRecord stored() const
    {
        SettingsRecord file;
        // Reads the configuration file from disk, so the checks see what OK wrote and not only
        // what is in memory.
        readConfigFile(configPath(state.programfolder), file);
        return file;
    }
};

TEST_F(PickerInPrefix, TheDriveListOffersThePrefixesDrivesAndStartsOnTheProgramsDrive)
{
    // A folder outside drive_c and data, so only z: (the root) reaches it.
    fs::create_directories(tmp.path() / "elsewhere");
    struct Case {
        const char* why;
        fs::path programfolder;
        std::string drive, root;
        std::vector<std::string> below;  // the folder list's entries after the root
    } cases[] = {
        {"program folder on drive C:", driveC() / "ZIRRAK", "c:", "c:\\", {"  ZIRRAK"}},
        {"program folder on drive D:", fs::canonical(data / "ZIRRAK"), "d:", "d:\\", {"  ZIRRAK"}},
        {"program folder only Z: holds", fs::canonical(tmp.path() / "elsewhere"), "z:", "z:\\", {}},
    };
    // Each case reopens the picker with another program folder and checks which drive and root it
    // starts on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        state.programfolder = c.programfolder;
        Form7& picker = open(PickerMode::SituationFile);
        EXPECT_EQ(items(*picker.Drive2), (std::vector<std::string>{"c:", "d:", "z:"}));
        EXPECT_EQ(picker.Drive2->currentText().toStdString(), c.drive);
        EXPECT_EQ(firstFolderEntry(picker), c.root);
        EXPECT_EQ(picker.folder(), c.programfolder);
        // The z: case checks nothing after the root, since its entry 1 is the first component of
        // the temporary path.
        if (!c.below.empty()) {
            EXPECT_EQ(picker.Dir2->item(1)->text().toStdString(), c.below.front());
        }
        // Unloading and deleting before the next case lets open() find the new picker and not the
        // old one.
        forms->unload<Form7>();
        processDeletions();
    }

    // Choosing a drive lists its root.
    state.programfolder = driveC() / "ZIRRAK";
    Form7& picker = open(PickerMode::SituationFile);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it.
    picker.Drive2->setCurrentIndex(1);
    emit picker.Drive2->activated(1);
    // d: links to the data folder, so the picker's folder is that folder's canonical path.
    EXPECT_EQ(picker.folder(), fs::canonical(data));
    EXPECT_EQ(firstFolderEntry(picker), "d:\\");
    // Folders reached from Z: that lie in C: are shown as C:.
    picker.Drive2->setCurrentIndex(2);
    emit picker.Drive2->activated(2);
    EXPECT_EQ(firstFolderEntry(picker), "z:\\");
    // demo() lies under drive_c, which z: also reaches; the picker names it by c:, the drive that
    // holds it.
    picker.Dir2_Change(demo());
    EXPECT_EQ(picker.Drive2->currentText(), "c:");
    EXPECT_EQ(firstFolderEntry(picker), "c:\\");
}

TEST_F(PickerInPrefix, AProgramFolderOutsideThePrefixDrivesIsListedFromTheRoot)
{
    // A prefix without Z: (as makedemo makes one): no letter names the folder, and the
    // machine's root is not shown as a drive.
    fs::remove(prefix / "dosdevices" / "z:");
    // The temporary folder is neither in drive_c nor in data, and with z: removed no letter covers
    // it.
    state.programfolder = fs::canonical(tmp.path());
    Form7& picker = open(PickerMode::SituationFile);
    EXPECT_EQ(items(*picker.Drive2), (std::vector<std::string>{"c:", "d:"}));
    // -1 means no drive is selected in the drive list.
    EXPECT_EQ(picker.Drive2->currentIndex(), -1);
    // The root is shown as a bare backslash; entry 1 is the first component of the absolute path,
    // e.g. "tmp" for a folder under /tmp.
    EXPECT_EQ(firstFolderEntry(picker), "\\");
    EXPECT_EQ(picker.Dir2->item(1)->text().trimmed().toStdString(),
              state.programfolder.relative_path().begin()->string());
}

TEST_F(PickerInPrefix, EveryModeStoresWhatItChoosesInTheDriveForm)
{
    // Situation file: the click shows the drive form, OK stores it with the working copy beside it.
    {
        Form7& picker = open(PickerMode::SituationFile);
        enter(picker, "c:\\");
        walk(picker, {demoFolderName, "PILOTS"});
        click(picker, "LAST.STN");
        EXPECT_EQ(picker.Text1->text(), "C:\\demo-fs98\\PILOTS\\LAST.STN");
        picker.Command1->click();
        // The streamed text is evaluated only on failure, when shown is not empty, so front() is
        // valid there.
        EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
        EXPECT_EQ(stored().sourcestnfile, "C:\\demo-fs98\\PILOTS\\LAST.STN");
        // The working copy, zirrak.stn, is placed in the folder of the chosen situation file.
        EXPECT_EQ(stored().targetstnfile, "C:\\demo-fs98\\PILOTS\\zirrak.stn");
        processDeletions();
    }
    // Report file: the click detects the layout, OK imports the file.
    {
        state.run.realweather = 1;
        Form7& picker = open(PickerMode::ReportFile);
        enter(picker, "c:\\");
        walk(picker, {demoFolderName, "WEATHER"});
        click(picker, "metar.rwx");
        EXPECT_EQ(picker.Text1->text(), "C:\\demo-fs98\\WEATHER\\metar.rwx");
        EXPECT_EQ(picker.Label3->text().toStdString(), metarAvailable);
        picker.Command1->click();
        EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
        EXPECT_EQ(state.report.reportfilename, "C:\\demo-fs98\\WEATHER\\metar.rwx");
        // The import leaves Form11 loaded; it is unloaded after the deletions so the next block
        // starts without it.
        EXPECT_TRUE(forms->isLoaded<Form11>());
        EXPECT_FALSE(state.report.stations.empty());
        processDeletions();
        forms->unload<Form11>();
    }
    // FSClouds folder, then at once the texture folder; the texture folder on its own.
    for (int pickermode : {1, 2}) {
        SCOPED_TRACE(pickermode);
        // Clearing both folders first means whatever the checks find was stored by this pass.
        state.settings.fscloudsdir.clear();
        state.settings.fstexturedir.clear();
        state.pickermode = pickermode;
        Form7& picker = open(pickerModeFor(state));
        enter(picker, "c:\\");
        enter(picker, demoFolderName);
        if (pickermode == 1)
            enter(picker, "FSCLOUDS");
        // Going back to the root and on to texture in the same picker checks that a pick of the
        // clouds folder carries on to the texture folder without reopening.
        enter(picker, "c:\\");
        walk(picker, {demoFolderName, "texture"});
        picker.Command1->click();
        EXPECT_EQ(stored().fscloudsdir, pickermode == 1 ? "C:\\demo-fs98\\FSCLOUDS" : "");
        EXPECT_EQ(stored().fstexturedir, "C:\\demo-fs98\\texture");
        processDeletions();
    }
    // Every entry the picker stored names the folder it was chosen in.
    const SettingsRecord s = stored();
    EXPECT_EQ(resolveWinPath(s.sourcestnfile, "/"), demo() / "PILOTS" / "LAST.STN");
    // fstexturedir names a folder, so a file name is appended to check a path built from it.
    EXPECT_EQ(resolveWinPath(s.fstexturedir + "\\CLOUDS.R8", "/"), demo() / "texture" / "CLOUDS.R8");
    EXPECT_EQ(resolveWinPath(state.report.reportfilename, "/"), demo() / "WEATHER" / "metar.rwx");
}

TEST_F(PickerInPrefix, ASituationFileTheConfigurationCannotNameIsRefusedWithThePickerOpen)
{
    // A Russian pilot's copy of the situation file in C:\\Полёт\\PILOTS.
    fs::create_directories(driveC() / "Полёт" / "PILOTS");
    // A copy of the demo situation file, so only its folder name differs from the accepted choice.
    fs::copy_file(demo() / "PILOTS" / "LAST.STN", driveC() / "Полёт" / "PILOTS" / "LAST.STN");
    // Written first so the file can be compared byte for byte after the refusal.
    writeConfigFile(configPath(state.programfolder), state.settings);
    const std::string configBefore = readFile(configPath(state.programfolder));
    const SettingsRecord settingsBefore = state.settings;

    Form7& picker = open(PickerMode::SituationFile);
    enter(picker, "c:\\");
    walk(picker, {"Полёт", "PILOTS"});  // the folder list shows the name as it is
    click(picker, "LAST.STN");
    const std::string chosen = "C:\\Полёт\\PILOTS\\LAST.STN";
    EXPECT_EQ(picker.Text1->text(), QString::fromStdString(chosen));
    // Label5 stays empty: no destination is shown for a choice that cannot be stored.
    EXPECT_EQ(picker.Label5->text(), "");

    picker.Command1->click();
    // Exactly one message, recorded while the picker was still visible, with neither the file nor
    // the settings changed.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, unstorableNameMessage(chosen));
    // The message is marked as UTF-8 because its text contains the chosen name.
    EXPECT_TRUE(ui.shown[0].utf8);
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(ui.pickerVisibleAtMessage, std::vector<bool>{true});
    EXPECT_FALSE(app.programEnded());
    EXPECT_TRUE(forms->isVisible<Form7>());
    EXPECT_EQ(readFile(configPath(state.programfolder)), configBefore);
    EXPECT_EQ(state.settings.sourcestnfile, settingsBefore.sourcestnfile);
    EXPECT_EQ(state.settings.targetstnfile, settingsBefore.targetstnfile);

    // Another choice in the same picker is taken.
    ui.shown.clear();
    enter(picker, "c:\\");
    walk(picker, {demoFolderName, "PILOTS"});
    click(picker, "LAST.STN");
    picker.Command1->click();
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    // An accepted choice closes the picker.
    EXPECT_FALSE(forms->isLoaded<Form7>());
    EXPECT_EQ(stored().sourcestnfile, "C:\\demo-fs98\\PILOTS\\LAST.STN");
}

// Copies of the situation file of awkward names in C:\\EDGE, chosen through the picker: one whose
// text in the configuration file would lead elsewhere is refused with the picker open and the
// program going on; the others are stored and lead back to the file chosen.
TEST_F(PickerInPrefix, ASituationFileWhoseStoredNameLeadsElsewhereIsRefusedWithThePickerOpen)
{
    const fs::path edge = driveC() / "EDGE";
    // On the host, a space or a dot at the end of a folder name is an ordinary character.
    fs::create_directories(edge / "trail ");
    fs::create_directories(edge / "trail.");
    // Appending each copy's own path to the demo content makes every copy's bytes different.
    for (const fs::path& copy : {edge / "back\\slash.stn", edge / "a:b.stn", edge / "a.stn", edge / "A.STN",
                                 edge / "\xC3\x83\xC2\xA9.stn", edge / "\xC3\xA9.stn", edge / "trail " / "LAST.STN",
                                 edge / "trail." / "LAST.STN"})
        writeFile(copy, readFile(demo() / "PILOTS" / "LAST.STN") + copy.string());
    struct Case {
        const char* why;
        std::string folder, file;
        NameFault fault;
    } cases[] = {
        {"a backslash", "EDGE", "back\\slash.stn", NameFault::Backslash},
        {"a colon", "EDGE", "a:b.stn", NameFault::None},
        {"lower case beside the same name in upper case", "EDGE", "a.stn", NameFault::None},
        {"upper case beside the same name in lower case", "EDGE", "A.STN", NameFault::None},
        {"letters whose stored bytes spell the name beside it", "EDGE", "\xC3\x83\xC2\xA9.stn", NameFault::Another},
        {"a folder ending in a space", "EDGE\\trail ", "LAST.STN", NameFault::None},
        {"a folder ending in a dot", "EDGE\\trail.", "LAST.STN", NameFault::None},
    };
    // A double click on a folder by its exact name (the list indents names with spaces).
    auto enterExactly = [](Form7& picker, const std::string& name) {
        // Only leading spaces are stripped, unlike enter's trimmed(), so "trail " and "trail."
        // keep the last character that tells them apart.
        for (int i = 0; i < picker.Dir2->count(); ++i) {
            QString text = picker.Dir2->item(i)->text();
            while (text.startsWith(' '))
                text.remove(0, 1);
            if (text.toStdString() == name) {
                emit picker.Dir2->itemActivated(picker.Dir2->item(i));
                return;
            }
        }
        ADD_FAILURE() << "no folder " << name << " listed";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Rewritten for each case so that an earlier accepted case's stored name is not taken as
        // the starting point.
        writeConfigFile(configPath(state.programfolder), state.settings);
        const std::string configBefore = readFile(configPath(state.programfolder));
        ui.shown.clear();
        ui.pickerVisibleAtMessage.clear();
        Form7& picker = open(PickerMode::SituationFile);
        enter(picker, "c:\\");
        fs::path file = driveC();
        std::string at = c.folder;
        // Splits c.folder at backslashes: "EDGE\\trail " enters "EDGE" and then "trail ", while
        // file gathers the same host path, driveC()/EDGE/trail /LAST.STN.
        for (std::size_t cut; (cut = at.find('\\')) != std::string::npos; at.erase(0, cut + 1)) {
            enterExactly(picker, at.substr(0, cut));
            file /= at.substr(0, cut);
        }
        enterExactly(picker, at);
        file = file / at / c.file;
        click(picker, c.file);
        const std::string chosen = "C:\\" + c.folder + "\\" + c.file;
        EXPECT_EQ(picker.Text1->text().toStdString(), chosen);
        picker.Command1->click();
        EXPECT_FALSE(app.programEnded());
        // Accepted: the picker closes and the stored text resolves to the same file; equivalent
        // compares the files themselves, not the spellings of their paths.
        if (c.fault == NameFault::None) {
            EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
            EXPECT_FALSE(forms->isLoaded<Form7>());
            EXPECT_TRUE(fs::equivalent(resolveWinPath(stored().sourcestnfile, "/"), file)) << stored().sourcestnfile;
            processDeletions();
            continue;
        }
        // Refused: one message naming the fault and that a file was chosen, the picker still
        // visible and the configuration unchanged.
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, unstorableNameMessage(chosen, c.fault, ChosenKind::File));
        EXPECT_TRUE(ui.shown[0].utf8);
        EXPECT_EQ(ui.pickerVisibleAtMessage, std::vector<bool>{true});
        EXPECT_TRUE(forms->isVisible<Form7>());
        EXPECT_EQ(picker.Label5->text(), "");
        EXPECT_EQ(readFile(configPath(state.programfolder)), configBefore);
        // Command2 closes the picker without storing, so the next case opens a new one.
        picker.Command2->click();
        processDeletions();
    }
}

TEST_F(PickerInPrefix, ReportFilesOfAnyNameAreListedAndImportedThroughTheirPath)
{
    // One eight-station report is written under three non-ASCII names.
    const std::string report = fixtures::benchmarkReportFile(8);
    const std::vector<std::string> names = {"погода.txt", "天气.txt", "météo.txt"};
    for (const std::string& name : names)
        writeFile(demo() / "WEATHER" / name, report);
    state.run.realweather = 1;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Reset so each name is imported as if for the first time.
        state.run.reportimported = 0;
        Form7& picker = open(PickerMode::ReportFile);
        enter(picker, "c:\\");
        walk(picker, {demoFolderName, "WEATHER"});
        click(picker, name);
        EXPECT_EQ(picker.Text1->text(), QString::fromStdString("C:\\demo-fs98\\WEATHER\\" + name));
        EXPECT_EQ(picker.Label3->text().toStdString(), metarAvailable);
        EXPECT_TRUE(picker.Command1->isEnabled());
        picker.Command1->click();
        EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
        EXPECT_FALSE(forms->isLoaded<Form7>());
        EXPECT_TRUE(forms->isLoaded<Form11>());
        EXPECT_EQ(state.report.stations.size(), 8u);
        // The working copy in the program folder matches the text built from the imported lines,
        // whatever the source file was called.
        EXPECT_EQ(readFile(state.programfolder / "temp.rwx"), workingCopyText(state.report.lines));
        processDeletions();
        // Form11 is unloaded, and its deletion processed, before the next name opens the picker.
        forms->unload<Form11>();
        processDeletions();
    }
}

TEST_F(PickerInPrefix, TheFoundMessagesAppearOverTheLabelTheySpeakOf)
{
    state.pickermode = 1;
    Form7& picker = open(PickerMode::FscloudsFolder);
    // Dir2_Change is called directly, changing folder without a double click.
    picker.Dir2_Change(demo() / "FSCLOUDS");
    picker.Dir2_Change(demo() / "texture");
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, fscloudsFoundMessage);
    EXPECT_EQ(ui.shown[1].text, texturesFoundMessage);
    // The label already reads FOUND! as each message appears.
    EXPECT_EQ(ui.label1AtMessage, (std::vector<std::string>{"FOUND!", "FOUND!"}));
    // OK is still disabled at the clouds message and enabled at the textures message, so mode 1
    // needs both folders before OK.
    EXPECT_EQ(ui.okEnabledAtMessage, (std::vector<bool>{false, true}));
}

// A folder that holds what was looked for but whose path zirrak26.cfg cannot store is refused
// under a label that says so, not under "FOUND!".
TEST_F(PickerInPrefix, ARefusedFolderIsNotCalledFoundUnderItsMessage)
{
    // On the host this is one folder whose name contains a backslash, which the stored Windows
    // path would read as a separator.
    fs::create_directories(demo() / "FS\\CLOUDS");
    // The copied ccir.cld gives the folder what the clouds mode looks for.
    fs::copy_file(demo() / "FSCLOUDS" / "ccir.cld", demo() / "FS\\CLOUDS" / "ccir.cld");
    state.pickermode = 1;
    Form7& picker = open(PickerMode::FscloudsFolder);
    picker.Dir2_Change(demo() / "FS\\CLOUDS");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.label1AtMessage, (std::vector<std::string>{std::string(folderRefusedLabel)}));
    EXPECT_EQ(picker.Label1->text().toStdString(), folderRefusedLabel);
    // Nothing is stored and pickermode stays 1, so the picker still asks for the clouds folder.
    EXPECT_EQ(state.settings.fscloudsdir, "");
    EXPECT_EQ(state.pickermode, 1);
}

TEST_F(PickerInPrefix, ALongDestinationIsShortenedInTheMiddleWithTheWholePathAsTooltip)
{
    const fs::path deep = demo() / "A folder with a rather long name" / "Another folder with a long name" /
                          "And one more folder to make the path long" / "PILOTS";
    fs::create_directories(deep);
    fs::copy_file(demo() / "PILOTS" / "LAST.STN", deep / "LAST.STN");
    Form7& picker = open(PickerMode::SituationFile);

    // The short demo path is checked first and then the deep one, in the same picker.
    for (const fs::path& folder : {demo() / "PILOTS", deep}) {
        picker.Dir2_Change(folder);
        click(picker, "LAST.STN");
        // The target is upper-cased in the label, which is why the prefix below is checked as
        // "C:\\DEMO-FS98\\".
        const std::string target = upperCase(state.settings.targetstnfile);
        const QString whole = QString::fromStdString("Weather information will be written to " + target +
                                                     "! You have to load this flight file within FS98!");
        const QString shown = picker.Label5->text();
        const QRect room = picker.Label5->contentsRect();
        // Measures the shown text wrapped at the label's width inside a very tall rectangle; it
        // must fit both the width and the height.
        const QRect used = QFontMetrics(picker.Label5->font())
                               .boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, shown);
        EXPECT_LE(used.height(), room.height()) << shown.toStdString();
        EXPECT_LE(used.width(), room.width()) << shown.toStdString();
        if (folder == deep) {
            // An ellipsis (U+2026) marks where the middle of the path was cut out.
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(shown.startsWith("Weather information will be written to C:\\DEMO-FS98\\"));
            EXPECT_TRUE(shown.endsWith("\\ZIRRAK.STN! You have to load this flight file within FS98!"));
            // The tooltip holds the whole text only when the label is shortened; otherwise it
            // stays empty.
            EXPECT_EQ(picker.Label5->toolTip(), whole);
        } else {
            EXPECT_EQ(shown, whole);
            EXPECT_TRUE(picker.Label5->toolTip().isEmpty());
        }
    }
}

TEST_F(PickerInPrefix, TheImportNoticeAppearsCentredAndPaintedOnceThePickerHasGone)
{
    state.run.realweather = 1;
    Form7& picker = open(PickerMode::ReportFile);
    picker.Dir2_Change(demo() / "WEATHER");
    // The file is selected by clicking it in the WEATHER folder, like any other report.
    click(picker, "metar_time.txt");  // bare line feeds: the import repairs them behind the notice
    picker.Command1->click();
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    // The picker is already hidden when the notice loads.
    EXPECT_FALSE(notice.pickerVisibleAtLoad);
    EXPECT_GT(notice.paintsBeforeClose, 0);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Notice size used for centring: on a 1920×1080 area at 0,0 it expects x=(1920−300)/2=810 and
    // y=(1080−64)/2=508, within 12 and 40 pixels.
    const QSize size(300, 64);
    EXPECT_NEAR(notice.position.x(), screen.x() + (screen.width() - size.width()) / 2, 12);
    EXPECT_NEAR(notice.position.y(), screen.y() + (screen.height() - size.height()) / 2, 40);
    // The import closed the notice and left Form11 loaded.
    EXPECT_FALSE(forms->isLoaded<Form13>());
    EXPECT_TRUE(forms->isLoaded<Form11>());
}

TEST_F(PickerInPrefix, APickerWhoseImportFailsComesBackBeforeItsMessage)
{
    state.run.realweather = 1;
    Form7& picker = open(PickerMode::ReportFile);
    picker.Dir2_Change(demo() / "WEATHER");
    click(picker, "metar.rwx");
    // The working copy cannot be written: a folder has its name.
    fs::create_directories(state.programfolder / "temp.rwx" / "in the way");
    picker.Command1->click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, importFailedMessage);
    // The picker is visible again when the failure message appears, and Form11 is never loaded.
    EXPECT_EQ(ui.pickerVisibleAtMessage, std::vector<bool>{true});
    EXPECT_TRUE(forms->isVisible<Form7>());
    EXPECT_FALSE(forms->isLoaded<Form11>());
}

}  // namespace
}  // namespace zr
