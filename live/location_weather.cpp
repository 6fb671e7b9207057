/*
 * Shows a route location's stored weather in the area boxes and writes the user's slider changes
 * back into that location. fillLocationView turns one RouteLocation into box texts: it shows
 * metres unless unitsetting is "b", cover octas as percent, and turbulence divided by 32.
 * locationReportBoxes adds the elevation for printing. LocationEditor keeps one location index.
 * Both scroll and change update the boxes through doScroll, which also sends the season byte
 * through the Writer. Only change then stores the box values into the route entry or sends hour
 * and minute as byte patches.
 */
#include "live/location_weather.h"

#include "platform/numparse.h"
#include "platform/vbmath.h"
#include "platform/vbrandom.h"
#include "weather/area_boxes.h"
#include "weather/units.h"

namespace zr {

namespace {

using namespace areabox;

constexpr double unlimitedMiles = 40;  // what the visibility slider's step 0 stores

// Unit setting "b" means feet throughout this file; any other value shows metres.
bool showsFeet(const AppState& app) { return app.settings.unitsetting == "b"; }

// The airport box: the list line up to its first comma, two blanks and the region.
std::string airportAndRegion(const std::string& line, const std::string& region)
{
    // "XXXX Field, Land" with region "R" gives "XXXX Field,  R"; a line without a comma gives
    // "XXXX Field, Land , R".
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos)
        return line + " , " + region;
    return line.substr(0, comma + 1) + "  " + region;
}

std::string gustText(double flag)
{
    // Gust flags other than 0 and 1 leave the kind box empty.
    if (flag == 0)
        return "steady";
    if (flag == 1)
        return "gusty";
    return {};
}

}  // namespace

// Metres are truncated, not rounded: 1000 ft shows as 304 m.
double locationAltitudeShown(double feet, bool showFeet) { return showFeet ? feet : Int(feet / feetPerMetre); }

double locationFeetFromShown(double shown, bool showFeet)
{
    // The metres go through Int before Nearest, so 304 m comes back as 997 ft, and a height shown
    // in metres loses a few feet when it is stored again.
    return showFeet ? Nearest(shown) : Nearest(Int(shown * feetPerMetre));
}

std::optional<LocationView> fillLocationView(const AppState& app, int index)
{
    const auto& lines = app.live.locationlines;
    // The index has to fit both the route table and the location list; otherwise there is no view.
    if (index < 0 || index >= routeEntries || index >= static_cast<int>(lines.size()))
        return std::nullopt;
    const RouteLocation& l = app.live.route[static_cast<std::size_t>(index)];
    const bool feet = showsFeet(app);
    const auto alt = [feet](double f) { return num(locationAltitudeShown(f, feet)); };

    LocationView view;
    view.unitLabel = feet ? "ft" : "m";
    view.unitlabel = std::string(unitLabel(feet));
    AreaBoxes& t = view.text;
    t[3] = num(l.surfacetempc2);
    t[4] = num(fahrenheitShown(l.surfacetempc2));
    t[5] = num(l.pressuremb);
    t[6] = num(pressureInches(l.pressuremb));
    t[26] = alt(l.lowerbaseft);
    t[27] = alt(l.lowertopft);
    t[30] = alt(l.upperbaseft);
    t[31] = alt(l.uppertopft);
    // Octas times 12.5 and truncated: 3 octas shows 37.
    t[28] = num(Int(l.lowercoveroctas * 12.5));
    t[32] = num(Int(l.uppercoveroctas * 12.5));
    t[29] = l.lowertypename;
    t[33] = l.uppertypename;
    t[11] = alt(l.wind0topft);
    t[14] = alt(l.wind1topft);
    t[17] = alt(l.wind2topft);
    const double speeds[] = {l.wind0speed, l.wind1speed, l.wind2speed, l.wind3speed};
    const double dirs[] = {l.wind0dir, l.wind1dir, l.wind2dir, l.wind3dir};
    const double gusts[] = {l.wind0gust, l.wind1gust, l.wind2gust, l.wind3gust};
    const double turbs[] = {l.wind0turb, l.wind1turb, l.wind2turb, l.wind3turb};
    for (std::size_t k = 0; k < 4; ++k) {
        t[static_cast<std::size_t>(speedBoxes[k])] = num(speeds[k]);
        t[static_cast<std::size_t>(dirBoxes[k])] = num(dirs[k]);
        t[static_cast<std::size_t>(kindBoxes[k])] = gustText(gusts[k]);
        // Stored turbulence is 32 times the box value; change multiplies the box by 32 again, so
        // box 2 stores 64.
        t[static_cast<std::size_t>(turbBoxes[k])] = num(Int(turbs[k] / 32));
    }
    t[34] = mid(l.visibilitytext, 11, l.visibilitytext.size());
    t[38] = airportAndRegion(lines[static_cast<std::size_t>(index)], l.regionname);
    t[36] = l.nsletter;
    t[39] = l.latdeg;
    t[40] = l.latmin;
    t[41] = l.latsec;
    t[42] = l.ewletter;
    t[43] = l.londeg;
    t[44] = l.lonmin;
    t[45] = l.lonsec;
    // Hour and minute come from the weather location, not from the route entry, so the time is the
    // same for every index.
    t[37] = num(app.weather.location.stnhour);
    t[2] = num(app.weather.location.stnminute);
    const double season = app.weather.current.seasonindex;
    // Season values outside 0 to 3 leave box 1 as the fresh view has it.
    if (season == 0 || season == 1 || season == 2 || season == 3)
        t[1] = std::string(seasonName(static_cast<SeasonByte>(season)));
    return view;
}

