// Form1: the folder window (the setup program's start-up window).
#include "setup/folders_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

#include "platform/qt/application.h"
#include "platform/qt/qt_ui.h"
#include "platform/show_first_ui.h"
#include "platform/winpath.h"
#include "setup/fsclouds_window.h"
#include "setup/installation.h"
#include "setup/setup_window.h"
#include "setup/welcome_window.h"
#include "setup/wizard.h"

namespace fs = std::filesystem;

namespace zr::setup {

namespace {

// Qt::UserRole holds an item's index into entries_ and depthRole holds its depth for the delegate;
// indentPerLevel is in pixels, so a folder at depth 3 starts 42 pixels in.
constexpr int depthRole = Qt::UserRole + 1;
constexpr int indentPerLevel = 14;

// Draws each folder indented by its depth, as a folder list shows the tree of open folders.
class IndentedFolders : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + index.data(depthRole).toInt() * indentPerLevel);
        QStyledItemDelegate::paint(painter, indented, index);
    }
};

}  // namespace

Form1::Form1(SetupState& state, Ui& ui, InstallDisk& disk, FormRegistry& forms)
    : QWidget(nullptr, setupWindowFlags), state_(state), ui_(ui), disk_(disk), forms_(forms)
{
    setWindowTitle(setuptext::foldersCaption);
    setFont(formFont());
    buildControls();
    setFixedSize(480, 380);
}

void Form1::buildControls()
{
    Label1 = new QLabel(setuptext::foldersIntro, this);
    Label1->setWordWrap(true);
    Label1->setGeometry(12, 10, 456, 40);
    Label2 = new QLabel(this);
    Label2->setGeometry(12, 56, 456, 24);
    Drive1 = new QComboBox(this);
    Drive1->setGeometry(12, 86, 290, 26);
    Dir1 = new QListWidget(this);
    Dir1->setItemDelegate(new IndentedFolders(Dir1));
    Dir1->setGeometry(12, 118, 290, 248);
    QFont plain = font();
    plain.setBold(false);
    Dir1->setFont(plain);
    Command1 = new QPushButton(this);
    Command1->setGeometry(316, 118, 152, 44);
    Command2 = new QPushButton("Abort", this);
    Command2->setGeometry(316, 322, 152, 44);

    // activated fires only on a user's choice, not on setCurrentIndex, so Drive1_Change putting
    // the previous drive back does not call itself again.
    connect(Drive1, &QComboBox::activated, this, [this](int index) { runHandler([&] { Drive1_Change(index); }); });
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { runHandler([&] { Dir1_Activated(item); }); });
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { cancelSetup(ui_, true); }));
    escapePresses(*this, *Command2);
}

void Form1::Form_Load()
{
    centreOnScreen(*this);
    Command1->hide();
    Label2->setText(setuptext::whereSimulator);
    for (const std::string& d : driveLetters())
        Drive1->addItem(fromCp1252(d));
    // With no drives the combo stays empty and drive_, root_ and current_ keep their empty values.
    if (Drive1->count() > 0) {
        drive_ = toCp1252(Drive1->itemText(0));
        root_ = driveRoot(drive_);
        showFolder(root_);
    }
    hide();
    forms_.show<Form2>();
}

void Form1::lookForFsClouds()
{
    Label2->setText(setuptext::whereFsClouds);
    Label1->hide();
}

void Form1::readyToCopy()
{
    copyFilesReady();
    Label1->setText(setuptext::mayCopyNow);
}

void Form1::copyFilesReady()
{
    Command1->setText(setuptext::copyFiles);
    Command1->show();
    Drive1->hide();
    Dir1->hide();
    Label2->setText(setuptext::pressCopy);
}

void Form1::showFolder(const fs::path& folder)
{
    current_ = folder;
    entries_ = folderListEntries(drive_, root_, folder);
    // Blocking Dir1's signals keeps clear() and setCurrentRow from emitting while the list is
    // rebuilt; each item stores its entry's index so Dir1_Activated can find the entry again.
    QSignalBlocker block(Dir1);
    Dir1->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int shown = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const FolderListEntry& e = entries_[i];
        auto* item = new QListWidgetItem(e.open ? open : closed, QString::fromStdString(e.label), Dir1);
        item->setData(Qt::UserRole, static_cast<int>(i));
        item->setData(depthRole, e.depth);
        // Open entries run from the root down before the closed subfolders, so the last open one
        // is the current folder: root, FS98, texture makes row 2 current.
        if (e.open)
            shown = static_cast<int>(i);
    }
    Dir1->setCurrentRow(shown);
    Dir1->scrollToItem(Dir1->currentItem());
}

void Form1::setDirPath(const fs::path& folder)
{
    // Activating the line already shown does nothing, so the folder check does not run twice for
    // the same folder.
    if (folder == current_)
        return;
    showFolder(folder);
    Dir1_Change();
}

void Form1::Drive1_Change(int index)
{
    const std::string drive = toCp1252(Drive1->itemText(index));
    const fs::path root = driveRoot(drive);
    // When the chosen drive's root is not a folder, the combo goes back to the previous drive
    // text; findText gives -1 if that text is no longer listed, which clears the selection.
    if (!disk_.isFolder(root)) {
        const int previous = Drive1->findText(fromCp1252(drive_));
        QSignalBlocker block(Drive1);
        Drive1->setCurrentIndex(previous);
        ui_.msgBox("The drive " + drive + " is not ready!", Buttons::Ok, Icon::Exclamation, "ERROR!");
        return;
    }
    const bool otherDrive = drive != drive_;
    drive_ = drive;
    root_ = root;
    // Choosing the drive already shown while its root is shown leaves the list and the folder
    // check alone; any other choice returns to the new root and checks it.
    if (otherDrive || root != current_) {
        showFolder(root);
        Dir1_Change();
    }
}

void Form1::Dir1_Activated(QListWidgetItem* item)
{
    const int i = item->data(Qt::UserRole).toInt();
    // The index is checked against entries_, so an item whose entry no longer exists is ignored.
    if (i >= 0 && static_cast<std::size_t>(i) < entries_.size())
        setDirPath(entries_[static_cast<std::size_t>(i)].folder);
}

void Form1::Dir1_Change()
{
    FolderChange change;
    // showLabel is given to ShowFirstUi and also run afterwards, so Label1 shows change.label1
    // both before any message folderChanged shows and when it shows none.
    auto showLabel = [&] {
        if (change.label1)
            Label1->setText(fromCp1252(*change.label1));
    };
    // The label tells what the folder holds before a message about it appears.
    ShowFirstUi ui(ui_, showLabel);
    folderChanged(state_, folderText(drive_, root_, current_), current_, disk_, ui, change);
    showLabel();
    // Finding the simulator hands over to the FSClouds question; finding the FSClouds folder turns
    // this window into the copy step.
    if (change.found == FolderFound::Simulator) {
        hide();
        forms_.show<Form3>();
    } else if (change.found == FolderFound::FsClouds) {
        copyFilesReady();
    }
}

// installFiles ends by throwing ProgramEnd, so it never returns here normally.
void Form1::Command1_Click() { installFiles(state_, disk_, ui_); }

}  // namespace zr::setup
