// Form21: the update dialog.
#include "shell/update_dialog_window.h"

#include <QLabel>
#include <QMetaObject>
#include <QPushButton>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "shell/main_window.h"
#include "shell/update_dialog.h"

namespace zr {

namespace {

constexpr int windowWidth = 420;
constexpr int windowHeight = 140;

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

Form21::Form21(const AppState& state, Ui& ui, ProgramStarter& starter, FormRegistry& forms)
    : state_(state), ui_(ui), starter_(starter), forms_(forms)
{
    setWindowTitle(text(updateDialogCaption));
    Label1 = new QLabel(this);
    Label1->setGeometry(10, 14, windowWidth - 20, 56);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont font = Label1->font();
    font.setBold(true);
    Label1->setFont(font);
    Command1 = new QPushButton("YES", this);
    Command1->setToolTip("Yes...");
    Command1->setGeometry(windowWidth / 2 - 130, windowHeight - 54, 110, 34);
    Command2 = new QPushButton("NO", this);
    Command2->setToolTip("No...");
    Command2->setGeometry(windowWidth / 2 + 20, windowHeight - 54, 110, 34);
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    setFixedSize(windowWidth, windowHeight);
    // Shown without waiting, so that the work that opened it goes on, but the only window that
    // takes keys and clicks until it is answered: the main window it hides takes none.
    setWindowModality(Qt::ApplicationModal);
}

void Form21::Form_Load()
{
    centreOnScreen(*this);
    Label1->setText(text(updateDialogText()));
    hideMainWindow();
    // The configuration may be read while the main window is being opened and activated; hide
    // it again once that has finished.
    QMetaObject::invokeMethod(this, [this] { hideMainWindow(); }, Qt::QueuedConnection);
}

// The keyboard goes with the dialog: a hidden window keeps it otherwise, and the keys meant
// for YES and NO would run the hidden window's commands.
void Form21::hideMainWindow()
{
    forms_.hide<Form1>();
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void Form21::Command1_Click() { updateYes(state_.programfolder, ui_, starter_); }

void Form21::Command2_Click() { updateNo(ui_); }

}  // namespace zr
