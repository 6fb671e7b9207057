// Form17: the live window.
#include "live/live_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"
#include "platform/qt/qt_ui.h"

namespace zr {

namespace {

// 8145 x 1950 twips; the working boxes lie from 2040 twips down, out of sight.
constexpr int windowWidth = 543;
constexpr int windowHeight = 130;
constexpr int buttonsTop = 94;
// Below windowHeight, so each working box row is outside the fixed-size window; rows are 40 px
// apart, a 16 px label line over a 20 px box.
constexpr int workingBoxesTop = 136;

// The working boxes' labels (Text10 and Text11 have none).
constexpr std::array<const char*, 23> workingLabels{
    "",        "Visi",   "lon",      "lat",         "alt",        "Baro",        "zielbluip", "altbluip",
    "zähler",  "sec",    "",         "",            "entf. zur nächsten zone", "destnord", "TAS", "UD in min",
    "zielgb",  "altgb",  "regenwunsch", "regen",    "altdunzip",  "get_data",    "novemberdist"};

}  // namespace

// run_ gets this window as its LiveWindowHooks, so the run's refresh and yield calls come back to
// this object; run_ is declared after state_ and ui_ and is built after them.
Form17::Form17(AppState& state, LiveLink& link, Ui& ui, Random& rng, const Clock& clock, LiveRunSeams& seams)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state), ui_(ui), run_(state, link, rng, clock, *this, seams)
{
    // The caption is a string_view with no terminating null, so its size is passed along with its
    // data.
    setWindowTitle(QString::fromLatin1(liveWindowCaption.data(), static_cast<int>(liveWindowCaption.size())));
    setFont(formFont(false));
    buildControls();
    buildWorkingBoxes();
    setFixedSize(windowWidth, windowHeight);
}

void Form17::buildControls()
{
    Label16 = new QLabel(this);
    QFont big = font();
    big.setPointSize(12);
    Label16->setFont(big);
    Label16->setAlignment(Qt::AlignCenter);
    Label16->setWordWrap(true);
    Label16->setStyleSheet("color: red;");
    Label16->setGeometry(6, 10, 531, 60);  // three lines of the running text, clear of the top edge

    // Built hidden; showView shows or hides it from the view's simulatornoanswer on every refresh.
    noAnswerLabel = new QLabel(fromCp1252(std::string(noAnswerNotice)), this);
    noAnswerLabel->setFont(formFont());
    noAnswerLabel->setAlignment(Qt::AlignCenter);
    noAnswerLabel->setGeometry(6, 74, 531, 16);
    noAnswerLabel->hide();

    Command2 = new QPushButton("&Start Creating Weather", this);
    Command2->setFont(formFont());
    Command2->setToolTip("Clich here to use changing weather in FS. Start FS after clicking here.");
    Command2->setGeometry(6, buttonsTop, 190, 30);
    Command1 = new QPushButton("St&op Creating Weather", this);
    Command1->setFont(formFont());
    Command1->setToolTip("Weather in FS will no longer change");
    Command1->setGeometry(202, buttonsTop, 190, 30);
    Command3 = new QPushButton("&Exit ZIRRAK", this);
    Command3->setToolTip("Leaves the program");
    Command3->setGeometry(398, buttonsTop, 100, 30);
    Command4 = new QPushButton("?", this);
    Command4->setFont(formFont());
    Command4->setToolTip("Help button");
    Command4->setGeometry(504, buttonsTop, 33, 30);

    // The Start click does not return while the run goes on: start keeps running passes, and the
    // other three buttons are only served during the run's yields.
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    connect(Command4, &QPushButton::clicked, this, handler([this] { Command4_Click(); }));
}

void Form17::buildWorkingBoxes()
{
    // Four boxes to a row, 134 px apart: Text6 has i - 1 = 5, so column 1 and row 1, giving x =
    // 140 and y = 176, with its box at 192.
    for (int i = 1; i <= 22; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const int column = (i - 1) % 4;
        const int row = (i - 1) / 4;
        const int x = 6 + column * 134;
        const int y = workingBoxesTop + row * 40;
        // Entries with an empty string get no label: Text10 and Text11, and entry 0, which the
        // loop never reaches.
        if (*workingLabels[n] != '\0') {
            auto* label = new QLabel(QString::fromUtf8(workingLabels[n]), this);
            label->setObjectName(QString("LabelForText%1").arg(i));
            label->setGeometry(x, y, 130, 16);
        }
        Text[n] = new QLineEdit(this);
        Text[n]->setObjectName(QString("Text%1").arg(i));
        Text[n]->setReadOnly(true);
        Text[n]->setGeometry(x, y + 16, 130, 20);
    }
}

void Form17::Form_Load()
{
    centreOnScreen(*this);
    run_.load();
    showView();
}

// Copies the run's view onto the widgets; Form_Load and refresh call it, so the run's texts reach
// the screen only through these calls.
void Form17::showView()
{
    const LiveWindowView& view = run_.view();
    Label16->setText(fromCp1252(view.Label16));
    noAnswerLabel->setVisible(view.simulatornoanswer);
    Command1->setEnabled(view.command1Enabled);
    Command2->setEnabled(view.command2Enabled);
    for (std::size_t i = 1; i < Text.size(); ++i) {
        const QString text = fromCp1252(view.Text[i]);
        // Boxes are written only when their text differs, so a refresh leaves unchanged boxes
        // alone.
        if (Text[i]->text() != text)
            Text[i]->setText(text);
    }
}

void Form17::refresh()
{
    showView();
    // repaint draws at once instead of queueing a paint, which matters because the run refreshes
    // from inside the Start click while the event loop is not turning.
    if (isVisible())
        repaint();
}

// Called by the run between passes and within its waits. The stop flag set below is the one the
// run tests after the yield, so the run then throws LiveRunStopped and the Start handler ends.
void Form17::yield()
{
    ui_.yield();
    // Another window ended the program while the run waited: the run ends as well.
    if (Application* app = Application::instance(); app && app->programEnded())
        state_.live.run.stopcreating = 1;
}

// The window has no close box; a close from outside counts as Exit.
void Form17::closeEvent(QCloseEvent* event)
{
    // Once the program is ending, the close is let through so the window can go.
    Application* app = Application::instance();
    if (app && app->programEnded()) {
        event->accept();
        return;
    }
    // Otherwise the close is refused and Exit decides instead: it ends the program at once, or
    // during a run it sets the stop flag.
    event->ignore();
    runHandler([this] { Command3_Click(); });
}

}  // namespace zr
