// Form19: the route report list, one line per location of the route being planned, from which
// the weather of one location is shown.
#pragma once

#include <string_view>

#include <QWidget>

#include "core/app_state.h"
#include "platform/qt/form_registry.h"

class QCloseEvent;
class QListWidget;
class QPushButton;

namespace zr {

inline constexpr std::string_view routeListCaption = "ZIRRAK (Version 2.6) - Airport Weather";
inline constexpr int routeListHelpTopic = 13;

// What the route list hands over to; the program implements them.
class RouteListSeams {
public:
    virtual ~RouteListSeams() = default;
    // The list's load closes the main window.
    virtual void unloadMainWindow() = 0;
    // Command1: hides the airport window and shows the weather of the highlighted location
    // (live.selectedlocation) in the per-location window.
    virtual void showLocationWeather() = 0;
    // The per-location window closes with the list.
    virtual void closeLocationWeather() = 0;
    // Ends the print document that holds the location reports printed so far.
    virtual void endPrintDocument() = 0;
    // The airport window shown again, its Command3 and Command8 disabled, so that the route can
    // only be closed with End Selection. Never loads the window anew.
    virtual void returnToAirportWindow() = 0;
    // The help window, topic in helptopic.
    virtual void openHelp() = 0;
};

class Form19 : public QWidget, public Form {
public:
    Form19(AppState& state, RouteListSeams& seams, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;
    void Form_Unload() override { unloaded_ = true; }

    QListWidget* List1;
    QPushButton* Command1;  // Show Weather Report for highlighted Location
    QPushButton* Command2;  // Close
    QPushButton* Command3;  // ?

    void List1_Click();
    void Command1_Click();
    // Close: also what the window's close box does.
    void Command2_Click();
    void Command3_Click();

    // Shows the location lines as the route planning left them.
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppState& state_;
    RouteListSeams& seams_;
    FormRegistry& forms_;
    bool unloaded_ = false;
};

void registerRouteListWindow(FormRegistry& forms, AppState& state, RouteListSeams& seams);

}  // namespace zr
