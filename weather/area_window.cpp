// Form6, Form8, Form9: the weather-area windows.
#include "weather/area_window.h"

#include <memory>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/cp1252.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_ui.h"
#include "weather/other_areas_generator.h"

namespace zr {

namespace {

constexpr int windowWidth = 1045;
constexpr int buttonsX = 885;  // the column of buttons at the right
constexpr int buttonWidth = 150;
constexpr int boxHeight = 20;
constexpr int sliderHeight = 14;

QString qt(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }

QLabel* label(QWidget* parent, const char* text, int x, int y, int w = 80)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(x, y, w, boxHeight);
    return l;
}

QPushButton* button(QWidget* parent, const char* caption, const char* toolTip, QRect where)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setToolTip(QString::fromUtf8(toolTip));
    b->setGeometry(where);
    return b;
}

}  // namespace

AreaWindows::AreaWindows(FormRegistry& forms, AppState& app, Ui& ui, Random& rng, const Clock& clock)
    : forms_(forms), app_(app), ui_(ui), rng_(rng), clock_(clock)
{
    seams.generate2 = [](AppState& a, Random& r, const Clock& c) { generatearea2(a, r, c); };
    seams.generate3 = [](AppState& a, Random& r, const Clock& c) { generatearea3(a, r, c); };
}

AreaWindow::AreaWindow(AreaWindows& chain, int area) : chain_(chain), area_(area)
{
    setWindowTitle(qt(designCaption(area)));
    buildControls();
    setFixedSize(windowWidth, area == 1 ? 470 : 500);
}

