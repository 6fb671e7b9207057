// The windows and steps that the main window's commands hand over to. The program opens
// the real windows; tests record the calls.
#pragma once

#include "core/app_config.h"

namespace zr {

class Windows : public UpdateDialog {
public:
    // Direction picker Form5: asks where areas 2 and 3 lie, then generates the areas.
    virtual void openDirectionPicker() = 0;
    // generatearea1, then showarea1 (the area-1 window).
    virtual void generatearea1AndShow() = 0;
    // Airport window Form3, loaded; shown when show is true (in live mode its load
    // alone starts the route).
    virtual void openAirportWindow(bool show) = 0;
    // Range dialog Form10 of a Random Airports run.
    virtual void openRangeDialog() = 0;
    // File picker Form7, in the mode that pickermode and realweather select.
    virtual void openFilePicker() = 0;
    // File picker Form7 choosing the situation file, whatever run came before.
    virtual void openSituationFilePicker() { openFilePicker(); }
    // Snow: winter season and the aircraft position from the situation file.
    virtual void schneedeparture() = 0;
    // Snow scenery around the departure.
    virtual void placesnowscenery() = 0;
    virtual void openBasicSettings() = 0;     // Form4
    virtual void openAdvancedSettings() = 0;  // Form20
    virtual void openSnowOptions() = 0;       // Form22
    virtual void openHelp() = 0;              // Form15, topic in helptopic
    virtual void zirraktext() = 0;            // about window Form14
    virtual void switchMoreAreas() = 0;       // the More Areas switch
    // Closes the area windows of an earlier run before a new run changes the working file.
    virtual void closeAreaWindows() {}
};

}  // namespace zr
