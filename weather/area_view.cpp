#include "weather/area_view.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/vbmath.h"
#include "platform/winpath.h"
#include "weather/climate_regions.h"
#include "weather/other_areas_generator.h"
#include "weather/temperature_model.h"
#include "weather/units.h"

namespace zr {

namespace {

using R = WeatherAreaRecord;

bool is(const std::string& setting, std::string_view letter) { return setting == letter; }

std::string num(double x) { return shownNumber(x); }

// The hour and minute bytes: two digits with a leading zero below 10.
std::string twoDigits(int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

std::string left(const std::string& text, std::size_t n) { return text.substr(0, std::min(n, text.size())); }

// Mid$(text, start, length), 1-based start; empty past the end.
std::string mid(const std::string& text, std::size_t start, std::size_t length)
{
    if (start - 1 >= text.size())
        return {};
    return text.substr(start - 1, length);
}

std::string windKind(double gustdraw) { return gustdraw > 50 ? "gusty " : "steady"; }

// Coverage percent of a cover byte: 100 when overcast, else Int(c / 32 x 12.5).
int coverPercent(int cover) { return cover == 255 ? 100 : static_cast<int>(Int(cover / 32.0 * 12.5)); }

std::string stormCoverText(int cover, const std::string& otherwise)
{
    switch (cover) {
    case 85: return "w. scatt.";
    case 170: return "scattered";
    case 255: return "  dense  ";
    default: return otherwise;
    }
}

constexpr std::string_view noLayer = "--------";
constexpr std::string_view noCover = "------";

// The record of the window's area as the file holds it.
class RecordBytes {
public:
    explicit RecordBytes(const AreaFile& w) : bytes_(readBytes(w.file, w.record(0), R::size)) {}
    int byte(int offset) const { return bytes_.at(static_cast<std::size_t>(offset)); }
    int word(int offset) const { return byte(offset) | byte(offset + 1) << 8; }
    int integer(int offset) const { return static_cast<std::int16_t>(word(offset)); }

private:
    std::vector<std::uint8_t> bytes_;
};

constexpr std::array<int, 4> dirBoxes{7, 9, 12, 15};
constexpr std::array<int, 4> speedBoxes{8, 10, 13, 16};
constexpr std::array<int, 3> topBoxes{11, 14, 17};
constexpr std::array<int, 4> kindBoxes{18, 19, 20, 21};
constexpr std::array<int, 4> turbBoxes{22, 23, 24, 25};
constexpr std::array<int, 4> dirOffsets{R::wind0dir, R::wind1dir, R::wind2dir, R::wind3dir};
constexpr std::array<int, 4> speedOffsets{R::wind0speed, R::wind1speed, R::wind2speed, R::wind3speed};
constexpr std::array<int, 3> topOffsets{R::wind0top, R::wind1top, R::wind2top};
constexpr std::array<int, 3> nextBaseOffsets{R::wind1base, R::wind2base, R::wind3base};
constexpr std::array<int, 4> turbOffsets{R::wind0turb, R::wind1turb, R::wind2turb, R::wind3turb};

// What differs between the areas in the common fill steps.
struct AreaWeather {
    std::array<double, 4> speeds;
    std::array<double, 4> gusts;
    std::string lowername, uppername, coverword;
    std::string visibilitytext;
    std::size_t visibilityLength;
};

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

double shown(const AreaFile& w, double metres) { return altitudeShown(metres, w.feet); }

void fillTime(AreaView& view, const AreaFile& w)
{
    view.text[2] = twoDigits(readByte(w.file, w.layout.minute()));
    view.text[37] = twoDigits(readByte(w.file, w.layout.hour()));
}

void fillTemperature(AreaView& view, double t)
{
    view.text[3] = num(t);
    view.text[4] = num(Int(t * 1.8 + 32));
}

void fillPressure(AreaView& view, const RecordBytes& rec)
{
    const double mb = Int(rec.word(R::pressure) / 16.0);
    view.text[5] = num(mb);
    view.text[6] = num(pressureInches(mb));
}

void fillWinds(AreaView& view, const AreaFile& w, const RecordBytes& rec, const AreaWeather& a)
{
    for (std::size_t k = 0; k < 4; ++k) {
        view.text[dirBoxes[k]] = num(directionShown(static_cast<std::uint16_t>(rec.word(dirOffsets[k]))));
        view.text[speedBoxes[k]] = num(a.speeds[k]);
        view.text[kindBoxes[k]] = windKind(a.gusts[k]);
        view.text[turbBoxes[k]] = num(turbulenceShown(static_cast<std::uint8_t>(rec.byte(turbOffsets[k]))));
    }
    for (std::size_t k = 0; k < 3; ++k)
        view.text[topBoxes[k]] = num(shown(w, rec.word(topOffsets[k])));
}

// The common cloud steps and the visibility box, for the window's own area.
void fillClouds(AreaView& view, AppState& app, AreaWindowValues& shared, const AreaFile& w, const RecordBytes& rec,
                const AreaWeather& a)
{
    const WeatherAreaValues& v = app.weather.current;
    const bool storm = v.thunderstorm == 1;
    AreaShown& remembered = shared.area(w.area);

    const double base = shown(w, rec.integer(R::lowerbase));
    const double top = shown(w, storm ? rec.integer(R::stormtop) : rec.integer(R::lowertop));
    remembered.lowertopshown = top;
    const int c = rec.byte(R::lowercover + 1);
    const int p = coverPercent(c);
    remembered.lowercoverpercent = p;
    remembered.coverword = a.coverword;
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
        if (storm)
            view.text[28] = stormCoverText(rec.byte(R::stormcover), view.text[28]);
        if (is(app.settings.cloudsetting, "e") || is(app.settings.cloudsetting, "f"))
            view.text[28] = a.coverword;
        view.text[29] = a.lowername;
    }
    remembered.stormshown = storm ? 1 : 0;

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
    view.text[34] = visibilityBoxText(v.visibility, a.visibilitytext, a.visibilityLength);
}

void setPosition(AreaView& view, const std::array<std::string, 8>& texts)
{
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
    const AircraftPosition aircraft = readSituationPosition(w.layout, w.file);
    const AirportData& a = app.weather.airports;
    AreaLookupInputs in;
    in.aircraftlat = aircraft.latitude;
    in.aircraftlon = aircraft.longitude;
    in.airportsetting = app.settings.airportsetting.empty() ? ' ' : app.settings.airportsetting[0];
    in.poslatfs = a.poslatfs;
    in.poslonfs = a.poslonfs;
    in.destlatfs = a.destlatfs;
    in.destlonfs = a.destlonfs;
    app.weather.current.regionname = regionforarea(app.weather.regions, in);
}

void fillBounds(AreaView& view, const AreaFile& w)
{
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
    view.airportHidden = w.area != 1 && is(app.settings.airportsetting, "a");
    if (is(app.settings.unitsetting, "a") || is(app.settings.unitsetting, "b"))
        shared.unitlabel = std::string(unitLabel(w.feet));
    return view;
}

std::string caption(std::string_view rest) { return std::string(areaCaptionPrefix) + std::string(rest); }

}  // namespace

AreaFile areaFileOf(const AppState& app, int area)
{
    AreaFile w;
    w.file = resolveWinPath(app.settings.targetstnfile, app.programfolder);
    w.layout = currentLayout(app.weather.situation, app.modes.fs98 == 1);
    w.area = area;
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
    return mid(visibilitytext, 12, length);
}

AreaView fillArea1View(AppState& app, AreaWindowValues& shared, const AreaAirportTexts& airports)
{
    const AreaFile w = areaFileOf(app, 1);
    const SettingsRecord& s = app.settings;
    const AirportData& a = app.weather.airports;
    WeatherAreaValues& v = app.weather.current;
    AreaView view = startView(app, shared, w);

    view.positionHidden = a.distancekm > 299;
    view.text[38] = "ENROUTE  / GLOBAL WEATHER AREA";
    view.caption = caption("Global Weather Area");

    const int season = readByte(w.file, w.layout.season());
    if (season >= 0 && season <= 3)
        shared.seasonname = std::string(seasonName(static_cast<SeasonByte>(season)));
    view.text[1] = shared.seasonname;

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
    v.thunderstorm = 0;
    return view;
}

// The surface temperature and the three levels of an area's record, as one patch.
static PatchSet temperatureLevelsPatch(const AreaFile& w, std::uint8_t surface, const TemperatureLevels& l)
{
    PatchSet patch;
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
    double t = regiontemperature(rng, clock, season, v.regionname);
    v.basetemperature = t;
    if (app.run.realweather == 1)
        t = app.weather.report.area(2).rwtemperature;
    const std::uint8_t surface = temperatureByte(t);
    v.surfacetemp = surface;
    const double temp1alt = is(s.airportsetting, "b") ? Val(a.depelevationtext) : levelOneAltitude(rng, a.depelevation);
    const TemperatureLevels l = temperatureLevels(rng, surface, temp1alt);
    temperatureLevelsPatch(w, surface, l).applyTo(w.file);

    fillBounds(view, w);
    if (is(s.airportsetting, "b") && app.weather.regions.regioncallcount == 1)
        regionLookupAgain(app, w);
    if (is(s.airportsetting, "b")) {
        view.text[35] = num(shown(w, a.depelevation));
        view.text[38] = "DEPARTURE:  " + left(airports.departuretitle, 18) + airports.departureline + ", " +
                        v.regionname;
        view.caption = caption("Departure Weather Area");
    }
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
    if (is(s.airportsetting, "b") || a.distancekm > 299) {
        view.text[35] = num(shown(w, a.destelevation));
        view.text[38] = "DESTINATION:  " + left(airports.destinationtitle, 18) + ",  " + v.regionname;
        view.caption = caption("Destination Weather Area");
        setPosition(view, destinationPosition(airports));
    }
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

// ---- Sliders ----------------------------------------------------------------------------------

std::vector<SliderDesign> areaSliders(int area)
{
    const bool first = area == 1;
    const int cloudStep = area == 3 ? 1 : 10;
    std::vector<SliderDesign> all{
        {1, 0, 23, 1, 1, 12},
        {2, 0, 59, 1, 1, 30},
        {3, -95, 75, 1, 1, 10},
        {4, 940, 1060, 1, 1, 1013},
        {5, 0, 359, 1, 1, 180},
        {6, 0, 359, 1, 1, 180},
        {7, 0, 359, 1, 1, 180},
        {8, 0, 359, 1, 1, 180},
        {9, 0, 40, 1, 1, 0},
        {10, 0, 60, 1, 1, 8},
        {11, 0, 80, 1, 1, 20},
        {12, 0, 100, 1, 1, 30},
        {13, 0, 32767, 10, 10, 500},
        {14, 0, 32767, 10, 10, 2000},
        {15, 0, 32767, 10, 10, 4000},
        {16, 0, 7, 1, 1, 0},
        {17, 0, 7, 1, 1, 0},
        {18, 0, 7, 1, 1, 0},
        {19, 0, 7, 1, 1, 0},
        {20, 0, first ? 32000 : 32700, cloudStep, 1, 0},
        {21, 0, 32700, cloudStep, 1, 0},
        {22, 0, 32767, cloudStep, 1, 0},
        {23, 0, 32767, cloudStep, 1, 0},
        {24, 0, 8, 1, 1, 0},
        {25, 0, 8, 1, 1, 0},
        {26, 0, 18, 1, 1, 0},
        {27, 0, 3, 1, 1, 0},
    };
    if (first)
        return all;
    std::vector<SliderDesign> some;
    for (const SliderDesign& s : all)
        if (s.number != 1 && s.number != 2 && s.number != 4 && s.number != 27)
            some.push_back(s);
    return some;
}

std::optional<double> strictNumber(std::string_view text)
{
    std::size_t i = 0;
    const auto blank = [&] { return i < text.size() && (text[i] == ' ' || text[i] == '\t'); };
    while (blank())
        ++i;
    std::string clean;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        clean += text[i++];
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            clean += c;
            ++digits;
        } else if (c == '.' && !point) {
            clean += c;
            point = true;
        } else {
            break;
        }
    }
    while (blank())
        ++i;
    if (digits == 0 || i != text.size())
        return std::nullopt;
    return std::stod(clean);
}

