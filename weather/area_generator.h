// The area-1 weather generator: draws the weather of weather area 1 (or takes it from a
// decoded report), keeps it in the current weather-area values and patches it, with the
// situation's title, description, time and season, into the working situation file.
// Each step is a function of its own, parameterised by the area, so that the generators of
// areas 2 and 3 and of route locations can reuse the steps and vary them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "core/app_state.h"
#include "weather/situation_file.h"
#include "weather/situation_image.h"
#include "weather/temperature_model.h"
#include "weather/weather_area.h"

namespace zr {

// Runs the cloud texture switcher with a texture name; the default does nothing.
using CloudTextureSwitcher = std::function<void(const std::string& texture)>;

// The cloud types: display names of 13 characters and texture names.
struct CloudType {
    std::string_view displayname;
    std::string_view texturename;
};
const CloudType& cloudType(int index);  // 0..9; throws std::out_of_range otherwise
inline constexpr std::string_view thunderstormDisplayName = "cumulonimbus ";
inline constexpr std::string_view reportDisplayName = "-------------";
inline constexpr std::string_view noUpperTypeName = "             ";
// The lower type of a lowertypedraw 0..83.
int lowerTypeFromDraw(int draw);
// "clr", "lig", "med", "dns" or "ovc" of a lower type.
std::string coverwordOf(int lowertype);

// Draws until accept holds, at most maxPasses times; then the fallback stands.
int drawUntil(int maxPasses, const std::function<int()>& draw, const std::function<bool(int)>& accept,
              int fallback);
inline constexpr int maxVisibilityPasses = 100;

// One generation of one area: the state it reads and fills, the random source, the clock
// and the file image. area (1..3) picks the record, the extra entry and the report values.
struct AreaRun {
    AppState& app;
    WeatherState& weather;
    Random& rng;
    const Clock& clock;
    SituationImage& file;
    int area = 1;
    // In a real-weather run, the elevation the reported cloud bases stand on: the term the
    // lower base adds to the reported height, which the upper base adds as well.
    double reportedground = 0;

