// Form4: the Basic Weather Settings window.
#include "shell/basic_settings_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"
#include "platform/qt/qt_ui.h"

namespace zr {

namespace {

// setFixedSize uses these, so the window cannot be resized.
constexpr int windowWidth = 860;
constexpr int windowHeight = 540;
constexpr int rowHeight = 22;
constexpr int firstRow = 22;  // below the frame's caption
constexpr int boxSize = 18;
// The timer asks the logic this often, and the view is redrawn only when the logic reports a
// change.
constexpr int followInterval = 250;  // ms between looks at the FSClouds entries

// For example, 5 rows give 22 + 110 + 8 = 140, so the Time frame at y 10 ends at 150, just above
// Season at 158.
int frameHeight(int rows) { return firstRow + rows * rowHeight + 8; }

}  // namespace

// logic_ keeps every rule. This class only builds the controls, passes clicks on and copies the
// view back.
Form4::Form4(AppState& state, Ui& ui, UpdateDialog& updateDialog, BasicSettingsSeams& seams, FormRegistry& forms)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      logic_(state, ui, updateDialog, seams), forms_(forms)
{
    setWindowTitle(QString::fromUtf8(basicSettingsCaption.data(), static_cast<int>(basicSettingsCaption.size())));
    setFont(formFont());
    buildControls();
    setFixedSize(windowWidth, windowHeight);
    // Other windows and runs change the FSClouds entries while this window is open.
    auto* follow = new QTimer(this);
    follow->setInterval(followInterval);
    connect(follow, &QTimer::timeout, this, handler([this] {
        if (logic_.followFsClouds())
            showView();
    }));
    follow->start();
}

QGroupBox* Form4::frame(const char* caption, QRect where)
{
    auto* f = new QGroupBox(QString::fromUtf8(caption), this);
    f->setGeometry(where);
    return f;
}

// Check and CheckLabel are indexed by the box number, not by the row. Row 4 gives y = 22 + 88 =
// 110, with the box at 112.
void Form4::addBox(QGroupBox* frame, int box, const char* label, int row)
{
    const auto n = static_cast<std::size_t>(box);
    const int x = 10;
    const int y = firstRow + row * rowHeight;
    Check[n] = new QCheckBox(frame);
    Check[n]->setObjectName(QString("Check%1").arg(box));
    Check[n]->setGeometry(x, y + 2, boxSize, boxSize);
    CheckLabel[n] = new QLabel(QString::fromUtf8(label), frame);
    CheckLabel[n]->setGeometry(x + boxSize + 6, y, frame->width() - x - boxSize - 12, rowHeight);
    // The box number and the state the click left are captured and handed to the logic through
    // runHandler.
    connect(Check[n], &QCheckBox::clicked, this, [this, box](bool checked) {
        runHandler([this, box, checked] { Check_Click(box, checked); });
    });
}

void Form4::buildControls()
{
    constexpr int col1 = 10, col2 = 270, col3 = 520;
    constexpr int width1 = 250, width2 = 240, width3 = 330;

    QGroupBox* time = frame("Time of Day", {col1, 10, width1, frameHeight(5)});
    addBox(time, 1, "Day", 0);
    addBox(time, 2, "Night", 1);
    addBox(time, 3, "System Time", 2);
    addBox(time, 4, "Random", 3);
    addBox(time, 49, "System Time, Date and Season", 4);

    QGroupBox* season = frame("Season", {col1, 158, width1, frameHeight(6)});
    addBox(season, 5, "Winter", 0);
    addBox(season, 6, "Spring", 1);
    addBox(season, 7, "Summer", 2);
    addBox(season, 8, "Autumn", 3);
    addBox(season, 9, "Random", 4);
    addBox(season, 48, "System", 5);

    QGroupBox* visibility = frame("Visibility", {col1, 328, width1, frameHeight(4)});
    addBox(visibility, 10, "Very good", 0);
    addBox(visibility, 11, "Moderate", 1);
    addBox(visibility, 12, "Poor", 2);
    addBox(visibility, 13, "Random", 3);

    QGroupBox* units = frame("Units of Measure", {col1, 454, width1, frameHeight(2)});
    addBox(units, 35, "Meters", 0);
    addBox(units, 36, "Feet", 1);

    QGroupBox* conditions = frame("Weather conditions", {col2, 10, width2, frameHeight(5)});
    addBox(conditions, 14, "Random", 0);
    addBox(conditions, 15, "Fine", 1);
    addBox(conditions, 16, "Severe", 2);
    addBox(conditions, 17, "Better stay at home", 3);
    addBox(conditions, 18, "Very low ceiling", 4);

    QGroupBox* areas = frame("Weather Areas", {col2, 158, width2, frameHeight(4)});
    addBox(areas, 28, "One", 0);
    addBox(areas, 29, "Two", 1);
    addBox(areas, 30, "Three", 2);
    addBox(areas, 40, "Depends on Airports Settings", 3);

    QGroupBox* turbulence = frame("Turbulence", {col2, 284, width2, frameHeight(4)});
    addBox(turbulence, 24, "None", 0);
    addBox(turbulence, 25, "Light", 1);
    addBox(turbulence, 26, "Heavy", 2);
    addBox(turbulence, 27, "Random", 3);

    QGroupBox* thunder = frame("Thunderstorms", {col2, 410, width2, frameHeight(4)});
    addBox(thunder, 31, "None", 0);
    addBox(thunder, 32, "Sometimes", 1);
    addBox(thunder, 33, "Often", 2);
    addBox(thunder, 34, "Always", 3);

    // Strength and kind are separate columns under the same caption. Their order differs from the
    // letters: Random (21) is letter 'a', but it sits in the third row.
    QGroupBox* strength = frame("Winds", {col3, 10, 160, frameHeight(3)});
    addBox(strength, 19, "Moderate", 0);
    addBox(strength, 20, "Strong", 1);
    addBox(strength, 21, "Random", 2);
    QGroupBox* kind = frame("Winds", {col3 + 170, 10, 160, frameHeight(3)});
    addBox(kind, 22, "Steady", 0);
    addBox(kind, 23, "Gusty", 1);
    addBox(kind, 41, "Random", 2);

    QGroupBox* airports = frame("Airports", {col3, 112, width3, frameHeight(3)});
    addBox(airports, 37, "Departure from .STN-File", 0);
    addBox(airports, 38, "Departure/Destination from list", 1);
    addBox(airports, 39, "Departure from .STN / Destination from list", 2);
    // "?" stands inside the frame, at the end of its first row.
    cmdHelp = formButton(airports, "?", "Help", {width3 - 36, firstRow, 26, rowHeight});
    // The label is narrowed to end 4 pixels before "?": 294 - 4 - 34 gives a width of 256.
    CheckLabel[37]->resize(cmdHelp->x() - 4 - CheckLabel[37]->x(), rowHeight);

    // Fixed at 256 high to hold five boxes, the texture row at y 138 and two buttons; Command3
    // ends at y 230.
    QGroupBox* clouds = frame("Clouds", {col3, 214, width3, 256});
    addBox(clouds, 42, "No Clouds", 0);
    addBox(clouds, 43, "One Cloud Layer", 1);
    addBox(clouds, 44, "Two Cloud Layers", 2);
    addBox(clouds, 45, "Random", 3);
    addBox(clouds, 46, "Use  FSClouds (Pro / Textures)", 4);
    const int below = firstRow + 5 * rowHeight + 6;
    auto* textureLabel = new QLabel("Current FS cloud texture", clouds);
    textureLabel->setGeometry(10, below, 170, rowHeight);
    Text1 = new QLineEdit(clouds);
    Text1->setReadOnly(true);
    Text1->setGeometry(180, below, width3 - 190, rowHeight);
    Command4 = formButton(clouds, "Use FSClouds Multilayer Texture", nullptr, {10, below + 30, width3 - 20, 28});
    Command3 = formButton(clouds, "Stop using FSClouds", nullptr, {10, below + 64, width3 - 20, 28});

    cmdSave = formButton(this, "&Save Settings", "Saves changes to be used immediately and later", {col3, 480, 160, 40});
    cmdCancel = formButton(this, "&Cancel", "No changes are made", {col3 + 170, 480, 160, 40});

    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    connect(Command4, &QPushButton::clicked, this, handler([this] { Command4_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, handler([this] { cmdSave_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, handler([this] { cmdCancel_Click(); }));
    connect(cmdHelp, &QPushButton::clicked, this, handler([this] { cmdHelp_Click(); }));
    // Escape presses Cancel, so it also brings back the settings as last read.
    escapePresses(*this, *cmdCancel);
}

// The load may tick "Use FSClouds" and open the picker before the first drawing.
void Form4::Form_Load()
{
    centreOnScreen(*this);
    logic_.load();
    showView();
}

void Form4::showView()
{
    const BasicSettingsView& v = logic_.view();
    for (std::size_t n = 1; n < Check.size(); ++n) {
        // Entries with no box behind them are skipped.
        if (!Check[n])
            continue;
        // Only clicks run handlers (clicked is never raised by setChecked).
        Check[n]->setChecked(v.Check[n].checked);
        Check[n]->setEnabled(v.Check[n].enabled);
        CheckLabel[n]->setEnabled(v.Check[n].enabled);
    }
    // This label switches between "Depends on Airports Settings" and "Unlimited".
    CheckLabel[dependsOnAirportsBox]->setText(QString::fromStdString(v.Label40));
    // The logic keeps the texture name in Windows-1252, so it is converted for display.
    Text1->setText(fromCp1252(v.Text1));
    Command4->setVisible(v.Command4Visible);
    Command3->setEnabled(v.Command3Enabled);
}

// Every box is redrawn, since one click can change others; for example, a season picked under
// system time and date is reset to the date's season.
void Form4::Check_Click(int box, bool nowChecked)
{
    logic_.click(box, nowChecked);
    showView();
}

// The first showView, passed to the logic, runs mid-stop so the view looks like FSClouds off while
// the switcher reports. The second shows the result, or the old view if the restore failed.
void Form4::Command3_Click()
{
    logic_.stopUsingFsClouds([this] { showView(); });
    showView();
}

void Form4::cmdSave_Click()
{
    // When the write fails, the window stays open.
    if (logic_.save())
        forms_.unload<Form4>();
}

void Form4::cmdCancel_Click()
{
    // The old settings come back before the window closes.
    logic_.cancel();
    forms_.unload<Form4>();
}

}  // namespace zr
