/*
 * Exercises FilePicker, the dialog logic that chooses a flight situation file, a weather report
 * file, or the FSClouds and texture folders, against a temporary program folder, a scripted UI
 * that records each message shown, and seams that record the import and help calls. Each test
 * fills AppState, opens a picker in one mode through load(), drives it with fileClicked,
 * folderChanged, edits to view().Text1, ok(), cancel() or help(), and then checks the view, the
 * settings in AppState, the messages shown and the configuration file on disk. Many cases use
 * names in letters Windows-1252 cannot hold, or names whose stored text would not lead back to
 * them. These must be refused with a message while the picker stays open and nothing is stored.
 */
#include "airports/file_picker.h"

#include <gtest/gtest.h>

#include "airports/airport_selection.h"
#include "airports/report_format.h"
#include "core/app_config.h"
#include "core/config.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/winpath.h"
#include "tests/fixtures/awkward_names.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/report_fixtures.h"
#include "tests/fixtures/scoped_environment.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Stands in for the picker's outside actions: each call is recorded by name so tests can count or
// list them, and the import's result comes from importSucceeds.
class RecordingPickerSeams : public FilePickerSeams, public CallRecorder {
public:
    // When false, the import reports failure, so a test can see that ok() then returns false and
    // keeps the picker open.
    bool importSucceeds = true;
    bool loadrealweatherfile() override
    {
        record("loadrealweatherfile");
        return importSucceeds;
    }
    void openHelp() override { record("help"); }
};

// Each test gets a fresh temporary folder as its program folder, so the configuration file at
// configPath(tmp.path()) starts absent and a test can check whether it was written.
class FilePickerTest : public ::testing::Test {
protected:
    TempFolder tmp;
    AppState state;
    ScriptedUi ui;
    RecordingPickerSeams seams;

    void SetUp() override
    {
        state.programfolder = tmp.path();
        // FS98 mode; the situation-file captions and Label5 texts checked below name FS98.
        state.modes.fs98 = 1;
    }
    // Builds a picker over the fixture's shared state, ui and seams and calls load() before
    // returning it, so the view already holds its opening texts. Pickers built one after another
    // see what earlier ones left in state.
    FilePicker picker(PickerMode mode)
    {
        FilePicker p(state, ui, seams, mode);
        p.load();
        return p;
    }
    // Keeps only the displayed names, in list order, so a whole listing can be compared with one
    // vector.
    static std::vector<std::string> shown(const std::vector<FileListEntry>& entries)
    {
        std::vector<std::string> names;
        for (const FileListEntry& e : entries)
            names.push_back(e.shown);
        return names;
    }
};

// Names in letters Windows-1252 cannot hold (Cyrillic, Chinese), beside Western European ones.
const std::string cyrillicFolder = "Полёт";
const std::string cyrillicReport = "погода.txt";
const std::string chineseReport = "天气.txt";
const std::string accentedReport = "météo.txt";

// With pickermode 0, realweather chooses between the situation file (0) and the report file (1).
// Pickermode 1 gives the FSClouds folder and 2 the texture folder.
TEST_F(FilePickerTest, ModesFollowPickermodeAndRealweather)
{
    struct Case {
        int pickermode, realweather;
        PickerMode mode;
    };
    for (Case c : {Case{0, 0, PickerMode::SituationFile}, Case{0, 1, PickerMode::ReportFile},
                   Case{1, 1, PickerMode::FscloudsFolder}, Case{2, 0, PickerMode::TextureFolder}}) {
        state.pickermode = c.pickermode;
        state.run.realweather = c.realweather;
        // Streaming both inputs names the failing case in the test output.
        EXPECT_EQ(pickerModeFor(state), c.mode) << c.pickermode << c.realweather;
    }
}