AreaEditor::AreaEditor(AppState& app, AreaWindowValues& shared, AreaFile where, Random& rng, Writer write)
    : app_(app), shared_(shared), where_(std::move(where)), rng_(rng), write_(std::move(write))
{
}

void AreaEditor::load(const AreaBoxes& boxes)
{
    boxes_ = lastGood_ = boxes;
    for (const SliderDesign& s : areaSliders(where_.area))
        sliders_.at(static_cast<std::size_t>(s.number)) = s.initial;
}

void AreaEditor::beginEdit()
{
    set(29, "");
    set(33, "");
}

void AreaEditor::typed(int box, std::string text) { boxes_.at(static_cast<std::size_t>(box)) = std::move(text); }

void AreaEditor::confirm(int box)
{
    if (rangeOf(box))
        number(box);
}

int AreaEditor::sliderValue(int slider) const { return sliders_.at(static_cast<std::size_t>(slider)); }

std::optional<AreaEditor::Range> AreaEditor::rangeOf(int box)
{
    switch (box) {
    case 37: return Range{0, 23, false};
    case 2: return Range{0, 59, false};
    case 3: return Range{-95, 75, false};
    case 5: return Range{940, 1060, false};
    case 7:
    case 9:
    case 12:
    case 15: return Range{0, 359, false};
    case 8:
    case 10:
    case 13:
    case 16: return Range{0, 255, false};
    case 22:
    case 23:
    case 24:
    case 25: return Range{0, 7, false};
    case 11:
    case 14:
    case 17:
    case 26:
    case 27:
    case 30:
    case 31: return Range{0, 32767, true};
    default: return std::nullopt;
    }
}