    const SettingsRecord& settings() const { return app.settings; }
    WeatherAreaValues& values() const { return weather.current; }
    AreaReport& report() const { return weather.report.area(area); }
    bool realweather() const { return app.run.realweather == 1; }
    bool snow() const { return app.settings.snowdensity.value() > 0; }
    void seed() const { rng.Randomize(clock.Timer()); }
    FilePosition record(int offset) const { return file.layout().record(area) + static_cast<FilePosition>(offset); }
    FilePosition extra(int offset) const { return file.layout().extraEntry(area) + static_cast<FilePosition>(offset); }
};

// The steps, in the order generatearea1 runs them. Each draws exactly the random numbers
// its rules name, in the order they are named.
void g2TitleAndDescription(AreaRun& run);
void g3Shifts(AreaRun& run);
void g4Time(AreaRun& run);
void g5Region(AreaRun& run);
int g6Season(AreaRun& run);  // returns the season byte the temperature uses
void g7BaseTemperature(AreaRun& run, int season);
void g8SurfaceTemperature(AreaRun& run);
void g9TemperatureLevels(AreaRun& run);
// G9's store, which area 3 shares: the levels go into the values and into the area's record,
// with the surface altitude given.
void storeTemperatureLevels(AreaRun& run, const TemperatureLevels& levels, double surfacealt);
void g10OtherAreasOff(AreaRun& run);
void g11GroundElevation(AreaRun& run);
void g12CloudMode(AreaRun& run);
void g13LowerType(AreaRun& run);
// G13 in two parts: items 1 to 3 (the seed and the type draws), then items 4 to 9 (the
// thunderstorm, the names, the snow redraw, the coverage word); the second returns the type
// the names were taken from.
void g13LowerTypeDraw(AreaRun& run);
int g13LowerTypeNamed(AreaRun& run);
void g14LowerBase(AreaRun& run);
void g15ReportedLayers(AreaRun& run);
void g16LowerTop(AreaRun& run);
inline constexpr double areaStormTopBase = 11000;  // metres; the top is this + Int(Rnd x 1000 + 1)
void g17Thunderstorm(AreaRun& run, double stormTopBase = areaStormTopBase);
// Rules of the cover and wind steps that the other areas' generators vary; the defaults are
// area 1's.
struct CoverRules {
    double fineRange = 4;           // conditionsetting b: Int(Rnd x fineRange) x 32
    double veryLowCeilingAdd = 160;  // conditionsetting e adds this to the lower cover
    double fullCover = 255;          // the cap above 255 and the cover of a full layer
    // The texture rule (nimbostratus or altostratus give full cover) only with FSClouds textures.
    bool textureRuleNeedsFsClouds = false;
};
struct UpperThicknessRule {
    double range = 800, offset = 200;  // the first draw, before the type rules
};
struct UpperLayerRules {
    // The clouds settings e and f set the upper type to 0 and remove the upper layer.
    bool fsCloudsSettingsRemove = true;
};
struct WindRules {
    double severeSpeedRange = 6;  // conditionsetting c adds Int(Rnd x severeSpeedRange)
    // Turns the random direction byte before it is written; empty keeps it.
    std::function<double(AreaRun&, double)> direction;
    // Route locations: directions in degrees (drawn 0..358, turned and wrapped with 359, a
    // report's angle), layer tops as one number in metres; both kept in weather.location.
    bool locationForms = false;
};
void g18LowerCover(AreaRun& run, const CoverRules& rules = {});
// G18 in two parts: items 1 to 3 (the draws and the rules on them), then items 4 and 5 (a
// missing lower layer or a report, the cover written, the deviation drawn).
void g18LowerCoverDraw(AreaRun& run, const CoverRules& rules = {});
void g18LowerCoverFinish(AreaRun& run);
void g19UpperTypeAndBase(AreaRun& run);
// G19 in two parts: items 1 and 2 (type and name), then items 3 and 4 (the base).
void g19UpperType(AreaRun& run, const UpperLayerRules& layer = {});
void g19UpperBase(AreaRun& run);
void g20UpperTop(AreaRun& run, const UpperThicknessRule& rule = {}, const UpperLayerRules& layer = {});
void g21UpperCover(AreaRun& run, const CoverRules& rules = {});
void g22Pressure(AreaRun& run);
void g23SurfaceWind(AreaRun& run, const WindRules& rules = {});
void g24WindLayer1(AreaRun& run, const WindRules& rules = {});
void g25WindLayer2(AreaRun& run, const WindRules& rules = {});
void g26WindLayer3(AreaRun& run, const WindRules& rules = {});
void g27Visibility(AreaRun& run);
void g28EmptySky(AreaRun& run);
void g29CloudTexture(AreaRun& run, const CloudTextureSwitcher& switcher);

// Parts of the steps that the other generators reuse with their own values.
// G23 item 4 to G26: the turbulence overrides of the upper wind layers (G24 item 2).
double upperWindTurbulence(AreaRun& run, double drawn);
// G13 items 4 and 5: the thunderstorm draw and, with a thunderstorm, the lower type 5..8.
void drawThunderstorm(AreaRun& run);
// The gust flag byte of a draw: 0 at most 50 (steady), 1 above.
int gustFlag(double gustdraw);
// A direction turned by Int(Rnd x 10) to the side dirsign picks, wrapped with full (255 for
// a direction byte: above it loses full, below 0 gains full).
int turnedDirection(AreaRun& run, int dirsign, double direction, int full = 255);
// The visibility step of one pass of G27 item 3 (0 starts a new pass); its first draw is
// Int(Rnd x firstRange). With clampRandomSetting, visibility setting d brings the step into
// 1..18 right after the dry-region rule (the other areas' generators).
int visibilityDrawPass(AreaRun& run, bool clampRandomSetting = false, double firstRange = 13);
// Sets visibility and visibilitytext from a step 0..18; another step leaves both.
void applyVisibilityStep(WeatherAreaValues& values, int step);

// Generates weather area 1 into the working situation file targetstnfile. Errors of the
// file (missing, too short for its layout) propagate before any byte is written.
void generatearea1(AppState& app, Random& rng, const Clock& clock, const CloudTextureSwitcher& switcher = {});

}  // namespace zr
