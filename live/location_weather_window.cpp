// Form18: the per-location weather window.
#include "live/location_weather_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "platform/cp1252.h"
#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/qt_ui.h"
#include "platform/ui.h"
#include "weather/area_design_window.h"

namespace zr {

namespace {

// Converts a CP1252 string from the state or the header constants into the Qt string the widgets
// display.
QString qt(const std::string& cp1252) { return fromCp1252(cp1252); }

constexpr int designArea = 1;  // the window has the area-1 window's design

}  // namespace

Form18::Form18(AppState& state, Ui& ui, Random& rng, LocationWeatherSeams& seams, FormRegistry& forms)
    : state_(state), rng_(rng), seams_(seams), forms_(forms), sliderEvents_(ui)
{
    setWindowTitle(qt(std::string(locationWeatherCaption)));
    // Builds the controls with area 1's layout and copies the arrays into the public members, so
    // each control is addressed by its design number.
    AreaControls c = buildAreaControls(*this, designArea);
    Text = c.Text;
    HScroll = c.HScroll;
    Label = c.Label;
    Command1 = c.Command1;
    Command2 = c.Command2;
    Command3 = c.Command3;
    Command4 = c.Command4;
    Command5 = c.Command5;
    setFixedSize(areaWindowSize(designArea));

    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    connect(Command4, &QPushButton::clicked, this, handler([this] { Command4_Click(); }));
    connect(Command5, &QPushButton::clicked, this, handler([this] { Command5_Click(); }));

    // Typing and confirming reach only an editor made by showLocation, so input before a fill is
    // ignored; a confirm redraws every box because the editor may rewrite its text.
    connectAreaControls(*this, c, designArea,
                        {[this](int n, const std::string& text) {
                             if (editor_)
                                 editor_->typed(n, text);
                         },
                         [this](int n) {
                             if (!editor_)
                                 return;
                             editor_->confirm(n);
                             showBoxes();
                         },
                         [this](int n, int v) { HScroll_Scroll(n, v); },
                         [this](int n, int v) { HScroll_Change(n, v); }});
}

void Form18::Form_Load()
{
    centreOnScreen(*this);
    // "[Measure]" b labels the altitude boxes "ft", any other value "m".
    loadAreaControls(Label, HScroll, state_.settings.unitsetting == "b" ? "ft" : "m");
    // The cloud-texture button appears only when fscloudson is 1.
    Command5->setVisible(state_.modes.fscloudson == 1);
}

void Form18::showLocation(int index)
{
    const std::optional<LocationView> view = fillLocationView(state_, index);
    // An index that is not a location leaves the window as it was, including any earlier editor.
    if (!view)
        return;
    // A new editor replaces any earlier one for each fill; its writer sends season, hour and
    // minute patches to writeSituation.
    editor_.emplace(state_, index, rng_, [this](const PatchSet& patch) { writeSituation(patch); });
    editor_->load(view->text);
    unitlabel_ = view->unitlabel;
    // Labels 29 to 36 follow the altitude boxes and take the short unit, while unitlabel_ keeps
    // the spaced form for the printed report.
    for (int n = 29; n <= 36; ++n)
        Label[static_cast<std::size_t>(n)]->setText(qt(view->unitLabel));
    showBoxes();
}

void Form18::showBoxes()
{
    if (editor_)
        showAreaTexts(Text, [this](int n) -> const std::string& { return editor_->text(n); });
}

// A patch goes into the area-1 file held in the state, which is the working situation file.
void Form18::writeSituation(const PatchSet& patch) { patch.applyTo(areaFileOf(state_, designArea).file); }

void Form18::sliderEvent(const std::function<void()>& event)
{
    if (!editor_)
        return;
    // Whatever the handler changed, including other sliders moved through setSlider, is redrawn
    // after it runs.
    sliderEvents_.run(event);
    showBoxes();
}

void Form18::HScroll_Scroll(int slider, int value)
{
    sliderEvent([&] {
        // The callback lets the editor move any slider widget by number, not only the one that
        // fired.
        editor_->scroll(slider, value, [this](int n, int v) { HScroll[static_cast<std::size_t>(n)]->setValue(v); });
    });
}

void Form18::HScroll_Change(int slider, int value)
{
    sliderEvent([&] {
        // Unlike Scroll, Change also stores the value into the route entry or the situation file.
        editor_->change(slider, value, [this](int n, int v) { HScroll[static_cast<std::size_t>(n)]->setValue(v); });
    });
}

// Nothing is stored on OK, because each Change has already stored its value.
void Form18::Command1_Click() { forms_.unload<Form18>(); }

void Form18::Command2_Click()
{
    // Change Values works once per window: it enables and shows every slider of the area design
    // and empties the two cloud type boxes.
    Command2->setEnabled(false);
    for (const SliderDesign& design : areaSliders(designArea)) {
        QScrollBar* s = HScroll[static_cast<std::size_t>(design.number)];
        s->setEnabled(true);
        s->show();
    }
    if (editor_)
        editor_->beginEdit();
    showBoxes();
}

void Form18::Command3_Click()
{
    // Print is disabled after one click, so each window appends at most one report, and nothing
    // prints before a fill or while print is unwired.
    Command3->setEnabled(false);
    if (editor_ && seams_.print)
        seams_.print(editor_->index(), editor_->boxes(), unitlabel_);
}

void Form18::Command4_Click()
{
    state_.helptopic = locationWeatherHelpTopic;
    if (seams_.openHelp)
        seams_.openHelp();
}

void Form18::Command5_Click()
{
    if (seams_.openCloudTextures)
        seams_.openCloudTextures();
}

void registerLocationWeatherWindow(FormRegistry& forms, AppState& state, Ui& ui, Random& rng,
                                   LocationWeatherSeams& seams)
{
    // The factory keeps pointers, so the state, ui, rng, seams and registry must outlive the
    // registry's factories.
    forms.add<Form18>(
        [s = &state, u = &ui, r = &rng, w = &seams, f = &forms] { return new Form18(*s, *u, *r, *w, *f); });
}

}  // namespace zr