bool AreaEditor::inRange(int box, double value) const
{
    const auto r = rangeOf(box);
    if (!r)
        return true;
    if (r->altitude) {
        if (value < 0)
            return false;
        const double m = metresFromShown(value, where_.feet);
        return m >= r->lo && m <= r->hi;
    }
    return value >= r->lo && value <= r->hi;
}

void AreaEditor::set(int box, std::string text)
{
    const auto i = static_cast<std::size_t>(box);
    boxes_.at(i) = text;
    lastGood_.at(i) = std::move(text);
}

void AreaEditor::setNumber(int box, double value) { set(box, num(value)); }

std::optional<double> AreaEditor::number(int box)
{
    const auto i = static_cast<std::size_t>(box);
    auto v = strictNumber(boxes_.at(i));
    if (v && inRange(box, *v)) {
        lastGood_.at(i) = boxes_.at(i);
        return v;
    }
    boxes_.at(i) = lastGood_.at(i);
    v = strictNumber(boxes_.at(i));
    if (v && inRange(box, *v))
        return v;
    return std::nullopt;
}

void AreaEditor::placeholderToZero(int box)
{
    if (text(box) == noLayer)
        set(box, "0");
}

std::optional<double> AreaEditor::metres(int box)
{
    const auto v = number(box);
    if (!v)
        return std::nullopt;
    return metresFromShown(*v, where_.feet);
}

