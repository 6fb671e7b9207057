// Form22: the snow options window.
#include "scenery/snow_options_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"

namespace zr {

namespace {

// The controls are placed at absolute positions inside this fixed 560 x 300 client area; the
// buttons at y 262 with height 30 end at 292, so shrinking the height below that cuts them off.
constexpr int windowWidth = 560;
constexpr int windowHeight = 300;

}  // namespace

// With CustomizeWindowHint only the listed hints apply, so the window gets a title bar and close
// box but no minimise or maximise buttons.
Form22::Form22(AppState& state, Ui& ui, UpdateDialog& updateDialog, std::function<void()> placeSnow,
               FormRegistry& forms)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      options_(state, ui, updateDialog, std::move(placeSnow)), forms_(forms)
{
    // The caption is a string_view, so its size is passed explicitly rather than relying on a
    // terminating null.
    setWindowTitle(QString::fromUtf8(snowOptionsCaption.data(), static_cast<int>(snowOptionsCaption.size())));
    setFont(formFont());
    buildControls();
    setFixedSize(windowWidth, windowHeight);
}

void Form22::buildControls()
{
    Frame5 = new QGroupBox("Snow Density", this);
    Frame5->setGeometry(10, 10, 260, 180);
    Frame1 = new QGroupBox("Snow Areas", this);
    Frame1->setGeometry(285, 10, 265, 125);
    Frame2 = new QGroupBox("Snow at airports", this);
    Frame2->setGeometry(285, 145, 265, 110);

    // Each frame's geometry is set before its boxes are placed, so frame->width() is already
    // final; in Frame5 (width 260) a box is 240 wide.
    auto place = [this](int number, QWidget* frame, int y) {
        const SnowBox& box = snowBox(number);
        auto* check = new QCheckBox(box.caption, frame);
        check->setObjectName(QString("Check%1").arg(number));
        check->setGeometry(12, y, frame->width() - 20, 24);
        // boxes_ is indexed by box number so that Check(n) maps straight to Checkn; slot 0 stays
        // null.
        boxes_[static_cast<std::size_t>(number)] = check;
        // Only the user's clicks act; the window sets boxes from code without running them.
        connect(check, &QCheckBox::clicked, this, handler([this, number] { CheckBox_Click(number); }));
    };
    // The density group lists Check7, Check9 and Check10, then the separating line, then Check8,
    // which parks the snow when clicked.
    place(7, Frame5, 28);
    place(9, Frame5, 60);
    place(10, Frame5, 92);
    Line1 = new QFrame(Frame5);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(10, 126, 240, 6);
    place(8, Frame5, 140);
    place(1, Frame1, 28);
    place(2, Frame1, 60);
    place(3, Frame1, 92);
    place(4, Frame2, 26);
    place(5, Frame2, 52);
    place(6, Frame2, 78);

    Label1 = new QLabel(this);
    Label1->setGeometry(10, 196, 260, 60);
    Label1->setWordWrap(true);
    Label1->setStyleSheet("color: red;");

    Command1 = new QPushButton("&Save Settings", this);
    Command1->setToolTip("Changes are saved and used now");
    Command1->setGeometry(10, 262, 150, 30);
    Command2 = new QPushButton("&Cancel", this);
    Command2->setToolTip("No changes are made");
    Command2->setGeometry(170, 262, 100, 30);
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    escapePresses(*this, *Command2);
}

// Centring comes first, then load() reads the configuration into the view, and showBoxes() copies
// it onto the controls.
void Form22::Form_Load()
{
    centreOnScreen(*this);
    options_.load();
    showBoxes();
}

void Form22::showBoxes()
{
    const SnowOptionsView& view = options_.view();
    for (int n = 1; n <= snowBoxCount; ++n) {
        QCheckBox* box = Check(n);
        // The blocker keeps the state changes made from code from emitting signals, so only the
        // view is mirrored and no click logic runs.
        QSignalBlocker block(box);
        box->setChecked(view.checked[static_cast<std::size_t>(n)]);
        box->setEnabled(view.enabled[static_cast<std::size_t>(n)]);
    }
    Label1->setText(QString::fromStdString(view.Label1));
}

void Form22::CheckBox_Click(int number)
{
    // A click can clear other boxes of its group and change which boxes are enabled, so every box
    // is redrawn from the view afterwards, not just the clicked one.
    options_.click(number);
    showBoxes();
}

void Form22::Command1_Click()
{
    // On false the user has already been told, and the window stays open with the choices intact.
    if (options_.save())
        forms_.unload<Form22>();
}

void Form22::Command2_Click()
{
    options_.cancel();
    forms_.unload<Form22>();
}

void Form22::closeEvent(QCloseEvent* event)
{
    // The close box discards the choices as Cancel does.
    options_.cancel();
    // Accepting lets the close go ahead after the settings are put back.
    event->accept();
}

}  // namespace zr
