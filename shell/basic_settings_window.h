// Form4: the Basic Weather Settings window, where the pilot chooses the setting letters
// and switches FSClouds cloud textures on and off.
#pragma once

#include <array>

#include <QWidget>

#include "platform/qt/form_registry.h"
#include "shell/basic_settings.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zr {

class Form4 : public QWidget, public Form {
public:
    Form4(AppState& state, Ui& ui, UpdateDialog& updateDialog, BasicSettingsSeams& seams, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    BasicSettings& logic() { return logic_; }

    std::array<QCheckBox*, highestBox + 1> Check{};   // Check1 .. Check49 at their numbers
    std::array<QLabel*, highestBox + 1> CheckLabel{};  // the label beside each box
    QLineEdit* Text1;        // current cloud texture
    QPushButton* Command3;   // "Stop using FSClouds"
    QPushButton* Command4;   // "Use FSClouds Multilayer Texture"
    QPushButton* cmdSave;    // "&Save Settings"
    QPushButton* cmdCancel;  // "&Cancel"
    QPushButton* cmdHelp;    // "?"

private:
    void buildControls();
    QGroupBox* frame(const char* caption, QRect where);
    void addBox(QGroupBox* frame, int box, const char* label, int row);
    // Shows the logic's view in the controls.
    void showView();

    void Check_Click(int box, bool nowChecked);
    void Command3_Click();
    void Command4_Click() { logic_.useMultilayerTexture(); }
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdHelp_Click() { logic_.help(); }

    BasicSettings logic_;
    FormRegistry& forms_;
};

}  // namespace zr
