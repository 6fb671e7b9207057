// Form2: the welcome window with the licence agreement, the choice of simulator and help
// language, and the way to the restore window.
#pragma once

#include <QWidget>

#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "setup/install_disk.h"
#include "setup/setup_state.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zr::setup {

class Form2 : public QWidget, public Form {
public:
    Form2(SetupState& state, Ui& ui, InstallDisk& disk, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    QLabel* Label1;          // "Welcome to ZIRRAK 2.6 setup utility!"
    QPlainTextEdit* Text1;   // the agreement
    QPushButton* Command7;   // "I agree"
    QPushButton* Command8;   // "I don't agree"
    QPushButton* Command1;   // "Install ZIRRAK for FS9&8"
    QPushButton* Command3;   // "Install ZIRRAK for FS9&5"
    QPushButton* Command4;   // "English": English help (stays pressed while chosen)
    QLabel* Label2;          // "English Help available in ZIRRAK"
    QPushButton* Command5;   // "German": German help (stays pressed while chosen)
    QLabel* Label3;          // "German Help available in ZIRRAK"
    QPushButton* Command2;   // RESTORE
    QPushButton* Command6;   // "&Exit"

private:
    void buildControls();
    void showChoices(bool agreed);

    void showHelpLanguage();

    void Command7_Click();
    void HelpLanguage_Click(int language);
    void Install_Click(int simulator);
    void Command2_Click();

    SetupState& state_;
    Ui& ui_;
    InstallDisk& disk_;
    FormRegistry& forms_;
};

}  // namespace zr::setup