// Builds a Wine prefix whose dosdevices entry links e: to a real folder, so driveRoot("e:")
// resolves. The click sets the source and puts the zirrak.stn working file in the same folder,
// with the drive letter upper-cased.
TEST_F(FilePickerTest, ASituationFileClickPutsTheWorkingFileBesideIt)
{
    // E: of the Wine prefix.
    fs::create_directories(tmp.path() / "prefix" / "dosdevices");
    fs::create_directories(tmp.path() / "e-drive");
    fs::create_directory_symlink(tmp.path() / "e-drive", tmp.path() / "prefix" / "dosdevices" / "e:");
    ScopedEnvironment wine("WINEPREFIX", (tmp.path() / "prefix").string());
    // A target left from before must be replaced by the click, not kept.
    state.settings.targetstnfile = "x";
    FilePicker p = picker(PickerMode::SituationFile);
    EXPECT_EQ(p.view().caption, "ZIRRAK (Version 2.6) - Change Flight File");
    EXPECT_NE(p.view().Label2.find("for FS98"), std::string::npos);
    p.fileClicked("e:", driveRoot("e:") / "FS98" / "PILOTS", "LAST.STN");
    EXPECT_EQ(state.settings.sourcestnfile, "E:\\FS98\\PILOTS\\LAST.STN");
    EXPECT_EQ(state.settings.targetstnfile, "E:\\FS98\\PILOTS\\zirrak.stn");
    EXPECT_EQ(p.view().Text1, "E:\\FS98\\PILOTS\\LAST.STN");
    // Label5 shows the target upper-cased, so zirrak.stn reads ZIRRAK.STN.
    EXPECT_EQ(p.view().Label5, "Weather information will be written to E:\\FS98\\PILOTS\\ZIRRAK.STN! You have to load "
                               "this flight file within FS98!");
}

// OK on an existing situation file shows no message and writes the configuration file. It leaves
// both the program folder's test.stn and the chosen file unchanged and sets stationslisted to 1.
TEST_F(FilePickerTest, SituationOkTestsExistenceWithoutTouchingTestStn)
{
    fs::path last = tmp.file("PILOTS/LAST.STN", "situation");
    fs::path probe = tmp.file("test.stn", "SENTINEL test.stn of the user");
    FilePicker p = picker(PickerMode::SituationFile);
    p.fileClicked(std::string(defaultDrive), tmp.path() / "PILOTS", "LAST.STN");
    state.pickermode = 0;
    EXPECT_TRUE(p.ok());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(readFile(probe), "SENTINEL test.stn of the user");
    EXPECT_EQ(state.report.stationslisted, 1);
    EXPECT_TRUE(fs::exists(configPath(tmp.path())));
    EXPECT_EQ(readFile(last), "situation");
}

// A typed name becomes the source exactly as typed. The target is zirrak.stn in the typed name's
// folder and keeps the typed form: slashes, case, or a path relative to the program folder. The
// configuration file holds the same text.
TEST_F(FilePickerTest, ATypedSituationFileGetsTheWorkingCopyBesideIt)
{
    // The program folder's own situation file is only the target of the click that is later
    // cancelled.
    tmp.file("last95.stn", "program folder's situation");
    const fs::path pilots = tmp.path() / "sim" / "PILOTS";
    tmp.file("sim/PILOTS/LAST.STN", "simulator's situation");
    const std::string folder = folderSettingTextUtf8(defaultDrive, pilots);
    struct Case {
        const char* why;
        std::string typed, target;
    } cases[] = {
        {"as the picker shows it", folder + "\\LAST.STN", folder + "\\zirrak.stn"},
        {"forward slashes, other case", "c:" + (tmp.path() / "sim" / "pilots" / "last.stn").string(),
         "c:" + (tmp.path() / "sim" / "pilots").string() + "/zirrak.stn"},
        {"relative to the program folder", "sim\\PILOTS\\LAST.STN", "sim\\PILOTS\\zirrak.stn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A click in the program folder and Cancel keep nothing; then the picker again with a
        // typed name.
        state.settings.sourcestnfile = "C:\\OLD\\LAST.STN";
        state.settings.targetstnfile = "C:\\OLD\\zirrak.stn";
        FilePicker clicked = picker(PickerMode::SituationFile);
        clicked.fileClicked(std::string(defaultDrive), tmp.path(), "last95.stn");
        // A click followed by Cancel must leave the settings as they were before the click.
        clicked.cancel();
        EXPECT_EQ(state.settings.sourcestnfile, "C:\\OLD\\LAST.STN");
        EXPECT_EQ(state.settings.targetstnfile, "C:\\OLD\\zirrak.stn");
        FilePicker p = picker(PickerMode::SituationFile);
        // A newly opened picker shows the stored source in its name box.
        EXPECT_EQ(p.view().Text1, "C:\\OLD\\LAST.STN");
        p.view().Text1 = c.typed;
        ASSERT_TRUE(p.ok());
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(state.settings.sourcestnfile, c.typed);
        EXPECT_EQ(state.settings.targetstnfile, c.target);
        // Whatever form was typed, the target resolves to PILOTS/zirrak.stn under the temporary
        // folder.
        EXPECT_EQ(resolveWinPath(state.settings.targetstnfile, tmp.path()), pilots / "zirrak.stn");
        // For example, the relative case stores sim\PILOTS\zirrak.stn and Label5 shows
        // SIM\PILOTS\ZIRRAK.STN.
        EXPECT_EQ(p.view().Label5, "Weather information will be written to " + upperCase(c.target) +
                                       "! You have to load this flight file within FS98!");
        SettingsRecord file;
        readConfigFile(configPath(tmp.path()), file);
        EXPECT_EQ(file.targetstnfile, c.target);
    }
    // No pick, typed or clicked, writes to the simulator's own situation file.
    EXPECT_EQ(readFile(pilots / "LAST.STN"), "simulator's situation");
}

// Choosing the working file itself as the source is refused with workingFileChosenMessage, and the
// working file keeps its content.
TEST_F(FilePickerTest, TheWorkingFileIsRefusedAsSource)
{
    fs::path working = tmp.file("PILOTS/zirrak.stn", "working");
    FilePicker p = picker(PickerMode::SituationFile);
    p.fileClicked(std::string(defaultDrive), tmp.path() / "PILOTS", "zirrak.stn");
    EXPECT_FALSE(p.ok());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, workingFileChosenMessage(state.settings.targetstnfile));
    EXPECT_EQ(readFile(working), "working");

    // Typed, in another case, from another folder's setting.
    state.settings.targetstnfile = "C:\\ELSEWHERE\\zirrak.stn";
    p.view().Text1 = folderSettingTextUtf8(defaultDrive, tmp.path() / "PILOTS") + "\\ZIRRAK.STN";
    EXPECT_FALSE(p.ok());
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].text, workingFileChosenMessage(folderSettingTextUtf8(defaultDrive, tmp.path() / "PILOTS") +
                                                         "\\zirrak.stn"));
    EXPECT_EQ(readFile(working), "working");
}

