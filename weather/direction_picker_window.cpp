// Form5: the direction picker.
#include "weather/direction_picker_window.h"

#include <cmath>

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"
#include "platform/ui.h"
#include "platform/vbmath.h"

namespace zr {

namespace {

// The OK and help buttons sit at x 302..407, inside this fixed width; setFixedSize applies both
// values after the controls are built.
constexpr int windowWidth = 415;
constexpr int windowHeight = 330;
// Option buttons sit on a circle of this radius around the centre, their labels 26 further out;
// paintEvent draws the rose inside it.
constexpr QPoint roseCentre{150, 165};
constexpr int roseRadius = 90;

// Indexed like Option and Label: 0 is North, then clockwise in 45° steps, matching onRose's angle.
constexpr std::array<const char*, 8> directionNames{"North", "NE", "East", "SE", "South", "SW", "West", "NW"};
constexpr std::array<const char*, 3> distanceNames{"close", "far", "very far"};

// The point at a compass bearing (0 north, clockwise) and a distance from the rose's centre.
QPoint onRose(int index, double distance)
{
    // Screen y grows downwards, hence the minus cosine. Example: index 2 (East) at distance 90
    // gives centre + (90, 0) = (240, 165); index 0 gives (150, 75).
    const double angle = index * M_PI / 4;
    return roseCentre + QPoint(static_cast<int>(std::lround(distance * std::sin(angle))),
                               static_cast<int>(std::lround(-distance * std::cos(angle))));
}

}  // namespace

// The window has a title bar and close button only, with no minimize or maximize.
Form5::Form5(AppState& state, Random& rng, const Clock& clock, DirectionPickerSeams& seams, FormRegistry& forms)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state), rng_(rng), clock_(clock), seams_(seams), forms_(forms)
{
    setWindowTitle(versionTitle);
    setFont(formFont());
    buildControls();
    setFixedSize(windowWidth, windowHeight);
}

void Form5::buildControls()
{
    Label9 = new QLabel("Which direction do you want to go?", this);
    Label9->setGeometry(15, 10, 330, 24);

    // Each choice is a group of its own, so that Tab reaches both: on its own, a group of
    // option buttons takes in every option button of the window, the frame's as well.
    auto* directions = new QButtonGroup(this);
    for (int i = 0; i < pickerDirectionCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        Option[n] = new QRadioButton(this);
        directions->addButton(Option[n]);
        Option[n]->setObjectName(QString("Option%1").arg(i + 1));
        const QPoint at = onRose(i, roseRadius);
        // Each button is an 18 by 18 square centred on its rose point, so Option1 covers 141..159
        // across and 66..84 down.
        Option[n]->setGeometry(at.x() - 9, at.y() - 9, 18, 18);
        Label[n] = new QLabel(directionNames[n], this);
        Label[n]->setObjectName(QString("Label%1").arg(i + 1));
        Label[n]->setAlignment(Qt::AlignCenter);
        const QPoint text = onRose(i, roseRadius + 26);
        Label[n]->setGeometry(text.x() - 25, text.y() - 9, 50, 18);
        // The handler passes the 1-based number that pickDirection expects, while the loop index
        // is 0-based.
        const int number = i + 1;
        connect(Option[n], &QRadioButton::clicked, this, handler([this, number] { Option_Click(number); }));
    }

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(302, 60, 105, 150);
    Label10 = new QLabel("Second or third weather area", Frame1);
    Label10->setWordWrap(true);
    Label10->setGeometry(6, 4, 95, 44);
    auto* distances = new QButtonGroup(this);
    for (int i = 0; i < pickerDistanceCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Children of Frame1, so their geometry is relative to the frame, in rows 30 apart below
        // the wrapped label.
        DistanceOption[n] = new QRadioButton(distanceNames[n], Frame1);
        distances->addButton(DistanceOption[n]);
        // Named on from the direction buttons as Option9..Option11, while the click passes the
        // 0-based index that pickDistance maps to "a".."c".
        DistanceOption[n]->setObjectName(QString("Option%1").arg(i + 9));
        DistanceOption[n]->setGeometry(8, 54 + 30 * i, 92, 24);
        connect(DistanceOption[n], &QRadioButton::clicked, this, handler([this, i] { DistanceOption_Click(i); }));
    }

    Command1 = new QPushButton("&OK", this);
    Command1->setToolTip("Starts creating weather file");
    Command1->setGeometry(302, 230, 105, 40);
    Command2 = new QPushButton("?", this);
    Command2->setToolTip("Help");
    Command2->setGeometry(302, 280, 30, 30);
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    escapeCloses(*this);
}

void Form5::Form_Load()
{
    // Centred first, then the stored choices are shown.
    centreOnScreen(*this);
    showChoices();
}

// The choices of an earlier OK stay in effect, so the buttons show them.
void Form5::showChoices()
{
    const auto& picker = state_.weather.picker;
    const int direction = static_cast<int>(Val(picker.pickerdirection));
    // Only 1..8 checks a button; any other value leaves the rose with nothing checked.
    if (direction >= 1 && direction <= pickerDirectionCount) {
        // The button's signals stay blocked while it is checked, so showing a stored choice is not
        // taken as a new pick.
        QSignalBlocker block(Option[static_cast<std::size_t>(direction - 1)]);
        Option[static_cast<std::size_t>(direction - 1)]->setChecked(true);
    }
    // Only a single letter from "a" to "c" checks a button: "a" is index 0 (close), "c" index 2
    // (very far).
    if (picker.pickerdistance.size() == 1) {
        const int index = picker.pickerdistance[0] - 'a';
        if (index >= 0 && index < pickerDistanceCount) {
            QSignalBlocker block(DistanceOption[static_cast<std::size_t>(index)]);
            DistanceOption[static_cast<std::size_t>(index)]->setChecked(true);
        }
    }
}

void Form5::Command1_Click()
{
    // Works on the picker state as the clicks left it; drawAreaOffsets turns unset choices into
    // North and close.
    directionPickerOk(state_, rng_, clock_, seams_);
    // Runs after directionPickerOk has generated area 1 and shown its window.
    forms_.unload<Form5>();
}

void Form5::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    // A thin ring 22 inside the button circle, radius 68.
    p.drawEllipse(roseCentre, roseRadius - 22, roseRadius - 22);
    p.setPen(QPen(Qt::black, 2));
    for (int i = 0; i < pickerDirectionCount; ++i)
        p.drawLine(onRose(i, i % 2 == 0 ? 18 : 10), onRose(i, roseRadius - 12));
    p.setBrush(Qt::black);
    p.drawEllipse(roseCentre, 5, 5);
}

}  // namespace zr
