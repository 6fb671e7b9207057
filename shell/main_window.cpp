// Form1: the main window.
#include "shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"
#include "platform/ui.h"
#include "platform/winpath.h"

namespace zr {

namespace {

constexpr int windowWidth = 430;
constexpr int windowHeight = 290;

// The lamp of the live-mode indicator.
QPixmap lamp(QColor colour, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(colour);
    // Inset by one pixel so the 2-pixel outline stays inside the pixmap; a 70 by 30 label gets a
    // 68 by 28 rectangle with corners of radius 6.
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 6, 6);
    return pixmap;
}

}  // namespace

Form1::Form1(AppState& state, Ui& ui, const Clock& clock, Windows& windows)
    : state_(state), commands_(state, ui, clock, windows)
{
    setWindowTitle(versionTitle);
    setFont(formFont());
    setCentralWidget(new QWidget(this));
    buildControls();
    buildMenus();
    // The central widget is fixed at 430 by 290. adjustSize then grows the window to take in the
    // menu bar, and the result is fixed so the window cannot be resized.
    centralWidget()->setFixedSize(windowWidth, windowHeight);
    adjustSize();
    setFixedSize(size());
}

void Form1::buildControls()
{
    QWidget* c = centralWidget();
    // Rectangles are x, y, width, height in pixels of the central widget.
    Command1 = formButton(c, "&GO!", "Start weather creation", {20, 20, 150, 44});
    Command5 = formButton(c, "Real &Weather", "Use real weather files for weather creation", {20, 74, 150, 30});
    Command4 = formButton(c, "&Random Airports", "Let ZIRRAK look for departure and destination", {20, 112, 150, 30});
    Command3 = formButton(c, "Create &new Weather", "If you don't like the weather, use this", {20, 150, 150, 30});
    Command2 = formButton(c, "&Exit", "Leave the program and start FSim", {20, 240, 150, 30});
    Command12 = formButton(c, "Basic Weather Settings", "Configure your favourite weather here", {190, 20, 190, 30});
    Command10 = formButton(c, "Advanced Weather Settings",
                       "Configure rain, visibility and other weather appearences", {190, 58, 190, 30});
    Command11 = formButton(c, "Snow Options", "Use snow", {190, 96, 190, 30});
    Command6 = formButton(c, "?", "Help button", {390, 20, 30, 30});
    Command7 = formButton(c, "More Areas", "Create more than 3 weather areas", {190, 144, 110, 30});

    // Image2, Image3 and Label2 share one rectangle to the right of More Areas. The red lamp shows
    // at start and the green one is hidden; the label is raised so its text lies over whichever
    // lamp is visible.
    Image2 = new QLabel(c);
    Image2->setGeometry(310, 144, 70, 30);
    Image2->setPixmap(lamp(QColor(150, 30, 30), Image2->size()));
    Image3 = new QLabel(c);
    Image3->setGeometry(310, 144, 70, 30);
    Image3->setPixmap(lamp(QColor(40, 170, 60), Image3->size()));
    Image3->hide();
    Label2 = new QLabel("OFF", c);
    Label2->setGeometry(310, 144, 70, 30);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setStyleSheet("color: white; background: transparent;");
    Label2->raise();

    Option1 = new QRadioButton(c);
    Option1->setGeometry(190, 196, 20, 30);
    Command8 = formButton(c, "FS95", nullptr, {212, 196, 70, 30});
    Option2 = new QRadioButton(c);
    Option2->setGeometry(296, 196, 20, 30);
    Command9 = formButton(c, "FS98", nullptr, {318, 196, 70, 30});

    // Enabled again only by showLiveMode(true).
    Command10->setEnabled(false);  // live mode only

    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    connect(Command4, &QPushButton::clicked, this, handler([this] { Command4_Click(); }));
    connect(Command5, &QPushButton::clicked, this, handler([this] { Command5_Click(); }));
    connect(Command6, &QPushButton::clicked, this, handler([this] { Command6_Click(); }));
    connect(Command7, &QPushButton::clicked, this, handler([this] { Command7_Click(); }));
    connect(Command10, &QPushButton::clicked, this, handler([this] { Command10_Click(); }));
    connect(Command11, &QPushButton::clicked, this, handler([this] { Command11_Click(); }));
    connect(Command12, &QPushButton::clicked, this, handler([this] { Command12_Click(); }));
    connect(Option1, &QRadioButton::clicked, this, handler([this] { Option1_Click(); }));
    connect(Option2, &QRadioButton::clicked, this, handler([this] { Option2_Click(); }));
}