// A typed source that does not exist shows one exclamation message, and ok() then throws
// ProgramEnd instead of returning.
TEST_F(FilePickerTest, AMissingSituationFileEndsTheProgram)
{
    FilePicker p = picker(PickerMode::SituationFile);
    p.view().Text1 = "C:\\NOWHERE\\LAST.STN";
    EXPECT_THROW(p.ok(), ProgramEnd);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, situationMissingMessage("C:\\NOWHERE\\LAST.STN"));
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
}

// A clicked report file is read to find its layout. Header lines before a METAR with a time group
// give MetarTimeGroupFormat, and an SA line gives SaFormat; either enables OK. A file with no
// report shows noReportText and disables OK.
TEST_F(FilePickerTest, AReportClickDetectsTheLayout)
{
    tmp.file("wx/headers.txt", "Reports\r\nof today\r\nKALD 161150Z 24010KT 9999 Q1013\r\n");
    tmp.file("wx/sa.txt", "JFK SA 1150 25 SCT 250 BKN 7 180/62/55/2710/992\r\n");
    tmp.file("wx/letter.txt", "Dear pilot,\r\nno weather here\r\n");
    tmp.file("wx/empty.txt", "");
    state.run.realweather = 1;
    FilePicker p = picker(PickerMode::ReportFile);
    EXPECT_EQ(p.view().filePattern, "*.rwx;*.htm;*.txt");
    // The listing matches the three extensions and includes empty and non-report .txt files,
    // sorted by name.
    EXPECT_EQ(shown(fileListEntries(tmp.path() / "wx", p.view().filePattern)),
              (std::vector<std::string>{"empty.txt", "headers.txt", "letter.txt", "sa.txt"}));

    p.fileClicked(std::string(defaultDrive), tmp.path() / "wx", "headers.txt");
    EXPECT_EQ(state.report.reportformat, ReportFormat::MetarTimeGroupFormat);
    // The label tells which kind of report was found.
    EXPECT_EQ(p.view().Label3, metarAvailable);
    EXPECT_TRUE(p.view().okEnabled);
    EXPECT_EQ(p.view().Text1, state.report.reportfilename);
    // The note points at this system's README, not at documents it does not have.
    EXPECT_EQ(p.view().Label2,
              "You can download real weather files from various Internet sites. See the README for more information!");

    p.fileClicked(std::string(defaultDrive), tmp.path() / "wx", "letter.txt");
    EXPECT_EQ(p.view().Label3, noReportText);
    EXPECT_FALSE(p.view().okEnabled);

    p.fileClicked(std::string(defaultDrive), tmp.path() / "wx", "empty.txt");  // leaves both as they were
    EXPECT_EQ(p.view().Label3, noReportText);
    EXPECT_FALSE(p.view().okEnabled);

    p.fileClicked(std::string(defaultDrive), tmp.path() / "wx", "sa.txt");
    EXPECT_EQ(state.report.reportformat, ReportFormat::SaFormat);
    EXPECT_EQ(p.view().Label3, saAvailable);
    EXPECT_TRUE(p.view().okEnabled);
}

