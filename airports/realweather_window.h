// Form11: the real-weather window, where a station of the imported report file is chosen for
// each weather area; with the picker and the import notice registered beside it.
#pragma once

#include <array>

#include <QWidget>

#include "airports/file_picker.h"
#include "airports/realweather_selection.h"
#include "platform/show_first_ui.h"
#include "platform/qt/form_registry.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zr {

class Form11 : public QWidget, public Form {
public:
    Form11(AppState& state, Ui& ui, Random& rng, const Clock& clock, RealWeatherSeams& seams, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    RealWeatherSelection& selection() { return selection_; }

    QLabel* Label1;  // "Available airports:"
    QListWidget* List1;
    QListWidget* List2;  // the report lines, never shown
    QLabel *Label9, *Label11, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label10, *Label17,
        *Label18;
    std::array<QLineEdit*, 19> Text{};  // Text1 .. Text18 by number
    QPushButton* Command1;  // &OK
    QPushButton* Command2;  // &Search String
    QPushButton* Command3;  // &Next Airport
    QPushButton* Command4;  // ?

    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    // Shows the station list and the view as the rules left them.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();

    AppState& state_;
    ShowFirstUi ui_;  // shows the window's new state before each message
    RealWeatherSelection selection_;
    FormRegistry& forms_;
    int rowBeforePress_ = -1;  // the selected station when the mouse went down on the list
    std::size_t listed_ = static_cast<std::size_t>(-1);
};

// The picker, the real-weather window and the import notice; the object lives as long as the
// registry's factories.
class RealWeatherWindows : public FilePickerSeams {
public:
    RealWeatherWindows(FormRegistry& forms, AppState& state, Ui& ui, Random& rng, const Clock& clock,
                       RealWeatherSeams& seams)
        : forms_(forms), state_(state), ui_(ui), rng_(rng), clock_(clock), seams_(seams)
    {
    }

    // Shows the picker in a mode; a picker open in another mode is closed first.
    void openFilePicker(PickerMode mode);
    PickerMode requestedMode() const { return mode_; }

    bool loadrealweatherfile() override;
    void openHelp() override { seams_.openHelp(); }

    AppState& state() { return state_; }
    Ui& ui() { return ui_; }
    Random& rng() { return rng_; }
    const Clock& clock() const { return clock_; }
    RealWeatherSeams& seams() { return seams_; }

private:
    FormRegistry& forms_;
    AppState& state_;
    Ui& ui_;
    Random& rng_;
    const Clock& clock_;
    RealWeatherSeams& seams_;
    PickerMode mode_ = PickerMode::SituationFile;
};

inline constexpr std::string_view importFailedMessage =
    "The real-weather-file can't be read, or ZIRRAK can't write its working file temp.rwx! Please select another "
    "real-weather-file!";

// Registers Form7, Form11 and Form13.
RealWeatherWindows& registerRealWeatherWindows(FormRegistry& forms, AppState& state, Ui& ui, Random& rng,
                                               const Clock& clock, RealWeatherSeams& seams);

}  // namespace zr