void AreaEditor::write(const PatchSet& patch)
{
    if (!patch.empty())
        write_(patch);
}

void AreaEditor::scroll(int slider, int value, const SetSlider& setSlider)
{
    sliders_.at(static_cast<std::size_t>(slider)) = value;
    doScroll(slider, value, setSlider);
}

void AreaEditor::doScroll(int slider, int v, const SetSlider& setSlider)
{
    WeatherAreaValues& values = app_.weather.current;
    switch (slider) {
    case 27: {
        shared_.seasonname = std::string(seasonName(static_cast<SeasonByte>(v)));
        set(1, shared_.seasonname);
        write(PatchSet().byte(where_.layout.season(), static_cast<std::uint8_t>(v)));
        break;
    }
    case 1: setNumber(37, v); break;
    case 2: setNumber(2, v); break;
    case 3:
        setNumber(3, v);
        setNumber(4, Int(32 + 1.8 * v));
        break;
    case 4:
        setNumber(5, v);
        setNumber(6, pressureInches(v));
        break;
    case 5:
    case 6:
    case 7:
    case 8: setNumber(dirBoxes[static_cast<std::size_t>(slider - 5)], v); break;
    case 9:
    case 10:
    case 11:
    case 12: setNumber(speedBoxes[static_cast<std::size_t>(slider - 9)], v); break;
    case 13:
    case 14:
    case 15:
        setNumber(topBoxes[static_cast<std::size_t>(slider - 13)], v);
        orderTops(slider, setSlider);
        break;
    case 16:
    case 17:
    case 18:
    case 19: setNumber(turbBoxes[static_cast<std::size_t>(slider - 16)], v); break;
    case 20:
    case 21: {
        const int baseBox = slider == 20 ? 26 : 30;
        const int topBox = baseBox + 1;
        setNumber(baseBox, v);
        placeholderToZero(topBox);
        auto top = number(topBox);
        if (!top) {
            placeholderToZero(topBox);
            top = number(topBox);
        }
        if (top && v > *top)
            setNumber(topBox, v + 1);
        break;
    }
    case 22:
    case 23: {
        const int topBox = slider == 22 ? 27 : 31;
        const int baseBox = topBox - 1;
        setNumber(topBox, v);
        placeholderToZero(baseBox);
        auto base = number(baseBox);
        if (!base) {
            placeholderToZero(baseBox);
            base = number(baseBox);
        }
        if (base && v < *base)
            setNumber(baseBox, v - 1);
        // The box may hold -1 here (top at 0), which is no altitude yet: read it as shown.
        base = strictNumber(text(baseBox));
        if (base && *base < 1)
            set(baseBox, "0");
        break;
    }
    case 24: setNumber(28, v); break;
    case 25: setNumber(32, v); break;
    case 26: {
        const VisibilityStep& step = visibilityStep(v);
        values.visibility = step.word;
        const std::string text = v == 0 ? "unlimited" : std::string(step.text);
        if (where_.area == 1)
            values.visibilitytext = text;
        else if (where_.area == 2)
            app_.weather.otherareas.visibilitytext2 = text;
        else
            app_.weather.otherareas.visibilitytext3 = text;
        set(34, v == 0 ? "unlimited" : mid(text, 12, 17));
        write(PatchSet().word(where_.layout.extraEntry(where_.area) + AreaExtraEntry::visibility, step.word));
        break;
    }
    default: throw std::out_of_range("no slider HScroll" + std::to_string(slider));
    }
}