void AreaWindow::buildControls()
{
    const auto box = [this](int n, int x, int y, int w) {
        auto* t = new QLineEdit(this);
        t->setGeometry(x, y, w, boxHeight);
        t->setObjectName(QString("Text%1").arg(n));
        Text[static_cast<std::size_t>(n)] = t;
        return t;
    };
    // A slider lies under its box, wider than the box, so that a drag moves its value in
    // useful steps.
    const auto slider = [this](int n, int x, int y, int w) {
        auto* s = new QScrollBar(Qt::Horizontal, this);
        s->setGeometry(x, y + boxHeight + 1, w, sliderHeight);
        s->setObjectName(QString("HScroll%1").arg(n));
        HScroll[static_cast<std::size_t>(n)] = s;
    };
    const auto named = [this](int n, const char* text, int x, int y, int w) {
        Label[static_cast<std::size_t>(n)] = label(this, text, x, y, w);
    };
    const bool first = area_ == 1;

    // Season and time.
    label(this, "Season", 10, 10);
    box(1, 100, 10, 80);
    if (first)
        slider(27, 100, 10, 100);
    label(this, "Time of Day", 220, 10);
    box(37, 310, 10, 45);
    label(this, "h", 358, 10, 15);
    box(2, 470, 10, 45);
    label(this, "min", 518, 10, 30);
    if (first) {
        slider(1, 310, 10, 140);
        slider(2, 470, 10, 180);
    }
    // Temperature and pressure.
    label(this, "Temperature  ", 10, 50);
    box(3, 100, 50, 45);
    slider(3, 100, 50, 180);
    label(this, "°C", 148, 50, 20);
    box(4, 170, 50, 45);
    label(this, "°F", 218, 50, 20);
    label(this, "Barometric pressure", 300, 50, 130);
    box(5, 435, 50, 50);
    if (first)
        slider(4, 435, 50, 180);
    label(this, "mb", 488, 50, 25);
    box(6, 515, 50, 50);
    label(this, "hg", 568, 50, 20);

    // Winds.
    label(this, "Wind    Dir.", 100, 90, 72);
    label(this, " Wind Speed", 260, 90, 76);
    label(this, "up to:", 400, 90, 60);
    label(this, "Type", 700, 90, 60);
    label(this, "Turbulence", 770, 90, 80);
    const char* rows[] = {"Surface", "Layer1", "Layer2", "Layer3"};
    const int dirs[] = {7, 9, 12, 15}, speeds[] = {8, 10, 13, 16}, tops[] = {11, 14, 17, 0};
    for (int k = 0; k < 4; ++k) {
        const int y = 110 + 38 * k;
        label(this, rows[k], 10, y);
        box(dirs[k], 100, y, 55);
        slider(5 + k, 100, y, 150);
        box(speeds[k], 260, y, 55);
        slider(9 + k, 260, y, 130);
        if (tops[k]) {
            box(tops[k], 400, y, 60);
            slider(13 + k, 400, y, 290);
            named(29 + k, "m", 463, y, 20);
        }
        box(18 + k, 700, y, 60);
        box(22 + k, 770, y, 45);
        slider(16 + k, 770, y, 100);
    }

    // Clouds.
    label(this, "Clouds", 10, 268);
    label(this, "from", 130, 268);
    label(this, "to", 440, 268);
    label(this, "Cove- rage", 750, 268);
    label(this, "Type", 880, 268);
    label(this, "Lower Layer", 10, 288, 110);
    box(26, 130, 288, 60);
    slider(20, 130, 288, 300);
    named(32, "m", 193, 288, 20);
    box(27, 440, 288, 60);
    slider(22, 440, 288, 300);
    named(33, "m", 503, 288, 20);
    box(28, 750, 288, 75);
    slider(24, 750, 288, 120);
    box(29, 880, 288, 110);
    label(this, "Upper Layer", 10, 326, 110);
    box(30, 130, 326, 60);
    slider(21, 130, 326, 300);
    named(34, "m", 193, 326, 20);
    box(31, 440, 326, 60);
    slider(23, 440, 326, 300);
    named(35, "m", 503, 326, 20);
    box(32, 750, 326, 75);
    slider(25, 750, 326, 120);
    box(33, 880, 326, 110);

    // Visibility, elevation, position, airport.
    label(this, "Visibility", 10, 366);
    box(34, 130, 366, 145);
    slider(26, 130, 366, 300);
    named(18, "Elev.", 440, 366, 40);
    box(35, 485, 366, 60);
    named(36, "m", 548, 366, 20);
    named(19, "Position", 10, 404, 110);
    box(36, 130, 404, 20);
    box(39, 152, 404, 35);
    box(40, 189, 404, 28);
    box(41, 219, 404, 28);
    box(42, 260, 404, 20);
    box(43, 282, 404, 35);
    box(44, 319, 404, 28);
    box(45, 349, 404, 28);
    named(28, area_ == 3 ? "Region" : "Airport / Region:", 10, 432, 115);
    box(38, 130, 432, 600);

    if (!first) {
        label(this, "Weather Area from:", 10, 466, 120);
        box(46, 130, 466, 20);
        box(47, 152, 466, 32);
        box(48, 186, 466, 28);
        label(this, "to:", 220, 466, 20);
        box(49, 242, 466, 20);
        box(50, 264, 466, 32);
        box(51, 298, 466, 28);
        label(this, "Center at:", 335, 466, 65);
        box(52, 400, 466, 20);
        box(53, 422, 466, 32);
        box(54, 456, 466, 28);
        label(this, "Width:", 495, 466, 45);
        box(55, 540, 466, 50);
        label(this, "km", 593, 466, 25);
    }

    Command1 = button(this, "OK", "Go to next window", {buttonsX, 10, buttonWidth, 30});
    Command2 = button(this, "Change Values",
                      "Will let you change most of the weather values. Use sliders to do so", {buttonsX, 48, buttonWidth, 30});
    Command3 = button(this, "&Print",
                      "Prints the weather report. Printing will start after the last weather window.",
                      {buttonsX, 86, buttonWidth, 30});
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    if (first) {
        Command4 = new QPushButton("?", this);
        Command4->setGeometry(buttonsX, 124, 30, 30);
        Command5 = new QPushButton("Change FSClouds Textures", this);
        Command5->setGeometry(buttonsX, 162, buttonWidth, 30);
        connect(Command4, &QPushButton::clicked, this, handler([this] { Command4_Click(); }));
        connect(Command5, &QPushButton::clicked, this, handler([this] { Command5_Click(); }));
    }

    // The locked boxes of the window design.
    for (int n : {2, 7})
        Text[static_cast<std::size_t>(n)]->setReadOnly(true);
    Text[first ? 34 : 37]->setReadOnly(true);

    for (int n = 1; n <= areaBoxCount; ++n) {
        QLineEdit* t = Text[static_cast<std::size_t>(n)];
        if (!t)
            continue;
        connect(t, &QLineEdit::textEdited, this, [this, n](const QString& text) {
            if (editor_)
                editor_->typed(n, toCp1252(text));
        });
        connect(t, &QLineEdit::editingFinished, this, handler([this, n] {
                    if (!editor_)
                        return;
                    editor_->confirm(n);
                    showBoxes();
                }));
    }

    // Sliders at their design positions; Scroll while dragged, Change when the value changes
    // (also when the program sets it).
    for (const SliderDesign& design : areaSliders(area_)) {
        QScrollBar* s = HScroll[static_cast<std::size_t>(design.number)];
        QSignalBlocker block(s);
        s->setRange(design.min, design.max);
        s->setSingleStep(design.step);
        s->setPageStep(design.page);
        s->setValue(design.initial);
        s->setTracking(false);
        const int n = design.number;
        connect(s, &QScrollBar::sliderMoved, this, [this, n](int v) { runHandler([&] { HScroll_Scroll(n, v); }); });
        connect(s, &QScrollBar::valueChanged, this, [this, n](int v) { runHandler([&] { HScroll_Change(n, v); }); });
    }
}

