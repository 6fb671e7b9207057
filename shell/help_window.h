// Form15: the help window, showing one topic of the help text file.
#pragma once

#include <QWidget>

#include "core/app_state.h"
#include "platform/qt/form_registry.h"

class QPlainTextEdit;
class QPushButton;

namespace zr {

inline constexpr const char* helpWindowCaption = "Help for ZIRRAK (Version 2.6) ";

class Form15 : public QWidget, public Form {
public:
    Form15(const AppState& state, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    // Builds the text of the topic in helptopic; the window keeps it until it is closed.
    void Form_Load() override;

    QPlainTextEdit* Text1;
    QPushButton* Command1;  // "Exit   &Help"

    void Command1_Click();

private:
    const AppState& state_;
    FormRegistry& forms_;
};

}  // namespace zr