void AreaEditor::orderTops(int slider, const SetSlider& setSlider)
{
    // Each assignment raises that slider's Change, which orders and writes again; a failure
    // there does not stop the rule.
    const auto s = [this](int n) { return sliderValue(n); };
    const auto assign = [&](int n, int value) {
        try {
            setSlider(n, value);
        } catch (const std::exception&) {
        }
    };
    if (slider == 13) {
        if (s(14) < s(13))
            assign(14, s(13));
        if (s(15) < s(13))
            assign(15, s(13));
    } else if (slider == 14) {
        if (s(15) < s(14))
            assign(15, s(14));
        if (s(14) < s(13))
            assign(14, s(13));
    } else {
        if (s(15) < s(14))
            assign(15, s(14));
        if (s(15) < s(13))
            assign(15, s(13));
    }
}

void AreaEditor::change(int slider, int value, const SetSlider& setSlider)
{
    sliders_.at(static_cast<std::size_t>(slider)) = value;
    doScroll(slider, value, setSlider);

    WeatherAreaValues& values = app_.weather.current;
    OtherAreasValues& other = app_.weather.otherareas;
    PatchSet patch;
    switch (slider) {
    case 1:
        if (auto h = number(37))
            patch.byte(where_.layout.hour(), NearestByte(*h));
        break;
    case 2:
        if (auto m = number(2))
            patch.byte(where_.layout.minute(), NearestByte(*m));
        break;
    case 3: writeTemperature(); break;
    case 4:
        if (auto mb = number(5)) {
            const std::uint16_t word = NearestWord(Int(*mb) * 16);
            patch.word(where_.record(R::pressure), word);
            values.pressure = word;
        }
        break;
    case 5:
    case 6:
    case 7:
    case 8: {
        const auto k = static_cast<std::size_t>(slider - 5);
        if (auto d = number(dirBoxes[k]))
            patch.word(where_.record(dirOffsets[k]), directionWord(*d));
        break;
    }
    case 9:
    case 10:
    case 11:
    case 12: {
        const auto k = static_cast<std::size_t>(slider - 9);
        if (auto speed = number(speedBoxes[k])) {
            patch.byte(where_.record(speedOffsets[k]), NearestByte(*speed));
            std::array<double*, 4> area1{&values.windspeed0area1, &values.windspeed1area1, &values.windspeed2area1,
                                         &values.windspeed3area1};
            std::array<double*, 4> area2{&other.windspeed0area2, &other.windspeed1area2, &other.windspeed2area2,
                                         &other.windspeed3area2};
            std::array<double*, 4> area3{&other.windspeed0area3, &other.windspeed1area3, &other.windspeed2area3,
                                         &other.windspeed3area3};
            *(where_.area == 1 ? area1 : where_.area == 2 ? area2 : area3)[k] = *speed;
        }
        break;
    }
    case 13:
    case 14:
    case 15: writeTops(slider); break;
    case 16:
    case 17:
    case 18:
    case 19: {
        const auto k = static_cast<std::size_t>(slider - 16);
        if (auto t = number(turbBoxes[k])) {
            patch.byte(where_.record(turbOffsets[k]), NearestByte(*t * 36));
            std::array<double*, 4> turb{&values.wind0turb, &values.wind1turb, &values.wind2turb, &values.wind3turb};
            *turb[k] = *t * 36;
        }
        break;
    }
    case 20: writeCloudLayer(26, 27, R::lowerbase, R::lowertop, true, true); break;
    case 21: writeCloudLayer(30, 31, R::upperbase, R::uppertop, true, false); break;
    case 22: writeCloudLayer(26, 27, R::lowerbase, R::lowertop, false, true); break;
    case 23: writeCloudLayer(30, 31, R::upperbase, R::uppertop, false, false); break;
    case 24:
    case 25: writeCover(slider, value); break;
    default: break;  // season and visibility wrote in Scroll
    }
    write(patch);
}

