/*
 * Drives a live run through LiveLink. start repeats a window refresh, ipweatherloop, a wait of
 * passSeconds and a yield, and it ends only by exception. ipweatherloop either hands over to the
 * en-route routine (airportsetting "a") or repeats livePass for good. Each pass sends
 * temperatures, clouds, visibility, storm and winds: at leg 0 as the stored location values, later
 * as ramp values stepped toward their targets. It then measures the distance to the current route
 * location and advances the leg once more than half of that leg's start distance is covered. stop
 * and exit only set stopcreating (after restoring the cloud texture), and the loop throws
 * LiveRunStopped at its next check after a yield.
 */
#include "live/live_loop.h"

#include <cmath>

#include "airports/distance.h"
#include "live/live_ramps.h"
#include "livelib/orvalink.h"
#include "platform/ui.h"
#include "platform/vbmath.h"
#include "weather/units.h"

namespace zr {

namespace {

// What the library's getters answer when the simulator did not answer after their attempts.
constexpr double noAnswerValue = ORVALINK_NO_ANSWER;
// Until the first leg advance the departure's weather is sent as stored; from leg 1 on the
// ramped values are sent.
constexpr int firstRampedLeg = 1;
constexpr double noVisibilityMiles = 40;   // a generator visibility of 0 becomes this
constexpr double enrouteBeyondKm = 100;
constexpr std::int32_t stormTopFeet = 35000;
constexpr std::int32_t stormFifth = 10;
constexpr std::int32_t stormSixth = 1;
constexpr double thunderstormType = 10;   // lower cloud type of a location with a thunderstorm
// Shower rule: a draw of 1 to under 11 above 6, below these heights.
constexpr double showerDrawAbove = 6;
constexpr double showerBaseBelowFeet = 20000;
constexpr double showerAltitudeBelowFeet = 12000;
constexpr double showerVisibilityRange = 5;
constexpr double showerVisibilityLeast = 0.1;

// A value passed to the library as a 32-bit integer: the nearest whole number, halves to even.
std::int32_t whole(double x) { return NearestLong(x); }
// Int, passed as a 32-bit integer.
std::int32_t floorWhole(double x) { return NearestLong(Int(x)); }

// The whole number x holds, as text without blanks.
std::string integerText(double x)
{
    // Non-finite values become "0" before the cast, because converting NaN or infinity to an
    // integer is undefined. The cast truncates toward zero.
    if (!std::isfinite(x))
        return "0";
    return std::to_string(static_cast<long long>(x));
}

// Left-pads with zeros up to width; longer text is returned as is. For example, "7" at width 3
// becomes "007".
std::string padded(const std::string& text, std::size_t width)
{
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

}  // namespace

LiveRun::LiveRun(AppState& state, LiveLink& link, Random& rng, const Clock& clock, LiveWindowHooks& window,
                 LiveRunSeams& seams)
    : state_(state), link_(link), rng_(rng), clock_(clock), window_(window), seams_(seams)
{
}

int LiveRun::routecount() const { return state_.airportchoice.routecount; }

// Clamps the index into the route array, so entry(-1) reads entry 0 and an index past the end
// reads the last stored entry.
const RouteLocation& LiveRun::entry(int index) const
{
    if (index < 0)
        index = 0;
    if (index >= routeEntries)
        index = routeEntries - 1;
    return state_.live.route[static_cast<std::size_t>(index)];
}

void LiveRun::load()
{
    view_.command1Enabled = false;
    view_.Label16 = std::string(readyInstruction);
}

// running_ guards against a second start and tells exit whether a loop is waiting to notice the
// flag. Stopping clears running_ and leads to ProgramEnd. Any other exception clears it and
// propagates, so start never returns normally.
void LiveRun::start()
{
    if (running_)
        return;
    LiveRunState& run = state_.live.run;
    running_ = true;
    run.stopcreating = 0;
    view_.command2Enabled = false;
    view_.command1Enabled = true;
    view_.Label16 = std::string(runningInstruction);
    try {
        for (;;) {
            window_.refresh();
            ipweatherloop();
            link_.sleep_secs(passSeconds);
            yieldAndTest();
        }
    } catch (const LiveRunStopped&) {
        running_ = false;
    } catch (...) {
        running_ = false;
        throw;
    }
    // The run ends only by ending the program.
    throw ProgramEnd{};
}

// The restore command goes to the texture switcher before the flag is set, so FSClouds textures
// are put back even though the loop stops later.
void LiveRun::stop()
{
    if (state_.modes.fscloudson == 1) {
        state_.weather.current.cloudtexture = std::string(restoreTextureCommand);
        seams_.setcloudtexture();
    }
    state_.live.run.stopcreating = 1;
}

// With no run in progress nothing would ever test the flag, so the program ends here directly.
void LiveRun::exit()
{
    if (state_.modes.fscloudson == 1) {
        state_.weather.current.cloudtexture = std::string(restoreTextureCommand);
        seams_.setcloudtexture();
    }
    if (!running_)
        throw ProgramEnd{};
    // The run is waiting in its yield: it ends the program as soon as the yield returns.
    state_.live.run.stopcreating = 1;
}

void LiveRun::help()
{
    state_.helptopic = liveHelpTopic;
    seams_.openHelp();
}

// legstartpending makes the first distance measured on leg 0 become that leg's start distance,
// which legRule compares against. Only en-route mode returns from here; livePass ends only by
// exception.
void LiveRun::ipweatherloop()
{
    LiveRunState& run = state_.live.run;
    state_.run.liveupdating = 1;
    run.legindex = 0;
    run.legstartpending = true;
    if (state_.settings.airportsetting == "a") {
        seams_.ipenroutechanges(*this);
        return;
    }
    for (;;)
        livePass();
}

void LiveRun::yieldAndTest()
{
    window_.yield();
    if (state_.live.run.stopcreating == 1)
        throw LiveRunStopped{};
}

// Waits in slices of at most passSeconds and yields after each slice, so a stop is noticed during
// long waits. If passSeconds were 3, a wait of 7 would sleep 3, 3 and 1. A count of zero or less
// does nothing.
void LiveRun::waitAndYield(int seconds)
{
    for (int left = seconds; left > 0; left -= passSeconds) {
        link_.sleep_secs(left < passSeconds ? left : passSeconds);
        yieldAndTest();
    }
}

// enrouteran is cleared first so measureLeg can tell whether the en-route routine ran during this
// pass. The texture switcher is called before each cloud layer, and showerRule comes after
// sendVisibility so a shower's visibility replaces the ordinary one. The leg advances only from a
// measured position with the simulator answering. The ramps are reseeded after the wait and yield,
// and the stop flag is tested last.
void LiveRun::livePass()
{
    LiveRunState& run = state_.live.run;
    const int leg = run.legindex;

    run.enrouteran = 0;
    if (state_.weather.current.visibility == 0)
        state_.weather.current.visibility = noVisibilityMiles;
    window_.refresh();

    const bool stored = leg < firstRampedLeg;
    sendTemperatures(leg, stored);
    if (state_.modes.fscloudson == 1)
        seams_.setcloudtexture();
    sendCloudLayer1(leg, stored);
    sendVisibility(leg, stored);
    showerRule();
    if (state_.modes.fscloudson == 1)
        seams_.setcloudtexture();
    sendCloudLayer2(leg, stored);
    sendThunderstormLayer();
    sendSurfaceWind(leg, stored);
    sendWindLayers();
    showPassValues(leg);

    const bool measured = measureLeg();
    const bool advanced = measured && !run.simulatornoanswer && legRule();

    link_.sleep_secs(passSeconds);
    window_.yield();
    if (advanced)
        reseedRamps();
    if (run.stopcreating == 1)
        throw LiveRunStopped{};
}

// Stored mode sends the entry's values and copies them into the ramp's current values, so later
// ramping starts from what the simulator last got. Ramped mode steps only values still differing
// from their targets. The temp2 and temp3 altitudes come from the entry unramped, temperatures go
// out through floorWhole, and pressure goes out through Int.
void LiveRun::sendTemperatures(int leg, bool stored)
{
    RampValues& r = state_.live.ramps;
    const RouteLocation& e = entry(leg);
    if (stored) {
        link_.upd_temps(0, whole(e.surfacetempf), whole(e.temp1altft), whole(e.temp1f), whole(e.temp2altft),
                        whole(e.temp2f), whole(e.temp3altft), whole(e.temp3f), e.pressuremb);
        r.currentsurfacetemp = e.surfacetempf;
        r.currenttemp1alt = e.temp1altft;
        r.currenttemp1 = e.temp1f;
        r.currenttemp2 = e.temp2f;
        r.currenttemp3 = e.temp3f;
        r.currentpressure = e.pressuremb;
        return;
    }
    if (r.targetsurfacetemp != r.currentsurfacetemp)
        steptemp0(r);
    if (r.targettemp1alt != r.currenttemp1alt)
        steptemp1alt(r);
    if (r.targettemp1 != r.currenttemp1)
        steptemp1(r);
    if (r.targettemp2 != r.currenttemp2)
        steptemp2(r);
    if (r.targettemp3 != r.currenttemp3)
        steptemp3(r);
    if (r.targetpressure != r.currentpressure)
        stepbaro(r, state_.settings.barometerupdate.value(), e.pressuremb);
    link_.upd_temps(0, floorWhole(r.currentsurfacetemp), whole(r.currenttemp1alt), floorWhole(r.currenttemp1),
                    whole(e.temp2altft), floorWhole(r.currenttemp2), whole(e.temp3altft),
                    floorWhole(r.currenttemp3), Int(r.currentpressure));
}

// Each ramp step refreshes the window so the changing values show at once. Stored cover is passed
// as stored, without rounding.
void LiveRun::sendCloudLayer1(int leg, bool stored, bool wholeOctas)
{
    RampValues& r = state_.live.ramps;
    const RouteLocation& e = entry(leg);
    if (stored) {
        link_.upd_cloud1(whole(e.lowerbaseft), whole(e.lowertopft), e.lowercoveroctas, whole(e.lowerdeviation), 0, 0,
                         e.lowerlevel);
        r.currentlowerbase = e.lowerbaseft;
        r.currentlowertop = e.lowertopft;
        r.currentlowercover = e.lowercoveroctas;
        return;
    }
    if (r.targetlowerbase != r.currentlowerbase) {
        stepcloud1base(r);
        window_.refresh();
    }
    if (r.targetlowertop != r.currentlowertop) {
        stepcloud1top(r);
        window_.refresh();
    }
    if (r.targetlowercover != r.currentlowercover) {
        stepcloud1cover(r);
        window_.refresh();
    }
    // The live pass sends the cover unrounded, in tenths of an octa.
    link_.upd_cloud1(whole(r.currentlowerbase), whole(r.currentlowertop),
                     wholeOctas ? Int(r.currentlowercover) : r.currentlowercover, whole(e.lowerdeviation), 0, 0,
                     e.lowerlevel);
}

// The ramped visibility is sent every pass, even when it already equals its target.
void LiveRun::sendVisibility(int leg, bool stored)
{
    RampValues& r = state_.live.ramps;
    const RouteLocation& e = entry(leg);
    if (stored) {
        link_.upd_visib(e.visibilitymiles);
        r.currentvisibility = e.visibilitymiles;
        return;
    }
    if (r.targetvisibility != r.currentvisibility) {
        stepvisibility(r);
        window_.refresh();
    }
    link_.upd_visib(r.currentvisibility);
}

// On a no-answer reading, flags the simulator as silent and falls back to the last good altitude.
// It succeeds only if an altitude was ever read. A good reading does not clear the no-answer flag
// here.
bool LiveRun::aircraftAltitude(double& feet)
{
    LiveRunState& run = state_.live.run;
    const double alt = link_.get_alt();
    if (alt == noAnswerValue) {
        setNoAnswer(true);
        feet = run.lastaltitude;
        return run.altitudeknown;
    }
    run.altitudeknown = true;
    run.lastaltitude = alt;
    feet = alt;
    return true;
}

// The draw is taken before any other condition is checked, so the random sequence advances on
// every pass, even with showers off. The altitude is read only when all the other conditions hold.
bool LiveRun::showerDue()
{
    const RampValues& r = state_.live.ramps;
    const double draw = rng_.Rnd() * 10 + 1;
    if (state_.modes.showers != 1 || draw <= showerDrawAbove ||
        r.currentlowercover <= state_.settings.showercover.value() || r.currentlowerbase >= showerBaseBelowFeet)
        return false;
    double altitude = 0;
    return aircraftAltitude(altitude) && altitude < showerAltitudeBelowFeet;
}

// The shower visibility lies between 0.1 and 5.1 miles. It is sent after the pass's ordinary
// visibility, overriding it until the next pass.
void LiveRun::showerRule()
{
    if (!showerDue())
        return;
    LiveRunState& run = state_.live.run;
    run.showervisibility = rng_.Rnd() * showerVisibilityRange + showerVisibilityLeast;
    link_.upd_visib(run.showervisibility);
}

// Unlike layer 1, only the base step refreshes the window here.
void LiveRun::sendCloudLayer2(int leg, bool stored, bool wholeOctas)
{
    RampValues& r = state_.live.ramps;
    const RouteLocation& e = entry(leg);
    if (stored) {
        link_.upd_cloud2(whole(e.upperbaseft), whole(e.uppertopft), e.uppercoveroctas, whole(e.upperdeviation), 0, 0,
                         e.upperlevel);
        r.currentupperbase = e.upperbaseft;
        r.currentuppertop = e.uppertopft;
        r.currentuppercover = e.uppercoveroctas;
        return;
    }
    if (r.targetupperbase != r.currentupperbase) {
        stepcloud2base(r);
        window_.refresh();
    }
    if (r.targetuppertop != r.currentuppertop)
        stepcloud2top(r);
    if (r.targetuppercover != r.currentuppercover)
        stepcloud2cover(r);
    link_.upd_cloud2(whole(r.currentupperbase), whole(r.currentuppertop),
                     wholeOctas ? Int(r.currentuppercover) : r.currentuppercover, whole(e.upperdeviation), 0, 0,
                     e.upperlevel);
}

// Each location's own storm: the layer is sent when the next location's lower cloud type is a
// thunderstorm, with that location's values; otherwise the layer is cleared.
void LiveRun::sendThunderstormLayer()
{
    // A non-storm location sends an all-zero layer, so a storm from an earlier location does not
    // remain.
    const RouteLocation& e = entry(state_.live.run.legindex);
    if (e.lowertype == thunderstormType)
        link_.upd_Tstorm(whole(e.lowerbaseft), stormTopFeet, e.stormcover, whole(e.lowerdeviation), stormFifth,
                         stormSixth, e.stormintensity);
    else
        link_.upd_Tstorm(0, 0, 0, 0, 0, 0, 0);
}

// Turbulence and gust come from the entry unramped; only depth, speed and direction ramp.
void LiveRun::sendSurfaceWind(int leg, bool stored)
{
    RampValues& r = state_.live.ramps;
    const RouteLocation& e = entry(leg);
    if (stored) {
        link_.upd_wind0(whole(e.wind0topft), whole(e.wind0speed), e.wind0dir, e.wind0turb, whole(e.wind0gust));
        r.currentwind0depth = e.wind0topft;
        r.currentwind0speed = e.wind0speed;
        r.currentwind0dir = e.wind0dir;
        return;
    }
    if (r.targetwind0depth != r.currentwind0depth)
        stepwind0depth(r);
    if (r.targetwind0speed != r.currentwind0speed)
        stepwind0speed(r);
    if (r.targetwind0dir != r.currentwind0dir)
        stepwind0dir(r);
    link_.upd_wind0(whole(r.currentwind0depth), whole(r.currentwind0speed), r.currentwind0dir, e.wind0turb,
                    whole(e.wind0gust));
}

// Never ramped: each layer's floor is the top of the layer below it.
void LiveRun::sendWindLayers()
{
    // For example, layer 1 spans from the surface layer's top (wind0topft) up to wind1topft.
    const RouteLocation& e = entry(state_.live.run.legindex);
    link_.upd_wind1(whole(e.wind0topft), e.wind1topft, whole(e.wind1speed), e.wind1dir, e.wind1turb,
                    whole(e.wind1gust));
    link_.upd_wind2(whole(e.wind1topft), e.wind2topft, whole(e.wind2speed), e.wind2dir, e.wind2turb,
                    whole(e.wind2gust));
    link_.upd_wind3(whole(e.wind2topft), e.wind3topft, whole(e.wind3speed), e.wind3dir, e.wind3turb,
                    whole(e.wind3gust));
}

void LiveRun::showPassValues(int leg)
{
    const RouteLocation& e = entry(leg);
    const RampValues& r = state_.live.ramps;
    view_.Text[9] = shownNumber(state_.live.run.changeelapsed);
    view_.Text[1] = shownNumber(e.visibilitymiles);
    view_.Text[5] = shownNumber(e.pressuremb);
    view_.Text[6] = shownNumber(r.targetlowerbase);
    view_.Text[7] = shownNumber(r.currentlowerbase);
    view_.Text[4] = shownNumber(link_.get_alt());
    view_.Text[2] = shownNumber(link_.get_curr_lon());
    view_.Text[3] = shownNumber(link_.get_curr_lat());
}

// The window is refreshed only when the shown state changes, not on every call.
void LiveRun::setNoAnswer(bool noAnswer)
{
    state_.live.run.simulatornoanswer = noAnswer;
    if (view_.simulatornoanswer != noAnswer) {
        view_.simulatornoanswer = noAnswer;
        window_.refresh();
    }
}

bool LiveRun::ipreadposition()
{
    LiveRunState& run = state_.live.run;
    double lat = link_.get_curr_lat();
    if (lat == noAnswerValue) {
        setNoAnswer(true);
        return false;
    }
    double lon = link_.get_curr_lon();
    if (lon == noAnswerValue) {
        setNoAnswer(true);
        return false;
    }
    setNoAnswer(false);
    run.positionknown = true;

    run.posewletter = lon < 0 ? "W" : "E";
    run.posnsletter = lat < 0 ? "S" : "N";
    lat = std::fabs(lat);
    lon = std::fabs(lon);
    run.poslatdeg = Int(lat);
    run.poslatmin = Int(60 * (lat - run.poslatdeg));
    run.poslatsec = Int(60 * (60 * (lat - run.poslatdeg) - run.poslatmin));
    run.poslondeg = Int(lon);
    run.poslonmin = Int(60 * (lon - run.poslondeg));
    run.poslonsec = Int(60 * (60 * (lon - run.poslondeg) - run.poslonmin));

    run.poslatdegtext = padded(integerText(run.poslatdeg), 2);
    run.poslatmintext = padded(integerText(run.poslatmin), 2);
    run.poslatsectext = padded(integerText(run.poslatsec), 2);
    run.poslondegtext = padded(integerText(run.poslondeg), 3);
    run.poslonmintext = padded(integerText(run.poslonmin), 2);
    run.poslonsectext = padded(integerText(run.poslonsec), 2);

    run.deplat = run.posnsletter + run.poslatdegtext + run.poslatmintext + run.poslatsectext;
    run.deplon = run.posewletter + run.poslondegtext + run.poslonmintext + run.poslonsectext;
    view_.Text[10] = run.deplat;
    view_.Text[11] = run.deplon;
    return true;
}

// With fallBack, an empty latitude or longitude in the current entry is taken from the previous
// entry; leg 0 has no fallback. Text[13] shows the leg number run together with the destination
// latitude.
void LiveRun::measureDistance(bool fallBack)
{
    LiveRunState& run = state_.live.run;
    const int leg = run.legindex;
    const RouteLocation& e = entry(leg);
    run.destlat = e.lat;
    run.destlon = e.lon;
    if (fallBack && leg > 0) {
        if (run.destlat.empty())
            run.destlat = entry(leg - 1).lat;
        if (run.destlon.empty())
            run.destlon = entry(leg - 1).lon;
    }
    view_.Text[13] = std::to_string(leg) + run.destlat;

    DistanceValues d;
    d.deplat = run.deplat;
    d.deplon = run.deplon;
    d.destlat = run.destlat;
    d.destlon = run.destlon;
    ipdistancecalc(d);
    run.legdistance = d.distancekm;
    run.legdistancemiles = statuteMiles(run.legdistance);
    view_.Text[12] = distanceCaption(run.legdistance);
}

// Measures from the last known position even when the latest read failed; it gives up only if no
// position was ever read. The first measurement after a leg start records legstartdistance.
// En-route changes run when more than half of firstlegdistance remains (setting "c") and, for
// every setting, beyond 100 km. If enrouteran is then 1, the mark is cleared and the leg is
// measured again from the new position.
bool LiveRun::measureLeg()
{
    LiveRunState& run = state_.live.run;
    for (;;) {
        ipreadposition();
        if (!run.positionknown)
            return false;  // nothing to measure from yet; the leg start waits for a position
        measureDistance(true);
        if (run.legstartpending)
            run.legstartdistance = run.legdistance;
        run.legstartpending = false;
        if (state_.settings.airportsetting == "c" && run.legdistance > state_.live.firstlegdistance / 2)
            seams_.ipenroutechanges(*this);
        view_.Text[22] = shownNumber(state_.live.firstlegdistance);
        if (run.legdistance > enrouteBeyondKm)
            seams_.ipenroutechanges(*this);
        if (run.enrouteran != 1)
            return true;
        run.enrouteran = 0;
    }
}

// The leg advances when more than half of the start distance has been covered. With a start of 80
// km, 35 km left gives 45 > 40 and advances; 41 km left gives 39 and does not. There is at most
// one advance per pass, and never beyond entry count - 1.
bool LiveRun::legRule()
{
    LiveRunState& run = state_.live.run;
    const int count = routecount();
    bool advanced = false;
    if (run.legindex < count - 1 && (run.legstartdistance - run.legdistance) > run.legstartdistance / 2) {
        ++run.legindex;
        run.legstartpending = true;
        advanced = true;
    }
    if (run.legindex > count)
        run.legindex = count;
    if (run.legindex == count)
        run.legstartpending = false;
    return advanced;
}

// Each ramp restarts at the previous location's stored value and heads for the next location's. A
// ramp that had not reached its target therefore restarts from the stored value, not from where it
// had got to. Upper winds and the temp2 and temp3 altitudes are not reseeded.
void LiveRun::reseedRamps()
{
    const int leg = state_.live.run.legindex;
    const RouteLocation& next = entry(leg);
    const RouteLocation& previous = entry(leg - 1);
    RampValues& r = state_.live.ramps;
    auto seed = [](double& target, double& current, double to, double from) {
        target = to;
        current = from;
    };
    seed(r.targetlowerbase, r.currentlowerbase, next.lowerbaseft, previous.lowerbaseft);
    seed(r.targetlowertop, r.currentlowertop, next.lowertopft, previous.lowertopft);
    seed(r.targetlowercover, r.currentlowercover, next.lowercoveroctas, previous.lowercoveroctas);
    seed(r.targetvisibility, r.currentvisibility, next.visibilitymiles, previous.visibilitymiles);
    seed(r.targetupperbase, r.currentupperbase, next.upperbaseft, previous.upperbaseft);
    seed(r.targetuppertop, r.currentuppertop, next.uppertopft, previous.uppertopft);
    seed(r.targetuppercover, r.currentuppercover, next.uppercoveroctas, previous.uppercoveroctas);
    seed(r.targetwind0depth, r.currentwind0depth, next.wind0topft, previous.wind0topft);
    seed(r.targetwind0speed, r.currentwind0speed, next.wind0speed, previous.wind0speed);
    seed(r.targetwind0dir, r.currentwind0dir, next.wind0dir, previous.wind0dir);
    seed(r.targetsurfacetemp, r.currentsurfacetemp, next.surfacetempf, previous.surfacetempf);
    seed(r.targettemp1alt, r.currenttemp1alt, next.temp1altft, previous.temp1altft);
    seed(r.targettemp1, r.currenttemp1, next.temp1f, previous.temp1f);
    seed(r.targettemp2, r.currenttemp2, next.temp2f, previous.temp2f);
    seed(r.targettemp3, r.currenttemp3, next.temp3f, previous.temp3f);
    seed(r.targetpressure, r.currentpressure, next.pressuremb, previous.pressuremb);
}

}  // namespace zr
