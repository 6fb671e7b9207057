/*
 * Tests the three weather-area windows: Form6 for area 1, and Form8 and Form9 for areas 2 and 3.
 * The fixture writes a situation file into a temporary folder and patches the same known weather
 * into each area record. It then registers the window chain with a scripted UI, scripted random
 * numbers and a fixed clock. Tests open windows with showarea1/2/3, click buttons or move sliders,
 * and compare the file's bytes, the shared AppState and the box texts. The generate2 and generate3
 * seams are replaced, so the OK chain only records which areas it would generate.
 */
#include "weather/area_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "platform/binaryfile.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/scroll_bar_parts.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

using R = WeatherAreaRecord;

class AreaWindowTest : public ::testing::Test {
protected:
    // Shared application object; SetUp points it at this test's registry, and TearDown clears that
    // pointer before the registry is destroyed.
    TestApplication& qtApp = testApplication();
    TempFolder tmp;
    AppState app;
    ScriptedUi ui;
    // Scripted random source; SetUp queues 200 draws of 0.5, so any draw a window makes is
    // predictable.
    ScriptedRandom rng;
    FixedClock clock{DateTime{2024, 4, 15, 10, 20, 30}};
    std::unique_ptr<FormRegistry> forms = std::make_unique<FormRegistry>();
    // Chain returned by registerAreaWindows in SetUp; tests reach its seams and newRun through it.
    AreaWindows* chain = nullptr;
    fs::path file;
    // Gives the file positions of each area's record and header, and of the season, hour and
    // minute bytes.
    SituationLayout layout{true, 0};
    // Names of the generate seams that were called, in call order; the OK-chain test compares it
    // with each case.
    std::vector<std::string> generated;

    void SetUp() override
    {
        qtApp.resetProgramEnd();
        qtApp.setForms(forms.get());
        // Each test starts from a fresh situation file in the temporary folder, and reads and
        // compares the file at this path.
        file = fs98Situation().writeTo(tmp.path() / "ZIRRAK.STN");
        app.programfolder = tmp.path();
        app.settings.targetstnfile = "ZIRRAK.STN";
        app.settings.unitsetting = "a";
        app.settings.airportsetting = "a";
        // With area setting "c" all three windows can open, as the OK-chain cases for "a", "b" and
        // "c" show; airport setting "a" keeps box 38 hidden on Form8 and Form9.
        app.settings.areasetting = "c";
        app.settings.cloudsetting = "c";
        app.modes.fs98 = 1;
        for (int i = 0; i < 200; ++i)
            rng.push(0.5);
        // Known weather in all three records.
        for (int area = 1; area <= 3; ++area) {
            // Each record gets the same weather, so every window starts from the same values; for
            // example, Form6 shows 612 in box 11 and 1200 in box 26.
            const FilePosition r = layout.record(area);
            PatchSet()
                .word(r + R::pressure, 16208)
                .word(r + R::wind0top, 612)
                .word(r + R::wind1top, 1792)
                .word(r + R::wind2top, 3840)
                .word(r + R::lowerbase, 1200)
                .word(r + R::lowertop, 1500)
                .word(r + R::lowercover, 0x6000)
                .word(r + R::upperbase, 0)
                .word(r + R::uppertop, 0)
                .word(r + R::wind0dir, 49152)
                .word(r + R::wind1dir, 49152)
                .word(r + R::wind2dir, 51000)
                .word(r + R::wind3dir, 53000)
                .byte(r + R::wind0turb, 0)
                .byte(r + R::wind1turb, 36)
                .byte(r + R::wind2turb, 54)
                .byte(r + R::wind3turb, 90)
                .applyTo(file);
        }
        // Season 1, hour 14 and minute 7 appear on Form6 as "Spring", "14" and "07".
        PatchSet().byte(layout.season(), 1).byte(layout.hour(), 14).byte(layout.minute(), 7).applyTo(file);
        app.weather.current.basetemperature = 11;
        // The padded cloud name is kept as it is; Form6 shows it unchanged in box 29.
        app.weather.current.lowertypename = app.weather.otherareas.lowertypename23 = "   cumulus   ";
        app.weather.current.regionname = "Central Europe";
        app.weather.current.visibility = 1000;
        // Form6 shows only the part after "Visibility " in box 34.
        app.weather.current.visibilitytext = app.weather.otherareas.visibilitytext2 =
            app.weather.otherareas.visibilitytext3 = "Visibility 16 km (10 mi)";
        app.weather.regions.regionns = "N";
        app.weather.regions.regionew = "E";
        app.weather.regions.regionlat = 47.5;
        app.weather.regions.regionlon = 8.5;

        // Registered once the state is filled; the two generate seams are then replaced so that OK
        // only records names instead of building areas.
        chain = &registerAreaWindows(*forms, app, ui, rng, clock);
        chain->seams.generate2 = [this](AppState&, Random&, const Clock&) { generated.push_back("generatearea2"); };
        chain->seams.generate3 = [this](AppState&, Random&, const Clock&) { generated.push_back("generatearea3"); };
    }
    void TearDown() override
    {
        // The registry is detached and destroyed first, then deferred deletions run, so closed
        // windows are freed within the test.
        qtApp.setForms(nullptr);
        forms.reset();
        processDeletions();
    }
    // Text of box n; n indexes the window's Text array directly, with no offset.
    std::string box(AreaWindow& w, int n) { return w.Text[static_cast<std::size_t>(n)]->text().toStdString(); }
    QScrollBar& slider(AreaWindow& w, int n) { return *w.HScroll[static_cast<std::size_t>(n)]; }
};

