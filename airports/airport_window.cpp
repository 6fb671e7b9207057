// Form3: the airport window.
#include "airports/airport_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "airports/wait_window.h"
#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"
#include "platform/qt/qt_ui.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

// The window has a fixed size (setFixedSize in the constructor), and every control is placed at
// absolute coordinates inside it. The OK button, for example, ends at x 850 and y 514.
constexpr int windowWidth = 860;
constexpr int windowHeight = 540;

// The window's texts are Windows-1252 (the system's files), the names of files and folders UTF-8:
// they may use any letters.
QString text(std::string_view s) { return fromCp1252(std::string(s)); }
// Names of files and folders go through this rather than text(), so that letters outside
// Windows-1252 are kept.
QString utf8(const std::string& s) { return QString::fromStdString(s); }

// The caption goes through text() like the window's other Windows-1252 texts. The parent widget
// owns the new button, as Qt parents own their children.
QPushButton* button(QWidget* parent, const char* caption, QRect where)
{
    auto* b = new QPushButton(text(caption), parent);
    b->setGeometry(where);
    return b;
}

QLabel* label(QWidget* parent, const char* caption, QRect where)
{
    auto* l = new QLabel(text(caption), parent);
    l->setGeometry(where);
    return l;
}

QLineEdit* box(QWidget* parent, QRect where)
{
    auto* t = new QLineEdit(parent);
    t->setGeometry(where);
    return t;
}

// One row of airport boxes: name, position, elevation, ATIS, heading.
struct RowBoxes {
    QLineEdit *name, *latLetter, *latDeg, *latMin, *latSec, *lonLetter, *lonDeg, *lonMin, *lonSec, *elevation, *atis,
        *heading;
};

// Lays out one row of twelve boxes at height y. The eight position boxes run left to right from x
// 250.
RowBoxes rowBoxes(QWidget* parent, int y)
{
    RowBoxes r{};
    r.name = box(parent, {10, y, 230, 22});
    int x = 250;
    // Pointers to the row's members, so the loop can fill them in display order.
    QLineEdit** position[] = {&r.latLetter, &r.latDeg, &r.latMin, &r.latSec,
                              &r.lonLetter, &r.lonDeg, &r.lonMin, &r.lonSec};
    const int widths[] = {22, 28, 28, 28, 22, 36, 28, 28};
    for (int i = 0; i < 8; ++i) {
        *position[i] = box(parent, {x, y, widths[i], 22});
        // A gap of 12 after the fourth box separates latitude from longitude, and every other gap
        // is 2. Traced: latitude seconds start at 334 and end at 362, so the longitude letter
        // starts at 374. Longitude seconds start at 466 and end at 494, well left of the elevation
        // box at 560.
        x += widths[i] + (i == 3 ? 12 : 2);
    }
    r.elevation = box(parent, {560, y, 60, 22});
    r.atis = box(parent, {650, y, 56, 22});
    r.heading = box(parent, {716, y, 40, 22});
    return r;
}

// A text longer than its box shows from its start.
void showText(QLineEdit* edit, const std::string& value)
{
    edit->setText(fromCp1252(value));
    edit->setCursorPosition(0);
}

void showRow(const RowBoxes& boxes, const AirportRow& row)
{
    // Each view string is paired with its box, so one loop shows the whole row.
    std::pair<QLineEdit*, const std::string*> pairs[] = {
        {boxes.name, &row.name},         {boxes.latLetter, &row.latLetter}, {boxes.latDeg, &row.latDeg},
        {boxes.latMin, &row.latMin},     {boxes.latSec, &row.latSec},       {boxes.lonLetter, &row.lonLetter},
        {boxes.lonDeg, &row.lonDeg},     {boxes.lonMin, &row.lonMin},       {boxes.lonSec, &row.lonSec},
        {boxes.elevation, &row.elevation}, {boxes.atis, &row.atis},         {boxes.heading, &row.heading}};
    for (auto& [edit, value] : pairs)
        showText(edit, *value);
}

}  // namespace

// selection_ is given ui_, the wrapper built with this window's refresh, not the plain ui.
Form3::Form3(AppState& state, AirportChoice& choice, Ui& ui, Random& rng, const Clock& clock,
             AirportWindowSeams& seams, FormRegistry& forms)
    : ui_(ui, [this] { refresh(); }), selection_(state, choice, ui_, rng, clock, seams), forms_(forms)
{
    setWindowTitle(text(airportWindowCaption));
    buildControls();
    setFixedSize(windowWidth, windowHeight);
}

