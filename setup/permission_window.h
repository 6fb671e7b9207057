// Form4: the permission window, where the user allows the main program to edit the
// simulator's configuration file when MORE AREAS is switched.
#pragma once

#include <QWidget>

#include "platform/qt/form_registry.h"
#include "setup/setup_state.h"

class QLabel;
class QPushButton;

namespace zr::setup {

class Form4 : public QWidget, public Form {
public:
    Form4(SetupState& state, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    QLabel* Label1;
    QPushButton* Command2;  // "YES, PLEASE..."
    QPushButton* Command1;  // "NO! I DO EVERYTHING MYSELF..."

private:
    void Answer_Click(bool allowed);

    SetupState& state_;
    FormRegistry& forms_;
};

}  // namespace zr::setup