TEST_F(AreaWindowTest, Form6ShowsTheAreaWithEveryControlOfTheDesign)
{
    // Cloud mode on; the test then expects the placeholder in box 30 and a visible Command5.
    app.modes.fscloudson = 1;
    showarea1(*forms);
    Form6& f = *forms->find<Form6>();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "ZIRRAK (Version 2.6) - Global Weather Area");
    EXPECT_EQ(box(f, 1), "Spring");
    EXPECT_EQ(box(f, 37), "14");
    EXPECT_EQ(box(f, 2), "07");
    EXPECT_EQ(box(f, 3), "11");
    EXPECT_EQ(box(f, 5), "1013");
    EXPECT_EQ(box(f, 11), "612");
    EXPECT_EQ(box(f, 26), "1200");
    EXPECT_EQ(box(f, 29), "   cumulus   ");
    EXPECT_EQ(box(f, 30), "--------");
    EXPECT_EQ(box(f, 34), "16 km (10 mi)");
    EXPECT_EQ(box(f, 38), "Central Europe");
    for (int n : {2, 7, 34})
        EXPECT_TRUE(f.Text[static_cast<std::size_t>(n)]->isReadOnly()) << n;
    EXPECT_FALSE(f.Text[37]->isReadOnly());
    EXPECT_EQ(f.Command1->text(), "OK");
    EXPECT_EQ(f.Command1->toolTip(), "Go to next window");
    EXPECT_EQ(f.Command2->text(), "Change Values");
    EXPECT_EQ(f.Command3->text(), "&Print");
    EXPECT_TRUE(f.Command5->isVisibleTo(&f));
    EXPECT_EQ(f.Label[29]->text(), "m");
    // Before Change Values every slider is hidden and disabled, yet it already holds its range and
    // step: slider 13 sits at 500 with step 10, and slider 4 starts at 940.
    for (int n = 1; n <= 27; ++n) {
        QScrollBar& s = slider(f, n);
        EXPECT_FALSE(s.isVisibleTo(&f)) << n;
        EXPECT_FALSE(s.isEnabled()) << n;
    }
    EXPECT_EQ(slider(f, 13).value(), 500);
    EXPECT_EQ(slider(f, 13).singleStep(), 10);
    EXPECT_EQ(slider(f, 4).minimum(), 940);

    // Change Values disables itself, shows and enables the sliders and empties box 29, while the
    // numeric boxes keep their values.
    f.Command2->click();
    EXPECT_FALSE(f.Command2->isEnabled());
    EXPECT_TRUE(slider(f, 27).isVisibleTo(&f));
    EXPECT_TRUE(slider(f, 27).isEnabled());
    EXPECT_EQ(box(f, 29), "");
    EXPECT_EQ(box(f, 26), "1200");  // boxes keep the shown values until a slider moves
}