void Form3::buildControls()
{
    Drive1 = new QComboBox(this);
    Drive1->setGeometry(10, 10, 200, 24);
    Dir1 = new QListWidget(this);
    Dir1->setGeometry(10, 40, 200, 140);
    Label2 = label(this, "", {10, 184, 200, 18});
    File1 = new QListWidget(this);
    File1->setGeometry(10, 204, 200, 130);

    List1 = new QListWidget(this);
    List1->setGeometry(220, 10, 400, 296);
    Label1 = label(this, "", {220, 310, 400, 20});
    Check1 = new QCheckBox("Add to airport list", this);
    Check1->setGeometry(630, 10, 220, 22);
    Check2 = new QCheckBox("No heading info", this);
    Check2->setGeometry(630, 34, 220, 22);
    Command4 = button(this, "&List all airports in this directory", {630, 64, 220, 36});
    Command5 = button(this, "&Save Airport list as ZLT-file", {630, 106, 220, 36});
    // Alt+P is the departure button's; Alt+R prints the list.
    Command9 = button(this, "P&rint Airport List", {630, 148, 220, 30});
    Command6 = button(this, "?", {820, 190, 30, 30});
    Command8 = button(this, "Show Weather Report", {630, 230, 220, 30});
    Command7 = button(this, "End Selection", {630, 270, 220, 30});

    Label5 = label(this, "Departure Airport:", {10, 344, 200, 18});
    Command2 = button(this, "", {220, 340, 130, 26});
    Label9 = label(this, "Elev.", {560, 344, 40, 18});
    Label18 = label(this, "m", {622, 368, 24, 18});
    Label10 = label(this, "ATIS", {650, 344, 40, 18});
    Label12 = label(this, "Hdg.", {716, 344, 40, 18});
    RowBoxes dep = rowBoxes(this, 366);
    Text3 = dep.name;
    Text4 = dep.latLetter, Text5 = dep.latDeg, Text6 = dep.latMin, Text7 = dep.latSec;
    Text8 = dep.lonLetter, Text9 = dep.lonDeg, Text10 = dep.lonMin, Text11 = dep.lonSec;
    Text12 = dep.elevation, Text13 = dep.atis, Text14 = dep.heading;

    Label6 = label(this, "Destination Airport:", {10, 400, 200, 18});
    Command3 = button(this, "", {220, 396, 130, 26});
    Label19 = label(this, "m", {622, 424, 24, 18});
    RowBoxes dest = rowBoxes(this, 422);
    Text15 = dest.name;
    Text16 = dest.latLetter, Text17 = dest.latDeg, Text18 = dest.latMin, Text19 = dest.latSec;
    Text20 = dest.lonLetter, Text21 = dest.lonDeg, Text22 = dest.lonMin, Text23 = dest.lonSec;
    Text24 = dest.elevation, Text25 = dest.atis, Text26 = dest.heading;

    Label11 = label(this, "D I S T A N C E :", {10, 470, 140, 20});
    Label7 = label(this, "", {150, 470, 300, 20});
    Command1 = button(this, "&OK", {710, 470, 140, 44});

    // Text1 and Text2 are never shown. They only hold the chosen departure and destination lines
    // that refresh copies from the view.
    Text1 = box(this, {0, 0, 10, 10});
    Text2 = box(this, {0, 0, 10, 10});
    Text1->hide();
    Text2->hide();

    connect(Drive1, &QComboBox::activated, this, handler([this] { Drive1_Change(); }));
    // Dir1 rows show indented names, so the folder is looked up in dirEntries_, which runs
    // parallel to the rows. The folder is copied into the handler's lambda, so it does not depend
    // on dirEntries_, which Dir1_Change rebuilds.
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        int row = Dir1->row(item);
        if (row >= 0 && row < static_cast<int>(dirEntries_.size())) {
            fs::path folder = dirEntries_[static_cast<std::size_t>(row)];
            runHandler([this, folder] { Dir1_Change(folder); });
        }
    });
    // A click or an arrow key selects a row; keyboard focus alone only makes one current.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!File1->selectedItems().isEmpty())
            runHandler([this] { File1_Click(); });
    });
    // refresh sets List1's current row under a signal blocker, so only user selections reach
    // List1_Click and change listIndex.
    connect(List1, &QListWidget::itemSelectionChanged, this, handler([this] { List1_Click(); }));
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    connect(Command4, &QPushButton::clicked, this, handler([this] { Command4_Click(); }));
    connect(Command5, &QPushButton::clicked, this, handler([this] { Command5_Click(); }));
    connect(Command6, &QPushButton::clicked, this, handler([this] { Command6_Click(); }));
    connect(Command7, &QPushButton::clicked, this, handler([this] { Command7_Click(); }));
    connect(Command8, &QPushButton::clicked, this, handler([this] { Command8_Click(); }));
    connect(Command9, &QPushButton::clicked, this, handler([this] { Command9_Click(); }));
}

