// Records which windows and steps the commands hand over to, in order.
#pragma once

#include <string>

#include "shell/window_seams.h"
#include "tests/fixtures/call_recorder.h"

namespace zr {

// Each override only appends one name to the recorder. A test can then compare the sequence of
// windows and steps a command asked for against an expected list, without any window opening.
class RecordingWindows : public Windows, public CallRecorder {
public:
    void openUpdateDialog() override { record("updateDialog"); }
    void openDirectionPicker() override { record("directionPicker"); }
    void generatearea1AndShow() override { record("generatearea1"); }
    // The show flag picks one of two names, so a shown airport window and one that is only loaded
    // are told apart.
    void openAirportWindow(bool show) override { record(show ? "airportWindow" : "airportWindowLoaded"); }
    void openRangeDialog() override { record("rangeDialog"); }
    void openFilePicker() override { record("filePicker"); }
    void openSituationFilePicker() override { record("situationFilePicker"); }
    void schneedeparture() override { record("schneedeparture"); }
    void placesnowscenery() override { record("placesnowscenery"); }
    void openBasicSettings() override { record("basicSettings"); }
    void openAdvancedSettings() override { record("advancedSettings"); }
    void openSnowOptions() override { record("snowOptions"); }
    void openHelp() override { record("help"); }
    // zirraktext is recorded under the name "about".
    void zirraktext() override { record("about"); }
    void switchMoreAreas() override { record("moreAreas"); }

};

}  // namespace zr
