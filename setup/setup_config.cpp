/*
 * Reads zirrak26.cfg into the shared state and builds the record that is written back.
 * setupSettingsToWrite copies the settings read, overrides the entries tied to the wizard's
 * folder, simulator and FSClouds choice, and fills defaults for empty entries. setupConfigText and
 * setupwriteconfig both format that same record, so the text and the file agree.
 */
#include "setup/setup_config.h"

#include "core/config.h"

namespace zr {

namespace {

// An empty text entry becomes the number; anything read stays as it was.
void defaultWhenEmpty(SettingValue& value, double number)
{
    if (value.isEmptyText())
        value = SettingValue::number(number);
}

void yesWhenBlank(std::string& value)
{
    // A single space stands for an entry read blank, and it becomes yes.
    if (value == " ")
        value = std::string(yes);
}

}  // namespace

void setupreadconfig(SetupState& state) { readConfigFile(configPath(state.programfolder), state.settings); }

SettingsRecord setupSettingsToWrite(const SetupState& state)
{
    SettingsRecord s = state.settings;
    const std::string& fs = s.fsdirectory;
    s.snowdensity = SettingValue::number(0);
    s.sourcestnfile = fs + "\\PILOTS\\LAST.STN";
    s.targetstnfile = fs + "\\PILOTS\\ZIRRAK.STN";
    s.fs98setting = std::string(state.setupsimulator == 1 ? no : yes);
    // Without FSClouds, the cloud folder and texture are cleared, so no path from an earlier
    // choice is written.
    if (state.usefsclouds == 0) {
        s.fscloudsdir.clear();
        s.currentcloudtexture.clear();
    }
    s.fstexturedir = fs + "\\texture";
    yesWhenBlank(s.ipcsetting);
    yesWhenBlank(s.showersetting);
    defaultWhenEmpty(s.updateminutes, 0);
    defaultWhenEmpty(s.weatherchanges, 1);
    defaultWhenEmpty(s.barometerupdate, 0);
    defaultWhenEmpty(s.showercover, 5);
    s.minimumvisibility = SettingValue::number(s.minimumvisibility.value());
    return s;
}

std::string setupConfigText(const SetupState& state) { return formatConfig(setupSettingsToWrite(state)); }

void setupwriteconfig(const SetupState& state)
{
    writeConfigFile(configPath(state.programfolder), setupSettingsToWrite(state));
}

}  // namespace zr
