// The one state object of the program: created by main, passed by reference to every
// window and command; tests make a fresh one per case.
#pragma once

#include <filesystem>
#include <string>

#include "airports/airport_state.h"
#include "airports/report_state.h"
#include "core/settings.h"
#include "live/live_state.h"
#include "scenery/scenery_state.h"
#include "weather/weather_state.h"

namespace zr {

// Run flags (0 or 1) that the run commands set for the steps that follow them.
struct RunFlags {
    int realweather = 0;        // weather from a report
    int randomairports = 0;     // Random Airports run
    int departurefromlist = 0;  // both airports from the list
    int realweatherarea = 0;    // 0..2, area being written in a Real Weather run
    int firstareawritten = 0;
    int reportimported = 0;
    int livecloudsready = 0;
    int snowairport = 0;
    int fsoptionclicked = 0;    // the FS option reminder is armed
    int printjobopen = 0;
    int liveupdating = 0;
    int writestnheader = 0;
};

// The working situation file, open for patching between a run command and the end of
// its run (file handle 1). Patches open and close the file per operation;
// this records which file is meant and whether a run has it open.
struct OpenFiles {
    std::filesystem::path stnfile;
    bool stnopen = false;
};

struct AppState {
    std::filesystem::path programfolder;  // where the program's own files are found
    SettingsRecord settings;
    SavedSettings saved;                  // Cancel copies
    ModeFlags modes;
    RunFlags run;
    OpenFiles files;
    WeatherState weather;                 // generators' values, kept between runs
    AirportChoice airportchoice;          // what the airport window chose
    ReportState report;                   // real-weather run: picker, import, decoding
    LiveState live;                       // live mode: route tables and the live run
    SceneryState scenery;                 // snow placement and cloud textures
    std::string airportdbfile;            // the airport-name file
    int helptopic = 0;                    // topic the help window shows
    int pickermode = 0;                   // mode of the file picker
};

// Closes every file a run holds open (each run command starts with this).
inline void closeAllFiles(AppState& state) { state.files = {}; }

}  // namespace zr
