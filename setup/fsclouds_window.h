// Form3: the question whether FSClouds is installed and to be used.
#pragma once

#include <QWidget>

#include "platform/qt/form_registry.h"
#include "setup/setup_state.h"

class QLabel;
class QPushButton;

namespace zr::setup {

class Form3 : public QWidget, public Form {
public:
    Form3(SetupState& state, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    QLabel* Label1;         // "Have you installed FSCLOUDS and do you want to use it with ZIRRAK?"
    QPushButton* Command1;  // "YES!"
    QPushButton* Command2;  // "NO!"

private:
    void Answer_Click(bool used);

    SetupState& state_;
    FormRegistry& forms_;
};

}  // namespace zr::setup