void AreaEditor::writeTops(int slider)
{
    static constexpr std::array<std::array<int, 3>, 3> orders{{{0, 1, 2}, {1, 0, 2}, {2, 1, 0}}};
    PatchSet patch;
    for (int k : orders.at(static_cast<std::size_t>(slider - 13))) {
        const auto i = static_cast<std::size_t>(k);
        if (auto m = metres(topBoxes[i])) {
            const auto word = static_cast<std::uint16_t>(NearestInteger(*m));
            patch.word(where_.record(topOffsets[i]), word).word(where_.record(nextBaseOffsets[i]), word);
        }
    }
    write(patch);
}

void AreaEditor::writeCloudLayer(int baseBox, int topBox, int baseOffset, int topOffset, bool baseFirst, bool lower)
{
    WeatherAreaValues& values = app_.weather.current;
    PatchSet patch;
    const auto put = [&](int box, int offset, double& variable) {
        if (auto m = metres(box)) {
            patch.word(where_.record(offset), static_cast<std::uint16_t>(NearestInteger(*m)));
            variable = *m;
        }
    };
    double& base = lower ? values.lowerbase : values.upperbase;
    double& top = lower ? values.lowertop : values.uppertop;
    if (baseFirst) {
        put(baseBox, baseOffset, base);
        put(topBox, topOffset, top);
    } else {
        put(topBox, topOffset, top);
        put(baseBox, baseOffset, base);
    }
    write(patch);
}

void AreaEditor::writeCover(int slider, int v)
{
    const bool lower = slider == 24;
    setNumber(lower ? 28 : 32, Int(v * 32 / 12.5 * 4.9));
    const std::uint8_t high = v < 8 ? static_cast<std::uint8_t>(v * 32) : 255;
    const std::uint8_t low = v == 8 ? 255 : 0;
    const int offset = lower ? R::lowercover : R::uppercover;
    write(PatchSet().byte(where_.record(offset + 1), high).byte(where_.record(offset), low));
    (lower ? app_.weather.current.lowercover : app_.weather.current.uppercover) = high;
}

void AreaEditor::writeTemperature()
{
    const auto t = number(3);
    if (!t)
        return;
    const std::uint8_t surface = tempByte(*t);
    // The profile continues the generator's sequence without re-seeding.
    const double temp1alt = levelOneAltitude(rng_, 0);
    const TemperatureLevels l = temperatureLevels(rng_, surface, temp1alt);
    write(temperatureLevelsPatch(where_, surface, l));
    WeatherAreaValues& v = app_.weather.current;
    v.temp1alt = l.temp1alt;
    v.temp1 = l.temp1;
    v.temp2alt = l.temp2alt;
    v.temp2 = l.temp2;
    v.temp3alt = l.temp3alt;
    v.temp3 = l.temp3;
}

// ---- OK ---------------------------------------------------------------------------------------

OkStep okStep(int area, const AppState& app)
{
    const SettingsRecord& s = app.settings;
    OkStep step;
    if (area == 1) {
        if (is(s.areasetting, "a")) {
            step.disabledAreas = {2, 3};
        } else if (app.run.realweatherarea <= 0) {
            if (is(s.areasetting, "b"))
                step.disabledAreas = {3};
            step.next = NextArea::Area2;
        }
    } else if (area == 2) {
        const bool area3 = app.weather.airports.distancekm > 299 ||
                           (is(s.airportsetting, "a") && is(s.areasetting, "c"));
        if (app.run.realweather != 1 && area3)
            step.next = NextArea::Area3;
    }
    return step;
}

PatchSet disablePatch(const SituationLayout& layout, const std::vector<int>& areas)
{
    PatchSet patch;
    for (int area : areas)
        patch.byte(layout.header(area) + WeatherAreaHeader::enabled, 0);
    return patch;
}

}  // namespace zr
