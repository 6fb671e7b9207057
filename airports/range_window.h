// Form10: the range window of a Random Airports run, where the smallest and the largest
// distance between departure and destination are set.
#pragma once

#include <functional>

#include <QWidget>

#include "airports/random_airports.h"
#include "platform/qt/form_registry.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zr {

class Form10 : public QWidget, public Form {
public:
    // openAirportWindow: loads and shows the airport window.
    Form10(AppState& state, FormRegistry& forms, std::function<void()> openAirportWindow);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    const DistanceRange& range() const { return range_; }

    QScrollBar* HScroll1;  // minimum
    QScrollBar* HScroll2;  // maximum
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLabel* Label1;  // "Range between:"
    QLabel* Label2;  // "and"
    QLabel* Label3;  // "km"
    QLabel* Label4;  // "km"
    QPushButton* Command1;  // "&OK"

    void HScroll1_Change(int value);
    void HScroll2_Change(int value);
    void Command1_Click();

private:
    void setBar(int bar, int value);
    void showTexts();

    AppState& state_;
    FormRegistry& forms_;
    std::function<void()> openAirportWindow_;
    DistanceRange range_;
};

}  // namespace zr
