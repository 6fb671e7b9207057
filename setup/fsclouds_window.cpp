// Form3: the FSClouds question.
#include "setup/fsclouds_window.h"

#include <QLabel>
#include <QPushButton>

#include "platform/qt/application.h"
#include "setup/folders_window.h"
#include "setup/setup_window.h"
#include "setup/wizard.h"

namespace zr::setup {

// Both answers go through Answer_Click, with the answer as its flag.
Form3::Form3(SetupState& state, FormRegistry& forms) : QWidget(nullptr, setupWindowFlags), state_(state), forms_(forms)
{
    setWindowTitle(setuptext::fsCloudsCaption);
    setFont(formFont());
    Label1 = new QLabel("Have you installed FSCLOUDS and do you want to use it with ZIRRAK?", this);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(14, 12, 372, 56);
    Command1 = new QPushButton("YES!", this);
    Command1->setGeometry(14, 80, 180, 38);
    Command2 = new QPushButton("NO!", this);
    Command2->setGeometry(206, 80, 180, 38);
    connect(Command1, &QPushButton::clicked, this, handler([this] { Answer_Click(true); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Answer_Click(false); }));
    // A question has no Cancel of its own: Escape cancels the setup as Abort does.
    escapeRuns(*this, [this] {
        // find gives null when no folder window exists; Escape then does nothing.
        if (Form1* folders = forms_.find<Form1>())
            folders->Command2->click();
    });
    setFixedSize(400, 132);
}

void Form3::Form_Load() { centreOnScreen(*this); }

void Form3::Answer_Click(bool used)
{
    // The folder window is shown before answerFsClouds records the answer and is switched after
    // it, so lookForFsClouds or readyToCopy acts on a visible window with the state already set.
    hide();
    Form1& folders = forms_.show<Form1>();
    answerFsClouds(state_, used);
    if (used)
        folders.lookForFsClouds();
    else
        folders.readyToCopy();
}

}  // namespace zr::setup