// OK checks the typed name again instead of trusting an earlier click. Empty text asks for a
// report, a file without a report shows noReportText, and a missing file is reported unreadable
// without calling the import.
TEST_F(FilePickerTest, ReportOkDetectsATypedNameAgain)
{
    fs::path lf = tmp.file("wx/lf.txt", "2026/12/16 11:50\nEDDF 24010KT 9999 Q1013\n");
    tmp.file("wx/letter.txt", "no weather\r\n");
    state.run.realweather = 1;
    FilePicker p = picker(PickerMode::ReportFile);

    p.view().Text1 = "";
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(ui.shown.back().text, selectReportMessage);

    p.view().Text1 = (tmp.path() / "wx" / "letter.txt").string();
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.view().Label3, noReportText);

    p.view().Text1 = (tmp.path() / "wx" / "missing.txt").string();
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(ui.shown.back().text, reportUnreadableMessage(p.view().Text1));
    EXPECT_EQ(seams.count("loadrealweatherfile"), 0);

    // A file with a date line and no time group is read as MetarNoTimeFormat. Only then is the
    // import called once, and stationslisted is set to 1.
    p.view().Text1 = lf.string();
    state.pickermode = 0;
    EXPECT_TRUE(p.ok());
    EXPECT_EQ(state.report.reportformat, ReportFormat::MetarNoTimeFormat);
    EXPECT_EQ(seams.calls, (std::vector<std::string>{"loadrealweatherfile"}));
    EXPECT_EQ(state.report.stationslisted, 1);

    seams.importSucceeds = false;  // the import said why; the picker stays
    EXPECT_FALSE(p.ok());
}

// Files and folders with Cyrillic, Chinese and accented names are listed with their display text,
// and each entry's name opens the real file.
TEST_F(FilePickerTest, ListsShowFileAndFolderNamesInAnyLetters)
{
    for (const std::string& name : {cyrillicReport, chineseReport, accentedReport, std::string("zulu.TXT")})
        tmp.file("wx/" + name, "KALD 161150Z 24010KT 9999 Q1013\r\n");
    // The .doc file does not match the pattern, and the subfolders are not files, so neither
    // appears among the files.
    tmp.file("wx/notes.doc", "not a report");
    for (const std::string& folder : {cyrillicFolder, std::string("天气"), std::string("Übung"), std::string("alpha")})
        fs::create_directories(tmp.path() / "wx" / folder);

    // Western European names first, in their letters' order without regard to case; the others
    // after them.
    const std::vector<FileListEntry> files = fileListEntries(tmp.path() / "wx", "*.rwx;*.htm;*.txt");
    EXPECT_EQ(shown(files), (std::vector<std::string>{accentedReport, "zulu.TXT", cyrillicReport, chineseReport}));
    // e.name is the path used to open the file, kept apart from e.shown, the text displayed.
    for (const FileListEntry& e : files)
        EXPECT_TRUE(fs::is_regular_file(tmp.path() / "wx" / e.name)) << e.shown;

    const FolderListing listing = folderListing(tmp.path() / "wx");
    std::vector<std::string> folders;
    for (const FolderEntry& sub : listing.subfolders) {
        folders.push_back(sub.name);
        EXPECT_EQ(sub.folder, tmp.path() / "wx" / sub.name);
    }
    // Subfolders follow the same order as files: Western European names first, ignoring case, then
    // the others.
    EXPECT_EQ(folders, (std::vector<std::string>{"alpha", "Übung", cyrillicFolder, "天气"}));
    const FolderListing inside = folderListing(tmp.path() / "wx" / cyrillicFolder);
    // The last ancestor in a folder's listing is that folder itself.
    EXPECT_EQ(inside.ancestors.back().name, cyrillicFolder);
}