TEST_F(AreaWindowTest, Form8And9HaveNoTimeSeasonOrPressureSliders)
{
    showarea1(*forms);
    showarea2(*forms);
    showarea3(*forms);
    // Form8 and Form9 lack sliders 1, 2, 4 and 27, so those slots are null. Box 37 is read-only
    // and box 34 editable here, the reverse of Form6.
    for (AreaWindow* w : {static_cast<AreaWindow*>(forms->find<Form8>()), static_cast<AreaWindow*>(forms->find<Form9>())}) {
        ASSERT_NE(w, nullptr);
        for (int n : {1, 2, 4, 27})
            EXPECT_EQ(w->HScroll[static_cast<std::size_t>(n)], nullptr) << n;
        EXPECT_TRUE(w->Text[37]->isReadOnly());
        EXPECT_FALSE(w->Text[34]->isReadOnly());
        EXPECT_FALSE(w->Text[38]->isVisibleTo(w));  // airport mode "a"
    }
    // Form9 labels box 28 "Region" and has no Command4.
    EXPECT_EQ(forms->find<Form9>()->Label[28]->text(), "Region");
    EXPECT_EQ(forms->find<Form9>()->Command4, nullptr);
}

TEST_F(AreaWindowTest, TwoWindowsOpenAtOnceEachWriteOnlyTheirOwnRecord)
{
    showarea1(*forms);
    showarea2(*forms);
    Form6& f6 = *forms->find<Form6>();
    Form8& f8 = *forms->find<Form8>();
    f6.Command2->click();
    f8.Command2->click();
    // Snapshot taken after Change Values, so changedBytes lists only what the three slider moves
    // wrote.
    const auto before = readWholeFile(file);

    slider(f8, 9).setValue(33);  // surface speed of area 2
    slider(f6, 10).setValue(44);  // layer-1 speed of area 1
    slider(f8, 24).setValue(8);   // lower cover of area 2

    const FilePosition r1 = layout.record(1), r2 = layout.record(2);
    // Speed sliders write one byte each, and the cover slider writes both bytes of the lower-cover
    // word. Each window writes only into its own record, and box 28 of Form8 shows 100 for cover
    // value 8.
    EXPECT_EQ(changedBytes(before, file),
              (std::vector<std::uint64_t>{r1 + R::wind1speed, r2 + R::lowercover, r2 + R::lowercover + 1,
                                          r2 + R::wind0speed}));
    EXPECT_EQ(readByte(file, r2 + R::wind0speed), 33);
    EXPECT_EQ(readByte(file, r1 + R::wind1speed), 44);
    EXPECT_EQ(box(f8, 28), "100");
    EXPECT_EQ(app.weather.otherareas.windspeed0area2, 33);
    EXPECT_EQ(app.weather.current.windspeed1area1, 44);
}

TEST_F(AreaWindowTest, OrderingRuleRunsThroughTheScrollBarsChangeAndSettles)
{
    showarea1(*forms);
    Form6& f = *forms->find<Form6>();
    f.Command2->click();
    // Raising the first top to 5000 pushes the later sliders up to keep the order. The resulting
    // chain of value changes settles with every wind top and base at 5000, in both the boxes and
    // the record.
    slider(f, 13).setValue(5000);
    EXPECT_EQ(slider(f, 14).value(), 5000);
    EXPECT_EQ(slider(f, 15).value(), 5000);
    EXPECT_EQ(box(f, 14), "5000");
    EXPECT_EQ(box(f, 17), "5000");
    for (int offset : {R::wind0top, R::wind1top, R::wind2top, R::wind1base, R::wind2base, R::wind3base})
        EXPECT_EQ(readWord(file, layout.record(1) + offset), 5000) << offset;
}

TEST_F(AreaWindowTest, AWindowOfAnEarlierRunNeverWrites)
{
    showarea1(*forms);
    Form6& old = *forms->find<Form6>();
    old.Command2->click();
    chain->newRun();  // a new run has started while the window stayed open
    const auto before = readWholeFile(file);
    // The stale window still updates its box from the slider, but writes no byte of the file.
    slider(old, 9).setValue(20);
    EXPECT_TRUE(changedBytes(before, file).empty());
    EXPECT_EQ(box(old, 8), "20");

    showarea1(*forms);  // the new run's area-1 window replaces it
    processDeletions();
    EXPECT_NE(forms->find<Form6>(), nullptr);
    // current() is true for a window of the latest run.
    EXPECT_TRUE(forms->find<Form6>()->current());
}

