// Form20: the Advanced Weather Settings window.
#include "live/advanced_settings_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"

namespace zr {

namespace {

// The window keeps this fixed size; every control below is placed at absolute coordinates inside
// it, with the right-hand column running from x = 402 to 560.
constexpr int windowWidth = 570;
constexpr int windowHeight = 420;

// The length is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QLabel* label(QWidget* parent, const char* caption, QRect where)
{
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setGeometry(where);
    return l;
}

// Read-only because these boxes only show values the logic computes; the user changes them through
// the sliders.
QLineEdit* textBox(QWidget* parent, QRect where)
{
    auto* t = new QLineEdit(parent);
    t->setReadOnly(true);
    t->setGeometry(where);
    return t;
}

// A horizontal scroll bar that can stop its stepping, and lets go of the mouse when a message
// box was shown while it handled a press or a move.
class ReleasingScrollBar final : public FormScrollBar {
public:
    // The counter lives in Form20 and is held by reference, so the bar can see whether stopSliders
    // ran while its own base handler was working.
    ReleasingScrollBar(const int& messagesShown, QWidget* parent)
        : FormScrollBar(parent), messagesShown_(messagesShown) {}

    // SliderNoAction ends the repeat that keeps stepping while an arrow or the trough is held
    // down.
    void stopStepping() { setRepeatAction(SliderNoAction); }

protected:
    // The base handler can emit valueChanged at once, which runs the window's Change and may raise
    // a message box before this returns.
    void mousePressEvent(QMouseEvent* e) override
    {
        const int before = messagesShown_;
        FormScrollBar::mousePressEvent(e);
        letGoAfterMessage(before, e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const int before = messagesShown_;
        FormScrollBar::mouseMoveEvent(e);
        letGoAfterMessage(before, e);
    }

private:
    // Only when the counter moved: a left-button release with no buttons still down is built at
    // the event's position and handed to the base handler, because the real release went to the
    // message box.
    void letGoAfterMessage(int before, QMouseEvent* e)
    {
        if (messagesShown_ == before)
            return;
        QMouseEvent release(QEvent::MouseButtonRelease, e->position(), e->globalPosition(), Qt::LeftButton,
                            Qt::NoButton, e->modifiers());
        FormScrollBar::mouseReleaseEvent(&release);
    }

    const int& messagesShown_;
};

// A page step of 1 makes a trough click move one position, like an arrow; on the cover bar that is
// one octa between 4 and 8.
QScrollBar* slider(const int& messagesShown, QWidget* parent, int lowest, int highest, QRect where)
{
    auto* s = new ReleasingScrollBar(messagesShown, parent);
    s->setRange(lowest, highest);
    s->setPageStep(1);
    s->setGeometry(where);
    return s;
}

}  // namespace

// ui_ is declared before logic_, so it is built first and logic_ receives the SliderSafeUi rather
// than the plain Ui; reordering those members would hand logic_ an unbuilt object.
Form20::Form20(AppState& state, Ui& ui, UpdateDialog& updateDialog, AdvancedSettingsSeams& seams, FormRegistry& forms)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(ui, *this), logic_(state, ui_, updateDialog, seams), forms_(forms)
{
    setWindowTitle(text(advancedSettingsCaption));
    setFont(formFont());
    buildControls();
    setFixedSize(windowWidth, windowHeight);
}

void Form20::buildControls()
{
    constexpr int frameWidth = 380;

    auto* showers = new QGroupBox("Showers", this);
    showers->setGeometry(10, 10, frameWidth, 122);
    Check2 = new QCheckBox("No Showers", showers);
    Check2->setGeometry(10, 22, 200, 20);
    Check1 = new QCheckBox("Showers possible", showers);
    Check1->setGeometry(10, 44, 200, 20);
    Label4 = label(showers, "Showers possible with a coverage of at least", {10, 68, 300, 20});
    Text2 = textBox(showers, {312, 68, 44, 20});
    Label5 = label(showers, "%", {360, 68, 16, 20});
    HScroll2 = slider(messagesShown_, showers, coverLowest, coverHighest, {10, 94, frameWidth - 20, 18});

    auto* intervals = new QGroupBox("Weather Change Intervals", this);
    intervals->setGeometry(10, 140, frameWidth, 100);
    Label1 = label(intervals, "Weather changes every", {10, 22, 160, 20});
    Text1 = textBox(intervals, {172, 22, 40, 20});
    // Text1 stays disabled whatever the view says; showView only sets its text.
    Text1->setEnabled(false);
    Label2 = label(intervals, "minutes", {218, 22, 80, 20});
    HScroll1 = slider(messagesShown_, intervals, intervalLowest, intervalHighest, {10, 48, frameWidth - 20, 18});
    Check3 = new QCheckBox("Random Weather Change", intervals);
    Check3->setGeometry(10, 72, 240, 20);

    auto* changes = new QGroupBox("Weather Changes", this);
    changes->setGeometry(10, 248, frameWidth, 90);
    Check4 = new QCheckBox("Normal Changes", changes);
    Check4->setGeometry(10, 20, 200, 20);
    Check5 = new QCheckBox("Significant Changes", changes);
    Check5->setGeometry(10, 42, 200, 20);
    Check6 = new QCheckBox("Barometer Change", changes);
    Check6->setGeometry(10, 64, 200, 20);

    auto* visibility = new QGroupBox("Visibility", this);
    visibility->setGeometry(10, 346, frameWidth, 66);
    Label6 = label(visibility, "Minimum Visibility:", {10, 20, 140, 20});
    Text3 = textBox(visibility, {152, 20, 150, 20});
    // Positions 0 to 18 index minimumVisibilitySteps directly.
    HScroll3 = slider(messagesShown_, visibility, 0, visibilityPositions - 1, {10, 44, frameWidth - 20, 16});

    Label3 = label(this,
                   "To configure the main weather settings, please choose \"CONFIGURATION\" or \"BASIC WEATHER "
                   "SETTINGS\" in the main screen! ",
                   {402, 14, 158, 150});
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Label3->setStyleSheet("color: red;");
    Command2 = formButton(this, "&Save Settings", "Changes are saved and are used now", {402, 250, 158, 40});
    Command1 = formButton(this, "&Cancel", "No changes are made", {402, 300, 158, 40});
    Command3 = formButton(this, "?", "Help", {402, 350, 30, 30});

    // The numbers 1 to 6 are what click receives as box, matching Check1 to Check6.
    const std::pair<QCheckBox*, int> boxes[] = {{Check1, 1}, {Check2, 2}, {Check3, 3},
                                                {Check4, 4}, {Check5, 5}, {Check6, 6}};
    for (auto [box, number] : boxes) {
        // clicked fires only on user interaction, not on setChecked, so showView's updates cannot
        // start another click.
        connect(box, &QCheckBox::clicked, this, [this, number = number](bool checked) {
            runHandler([this, number, checked] { Check_Click(number, checked); });
        });
    }
    // A slider's Change runs also when code sets a new value; showView blocks it.
    connect(HScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { runHandler([this, v] { HScroll1_Change(v); }); });
    connect(HScroll2, &QScrollBar::valueChanged, this,
            [this](int v) { runHandler([this, v] { HScroll2_Change(v); }); });
    connect(HScroll3, &QScrollBar::valueChanged, this,
            [this](int v) { runHandler([this, v] { HScroll3_Change(v); }); });
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    escapePresses(*this, *Command1);
}

void Form20::Form_Load()
{
    // Centring comes first; load then reads the configuration again and showView fills every
    // control.
    centreOnScreen(*this);
    logic_.load();
    showView();
}

void Form20::showView()
{
    const AdvancedSettingsView& v = logic_.view();
    Check1->setChecked(v.Check1);
    Check2->setChecked(v.Check2);
    Check3->setChecked(v.Check3);
    Check4->setChecked(v.Check4);
    Check5->setChecked(v.Check5);
    Check6->setChecked(v.Check6);
    // A blocker lives for one pass of the loop; without it setValue would emit valueChanged, run
    // the Change, and call showView again from inside showView.
    for (auto [bar, value] : {std::pair{HScroll1, v.HScroll1}, {HScroll2, v.HScroll2}, {HScroll3, v.HScroll3}}) {
        QSignalBlocker block(bar);
        bar->setValue(value);
    }
    // Label1 and Label2 follow the interval slider's enabled state.
    HScroll1->setEnabled(v.HScroll1Enabled);
    Label1->setEnabled(v.HScroll1Enabled);
    Label2->setEnabled(v.HScroll1Enabled);
    // The casts give the initializer list one element type; the cover slider, its text box and
    // both labels share coverEnabled.
    for (QWidget* w : {static_cast<QWidget*>(HScroll2), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(Label5)})
        w->setEnabled(v.coverEnabled);
    Text1->setText(QString::fromStdString(v.Text1));
    Text2->setText(QString::fromStdString(v.Text2));
    Text3->setText(QString::fromStdString(v.Text3));
}

void Form20::Check_Click(int box, bool nowChecked)
{
    // One event can change several fields of the view, so every control is refreshed after the
    // logic has handled it.
    logic_.click(box, nowChecked);
    showView();
}

void Form20::HScroll1_Change(int position)
{
    logic_.HScroll1_Change(position);
    showView();
}

void Form20::HScroll2_Change(int position)
{
    logic_.HScroll2_Change(position);
    showView();
}

void Form20::HScroll3_Change(int position)
{
    logic_.HScroll3_Change(position);
    showView();
}

void Form20::Command2_Click()
{
    // On false, the configuration was not written and the window stays open.
    if (logic_.save())
        forms_.unload<Form20>();
}

void Form20::stopSliders()
{
    // The count rises before the message box opens, so a bar whose press or move raised it sees
    // the change afterwards. All three bars are stopped because which one is pressed is not known
    // here.
    ++messagesShown_;
    for (QScrollBar* bar : {HScroll1, HScroll2, HScroll3})
        static_cast<ReleasingScrollBar*>(bar)->stopStepping();
}

Answer Form20::SliderSafeUi::msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    // The sliders stop before the box opens; the mouse release that follows goes to the box, not
    // to the slider.
    form_.stopSliders();
    return ui_.msgBox(text, buttons, icon, title);
}

Answer Form20::SliderSafeUi::msgBoxUtf8(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    form_.stopSliders();
    return ui_.msgBoxUtf8(text, buttons, icon, title);
}

// Input boxes take the mouse the same way, so they get the same treatment as message boxes.
std::optional<std::string> Form20::SliderSafeUi::inputBox(const std::string& prompt, const std::string& title,
                                                          const std::string& defaultText)
{
    form_.stopSliders();
    return ui_.inputBox(prompt, title, defaultText);
}

}  // namespace zr
