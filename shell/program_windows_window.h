// The program's implementation of the windows the main window's commands hand over to.
#pragma once

#include "platform/qt/form_registry.h"
#include "shell/app_state.h"
#include "shell/window_seams.h"

namespace zr {

class Clock;
class Random;
class Ui;

// Windows and steps that are not part of the program yet do nothing when called.
class ProgramWindows final : public Windows {
public:
    ProgramWindows(AppState& state, Ui& ui, Random& rng, const Clock& clock, FormRegistry& forms)
        : state_(state), ui_(ui), rng_(rng), clock_(clock), forms_(forms) {}

    void openUpdateDialog() override {}
    void openDirectionPicker() override {}
    void generatearea1AndShow() override;
    void openAirportWindow(bool /*show*/) override {}
    void openRangeDialog() override {}
    void openFilePicker() override {}
    void schneedeparture() override {}
    void placesnowscenery() override {}
    void openBasicSettings() override {}
    void openAdvancedSettings() override {}
    void openSnowOptions() override {}
    void openHelp() override {}
    void zirraktext() override {}
    void switchMoreAreas() override {}

    AppState& state() { return state_; }
    Ui& ui() { return ui_; }
    Random& rng() { return rng_; }
    const Clock& clock() const { return clock_; }
    FormRegistry& forms() { return forms_; }

private:
    AppState& state_;
    Ui& ui_;
    Random& rng_;
    const Clock& clock_;
    FormRegistry& forms_;
};

}  // namespace zr
