// Form7: the file and folder picker.
#include "airports/file_picker_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "airports/airport_lists.h"
#include "airports/airport_selection.h"
#include "platform/cp1252.h"
#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"
#include "platform/qt/qt_ui.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

// Fixed texts and view labels are Windows-1252 and are converted to QString here.
QString text(std::string_view s) { return fromCp1252(std::string(s)); }
// Names of files and folders, and the name box, are UTF-8: they may use any letters.
QString utf8(const std::string& s) { return QString::fromStdString(s); }

// Every label is word-wrapped at a fixed position, so long messages break over the height given.
QLabel* label(QWidget* parent, QRect where)
{
    auto* l = new QLabel(parent);
    l->setGeometry(where);
    l->setWordWrap(true);
    return l;
}

}  // namespace

Form7::Form7(AppState& state, Ui& ui, FilePickerSeams& seams, PickerMode mode, FormRegistry& forms)
    : state_(state), ui_(ui, [this] { refresh(); }), picker_(state, ui_, seams, mode), forms_(forms)
{
    setFont(formFont());
    buildControls();
    setFixedSize(600, 430);
}

void Form7::buildControls()
{
    Drive2 = new QComboBox(this);
    Drive2->setGeometry(10, 10, 260, 24);
    Dir2 = new QListWidget(this);
    Dir2->setGeometry(10, 40, 260, 220);
    File2 = new QListWidget(this);
    File2->setGeometry(280, 10, 310, 250);
    Label1 = label(this, {10, 268, 580, 20});
    Text1 = new QLineEdit(this);
    Text1->setGeometry(10, 290, 580, 24);
    Label2 = label(this, {10, 318, 440, 36});
    Label3 = label(this, {10, 354, 440, 36});
    Label5 = label(this, {10, 390, 440, 36});
    // Label6 has the same rectangle as File2. refresh hides File2 while Label6 is visible, so only
    // one of them shows.
    Label6 = label(this, {280, 10, 310, 250});
    Label6->setStyleSheet("color: red;");
    Label6->setAlignment(Qt::AlignCenter);
    Command1 = new QPushButton("&OK", this);
    Command1->setGeometry(460, 322, 130, 34);
    Command2 = new QPushButton("&Cancel", this);
    Command2->setGeometry(460, 362, 130, 30);
    Command3 = new QPushButton("?", this);
    Command3->setGeometry(560, 396, 30, 28);

    connect(Drive2, &QComboBox::activated, this, handler([this] { Drive2_Change(); }));
    connect(Dir2, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The row indexes dirEntries_, which showFolder fills in the same order as the list rows.
        // Out-of-range rows are ignored.
        const int row = Dir2->row(item);
        if (row >= 0 && row < static_cast<int>(dirEntries_.size())) {
            fs::path folder = dirEntries_[static_cast<std::size_t>(row)];
            runHandler([this, folder] { Dir2_Change(folder); });
        }
    });
    connect(File2, &QListWidget::itemSelectionChanged, this, [this] {
        // Selection changes that leave nothing selected, such as clearing the list, do not count
        // as a click.
        if (!File2->selectedItems().isEmpty())
            runHandler([this] { File2_Click(); });
    });
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    enterInBoxPresses(*Text1, *Command1);
    escapePresses(*this, *Command2);
}

void Form7::Form_Load()
{
    centreOnScreen(*this);
    // The drives of this machine; the lists start on the program's folder and its drive.
    {
        // The blocker stops the added drives from triggering Drive2_Change while the list is
        // filled.
        QSignalBlocker block(Drive2);
        for (const std::string& drive : driveLetters())
            Drive2->addItem(text(drive));
    }
    // load must run before showFolder, because showFolder lists files by the filePattern that load
    // sets.
    picker_.load();
    showFolder(state_.programfolder);
    refresh();
}