TEST_F(FilePickerTest, ASituationFileTheConfigurationCannotNameIsRefusedAndThePickerStays)
{
    tmp.file("fs98/PILOTS/LAST.STN", "situation");
    tmp.file(cyrillicFolder + "/PILOTS/LAST.STN", "situation in a Cyrillic folder");
    tmp.file("fs98/PILOTS/天气.stn", "situation with a Chinese name");
    tmp.file("Übung/PILOTS/LAST.STN", "situation in a German folder");
    const std::string before = "C:\\FS98\\PILOTS\\LAST.STN", beforeTarget = "C:\\FS98\\PILOTS\\zirrak.stn";
    const std::string c = std::string(defaultDrive);
    struct Case {
        const char* why;
        fs::path folder, name;
    } refused[] = {
        {"a Cyrillic folder", tmp.path() / cyrillicFolder / "PILOTS", "LAST.STN"},
        {"a Chinese file name", tmp.path() / "fs98" / "PILOTS", "天气.stn"},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.why);
        ui.shown.clear();
        state.settings.sourcestnfile = before;
        state.settings.targetstnfile = beforeTarget;
        FilePicker p = picker(PickerMode::SituationFile);
        // The first, fitting click takes its name. The refused click that follows must put the
        // settings and Label5 back to what they were before both clicks.
        p.fileClicked(c, tmp.path() / "fs98" / "PILOTS", "LAST.STN");  // first a name that fits
        p.fileClicked(c, k.folder, k.name);
        // The name box shows the name as it is; nothing is taken, and no file is named as the target.
        const std::string shownName = folderSettingTextUtf8(c, k.folder) + "\\" + k.name.string();
        EXPECT_EQ(p.view().Text1, shownName);
        EXPECT_EQ(state.settings.sourcestnfile, before);
        EXPECT_EQ(state.settings.targetstnfile, beforeTarget);
        EXPECT_EQ(p.view().Label5, "");
        // OK says why and keeps the picker open; the program goes on and nothing is stored.
        EXPECT_FALSE(p.ok());
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, unstorableNameMessage(shownName));
        // The message is flagged as UTF-8 so the Cyrillic or Chinese letters display.
        EXPECT_TRUE(ui.shown[0].utf8);
        EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(ui.shown[0].title, "ZIRRAK");
        EXPECT_EQ(state.settings.sourcestnfile, before);
        EXPECT_EQ(state.settings.targetstnfile, beforeTarget);
        // A refused name leaves no configuration file behind.
        EXPECT_FALSE(fs::exists(configPath(tmp.path())));
        // Typed, the same.
        p.view().Text1 = "C:\\" + cyrillicFolder + "\\LAST.STN";
        EXPECT_FALSE(p.ok());
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_EQ(ui.shown[1].text, unstorableNameMessage("C:\\" + cyrillicFolder + "\\LAST.STN"));
        EXPECT_FALSE(fs::exists(configPath(tmp.path())));
    }
    EXPECT_EQ(unstorableNameMessage("C:\\Полёт\\PILOTS\\LAST.STN"),
              "ZIRRAK can't store  C:\\Полёт\\PILOTS\\LAST.STN  in its configuration file, since the name uses letters "
              "the file cannot hold! Please choose a folder, or rename one, so that the whole path uses only Western "
              "European letters!");

    // A Western European name is stored in Windows-1252.
    ui.shown.clear();
    // A name whose letters all fit Windows-1252 is accepted and stored.
    FilePicker p = picker(PickerMode::SituationFile);
    p.fileClicked(c, tmp.path() / "Übung" / "PILOTS", "LAST.STN");
    EXPECT_EQ(p.view().Text1, folderSettingTextUtf8(c, tmp.path() / "Übung" / "PILOTS") + "\\LAST.STN");
    EXPECT_TRUE(p.ok());
    EXPECT_TRUE(ui.shown.empty());
    const std::string stored = utf8ToCp1252(folderSettingTextUtf8(c, tmp.path() / "Übung" / "PILOTS"));
    // The stored folder text holds the accented letter as a single Windows-1252 byte, not as its
    // UTF-8 bytes.
    EXPECT_NE(stored.find("\\\xDC" "bung\\"), std::string::npos);
    SettingsRecord file;
    readConfigFile(configPath(tmp.path()), file);
    // The configuration file holds the converted text for both the source and the target.
    EXPECT_EQ(file.sourcestnfile, stored + "\\LAST.STN");
    EXPECT_EQ(file.targetstnfile, stored + "\\zirrak.stn");
}