AreaBoxes locationReportBoxes(const AppState& app, int index, const AreaBoxes& boxes)
{
    AreaBoxes printed = boxes;
    // For an index outside the table, the boxes are returned unchanged.
    if (index >= 0 && index < routeEntries) {
        const RouteLocation& l = app.live.route[static_cast<std::size_t>(index)];
        printed[35] = num(altitudeShown(Val(l.elevationtext), showsFeet(app)));
    }
    return printed;
}

// showFeet_ is fixed here from the unit setting, and the boxes use the same choice for the
// editor's whole life.
LocationEditor::LocationEditor(AppState& app, int index, Random& rng, Writer write)
    : app_(app), index_(index), rng_(rng), write_(std::move(write)), showFeet_(showsFeet(app)),
      layout_(app.modes.fs98 == 1, 0), boxes_(showFeet_)
{
}

RouteLocation& LocationEditor::entry() { return app_.live.route.at(static_cast<std::size_t>(index_)); }

void LocationEditor::load(const AreaBoxes& boxes) { boxes_.load(boxes, areaSliders(1)); }

void LocationEditor::beginEdit()
{
    // Boxes 29 and 33 are the cloud type name boxes that fillLocationView fills; editing starts
    // with them blank.
    boxes_.set(29, "");
    boxes_.set(33, "");
}

// An empty patch never reaches the writer.
void LocationEditor::write(const PatchSet& patch)
{
    if (!patch.empty())
        write_(patch);
}

// Empty when the box holds no number; the callers then leave the stored field as it was.
std::optional<double> LocationEditor::feet(int box)
{
    const auto v = boxes_.number(box);
    if (!v)
        return std::nullopt;
    return locationFeetFromShown(*v, showFeet_);
}

void LocationEditor::scroll(int slider, int value, const SetSlider& setSlider)
{
    boxes_.setSliderValue(slider, value);
    doScroll(slider, value, setSlider);
}

// Runs for every scroll and again at the start of change, so the season byte is written on each
// move of its slider, while the other sliders only update boxes here.
void LocationEditor::doScroll(int slider, int v, const SetSlider& setSlider)
{
    switch (slider) {
    case 27:
        boxes_.set(1, std::string(seasonName(static_cast<SeasonByte>(v))));
        write(PatchSet().byte(layout_.season(), static_cast<std::uint8_t>(v)));
        break;
    case 26: {
        // The location's visibility text stays as generated; only the miles change.
        const VisibilityStep& step = visibilityStep(v);
        // Step 0 stores 40 miles and shows "unlimited"; any other step stores its word divided by
        // 100, so word 250 gives 2.5 miles.
        entry().visibilitymiles = v == 0 ? unlimitedMiles : step.word / 100.0;
        boxes_.set(34, std::string(v == 0 ? "unlimited" : mid(step.text, 12, 17)));
        break;
    }
    default: boxes_.scrollBoxes(slider, v, setSlider); break;
    }
}

