// Form6, Form8, Form9: the weather-area windows.
#include "weather/area_window.h"

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/cp1252.h"
#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/qt_ui.h"
#include "weather/area_design_window.h"
#include "weather/other_areas_generator.h"

namespace zr {

namespace {

// Converts a CP1252 byte string from the app state into a QString for the Qt widgets.
QString qt(const std::string& cp1252) { return fromCp1252(cp1252); }

}  // namespace

AreaWindows::AreaWindows(FormRegistry& forms, AppState& app, Ui& ui, Random& rng, const Clock& clock)
    : forms_(forms), app_(app), ui_(ui), rng_(rng), clock_(clock)
{
    // Both OK generators get a default here: area 2 runs generatearea2 and area 3 runs
    // generatearea3. The other seams stay empty until wired, and each caller tests them before
    // use.
    seams.generate2 = [](AppState& a, Random& r, const Clock& c) { generatearea2(a, r, c); };
    seams.generate3 = [](AppState& a, Random& r, const Clock& c) { generatearea3(a, r, c); };
}

// The title, then the controls, then the size, because the fixed size depends on the area's
// layout.
AreaWindow::AreaWindow(AreaWindows& chain, int area) : chain_(chain), area_(area), sliderEvents_(chain.ui())
{
    setWindowTitle(qt(designCaption(area)));
    buildControls();
    setFixedSize(areaWindowSize(area));
}

void AreaWindow::buildControls()
{
    // The controls come from the area's design. Command4 and Command5 stay null when the design
    // does not make them, so they are wired only when Command4 exists.
    AreaControls c = buildAreaControls(*this, area_);
    Text = c.Text;
    HScroll = c.HScroll;
    Label = c.Label;
    Command1 = c.Command1;
    Command2 = c.Command2;
    Command3 = c.Command3;
    Command4 = c.Command4;
    Command5 = c.Command5;
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    if (Command4) {
        connect(Command4, &QPushButton::clicked, this, handler([this] { Command4_Click(); }));
        connect(Command5, &QPushButton::clicked, this, handler([this] { Command5_Click(); }));
    }

    connectAreaControls(*this, c, area_,
                        {[this](int n, const std::string& text) {
                             // Typing before fill has no editor to go to and is dropped.
                             if (editor_)
                                 editor_->typed(n, text);
                         },
                         [this](int n) {
                             if (!editor_)
                                 return;
                             // Confirming a box can change other boxes, so every box is redrawn
                             // after it.
                             editor_->confirm(n);
                             showBoxes();
                         },
                         [this](int n, int v) { HScroll_Scroll(n, v); },
                         [this](int n, int v) { HScroll_Change(n, v); }});
}

void AreaWindow::Form_Load()
{
    centreOnScreen(*this);
    // The unit shown is "ft" when unitsetting is "b" and "m" for any other value.
    loadAreaControls(Label, HScroll, chain_.app().settings.unitsetting == "b" ? "ft" : "m");
    if (Command5)
        Command5->setVisible(chain_.app().modes.fscloudson == 1);
}

void AreaWindow::fill()
{
    AppState& app = chain_.app();
    // Without a wired airportTexts seam, the views get empty airport texts.
    const AreaAirportTexts airports = chain_.seams.airportTexts ? chain_.seams.airportTexts() : AreaAirportTexts{};
    AreaView view;
    if (area_ == 1)
        view = fillArea1View(app, chain_.values, airports);
    else if (area_ == 2)
        view = fillArea2View(app, chain_.values, airports, chain_.rng(), chain_.clock());
    else
        view = fillArea3View(app, chain_.values, airports);

    // The window takes the run number before it builds the editor. Every write the editor makes
    // from here on passes writeArea's current() test until closeAreaWindows or showarea1 raises
    // the run.
    run_ = chain_.run();
    editor_.emplace(app, chain_.values, areaFileOf(app, area_), chain_.rng(),
                    [this](const PatchSet& patch) { writeArea(patch); });
    editor_->load(view.text);

    setWindowTitle(qt(view.caption));
    // Labels 29 to 36 all show the same unit label.
    for (int n = 29; n <= 36; ++n)
        Label[static_cast<std::size_t>(n)]->setText(qt(view.unitLabel));
    const auto hide = [this](std::initializer_list<int> boxes, std::initializer_list<int> labels) {
        for (int n : boxes)
            Text[static_cast<std::size_t>(n)]->hide();
        for (int n : labels)
            Label[static_cast<std::size_t>(n)]->hide();
    };
    // Both flags can be set. The lists overlap, and hiding a control twice does no harm.
    if (view.positionHidden)
        hide({35, 36, 39, 40, 41, 42, 43, 44, 45}, {36, 18, 19});
    if (view.airportHidden)
        hide({35, 36, 38, 39, 40, 41, 42, 43, 44, 45}, {36, 18, 28, 19});
    showBoxes();
}

void AreaWindow::showBoxes()
{
    if (editor_)
        showAreaTexts(Text, [this](int n) -> const std::string& { return editor_->text(n); });
}

void AreaWindow::writeArea(const PatchSet& patch)
{
    // This test stops a window from an older run, which is still open, from writing. It also
    // covers the slider writes and the confirm writes, because they all come through here.
    if (!current())
        return;  // a window of an earlier run never writes into the new run's file
    patch.applyTo(editor_->where().file);
}

void AreaWindow::sliderEvent(const std::function<void()>& event)
{
    // Slider events that arrive before fill are dropped.
    if (!editor_)
        return;
    sliderEvents_.run(event);
    showBoxes();
}

void AreaWindow::HScroll_Scroll(int slider, int value)
{
    sliderEvent([&] {
        // The editor may move other sliders as well. Its callback sets the scroll bar numbered n
        // directly.
        editor_->scroll(slider, value, [this](int n, int v) { HScroll[static_cast<std::size_t>(n)]->setValue(v); });
    });
}

void AreaWindow::HScroll_Change(int slider, int value)
{
    sliderEvent([&] {
        editor_->change(slider, value, [this](int n, int v) { HScroll[static_cast<std::size_t>(n)]->setValue(v); });
    });
}

void AreaWindow::Command1_Click()
{
    AppState& app = chain_.app();
    FormRegistry& forms = chain_.forms();
    const auto unloadSelf = [&] {
        if (area_ == 1)
            forms.unload<Form6>();
        else if (area_ == 2)
            forms.unload<Form8>();
        else
            forms.unload<Form9>();
    };
    // A window that was never filled, or that belongs to an older run, only closes.
    if (!editor_ || !current()) {
        unloadSelf();
        return;
    }
    const OkStep step = okStep(area_, app);
    try {
        if (!step.disabledAreas.empty())
            writeArea(disablePatch(editor_->where().layout, step.disabledAreas));
        // For area 2, the next window is shown first and this window closes afterwards at the
        // final unloadSelf.
        if (step.next == NextArea::Area2) {
            chain_.seams.generate2(app, chain_.rng(), chain_.clock());
            showarea2(forms);
        } else if (step.next == NextArea::Area3) {
            // For area 3, this window closes before area 3 is generated and shown. The return
            // keeps the final unloadSelf from running after the new window is open.
            unloadSelf();
            chain_.seams.generate3(app, chain_.rng(), chain_.clock());
            showarea3(forms);
            return;
        }
    } catch (const FileError& e) {
        chain_.ui().msgBox(std::string("The working situation file could not be written: ") + e.what(), Buttons::Ok,
                           Icon::Exclamation);
    }
    unloadSelf();
}

void AreaWindow::Command2_Click()
{
    // Change Values works once per window. It enables and shows each slider in the area's design
    // and puts the editor into edit mode.
    Command2->setEnabled(false);
    for (const SliderDesign& design : areaSliders(area_)) {
        QScrollBar* s = HScroll[static_cast<std::size_t>(design.number)];
        s->setEnabled(true);
        s->show();
    }
    if (editor_)
        editor_->beginEdit();
    showBoxes();
}

void AreaWindow::Command3_Click()
{
    // Print disables itself after its first use. Nothing is printed when the seam is unwired or
    // the window was never filled.
    Command3->setEnabled(false);
    if (chain_.seams.print && editor_)
        chain_.seams.print(area_, editor_->boxes());
}

void AreaWindow::Command4_Click()
{
    // The help topic has to be set before the help opens.
    chain_.app().helptopic = 5;
    if (chain_.seams.openHelp)
        chain_.seams.openHelp();
}

void AreaWindow::Command5_Click()
{
    if (chain_.seams.openCloudTextures)
        chain_.seams.openCloudTextures();
}

// ---- Opening the windows ----------------------------------------------------------------------

AreaWindows& registerAreaWindows(FormRegistry& forms, AppState& app, Ui& ui, Random& rng, const Clock& clock)
{
    // Each factory holds a copy of the shared pointer, so the one AreaWindows shared by all three
    // forms lives as long as any factory. The returned reference depends on that.
    auto chain = std::make_shared<AreaWindows>(forms, app, ui, rng, clock);
    forms.add<Form6>([chain] { return new Form6(*chain); });
    forms.add<Form8>([chain] { return new Form8(*chain); });
    forms.add<Form9>([chain] { return new Form9(*chain); });
    return *chain;
}

namespace {

template <class F>
void showArea(FormRegistry& forms)
{
    // The form is shown before it is filled. If the read fails, the form is unloaded again.
    F& f = forms.show<F>();
    try {
        f.fill();
    } catch (const FileError& e) {
        // The Ui is taken from the form before the form is unloaded, so f is not touched
        // afterwards.
        Ui& ui = f.chain().ui();
        forms.unload<F>();
        ui.msgBox(std::string("The working situation file could not be read: ") + e.what(), Buttons::Ok,
                  Icon::Exclamation);
    }
}

}  // namespace

void closeAreaWindows(FormRegistry& forms)
{
    // All three forms share one chain, so it is enough to raise the run through whichever window
    // is open. When none is open, the run is not changed here.
    if (Form6* f = forms.find<Form6>())
        f->chain().newRun();
    else if (Form8* f8 = forms.find<Form8>())
        f8->chain().newRun();
    else if (Form9* f9 = forms.find<Form9>())
        f9->chain().newRun();
    forms.unload<Form6>();
    forms.unload<Form8>();
    forms.unload<Form9>();
}

void showarea1(FormRegistry& forms)
{
    closeAreaWindows(forms);
    Form6& f = forms.load<Form6>();
    // The run is raised again after loading. This new number is what Form6's fill records, and
    // every window from before it then fails current().
    f.chain().newRun();
    showArea<Form6>(forms);
}

void showarea2(FormRegistry& forms)
{
    // Area 1 stays open while area 2 replaces any open area 2 or area 3 window.
    forms.unload<Form8>();
    forms.unload<Form9>();
    showArea<Form8>(forms);
}

void showarea3(FormRegistry& forms)
{
    forms.unload<Form9>();
    showArea<Form9>(forms);
}

}  // namespace zr
