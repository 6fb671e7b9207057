// Form11: the real-weather window.
#include "airports/realweather_window.h"

#include <memory>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "airports/file_picker_window.h"
#include "airports/import_notice_window.h"
#include "airports/report_import.h"
#include "platform/binaryfile.h"
#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"
#include "platform/qt/qt_ui.h"

namespace zr {

namespace {

// Strings in the rules are CP1252 bytes and are converted before they are shown.
QString text(std::string_view s) { return fromCp1252(std::string(s)); }

QLabel* label(QWidget* parent, const char* caption, QRect where)
{
    auto* l = new QLabel(text(caption), parent);
    l->setGeometry(where);
    return l;
}

}  // namespace

Form11::Form11(AppState& state, Ui& ui, Random& rng, const Clock& clock, RealWeatherSeams& seams, FormRegistry& forms)
    : state_(state), ui_(ui, [this] { refresh(); }), selection_(state, ui_, rng, clock, seams), forms_(forms)
{
    setWindowTitle(text(realWeatherCaption));
    setFont(formFont());
    buildControls();
    setFixedSize(640, 470);
}

void Form11::buildControls()
{
    Label1 = label(this, "Available airports:", {10, 10, 150, 20});
    List1 = new QListWidget(this);
    List1->setGeometry(10, 32, 150, 340);
    List2 = new QListWidget(this);
    // List2 holds the report lines beside List1's stations and is never shown.
    List2->hide();

    Label9 = label(this, "", {175, 8, 455, 30});
    QFont large = Label9->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    Label9->setFont(large);

    auto box = [this](int n, QRect where) {
        Text[static_cast<std::size_t>(n)] = new QLineEdit(this);
        Text[static_cast<std::size_t>(n)]->setGeometry(where);
        // Only Text2, the search box, takes typing.
        Text[static_cast<std::size_t>(n)]->setReadOnly(n != 2);
    };
    Label11 = label(this, "Airport ID and name:", {175, 48, 150, 22});
    box(1, {330, 48, 300, 22});
    Label2 = label(this, "Report:", {175, 76, 150, 22});
    box(3, {330, 76, 80, 22});
    Label3 = label(this, "Time:", {420, 76, 60, 22});
    box(4, {480, 76, 80, 22});
    Label4 = label(this, "Clouds:", {175, 104, 150, 22});
    // The clouds take four rows of two boxes: pair 0 is Text5 and Text6 at y 104, and pair 3 is
    // Text11 and Text12 at y 182.
    for (int pair = 0; pair < 4; ++pair) {
        box(5 + 2 * pair, {330, 104 + 26 * pair, 140, 22});
        box(6 + 2 * pair, {480, 104 + 26 * pair, 100, 22});
    }
    Label5 = label(this, "Visibility:", {175, 214, 150, 22});
    box(13, {330, 214, 100, 22});
    Label17 = label(this, "", {440, 214, 120, 22});
    Label6 = label(this, "Winds:", {175, 242, 150, 22});
    box(14, {330, 242, 60, 22});
    Label18 = label(this, "at:", {400, 242, 30, 22});
    box(15, {430, 242, 60, 22});
    Label7 = label(this, "Pressure:", {175, 270, 150, 22});
    box(16, {330, 270, 100, 22});
    Label8 = label(this, "", {175, 298, 150, 22});
    box(17, {330, 298, 100, 22});

    Label10 = label(this, "Search for Airport ID:", {10, 384, 160, 22});
    box(2, {10, 408, 150, 24});
    Command2 = new QPushButton(this);
    Command2->setToolTip("Type in an ICAO code on the left, then click here");
    Command2->setGeometry(170, 406, 130, 28);
    box(18, {310, 408, 190, 24});

    Command3 = new QPushButton("&Next Airport", this);
    Command3->setToolTip("Choose next airport");
    Command3->setGeometry(480, 336, 150, 40);
    Command1 = new QPushButton("&OK", this);
    // Command1 lies over Command3; the view's visibility flags decide which of the two shows.
    Command1->setGeometry(480, 336, 150, 40);
    Command4 = new QPushButton("?", this);
    Command4->setGeometry(600, 406, 30, 28);

    // A new selection (mouse or keys) decodes; a click on the station already selected decodes again.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!List1->selectedItems().isEmpty())
            runHandler([this] { List1_Click(); });
    });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (List1->row(item) == rowBeforePress_)
            runHandler([this] { List1_Click(); });
    });
    // The filter sees the press before the list changes its selection, so it can record the row
    // selected beforehand.
    List1->viewport()->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    connect(Command4, &QPushButton::clicked, this, handler([this] { Command4_Click(); }));
    // Enter in Text2 presses Command2.
    enterInBoxPresses(*Text[2], *Command2);
}