void LocationEditor::change(int slider, int value, const SetSlider& setSlider)
{
    boxes_.setSliderValue(slider, value);
    doScroll(slider, value, setSlider);

    RouteLocation& e = entry();
    switch (slider) {
    case 1:
        if (auto h = boxes_.number(37))
            write(PatchSet().byte(layout_.hour(), NearestByte(*h)));
        break;
    case 2:
        if (auto m = boxes_.number(2))
            write(PatchSet().byte(layout_.minute(), NearestByte(*m)));
        break;
    case 3: storeTemperature(); break;
    case 4:
        // Pressure is kept in whole millibars by truncation.
        if (auto mb = boxes_.number(5))
            e.pressuremb = Int(*mb);
        break;
    case 5:
    case 6:
    case 7:
    case 8: {
        const auto k = static_cast<std::size_t>(slider - 5);
        double* dirs[] = {&e.wind0dir, &e.wind1dir, &e.wind2dir, &e.wind3dir};
        if (auto d = boxes_.number(dirBoxes[k]))
            *dirs[k] = *d;
        break;
    }
    case 9:
    case 10:
    case 11:
    case 12: {
        const auto k = static_cast<std::size_t>(slider - 9);
        double* speeds[] = {&e.wind0speed, &e.wind1speed, &e.wind2speed, &e.wind3speed};
        if (auto speed = boxes_.number(speedBoxes[k]))
            *speeds[k] = NearestByte(*speed);
        break;
    }
    case 13:
    case 14:
    case 15: storeTops(slider); break;
    case 16:
    case 17:
    case 18:
    case 19: {
        const auto k = static_cast<std::size_t>(slider - 16);
        double* turbs[] = {&e.wind0turb, &e.wind1turb, &e.wind2turb, &e.wind3turb};
        if (auto t = boxes_.number(turbBoxes[k]))
            *turbs[k] = *t * 32;
        break;
    }
    case 20: storeCloudLayer(26, 27, e.lowerbaseft, e.lowertopft, true); break;
    case 21: storeCloudLayer(30, 31, e.upperbaseft, e.uppertopft, true); break;
    case 22: storeCloudLayer(26, 27, e.lowerbaseft, e.lowertopft, false); break;
    case 23: storeCloudLayer(30, 31, e.upperbaseft, e.uppertopft, false); break;
    // The slider value itself is stored as the octas; the box shows the percent for that value.
    case 24:
    case 25: {
        const bool lower = slider == 24;
        boxes_.setNumber(lower ? 28 : 32, coverPercentOfSlider(value));
        (lower ? e.lowercoveroctas : e.uppercoveroctas) = value;
        break;
    }
    default: break;  // season and visibility stored in Scroll
    }
}

void LocationEditor::storeTops(int slider)
{
    // Each of sliders 13 to 15 stores all three wind tops, starting with its own layer: slider 14
    // stores tops 1, 0, 2 in that order.
    static constexpr std::array<std::array<int, 3>, 3> orders{{{0, 1, 2}, {1, 0, 2}, {2, 1, 0}}};
    RouteLocation& e = entry();
    double* tops[] = {&e.wind0topft, &e.wind1topft, &e.wind2topft};
    for (int k : orders.at(static_cast<std::size_t>(slider - 13))) {
        const auto i = static_cast<std::size_t>(k);
        if (auto f = feet(topBoxes[i]))
            *tops[i] = *f;
    }
}

// Base and top are both stored whenever either slider changes; baseFirst only sets which one is
// written first (sliders 20 and 21 base first, 22 and 23 top first).
void LocationEditor::storeCloudLayer(int baseBox, int topBox, double& base, double& top, bool baseFirst)
{
    const auto put = [this](int box, double& field) {
        if (auto f = feet(box))
            field = *f;
    };
    if (baseFirst) {
        put(baseBox, base);
        put(topBox, top);
    } else {
        put(topBox, top);
        put(baseBox, base);
    }
}

void LocationEditor::storeTemperature()
{
    // The degrees F the box shows become the surface value; the three levels are drawn anew
    // below it. The degrees C the window shows are left as generated.
    const auto f = strictNumber(text(4));
    // If box 4 is not strictly a number, nothing is stored and the levels are not redrawn.
    if (!f)
        return;
    RouteLocation& e = entry();
    e.surfacetempf = *f;
    // Level 1 sits 3000 to 3999 ft up, and each next level 2000 to 3999 ft above the one before.
    // Each level is 1 to 15 whole degrees colder than the one below: 60 F with drops of 5, 8 and
    // 12 gives 55, 47 and 35 F.
    e.temp1altft = Int(rng_.Rnd() * 1000 + 3000);
    e.temp1f = e.surfacetempf - Int(rng_.Rnd() * 15 + 1);
    e.temp2altft = e.temp1altft + Int(rng_.Rnd() * 2000 + 2000);
    e.temp2f = e.temp1f - Int(rng_.Rnd() * 15 + 1);
    e.temp3altft = e.temp2altft + Int(rng_.Rnd() * 2000 + 2000);
    e.temp3f = e.temp2f - Int(rng_.Rnd() * 15 + 1);
}

}  // namespace zr
