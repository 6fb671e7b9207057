/*
 * Tests the advanced weather settings window (Form20), which a FormRegistry builds from a factory.
 * The window reads a config file written into a temporary program folder, shows its messages
 * through a scripted UI and calls a recorder for help and the update dialog. Each test calls
 * open(), which writes the fixture's SettingsRecord before the window loads, so the window starts
 * from known values. The tests cover captions and slider ranges, loading without side effects, how
 * sliders and check boxes reach state.settings and the saved file, and that Cancel or Escape save
 * nothing.
 */
#include "live/advanced_settings_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/app_config.h"
#include "platform/ui.h"
#include "tests/fixtures/call_recorder.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

// One object serves both as the window's seams and as its update dialog. Every call is stored by
// name through CallRecorder, so a test compares the whole sequence in calls.
class RecordingSeams final : public AdvancedSettingsSeams, public UpdateDialog, public CallRecorder {
public:
    void openHelp() override { record("help"); }
    void openUpdateDialog() override { record("updateDialog"); }
};

// Runs the event loop while a message box shows, as a modal box does, for a while.
void runEventsFor(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    // Each pass handles events for at most 20 ms, so timers such as a scroll bar's auto-repeat can
    // fire during the wait, as they would under a real modal box.
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Before each scripted answer this double keeps the event loop running for modalFor milliseconds.
// With the default of 0 a box answers at once, like a plain ScriptedUi.
class ModalScriptedUi final : public ScriptedUi {
public:
    int modalFor = 0;  // milliseconds each box stays open
    Answer msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override
    {
        runEventsFor(modalFor);
        return ScriptedUi::msgBox(text, buttons, icon, title);
    }
};

class AdvancedSettingsWindowTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    TempFolder tmp;
    AppState state;
    ModalScriptedUi ui;
    RecordingSeams seams;
    // The registry is held by pointer so that TearDown can destroy it at a chosen point: after
    // detaching it from the application and before the deferred deletions are flushed.
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();
    SettingsRecord file;

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(forms.get());
        state.programfolder = tmp.path();
        state.modes.moreareas = 1;
        file.airportsetting = "c";
        file.fs98setting = "yes";
        file.ipcsetting = "yes";
        file.showersetting = "yes";
        // The numbers are written padded with blanks, as in the real file. The window must parse "
        // 10 " as 10 to place the interval slider there.
        file.updateminutes = " 10 ";
        file.weatherchanges = " 0 ";
        file.barometerupdate = " 1 ";
        file.showercover = " 6 ";
        file.minimumvisibility = " 2000 ";
        file.fsdirectory = "C:\\FS98";
        // The same seams object is passed for both of the window's collaborator roles.
        forms->add<Form20>([this] { return new Form20(state, ui, seams, seams, *forms); });
    }
    void TearDown() override
    {
        app.setForms(nullptr);
        // The order matters: the application stops referring to the registry, the registry goes,
        // and then the deletions it queued are carried out.
        forms.reset();
        processDeletions();
    }
    Form20& open()
    {
        // The file must exist before show, because Form20 reads its values while loading.
        writeConfigFile(configPath(tmp.path()), file);
        return forms->show<Form20>();
    }
    // This is the config file that Save writes into the temporary program folder.
    std::string written() const { return tmp.read("zirrak26.cfg"); }
};

