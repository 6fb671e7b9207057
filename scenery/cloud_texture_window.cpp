// Form16: the cloud texture window.
#include "scenery/cloud_texture_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"
#include "platform/qt/qt_ui.h"

namespace zr {

namespace {

constexpr int windowWidth = 640;
constexpr int windowHeight = 380;

}  // namespace

Form16::Form16(AppState& state, Ui& ui, UpdateDialog& updateDialog, CloudTextures& textures,
               CloudTextureChoiceSeams& seams, FormRegistry& forms)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      choice_(state, ui, updateDialog, textures, seams), forms_(forms)
{
    setWindowTitle(fromCp1252(std::string(cloudTextureCaption)));
    setFont(formFont(false));
    buildControls();
    setFixedSize(windowWidth, windowHeight);
}

void Form16::buildControls()
{
    File1 = new QListWidget(this);
    File1->setGeometry(10, 10, 180, 300);
    Label4 = new QLabel("(Click on file)", this);
    Label4->setGeometry(10, 314, 180, 18);
    Label4->setAlignment(Qt::AlignCenter);

    Label1 = new QLabel("Information about the selected cloud texture:", this);
    Label1->setGeometry(205, 10, 425, 18);
    Label2 = new QLabel(this);
    Label2->setGeometry(205, 30, 425, 70);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setFrameShape(QFrame::Panel);
    Label2->setFrameShadow(QFrame::Sunken);

    Label3 = new QLabel(this);
    QFont warning = font();
    warning.setPointSize(10);
    warning.setBold(true);
    Label3->setFont(warning);
    Label3->setStyleSheet("color: red;");
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setGeometry(205, 108, 425, 90);

    Command2 = new QPushButton("Change cloud texture to this FSClouds texture", this);
    Command2->setGeometry(205, 206, 425, 32);
    Command3 = new QPushButton("Restore default FS cloud texture", this);
    Command3->setGeometry(205, 244, 425, 32);
    Command1 = new QPushButton("Cancel", this);
    Command1->setToolTip("No changes are made");
    Command1->setGeometry(205, 300, 170, 32);
    Command4 = new QPushButton("?", this);
    Command4->setGeometry(597, 300, 33, 32);
    QFont bold = font();
    bold.setBold(true);
    Command4->setFont(bold);

    // Selection changes fire on deselection too; only a non-empty selection reaches File1_Click.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!File1->selectedItems().isEmpty())
            runHandler([this] { File1_Click(); });
    });
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command4, &QPushButton::clicked, this, handler([this] { Command4_Click(); }));
    // Escape acts as a press of Cancel.
    escapePresses(*this, *Command1);
}

void Form16::Form_Load()
{
    centreOnScreen(*this);
    choice_.load();
    // The blocker keeps clear and addItem from emitting itemSelectionChanged while the list is
    // rebuilt, so no stale click reaches choice_. It is released at the end of the function, after
    // showView.
    QSignalBlocker block(File1);
    File1->clear();
    for (const std::string& name : choice_.view().File1)
        File1->addItem(QString::fromStdString(name));  // names on disk, any letters
    showView();
}

// Copies the choice's view into the controls; each handler that keeps the window open calls it, so
// labels and buttons follow the last action.
void Form16::showView()
{
    const CloudTextureView& view = choice_.view();
    Label2->setText(fromCp1252(view.Label2));
    Label3->setText(fromCp1252(view.Label3));
    Command2->setEnabled(view.Command2Enabled);
    Command3->setEnabled(view.Command3Enabled);
}

void Form16::File1_Click()
{
    QList<QListWidgetItem*> chosen = File1->selectedItems();
    if (chosen.isEmpty())
        return;
    // The row matches the index in view().File1, because Form_Load added the items in that order.
    choice_.clickFile(File1->row(chosen.front()));
    showView();
}

void Form16::Command2_Click()
{
    // On success the window is unloaded and nothing else is refreshed. On failure the user has
    // already been told, and the view is redrawn.
    if (choice_.change()) {
        forms_.unload<Form16>();
        return;
    }
    showView();
}

void Form16::Command3_Click()
{
    choice_.restore();
    showView();
}

// Cancel unloads the window and changes nothing.
void Form16::Command1_Click() { forms_.unload<Form16>(); }

void Form16::Command4_Click() { choice_.help(); }

}  // namespace zr
