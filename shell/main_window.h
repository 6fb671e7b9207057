// Form1: the main window, with the run commands, the More Areas switch and the FS choice.
#pragma once

#include <QMainWindow>

#include "platform/qt/form_registry.h"
#include "shell/run_commands.h"

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zr {

class Form1 : public QMainWindow, public Form {
public:
    Form1(AppState& state, Ui& ui, const Clock& clock, Windows& windows);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    // Shows live mode on or off: the ON/OFF pictures and label, and which commands apply.
    void showLiveMode(bool on);
    // Create new Weather becomes available once the airport window has been opened.
    void showCreateNewWeather(bool visible = true);

    QPushButton* Command1;   // GO!
    QPushButton* Command2;   // Exit
    QPushButton* Command3;   // Create new Weather
    QPushButton* Command4;   // Random Airports
    QPushButton* Command5;   // Real Weather
    QPushButton* Command6;   // ?
    QPushButton* Command7;   // More Areas
    QPushButton* Command8;   // label of the FS95 option
    QPushButton* Command9;   // label of the FS98 option
    QPushButton* Command10;  // Advanced Weather Settings
    QPushButton* Command11;  // Snow Options
    QPushButton* Command12;  // Basic Weather Settings
    QRadioButton* Option1;   // FS95
    QRadioButton* Option2;   // FS98
    QLabel* Image2;          // live mode OFF picture
    QLabel* Image3;          // live mode ON picture
    QLabel* Label2;          // "ON" / "OFF"
    QAction* mnuFileExit;
    QAction* mnuChangeConfiguration;
    QAction* mnuConfigureStnFile;
    QAction* mnuAboutZirrak;

    bool hasBackgroundPicture() const { return hasPicture_; }

protected:
    // The close box ends the program as Exit does: every other window closes with it.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void loadBackgroundPicture();

    void Command1_Click() { commands_.go(); }
    void Command2_Click() { commands_.exit(); }
    void Command3_Click() { commands_.createNewWeather(); }
    void Command4_Click() { commands_.randomAirports(); }
    void Command5_Click() { commands_.realWeather(); }
    void Command6_Click() { commands_.help(); }
    void Command7_Click() { commands_.moreAreas(); }
    void Command10_Click() { commands_.advancedSettings(); }
    void Command11_Click() { commands_.snowOptions(); }
    void Command12_Click() { commands_.basicSettings(); }
    void Option1_Click() { commands_.fsOption(0); }
    void Option2_Click() { commands_.fsOption(1); }

    AppState& state_;
    RunCommands commands_;
    bool hasPicture_ = false;
};

}  // namespace zr
