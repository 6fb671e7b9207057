// Form21: the update dialog, which offers to run the setup program when entries of the
// configuration file are missing.
#pragma once

#include <QWidget>

#include "core/app_state.h"
#include "platform/qt/form_registry.h"

class QLabel;
class QPushButton;

namespace zr {

class ProgramStarter;
class Ui;

class Form21 : public QWidget, public Form {
public:
    Form21(const AppState& state, Ui& ui, ProgramStarter& starter, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    // Shows the question and hides the main window.
    void Form_Load() override;

    QLabel* Label1;
    QPushButton* Command1;  // "YES"
    QPushButton* Command2;  // "NO"

    void Command1_Click();
    void Command2_Click();

private:
    void hideMainWindow();

    const AppState& state_;
    Ui& ui_;
    ProgramStarter& starter_;
    FormRegistry& forms_;
};

}  // namespace zr
