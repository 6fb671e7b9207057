// Form4: the permission window.
#include "setup/permission_window.h"

#include <QLabel>
#include <QPushButton>

#include "platform/qt/application.h"
#include "platform/qt/qt_ui.h"
#include "setup/folders_window.h"
#include "setup/setup_window.h"
#include "setup/wizard.h"

namespace zr::setup {

Form4::Form4(SetupState& state, FormRegistry& forms) : QWidget(nullptr, setupWindowFlags), state_(state), forms_(forms)
{
    setWindowTitle(setuptext::permissionCaption);
    setFont(formFont());
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(14, 12, 472, 170);
    Command2 = new QPushButton("YES, PLEASE...", this);
    Command2->setGeometry(14, 192, 230, 40);
    Command1 = new QPushButton("NO! I DO EVERYTHING MYSELF...", this);
    Command1->setGeometry(256, 192, 230, 40);
    // Both answers end in Answer_Click, which differs only in the flag passed on to
    // answerPermission.
    connect(Command2, &QPushButton::clicked, this, handler([this] { Answer_Click(true); }));
    connect(Command1, &QPushButton::clicked, this, handler([this] { Answer_Click(false); }));
    // A question has no Cancel of its own: Escape cancels the setup as Abort does.
    escapeRuns(*this, [this] {
        // Escape clicks Abort on the folder window when Form1 is loaded; if no Form1 is found,
        // Escape does nothing.
        if (Form1* folders = forms_.find<Form1>())
            folders->Command2->click();
    });
    setFixedSize(500, 246);
}

void Form4::Form_Load()
{
    centreOnScreen(*this);
    // permissionText builds the text from the shared state in Windows-1252, so it is converted for
    // the label.
    Label1->setText(fromCp1252(permissionText(state_)));
}

void Form4::Answer_Click(bool allowed)
{
    // The answer is stored in the shared state before Form1 comes back; this window is unloaded
    // only after that.
    answerPermission(state_, allowed);
    forms_.show<Form1>();
    forms_.unload<Form4>();
}

}  // namespace zr::setup
