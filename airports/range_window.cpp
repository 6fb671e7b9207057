// Form10: the range window of a Random Airports run.
#include "airports/range_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"

namespace zr {

namespace {

constexpr int windowWidth = 380;
constexpr int windowHeight = 190;

QScrollBar* bar(QWidget* parent, const RangeBarDesign& d, QRect where)
{
    // The range, steps and start come from the design. This puts the bar where DistanceRange's own
    // fields start: 10 for HScroll1 and 500 for HScroll2.
    auto* b = new FormScrollBar(parent);
    b->setRange(d.min, d.max);
    b->setSingleStep(d.smallStep);
    b->setPageStep(d.largeStep);
    // The start value is set before the signals are connected below, so building the bar runs no
    // change handler.
    b->setValue(d.start);
    b->setGeometry(where);
    return b;
}

QLabel* label(QWidget* parent, const char* caption, QRect where)
{
    auto* l = new QLabel(caption, parent);
    l->setGeometry(where);
    return l;
}

QLineEdit* box(QWidget* parent, QRect where)
{
    auto* t = new QLineEdit(parent);
    t->setGeometry(where);
    showReadOnly(*t);
    t->setAlignment(Qt::AlignRight);
    return t;
}

}  // namespace

Form10::Form10(AppState& state, FormRegistry& forms, std::function<void()> openAirportWindow)
    : state_(state), forms_(forms), openAirportWindow_(std::move(openAirportWindow))
{
    setWindowTitle(QString::fromUtf8(rangeWindowCaption.data(), static_cast<qsizetype>(rangeWindowCaption.size())));
    Label1 = label(this, "Range between:", {20, 16, 200, 20});
    Text1 = box(this, {20, 42, 80, 24});
    Label3 = label(this, "km", {106, 42, 30, 24});
    HScroll1 = bar(this, minimumBarDesign, {150, 44, 210, 20});
    Label2 = label(this, "and", {20, 76, 60, 20});
    Text2 = box(this, {20, 102, 80, 24});
    Label4 = label(this, "km", {106, 102, 30, 24});
    HScroll2 = bar(this, maximumBarDesign, {150, 104, 210, 20});
    Command1 = new QPushButton("&OK", this);
    // This centres the 100-wide button horizontally: 380 / 2 − 50 = 140, so it spans 140 to 240;
    // its top is at 190 − 48 = 142.
    Command1->setGeometry(windowWidth / 2 - 50, windowHeight - 48, 100, 32);

    // valueChanged also fires when setBar moves HScroll2 from inside HScroll1_Change. The raised
    // maximum therefore reaches maximumMoved through HScroll2_Change.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { runHandler([this, v] { HScroll1_Change(v); }); });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this](int v) { runHandler([this, v] { HScroll2_Change(v); }); });
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    escapeCloses(*this);
    setFixedSize(windowWidth, windowHeight);
}

void Form10::Form_Load()
{
    centreOnScreen(*this);
    range_.load();
    showTexts();
}

// Any bar number other than 1 means HScroll2. setValue raises valueChanged only when the value
// really changes, which ends the bounce between the two bars.
void Form10::setBar(int bar, int value) { (bar == 1 ? HScroll1 : HScroll2)->setValue(value); }

void Form10::showTexts()
{
    Text1->setText(QString::fromStdString(range_.Text1()));
    Text2->setText(QString::fromStdString(range_.Text2()));
}

// Scroll and Change run the same steps; valueChanged comes with both (the bar tracks drags).
void Form10::HScroll1_Change(int value)
{
    range_.minimumMoved(value, [this](int b, int v) { setBar(b, v); });
    // The texts are shown after minimumMoved, so Text2 also shows a maximum that the nested bar
    // change has just raised.
    showTexts();
}

void Form10::HScroll2_Change(int value)
{
    range_.maximumMoved(value, [this](int b, int v) { setBar(b, v); });
    showTexts();
}

void Form10::Command1_Click()
{
    // The range is stored and the airport window opened before this window unloads itself through
    // the registry.
    range_.ok(state_, openAirportWindow_, [this] { forms_.unload<Form10>(); });
}

}  // namespace zr
