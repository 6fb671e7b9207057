// Form2: the welcome window.
#include "setup/welcome_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt/application.h"
#include "platform/qt/qt_ui.h"
#include "setup/permission_window.h"
#include "setup/restore.h"
#include "setup/restore_window.h"
#include "setup/setup_window.h"
#include "setup/wizard.h"

namespace zr::setup {

// The four references are shared with the other windows. The controls are made here, while their
// contents and visibility are set by Form_Load.
Form2::Form2(SetupState& state, Ui& ui, InstallDisk& disk, FormRegistry& forms)
    : QWidget(nullptr, setupWindowFlags), state_(state), ui_(ui), disk_(disk), forms_(forms)
{
    setWindowTitle(setuptext::welcomeCaption);
    setFont(formFont());
    buildControls();
    setFixedSize(520, 430);
}

void Form2::buildControls()
{
    Label1 = new QLabel("Welcome to ZIRRAK 2.6 setup utility!", this);
    QFont big = font();
    // Only the title label gets the larger size; the other controls keep the form font.
    big.setPointSizeF(12);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(10, 10, 500, 30);

    Text1 = new QPlainTextEdit(this);
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont plain = font();
    // The agreement text is shown without bold, whatever the form font's weight.
    plain.setBold(false);
    Text1->setFont(plain);
    Text1->setGeometry(10, 48, 500, 280);

    Command7 = new QPushButton("I agree", this);
    Command7->setGeometry(10, 338, 245, 36);
    Command8 = new QPushButton("I don't agree", this);
    Command8->setGeometry(265, 338, 245, 36);

    // In Qt, "&" makes the next character the button's shortcut: Alt+8 here and Alt+5 below.
    Command1 = new QPushButton("Install ZIRRAK for FS9&8", this);
    Command1->setGeometry(60, 60, 400, 40);
    Command3 = new QPushButton("Install ZIRRAK for FS9&5", this);
    Command3->setGeometry(60, 110, 400, 40);
    // The help-language buttons stay pressed to show the language chosen.
    Command4 = new QPushButton("English", this);
    Command4->setGeometry(60, 170, 90, 26);
    Label2 = new QLabel("English Help available in ZIRRAK", this);
    Label2->setGeometry(160, 172, 300, 22);
    Command5 = new QPushButton("German", this);
    Command5->setGeometry(60, 202, 90, 26);
    Label3 = new QLabel("German Help available in ZIRRAK", this);
    Label3->setGeometry(160, 204, 300, 22);
    // Checkable and auto-exclusive, so pressing one releases the other; showHelpLanguage also sets
    // both from the state.
    for (QPushButton* b : {Command4, Command5}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    Command2 = new QPushButton("RESTORE FLTSIM.CFG FOR FS98", this);
    Command2->setGeometry(10, 386, 370, 32);  // below the agreement: it may show before "I agree"

    Command6 = new QPushButton("&Exit", this);
    Command6->setGeometry(390, 386, 120, 32);

    connect(Command7, &QPushButton::clicked, this, handler([this] { Command7_Click(); }));
    connect(Command8, &QPushButton::clicked, this, handler([this] { cancelSetup(ui_, false); }));
    connect(Command6, &QPushButton::clicked, this, handler([this] { cancelSetup(ui_, false); }));
    connect(Command4, &QPushButton::clicked, this, handler([this] { HelpLanguage_Click(0); }));
    connect(Command5, &QPushButton::clicked, this, handler([this] { HelpLanguage_Click(1); }));
    connect(Command1, &QPushButton::clicked, this, handler([this] { Install_Click(0); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Install_Click(1); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    // Escape presses Exit, so it cancels the same way.
    escapePresses(*this, *Command6);
}

void Form2::Form_Load()
{
    centreOnScreen(*this);
    showChoices(false);
    // startWelcome supplies the agreement text, whether a backup exists and the RESTORE caption;
    // Form_Load only displays them.
    WelcomeStart start = startWelcome(state_, disk_, ui_);
    Text1->setPlainText(fromCp1252(start.agreement));
    showHelpLanguage();
    // This runs after showChoices(false), so RESTORE can already show beside the agreement when a
    // backup exists.
    Command2->setVisible(start.backupFound);
    // Without a caption, the button keeps "RESTORE FLTSIM.CFG FOR FS98".
    if (start.restoreCaption)
        Command2->setText(fromCp1252(*start.restoreCaption));
}

// Before the agreement only the agreement and its two buttons; after it the choices.
void Form2::showChoices(bool agreed)
{
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Label2), static_cast<QWidget*>(Command5), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Command2)})
        w->setVisible(agreed);
    for (QWidget* w : {static_cast<QWidget*>(Command7), static_cast<QWidget*>(Command8), static_cast<QWidget*>(Text1)})
        w->setVisible(!agreed);
}

void Form2::Command7_Click() { showChoices(true); }

void Form2::showHelpLanguage()
{
    // Any value other than 1 shows English as chosen.
    Command4->setChecked(state_.helplanguage != 1);
    Command5->setChecked(state_.helplanguage == 1);
}

// The button shows the choice before its message comes.
void Form2::HelpLanguage_Click(int language)
{
    state_.helplanguage = language;
    showHelpLanguage();
    chooseHelpLanguage(state_, language, ui_);
}

void Form2::Install_Click(int simulator)
{
    // The simulator is stored before Form4 loads, so Form4's Form_Load, which builds its text from
    // state_, sees the choice.
    state_.setupsimulator = simulator;
    forms_.show<Form4>();
    forms_.unload<Form2>();
}

void Form2::Command2_Click()
{
    // The simulator is set from "[FS 98]" before Form5 opens, so the restore works on the file the
    // button's caption named.
    chooseRestore(state_);
    forms_.show<Form5>();
    forms_.unload<Form2>();
}

}  // namespace zr::setup