void Form3::Form_Load()
{
    // Check2 is checked before selection_.load() runs, matching the view's default of showing
    // heading details.
    Check2->setChecked(true);
    centreOnScreen(*this);
    // Restoring the drive and folder never fails the load: unusable entries fall back.
    InitialFolder start = selection_.initialFolder();
    // The drive must be shown before the folder, because showFolder names the root after Drive1's
    // current text.
    showDrive(start.drive);
    showFolder(start.folder);
    Label2->setText("Files (*.bgl) (*.zlt) :");
    selection_.load();
    refresh();
}

void Form3::showDrive(const std::string& drive)
{
    // Signals are blocked while the combo is filled and its current index set. findText keeps each
    // drive from being added twice, so the last findText always finds the entry just ensured.
    QSignalBlocker block(Drive1);
    // The drives this machine offers, and the one asked for even when it offers no such drive.
    for (const std::string& offered : driveLetters())
        if (Drive1->findText(text(offered)) < 0)
            Drive1->addItem(text(offered));
    const QString name = text(drive);
    if (Drive1->findText(name) < 0)
        Drive1->addItem(name);
    Drive1->setCurrentIndex(Drive1->findText(name));
}

void Form3::showFolder(const fs::path& folder)
{
    // folder_ is the base that File1_Click and Command4 join file names onto.
    folder_ = folder;
    FolderListing listing = folderListing(folder);
    dirEntries_.clear();
    {
        QSignalBlocker block(Dir1);
        Dir1->clear();
        // Each ancestor is indented two spaces deeper than the one before, and subfolders take the
        // next depth. For example, root, "Games" and "Scenery" get 0, 2 and 4 spaces, and
        // Scenery's subfolders get 6.
        int depth = 0;
        for (const FolderEntry& ancestor : listing.ancestors) {
            // The root shows as the drive.
            QString name = ancestor.name.empty() ? Drive1->currentText() + "\\" : utf8(ancestor.name);
            Dir1->addItem(QString(depth * 2, ' ') + name);
            dirEntries_.push_back(ancestor.folder);
            ++depth;
        }
        // The current row is the folder itself, the last ancestor, set before the subfolders are
        // added. With no ancestors, count() - 1 is -1 and no row is current.
        Dir1->setCurrentRow(Dir1->count() - 1);
        for (const FolderEntry& sub : listing.subfolders) {
            Dir1->addItem(QString(depth * 2, ' ') + utf8(sub.name));
            dirEntries_.push_back(sub.folder);
        }
    }
    QSignalBlocker block(File1);
    File1->clear();
    fileEntries_.clear();
    // File1 shows entry.shown, but fileEntries_ keeps the name on disk at the same index, and that
    // name is what gets read.
    for (FileListEntry& entry : airportFileEntries(folder)) {
        File1->addItem(utf8(entry.shown));
        fileEntries_.push_back(std::move(entry.name));
    }
}

// The check boxes are read at every call, so each read or list-all uses their current states.
AirportListOptions Form3::options() const { return {Check1->isChecked(), Check2->isChecked()}; }

void Form3::showWait()
{
    // The wait window is repainted at once, so it is drawn before the long read keeps the event
    // loop busy.
    Form12& wait = forms_.show<Form12>();
    wait.repaint();
}

void Form3::closeWait() { forms_.unload<Form12>(); }

void Form3::Drive1_Change()
{
    // driveChanged returns the drive's root. Passing it through Dir1_Change lists that folder and
    // stores it as well.
    fs::path root = selection_.driveChanged(toCp1252(Drive1->currentText()));
    Dir1_Change(root);
}

void Form3::Dir1_Change(const fs::path& folder)
{
    // The folder is listed before folderChanged stores it, and refresh then shows anything the
    // selection changed, such as the last file.
    showFolder(folder);
    selection_.folderChanged(toCp1252(Drive1->currentText()), folder);
    refresh();
}

