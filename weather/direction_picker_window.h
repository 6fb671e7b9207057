// Form5: the direction picker, where the pilot chooses the direction of the flight and how far
// weather areas 2 and 3 lie from the aircraft.
#pragma once

#include <array>

#include <QWidget>

#include "platform/qt/form_registry.h"
#include "weather/direction_picker.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zr {

class Form5 : public QWidget, public Form {
public:
    Form5(AppState& state, Random& rng, const Clock& clock, DirectionPickerSeams& seams, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    QLabel* Label9;                             // "Which direction do you want to go?"
    std::array<QRadioButton*, 8> Option{};      // Option1 .. Option8 at index 0 .. 7
    std::array<QLabel*, 8> Label{};             // Label1 .. Label8: "North" .. "NW"
    QFrame* Frame1;
    QLabel* Label10;                            // "Second or third weather area"
    std::array<QRadioButton*, 3> DistanceOption{};  // Option9, Option10, Option11
    QPushButton* Command1;                      // "&OK"
    QPushButton* Command2;                      // "?"

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void showChoices();

    void Option_Click(int number) { pickDirection(state_.weather.picker, number); }
    void DistanceOption_Click(int index) { pickDistance(state_.weather.picker, index); }
    void Command1_Click();
    void Command2_Click() { directionPickerHelp(state_, seams_); }

    AppState& state_;
    Random& rng_;
    const Clock& clock_;
    DirectionPickerSeams& seams_;
    FormRegistry& forms_;
};

}  // namespace zr