// Situation files of awkward names, clicked: one is taken only when the text the configuration
// file would hold leads back to it; otherwise OK says why, the picker stays open, nothing is
// stored and the program goes on.
TEST_F(FilePickerTest, ASituationFileIsTakenOnlyWhenItsStoredNameLeadsBackToIt)
{
    const std::string c(defaultDrive);
    int n = 0;
    // Each fixture name carries the fault it would cause; only names with NameFault::None are
    // expected to be taken.
    for (const fixtures::AwkwardName& a : fixtures::awkwardNames(".stn")) {
        SCOPED_TRACE(a.why);
        ui.shown.clear();
        // The configuration file is removed each round, so a refused case cannot pass because of
        // an earlier accepted one.
        fs::remove(configPath(tmp.path()));
        // Each name gets its own numbered folder so cases cannot collide.
        const fs::path folder = tmp.path() / "EDGE" / std::to_string(++n);
        fixtures::makeAwkwardName(folder, a, false);
        state.settings.sourcestnfile = "C:\\FS98\\PILOTS\\LAST.STN";
        state.settings.targetstnfile = "C:\\FS98\\PILOTS\\zirrak.stn";
        FilePicker p = picker(PickerMode::SituationFile);
        p.fileClicked(c, folder, a.name);
        const std::string shown = folderSettingTextUtf8(c, folder) + "\\" + a.name;
        EXPECT_EQ(p.view().Text1, shown);
        if (a.fault == NameFault::None) {
            EXPECT_TRUE(p.ok());
            // GoogleTest streams the message only when the check fails, so front() is read only
            // when a message was shown.
            EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
            SettingsRecord file;
            readConfigFile(configPath(tmp.path()), file);
            // The file check uses fs::equivalent, since the stored text may differ in form from
            // the path yet must resolve to the same file.
            EXPECT_TRUE(fs::equivalent(resolveWinPath(file.sourcestnfile, tmp.path()), folder / a.name));
            EXPECT_EQ(resolveWinPath(file.targetstnfile, tmp.path()), folder / "zirrak.stn");
            continue;
        }
        EXPECT_EQ(state.settings.sourcestnfile, "C:\\FS98\\PILOTS\\LAST.STN");
        EXPECT_EQ(p.view().Label5, "");
        EXPECT_FALSE(p.ok());
        ASSERT_EQ(ui.shown.size(), 1u);
        // The message is built from the fault and from the fact that a file, not a folder, was
        // chosen.
        EXPECT_EQ(ui.shown[0].text, unstorableNameMessage(shown, a.fault, ChosenKind::File));
        EXPECT_TRUE(ui.shown[0].utf8);
        EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(ui.shown[0].title, "ZIRRAK");
        EXPECT_EQ(state.settings.sourcestnfile, "C:\\FS98\\PILOTS\\LAST.STN");
        EXPECT_EQ(state.settings.targetstnfile, "C:\\FS98\\PILOTS\\zirrak.stn");
        EXPECT_FALSE(fs::exists(configPath(tmp.path())));
        // A name typed afterwards is taken as it reads.
        p.view().Text1 = folderSettingTextUtf8(c, folder) + "\\OTHER.STN";
        writeFile(folder / "other.stn", "situation");
        EXPECT_TRUE(p.ok());
        EXPECT_EQ(resolveWinPath(state.settings.sourcestnfile, tmp.path()), folder / "other.stn");
    }
    EXPECT_EQ(unstorableNameMessage("C:\\EDGE\\back\\slash.stn", NameFault::Backslash, ChosenKind::File),
              "ZIRRAK can't store  C:\\EDGE\\back\\slash.stn  in its configuration file, since a name in it holds a "
              "backslash, which separates folders in the file! Please choose another file, or rename the one whose "
              "name holds the backslash!");
}

// FSClouds and texture folders of awkward names: each is stored only when the configuration's
// text leads back to it; otherwise the user is told why and the picker goes on looking.
TEST_F(FilePickerTest, AFolderIsStoredOnlyWhenItsStoredNameLeadsBackToIt)
{
    const std::string c(defaultDrive);
    int n = 0;
    // No extension is given, because these names are used for folders.
    for (const fixtures::AwkwardName& a : fixtures::awkwardNames("")) {
        SCOPED_TRACE(a.why);
        const fs::path folder = tmp.path() / std::to_string(++n);
        fixtures::makeAwkwardName(folder / "clouds", a, true, "ccir.cld");
        fixtures::makeAwkwardName(folder / "texture", a, true, "CLOUDS.R8");
        ui.shown.clear();
        state.settings.fscloudsdir = "C:\\BEFORE";
        state.settings.fstexturedir = "C:\\BEFORE\\TEXTURE";
        state.pickermode = 1;
        FilePicker p = picker(PickerMode::FscloudsFolder);
        const fs::path clouds = folder / "clouds" / a.name, texture = folder / "texture" / a.name;
        // An accepted FSClouds folder is stored and moves the picker on to texture mode.
        p.folderChanged(clouds, c);
        if (a.fault == NameFault::None) {
            EXPECT_EQ(p.mode(), PickerMode::TextureFolder);
            EXPECT_TRUE(fs::equivalent(resolveWinPath(state.settings.fscloudsdir, tmp.path()), clouds));
            p.folderChanged(texture, c);
            EXPECT_TRUE(p.view().okEnabled);
            EXPECT_TRUE(fs::equivalent(resolveWinPath(state.settings.fstexturedir, tmp.path()), texture));
            EXPECT_EQ(ui.shown.back().text, texturesFoundMessage);
            continue;
        }
        // A refused FSClouds folder shows exactly one message and leaves the mode, pickermode and
        // fscloudsdir unchanged.
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text,
                  unstorableNameMessage(folderSettingTextUtf8(c, clouds), a.fault, ChosenKind::Folder));
        EXPECT_TRUE(ui.shown[0].utf8);
        EXPECT_EQ(p.mode(), PickerMode::FscloudsFolder);
        EXPECT_EQ(state.pickermode, 1);
        EXPECT_EQ(state.settings.fscloudsdir, "C:\\BEFORE");

        // A refused clouds folder never reaches texture mode, so a separate texture-mode picker
        // checks that refusal.
        state.pickermode = 2;
        FilePicker t = picker(PickerMode::TextureFolder);
        ui.shown.clear();
        t.folderChanged(texture, c);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text,
                  unstorableNameMessage(folderSettingTextUtf8(c, texture), a.fault, ChosenKind::Folder));
        EXPECT_EQ(state.settings.fstexturedir, "C:\\BEFORE\\TEXTURE");
    }
    // None of the folder choices in the loop wrote the configuration file.
    EXPECT_FALSE(fs::exists(configPath(tmp.path())));
}