void Form3::File1_Click()
{
    QList<QListWidgetItem*> chosen = File1->selectedItems();
    const int row = chosen.isEmpty() ? -1 : File1->row(chosen.front());
    if (row < 0 || row >= static_cast<int>(fileEntries_.size()))
        return;
    // The file is read by its name on disk, as listed.
    const fs::path& name = fileEntries_[static_cast<std::size_t>(row)];
    // Only a file of the Directory kind gets the wait window.
    bool directory = airportFileKind(name.string()) == AirportFileKind::Directory;
    if (directory)
        showWait();
    // If readFile throws, the wait window is closed first and the exception is rethrown unchanged.
    // Without this, the window would stay open.
    try {
        selection_.readFile(folder_ / name, options());
    } catch (...) {
        if (directory)
            closeWait();
        throw;
    }
    if (directory)
        closeWait();
    refresh();
}

void Form3::List1_Click()
{
    QList<QListWidgetItem*> chosen = List1->selectedItems();
    // With no selected item, listIndex becomes -1, which the selection treats as no choice.
    selection_.list().listIndex = chosen.isEmpty() ? -1 : List1->row(chosen.front());
}

void Form3::Command1_Click()
{
    // ok() calls the lambda, which unloads this window, before it hands over.
    selection_.ok([this] { forms_.unload<Form3>(); });
    refresh();
}

void Form3::Command4_Click()
{
    showWait();
    try {
        // The progress counts are ignored. Each report only repaints the wait window if it is
        // still loaded.
        selection_.listAll(folder_, fileEntries_, options(), [this](std::size_t, std::size_t) {
            if (Form12* wait = forms_.find<Form12>())
                wait->repaint();
        });
    } catch (...) {
        closeWait();
        throw;
    }
    closeWait();
    refresh();
}

void Form3::refresh()
{
    AirportWindowView& v = selection_.view();
    // Every box and label is rewritten from the view on each call, so the view is the only source
    // of what shows.
    showText(Text1, v.Text1);
    showText(Text2, v.Text2);
    showRow({Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text13, Text14}, v.departure);
    showRow({Text15, Text16, Text17, Text18, Text19, Text20, Text21, Text22, Text23, Text24, Text25, Text26},
            v.destination);
    Label5->setText(fromCp1252(v.Label5));
    Label6->setText(fromCp1252(v.Label6));
    Label7->setText(fromCp1252(v.Label7));
    Label7->setVisible(v.label7Visible);
    Label18->setText(text(v.elevationUnit));
    Label19->setText(text(v.elevationUnit));
    Command2->setText(text(v.command2Caption));
    Command3->setText(text(v.command3Caption));
    Command1->setVisible(v.command1Visible);
    Command2->setVisible(v.command2Visible);
    Command3->setEnabled(v.command3Enabled);
    Command7->setVisible(v.command7Visible);
    Command8->setVisible(v.command8Visible);
    Command8->setEnabled(v.command8Enabled);
    // These eight widgets are shown or hidden together, as departureDetailsVisible describes.
    for (QWidget* w : std::initializer_list<QWidget*>{Text3, Text12, Text13, Text14, Label9, Label10, Label12, Label18})
        w->setVisible(v.departureDetailsVisible);
    // The file read last, in the drive form the folder settings are stored in, every letter
    // kept; a path too long for the label is shortened in its middle, so that the file name shows.
    const fs::path& file = selection_.lastFile();
    // An empty lastFile leaves Label1 blank.
    const QString fileText =
        file.empty() ? QString() : utf8(folderSettingTextUtf8(toCp1252(Drive1->currentText()), file));
    showShortened(*Label1, fileText, fileText);

    const AirportList& list = selection_.list();
    // The items are rebuilt only when the list's version has changed since the last refresh, so
    // repeated refreshes do not refill a long list.
    if (list.version() != listShown_) {
        QSignalBlocker block(List1);
        List1->clear();
        QStringList items;
        items.reserve(list.count());
        for (const std::string& item : list.items())
            items << fromCp1252(item);
        List1->addItems(items);
        listShown_ = list.version();
    }
    {
        // The current row is set on every refresh, including -1, which clears it. Signals are
        // blocked so that List1_Click does not write the index back.
        QSignalBlocker block(List1);
        List1->setCurrentRow(list.listIndex);
    }
    List1->setEnabled(list.enabled);
}

void registerAirportWindow(FormRegistry& forms, AppState& state, AirportChoice& choice, Ui& ui, Random& rng,
                           const Clock& clock, AirportWindowSeams& seams)
{
    // The factories capture pointers, so the form can be created whenever the registry first needs
    // it. Form12 is the wait window shown while files are read.
    forms.add<Form3>([s = &state, c = &choice, u = &ui, r = &rng, k = &clock, w = &seams, f = &forms] {
        return new Form3(*s, *c, *u, *r, *k, *w, *f);
    });
    forms.add<Form12>([] { return new Form12(); });
}

}  // namespace zr
