// Form15: the help window.
#include "shell/help_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"
#include "platform/qt/qt_ui.h"
#include "shell/help_text.h"

namespace zr {

namespace {

constexpr int windowWidth = 600;
constexpr int windowHeight = 440;

// The text box takes line breaks as LF.
QString boxText(const std::string& text)
{
    // CR LF is replaced before a lone CR, so that each CR LF becomes one line break rather than
    // two.
    QString shown = fromCp1252(text);
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

}  // namespace

Form15::Form15(const AppState& state, FormRegistry& forms) : state_(state), forms_(forms)
{
    setWindowTitle(helpWindowCaption);
    Text1 = new QPlainTextEdit(this);
    // 10-pixel margins at the sides, with 66 pixels left at the bottom for the button: 600 - 20 =
    // 580 wide and 440 - 66 = 374 high.
    Text1->setGeometry(10, 10, windowWidth - 20, windowHeight - 66);
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setStyleSheet("QPlainTextEdit { background: #c0c0c0; color: #000080; }");
    QFont font = Text1->font();
    font.setBold(true);
    Text1->setFont(font);
    // Holds the initial text until Form_Load fills in a topic.
    Text1->setPlainText(boxText(std::string(helpInitialText)));

    Command1 = new QPushButton("Exit   &Help", this);
    Command1->setToolTip("Leaves help window");
    // Centred: 600 / 2 - 70 = 230, so the 140-wide button spans 230 to 370.
    Command1->setGeometry(windowWidth / 2 - 70, windowHeight - 46, 140, 34);
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    enterPresses(*this, *Command1);
    escapeCloses(*this);
    setFixedSize(windowWidth, windowHeight);
}

void Form15::Form_Load()
{
    centreOnScreen(*this);
    // The file is read again on every load, using whatever topic the state holds at that moment.
    Text1->setPlainText(boxText(helpWindowText(state_.programfolder, state_.helptopic)));
}

void Form15::Command1_Click() { forms_.unload<Form15>(); }

}  // namespace zr