// The report is opened through the path the list gave, so names in any letters, bytes that are not
// UTF-8, and a backslash inside a name all read the same content.
TEST_F(FilePickerTest, AReportFileIsReadThroughThePathItWasListedBy)
{
    const std::string report = fixtures::benchmarkReportFile(8);
    const fs::path wx = tmp.path() / cyrillicFolder / "WEATHER";
    // Names of any letters, bytes that are no UTF-8, a backslash: the list's path finds each.
    const std::vector<std::string> names = {cyrillicReport, chineseReport, accentedReport, "m\xE9t\xE9o.txt",
                                            "back\\slash.txt"};
    fs::create_directories(wx);
    for (const std::string& name : names)
        writeFile(wx / name, report);
    state.run.realweather = 1;
    const std::vector<FileListEntry> files = fileListEntries(wx, "*.rwx;*.htm;*.txt");
    // Each written name becomes exactly one list entry, none dropped or merged.
    ASSERT_EQ(files.size(), names.size());
    for (const FileListEntry& entry : files) {
        SCOPED_TRACE(entry.shown);
        seams.calls.clear();
        FilePicker p = picker(PickerMode::ReportFile);
        p.fileClicked(std::string(defaultDrive), wx, entry.name);
        EXPECT_EQ(p.view().Text1, folderSettingTextUtf8(defaultDrive, wx) + "\\" + entry.name.string());
        EXPECT_EQ(p.view().Label3, metarAvailable);
        EXPECT_TRUE(p.view().okEnabled);
        // reportfile holds the list entry's filesystem path, not the displayed text, so even names
        // the display text cannot express open correctly.
        EXPECT_EQ(state.report.reportfile, wx / entry.name);
        EXPECT_TRUE(p.ok());
        EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
        EXPECT_EQ(state.report.reportformat, ReportFormat::MetarTimeGroupFormat);
        EXPECT_EQ(state.report.reportfile, wx / entry.name);
        EXPECT_EQ(seams.calls, std::vector<std::string>{"loadrealweatherfile"});
    }

    // Opened again, the picker shows the name and reads the same file.
    FilePicker again = picker(PickerMode::ReportFile);
    EXPECT_EQ(again.view().Text1, state.report.reportfilename);
    // On reopening, OK reads the last clicked file, which is the list's last entry.
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(state.report.reportfile, wx / files.back().name);

    // A name typed in any letters is found too.
    again.view().Text1 = folderSettingTextUtf8(defaultDrive, wx) + "\\" + chineseReport;
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(state.report.reportfile, wx / chineseReport);
    EXPECT_EQ(state.report.reportfilename, again.view().Text1);
    // A typed name that does not exist is reported as unreadable in a UTF-8 message, and the
    // picker stays open.
    again.view().Text1 = folderSettingTextUtf8(defaultDrive, wx) + "\\нет.txt";
    EXPECT_FALSE(again.ok());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, reportUnreadableMessage(again.view().Text1));
    EXPECT_TRUE(ui.shown[0].utf8);
}