bool Form11::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        QList<QListWidgetItem*> chosen = List1->selectedItems();
        // −1 when nothing was selected, so any click then counts as a new row.
        rowBeforePress_ = chosen.isEmpty() ? -1 : List1->row(chosen.front());
    }
    return QWidget::eventFilter(watched, event);
}

void Form11::Form_Load()
{
    centreOnScreen(*this);
    selection_.load();
    refresh();
}

void Form11::List1_Click()
{
    QList<QListWidgetItem*> chosen = List1->selectedItems();
    // With no station selected the click does nothing.
    if (chosen.isEmpty())
        return;
    selection_.stationClicked(List1->row(chosen.front()));
    refresh();
}

void Form11::Command1_Click()
{
    selection_.ok([this] { forms_.unload<Form11>(); });
}

void Form11::Command2_Click()
{
    // The typed text is copied into the view first, because refresh never writes Text2 back.
    selection_.view().Text[2] = toCp1252(Text[2]->text());
    selection_.search();
    refresh();
}

void Form11::Command3_Click()
{
    selection_.nextAirport();
    refresh();
}

void Form11::Command4_Click() { selection_.help(); }

void Form11::refresh()
{
    const ReportState& report = state_.report;
    // The lists are rebuilt only when the station count changes. listed_ starts at the largest
    // size_t, so the first refresh always builds them. The blocker keeps clear and addItems from
    // raising a selection change and a decode.
    if (listed_ != report.stations.size() || List1->count() != static_cast<int>(report.stations.size())) {
        QSignalBlocker block(List1);
        List1->clear();
        List2->clear();
        QStringList stations, lines;
        for (const std::string& s : report.stations)
            stations << text(s);
        for (const std::string& l : report.lines)
            lines << text(l);
        List1->addItems(stations);
        List2->addItems(lines);
        listed_ = report.stations.size();
    }
    const RealWeatherView& v = selection_.view();
    Label9->setText(text(v.Label9));
    // Text2 is skipped so that what the user typed survives every refresh.
    for (std::size_t n = 1; n <= 18; ++n)
        if (n != 2)
            Text[n]->setText(text(v.Text[n]));
    Label8->setText(text(v.Label8));
    Label17->setText(text(v.Label17));
    Command1->setVisible(v.command1Visible);
    Command3->setVisible(v.command3Visible);
    Command2->setText(text(v.command2Caption));
}

void RealWeatherWindows::openFilePicker(PickerMode mode)
{
    // A picker open in another mode is unloaded. mode_ is set before show, because the Form7
    // factory reads requestedMode when it builds the window.
    if (Form7* open = forms_.find<Form7>(); open && open->picker().mode() != mode)
        forms_.unload<Form7>();
    mode_ = mode;
    forms_.show<Form7>();
}

bool RealWeatherWindows::loadrealweatherfile()
{
    // The picker closes before the import begins; it comes back when the import fails.
    forms_.hide<Form7>();
    // The notice shows Form13 and paints it at once, then unloads it.
    ImportNotice notice{[this] { forms_.show<Form13>().paintNow(); }, [this] { forms_.unload<Form13>(); }};
    try {
        zr::loadrealweatherfile(state_, notice);
    } catch (const FileError&) {
        // On a failed import the notice is unloaded, the picker comes back, a message is shown and
        // false is returned.
        forms_.unload<Form13>();
        forms_.show<Form7>();
        ui_.msgBox(std::string(importFailedMessage), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    Form11& window = forms_.show<Form11>();
    // refresh puts the stations just imported into List1.
    window.refresh();
    // The picker is unloaded only after a successful import.
    forms_.unload<Form7>();
    return true;
}

RealWeatherWindows& registerRealWeatherWindows(FormRegistry& forms, AppState& state, Ui& ui, Random& rng,
                                               const Clock& clock, RealWeatherSeams& seams)
{
    // Each factory holds a copy of the shared pointer, so the returned reference stays valid as
    // long as the registry keeps its factories.
    auto windows = std::make_shared<RealWeatherWindows>(forms, state, ui, rng, clock, seams);
    forms.add<Form7>([windows, f = &forms] {
        return new Form7(windows->state(), windows->ui(), *windows, windows->requestedMode(), *f);
    });
    forms.add<Form11>([windows, f = &forms] {
        return new Form11(windows->state(), windows->ui(), windows->rng(), windows->clock(), windows->seams(), *f);
    });
    forms.add<Form13>([] { return new Form13(); });
    return *windows;
}

}  // namespace zr
