/*
 * Generates weather areas 2 and 3 into the working situation file. generateOtherArea opens the
 * file image and snapshots the area-1 values that share their names with the current set. It then
 * runs the area-1 weather steps with this area's overrides, moves the results to the area's own
 * names in otherareas and puts area 1's values back. Last it writes the area header and, for area
 * 3, its region and temperatures, committing the image once. Area 3's width starts from
 * areawidth2, the value an area-2 generation leaves. The public helpers compute corner latitudes
 * and wrapped longitude high bytes, and readareabounds turns a written header back into the degree
 * and minute texts of the area windows.
 */
#include "weather/other_areas_generator.h"

#include <string_view>

#include "platform/vbmath.h"
#include "platform/winpath.h"
#include "weather/climate_regions.h"
#include "weather/temperature_model.h"
#include "weather/units.h"

namespace zr {

namespace {

using H = WeatherAreaHeader;

// True only for a one-character setting found among the letters, so an empty or longer setting
// never matches: oneOf("", "bc") is false.
bool oneOf(const std::string& setting, std::string_view letters)
{
    return setting.size() == 1 && letters.find(setting[0]) != std::string_view::npos;
}

// Every call advances the generator, so a draw whose result is dropped still shifts all later
// draws. Example: Rnd 0.5 with range 60 and offset 980 gives Int(1010) = 1010.
double draw(AreaRun& run, double range, double offset = 0) { return Int(run.rng.Rnd() * range + offset); }

// Cloud settings "e" and "f" are the ones under which lowerType takes over area 1's FSClouds type.
bool fsCloudsSetting(const SettingsRecord& s) { return oneOf(s.cloudsetting, "ef"); }

// The values of the current set that hold area 1's under their own names; an area-2 or
// area-3 generation works in the current set and hands these back afterwards.
struct AreaOneNames {
    double windspeed0 = 0, windspeed1 = 0, windspeed2 = 0, windspeed3 = 0, wind0gustdraw = 0;
    std::string lowertypename, uppertypename, visibilitytext, coverword, cloudtexture;
    int fscloudstype = 0;
    double pressure = 0;

    // generateOtherArea builds this before any step runs, because the steps overwrite these very
    // fields.
    explicit AreaOneNames(const WeatherAreaValues& v)
        : windspeed0(v.windspeed0area1), windspeed1(v.windspeed1area1), windspeed2(v.windspeed2area1),
          windspeed3(v.windspeed3area1), wind0gustdraw(v.wind0gustdraw), lowertypename(v.lowertypename),
          uppertypename(v.uppertypename), visibilitytext(v.visibilitytext), coverword(v.coverword),
          cloudtexture(v.cloudtexture), fscloudstype(v.fscloudstype), pressure(v.pressure)
    {
    }

