#include "core/config.h"

#include <fstream>
#include <iterator>

#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

using S = SettingsRecord;

const std::array<ConfigEntry, 34> configEntries = {{
    {"[Time of day]", &S::timesetting},
    {"[Season]", &S::seasonsetting},
    {"[Wind]", &S::cloudsetting},
    {"[Haze]", &S::visibilitysetting},
    {"[Measure]", &S::unitsetting},
    {"[Snow]", &S::snowdensity},
    {"[Zones]", &S::areasetting},
    {"[Difficulty]", &S::conditionsetting},
    {"[File]", &S::fileentry},
    {"[Departure Airport]", &S::airportsetting},
    {"[Departure]", &S::departureentry},
    {"[Destination]", &S::destinationentry},
    {"[Wind Type]", &S::windsetting},
    {"[Turbulence]", &S::turbulencesetting},
    {"[Thunderstorm]", &S::thundersetting},
    {"[BGL-Drive]", &S::bgldrive},
    {"[BGL-Path]", &S::bglpath},
    {"[STN-Filename]", &S::sourcestnfile},
    {"[ZIRRAK-Filename]", &S::targetstnfile},
    {"[FS 98]", &S::fs98setting},
    {"[FSCLOUDS DIRECTORY]", &S::fscloudsdir},
    {"[FS TEXTURE DIRECTORY]", &S::fstexturedir},
    {"[Current FSClouds TEXTURE]", &S::currentcloudtexture},
    {"[Use ORVALINK]", &S::ipcsetting},
    {"[Rain or Snow Showers]", &S::showersetting},
    {"[Weather Update Minutes]", &S::updateminutes},
    {"[Weather Changes]", &S::weatherchanges},
    {"[Barometer Update]", &S::barometerupdate},
    {"[Possibility of showers]", &S::showercover},
    {"[Minimum visibility]", &S::minimumvisibility},
    {"[Main FS Directory]", &S::fsdirectory},
    {"[Change FS-CFG-File automatically]", &S::changefscfg},
    {"[Snow Area]", &S::snowarea},
    {"[Snow at airport]", &S::snowatairport},
}};

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

ConfigReading parseConfig(std::string_view text, SettingsRecord& settings)
{
    ConfigReading reading;
    std::vector<std::string> lines = splitLines(text);
    for (std::size_t n = 0; n < configEntries.size(); ++n) {
        std::size_t valueLine = 2 * n + 1;  // the header line before it is skipped
        if (valueLine >= lines.size())
            break;
        std::visit([&](auto member) { settings.*member = lines[valueLine]; }, configEntries[n].field);
        ++reading.entriesRead;
    }
    reading.minimumVisibilityRead = settings.minimumvisibility;
    settings.minimumvisibility = SettingValue::number(settings.minimumvisibility.value());
    return reading;
}

ConfigReading readConfigFile(const fs::path& file, SettingsRecord& settings)
{
    std::string text;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        if (in)
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            text.clear();
    }
    return parseConfig(text, settings);
}

std::string formatConfig(const SettingsRecord& settings)
{
    std::string out;
    for (const ConfigEntry& entry : configEntries) {
        out += entry.header;
        out += "\r\n";
        std::visit(
            [&](auto member) {
                const auto& value = settings.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, SettingValue>)
                    out += value.written();
                else
                    out += value;
            },
            entry.field);
        out += "\r\n";
    }
    return out;
}

void writeConfigFile(const fs::path& file, const SettingsRecord& settings)
{
    writeFileAtomically(file, formatConfig(settings));
}

fs::path configPath(const fs::path& programFolder) { return resolveWinPath(configFileName, programFolder); }

bool updateNeeded(const SettingsRecord& s, const SettingValue& minimumVisibilityRead)
{
    return s.updateminutes.isEmptyText() || s.weatherchanges.isEmptyText() || s.barometerupdate.isEmptyText() ||
           s.showercover.isEmptyText() || minimumVisibilityRead.isEmptyText() || s.showersetting == " " ||
           s.ipcsetting == " " || s.fsdirectory == " ";
}

void readconfig(AppState& state, UpdateDialog& updateDialog)
{
    ConfigReading reading = readConfigFile(configPath(state.programfolder), state.settings);
    if (updateNeeded(state.settings, reading.minimumVisibilityRead))
        updateDialog.openUpdateDialog();
    deriveModeFlags(state.settings, state.modes);
    takeCancelCopies(state.settings, state.saved);
}

bool writeconfig(const AppState& state, Ui& ui)
{
    fs::path file = configPath(state.programfolder);
    try {
        writeConfigFile(file, state.settings);
        return true;
    } catch (const FileError&) {
        ui.msgBox(utf8ToCp1252("Cannot write " + file.string() + "! Your settings are not saved."), Buttons::Ok,
                  Icon::Exclamation);
        return false;
    }
}

}  // namespace zr
