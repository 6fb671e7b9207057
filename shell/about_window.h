// Form14: the about window.
#pragma once

#include <QWidget>

#include "platform/qt/form_registry.h"

class QLabel;
class QPushButton;

namespace zr {

inline constexpr const char* aboutCaption = "ZIRRAK (Version 2.6) ";
inline constexpr const char* aboutText = "ZIRRAK (Version 2.6) is a Random and Real Weather Generator.";

// Both the Qt window and a Form the registry loads and unloads; widget() hands the registry this
// same object.
class Form14 : public QWidget, public Form {
public:
    explicit Form14(FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    // Created as Qt children in the constructor.
    QLabel* Label1;
    QPushButton* Command1;  // "&OK"

    void Command1_Click();

private:
    // Used to unload this window when OK is pressed.
    FormRegistry& forms_;
};

}  // namespace zr
