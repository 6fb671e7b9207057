/*
 * Generates weather area 1 of a flight situation file. generatearea1 opens the working file as an
 * in-memory image and builds an AreaRun. It then runs the G2 to G29 steps in a fixed order and
 * commits the image. The steps share the run's values, the report, the image and one random
 * generator. The order matters because later steps read what earlier ones stored or wrote: the
 * lower top placed by G16 bounds the upper base, G18 and G21 read the written bases back, and G22
 * and G27 read the covers and the lower base. Each draw is Int(Rnd × range + offset), and
 * run.seed() is called before certain draws.
 */
#include "weather/area_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/vbmath.h"
#include "platform/winpath.h"
#include "weather/temperature_model.h"
#include "weather/units.h"

namespace zr {

namespace {

// True when a setting holds one of the given letters.
bool oneOf(const std::string& setting, std::string_view letters)
{
    // Only a setting of exactly one character can match. An empty setting or a longer one such as
    // "ab" is false even when each of its letters is listed.
    return setting.size() == 1 && letters.find(setting[0]) != std::string_view::npos;
}

// Every draw takes the next number from the run's one generator. The number and order of draws
// after a seed therefore decide every later value.
double rnd(AreaRun& run) { return run.rng.Rnd(); }

// Int(Rnd x range + offset).
double draw(AreaRun& run, double range, double offset = 0) { return Int(rnd(run) * range + offset); }

// The wind kinds of "[Wind Type]".
bool steadyWind(const SettingsRecord& s) { return oneOf(s.windsetting, "adg"); }
// The steady and gusty letter sets do not overlap. Any letter in neither set leaves the drawn gust
// in place (see upperGust and g23SurfaceWind).
bool gustyWind(const SettingsRecord& s) { return oneOf(s.windsetting, "beh"); }

// Cloud settings e and f remove the upper layer where the layer rules ask for it, fix the lower
// cover at 224, record fscloudstype and narrow the visibility draw.
bool fsCloudsSetting(const SettingsRecord& s) { return oneOf(s.cloudsetting, "ef"); }

// This is the top value of a cover byte. Covers pushed past it are replaced by the rule's full
// cover, and putCover sets its low byte only at this value.
constexpr int overcastCover = 255;
// Directions of route locations are degrees, drawn below and wrapped with 359 (not 360).
constexpr int degreesWrap = 359;

}  // namespace

// ---- Tables --------------------------------------------------------------------------------

namespace {

// Indexed by lowertype and uppertype, 0 to 9. The first field is a 13-character display name. The
// second is the texture name that g18 compares against and that g29 hands to the switcher.
constexpr std::array<CloudType, 10> cloudTypes{{
    {"    haze     ", "jet trails"},
    {"   cirrus    ", "cirrus"},
    {"cirrostratus ", "cirrostratus"},
    {"cirrocumulus ", "cirrocumulus"},
    {" altostratus ", "altostratus"},
    {" altocumulus ", "altocumulus"},
    {"stratocumulus", "stratocumulus"},
    {"nimbostratus ", "nimbostratus"},
    {"   stratus   ", "stratus"},
    {"   cumulus   ", "cumulus"},
}};

// Upper end of each lowertypedraw range, type 0 to 9.
constexpr std::array<int, 10> lowerTypeDrawLimits{9, 13, 19, 24, 30, 41, 52, 63, 73, 83};

}  // namespace

// Any index outside 0 to 9 throws out_of_range naming the index. g19 does not call this for an
// upper type of 0, which has its own name.
const CloudType& cloudType(int index)
{
    if (index < 0 || index >= static_cast<int>(cloudTypes.size()))
        throw std::out_of_range("cloud type " + std::to_string(index));
    return cloudTypes[static_cast<std::size_t>(index)];
}

// Returns the first type whose upper limit is at least the draw. For a draw of 20, the limits 9,
// 13 and 19 fail and 24 passes, giving type 3. A negative draw gives 0. A draw above 83 gives 9,
// but g13 only draws 0 to 83.
int lowerTypeFromDraw(int draw)
{
    for (int type = 0; type < static_cast<int>(lowerTypeDrawLimits.size()); ++type)
        if (draw <= lowerTypeDrawLimits[static_cast<std::size_t>(type)])
            return type;
    return 9;
}

// Any type outside 0 to 9 gets an empty word.
std::string coverwordOf(int lowertype)
{
    switch (lowertype) {
    case 0: return "clr";
    case 1:
    case 2: return "lig";
    case 3:
    case 5:
    case 6:
    case 9: return "med";
    case 8: return "dns";
    case 4:
    case 7: return "ovc";
    default: return "";
    }
}

// Calls drawOnce up to maxPasses times and returns the first value accept takes. If no pass is
// accepted, or maxPasses is not positive, it returns the fallback without a further draw.
int drawUntil(int maxPasses, const std::function<int()>& drawOnce, const std::function<bool(int)>& accept,
              int fallback)
{
    for (int pass = 0; pass < maxPasses; ++pass) {
        int v = drawOnce();
        if (accept(v))
            return v;
    }
    return fallback;
}

// ---- G2 to G11: file, time, season, temperatures -------------------------------------------

void g2TitleAndDescription(AreaRun& run)
{
    const auto& a = run.weather.airports;
    PatchSet patch;
    // The description is built from the departure and destination names and the clock's current
    // time. It is merged into the image at the positions of the current layout.
    patchTitleAndDescription(
        patch, run.file.layout(),
        situationDescription(run.app.modes.fs98 == 1, run.clock.now(), a.depname, a.destname));
    run.file.merge(patch);
}

void g3Shifts(AreaRun& run)
{
    // The layout is recomputed from the situation and the file's own bytes. Every later step
    // addresses bytes through run.file.layout(), so this must come before the first byte write.
    run.file.setLayout(computeShifts(run.weather.situation, run.app.modes.fs98 == 1, run.file.file()));
}

void g4Time(AreaRun& run)
{
    const auto& s = run.settings();
    auto& v = run.values();
    run.seed();
    // This default draw (hour 3 to 21) happens whatever the setting, so every branch spends it.
    // After it, "a" draws 6 to 17, "b" draws 18 to 22, "d" draws 3 to 21 again, and "c" or "e"
    // take the hour from the system timer.
    v.weatherhour = draw(run, 19, 3);
    SystemTimeOfDay system{};
    const bool systemTime = oneOf(s.timesetting, "ce");
    if (s.timesetting == "a")
        v.weatherhour = draw(run, 12, 6);
    else if (s.timesetting == "b")
        v.weatherhour = draw(run, 5, 18);
    else if (systemTime) {
        system = systemTimeOfDay(run.clock.Timer());
        v.weatherhour = system.weatherhour;
    } else if (s.timesetting == "d")
        v.weatherhour = draw(run, 19, 3);
    // Assuming Rnd stays below 1, the minute is 0 to 58.
    v.weatherminute = draw(run, 59);

    // By default the file bytes are the whole parts of the hour and minute.
    double hourbyte = Int(v.weatherhour);
    double minutebyte = Int(v.weatherminute);
    // With setting "c" the system hour can carry a fraction. The minute value is taken from that
    // fraction, while the minute byte comes from the system's own minute.
    if (s.timesetting == "c") {
        // The minute of the whole seconds: the fraction of the hour times 60 can fall just short.
        v.weatherminute = (v.weatherhour - Int(v.weatherhour)) * 60;
        minutebyte = system.minute;
    }
    // Both "c" and "e" write the system hour byte. "e" keeps the drawn minute byte.
    if (systemTime)
        hourbyte = system.hour;
    // A real weather report overrides both bytes with its own hour and minute. weatherhour itself
    // is left as computed, and g7 corrects the temperature with it.
    if (run.realweather()) {
        hourbyte = Val(run.weather.report.rwhour);
        minutebyte = Val(run.weather.report.rwminute);
    }
    run.file.putByte(run.file.layout().hour(), hourbyte);
    run.file.putByte(run.file.layout().minute(), minutebyte);
}

void g5Region(AreaRun& run)
{
    const auto& a = run.weather.airports;
    const SituationPosition p = run.file.layout().situationPosition();
    // When the departure comes from the list, the aircraft is first placed at the departure
    // airport, so the lookup below reads that position.
    if (run.app.run.departurefromlist == 1) {
        run.file.putLong(p.latitude, a.poslatfs);
        run.file.putLong(p.longitude, a.poslonfs);
    }
    AreaLookupInputs in;
    // The lookup reads the position back from the image: the latitude as a long, the longitude
    // from its three bytes.
    in.aircraftlat = run.file.longAt(p.latitude);
    in.aircraftlon = longitudeFromBytes(run.file.byteAt(p.longitude), run.file.byteAt(p.longitude + 1),
                                        run.file.byteAt(p.longitude + 2));
    // An empty airport setting is passed to the lookup as a space.
    in.airportsetting = run.settings().airportsetting.empty() ? ' ' : run.settings().airportsetting[0];
    in.poslatfs = a.poslatfs;
    in.poslonfs = a.poslonfs;
    in.destlatfs = a.destlatfs;
    in.destlonfs = a.destlonfs;
    // regionname feeds the base temperature in g7 and the dry-region visibility rule in
    // visibilityDrawPass.
    run.values().regionname = regionforarea(run.weather.regions, in);
}

int g6Season(AreaRun& run)
{
    auto& s = run.app.settings;
    const FilePosition position = run.file.layout().season();
    // Snow forces season "a" in the application's settings themselves, not just for this run.
    if (run.snow())
        s.seasonsetting = "a";
    static constexpr std::string_view fixedSeasons = "abcd";
    // Letters a to d write their position in "abcd" as the season byte; for example, "c" writes 2.
    if (oneOf(s.seasonsetting, fixedSeasons)) {
        run.file.putByte(position, static_cast<double>(fixedSeasons.find(s.seasonsetting[0])));
    } else if (s.seasonsetting == "f") {
        PatchSet patch;
        SeasonByte season = systemdate(run.clock, run.file.layout(), run.app.modes.moreareas == 1, patch);
        run.file.merge(patch);
        run.values().seasonindex = season;
        run.file.putByte(position, season);
    }
    // The seed comes after the fixed and date-based writes, so setting "e" draws a season of 0 to
    // 3 from a fresh seed.
    run.seed();
    if (s.seasonsetting == "e")
        run.file.putByte(position, draw(run, 4));
    // Any other letter leaves the season of the source file.
    return run.file.byteAt(position);
}

void g7BaseTemperature(AreaRun& run, int season)
{
    auto& v = run.values();
    // The regional base temperature for the season is corrected by the drawn hour and, under real
    // weather, by the reported temperature.
    double base = regiontemperature(run.rng, run.clock, season, v.regionname);
    v.basetemperature = correctedAreaOneTemperature(base, v.weatherhour, run.realweather(),
                                                    run.report().rwtemperature);
}

void g8SurfaceTemperature(AreaRun& run)
{
    auto& v = run.values();
    // surfacetemp is stored as a byte derived from the corrected base. g9 reads it back to build
    // the levels.
    v.surfacetemp = temperatureByte(v.basetemperature);
    run.file.putByte(run.record(WeatherAreaRecord::surfacetemp), v.surfacetemp);
}

void g9TemperatureLevels(AreaRun& run)
{
    auto& v = run.values();
    // This altitude is read before g11 can overwrite it with the departure elevation. The levels
    // therefore use the file's original altitude.
    v.groundelevation = run.file.integerAt(run.file.layout().situationPosition().altitude);
    // The level altitude is drawn even when area settings a or b then replace it with the
    // destination elevation, so the draw count does not depend on the setting.
    double temp1alt = levelOneAltitude(run.rng, v.groundelevation);
    if (oneOf(run.settings().areasetting, "ab"))
        temp1alt = Val(run.weather.airports.destelevationtext);
    // Area 1 is written with a surface altitude of 0.
    storeTemperatureLevels(run, temperatureLevels(run.rng, clampedByte(v.surfacetemp), temp1alt), 0);
}

// Copies the three levels into the run's values and writes them, together with the given surface
// altitude, into the area record. Temperatures are written as bytes and altitudes as integers.
void storeTemperatureLevels(AreaRun& run, const TemperatureLevels& levels, double surfacealt)
{
    auto& v = run.values();
    v.temp1alt = levels.temp1alt;
    v.temp2alt = levels.temp2alt;
    v.temp3alt = levels.temp3alt;
    v.temp1 = levels.temp1;
    v.temp2 = levels.temp2;
    v.temp3 = levels.temp3;
    run.file.putByte(run.record(WeatherAreaRecord::temp1), levels.temp1);
    run.file.putInteger(run.record(WeatherAreaRecord::surfacealt), surfacealt);
    run.file.putInteger(run.record(WeatherAreaRecord::temp1alt), levels.temp1alt);
    run.file.putByte(run.record(WeatherAreaRecord::temp2), levels.temp2);
    run.file.putInteger(run.record(WeatherAreaRecord::temp2alt), levels.temp2alt);
    run.file.putByte(run.record(WeatherAreaRecord::temp3), levels.temp3);
    run.file.putInteger(run.record(WeatherAreaRecord::temp3alt), levels.temp3alt);
}

void g10OtherAreasOff(AreaRun& run)
{
    // Areas 2 and 3 have their enabled byte cleared, so only area 1, the one this run fills, stays
    // on.
    for (int area : {2, 3})
        run.file.putByte(run.file.layout().header(area) + WeatherAreaHeader::enabled, 0);
}

void g11GroundElevation(AreaRun& run)
{
    const FilePosition altitude = run.file.layout().situationPosition().altitude;
    // Airport setting "b" writes the departure elevation into the situation's altitude. The value
    // read back is the ground that G14 and G19 add their cloud heights to.
    if (run.settings().airportsetting == "b")
        run.file.putInteger(altitude, run.weather.airports.depelevation);
    run.values().groundelevation = run.file.integerAt(altitude);
}

// ---- G12 to G21: clouds and thunderstorm ---------------------------------------------------

void g12CloudMode(AreaRun& run)
{
    const auto& s = run.settings();
    auto& mode = run.values().cloudmode;
    // Only a, b or c is copied, and condition c or d then forces "c". Any other letter keeps
    // whatever cloudmode already held. Mode "a" removes the lower layer, and modes "a" or "b"
    // remove the upper one.
    if (oneOf(s.cloudsetting, "abc"))
        mode = s.cloudsetting;
    if (oneOf(s.conditionsetting, "cd"))
        mode = "c";
}

void drawThunderstorm(AreaRun& run)
{
    const SettingsRecord& s = run.settings();
    WeatherAreaValues& v = run.values();
    int thunderdraw = 0;
    // The draw is 1 to 10 and is made only for settings b, c and d. "b" gives a storm on 8 to 10,
    // "c" on 5 to 10, "d" always, and any other letter never.
    if (oneOf(s.thundersetting, "bcd"))
        thunderdraw = static_cast<int>(draw(run, 10, 1));
    v.thunderstorm = ((s.thundersetting == "b" && thunderdraw > 7) || (s.thundersetting == "c" && thunderdraw > 4) ||
                      s.thundersetting == "d")
                         ? 1
                         : 0;
    // A storm replaces the lower type with 5 to 8.
    if (v.thunderstorm == 1)
        v.lowertype = static_cast<int>(draw(run, 4, 5));
}

void g13LowerType(AreaRun& run)
{
    // The draw must come before the naming, because the naming step can still change the type
    // through the thunderstorm and snow rules.
    g13LowerTypeDraw(run);
    g13LowerTypeNamed(run);
}

void g13LowerTypeDraw(AreaRun& run)
{
    const auto& s = run.settings();
    auto& v = run.values();
    run.seed();
    // The seeded base draw is 0 to 83 and goes through the limit table. Condition "e" or cloud
    // setting b or c then draws 6 to 8. Condition "b" draws 0 to 3 last, so it wins.
    v.lowertype = lowerTypeFromDraw(static_cast<int>(draw(run, 84)));
    if (s.conditionsetting == "e" || oneOf(s.cloudsetting, "bc"))
        v.lowertype = static_cast<int>(draw(run, 3, 6));
    if (s.conditionsetting == "b")
        v.lowertype = static_cast<int>(draw(run, 4));
}

int g13LowerTypeNamed(AreaRun& run)
{
    const auto& s = run.settings();
    auto& v = run.values();
    // The storm is decided before the names are taken, so a storm's forced type 5 to 8 is the one
    // named and textured.
    drawThunderstorm(run);

    // The returned type is the one the names and texture come from. A later snow redraw changes
    // lowertype and the cover word but not those names.
    const int named = v.lowertype;
    v.lowertypename = std::string(cloudType(v.lowertype).displayname);
    v.cloudtexture = std::string(cloudType(v.lowertype).texturename);
    if (v.thunderstorm == 1)
        v.lowertypename = std::string(thunderstormDisplayName);

    if (run.snow())
        v.lowertype = static_cast<int>(draw(run, 3, 6));
    v.coverword = coverwordOf(v.lowertype);
    if (fsCloudsSetting(s))
        v.fscloudstype = v.lowertype;
    return named;
}

void g14LowerBase(AreaRun& run)
{
    const auto& s = run.settings();
    auto& v = run.values();
    // Each later rule overwrites the earlier ones and spends its own draw. Take condition "e":
    // with type 7 the base becomes ground + 60 to 159, while with type 2 the "e" value is replaced
    // by ground + 3800 to 9799. Conditions c and d and snow then win over all type rules.
    const double g = v.groundelevation;
    if (v.lowertype > 5)
        v.lowerbase = g + draw(run, 1300, 100);
    if (s.conditionsetting == "e")
        v.lowerbase = g + draw(run, 100, 60);
    if (v.lowertype == 4 || v.lowertype == 5)
        v.lowerbase = g + draw(run, 5200, 1800);
    if (v.lowertype < 4)
        v.lowerbase = g + draw(run, 6000, 3800);
    if (s.conditionsetting == "c")
        v.lowerbase = g + draw(run, 500, 80);
    if (s.conditionsetting == "d")
        v.lowerbase = g + draw(run, 100, 50);
    if (run.snow())
        v.lowerbase = g + draw(run, 800, 200);
}

void g15ReportedLayers(AreaRun& run)
{
    // Bases and covers are swapped together, so each reported cover stays with its base.
    auto& r = run.report();
    auto exchange = [&r] {
        std::swap(r.rwlowerbase, r.rwupperbase);
        std::swap(r.rwlowercover, r.rwuppercover);
    };
    // With real weather, the lower layer is swapped below the upper one.
    if (run.realweather() && r.rwlowerbase > r.rwupperbase)
        exchange();
    // Whenever either reported base is zero, the two layers are swapped again, with or without
    // real weather.
    if (r.rwlowerbase == 0 || r.rwupperbase == 0)
        exchange();
    if (run.realweather()) {
        auto& v = run.values();
        const auto& a = run.weather.airports;
        // The reported ground is the destination elevation for area settings a and b, otherwise
        // the departure elevation. G20 reuses it for the upper base.
        run.reportedground = oneOf(run.settings().areasetting, "ab") ? Val(a.destelevationtext) : a.depelevation;
        v.lowerbase = run.reportedground + r.rwlowerbase;
        v.lowertypename = std::string(reportDisplayName);
    }
}

void g16LowerTop(AreaRun& run)
{
    auto& v = run.values();
    // Type 2 gives only 3 or 4, and type 0 draws nothing and keeps the previous lowerthickness.
    // Condition "b" (200 to 299) and real weather (100 to 299) replace the type's value.
    switch (v.lowertype) {
    case 1: v.lowerthickness = draw(run, 97, 3); break;
    case 2: v.lowerthickness = draw(run, 2, 3); break;
    case 3: v.lowerthickness = draw(run, 295, 5); break;
    case 4: v.lowerthickness = draw(run, 300, 15); break;
    case 5: v.lowerthickness = draw(run, 970, 30); break;
    case 6: v.lowerthickness = draw(run, 900, 100); break;
    case 7: v.lowerthickness = draw(run, 900, 300); break;
    case 8: v.lowerthickness = draw(run, 570, 30); break;
    case 9: v.lowerthickness = draw(run, 4900, 100); break;
    default: break;  // type 0 draws none
    }
    if (run.settings().conditionsetting == "b")
        v.lowerthickness = draw(run, 100, 200);
    if (run.realweather())
        v.lowerthickness = draw(run, 200, 100);
    v.lowertop = v.lowerbase + v.lowerthickness;

    // With real weather the layer is removed only when the reported lower base is zero. Otherwise
    // it is removed for cloud mode "a" or type 0. Removal writes both base and top as zero.
    bool removed = run.realweather() ? run.report().rwlowerbase == 0 : (v.cloudmode == "a" || v.lowertype == 0);
    if (removed) {
        v.lowerbase = 0;
        v.lowertop = 0;
    }
    run.file.putInteger(run.record(WeatherAreaRecord::lowerbase), v.lowerbase);
    run.file.putInteger(run.record(WeatherAreaRecord::lowertop), v.lowertop);
}

void g17Thunderstorm(AreaRun& run, double stormTopBase)
{
    auto& v = run.values();
    // A real weather report never keeps a drawn thunderstorm.
    if (run.realweather())
        v.thunderstorm = 0;
    const bool storm = v.thunderstorm == 1;
    run.file.putInteger(run.record(WeatherAreaRecord::stormbase), storm ? v.lowerbase : 0);

    // The storm top is 1 to 1000 above stormTopBase.
    if (storm)
        v.stormtop = stormTopBase + draw(run, 1000, 1);
    run.file.putInteger(run.record(WeatherAreaRecord::stormtop), storm ? v.stormtop : 0);

    // Cover draws 85, 170 or 255 and intensity 108 to 216. Both are drawn even without a storm, so
    // the draw sequence does not depend on it. Only the written bytes are zeroed.
    v.stormcover = draw(run, 3, 1) * 85;
    run.file.putByte(run.record(WeatherAreaRecord::stormcover), storm ? v.stormcover : 0);
    run.file.putByte(run.record(WeatherAreaRecord::stormcover + 1), storm ? v.stormcover : 0);

    v.stormintensity = draw(run, 4, 3) * 36;
    run.file.putByte(run.extra(AreaExtraEntry::stormintensity), storm ? v.stormintensity : 0);
}

namespace {

// Cover draws by cloud type shared by both layers (types 1 to 5; the lower layer adds 6 to 9).
bool typedCoverDraw(AreaRun& run, int type, double& cover)
{
    // Type 1 gives 0 to 2 octas, types 2 and 4 give 7 or 8, and types 3 and 5 give 2 to 6. Any
    // other type returns false and leaves the cover as it was.
    switch (type) {
    case 1: cover = draw(run, 3) * coverUnitsPerOcta; return true;
    case 2:
    case 4: cover = draw(run, 2, 7) * coverUnitsPerOcta; return true;
    case 3:
    case 5: cover = draw(run, 5, 2) * coverUnitsPerOcta; return true;
    default: return false;
    }
}

// The coverage word: the cover byte high, 255 low only when overcast.
void putCover(AreaRun& run, int offset, double cover)
{
    // The cover goes in the second byte, and the first is 255 only when the clamped cover is
    // exactly 255. A cover of 224, for example, writes 224 and 0.
    run.file.putByte(run.record(offset + 1), cover);
    run.file.putByte(run.record(offset), clampedByte(cover) == overcastCover ? overcastCover : 0);
}

}  // namespace

void g18LowerCover(AreaRun& run, const CoverRules& rules)
{
    g18LowerCoverDraw(run, rules);
    g18LowerCoverFinish(run);
}

void g18LowerCoverDraw(AreaRun& run, const CoverRules& rules)
{
    const auto& s = run.settings();
    auto& v = run.values();
    // The first draw of 1 to 9 octas is kept for type 0. Types 6 and 9 redraw 2 to 8, type 7
    // redraws 6 to 8, and type 8 redraws 4 to 8.
    v.lowercover = draw(run, 9, 1) * coverUnitsPerOcta;
    if (!typedCoverDraw(run, v.lowertype, v.lowercover)) {
        switch (v.lowertype) {
        case 6:
        case 9: v.lowercover = draw(run, 7, 2) * coverUnitsPerOcta; break;
        case 7: v.lowercover = draw(run, 3, 6) * coverUnitsPerOcta; break;
        case 8: v.lowercover = draw(run, 5, 4) * coverUnitsPerOcta; break;
        default: break;  // type 0 keeps the first draw
        }
    }

    // Condition "b" replaces the cover with a draw of fineRange octas. Conditions c, e and d add
    // 64, the rule's amount or 128. A total past 255 becomes the rule's full cover.
    if (s.conditionsetting == "b")
        v.lowercover = draw(run, rules.fineRange) * coverUnitsPerOcta;
    else if (s.conditionsetting == "c")
        v.lowercover += 64;
    else if (s.conditionsetting == "e")
        v.lowercover += rules.veryLowCeilingAdd;
    else if (s.conditionsetting == "d")
        v.lowercover += 128;
    if (v.lowercover > overcastCover)
        v.lowercover = rules.fullCover;

    // These rules run after the condition rules and each wins over the ones before it. Mode "a"
    // clears the cover, settings e or f fix 224, and a nimbostratus or altostratus texture gives
    // full cover last. With textureRuleNeedsFsClouds set, that last rule also needs fscloudson.
    if (v.cloudmode == "a")
        v.lowercover = 0;
    if (fsCloudsSetting(s))
        v.lowercover = 224;
    const bool textureRule = !rules.textureRuleNeedsFsClouds || run.app.modes.fscloudson == 1;
    if (textureRule && (v.cloudtexture == "nimbostratus" || v.cloudtexture == "altostratus"))
        v.lowercover = rules.fullCover;
}

void g18LowerCoverFinish(AreaRun& run)
{
    auto& v = run.values();
    // The lower base is read back from the image, where G16 wrote zero for a removed layer. A
    // removed layer therefore gets no cover, unless real weather then supplies the reported cover.
    if (run.file.integerAt(run.record(WeatherAreaRecord::lowerbase)) == 0)
        v.lowercover = 0;
    if (run.realweather())
        v.lowercover = run.report().rwlowercover;

    putCover(run, WeatherAreaRecord::lowercover, v.lowercover);
    // The deviation 0 to 99 is always drawn, but mode "a" writes 0.
    v.lowerdeviation = draw(run, 100);
    run.file.putByte(run.record(WeatherAreaRecord::lowerdeviation), v.cloudmode == "a" ? 0 : v.lowerdeviation);
}

void g19UpperTypeAndBase(AreaRun& run)
{
    g19UpperType(run);
    g19UpperBase(run);
}

void g19UpperType(AreaRun& run, const UpperLayerRules& layer)
{
    const auto& s = run.settings();
    auto& v = run.values();
    // The upper type is drawn as 1 to 5, or as 1 to 3 above a lower type of 4 or 5. Settings e or
    // f under the layer rule give 0, and condition "b" draws 0 to 3 last.
    v.uppertype = static_cast<int>(draw(run, 5, 1));
    if (v.lowertype == 4 || v.lowertype == 5)
        v.uppertype = static_cast<int>(draw(run, 3, 1));
    if (layer.fsCloudsSettingsRemove && fsCloudsSetting(s))
        v.uppertype = 0;
    if (s.conditionsetting == "b")
        v.uppertype = static_cast<int>(draw(run, 4));
    v.uppertypename = v.uppertype == 0 ? std::string(noUpperTypeName) : std::string(cloudType(v.uppertype).displayname);
}

void g19UpperBase(AreaRun& run)
{
    auto& v = run.values();
    const double g = v.groundelevation;
    // Types above 3 sit 1800 to 6999 above the ground, and the others sit 800 to 9999 above it. A
    // base below the lower top is moved 50 to 99 above that top.
    if (v.uppertype > 3)
        v.upperbase = g + draw(run, 5200, 1800);
    else
        v.upperbase = g + draw(run, 9200, 800);
    if (v.upperbase < v.lowertop)
        v.upperbase = v.lowertop + draw(run, 50, 50);
}

void g20UpperTop(AreaRun& run, const UpperThicknessRule& rule, const UpperLayerRules& layer)
{
    const auto& s = run.settings();
    auto& v = run.values();
    // The rule's draw stays only for type 0, because types 1 to 5 redraw with the same thicknesses
    // as the lower layer. Condition "b" then gives 200 to 399. Real weather sets the base from the
    // reported ground plus the reported upper base, with a thickness of 200 to 399.
    v.upperthickness = draw(run, rule.range, rule.offset);
    switch (v.uppertype) {
    case 1: v.upperthickness = draw(run, 97, 3); break;
    case 2: v.upperthickness = draw(run, 2, 3); break;
    case 3: v.upperthickness = draw(run, 295, 5); break;
    case 4: v.upperthickness = draw(run, 300, 15); break;
    case 5: v.upperthickness = draw(run, 970, 30); break;
    default: break;
    }
    if (s.conditionsetting == "b")
        v.upperthickness = draw(run, 200, 200);
    if (run.realweather()) {
        v.upperbase = run.reportedground + run.report().rwupperbase;
        v.upperthickness = draw(run, 200, 200);
    }
    v.uppertop = v.upperbase + v.upperthickness;

    // Without real weather, the layer is removed for modes a and b, for settings e or f under the
    // layer rule, for cloud setting "d" when the drop draw is 66 to 100, and when the lower type
    // is 0. The drop draw is spent whatever the setting.
    if (!run.realweather()) {
        if (v.cloudmode == "a" || v.cloudmode == "b") {
            v.upperbase = 0;
            v.uppertype = 0;
            v.uppertop = 0;
        }
        if (layer.fsCloudsSettingsRemove && fsCloudsSetting(s)) {
            v.upperbase = 0;
            v.uppertop = 0;
        }
        const double upperdropdraw = draw(run, 100, 1);
        if (upperdropdraw > 65 && s.cloudsetting == "d") {
            v.upperbase = 0;
            v.uppertop = 0;
        }
        if (v.lowertype == 0) {
            v.upperbase = 0;
            v.uppertop = 0;
        }
    } else {
        v.uppertypename = std::string(reportDisplayName);
        // With real weather, only a zero reported upper base removes the layer.
        if (run.report().rwupperbase == 0) {
            v.upperbase = 0;
            v.uppertop = 0;
        }
    }
    run.file.putInteger(run.record(WeatherAreaRecord::upperbase), v.upperbase);
    run.file.putInteger(run.record(WeatherAreaRecord::uppertop), v.uppertop);
}

void g21UpperCover(AreaRun& run, const CoverRules& rules)
{
    const auto& s = run.settings();
    auto& v = run.values();
    // The first draw of 1 to 9 octas stands for type 0. Types 1 to 5 redraw as in the lower layer,
    // and real weather takes the reported cover.
    v.uppercover = draw(run, 9, 1) * coverUnitsPerOcta;
    typedCoverDraw(run, v.uppertype, v.uppercover);
    if (run.realweather())
        v.uppercover = run.report().rwuppercover;

    // A zero cover clears the written base and top only; upperbase and uppertop in the values keep
    // their numbers.
    if (v.uppercover == 0) {
        run.file.putInteger(run.record(WeatherAreaRecord::upperbase), 0);
        run.file.putInteger(run.record(WeatherAreaRecord::uppertop), 0);
    }

    // Covers raised here from zero stay tied to a cleared base, so the read-back of the written
    // base below sets them to zero again.
    if (s.conditionsetting == "b")
        v.uppercover = draw(run, rules.fineRange) * coverUnitsPerOcta;
    else if (s.conditionsetting == "c")
        v.uppercover += 64;
    else if (s.conditionsetting == "d")
        v.uppercover += 128;
    if (v.uppercover > overcastCover)
        v.uppercover = rules.fullCover;
    if (v.cloudmode == "a" || v.cloudmode == "b")
        v.uppercover = 0;

    if (run.file.integerAt(run.record(WeatherAreaRecord::upperbase)) == 0)
        v.uppercover = 0;
    // Real weather has the last word, even over a zero base.
    if (run.realweather())
        v.uppercover = run.report().rwuppercover;

    putCover(run, WeatherAreaRecord::uppercover, v.uppercover);
    v.upperdeviation = draw(run, 100);
    run.file.putByte(run.record(WeatherAreaRecord::upperdeviation),
                     (v.cloudmode == "a" || v.cloudmode == "b") ? 0 : v.upperdeviation);
    // The deviation's second byte is always zero.
    run.file.putByte(run.record(WeatherAreaRecord::upperdeviation + 1), 0);
}

// ---- G22 to G26: pressure and winds --------------------------------------------------------

namespace {

// A direction byte written into both bytes of its word.
void putDirection(AreaRun& run, int offset, double directionbyte)
{
    // The same direction byte goes into both bytes of the word.
    run.file.putByte(run.record(offset), directionbyte);
    run.file.putByte(run.record(offset + 1), directionbyte);
}

// Steady winds return 1 (gust flag 0) and gusty winds return 100 (flag 1). Other letters keep the
// drawn value.
double upperGust(AreaRun& run, double drawn)
{
    if (steadyWind(run.settings()))
        return 1;
    if (gustyWind(run.settings()))
        return 100;
    return drawn;
}

// Writes a layer top drawn in tens of metres; a route location keeps it as one number in metres,
// the draw as the low part.
void putLayerTop(AreaRun& run, const WindRules& rules, double& locationTop, int top, double tens, int base,
                 int below)
{
    // The top's low byte is 0 and its high byte comes from the tens. The layer's base is copied
    // from the top of the layer below, so each layer starts where the previous one ends. The layer
    // below must therefore be written first. A route location keeps tens + 256 × high.
    if (rules.locationForms)
        locationTop = tens + 256.0 * windLayerTopHigh(tens);
    run.file.putByte(run.record(top), 0);
    run.file.putByte(run.record(top + 1), windLayerTopHigh(tens));
    run.file.putByte(run.record(base), run.file.byteAt(run.record(below)));
    run.file.putByte(run.record(base + 1), run.file.byteAt(run.record(below + 1)));
}

// Where a layer's direction is kept: the direction byte, or degrees for a route location.
double& directionOf(AreaRun& run, const WindRules& rules, int layer)
{
    // A reference into either the route location or the area values, so callers can read and
    // assign through it. Any layer above 2 maps to layer 3.
    auto& v = run.values();
    auto& l = run.weather.location;
    switch (layer) {
    case 0: return rules.locationForms ? l.wind0dir : v.wind0dirbyte;
    case 1: return rules.locationForms ? l.wind1dir : v.wind1dirbyte;
    case 2: return rules.locationForms ? l.wind2dir : v.wind2dirbyte;
    default: return rules.locationForms ? l.wind3dir : v.wind3dirbyte;
    }
}

// A layer's direction turned from the one below it and written (a route location's degrees
// are not written).
void turnLayer(AreaRun& run, const WindRules& rules, int layer, int dirsign, int offset)
{
    // Bytes wrap at 255 and route degrees at 359. Only the byte form is written to the image.
    const int full = rules.locationForms ? degreesWrap : 255;
    double& dir = directionOf(run, rules, layer);
    dir = turnedDirection(run, dirsign, directionOf(run, rules, layer - 1), full);
    if (!rules.locationForms)
        putDirection(run, offset, dir);
}

}  // namespace

void g22Pressure(AreaRun& run)
{
    auto& v = run.values();
    run.seed();
    // After a seed, the pressure is 980 to 1039 millibars, or 980 to 1012 when both covers from
    // G18 and G21 are below 129. Real weather uses the reported pressure. FS98 files also get the
    // second pressure word, and the layout flag marks which form was written.
    v.pressure = draw(run, 60, 980) * pressureUnitsPerMillibar;
    if (v.lowercover < 129 && v.uppercover < 129)
        v.pressure = draw(run, 33, 980) * pressureUnitsPerMillibar;
    if (run.realweather())
        v.pressure = run.report().rwpressure;
    run.file.putWord(run.record(WeatherAreaRecord::pressure), v.pressure);
    if (run.app.modes.fs98 == 1)
        run.file.putWord(run.file.layout().pressure98(), v.pressure);
    run.file.putByte(run.record(WeatherAreaRecord::layoutflag), run.app.modes.fs98 == 1 ? 1 : 0);
}

// Only a gust draw of 51 to 100 sets the flag. Steady's 1 gives 0, and gusty's 80 or 100 give 1.
int gustFlag(double gustdraw) { return gustdraw > 50 ? 1 : 0; }

// The drawn value stands for turbulence letters outside a to c. "a" gives 0, "b" 36 to 71 and "c"
// 54 to 125. Conditions c (18 to 53) and d (72 to 161) override all of these.
double upperWindTurbulence(AreaRun& run, double drawn)
{
    const auto& s = run.settings();
    double turb = drawn;
    if (s.turbulencesetting == "a")
        turb = 0;
    else if (s.turbulencesetting == "b")
        turb = draw(run, 36, 36);
    else if (s.turbulencesetting == "c")
        turb = draw(run, 72, 54);
    if (s.conditionsetting == "c")
        turb = draw(run, 36, 18);
    else if (s.conditionsetting == "d")
        turb = draw(run, 90, 72);
    return turb;
}

int turnedDirection(AreaRun& run, int dirsign, double direction, int full)
{
    // The turn is 0 to 9, subtracted for a sign of 0 and added otherwise, and the result wraps
    // once by the full value. With full 255: 250 + 8 = 258 becomes 3, and 3 − 7 = −4 becomes 251.
    // A result equal to the full value is kept.
    double turn = draw(run, 10);
    double turned = dirsign == 0 ? direction - turn : direction + turn;
    if (turned > full)
        turned -= full;
    if (turned < 0)
        turned += full;
    return static_cast<int>(turned);
}

void g23SurfaceWind(AreaRun& run, const WindRules& rules)
{
    const auto& s = run.settings();
    auto& v = run.values();
    const bool rw = run.realweather();
    // The real weather branch sets only the surface direction: degrees for a route location,
    // otherwise the reported low and high bytes. Its turbulence and gust bytes are left as the
    // file had them.
    if (rw) {
        if (rules.locationForms) {
            run.weather.location.wind0dir = run.report().rwwindangle;
        } else {
            run.file.putByte(run.record(WeatherAreaRecord::wind0dir), run.report().rwwindlo);
            run.file.putByte(run.record(WeatherAreaRecord::wind0dir + 1), run.report().rwwindhi);
        }
    } else {
        double& dir = directionOf(run, rules, 0);
        // The direction is 0 to 254 as a byte or 0 to 358 in degrees, and an optional rule may
        // then adjust it.
        dir = draw(run, rules.locationForms ? degreesWrap : 255);
        if (rules.direction)
            dir = rules.direction(run, dir);
        if (!rules.locationForms)
            putDirection(run, WeatherAreaRecord::wind0dir, dir);

        run.seed();
        // A fresh seed comes before the turbulence draw and before the gust draw. Turbulence
        // defaults to 0 to 53; settings and conditions then override it, with the condition
        // applied last.
        v.wind0turb = draw(run, 54);
        if (s.turbulencesetting == "a")
            v.wind0turb = 0;
        else if (s.turbulencesetting == "b")
            v.wind0turb = draw(run, 36, 18);
        else if (s.turbulencesetting == "c")
            v.wind0turb = draw(run, 54, 36);
        if (s.conditionsetting == "c")
            v.wind0turb = draw(run, 36, 18);
        else if (s.conditionsetting == "d")
            v.wind0turb = draw(run, 54, 36);
        run.file.putByte(run.record(WeatherAreaRecord::wind0turb), v.wind0turb);

        run.seed();
        // The gust draw is 1 to 100. Steady winds force 1 and gusty winds 80, giving flags 0 and
        // 1.
        v.wind0gustdraw = draw(run, 100, 1);
        if (steadyWind(s))
            v.wind0gustdraw = 1;
        else if (gustyWind(s))
            v.wind0gustdraw = 80;
        run.file.putByte(run.record(WeatherAreaRecord::wind0gust), gustFlag(v.wind0gustdraw));
    }

    run.seed();
    // The seeded speed is 0 to 7. Condition "c" adds a severe draw. Wind letters d to f replace
    // the speed with 10 to 14, and g to i with 15 to 19. Letters a to c add 12 under condition
    // "d". Real weather uses the reported speed.
    v.windspeed0area1 = draw(run, 8);
    if (rw) {
        v.windspeed0area1 = run.report().rwwindspeed;
    } else {
        if (s.conditionsetting == "c")
            v.windspeed0area1 += draw(run, rules.severeSpeedRange);
        if (oneOf(s.windsetting, "def"))
            v.windspeed0area1 = draw(run, 5, 10);
        else if (oneOf(s.windsetting, "ghi"))
            v.windspeed0area1 = draw(run, 5, 15);
        else if (oneOf(s.windsetting, "abc") && s.conditionsetting == "d")
            v.windspeed0area1 += 12;
    }
    run.file.putByte(run.record(WeatherAreaRecord::wind0speed), v.windspeed0area1);

    // The surface top has a random low byte of 0 to 254, while the upper tops write 0 there. The
    // depth of 27 to 69 tens sets the high byte.
    const double depth = draw(run, 43, 27);
    const double low = draw(run, 255);
    if (rules.locationForms)
        run.weather.location.wind0top = low + 256.0 * windLayerTopHigh(depth);
    run.file.putByte(run.record(WeatherAreaRecord::wind0top), low);
    run.file.putByte(run.record(WeatherAreaRecord::wind0top + 1), windLayerTopHigh(depth));
}

void g24WindLayer1(AreaRun& run, const WindRules& rules)
{
    auto& v = run.values();
    // The turn sign is 0 or 1. Real weather first resets the surface direction from the report, so
    // the upper layers turn from the reported wind.
    const int dirsign = static_cast<int>(draw(run, 2));
    if (run.realweather())
        directionOf(run, rules, 0) = rules.locationForms ? run.report().rwwindangle : run.report().rwwindhi;
    turnLayer(run, rules, 1, dirsign, WeatherAreaRecord::wind1dir);

    v.wind1turb = upperWindTurbulence(run, draw(run, 54));
    run.file.putByte(run.record(WeatherAreaRecord::wind1turb), v.wind1turb);

    v.wind1gust = upperGust(run, draw(run, 100, 1));
    run.file.putByte(run.record(WeatherAreaRecord::wind1gust), gustFlag(v.wind1gust));

    // Each layer's speed builds on the one below; layer 1 adds 0 to 16.
    v.windspeed1area1 = v.windspeed0area1 + draw(run, 17);
    run.file.putByte(run.record(WeatherAreaRecord::wind1speed), v.windspeed1area1);

    // The top is 70 to 279 tens, and the base is copied from the surface top.
    putLayerTop(run, rules, run.weather.location.wind1top, WeatherAreaRecord::wind1top, draw(run, 210, 70),
                WeatherAreaRecord::wind1base, WeatherAreaRecord::wind0top);
}

void g25WindLayer2(AreaRun& run, const WindRules& rules)
{
    const auto& s = run.settings();
    auto& v = run.values();
    const int dirsign = static_cast<int>(draw(run, 2));
    turnLayer(run, rules, 2, dirsign, WeatherAreaRecord::wind2dir);

    // The default turbulence comes from the layer's own direction; for example, byte 200 gives
    // Int(200 / 4.7) = 42. The gust default of 60 × sign sets the flag only when the turn was
    // added.
    v.wind2turb = upperWindTurbulence(run, Int(directionOf(run, rules, 2) / 4.7));
    run.file.putByte(run.record(WeatherAreaRecord::wind2turb), v.wind2turb);

    v.wind2gust = upperGust(run, 60.0 * dirsign);
    run.file.putByte(run.record(WeatherAreaRecord::wind2gust), gustFlag(v.wind2gust));

    v.windspeed2area1 = v.windspeed1area1 + draw(run, 17);
    // Wind letters d to f add 17 to 26 instead, and g to i add 23 to 32.
    if (oneOf(s.windsetting, "def"))
        v.windspeed2area1 = v.windspeed1area1 + draw(run, 10, 17);
    else if (oneOf(s.windsetting, "ghi"))
        v.windspeed2area1 = v.windspeed1area1 + draw(run, 10, 23);
    run.file.putByte(run.record(WeatherAreaRecord::wind2speed), v.windspeed2area1);

    // The top is 280 to 629 tens, and the base is copied from layer 1's top.
    putLayerTop(run, rules, run.weather.location.wind2top, WeatherAreaRecord::wind2top, draw(run, 350, 280),
                WeatherAreaRecord::wind2base, WeatherAreaRecord::wind1top);
}

void g26WindLayer3(AreaRun& run, const WindRules& rules)
{
    auto& v = run.values();
    const int dirsign = static_cast<int>(draw(run, 2));
    turnLayer(run, rules, 3, dirsign, WeatherAreaRecord::wind3dir);

    // The default turbulence is Int(direction / 5). Speed adds 0 to 19, and the top is 630 to 1299
    // tens.
    v.wind3turb = upperWindTurbulence(run, Int(directionOf(run, rules, 3) / 5));
    run.file.putByte(run.record(WeatherAreaRecord::wind3turb), v.wind3turb);

    v.wind3gust = upperGust(run, 60.0 * dirsign);
    run.file.putByte(run.record(WeatherAreaRecord::wind3gust), gustFlag(v.wind3gust));

    v.windspeed3area1 = v.windspeed2area1 + draw(run, 20);
    run.file.putByte(run.record(WeatherAreaRecord::wind3speed), v.windspeed3area1);

    putLayerTop(run, rules, run.weather.location.wind3top, WeatherAreaRecord::wind3top, draw(run, 670, 630),
                WeatherAreaRecord::wind3base, WeatherAreaRecord::wind2top);
}

// ---- G27 to G29: visibility, empty sky, texture --------------------------------------------

int visibilityDrawPass(AreaRun& run, bool clampRandomSetting, double firstRange)
{
    const auto& s = run.settings();
    const auto& v = run.values();
    // Each later rule overwrites the step. A lower base above 2000 gives 0 to 7, and above 6000
    // gives 0 to 2. Settings e or f give 1 to 3. Visibility "b" gives 2 to 7 and "c" gives 7 to
    // 17. Condition "b" gives 0 to 4. Dry regions under "d" use their own draw, which may be
    // clamped to 1 to 18. With fscloudson, the visibility letter redraws. Snow gives 1 to 9 last.
    int step = static_cast<int>(draw(run, firstRange));
    if (v.lowerbase > 2000)
        step = static_cast<int>(draw(run, 8));
    if (v.lowerbase > 6000)
        step = static_cast<int>(draw(run, 3));
    if (fsCloudsSetting(s))
        step = static_cast<int>(draw(run, 3, 1));
    if (s.visibilitysetting == "b")
        step = 7 - static_cast<int>(draw(run, 6));
    else if (s.visibilitysetting == "c")
        step = 7 + static_cast<int>(draw(run, 11));
    if (s.conditionsetting == "b")
        step = static_cast<int>(draw(run, 5));
    if (isDryRegion(v.regionname) && s.visibilitysetting == "d")
        step = dryRegionVisibilityStep(run.rng);
    if (clampRandomSetting && s.visibilitysetting == "d")
        step = std::clamp(step, 1, 18);
    if (run.app.modes.fscloudson == 1) {
        if (s.visibilitysetting == "a")
            step = static_cast<int>(draw(run, 2, 3));
        else if (s.visibilitysetting == "b")
            step = static_cast<int>(draw(run, 5, 4));
        else if (s.visibilitysetting == "c")
            step = static_cast<int>(draw(run, 12, 6));
        else if (s.visibilitysetting == "d")
            step = static_cast<int>(draw(run, 16, 2));
    }
    if (run.snow())
        step = static_cast<int>(draw(run, 9, 1));
    return step;
}

void applyVisibilityStep(WeatherAreaValues& values, int step)
{
    // A step outside the table leaves the visibility values unchanged.
    if (step < 0 || step >= visibilityStepCount)
        return;
    const VisibilityStep& vs = visibilityStep(step);
    values.visibility = vs.word;
    values.visibilitytext = std::string(vs.text);
}

void g27Visibility(AreaRun& run)
{
    auto& v = run.values();
    constexpr int firstStep = 1, lastStep = 18;
    if (run.realweather()) {
        v.visibilityindex = static_cast<int>(run.report().rwvisclass);
    } else if (v.lowerbase == 0) {
        // No lower layer: unlimited, and the step says so too.
        v.visibilityindex = 0;
    } else {
        // Passes repeat until a step falls in 1 to 18, so a pass that gives 0 is drawn again. If
        // no pass is accepted, the step falls back to 1.
        v.visibilityindex = drawUntil(
            maxVisibilityPasses, [&run] { return visibilityDrawPass(run); },
            [](int step) { return step >= firstStep && step <= lastStep; }, firstStep);
    }
    // Step 0, set when there is no lower layer, is applied normally. Only a reported step outside
    // 1 to 18 is skipped.
    if (run.realweather() && (v.visibilityindex < firstStep || v.visibilityindex > lastStep)) {
        // A report without a step keeps what the decoder set.
    } else {
        applyVisibilityStep(v, v.visibilityindex);
    }
    run.file.putWord(run.extra(AreaExtraEntry::visibility), v.visibility);
}

void g28EmptySky(AreaRun& run)
{
    if (run.realweather())
        return;
    // Without real weather, a lower layer with a written base of 0 and no cover still gets a top
    // of 7501 to 7550.
    if (run.file.integerAt(run.record(WeatherAreaRecord::lowerbase)) == 0 && run.values().lowercover == 0)
        run.file.putInteger(run.record(WeatherAreaRecord::lowertop), draw(run, 50, 7500) + 1);
}

void g29CloudTexture(AreaRun& run, const CloudTextureSwitcher& switcher)
{
    auto& v = run.values();
    // The multi-layer flag is used once and then cleared. The switcher runs only when a clouds
    // folder is set and a switcher was given.
    if (run.weather.multilayertexture == 1)
        v.cloudtexture = "multi";
    if (!run.settings().fscloudsdir.empty() && switcher)
        switcher(v.cloudtexture);
    run.weather.multilayertexture = 0;
}

// ---- The generator -------------------------------------------------------------------------

void generatearea1(AppState& app, Random& rng, const Clock& clock, const CloudTextureSwitcher& switcher)
{
    WeatherState& weather = app.weather;
    // G1: open the working file and reset the region lookup's call counter.
    closeAllFiles(app);
    // The target is resolved against the program folder. stnopen stays true from here until the
    // image is committed.
    const auto target = resolveWinPath(app.settings.targetstnfile, app.programfolder);
    // The image starts with the layout chosen for the situation and FS version, and g3 recomputes
    // the shifts from the file itself.
    SituationImage file(target, currentLayout(weather.situation, app.modes.fs98 == 1));
    app.files.stnfile = target;
    app.files.stnopen = true;
    // Each generation starts the region lookup's call counter from zero.
    weather.regions.regioncallcount = 0;

    // The run is built for area 1, whose record and extra entries every step writes.
    AreaRun run{app, weather, rng, clock, file, 1};
    g2TitleAndDescription(run);
    g3Shifts(run);
    g4Time(run);
    g5Region(run);
    // G6 returns the season byte as finally stored, and G7 needs it for the regional temperature.
    const int season = g6Season(run);
    g7BaseTemperature(run, season);
    g8SurfaceTemperature(run);
    g9TemperatureLevels(run);
    g10OtherAreasOff(run);
    g11GroundElevation(run);
    // From here the cloud steps must keep this order. The lower type leads to the base, then the
    // top, then the storm and the cover; the upper layer follows, and only then pressure, winds
    // and visibility, which read those results.
    g12CloudMode(run);
    g13LowerType(run);
    g14LowerBase(run);
    g15ReportedLayers(run);
    g16LowerTop(run);
    g17Thunderstorm(run);
    g18LowerCover(run);
    g19UpperTypeAndBase(run);
    g20UpperTop(run);
    g21UpperCover(run);
    g22Pressure(run);
    g23SurfaceWind(run);
    g24WindLayer1(run);
    g25WindLayer2(run);
    g26WindLayer3(run);
    g27Visibility(run);
    g28EmptySky(run);
    g29CloudTexture(run, switcher);

    // G30: write the patch and close the file.
    file.commit();
    // The open flag is cleared only after the image has been committed.
    app.files.stnopen = false;
}

}  // namespace zr