TEST_F(AdvancedSettingsWindowTest, ShowsItsControls)
{
    Form20& f = open();
    EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6) - Advanced Weather Settings");
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {f.Check1, "Showers possible"}, {f.Check2, "No Showers"},         {f.Check3, "Random Weather Change"},
        {f.Check4, "Normal Changes"},   {f.Check5, "Significant Changes"}, {f.Check6, "Barometer Change"},
    };
    for (auto [box, caption] : boxes)
        EXPECT_EQ(box->text(), caption);
    QStringList frames;
    for (QGroupBox* g : f.findChildren<QGroupBox*>())
        frames << g->title();
    EXPECT_EQ(frames, (QStringList{"Showers", "Weather Change Intervals", "Weather Changes", "Visibility"}));
    EXPECT_EQ(f.Label1->text(), "Weather changes every");
    EXPECT_EQ(f.Label2->text(), "minutes");
    EXPECT_EQ(f.Label4->text(), "Showers possible with a coverage of at least");
    EXPECT_EQ(f.Label5->text(), "%");
    EXPECT_EQ(f.Label6->text(), "Minimum Visibility:");
    EXPECT_EQ(f.Label3->text(), "To configure the main weather settings, please choose \"CONFIGURATION\" or \"BASIC "
                                "WEATHER SETTINGS\" in the main screen! ");
    // The hint label is coloured red through its style sheet, so the test looks for that word
    // there.
    EXPECT_NE(f.Label3->styleSheet().indexOf("red"), -1);
    EXPECT_EQ(f.Command2->text(), "&Save Settings");
    EXPECT_EQ(f.Command2->toolTip(), "Changes are saved and are used now");
    EXPECT_EQ(f.Command1->text(), "&Cancel");
    EXPECT_EQ(f.Command1->toolTip(), "No changes are made");
    EXPECT_EQ(f.Command3->text(), "?");
    EXPECT_EQ(f.Command3->toolTip(), "Help");
    EXPECT_EQ(f.HScroll1->minimum(), 4);
    EXPECT_EQ(f.HScroll1->maximum(), 45);
    EXPECT_EQ(f.HScroll2->minimum(), 4);
    EXPECT_EQ(f.HScroll2->maximum(), 8);
    EXPECT_EQ(f.HScroll3->minimum(), 0);
    EXPECT_EQ(f.HScroll3->maximum(), 18);
    // Text1 only displays the interval, so the user can't type into it.
    EXPECT_FALSE(f.Text1->isEnabled());
}

TEST_F(AdvancedSettingsWindowTest, LoadPositionsTheSlidersWithoutRunningTheirChange)
{
    Form20& f = open();
    // Loading places the sliders from the file: 10 minutes, shower cover 6 and minimum visibility
    // 2000 give values 10, 6 and 3. Text2 then shows 6 of 8 as "75" percent.
    EXPECT_EQ(f.HScroll1->value(), 10);
    EXPECT_EQ(f.HScroll2->value(), 6);
    EXPECT_EQ(f.HScroll3->value(), 3);
    EXPECT_EQ(f.Text1->text(), "10");
    EXPECT_EQ(f.Text2->text(), "75");
    EXPECT_EQ(f.Text3->text(), "32 km (20 mi)");
    EXPECT_TRUE(f.Check1->isChecked());
    EXPECT_TRUE(f.Check4->isChecked());
    EXPECT_TRUE(f.Check6->isChecked());
    // The interval slider's Change would have switched the airports and said so.
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(state.settings.airportsetting, "c");

    f.Command2->click();
    processDeletions();
    EXPECT_FALSE(forms->isLoaded<Form20>());
    // Saving unchanged values writes the fixture's record, with minimum visibility stored as the
    // number 2000.
    EXPECT_EQ(written(), formatConfig([&] {
                  SettingsRecord s = file;
                  s.minimumvisibility = SettingValue::number(2000);
                  return s;
              }()));
}

TEST_F(AdvancedSettingsWindowTest, MovingTheSlidersChangesTheSettings)
{
    Form20& f = open();
    // setValue emits valueChanged, so the change handler runs. Moving to 25 minutes switches the
    // departure airport setting from "c" to "a" and shows exactly one message about it.
    f.HScroll1->setValue(25);  // as a drag does
    EXPECT_EQ(f.Text1->text(), "25");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(state.settings.airportsetting, "a");
    f.HScroll2->setValue(8);
    EXPECT_EQ(f.Text2->text(), "100");
    f.HScroll3->setValue(0);
    EXPECT_EQ(f.Text3->text(), "random");
    f.Command2->click();
    const std::string cfg = written();
    EXPECT_NE(cfg.find("[Weather Update Minutes]\r\n 25 \r\n"), std::string::npos);
    EXPECT_NE(cfg.find("[Possibility of showers]\r\n 8 \r\n"), std::string::npos);
    // Visibility slider 0 shows "random" in Text3 and is saved as 6.
    EXPECT_NE(cfg.find("[Minimum visibility]\r\n 6 \r\n"), std::string::npos);
    EXPECT_NE(cfg.find("[Departure Airport]\r\na\r\n"), std::string::npos);
}