void Form1::buildMenus()
{
    QMenu* file = menuBar()->addMenu("&File");
    mnuFileExit = file->addAction("&Exit");
    QMenu* configuration = menuBar()->addMenu("&Configuration");
    mnuChangeConfiguration = configuration->addAction("&Change Configuration");
    mnuConfigureStnFile = configuration->addAction("Configure &STN-File");
    QMenu* about = menuBar()->addMenu("&About");
    mnuAboutZirrak = about->addAction("&ZIRRAK");

    // Change Configuration runs the same command as the Basic Weather Settings button.
    connect(mnuFileExit, &QAction::triggered, this, handler([this] { commands_.exit(); }));
    connect(mnuChangeConfiguration, &QAction::triggered, this, handler([this] { commands_.basicSettings(); }));
    connect(mnuConfigureStnFile, &QAction::triggered, this, handler([this] { commands_.configureStnFile(); }));
    connect(mnuAboutZirrak, &QAction::triggered, this, handler([this] { commands_.about(); }));
}

void Form1::Form_Load()
{
    centreOnScreen(*this);
    // Stays hidden until showCreateNewWeather makes it visible.
    Command3->hide();
    StartupView view = commands_.startup();
    loadBackgroundPicture();
    // The option's click logic ran in startup; here the window only shows the choice.
    if (view.option != FsOption::None) {
        QRadioButton* option = view.option == FsOption::Fs95 ? Option1 : Option2;
        // Blocks the button's signals while it is checked, so no handler runs from here; the block
        // lasts only for this scope.
        QSignalBlocker block(option);
        option->setChecked(true);
    }
    // Unchanged leaves both lamps and the commands as they are.
    if (view.live != LiveIndicator::Unchanged)
        showLiveMode(view.live == LiveIndicator::On);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Accepted in both cases, so the window always closes.
    event->accept();
    Application* app = Application::instance();
    if (app && app->programEnded())
        return;  // the program is ending and closes its windows
    runHandler([this] { commands_.exit(); });
}

void Form1::showLiveMode(bool on)
{
    Image3->setVisible(on);
    Image2->setVisible(!on);
    Label2->setText(on ? "ON" : "OFF");
    // Raised again so the text stays above the lamp that has just been shown.
    Label2->raise();
    // In live mode Real Weather and Random Airports are disabled and Advanced Weather Settings is
    // enabled; turning live mode off reverses all three.
    Command5->setEnabled(!on);
    Command4->setEnabled(!on);
    Command10->setEnabled(on);
}

void Form1::showCreateNewWeather(bool visible) { Command3->setVisible(visible); }

void Form1::loadBackgroundPicture()
{
    QPixmap picture;
    auto file = resolveWinPath("wolke26.jpg", state_.programfolder);
    hasPicture_ = picture.load(QString::fromStdString(file.string()));
    // hasPicture_ records the result, and hasBackgroundPicture reports it.
    if (!hasPicture_)
        return;  // the window simply has no picture
    QWidget* c = centralWidget();
    QPalette palette = c->palette();
    // autoFillBackground is needed so the central widget actually paints its palette's window
    // brush.
    palette.setBrush(QPalette::Window, QBrush(picture));
    c->setPalette(palette);
    c->setAutoFillBackground(true);
}

}  // namespace zr