void Form7::showFolder(const fs::path& folder)
{
    folder_ = folder;
    // Inside a drive the folder list starts at the drive's root, shown as the drive; a folder
    // outside every drive of the Wine prefix is listed from the file-system root ("\").
    const std::string drive = containingDriveName(folder);
    {
        QSignalBlocker block(Drive2);
        // A drive that holds the folder but is missing from the list is added, so that it can be
        // selected.
        if (!drive.empty() && Drive2->findText(text(drive)) < 0)
            Drive2->addItem(text(drive));
        // A folder outside every drive leaves the drive list with no selection (index -1).
        Drive2->setCurrentIndex(drive.empty() ? -1 : Drive2->findText(text(drive)));
    }
    FolderListing listing = folderListing(folder);
    dirEntries_.clear();
    {
        QSignalBlocker block(Dir2);
        Dir2->clear();
        // Each ancestor is indented two spaces more than the one before, and the folder itself
        // (the last ancestor) becomes the current row. Subfolders follow at one level deeper.
        int depth = 0;
        for (const FolderEntry& ancestor : listing.ancestors) {
            // An ancestor with no name is the root, shown as the drive followed by "\".
            QString name = ancestor.name.empty() ? text(drive) + "\\" : utf8(ancestor.name);
            Dir2->addItem(QString(depth * 2, ' ') + name);
            dirEntries_.push_back(ancestor.folder);
            ++depth;
        }
        Dir2->setCurrentRow(Dir2->count() - 1);
        for (const FolderEntry& sub : listing.subfolders) {
            Dir2->addItem(QString(depth * 2, ' ') + utf8(sub.name));
            dirEntries_.push_back(sub.folder);
        }
    }
    QSignalBlocker block(File2);
    File2->clear();
    fileEntries_.clear();
    // The folder modes have no pattern, so File2 stays empty there.
    if (!picker_.view().filePattern.empty()) {
        for (FileListEntry& entry : fileListEntries(folder, picker_.view().filePattern)) {
            File2->addItem(utf8(entry.shown));
            // Names on disk are kept by row, because the shown text may differ from the name.
            fileEntries_.push_back(std::move(entry.name));
        }
    }
}

void Form7::Drive2_Change()
{
    if (std::optional<fs::path> root = picker_.driveChanged(toCp1252(Drive2->currentText())))
        Dir2_Change(*root);
    else
        showFolder(folder_);  // the drive list goes back to the drive of the folder shown
}

void Form7::Dir2_Change(const fs::path& folder)
{
    showFolder(folder);
    // The folder is listed before it is probed, so the probe's labels reach the window through
    // refresh.
    picker_.folderChanged(folder, toCp1252(Drive2->currentText()));
    refresh();
}

void Form7::File2_Click()
{
    QList<QListWidgetItem*> chosen = File2->selectedItems();
    const int row = chosen.isEmpty() ? -1 : File2->row(chosen.front());
    // A selection with no matching entry in fileEntries_ is ignored.
    if (row < 0 || row >= static_cast<int>(fileEntries_.size()))
        return;
    // The file is taken by its name on disk, as listed.
    picker_.fileClicked(toCp1252(Drive2->currentText()), folder_, fileEntries_[static_cast<std::size_t>(row)]);
    refresh();
}

void Form7::Command1_Click()
{
    // The name box as shown keeps the name it was given (whose bytes may be no UTF-8); an edit replaces it.
    if (Text1->text() != utf8(picker_.view().Text1))
        picker_.view().Text1 = Text1->text().toStdString();
    // A true result closes the window; a false one keeps it open and refreshes it to show the
    // picker's new labels.
    if (picker_.ok()) {
        forms_.unload<Form7>();
        return;
    }
    refresh();
}

void Form7::Command2_Click()
{
    // Cancel restores the entries before the window is unloaded.
    picker_.cancel();
    forms_.unload<Form7>();
}

void Form7::Command3_Click() { picker_.help(); }

void Form7::closeEvent(QCloseEvent* event)
{
    picker_.cancel();
    QWidget::closeEvent(event);
}

void Form7::refresh()
{
    const FilePickerView& v = picker_.view();
    setWindowTitle(text(v.caption));
    Label1->setText(text(v.Label1));
    Label2->setText(text(v.Label2));
    Label3->setText(text(v.Label3));
    // Label5 gets the path on its own, so that showShortened can shorten it within the sentence.
    showShortened(*Label5, text(v.Label5), text(v.label5Path));
    Label6->setText(text(v.Label6));
    Label6->setVisible(v.label6Visible);
    // The text is set only when it differs, so an unchanged name box is left as the user has it.
    if (Text1->text() != utf8(v.Text1))
        Text1->setText(utf8(v.Text1));
    Text1->setVisible(v.text1Visible);
    // File2 shows only when the view allows it and the FSClouds advice is hidden.
    File2->setVisible(v.file2Visible && !v.label6Visible);
    Command1->setEnabled(v.okEnabled);
}

}  // namespace zr
