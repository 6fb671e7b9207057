#include "live/enroute_changes.h"

#include "live/live_ramps.h"
#include "platform/clock.h"
#include "platform/vbmath.h"
#include "platform/vbrandom.h"
#include "weather/climate_regions.h"
#include "weather/units.h"

namespace zr {

namespace {

constexpr double enrouteBeyondKm = 100;
constexpr std::int32_t startupWaitSeconds = 30;
constexpr double startupCover = 7;     // octas of both layers at the FSClouds start-up
constexpr double fadeStep = 0.5;       // octas per 3-second step
constexpr double fadedOutBelow = 1;    // the fade-out ends when the whole octas fall below this
constexpr double fadedInAbove = 7;     // the fade-in ends when the whole octas rise above this
constexpr double fadedInCover = 7;     // every new layer ends at this cover
// Random change intervals: Int(Rnd x 8 + 5) minutes, 5 to 12.
constexpr double randomMinutesRange = 8;
constexpr double randomMinutesLeast = 5;
constexpr double secondsPerMinute = 60;
// Elapsed time below this means the timer passed midnight.
constexpr double midnightBelowSeconds = -10;
// En-route shower visibility: Int(31 x Rnd + 1) / 10, 0.1 to 3.1 miles.
constexpr double showerTenthsRange = 31;

std::int32_t whole(double x) { return NearestLong(x); }
// Metres to whole feet, rounded down.
std::int32_t feet(double metres) { return NearestLong(Int(metres * feetPerMetre)); }

double randomIntervalSeconds(Random& rng)
{
    return Int(rng.Rnd() * randomMinutesRange + randomMinutesLeast) * secondsPerMinute;
}

double enrouteShowerVisibility(Random& rng) { return Int(showerTenthsRange * rng.Rnd() + 1) / 10; }

// Step 22: the new targets from the generation, each current value set to the leg's stored
// value first when resetCurrent.
void setTargets(const GeneratedWeather& g, const RouteLocation& e, bool resetCurrent, RampValues& r)
{
    auto set = [resetCurrent](double& target, double& current, double value, double stored) {
        target = value;
        if (resetCurrent)
            current = stored;
    };
    set(r.targetlowerbase, r.currentlowerbase, feet(g.lowerbase), e.lowerbaseft);
    set(r.targetlowertop, r.currentlowertop, feet(g.lowertop), e.lowertopft);
    set(r.targetlowercover, r.currentlowercover, coverOctas(g.lowercover), e.lowercoveroctas);
    set(r.targetvisibility, r.currentvisibility, g.visibility, e.visibilitymiles);
    set(r.targetupperbase, r.currentupperbase, feet(g.upperbase), e.upperbaseft);
    set(r.targetuppertop, r.currentuppertop, feet(g.uppertop), e.uppertopft);
    set(r.targetuppercover, r.currentuppercover, coverOctas(g.uppercover), e.uppercoveroctas);
    set(r.targetwind0depth, r.currentwind0depth, feet(g.wind0top), e.wind0topft);
    set(r.targetwind0speed, r.currentwind0speed, g.windspeed0area1, e.wind0speed);
    set(r.targetwind0dir, r.currentwind0dir, g.wind0dir, e.wind0dir);
    set(r.targetsurfacetemp, r.currentsurfacetemp, fahrenheitShown(g.surfacetemp), e.surfacetempf);
    set(r.targettemp1alt, r.currenttemp1alt, feet(g.temp1alt), e.temp1altft);
    set(r.targettemp1, r.currenttemp1, fahrenheitShown(g.temp1), e.temp1f);
    set(r.targettemp2, r.currenttemp2, fahrenheitShown(g.temp2), e.temp2f);
    set(r.targettemp3, r.currenttemp3, fahrenheitShown(g.temp3), e.temp3f);
    set(r.targetpressure, r.currentpressure, Int(pressureMillibar(g.pressure)), e.pressuremb);
}

// The FSClouds start-up of a live run: both layers of the latest generation at 7 octas, each
// after its texture is in and the simulator had 30 seconds (waited a pass at a time, so that
// Stop and Exit are answered during them as in every other wait).
void fsCloudsStartup(LiveRun& run, EnrouteSeams& seams)
{
    AppState& state = run.state();
    LiveLink& link = run.link();
    const GeneratedWeather g = seams.generated();
    const RouteLocation& e = run.entry(run.routecount());
    seams.setcloudtexture();
    run.waitAndYield(startupWaitSeconds);
    link.upd_cloud1(feet(g.lowerbase), feet(g.lowertop), startupCover, whole(g.lowerdeviation), 0, 0, e.lowerlevel);
    state.weather.current.cloudtexture = g.uppertexture;
    run.waitAndYield(startupWaitSeconds);
    seams.setcloudtexture();
    link.upd_cloud2(feet(g.upperbase), feet(g.uppertop), startupCover, whole(g.upperdeviation), 0, 0, e.upperlevel);
}

// One en-route pass; false when the next location is nearer than 100 km.
bool enroutePass(LiveRun& run, EnrouteSeams& seams)
{
    AppState& state = run.state();
    LiveLink& link = run.link();
    LiveWindowView& view = run.view();
    LiveRunState& r = state.live.run;
    RampValues& ramps = state.live.ramps;
    int& changecount = state.live.changecount;
    const int leg = r.legindex;
    const bool fsclouds = state.modes.fscloudson == 1;
    const bool settingA = state.settings.airportsetting == "a";

    view.Text[21] = shownNumber(link.get_data());
    run.window().refresh();
    run.waitAndYield();

    // Before the first change the departure's weather goes out as stored on leg 0, nothing on
    // later legs; from then on the ramps move and the current values go out.
    const bool stored = changecount == 0 && leg == 0;
    const bool ramped = changecount > 0;
    const bool sends = stored || ramped;
    if (sends)
        run.sendTemperatures(leg, stored);
    if (sends && !fsclouds)
        run.sendCloudLayer1(leg, stored, true);
    if (sends)
        run.sendVisibility(leg, stored);
    view.Text[20] = shownNumber(ramps.currentvisibility);

    if (run.showerDue()) {
        r.showervisibility = enrouteShowerVisibility(run.rng());
        link.upd_visib(r.showervisibility);
    }
    if (fsclouds && state.scenery.precipitationtexture == 1 && state.modes.showers == 1) {
        r.showervisibility = enrouteShowerVisibility(run.rng());
        link.upd_visib(r.showervisibility);
    }
    view.Text[18] = shownNumber(state.settings.showercover.value());
    view.Text[19] = shownNumber(r.showervisibility);

    if (sends && !fsclouds)
        run.sendCloudLayer2(leg, stored, true);
    run.sendThunderstormLayer();
    if (sends)
        run.sendSurfaceWind(leg, stored);
    run.sendWindLayers();
    view.Text[14] = shownNumber(link.get_TAS());

    // A change made in the previous pass is counted, and the next interval starts.
    if (r.changewaiting == 0) {
        r.changestarttime = run.clock().Timer();
        ++changecount;
    }
    r.changenow = run.clock().Timer();
    const double elapsed = r.changenow - r.changestarttime;
    r.changeelapsed = elapsed;
    const double updateminutes = state.settings.updateminutes.value();
    if (updateminutes == 0) {
        r.changewaiting = elapsed < randomIntervalSeconds(run.rng()) ? 1 : 0;
        view.Text[15] = shownNumber(randomIntervalSeconds(run.rng()));
    } else {
        r.changewaiting = elapsed < secondsPerMinute * updateminutes ? 1 : 0;
    }
    // Past midnight the elapsed time turns negative: a change is made at once (in both modes,
    // so that random intervals do not stop changing for the rest of the stretch).
    if (elapsed < midnightBelowSeconds) {
        r.changestarttime = run.clock().Timer();
        ++changecount;
        r.changewaiting = 0;
    }

    view.Text[5] = shownNumber(ramps.currentpressure);
    view.Text[6] = shownNumber(ramps.targetlowerbase);
    view.Text[7] = shownNumber(ramps.currentlowerbase);
    view.Text[16] = shownNumber(ramps.targetlowercover);
    view.Text[17] = shownNumber(ramps.currentlowercover);
    view.Text[1] = shownNumber(ramps.currentvisibility);

    run.ipreadposition();
    if (r.changewaiting == 0 && r.legdistance > enrouteBeyondKm) {
        regionforposition(state);
        seams.generatelocation(run);
    }
    if (r.positionknown)
        run.measureDistance(!settingA);
    if (r.legdistance < enrouteBeyondKm)
        return false;

    view.Text[9] = shownNumber(elapsed);
    view.Text[4] = shownNumber(link.get_alt());
    view.Text[2] = shownNumber(link.get_curr_lon());
    view.Text[3] = shownNumber(link.get_curr_lat());
    view.Text[8] = std::to_string(changecount);
    if (r.changewaiting == 1)
        return true;

    setTargets(seams.generated(), run.entry(leg), changecount == 1 && !settingA, ramps);
    return true;
}

struct FadedLayer {
    double prevbase, prevtop, prevcover;  // metres, 1/256
    std::string prevtexture;
    double base, top, deviation, level;
    double& fade;  // fadelowercover or fadeuppercover
    std::int32_t (LiveLink::*send)(std::int32_t, std::int32_t, double, std::int32_t, std::int32_t, std::int32_t,
                                   double);
};

void swapLayer(LiveRun& run, EnrouteSeams& seams, const FadedLayer& layer)
{
    LiveLink& link = run.link();
    std::string& cloudtexture = run.state().weather.current.cloudtexture;
    // The new layer comes in under the texture the caller named, the old one goes out under its own.
    const std::string newTexture = cloudtexture;
    double& fade = layer.fade;
    auto send = [&](double base, double top) {
        (link.*layer.send)(feet(base), feet(top), Int(fade), whole(layer.deviation), 0, 0, layer.level);
    };
    if (layer.prevcover != 0) {
        fade = coverOctas(layer.prevcover);
        if (!layer.prevtexture.empty()) {
            cloudtexture = layer.prevtexture;
            seams.setcloudtexture();
        }
        for (;;) {
            fade -= fadeStep;
            run.waitAndYield();
            if (Int(fade) < fadedOutBelow)
                break;
            send(layer.prevbase, layer.prevtop);
        }
        fade = fadedOutBelow;
    }
    send(layer.prevbase, layer.prevtop);
    cloudtexture = newTexture;
    seams.setcloudtexture();
    fade = 0;
    for (;;) {
        fade += fadeStep;
        run.waitAndYield();
        if (Int(fade) > fadedInAbove)
            break;
        send(layer.base, layer.top);
    }
    fade = fadedInCover;
    send(layer.base, layer.top);
}

}  // namespace

GeneratedWeather generatedWeather(const WeatherState& weather)
{
    const WeatherAreaValues& v = weather.current;
    const LocationValues& l = weather.location;
    GeneratedWeather g;
    g.lowerbase = v.lowerbase;
    g.lowertop = v.lowertop;
    g.lowercover = v.lowercover;
    g.lowerdeviation = v.lowerdeviation;
    g.upperbase = v.upperbase;
    g.uppertop = v.uppertop;
    g.uppercover = v.uppercover;
    g.upperdeviation = v.upperdeviation;
    g.uppertexture = l.uppertexture;
    g.visibility = v.visibility;
    g.wind0top = l.wind0top;
    g.windspeed0area1 = v.windspeed0area1;
    g.wind0dir = l.wind0dir;
    g.surfacetemp = v.surfacetemp;
    g.temp1alt = v.temp1alt;
    g.temp1 = v.temp1;
    g.temp2 = v.temp2;
    g.temp3 = v.temp3;
    g.pressure = v.pressure;
    g.prevlowerbase = l.prevlowerbase;
    g.prevlowertop = l.prevlowertop;
    g.prevlowercover = l.prevlowercover;
    g.prevupperbase = l.prevupperbase;
    g.prevuppertop = l.prevuppertop;
    g.prevuppercover = l.prevuppercover;
    g.prevlowertexture = l.prevlowertexture;
    g.prevuppertexture = l.prevuppertexture;
    return g;
}

void regionforposition(AppState& state)
{
    const LiveRunState& r = state.live.run;
    state.weather.current.regionname = findclimateregion(r.posnsletter, r.posewletter, r.poslatdeg, r.poslondeg);
}

void ipenroutechanges(LiveRun& run, EnrouteSeams& seams)
{
    AppState& state = run.state();
    LiveRunState& r = state.live.run;
    const std::string& setting = state.settings.airportsetting;
    if (setting != "c" && r.legdistance < enrouteBeyondKm) {
        if (setting != "a")
            return;
        // In airport setting "a" nothing else measures the distance: it is measured afresh, so
        // that the changes begin once the aircraft is far from the departure.
        run.ipreadposition();
        if (!r.positionknown)
            return;
        run.measureDistance(false);
        if (r.legdistance < enrouteBeyondKm)
            return;
    }
    if (state.run.livecloudsready == 0 && state.modes.fscloudson == 1)
        fsCloudsStartup(run, seams);

    state.run.livecloudsready = 1;
    r.enrouteran = 1;
    r.changestarttime = run.clock().Timer();
    r.changewaiting = 1;
    state.live.changecount = 0;
    while (enroutePass(run, seams)) {
    }
}

void swapcloud1layer(LiveRun& run, EnrouteSeams& seams)
{
    AppState& state = run.state();
    state.scenery.precipitationtexture = 0;
    const GeneratedWeather g = seams.generated();
    swapLayer(run, seams,
              {g.prevlowerbase, g.prevlowertop, g.prevlowercover, g.prevlowertexture, g.lowerbase, g.lowertop,
               g.lowerdeviation, run.entry(run.routecount()).lowerlevel, state.live.run.fadelowercover,
               &LiveLink::upd_cloud1});
}

void swapcloud2layer(LiveRun& run, EnrouteSeams& seams)
{
    AppState& state = run.state();
    const GeneratedWeather g = seams.generated();
    swapLayer(run, seams,
              {g.prevupperbase, g.prevuppertop, g.prevuppercover, g.prevuppertexture, g.upperbase, g.uppertop,
               g.upperdeviation, run.entry(run.routecount()).upperlevel, state.live.run.fadeuppercover,
               &LiveLink::upd_cloud2});
}

}  // namespace zr