void AreaWindow::Form_Load()
{
    centreOnScreen();
    const std::string unit = chain_.app().settings.unitsetting == "b" ? "ft" : "m";
    for (int n = 29; n <= 36; ++n)
        Label[static_cast<std::size_t>(n)]->setText(qt(unit));
    for (QScrollBar* s : HScroll)
        if (s) {
            s->setEnabled(false);
            s->hide();
        }
    if (Command5)
        Command5->setVisible(chain_.app().modes.fscloudson == 1);
}

void AreaWindow::centreOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void AreaWindow::fill()
{
    AppState& app = chain_.app();
    const AreaAirportTexts airports = chain_.seams.airportTexts ? chain_.seams.airportTexts() : AreaAirportTexts{};
    AreaView view;
    if (area_ == 1)
        view = fillArea1View(app, chain_.values, airports);
    else if (area_ == 2)
        view = fillArea2View(app, chain_.values, airports, chain_.rng(), chain_.clock());
    else
        view = fillArea3View(app, chain_.values, airports);

    run_ = chain_.run();
    editor_.emplace(app, chain_.values, areaFileOf(app, area_), chain_.rng(),
                    [this](const PatchSet& patch) { writeArea(patch); });
    editor_->load(view.text);

    setWindowTitle(qt(view.caption));
    for (int n = 29; n <= 36; ++n)
        Label[static_cast<std::size_t>(n)]->setText(qt(view.unitLabel));
    const auto hide = [this](std::initializer_list<int> boxes, std::initializer_list<int> labels) {
        for (int n : boxes)
            Text[static_cast<std::size_t>(n)]->hide();
        for (int n : labels)
            Label[static_cast<std::size_t>(n)]->hide();
    };
    if (view.positionHidden)
        hide({35, 36, 39, 40, 41, 42, 43, 44, 45}, {36, 18, 19});
    if (view.airportHidden)
        hide({35, 36, 38, 39, 40, 41, 42, 43, 44, 45}, {36, 18, 28, 19});
    showBoxes();
}

void AreaWindow::showBoxes()
{
    if (!editor_)
        return;
    for (int n = 1; n <= areaBoxCount; ++n) {
        QLineEdit* t = Text[static_cast<std::size_t>(n)];
        if (!t)
            continue;
        const QString text = qt(editor_->text(n));
        if (t->text() != text) {
            t->setText(text);
            t->setCursorPosition(0);  // a text longer than its box shows from its start
        }
    }
}

void AreaWindow::writeArea(const PatchSet& patch)
{
    if (!current())
        return;  // a window of an earlier run never writes into the new run's file
    patch.applyTo(editor_->where().file);
}

void AreaWindow::sliderEvent(const std::function<void()>& event)
{
    if (!editor_)
        return;
    ++nesting_;
    try {
        event();
    } catch (const FileError& e) {
        // Inside the ordering rule a failure is passed over; elsewhere it is reported.
        if (nesting_ == 1)
            chain_.ui().msgBox(std::string("The working situation file could not be written: ") + e.what(),
                               Buttons::Ok, Icon::Exclamation);
    }
    --nesting_;
    showBoxes();
}

void AreaWindow::HScroll_Scroll(int slider, int value)
{
    sliderEvent([&] {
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
    if (!editor_ || !current()) {
        unloadSelf();
        return;
    }
    const OkStep step = okStep(area_, app);
    try {
        if (!step.disabledAreas.empty())
            writeArea(disablePatch(editor_->where().layout, step.disabledAreas));
        if (step.next == NextArea::Area2) {
            chain_.seams.generate2(app, chain_.rng(), chain_.clock());
            showarea2(forms);
        } else if (step.next == NextArea::Area3) {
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
    Command3->setEnabled(false);
    if (chain_.seams.print && editor_)
        chain_.seams.print(area_, editor_->boxes());
}

void AreaWindow::Command4_Click()
{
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
    F& f = forms.show<F>();
    try {
        f.fill();
    } catch (const FileError& e) {
        Ui& ui = f.chain().ui();
        forms.unload<F>();
        ui.msgBox(std::string("The working situation file could not be read: ") + e.what(), Buttons::Ok,
                  Icon::Exclamation);
    }
}

}  // namespace

void closeAreaWindows(FormRegistry& forms)
{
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
    f.chain().newRun();
    showArea<Form6>(forms);
}

void showarea2(FormRegistry& forms)
{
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
