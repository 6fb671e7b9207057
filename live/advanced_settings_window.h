// Form20: the Advanced Weather Settings window, where the pilot sets showers, en-route
// changes, the barometer and the minimum visibility of live mode.
#pragma once

#include <QWidget>

#include "live/advanced_settings.h"
#include "platform/qt/form_registry.h"
#include "platform/ui.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zr {

class Form20 : public QWidget, public Form {
public:
    Form20(AppState& state, Ui& ui, UpdateDialog& updateDialog, AdvancedSettingsSeams& seams, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    AdvancedSettings& logic() { return logic_; }

    QCheckBox* Check1;     // "Showers possible"
    QCheckBox* Check2;     // "No Showers"
    QCheckBox* Check3;     // "Random Weather Change"
    QCheckBox* Check4;     // "Normal Changes"
    QCheckBox* Check5;     // "Significant Changes"
    QCheckBox* Check6;     // "Barometer Change"
    QScrollBar* HScroll1;  // change interval, minutes
    QScrollBar* HScroll2;  // shower cover, octas
    QScrollBar* HScroll3;  // minimum visibility
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLabel* Label1;        // "Weather changes every"
    QLabel* Label2;        // "minutes"
    QLabel* Label3;        // where the main settings are
    QLabel* Label4;        // "Showers possible with a coverage of at least"
    QLabel* Label5;        // "%"
    QLabel* Label6;        // "Minimum Visibility:"
    QPushButton* Command1; // "&Cancel"
    QPushButton* Command2; // "&Save Settings"
    QPushButton* Command3; // "?"

private:
    // Message boxes of the window's logic. A slider whose Change raises one while its mouse
    // button is down stops stepping first and lets go afterwards: the button's release goes to
    // the box, and the slider would otherwise go on stepping by itself.
    class SliderSafeUi final : public Ui {
    public:
        SliderSafeUi(Ui& ui, Form20& form) : ui_(ui), form_(form) {}
        Answer msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
        Answer msgBoxUtf8(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
        std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) override;
        void yield() override { ui_.yield(); }

    private:
        Ui& ui_;
        Form20& form_;
    };

    void buildControls();
    // Shows the logic's view in the controls; setting a slider here runs no Change.
    void showView();

    void Check_Click(int box, bool nowChecked);
    void HScroll1_Change(int position);
    void HScroll2_Change(int position);
    void HScroll3_Change(int position);
    void Command1_Click() { forms_.unload<Form20>(); }
    void Command2_Click();
    void Command3_Click() { logic_.help(); }

    void stopSliders();

    int messagesShown_ = 0;
    SliderSafeUi ui_;
    AdvancedSettings logic_;
    FormRegistry& forms_;
};

}  // namespace zr
