// Form22: the snow options window, where the pilot chooses snowfall, snow area and the
// airports with snow, or switches snow off.
#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "platform/qt/form_registry.h"
#include "scenery/snow_options.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zr {

class Form22 : public QWidget, public Form {
public:
    Form22(AppState& state, Ui& ui, UpdateDialog& updateDialog, std::function<void()> placeSnow,
           FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    const SnowOptions& options() const { return options_; }
    // Checkn as Check(n); n 1..10.
    QCheckBox* Check(int number) const { return boxes_[static_cast<std::size_t>(number)]; }

    QGroupBox* Frame5;  // "Snow Density": Check7, Check9, Check10, line, Check8
    QGroupBox* Frame1;  // "Snow Areas": Check1 .. Check3
    QGroupBox* Frame2;  // "Snow at airports": Check4 .. Check6
    QFrame* Line1;      // separates "Don't use snow"
    QLabel* Label1;     // red hint
    QPushButton* Command1;  // "&Save Settings"
    QPushButton* Command2;  // "&Cancel"

    void CheckBox_Click(int number);
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showBoxes();

    SnowOptions options_;
    FormRegistry& forms_;
    std::array<QCheckBox*, snowBoxCount + 1> boxes_{};  // index 0 unused
};

}  // namespace zr