    void restore(WeatherAreaValues& v) const
    {
        v.windspeed0area1 = windspeed0;
        v.windspeed1area1 = windspeed1;
        v.windspeed2area1 = windspeed2;
        v.windspeed3area1 = windspeed3;
        v.wind0gustdraw = wind0gustdraw;
        v.lowertypename = lowertypename;
        v.uppertypename = uppertypename;
        v.visibilitytext = visibilitytext;
        v.coverword = coverword;
        v.cloudtexture = cloudtexture;
        v.fscloudstype = fscloudstype;
        v.pressure = pressure;
    }
};

// Moves what the steps left under area 1's names to the area's own names.
void keepAreaValues(AreaRun& run, const AreaOneNames& areaOne)
{
    // The copy to the area's names must come before restore, or the area's results would be
    // overwritten by area 1's before being kept.
    auto& v = run.values();
    auto& o = run.weather.otherareas;
    // Both areas share lowertypename23 and uppertypename23, so an area-3 run replaces what area 2
    // left there.
    o.lowertypename23 = v.lowertypename;
    o.uppertypename23 = v.uppertypename;
    if (run.area == 2) {
        o.windspeed0area2 = v.windspeed0area1;
        o.windspeed1area2 = v.windspeed1area1;
        o.windspeed2area2 = v.windspeed2area1;
        o.windspeed3area2 = v.windspeed3area1;
        o.wind0gustdraw2 = v.wind0gustdraw;
        o.visibilitytext2 = v.visibilitytext;
    } else {
        o.windspeed0area3 = v.windspeed0area1;
        o.windspeed1area3 = v.windspeed1area1;
        o.windspeed2area3 = v.windspeed2area1;
        o.windspeed3area3 = v.windspeed3area1;
        o.wind0gustdraw3 = v.wind0gustdraw;
        o.visibilitytext3 = v.visibilitytext;
    }
    // Only the snapshotted names go back; fields such as lowertype and the covers keep this area's
    // results.
    areaOne.restore(v);
}

// ---- Entry ---------------------------------------------------------------------------------

void groundElevation(AreaRun& run)
{
    const auto& s = run.settings();
    const auto& a = run.weather.airports;
    auto& v = run.values();
    // The default is the aircraft altitude of the situation file; the settings below may replace
    // it.
    v.groundelevation = run.file.integerAt(run.file.layout().situationPosition().altitude);
    if (run.area == 2) {
        // With departure airports, area 2 takes the destination elevation when areasetting is "b"
        // and the departure elevation otherwise; area 3 takes the destination elevation text under
        // "b" or "c".
        if (s.airportsetting == "b")
            v.groundelevation = s.areasetting == "b" ? a.destelevation : a.depelevation;
    } else if (oneOf(s.airportsetting, "bc")) {
        v.groundelevation = Val(a.destelevationtext);
    }
}

// ---- The steps that differ -----------------------------------------------------------------

void cloudMode(AreaRun& run)
{
    g12CloudMode(run);
    // Only area 2 forces cloud mode "c" under condition setting "e".
    if (run.area == 2 && run.settings().conditionsetting == "e")
        run.values().cloudmode = "c";
}

// G13 for areas 2 and 3: the FSClouds type of area 1 replaces the draw (area 2 after the Fine
// rule, area 3 before it); names only, no texture; the area's own coverage word.
void lowerType(AreaRun& run)
{
    const auto& s = run.settings();
    auto& v = run.values();
    // Read before any draw so that the value used is area 1's type, not one this run produces.
    const int areaOneType = v.fscloudstype;
    run.seed();
    // This first draw always happens, even when a later rule replaces its result, so the number of
    // draws stays fixed.
    v.lowertype = lowerTypeFromDraw(static_cast<int>(draw(run, 84)));
    if (s.conditionsetting == "e" || oneOf(s.cloudsetting, "bc"))
        v.lowertype = static_cast<int>(draw(run, 3, 6));
    // Area 3 takes area 1's type before the Fine rule (condition "b"), which can still redraw it
    // to 0..3; area 2 takes it after, so under FSClouds the Fine rule never changes area 2.
    if (run.area == 3 && fsCloudsSetting(s))
        v.lowertype = areaOneType;
    if (s.conditionsetting == "b")
        v.lowertype = static_cast<int>(draw(run, 4));
    if (run.area == 2 && fsCloudsSetting(s))
        v.lowertype = areaOneType;

    drawThunderstorm(run);

    // The name is taken before the snow redraw, so with snow the name stays that of the earlier
    // type while lowertype and the cover word follow the 6..8 draw.
    v.lowertypename = std::string(cloudType(v.lowertype).displayname);
    if (v.thunderstorm == 1)
        v.lowertypename = std::string(thunderstormDisplayName);
    if (run.snow())
        v.lowertype = static_cast<int>(draw(run, 3, 6));
    (run.area == 2 ? run.weather.otherareas.coverword2 : run.weather.otherareas.coverword3) =
        coverwordOf(v.lowertype);
}

void reportedLayers(AreaRun& run)
{
    g15ReportedLayers(run);
    // Only real weather replaces the lower base; otherwise g15's result stands.
    if (!run.realweather())
        return;
    const auto& a = run.weather.airports;
    auto& v = run.values();
    // Area 2's reported ground is the departure elevation text with departure airports, else its
    // ground elevation; area 3's is always the destination elevation text.
    if (run.area == 2)
        run.reportedground = run.settings().airportsetting == "b" ? Val(a.depelevationtext) : v.groundelevation;
    else
        run.reportedground = Val(a.destelevationtext);
    // The report's lower base is counted from that reported ground.
    v.lowerbase = run.reportedground + run.report().rwlowerbase;
}

// The pressure draws are made and dropped: every area carries area 1's pressure.
void pressure(AreaRun& run)
{
    auto& v = run.values();
    const double areaOnePressure = v.pressure;
    run.seed();
    // These draws only advance the generator in step with area 1; the second happens only when
    // both covers are below 129.
    draw(run, 60, 980);
    if (v.lowercover < 129 && v.uppercover < 129)
        draw(run, 33, 980);
    v.pressure = areaOnePressure;
    // Writes area 1's pressure into this area's record; the layout flag is 1 only in fs98 mode.
    run.file.putWord(run.record(WeatherAreaRecord::pressure), v.pressure);
    run.file.putByte(run.record(WeatherAreaRecord::layoutflag), run.app.modes.fs98 == 1 ? 1 : 0);
}

WindRules surfaceWindRules(const AreaRun& run)
{
    WindRules rules;
    // Area 3 keeps the default rules.
    if (run.area != 2)
        return rules;
    rules.severeSpeedRange = 8;
    const auto& a = run.weather.airports;
    if (run.settings().airportsetting == "b" && a.depheadinggiven == 1) {
        // With departure airports and a known runway heading, area 2's surface wind comes from the
        // departure heading byte plus a draw of -5..4, wrapped by wrap255.
        rules.direction = [&a](AreaRun& r, double) {
            return static_cast<double>(wrap255(static_cast<int>(a.depheadingbyte + draw(r, 10, -5))));
        };
    }
    return rules;
}

// G27 for areas 2 and 3: a clear sky draws too; "Very good" draws nothing and is unlimited
// in word and text; the random setting keeps each pass in 1..18.
void visibility(AreaRun& run)
{
    auto& v = run.values();
    constexpr int firstStep = 1, lastStep = 18;
    if (run.realweather()) {
        // The report's class is applied only within 1..18; outside it the index is stored but the
        // visibility values stay as they were.
        v.visibilityindex = static_cast<int>(run.report().rwvisclass);
        if (v.visibilityindex >= firstStep && v.visibilityindex <= lastStep)
            applyVisibilityStep(v, v.visibilityindex);
    } else if (run.settings().visibilitysetting == "a") {
        // Unlimited visibility writes 0, and the two areas word it differently.
        v.visibilityindex = 0;
        v.visibility = 0;
        v.visibilitytext = run.area == 2 ? "Visibility unlimited" : "Unlimited visibility";
    } else {
        // Repeats passes, at most maxVisibilityPasses of them, until a step falls within 1..18.
        v.visibilityindex = drawUntil(
            maxVisibilityPasses, [&run] { return visibilityDrawPass(run, true); },
            [](int step) { return step >= firstStep && step <= lastStep; }, firstStep);
        applyVisibilityStep(v, v.visibilityindex);
    }
    run.file.putWord(run.extra(AreaExtraEntry::visibility), v.visibility);
}

void weatherSteps(AreaRun& run)
{
    // The Fine cover rule differs only in its second value: 160 for area 2, 192 for area 3.
    const CoverRules fine{5, run.area == 2 ? 160.0 : 192.0};
    // The order follows the area-1 steps, and each reads what earlier ones left; pressure reads
    // both covers, so it must follow g18 and g21.
    cloudMode(run);
    lowerType(run);
    g14LowerBase(run);
    reportedLayers(run);
    g16LowerTop(run);
    g17Thunderstorm(run);
    g18LowerCover(run, fine);
    g19UpperTypeAndBase(run);
    g20UpperTop(run, UpperThicknessRule{500, 500});
    g21UpperCover(run, fine);
    pressure(run);
    g23SurfaceWind(run, surfaceWindRules(run));
    g24WindLayer1(run);
    g25WindLayer2(run);
    g26WindLayer3(run);
    visibility(run);
    g28EmptySky(run);
}

// ---- Headers -------------------------------------------------------------------------------

FilePosition headerAt(const AreaRun& run, int offset)
{
    // Header offsets are relative to the area's own header base in the file layout.
    return run.file.layout().header(run.area) + static_cast<FilePosition>(offset);
}

// The aircraft longitude bytes of the situation file, low first.
std::array<std::uint8_t, 3> aircraftLongitude(const AreaRun& run)
{
    const FilePosition p = run.file.layout().situationPosition().longitude;
    return {run.file.byteAt(p), run.file.byteAt(p + 1), run.file.byteAt(p + 2)};
}

void copyAircraftLongitude(AreaRun& run, int offset)
{
    const auto lon = aircraftLongitude(run);
    for (int i = 0; i < 3; ++i)
        run.file.putByte(headerAt(run, offset + i), lon[static_cast<std::size_t>(i)]);
}

void writeNameAndField(AreaRun& run, std::string_view name, std::string_view departureName)
{
    // The departure and destination names are padded to 14 characters, the length of "Weather Area
    // 2", so the same bytes of the name field are replaced.
    const std::string_view written = run.settings().airportsetting == "b" ? departureName : name;
    run.file.putBytes(headerAt(run, H::areaname), written);
    run.seed();
    // The area field draw lies from 11999 upwards, e.g. Rnd 0.5 gives 21999.
    run.file.putInteger(headerAt(run, H::areafield), draw(run, 20000, 11999));
}

void writeWidthAndEnable(AreaRun& run, double width)
{
    run.file.putInteger(headerAt(run, H::width), width);
    // The enabled byte is 0 when the moreareas mode is 1 and 1 otherwise.
    run.file.putByte(headerAt(run, H::enabled), run.app.modes.moreareas == 1 ? 0 : 1);
}

double aircraftLatitudeOfLookup(const AppState& app)
{
    const auto& r = app.weather.regions;
    // Southern latitudes become negative so that the picker offsets add in the same direction in
    // both hemispheres.
    return r.regionns == "S" ? -r.regionlatfs : r.regionlatfs;
}

void area2Header(AreaRun& run)
{
    const auto& s = run.settings();
    const auto& a = run.weather.airports;
    const CornerLatitudes c = area2CornerLatitudes(run.app);
    const bool departure = s.airportsetting == "b";

    run.file.putLong(headerAt(run, H::corner1lat), c.c1);
    copyAircraftLongitude(run, H::corner1lon);
    // With departure airports the copied aircraft longitude is overwritten by the departure
    // position.
    if (departure)
        run.file.putLong(headerAt(run, H::corner1lon), a.poslonfs);
    run.file.putLong(headerAt(run, H::corner2lat), c.c2);
    // The far offset lands on the high byte, and the copy of the aircraft longitude replaces it.
    run.file.putByte(headerAt(run, H::corner2lon + 2),
                     shiftedLongitudeHighByte(aircraftLongitude(run)[2], run.weather.picker.farlon2));
    copyAircraftLongitude(run, H::corner2lon);
    if (departure)
        run.file.putLong(headerAt(run, H::corner2lon), a.poslonfs);

    writeNameAndField(run, "Weather Area 2", "Departure     ");

    run.seed();
    // Base width londiff/500 plus 650..749, then each rule that holds replaces it, last winning,
    // and 32000 caps it. Example: londiff 400000, extent 150000, latdiff 0 and draw 700 give 800 +
    // 700 = 1500.
    double width = Int(a.londiff / 500) + draw(run, 100, 650);
    if (a.areaextent < 100000)
        width = 1200;
    if (s.areasetting == "b" && a.areaextent < 80000)
        width = Int(a.londiff / 100);
    if (a.latdiff > 0 && a.latdiff < 30000)
        width = Int(a.londiff / 400);
    if (width > 32000)
        width = 32000;
    // Kept because area 3's width is derived from it.
    run.weather.otherareas.areawidth2 = width;
    writeWidthAndEnable(run, width);
}

bool aroundDestination(const AppState& app)
{
    // Area 3 is placed around the destination with departure airports or at 300 km or more.
    return app.settings.airportsetting == "b" || app.weather.airports.distancekm > 299;
}

void area3Header(AreaRun& run)
{
    const auto& a = run.weather.airports;
    const auto& picker = run.weather.picker;
    const CornerLatitudes c = area3CornerLatitudes(run.app);
    const bool destination = aroundDestination(run.app);
    // Read once, before this header's writes change any longitude byte.
    const std::uint8_t highbyte = aircraftLongitude(run)[2];

    run.file.putLong(headerAt(run, H::corner1lat), c.c1);
    // When the area is around the destination, the putLong at the same position covers this
    // shifted high byte at +2.
    run.file.putByte(headerAt(run, H::corner1lon + 2), shiftedLongitudeHighByte(highbyte, picker.nearlon3));
    if (destination)
        run.file.putLong(headerAt(run, H::corner1lon), a.destlonfs);
    run.file.putLong(headerAt(run, H::corner2lat), c.c2);
    run.file.putByte(headerAt(run, H::corner2lon + 2), shiftedLongitudeHighByte(highbyte, picker.farlon3));
    if (destination)
        run.file.putLong(headerAt(run, H::corner2lon), a.destlonfs);

    writeNameAndField(run, "Weather Area 3", "Destination   ");

    run.seed();
    const double areawidth2 = run.weather.otherareas.areawidth2;
    // Area 2's width plus -100..99; a result below 1 is redrawn as area 2's width plus 100..199.
    // Example: width 50 with draw -80 gives -30, so the redraw applies.
    double width = areawidth2 + draw(run, 200, -100);
    if (width < 1)
        width = areawidth2 + draw(run, 100, 100);
    if (a.latdiff > 0 && a.latdiff < 30000)
        width = Int(a.londiff / 400);
    if (width > 32000)
        width = 32000;
    run.weather.otherareas.areawidth3 = width;
    writeWidthAndEnable(run, width);
}

// Area 3's region (the aircraft or departure lookup, then the destination) and its
// temperature levels; the levels start at the destination elevation text as surface altitude.
void area3RegionAndTemperature(AreaRun& run)
{
    const auto& a = run.weather.airports;
    auto& v = run.values();
    g5Region(run);
    // An empty airport setting is passed as a blank character.
    const char setting = run.settings().airportsetting.empty() ? ' ' : run.settings().airportsetting[0];
    v.regionname = regionfordestination(run.weather.regions, setting, a.destlat, a.destlon);

    const int season = run.file.byteAt(run.file.layout().season());
    double t = regiontemperature(run.rng, run.clock, season, v.regionname);
    // regiontemperature runs even with real weather, so its draws happen either way and only its
    // result is replaced.
    if (run.realweather())
        t = run.report().rwtemperature;
    v.basetemperature = t;
    v.surfacetemp = temperatureByte(t);
    run.file.putByte(run.record(WeatherAreaRecord::surfacetemp), v.surfacetemp);

    const TemperatureLevels l = temperatureLevels(run.rng, clampedByte(v.surfacetemp), levelOneAltitude(run.rng, 0));
    storeTemperatureLevels(run, l, Val(a.destelevationtext));
}

void generateOtherArea(AppState& app, Random& rng, const Clock& clock, int area)
{
    WeatherState& weather = app.weather;
    // Files are closed before the image of the target file is read.
    closeAllFiles(app);
    const auto target = resolveWinPath(app.settings.targetstnfile, app.programfolder);
    SituationImage file(target, currentLayout(weather.situation, app.modes.fs98 == 1));
    // Checked before any write, so a layout without the needed positions stops the run with the
    // file untouched.
    requireCovers(file.layout(), target);
    app.files.stnfile = target;
    app.files.stnopen = true;

    const AreaOneNames areaOne(weather.current);
    AreaRun run{app, weather, rng, clock, file, area};
    groundElevation(run);
    weatherSteps(run);
    keepAreaValues(run, areaOne);
    // Area 3's region and temperatures follow its header; both follow the weather steps.
    if (area == 2) {
        area2Header(run);
    } else {
        area3Header(run);
        area3RegionAndTemperature(run);
    }

    // The only write to disk; stnopen is cleared after it.
    file.commit();
    app.files.stnopen = false;
}

}  // namespace

// ---- Public --------------------------------------------------------------------------------

int shiftedLongitudeHighByte(int highbyte, double offset)
{
    // Wraps once by 255: 250 + 10 gives 5 and 3 - 5 gives 253. The cast drops any fraction of the
    // offset.
    double v = highbyte + offset;
    if (v > 255)
        v -= 255;
    if (v < 0)
        v += 255;
    return static_cast<int>(v);
}

CornerLatitudes area2CornerLatitudes(const AppState& app)
{
    const auto& s = app.settings;
    const auto& a = app.weather.airports;
    const auto& p = app.weather.picker;
    CornerLatitudes c;
    // Airport setting "a" places the corners by the picker offsets from the lookup latitude; "b"
    // and "c" centre them on poslatfs; any other setting leaves both at 0.
    if (s.airportsetting == "a") {
        const double L = aircraftLatitudeOfLookup(app);
        c.c1 = L + p.nearlat2;
        c.c2 = L + p.farlat2;
    } else if (oneOf(s.airportsetting, "bc")) {
        // Half height latdiff/2, then /3 for departure airports with three areas, /4 beyond 600
        // km, and 30000 when latdiff is under 30000. Example: latdiff 90000, "b", "c", 400 km
        // gives 30000.
        double h = Int(a.latdiff / 2);
        if (s.airportsetting == "b" && s.areasetting == "c")
            h = Int(a.latdiff / 3);
        if ((s.airportsetting == "c" || s.areasetting == "c") && a.distancekm > 600)
            h = Int(a.latdiff / 4);
        if (a.latdiff < 30000)
            h = 30000;
        c.c1 = a.poslatfs - h;
        c.c2 = a.poslatfs + h;
    }
    return c;
}

CornerLatitudes area3CornerLatitudes(const AppState& app)
{
    const auto& s = app.settings;
    const auto& a = app.weather.airports;
    const auto& p = app.weather.picker;
    const double L = aircraftLatitudeOfLookup(app);
    // Starts from the picker offsets; each following rule that holds recentres the corners on the
    // destination, later rules winning.
    CornerLatitudes c{L + p.nearlat3, L + p.farlat3};
    auto around = [&](double h) { c = {a.destlatfs - h, a.destlatfs + h}; };
    const bool airports = oneOf(s.airportsetting, "bc");
    if (aroundDestination(app))
        around(Int(a.latdiff / 3));
    if (airports && a.distancekm > 600)
        around(Int(a.latdiff / 4));
    if (airports && a.latdiff < 30000)
        around(30000);
    return c;
}

// Resets every airport field to its default value.
void clearAirportData(WeatherState& weather) { weather.airports = AirportData{}; }

void generatearea2(AppState& app, Random& rng, const Clock& clock) { generateOtherArea(app, rng, clock, 2); }

void generatearea3(AppState& app, Random& rng, const Clock& clock) { generateOtherArea(app, rng, clock, 3); }

// ---- Bounds read back for the area windows -------------------------------------------------

namespace {

struct DegMin {
    std::string letter, degrees, minutes;
};

// Latitude sign picks N or S. Longitude is a 24-bit value where anything above 8388608 is west,
// measured back from 16777216. Degrees and minutes are both truncated. Example: longitude 16203994
// gives "W", "12", "18".
DegMin degMin(double value, bool latitude)
{
    DegMin out;
    double degrees = 0;
    if (latitude) {
        out.letter = "N";
        if (value < 0) {
            out.letter = "S";
            value = -value;
        }
        degrees = value / 111130.554;
    } else {
        out.letter = "E";
        if (value > 8388608) {
            out.letter = "W";
            value = 16777216 - value;
        }
        degrees = value / 46603.377;
    }
    const double minutes = 60 * (degrees - Int(degrees));
    out.degrees = std::to_string(static_cast<long long>(Int(degrees)));
    out.minutes = std::to_string(static_cast<long long>(Int(minutes)));
    return out;
}

}  // namespace

AreaBoundsTexts readareabounds(const SituationImage& file, int area)
{
    const FilePosition h = file.layout().header(area);
    auto lon = [&file](FilePosition p) {
        return static_cast<double>(longitudeFromBytes(file.byteAt(p), file.byteAt(p + 1), file.byteAt(p + 2)));
    };
    // The texts hold both latitudes but only the second longitude; the first longitude goes to the
    // separate fields.
    const DegMin lat1 = degMin(file.longAt(h + H::corner1lat), true);
    const DegMin lat2 = degMin(file.longAt(h + H::corner2lat), true);
    const DegMin lon1 = degMin(lon(h + H::corner1lon), false);
    const DegMin lon2 = degMin(lon(h + H::corner2lon), false);
    AreaBoundsTexts out;
    out.texts = {lat1.letter, lat1.degrees, lat1.minutes, lat2.letter, lat2.degrees,
                 lat2.minutes, lon2.letter, lon2.degrees, lon2.minutes};
    out.firstlonletter = lon1.letter;
    out.firstlondegrees = lon1.degrees;
    out.firstlonminutes = lon1.minutes;
    // Width units over 3.9028, truncated: 1200 gives 307 km.
    out.widthkm = static_cast<int>(Int(file.integerAt(h + H::width) / 3.9028));
    return out;
}

AreaBoundsTexts readareabounds(const SituationLayout& layout, const std::filesystem::path& file, int area)
{
    // Reads the file into an image with the given layout, then reads the bounds from that image.
    return readareabounds(SituationImage(file, layout), area);
}

}  // namespace zr
