/*
 * Fills the boxes of the three area windows from the working situation file and the current
 * weather values. Each fill builds an AreaFile for its area, starts the view with captions and
 * labels, and sets the airport or region texts by airport mode. It then reads the area's record
 * once into RecordBytes and runs the common time, temperature, pressure, wind and cloud fills,
 * with weatherOf supplying the per-area speeds, gust draws, names and visibility text. fillClouds
 * also records what it shows into the shared AreaShown of that area for the printed report.
 * fillArea2View writes area 2's temperature levels before it reads the record, and fillArea1View
 * clears the thunderstorm flag after its cloud fill has read it.
 */
#include "weather/area_view.h"

#include <algorithm>

#include "platform/vbmath.h"
#include "platform/winpath.h"
#include "weather/area_boxes.h"
#include "weather/climate_regions.h"
#include "weather/other_areas_generator.h"
#include "weather/temperature_model.h"
#include "weather/units.h"

namespace zr {

namespace {

using namespace areabox;

// Exact comparison: a setting matches only when it is the single letter and nothing else, so an
// empty or padded setting matches no mode.
bool is(const std::string& setting, std::string_view letter) { return setting == letter; }

// The hour and minute bytes: two digits with a leading zero below 10.
std::string twoDigits(int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

// At most n characters; a shorter text comes back whole.
std::string left(const std::string& text, std::size_t n) { return text.substr(0, std::min(n, text.size())); }

// The same 50 threshold as gustFlag; both results are six characters, so the box width stays
// fixed.
std::string windKind(double gustdraw) { return gustdraw > 50 ? "gusty " : "steady"; }

// Coverage percent of a cover byte: 100 when overcast, else Int(c / 32 x 12.5).
int coverPercent(int cover) { return cover == 255 ? 100 : static_cast<int>(Int(cover / coverUnitsPerOcta * 12.5)); }

// With a thunderstorm the storm cover bytes 85, 170 and 255 show as words; any other byte keeps
// the percent text passed in.
std::string stormCoverText(int cover, const std::string& otherwise)
{
    switch (cover) {
    case 85: return "w. scatt.";
    case 170: return "scattered";
    case 255: return "  dense  ";
    default: return otherwise;
    }
}

// The record of the window's area as the file holds it.
class RecordBytes {
public:
    // Reads the whole record, R::size bytes from the area's record start, in one read, so every
    // accessor works on this copy and the file is not read again; at() throws for an offset beyond
    // the record.
    explicit RecordBytes(const AreaFile& w) : bytes_(readBytes(w.file, w.record(0), R::size)) {}
    int byte(int offset) const { return bytes_.at(static_cast<std::size_t>(offset)); }
    // Little-endian word: bytes 0x10, 0x27 give 0x2710 = 10000.
    int word(int offset) const { return byte(offset) | byte(offset + 1) << 8; }
    // The same word taken as signed 16-bit: bytes 0xFF, 0xFF give -1 rather than 65535.
    int integer(int offset) const { return static_cast<std::int16_t>(word(offset)); }

private:
    std::vector<std::uint8_t> bytes_;
};

// What differs between the areas in the common fill steps.
struct AreaWeather {
    // Index 0 is the surface wind, 1..3 the upper layers, matching the box tables in fillWinds.
    std::array<double, 4> speeds;
    std::array<double, 4> gusts;
    std::string lowername, uppername, coverword;
    std::string visibilitytext;
    // How many characters of the visibility text the box shows.
    std::size_t visibilityLength;
};

// Area 1 reads the current values, area 2 the other-area values, and any other number falls to
// area 3. Areas 2 and 3 share the type names and take the gust draws of layers 1..3 from area 1's
// values; only their surface gust draw is their own.
AreaWeather weatherOf(const AppState& app, int area)
{
    const WeatherAreaValues& v = app.weather.current;
    const OtherAreasValues& o = app.weather.otherareas;
    switch (area) {
    case 1:
        return {{v.windspeed0area1, v.windspeed1area1, v.windspeed2area1, v.windspeed3area1},
                {v.wind0gustdraw, v.wind1gust, v.wind2gust, v.wind3gust},
                v.lowertypename, v.uppertypename, v.coverword, v.visibilitytext, 17};
    case 2:
        return {{o.windspeed0area2, o.windspeed1area2, o.windspeed2area2, o.windspeed3area2},
                {o.wind0gustdraw2, v.wind1gust, v.wind2gust, v.wind3gust},
                o.lowertypename23, o.uppertypename23, o.coverword2, o.visibilitytext2, 17};
    default:
        return {{o.windspeed0area3, o.windspeed1area3, o.windspeed2area3, o.windspeed3area3},
                {o.wind0gustdraw3, v.wind1gust, v.wind2gust, v.wind3gust},
                o.lowertypename23, o.uppertypename23, o.coverword3, o.visibilitytext3, 14};
    }
}

// Converts a height in metres to the window's unit, feet when the measure setting is "b".
double shown(const AreaFile& w, double metres) { return altitudeShown(metres, w.feet); }

// The minute goes into box 2 and the hour into box 37, both as two digits.
void fillTime(AreaView& view, const AreaFile& w)
{
    view.text[2] = twoDigits(readByte(w.file, w.layout.minute()));
    view.text[37] = twoDigits(readByte(w.file, w.layout.hour()));
}

// The same temperature in two boxes: box 3 as given, box 4 through fahrenheitShown.
void fillTemperature(AreaView& view, double t)
{
    view.text[3] = num(t);
    view.text[4] = num(fahrenheitShown(t));
}

void fillPressure(AreaView& view, const RecordBytes& rec)
{
    // The millibar value is truncated with Int before the inches are derived, so both boxes show
    // the same whole millibar.
    const double mb = Int(pressureMillibar(rec.word(R::pressure)));
    view.text[5] = num(mb);
    view.text[6] = num(pressureInches(mb));
}

void fillWinds(AreaView& view, const AreaFile& w, const RecordBytes& rec, const AreaWeather& a)
{
    for (std::size_t k = 0; k < 4; ++k) {
        // Direction words are read as unsigned so a word above 32767 does not turn negative before
        // directionShown.
        view.text[dirBoxes[k]] = num(directionShown(static_cast<std::uint16_t>(rec.word(dirOffsets[k]))));
        view.text[speedBoxes[k]] = num(a.speeds[k]);
        view.text[kindBoxes[k]] = windKind(a.gusts[k]);
        view.text[turbBoxes[k]] = num(turbulenceShown(static_cast<std::uint8_t>(rec.byte(turbOffsets[k]))));
    }
    // Only three tops are shown, from the layer-top offsets, converted to display units.
    for (std::size_t k = 0; k < 3; ++k)
        view.text[topBoxes[k]] = num(shown(w, rec.word(topOffsets[k])));
}

// The common cloud steps and the visibility box, for the window's own area.
void fillClouds(AreaView& view, AppState& app, AreaWindowValues& shared, const AreaFile& w, const RecordBytes& rec,
                const AreaWeather& a)
{
    const WeatherAreaValues& v = app.weather.current;
    // The flag comes from the current values, so every area's fill takes the same thunderstorm
    // state.
    const bool storm = v.thunderstorm == 1;
    AreaShown& remembered = shared.area(w.area);

    const double base = shown(w, rec.integer(R::lowerbase));
    // With a thunderstorm the top box and the remembered top hold the storm top instead of the
    // lower-layer top.
    const double top = shown(w, storm ? rec.integer(R::stormtop) : rec.integer(R::lowertop));
    remembered.lowertopshown = top;
    // The cover is the high byte of the lower cover word; for example 128 gives Int(128 / 32 x
    // 12.5) = 50 percent and 255 gives 100.
    const int c = rec.byte(R::lowercover + 1);
    const int p = coverPercent(c);
    remembered.lowercoverpercent = p;
    remembered.coverword = a.coverword;
    // Zero cover is checked before a zero base, so a layer without cover always shows as haze with
    // its heights, even when the base is 0.
    if (c == 0) {
        view.text[26] = num(base);
        view.text[27] = num(top);
        view.text[28] = "------------";
        view.text[29] = " HAZE";
    } else if (base == 0) {
        view.text[26] = view.text[27] = std::string(noLayer);
        view.text[28] = std::string(noCover);
    } else {
        view.text[26] = num(base);
        view.text[27] = num(top);
        view.text[28] = num(p);
        // The storm word replaces the percent first; the cloud settings e and f then overwrite
        // either with the coverage word, so they win.
        if (storm)
            view.text[28] = stormCoverText(rec.byte(R::stormcover), view.text[28]);
        if (is(app.settings.cloudsetting, "e") || is(app.settings.cloudsetting, "f"))
            view.text[28] = a.coverword;
        view.text[29] = a.lowername;
    }
    remembered.stormshown = storm ? 1 : 0;

    // An upper top of 0 means no upper layer: both height boxes and both cover and name boxes show
    // the placeholders, and 0 is remembered as the top.
    const int uppertop = rec.integer(R::uppertop);
    remembered.uppertopshown = shown(w, uppertop);
    if (uppertop == 0) {
        view.text[30] = view.text[31] = std::string(noLayer);
        view.text[32] = view.text[33] = std::string(noCover);
    } else {
        view.text[30] = num(shown(w, rec.integer(R::upperbase)));
        view.text[31] = num(remembered.uppertopshown);
        view.text[32] = num(coverPercent(rec.byte(R::uppercover + 1)));
        view.text[33] = a.uppername;
    }
    // The visibility word always comes from area 1's current values; only the text and its length
    // differ per area.
    view.text[34] = visibilityBoxText(v.visibility, a.visibilitytext, a.visibilityLength);
}

void setPosition(AreaView& view, const std::array<std::string, 8>& texts)
{
    // Hemisphere, degrees, minutes and seconds of latitude, then the same four of longitude.
    constexpr std::array<int, 8> boxes{36, 39, 40, 41, 42, 43, 44, 45};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        view.text[boxes[i]] = texts[i];
}

std::array<std::string, 8> destinationPosition(const AreaAirportTexts& t)
{
    return {t.destlathemi, t.destlatdegtext, t.destlatmintext, t.destlatsectext,
            t.destlonhemi, t.destlondegtext, t.destlonmintext, t.destlonsectext};
}

std::array<std::string, 8> departurePosition(const AreaAirportTexts& t)
{
    return {t.deplathemi, t.deplatdegtext, t.deplatmintext, t.deplatsectext,
            t.deplonhemi, t.deplondegtext, t.deplonmintext, t.deplonsectext};
}

// The area lookup once more, from the aircraft position of the working file.
void regionLookupAgain(AppState& app, const AreaFile& w)
{
    // The aircraft position is read from the working file, not from the current values.
    const AircraftPosition aircraft = readSituationPosition(w.layout, w.file);
    const AirportData& a = app.weather.airports;
    AreaLookupInputs in;
    in.aircraftlat = aircraft.latitude;
    in.aircraftlon = aircraft.longitude;
    // Only the first character of the airport setting is passed; an empty setting becomes a space.
    in.airportsetting = app.settings.airportsetting.empty() ? ' ' : app.settings.airportsetting[0];
    in.poslatfs = a.poslatfs;
    in.poslonfs = a.poslonfs;
    in.destlatfs = a.destlatfs;
    in.destlonfs = a.destlonfs;
    // Overwrites the current region name, which the box 38 texts read right after this call, so
    // the lookup must run before they are built.
    app.weather.current.regionname = regionforarea(app.weather.regions, in);
}

void fillBounds(AreaView& view, const AreaFile& w)
{
    // The bound texts fill consecutive boxes from 46; the width in km goes into box 55.
    const AreaBoundsTexts bounds = readareabounds(w.layout, w.file, w.area);
    for (std::size_t i = 0; i < bounds.texts.size(); ++i)
        view.text[46 + i] = bounds.texts[i];
    view.text[55] = num(bounds.widthkm);
}

AreaView startView(const AppState& app, AreaWindowValues& shared, const AreaFile& w)
{
    AreaView view;
    view.caption = designCaption(w.area);
    view.unitLabel = w.feet ? "ft" : "m";
    view.regionLabel = w.area == 3 ? "Region" : "Airport / Region:";
    // The airport box is hidden only for areas 2 and 3 in airport mode "a".
    view.airportHidden = w.area != 1 && is(app.settings.airportsetting, "a");
    // The shared unit label changes only with unit settings a or b; with any other setting it
    // keeps its previous value.
    if (is(app.settings.unitsetting, "a") || is(app.settings.unitsetting, "b"))
        shared.unitlabel = std::string(unitLabel(w.feet));
    return view;
}

std::string caption(std::string_view rest) { return std::string(areaCaptionPrefix) + std::string(rest); }

}  // namespace

// The file path is resolved against the program folder, and the layout is chosen by the situation
// and the fs98 mode flag.
AreaFile areaFileOf(const AppState& app, int area)
{
    AreaFile w;
    w.file = resolveWinPath(app.settings.targetstnfile, app.programfolder);
    w.layout = currentLayout(app.weather.situation, app.modes.fs98 == 1);
    w.area = area;
    // Feet only when the setting is exactly "b"; anything else shows metres.
    w.feet = app.settings.unitsetting == "b";
    return w;
}

std::string designCaption(int area) { return caption("Weather Area " + std::to_string(area)); }

std::string visibilityBoxText(double visibilityword, const std::string& visibilitytext, std::size_t length)
{
    // An unlimited text always shows as "unlimited", whatever word stands beside it.
    if (visibilityword == 0 || visibilitytext == "Unlimited visibility" || visibilitytext == "Visibility unlimited" ||
        visibilitytext == "unlimited")
        return "unlimited";
    // Any other text shows as length characters from the 12th on.
    return std::string(mid(visibilitytext, 12, length));
}

AreaView fillArea1View(AppState& app, AreaWindowValues& shared, const AreaAirportTexts& airports)
{
    const AreaFile w = areaFileOf(app, 1);
    const SettingsRecord& s = app.settings;
    const AirportData& a = app.weather.airports;
    WeatherAreaValues& v = app.weather.current;
    AreaView view = startView(app, shared, w);

    // Beyond 299 km the elevation and position boxes are hidden; the airport-mode branches below
    // still fill them.
    view.positionHidden = a.distancekm > 299;
    view.text[38] = "ENROUTE  / GLOBAL WEATHER AREA";
    view.caption = caption("Global Weather Area");

    const int season = readByte(w.file, w.layout.season());
    // A season byte outside 0..3 leaves the previously remembered season name, which box 1 then
    // shows.
    if (season >= 0 && season <= 3)
        shared.seasonname = std::string(seasonName(static_cast<SeasonByte>(season)));
    view.text[1] = shared.seasonname;

    // The mode branches run in order and each later one overwrites the caption and box 38, so with
    // mode "c" within 60 km the last caption stands.
    if (is(s.airportsetting, "b") && is(s.areasetting, "b")) {
        regionLookupAgain(app, w);
        view.text[38] = "DESTINATION:  " + left(airports.destinationtitle, 18) + airports.destinationline + ", " +
                        v.regionname;
        view.caption = caption("Destination Weather Area");
        view.text[35] = num(shown(w, a.destelevation));
        setPosition(view, destinationPosition(airports));
    }
    if (is(s.airportsetting, "a")) {
        const ClimateRegionState& r = app.weather.regions;
        view.text[35] = num(shown(w, v.groundelevation));
        view.text[38] = v.regionname;
        setPosition(view, {r.regionns, num(Int(r.regionlat)), num(Int(r.regionlatminutes)),
                           num(Int(r.regionlatseconds)), r.regionew, num(Int(r.regionlon)),
                           num(Int(r.regionlonminutes)), num(Int(r.regionlonseconds))});
    }
    if (is(s.airportsetting, "c") && a.distancekm < 300) {
        regionLookupAgain(app, w);
        view.text[35] = num(shown(w, a.destelevation));
        view.text[38] = "DESTINATION:  " + left(airports.destinationtitle, 18) + ",  " + v.regionname;
        view.caption = caption("Destination Weather Area");
        setPosition(view, destinationPosition(airports));
    }
    if (is(s.airportsetting, "c") && a.distancekm < 60)
        view.caption = caption("Destination / GLOBAL Weather Area");

    fillTime(view, w);
    fillTemperature(view, v.basetemperature);
    const RecordBytes rec(w);
    fillPressure(view, rec);
    const AreaWeather weather = weatherOf(app, 1);
    fillWinds(view, w, rec, weather);
    fillClouds(view, app, shared, w, rec, weather);
    // Cleared only after fillClouds has read the flag for this area.
    v.thunderstorm = 0;
    return view;
}

PatchSet temperatureLevelsPatch(const AreaFile& w, std::uint8_t surface, const TemperatureLevels& l)
{
    PatchSet patch;
    // The surface altitude word is always written as 0; the level altitudes are rounded to the
    // nearest word.
    patch.byte(w.record(R::surfacetemp), surface)
        .byte(w.record(R::temp1), l.temp1)
        .word(w.record(R::surfacealt), 0)
        .word(w.record(R::temp1alt), NearestWord(l.temp1alt))
        .byte(w.record(R::temp2), l.temp2)
        .word(w.record(R::temp2alt), NearestWord(l.temp2alt))
        .byte(w.record(R::temp3), l.temp3)
        .word(w.record(R::temp3alt), NearestWord(l.temp3alt));
    return patch;
}

AreaView fillArea2View(AppState& app, AreaWindowValues& shared, const AreaAirportTexts& airports, Random& rng,
                       const Clock& clock)
{
    const AreaFile w = areaFileOf(app, 2);
    const SettingsRecord& s = app.settings;
    const AirportData& a = app.weather.airports;
    WeatherAreaValues& v = app.weather.current;
    AreaView view = startView(app, shared, w);

    // Temperature levels of area 2.
    const int season = readByte(w.file, w.layout.season());
    // The drawn regional temperature becomes the base temperature even in a real-weather run,
    // where the file and the box use the reported temperature of area 2 instead.
    double t = regiontemperature(rng, clock, season, v.regionname);
    v.basetemperature = t;
    if (app.run.realweather == 1)
        t = app.weather.report.area(2).rwtemperature;
    const std::uint8_t surface = temperatureByte(t);
    v.surfacetemp = surface;
    // The random draws run in this order: the regional temperature, the level-one altitude (only
    // outside mode "b", where the departure elevation text is used), then the levels.
    const double temp1alt = is(s.airportsetting, "b") ? Val(a.depelevationtext) : levelOneAltitude(rng, a.depelevation);
    const TemperatureLevels l = temperatureLevels(rng, surface, temp1alt);
    // Written before the record is read below, so the window shows the new levels.
    temperatureLevelsPatch(w, surface, l).applyTo(w.file);

    fillBounds(view, w);
    // The lookup runs again only when the region call count is exactly 1.
    if (is(s.airportsetting, "b") && app.weather.regions.regioncallcount == 1)
        regionLookupAgain(app, w);
    if (is(s.airportsetting, "b")) {
        view.text[35] = num(shown(w, a.depelevation));
        view.text[38] = "DEPARTURE:  " + left(airports.departuretitle, 18) + airports.departureline + ", " +
                        v.regionname;
        view.caption = caption("Departure Weather Area");
    }
    // An empty departure hemisphere means no departure airport has been chosen, and box 38 points
    // to the input file instead.
    if (!airports.deplathemi.empty()) {
        if (is(s.airportsetting, "b") || is(s.airportsetting, "c"))
            setPosition(view, departurePosition(airports));
        if (is(s.airportsetting, "c")) {
            view.text[35] = num(shown(w, v.groundelevation));
            view.text[38] = "(DEPARTURE AIRPORT: see Input .STN-File " + left(airports.departuretitle, 18) +
                            airports.departureline + ", " + v.regionname;
            view.caption = caption("Departure Weather Area");
        }
    } else {
        view.text[38] = "(see input .STN-file)";
    }

    fillTime(view, w);
    fillTemperature(view, t);
    view.text[1] = shared.seasonname;
    const RecordBytes rec(w);
    fillPressure(view, rec);
    const AreaWeather weather = weatherOf(app, 2);
    fillWinds(view, w, rec, weather);
    fillClouds(view, app, shared, w, rec, weather);
    return view;
}

AreaView fillArea3View(AppState& app, AreaWindowValues& shared, const AreaAirportTexts& airports)
{
    const AreaFile w = areaFileOf(app, 3);
    const SettingsRecord& s = app.settings;
    const AirportData& a = app.weather.airports;
    const WeatherAreaValues& v = app.weather.current;
    AreaView view = startView(app, shared, w);

    fillBounds(view, w);
    // The destination texts appear in mode "b" or whenever the distance is beyond 299 km.
    if (is(s.airportsetting, "b") || a.distancekm > 299) {
        view.text[35] = num(shown(w, a.destelevation));
        view.text[38] = "DESTINATION:  " + left(airports.destinationtitle, 18) + ",  " + v.regionname;
        view.caption = caption("Destination Weather Area");
        setPosition(view, destinationPosition(airports));
    }
    // Shows the current base temperature, whatever fill or generator set it last.
    fillTemperature(view, v.basetemperature);
    view.text[1] = shared.seasonname;
    fillTime(view, w);
    const RecordBytes rec(w);
    fillPressure(view, rec);
    const AreaWeather weather = weatherOf(app, 3);
    fillWinds(view, w, rec, weather);
    fillClouds(view, app, shared, w, rec, weather);
    return view;
}

}  // namespace zr
