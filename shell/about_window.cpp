// Form14: the about window.
#include "shell/about_window.h"

#include <QLabel>
#include <QPushButton>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"

namespace zr {

namespace {

// The window is fixed at this size, and the button's place is computed from it.
constexpr int windowWidth = 420;
constexpr int windowHeight = 150;

}  // namespace

Form14::Form14(FormRegistry& forms)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      forms_(forms)
{
    setWindowTitle(aboutCaption);
    Label1 = new QLabel(this);
    // 400 pixels wide, from x 10 to 410, leaving 10 on each side.
    Label1->setGeometry(10, 20, windowWidth - 20, 60);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont font = Label1->font();
    font.setBold(true);
    Label1->setFont(font);
    Command1 = new QPushButton("&OK", this);
    // Centred: 420/2 - 50 = 160, so the 100-wide button spans 160..260, with its top at 150 - 50 =
    // 100.
    Command1->setGeometry(windowWidth / 2 - 50, windowHeight - 50, 100, 32);
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    enterPresses(*this, *Command1);
    escapeCloses(*this);
    setFixedSize(windowWidth, windowHeight);
}

void Form14::Form_Load()
{
    // Centring and the text wait for the load, not the constructor.
    centreOnScreen(*this);
    Label1->setText(aboutText);
}

// OK unloads the window through the registry; Escape closes it by way of escapeCloses.
void Form14::Command1_Click() { forms_.unload<Form14>(); }

}  // namespace zr
