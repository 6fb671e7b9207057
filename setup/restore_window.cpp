// Form5: the restore window.
#include "setup/restore_window.h"

#include <QLabel>
#include <QPushButton>

#include "platform/qt/application.h"
#include "setup/restore.h"
#include "setup/setup_window.h"
#include "setup/wizard.h"

namespace zr::setup {

Form5::Form5(SetupState& state, Ui& ui, InstallDisk& disk)
    : QWidget(nullptr, setupWindowFlags), state_(state), ui_(ui), disk_(disk)
{
    setWindowTitle(setuptext::restoreCaption);
    setFont(formFont());
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(14, 12, 372, 50);
    Command2 = new QPushButton("OK, DO IT!", this);
    Command2->setGeometry(14, 74, 180, 38);
    Command1 = new QPushButton("EXIT", this);
    Command1->setGeometry(206, 74, 180, 38);
    // Both buttons end the program: restoreSimulatorConfig and leaveRestore each finish by
    // throwing ProgramEnd after their message.
    connect(Command2, &QPushButton::clicked, this, handler([this] { restoreSimulatorConfig(state_, disk_, ui_); }));
    connect(Command1, &QPushButton::clicked, this, handler([this] { leaveRestore(ui_); }));
    // Escape presses EXIT, so it leaves with the same message.
    escapePresses(*this, *Command1);
    setFixedSize(400, 126);
}

void Form5::Form_Load()
{
    centreOnScreen(*this);
    // The label is fixed text; the simulator chosen by chooseRestore appears only in the restore's
    // messages.
    Label1->setText(restoreLabelText);
}

}  // namespace zr::setup