TEST_F(AreaWindowTest, OkChainEnablesGeneratesAndOpensTheNextWindow)
{
    struct Case {
        const char* name;
        const char* areas;
        const char* airport;
        int distancekm;
        int realweatherarea;
        std::vector<int> enabledAfter;  // enable bytes of areas 2 and 3 after Form6's OK
        // Seams expected to be called across both OK clicks, in order.
        std::vector<std::string> generated;
        // Whether Form8 and Form9 are expected to have opened.
        bool form8, form9;
    } cases[] = {
        {"OneArea", "a", "a", 0, 0, {0, 0}, {}, false, false},
        {"TwoAreas", "b", "a", 0, 0, {1, 0}, {"generatearea2"}, true, false},
        {"ThreeAreasFromTheFile", "c", "a", 0, 0, {1, 1}, {"generatearea2", "generatearea3"}, true, true},
        {"TwoAreasFar", "b", "c", 300, 0, {1, 0}, {"generatearea2", "generatearea3"}, true, true},
        {"TwoAreasNear", "b", "c", 299, 0, {1, 0}, {"generatearea2"}, true, false},
        {"RealWeatherWritesTheAreasItself", "c", "b", 400, 1, {1, 1}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewrites the situation file so each case starts from the same bytes.
        fs98Situation().writeTo(file);
        generated.clear();
        app.settings.areasetting = c.areas;
        app.settings.airportsetting = c.airport;
        app.weather.airports.distancekm = c.distancekm;
        app.run.realweatherarea = c.realweatherarea;
        showarea1(*forms);
        // OK on Form6 writes the enable bytes of areas 2 and 3 into their headers and unloads
        // Form6.
        forms->find<Form6>()->Command1->click();
        EXPECT_EQ(readByte(file, layout.header(2)), c.enabledAfter[0]);
        EXPECT_EQ(readByte(file, layout.header(3)), c.enabledAfter[1]);
        EXPECT_FALSE(forms->isLoaded<Form6>());
        // Form8 exists only when area 2 was generated; its OK continues the chain.
        if (Form8* f8 = forms->find<Form8>())
            f8->Command1->click();
        EXPECT_EQ(generated, c.generated);
        EXPECT_EQ(forms->isLoaded<Form9>(), c.form9);
        if (Form9* f9 = forms->find<Form9>())
            f9->Command1->click();
        EXPECT_FALSE(forms->isLoaded<Form9>());
        // Checks the table itself: a case expects Form8 exactly when some area was generated.
        EXPECT_EQ(c.form8, !c.generated.empty());
        // Frees the closed windows before the next case opens them again.
        processDeletions();
    }
}

TEST_F(AreaWindowTest, PrintAndHelpGoThroughTheirSeamsOnce)
{
    std::vector<int> printed;
    int help = 0;
    // The print seam receives the area number and the box texts; box 3 carries the base
    // temperature 11.
    chain->seams.print = [&](int area, const AreaBoxes& boxes) {
        printed.push_back(area);
        EXPECT_EQ(boxes[3], "11");
    };
    chain->seams.openHelp = [&] { ++help; };
    showarea1(*forms);
    Form6& f = *forms->find<Form6>();
    f.Command3->click();
    // The second click does nothing, because Print disables itself after the first; so the seam
    // runs once.
    f.Command3->click();
    // Help sets topic 5 before calling the openHelp seam.
    f.Command4->click();
    EXPECT_EQ(printed, std::vector<int>{1});
    EXPECT_FALSE(f.Command3->isEnabled());
    EXPECT_EQ(app.helptopic, 5);
    EXPECT_EQ(help, 1);
}

TEST_F(AreaWindowTest, AMissingWorkingFileIsReportedAndTheWindowClosed)
{
    // With the file gone, showarea1 cannot read it: one exclamation message is shown and Form6
    // does not stay loaded.
    fs::remove(file);
    showarea1(*forms);
    EXPECT_FALSE(forms->isLoaded<Form6>());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
}

// Types text into a box key by key, as a user does.
void typeInto(QLineEdit& box, const std::string& text)
{
    // Selecting all first makes the first typed character replace the old text.
    box.selectAll();
    for (char c : text) {
        // Each character is sent as a key press that carries only its text, so the box handles it
        // as typed input.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(&box, &press);
    }
}

// Sends Return to the box, which confirms its text in the editing test.
void pressReturn(QLineEdit& box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
}

TEST_F(AreaWindowTest, NumbersTooLongForAnyBoxAreBadValuesThatNeverEndTheProgram)
{
    // 400 nines are too large for a double, and 1 at the 321st decimal place lies below the normal
    // double range.
    const std::string nines(400, '9');
    const std::string tiny = "0." + std::string(320, '0') + "1";
    showarea1(*forms);
    Form6& f = *forms->find<Form6>();
    f.Command2->click();
    const auto before = readWholeFile(file);

    // Typed and confirmed: the box shows its last good value again.
    struct Case {
        int box;
        std::string typed;
        const char* shown;
    } cases[] = {{11, nines, "612"}, {26, nines, "1200"}, {8, nines, "0"}, {3, tiny, "11"}, {27, tiny, "1500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit& t = *f.Text[static_cast<std::size_t>(c.box)];
        typeInto(t, c.typed);
        // The box accepted every character, so the rejection comes only when the value is
        // confirmed.
        ASSERT_EQ(t.text().size(), static_cast<int>(c.typed.size()));
        pressReturn(t);
        // On Return the box falls back to its last good value, for example box 11 back to 612.
        EXPECT_EQ(box(f, c.box), c.shown);
    }
    // None of the bad values reached the file.
    EXPECT_TRUE(changedBytes(before, file).empty());

    // Typed and left unconfirmed: the slider that reads the box rewrites the last good value.
    typeInto(*f.Text[11], nines);
    // Slider 14 moves while box 11 still holds the nines. The box is rewritten to 612, and only
    // the wind1top word changes, so wind0top stays 612.
    slider(f, 14).setValue(2500);
    EXPECT_EQ(box(f, 11), "612");
    EXPECT_EQ(readWord(file, layout.record(1) + R::wind0top), 612);
    EXPECT_EQ(readWord(file, layout.record(1) + R::wind1top), 2500);

    // No bad value ended the program, closed Form6 or showed a message.
    EXPECT_FALSE(qtApp.programEnded());
    EXPECT_TRUE(forms->isVisible<Form6>());
    EXPECT_TRUE(ui.shown.empty());
}

// How many pixels the thumb of a slider can travel along its track.
int sliderTravel(QScrollBar& bar)
{
    const QRect groove = scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
    const QRect thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    // The thumb's width is subtracted because its leading edge can move only over the groove minus
    // its own width.
    return groove.width() - thumb.width();
}

TEST_F(AreaWindowTest, EverySliderHasATrackToDragAlong)
{
    showarea1(*forms);
    showarea2(*forms);
    showarea3(*forms);
    for (AreaWindow* w : {static_cast<AreaWindow*>(forms->find<Form6>()), static_cast<AreaWindow*>(forms->find<Form8>()),
                          static_cast<AreaWindow*>(forms->find<Form9>())}) {
        w->Command2->click();
        // areaSliders gives each slider design of the area: its number, range, step and page.
        for (const SliderDesign& design : areaSliders(w->area())) {
            SCOPED_TRACE("area " + std::to_string(w->area()) + " HScroll" + std::to_string(design.number));
            QScrollBar& s = slider(*w, design.number);
            const int range = design.max - design.min;
            const int travel = sliderTravel(s);
            // A value of a small range is at least 6 pixels from the next; a large range has
            // at least 75 pixels of travel, and an altitude moves at most 150 per pixel.
            EXPECT_GE(travel, std::min(6 * range, 75));
            if (range > 1000) {
                EXPECT_LE(static_cast<double>(range) / travel, 150);
            }
            EXPECT_EQ(s.singleStep(), design.step);
            EXPECT_EQ(s.pageStep(), design.page);
            // The slider lies in the window, under its own box and over no other box.
            EXPECT_TRUE(w->rect().contains(s.geometry()));
            // Null slots in Text, for boxes a window lacks, are skipped.
            for (QLineEdit* other : w->Text) {
                if (other) {
                    EXPECT_FALSE(other->geometry().intersects(s.geometry())) << other->objectName().toStdString();
                }
            }
        }
    }
}

TEST_F(AreaWindowTest, LongTextsShowFromTheirStart)
{
    app.settings.airportsetting = "b";
    app.settings.areasetting = "b";
    // Airport setting "b" at 120 km fills box 38 with a destination text built from the
    // airportTexts seam; the test relies only on its "DESTINATION:  " prefix.
    app.weather.airports.distancekm = 120;
    chain->seams.airportTexts = [] {
        AreaAirportTexts t;
        t.destinationtitle = "Frankfurt/Main International";
        t.destinationline = " (EDDF) runway 25R/07L and 25C/07C, tower 119.90, ground 121.80, apron 121.85, ATIS 118.02";
        t.destlathemi = "N";
        return t;
    };
    showarea1(*forms);
    Form6& f = *forms->find<Form6>();
    ASSERT_EQ(box(f, 38).substr(0, 14), "DESTINATION:  ");
    QLineEdit& airport = *f.Text[38];
    EXPECT_GT(airport.fontMetrics().horizontalAdvance(airport.text()), airport.width());  // longer than its box
    // Each non-empty box has its cursor at 0, so the start of its text is what is visible.
    for (QLineEdit* t : f.Text) {
        if (t && !t->text().isEmpty()) {
            EXPECT_EQ(t->cursorPosition(), 0) << t->objectName().toStdString();
        }
    }
    // A box that a slider rewrites shows from its start as well.
    f.Command2->click();
    // Slider 26 rewrites box 34, and that box's cursor also goes back to 0.
    slider(f, 26).setValue(18);
    EXPECT_EQ(f.Text[34]->cursorPosition(), 0);
}

// With ZIRRAK_SCREENS set to a folder (run under a real X display), saves the three windows.
TEST_F(AreaWindowTest, Screenshots)
{
    const char* folder = std::getenv("ZIRRAK_SCREENS");
    if (!folder)
        GTEST_SKIP() << "set ZIRRAK_SCREENS to save the screenshots";
    app.settings.airportsetting = "c";
    app.weather.airports.distancekm = 420;
    app.weather.airports.destelevation = 432;
    chain->seams.airportTexts = [] {
        AreaAirportTexts t;
        t.destinationtitle = "Zurich-Kloten";
        t.destlathemi = "N";
        t.destlatdegtext = "47";
        t.destlatmintext = "27";
        t.destlatsectext = "29";
        t.destlonhemi = "E";
        t.destlondegtext = "008";
        t.destlonmintext = "32";
        t.destlonsectext = "57";
        return t;
    };
    // Gives areas 2 and 3 distinct corners and widths; the second corner's longitude is written as
    // three bytes, low byte first.
    for (int area : {2, 3}) {
        const FilePosition h = layout.header(area);
        PatchSet p;
        p.dword(h + WeatherAreaHeader::corner1lat, 5305280 - 150000 * (area - 1))
            .dword(h + WeatherAreaHeader::corner2lat, 5305280 + 150000 * (area - 1));
        for (int k = 0; k < 3; ++k)
            p.byte(h + WeatherAreaHeader::corner2lon + k, static_cast<std::uint8_t>(399106u >> (8 * k)));
        p.word(h + WeatherAreaHeader::width, static_cast<std::uint16_t>(1200 * area)).applyTo(file);
    }
    app.weather.otherareas.windspeed0area2 = app.weather.otherareas.windspeed0area3 = 6;
    app.weather.current.windspeed0area1 = 4;
    showarea1(*forms);
    Form6& f6 = *forms->find<Form6>();
    f6.Command2->click();
    showarea2(*forms);
    // The unit setting changes only after Form8 is open and before Form9 opens, matching the
    // "feet" screenshot name.
    app.settings.unitsetting = "b";
    showarea3(*forms);
    // Runs pending layout and paint events before the windows are grabbed.
    QCoreApplication::processEvents();
    const fs::path out(folder);
    fs::create_directories(out);
    EXPECT_TRUE(f6.grab().save(QString::fromStdString((out / "form6_area1_edit.png").string())));
    EXPECT_TRUE(forms->find<Form8>()->grab().save(QString::fromStdString((out / "form8_area2.png").string())));
    EXPECT_TRUE(forms->find<Form9>()->grab().save(QString::fromStdString((out / "form9_area3_feet.png").string())));
}

}  // namespace
}  // namespace zr