// A folder with Cyrillic letters is refused in both folder modes. Label1 shows folderRefusedLabel,
// OK stays disabled and the setting stays empty, while a fitting clouds folder still leads on to
// texture mode.
TEST_F(FilePickerTest, AFolderTheConfigurationCannotNameIsNotStored)
{
    tmp.file("Облака/ccir.cld", "cloud texture");
    tmp.file("clouds/ccir.cld", "cloud texture");
    tmp.file("Текстуры/clouds.r8", "texture");
    const std::string c = std::string(defaultDrive);
    state.pickermode = 1;
    FilePicker p = picker(PickerMode::FscloudsFolder);
    p.folderChanged(tmp.path() / "Облака", c);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, unstorableNameMessage(folderSettingTextUtf8(c, tmp.path() / "Облака")));
    EXPECT_TRUE(ui.shown[0].utf8);
    EXPECT_EQ(p.view().Label1, folderRefusedLabel);
    EXPECT_EQ(p.mode(), PickerMode::FscloudsFolder);
    EXPECT_EQ(state.pickermode, 1);
    // The setting stays empty as in a fresh AppState, because the refused folder was not stored.
    EXPECT_EQ(state.settings.fscloudsdir, "");
    EXPECT_FALSE(p.view().okEnabled);

    p.folderChanged(tmp.path() / "clouds", c);
    EXPECT_EQ(p.mode(), PickerMode::TextureFolder);
    ui.shown.clear();
    p.folderChanged(tmp.path() / "Текстуры", c);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, unstorableNameMessage(folderSettingTextUtf8(c, tmp.path() / "Текстуры")));
    EXPECT_EQ(state.settings.fstexturedir, "");
    EXPECT_EQ(p.view().Label1, folderRefusedLabel);
    EXPECT_FALSE(p.view().okEnabled);
}

// The flow goes from the FSClouds folder to the texture folder. A folder without the cloud file
// says so and hides label6. A folder with it stores the setting, switches to texture mode with
// pickermode 2, and still leaves OK disabled. A folder holding CLOUDS.R8 enables OK, and ok() sets
// pickermode back to 0.
TEST_F(FilePickerTest, FscloudsFolderLeadsToTheTextureFolder)
{
    tmp.file("clouds/CCIR.CLD", "cloud texture");
    tmp.file("fs/texture/CLOUDS.R8", "texture");
    state.pickermode = 1;
    FilePicker p = picker(PickerMode::FscloudsFolder);
    EXPECT_FALSE(p.view().okEnabled);
    EXPECT_TRUE(p.view().label6Visible);

    p.folderChanged(tmp.path(), std::string(defaultDrive));
    EXPECT_EQ(p.view().Label1, "THERE ARE NO FSCLOUDS FILES IN THIS DIRECTORY!");
    EXPECT_FALSE(p.view().label6Visible);

    p.folderChanged(tmp.path() / "clouds", std::string(defaultDrive));
    EXPECT_EQ(p.mode(), PickerMode::TextureFolder);
    EXPECT_EQ(state.pickermode, 2);
    EXPECT_EQ(state.settings.fscloudsdir, folderSettingTextUtf8(defaultDrive, tmp.path() / "clouds"));
    EXPECT_EQ(ui.shown.back().text, fscloudsFoundMessage);
    EXPECT_EQ(ui.shown.back().title, foundTitle);
    EXPECT_FALSE(p.view().okEnabled);

    p.folderChanged(tmp.path() / "fs" / "texture", std::string(defaultDrive));
    EXPECT_TRUE(p.view().okEnabled);
    EXPECT_EQ(p.view().Label1, "FOUND!");
    EXPECT_EQ(state.settings.fstexturedir, folderSettingTextUtf8(defaultDrive, tmp.path() / "fs" / "texture"));
    EXPECT_TRUE(p.ok());
    EXPECT_EQ(state.pickermode, 0);
}

TEST_F(FilePickerTest, HelpTopics)
{
    struct Case {
        PickerMode mode;
        int realweather, topic;
    };
    // The topic follows what the picker chooses: Configure STN-File after a real-weather run
    // (realweather still 1) chooses the situation file.
    for (Case c : {Case{PickerMode::SituationFile, 0, 6}, Case{PickerMode::SituationFile, 1, 6},
                   Case{PickerMode::ReportFile, 1, 7}, Case{PickerMode::TextureFolder, 1, 10},
                   Case{PickerMode::FscloudsFolder, 0, 10}}) {
        state.run.realweather = c.realweather;
        // Each help() call goes through the seams, so five cases give five recorded calls.
        picker(c.mode).help();
        EXPECT_EQ(state.helptopic, c.topic) << c.realweather;
    }
    EXPECT_EQ(seams.count("help"), 5);
}

}  // namespace
}  // namespace zr