TEST_F(AdvancedSettingsWindowTest, ASliderLetsGoWhenItsChangeShowedAMessage)
{
    Form20& f = open();
    // A press on the right arrow steps once; the message the step raises takes the button's
    // release, so the bar must not go on stepping, neither while the box shows nor after.
    ui.modalFor = 800;  // longer than the bar's delay before it repeats
    // This point, 4 pixels inside the right edge at mid-height, lies on the scroll bar's right
    // arrow.
    const QPointF arrow(f.HScroll1->width() - 4, f.HScroll1->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, arrow, f.HScroll1->mapToGlobal(arrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.HScroll1, &press);
    // One press steps the value once, from 10 to 11, and that step raises the airport message.
    EXPECT_EQ(f.HScroll1->value(), 11);
    ASSERT_EQ(ui.shown.size(), 1u);
    // A further 800 ms after the box closes would show any repeat stepping that went on after the
    // press.
    runEventsFor(800);
    EXPECT_EQ(f.HScroll1->value(), 11);
    EXPECT_EQ(f.Text1->text(), "11");
}

TEST_F(AdvancedSettingsWindowTest, BoxesEnableTheirControls)
{
    Form20& f = open();
    // Check1 and Check2 exclude each other. No Showers disables the shower slider, its box and
    // both of its labels.
    f.Check2->click();
    EXPECT_FALSE(f.Check1->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{f.HScroll2, f.Text2, f.Label4, f.Label5})
        EXPECT_FALSE(w->isEnabled());
    f.Check1->click();
    for (QWidget* w : std::initializer_list<QWidget*>{f.HScroll2, f.Text2, f.Label4, f.Label5})
        EXPECT_TRUE(w->isEnabled());

    // Random Weather Change disables the interval controls and blanks Text1 to a single space.
    f.Check3->click();
    EXPECT_FALSE(f.HScroll1->isEnabled());
    EXPECT_FALSE(f.Label1->isEnabled());
    EXPECT_EQ(f.Text1->text(), " ");
    // Significant Changes clears Normal Changes but leaves Random Weather Change checked.
    f.Check5->click();
    EXPECT_FALSE(f.Check4->isChecked());
    EXPECT_TRUE(f.Check3->isChecked());
    // Unchecking the barometer box stores the number 0 in the settings and shows no message.
    f.Check6->click();
    EXPECT_EQ(state.settings.barometerupdate, SettingValue::number(0));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(AdvancedSettingsWindowTest, CancelAndEscapeCloseWithoutWriting)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        Form20& f = open();
        // The window needs focus so that the Escape key press reaches it.
        activate(f);
        const std::string before = written();
        f.Check5->click();
        if (escape) {
            f.Check5->setFocus();
            pressKey(f, Qt::Key_Escape);
        } else
            f.Command1->click();
        processDeletions();
        EXPECT_FALSE(forms->isLoaded<Form20>());
        // The file is compared with its state right after open, so the Check5 change must not have
        // been saved.
        EXPECT_EQ(written(), before);
    }
}

TEST_F(AdvancedSettingsWindowTest, HelpButton)
{
    Form20& f = open();
    f.Command3->click();
    // The help topic is set before the help seam is called, so the help that opens sees topic 11.
    EXPECT_EQ(state.helptopic, 11);
    EXPECT_EQ(seams.calls, std::vector<std::string>{"help"});
}

}  // namespace
}  // namespace zr
