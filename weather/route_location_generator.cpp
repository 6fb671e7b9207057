#include "weather/route_location_generator.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/vbmath.h"
#include "platform/winpath.h"
#include "weather/situation_file.h"
#include "weather/temperature_model.h"
#include "weather/units.h"

namespace zr {

namespace {

bool oneOf(const std::string& setting, std::string_view letters)
{
    return setting.size() == 1 && letters.find(setting[0]) != std::string_view::npos;
}

// Int(Rnd x range + offset).
double draw(AreaRun& run, double range, double offset = 0) { return Int(run.rng.Rnd() * range + offset); }

constexpr double fullCover = 256;       // a location's full cover (an area's is 255)
constexpr double highestPressure = 16800;  // 1050 mb
constexpr double lowestPressure = 15040;   // 940 mb
constexpr double locationStormTopBase = 12000;
constexpr double slowAirspeed = 200;    // knots: below it an en-route change keeps the winds
constexpr double clearestLiveMiles = 41, thickestLiveMiles = 0.06;
constexpr double highestFloorMiles = 40;
constexpr double unlimitedMiles = 40;   // what a visibility of 0 becomes at the end

RouteLocation& entryOf(AppState& app)
{
    const int index = app.airportchoice.routecount;
    if (index < 0 || index >= routeEntries)
        throw std::out_of_range("route entry " + std::to_string(index) + " is outside the route tables");
    return app.live.route[static_cast<std::size_t>(index)];
}

// A location's cloud variant for the live interface, drawn for the types that have one.
void drawLevel(AreaRun& run, int type, double& level)
{
    if (type == 5 || type == 6)
        level = draw(run, 3);
    else if (type == 7 || type == 9)
        level = draw(run, 4, 1);
}

// Step 4: the season byte the temperature uses. A random season is drawn only with the header
// (the route's first location) and kept in seasonindex for the rest of the route.
int locationSeason(AreaRun& run, SituationImage* header)
{
    const std::string& setting = run.settings().seasonsetting;
    auto& v = run.values();
    static constexpr std::string_view fixedSeasons = "abcd";
    int season = static_cast<int>(v.seasonindex);
    if (oneOf(setting, fixedSeasons)) {
        season = static_cast<int>(fixedSeasons.find(setting[0]));
        v.seasonindex = season;
    } else if (setting == "f") {
        PatchSet notWritten;
        season = systemdate(run.clock, run.file.layout(), run.app.modes.moreareas == 1, notWritten);
        v.seasonindex = season;
    }
    run.seed();
    if (setting == "e") {
        if (header) {
            v.seasonindex = draw(run, 4);
            header->putByte(header->layout().season(), v.seasonindex);
        }
        season = static_cast<int>(v.seasonindex);
    }
    return season;
}

// Step 6: the levels in degrees C; level 1 lies 3000..3999 m up, not above the ground.
void temperatureLevelsOfLocation(AreaRun& run)
{
    auto& v = run.values();
    double temp1alt = levelOneAltitude(run.rng, 0);
    if (oneOf(run.settings().areasetting, "ab"))
        temp1alt = Val(run.weather.airports.destelevationtext);
    const CelsiusLevels l = temperatureLevelsCelsius(run.rng, v.surfacetemp, temp1alt);
    v.temp1alt = l.temp1alt;
    v.temp2alt = l.temp2alt;
    v.temp3alt = l.temp3alt;
    v.temp1 = l.temp1;
    v.temp2 = l.temp2;
    v.temp3 = l.temp3;
}

// Step 9: the lower base; each rule that applies replaces the one before.
void lowerBase(AreaRun& run)
{
    const auto& s = run.settings();
    auto& v = run.values();
    const double g = v.groundelevation;
    if (v.lowertype >= 1 && v.lowertype <= 3)
        v.lowerbase = draw(run, 9200, 4800);
    if (v.lowertype == 4 || v.lowertype == 5)
        v.lowerbase = g + draw(run, 5200, 1800);
    if (v.lowertype >= 6 && v.lowertype <= 9)
        v.lowerbase = g + draw(run, 1400, 100);
    if (s.conditionsetting == "e") {
        v.lowerbase = g + draw(run, 100, 60);
        v.lowertype = static_cast<int>(draw(run, 3, 6));
    }
    if (s.conditionsetting == "c") {
        v.lowerbase = Int(g + run.rng.Rnd() * 500 + 80);
        v.lowertype = static_cast<int>(draw(run, 3, 6));
    }
    if (s.conditionsetting == "d") {
        v.lowerbase = Int(g + run.rng.Rnd() * 100 + 50);
        v.lowertype = static_cast<int>(draw(run, 3, 6));
    }
    if (run.snow())
        v.lowerbase = g + draw(run, 800, 200);
}

bool significantChanges(const AppState& app) { return app.settings.weatherchanges.value() == 1; }

// Step 11, live: the cover a small step from the simulator's current cover.
void liveCoverStep(AreaRun& run)
{
    const double current = run.app.live.ramps.currentlowercover;
    double s = draw(run, 4, -2);
    if (significantChanges(run.app))
        s = draw(run, 8, -4);
    double cover = coverUnitsPerOcta * current + coverUnitsPerOcta * s;
    if (cover > fullCover)
        cover = coverUnitsPerOcta * current + coverUnitsPerOcta * draw(run, 3, -3);
    else if (cover < 0)
        cover = coverUnitsPerOcta * current + coverUnitsPerOcta * draw(run, 3, 1);
    run.values().lowercover = cover;
}

// Step 13, live: the pressure a small step from the simulator's current pressure.
void livePressureStep(AreaRun& run)
{
    auto& v = run.values();
    const double current = run.app.live.ramps.currentpressure;
    double s = draw(run, 6, -3);
    if (significantChanges(run.app))
        s = draw(run, 12, -6);
    v.pressure = pressureUnitsPerMillibar * current + pressureUnitsPerMillibar * s;
    if (v.pressure > highestPressure)
        v.pressure = pressureUnitsPerMillibar * current - pressureUnitsPerMillibar * draw(run, 3);
    if (v.pressure < lowestPressure)
        v.pressure = pressureUnitsPerMillibar * current + pressureUnitsPerMillibar * draw(run, 3);
    if (run.realweather())
        v.pressure = run.report().rwpressure;
}

// Step 14: the winds in a location's forms, unless an en-route change finds the aircraft slow.
void winds(AreaRun& run, LiveLink& link)
{
    // The library is asked only during en-route changes, so route planning never waits for it.
    if (run.app.live.changecount > 0 && link.get_TAS() < slowAirspeed)
        return;
    WindRules rules;
    rules.locationForms = true;
    g23SurfaceWind(run, rules);
    g24WindLayer1(run, rules);
    g25WindLayer2(run, rules);
    g26WindLayer3(run, rules);
    const auto& v = run.values();
    auto& l = run.weather.location;
    l.wind0gust = gustFlag(v.wind0gustdraw);
    l.wind1gust = gustFlag(v.wind1gust);
    l.wind2gust = gustFlag(v.wind2gust);
    l.wind3gust = gustFlag(v.wind3gust);
}

// Step 15: the visibility in statute miles, with the floor and, live, the step from the
// current visibility; live results outside 0.06..41 miles are made again.
void visibility(AreaRun& run, RouteLocation& entry)
{
    auto& v = run.values();
    constexpr int firstStep = 1, lastStep = 18;
    if (run.realweather()) {
        v.visibilityindex = static_cast<int>(run.report().rwvisclass);
        if (v.visibilityindex >= firstStep && v.visibilityindex <= lastStep) {
            applyVisibilityStep(v, v.visibilityindex);
            v.visibility = visibilityStepMiles(v.visibilityindex);
            entry.visibilitytext = v.visibilitytext;
        }
        return;
    }
    if (v.lowerbase == 0) {
        v.visibilityindex = 0;
        applyVisibilityStep(v, 0);  // "Unlimited visibility", 0; the entry keeps its text
        return;
    }

    const AppState& app = run.app;
    const double floor = visibilityFloorMiles(app.settings.minimumvisibility.value());
    const bool live = app.run.liveupdating == 1;
    const double current = app.live.ramps.currentvisibility;
    auto once = [&] {
        v.visibilityindex = drawUntil(
            maxVisibilityPasses, [&run] { return visibilityDrawPass(run, false, 17); },
            [](int step) { return step >= firstStep && step <= lastStep; }, firstStep);
        applyVisibilityStep(v, v.visibilityindex);
        double miles = visibilityStepMiles(v.visibilityindex);
        if (!run.snow() && floor > 0 && miles < floor)
            miles = floor;
        if (live) {
            miles = current + draw(run, 6, -3);
            if (significantChanges(app))
                miles = current + draw(run, 12, -6);
            if (current > 10)
                miles = current + draw(run, 10, -5);
            if (current < 1)
                miles = current + draw(run, 10);
        }
        if (floor > 0 && miles < floor)
            miles = floor;
        return miles;
    };
    double miles = once();
    auto outside = [](double m) { return m > clearestLiveMiles || m < thickestLiveMiles; };
    for (int pass = 1; live && outside(miles) && pass < maxLiveVisibilityPasses; ++pass)
        miles = once();
    if (live)
        miles = std::clamp(miles, thickestLiveMiles, clearestLiveMiles);
    v.visibility = miles;
    entry.visibilitytext = v.visibilitytext;
}

// The title and description of the working file, and the file checked before anything else.
std::optional<SituationImage> openHeader(AppState& app, const SituationLayout& fixed)
{
    closeAllFiles(app);
    const auto target = resolveWinPath(app.settings.targetstnfile, app.programfolder);
    requireCovers(fixed, target);
    std::optional<SituationImage> header;
    header.emplace(target, fixed);
    app.files.stnfile = target;
    app.files.stnopen = true;
    return header;
}

}  // namespace

double visibilityStepMiles(int step)
{
    if (step < 1 || step >= visibilityStepCount)
        return 0;
    return visibilityMiles(visibilityStep(step).word);
}

double visibilityFloorMiles(double minimumvisibility)
{
    const double v = minimumvisibility;
    if (!(v > 0) || v == 6 || v == 60 || v == 6000)
        return 0;
    return std::min(v / 100, highestFloorMiles);
}

void generatelocation(AppState& app, Random& rng, const Clock& clock, LiveLink& link, const LocationSeams& seams)
{
    WeatherState& weather = app.weather;
    auto& v = weather.current;
    auto& l = weather.location;
    RouteLocation& entry = entryOf(app);
    // Only the fixed positions of the layout are used: no layout byte, no shift.
    const SituationLayout fixed(app.modes.fs98 == 1, 0);

    // 1. The header goes to the working file only for the route's first location; every
    // step's own record writes land in a scratch image that is never written.
    std::optional<SituationImage> header;
    if (app.run.writestnheader == 1)
        header = openHeader(app, fixed);
    SituationImage scratch = SituationImage::scratch(fixed);
    AreaRun run{app, weather, rng, clock, scratch, 1};
    if (header) {
        AreaRun headerRun{app, weather, rng, clock, *header, 1};
        g2TitleAndDescription(headerRun);
    }

    // 2. Time.
    g4Time(run);
    if (header) {
        l.stnhour = scratch.byteAt(fixed.hour());
        l.stnminute = scratch.byteAt(fixed.minute());
        header->putByte(fixed.hour(), l.stnhour);
        header->putByte(fixed.minute(), l.stnminute);
    }

    // 3. The caller has looked up the region. 4 to 6: season and temperatures, signed.
    const int season = locationSeason(run, header ? &*header : nullptr);
    g7BaseTemperature(run, season);
    v.surfacetemp = v.basetemperature;
    temperatureLevelsOfLocation(run);

    // 7. Ground elevation of the location.
    v.groundelevation = Val(entry.elevationtext);

    // 8. Lower type: conditions c, d and e draw it once more before the thunderstorm.
    g12CloudMode(run);
    g13LowerTypeDraw(run);
    if (oneOf(app.settings.conditionsetting, "cde"))
        v.lowertype = static_cast<int>(draw(run, 3, 6));
    const int named = g13LowerTypeNamed(run);
    entry.lowertype = v.thunderstorm == 1 ? 10 : named;
    drawLevel(run, v.lowertype, entry.lowerlevel);

    // 9, 10. Lower layer and thunderstorm.
    lowerBase(run);
    g15ReportedLayers(run);
    g16LowerTop(run);
    g17Thunderstorm(run, locationStormTopBase);

    // 11. Lower cover.
    CoverRules cover;
    cover.fullCover = fullCover;
    cover.textureRuleNeedsFsClouds = true;
    g18LowerCoverDraw(run, cover);
    if (app.run.liveupdating == 1)
        liveCoverStep(run);
    g18LowerCoverFinish(run);

    // 12. Upper layer: the FSClouds settings keep it.
    UpperLayerRules upper;
    upper.fsCloudsSettingsRemove = false;
    g19UpperType(run, upper);
    l.uppertexture = std::string(cloudType(v.uppertype).texturename);
    entry.uppertype = v.uppertype;
    drawLevel(run, v.uppertype, entry.upperlevel);
    g19UpperBase(run);
    g20UpperTop(run, {}, upper);
    g21UpperCover(run, cover);

    // 13 to 15.
    g22Pressure(run);
    if (app.run.liveupdating == 1)
        livePressureStep(run);
    winds(run, link);
    visibility(run, entry);

    // 16: no dummy layer. 17: texture.
    g29CloudTexture(run, seams.setcloudtexture);

    // 18. End.
    if (v.visibility == 0)
        v.visibility = unlimitedMiles;
    if (header) {
        header->commit();
        app.files.stnopen = false;
    }
    app.run.writestnheader = 0;
    if (app.run.livecloudsready == 1 && app.modes.fscloudson == 1) {
        if (seams.swapcloud1layer)
            seams.swapcloud1layer();
        v.cloudtexture = l.uppertexture;
        if (seams.swapcloud2layer)
            seams.swapcloud2layer();
    }
    l.prevlowerbase = v.lowerbase;
    l.prevlowertop = v.lowertop;
    l.prevupperbase = v.upperbase;
    l.prevuppertop = v.uppertop;
    l.prevlowercover = v.lowercover;
    l.prevuppercover = v.uppercover;
    l.prevlowertexture = v.cloudtexture;
    l.prevuppertexture = l.uppertexture;
}

}  // namespace zr
