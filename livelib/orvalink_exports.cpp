// The 31 exports: each forwards to the one LiveWeather of the loaded library.
#include "livelib/orvalink.h"

#include <memory>

#include "livelib/live_weather.h"

namespace {

// Builds the platform and the LiveWeather on the first call of any export and keeps both until the
// library unloads; C++ makes this first-time setup thread-safe, so a second caller waits for it.
zr::LiveWeather& live() {
    // Declared before weather, so it is built first and destroyed last, and the reference that
    // weather holds stays valid the whole time.
    static std::unique_ptr<zr::IpcPlatform> platform = zr::makeSystemIpcPlatform();
    static zr::LiveWeather weather(*platform);
    return weather;
}

}  // namespace

extern "C" {

// The export marking comes from the declarations in orvalink.h, which carry it only when
// ORVALINK_BUILDING is defined while compiling this file; these definitions must keep the same
// calling convention.
double ORVALINK_CALL get_MagVar(void) { return live().get_MagVar(); }
double ORVALINK_CALL get_TAS(void) { return live().get_TAS(); }
double ORVALINK_CALL get_alt(void) { return live().get_alt(); }
double ORVALINK_CALL get_curr_hdg(void) { return live().get_curr_hdg(); }
double ORVALINK_CALL get_curr_lat(void) { return live().get_curr_lat(); }
double ORVALINK_CALL get_curr_lon(void) { return live().get_curr_lon(); }
double ORVALINK_CALL get_data(void) { return live().get_data(); }
double ORVALINK_CALL get_wind0Dir(void) { return live().get_wind0Dir(); }
double ORVALINK_CALL get_wind0Spd(void) { return live().get_wind0Spd(); }
double ORVALINK_CALL get_wind1Dir(void) { return live().get_wind1Dir(); }
double ORVALINK_CALL get_wind1Floor(void) { return live().get_wind1Floor(); }
double ORVALINK_CALL get_wind1Spd(void) { return live().get_wind1Spd(); }
double ORVALINK_CALL get_wind2Dir(void) { return live().get_wind2Dir(); }
double ORVALINK_CALL get_wind2Floor(void) { return live().get_wind2Floor(); }
double ORVALINK_CALL get_wind2Spd(void) { return live().get_wind2Spd(); }
double ORVALINK_CALL get_wind3Dir(void) { return live().get_wind3Dir(); }
double ORVALINK_CALL get_wind3Floor(void) { return live().get_wind3Floor(); }
double ORVALINK_CALL get_wind3Spd(void) { return live().get_wind3Spd(); }

// Passes the count through unchanged; handling of zero or a negative number is left to
// LiveWeather.
int32_t ORVALINK_CALL sleep_secs(int32_t seconds) { return live().sleep_secs(seconds); }

int32_t ORVALINK_CALL upd_APAlt(double feet) { return live().upd_APAlt(feet); }
int32_t ORVALINK_CALL upd_APHead(double heading) { return live().upd_APHead(heading); }
// Arguments go through in the order of the C prototype; swapping two of the same type would still
// compile.
int32_t ORVALINK_CALL upd_Tstorm(int32_t base, int32_t top, double coverage, int32_t deviation, int32_t fifth,
                                 int32_t sixth, double seventh) {
    return live().upd_Tstorm(base, top, coverage, deviation, fifth, sixth, seventh);
}
int32_t ORVALINK_CALL upd_cloud1(int32_t base, int32_t top, double coverage, int32_t deviation, int32_t fifth,
                                 int32_t sixth, double seventh) {
    return live().upd_cloud1(base, top, coverage, deviation, fifth, sixth, seventh);
}
int32_t ORVALINK_CALL upd_cloud2(int32_t base, int32_t top, double coverage, int32_t deviation, int32_t fifth,
                                 int32_t sixth, double seventh) {
    return live().upd_cloud2(base, top, coverage, deviation, fifth, sixth, seventh);
}
int32_t ORVALINK_CALL upd_temps(int32_t altitude1, int32_t temperature1, int32_t altitude2, int32_t temperature2,
                                int32_t altitude3, int32_t temperature3, int32_t altitude4, int32_t temperature4,
                                double pressure) {
    // Nine arguments, with the altitude and temperature pairs interleaved exactly as in the
    // prototype.
    return live().upd_temps(altitude1, temperature1, altitude2, temperature2, altitude3, temperature3, altitude4,
                            temperature4, pressure);
}
int32_t ORVALINK_CALL upd_test(int32_t feet) { return live().upd_test(feet); }
int32_t ORVALINK_CALL upd_visib(double miles) { return live().upd_visib(miles); }
// Wind layer 0 has only a depth, no floor or ceiling, so it has its own signature.
int32_t ORVALINK_CALL upd_wind0(int32_t depth, int32_t speed, double direction, double turbulence, int32_t gust) {
    return live().upd_wind0(depth, speed, direction, turbulence, gust);
}
// Layers 1 to 3 share one argument list and differ only in the LiveWeather method they reach.
int32_t ORVALINK_CALL upd_wind1(int32_t floor, double ceiling, int32_t speed, double direction, double turbulence,
                                int32_t gust) {
    return live().upd_wind1(floor, ceiling, speed, direction, turbulence, gust);
}
int32_t ORVALINK_CALL upd_wind2(int32_t floor, double ceiling, int32_t speed, double direction, double turbulence,
                                int32_t gust) {
    return live().upd_wind2(floor, ceiling, speed, direction, turbulence, gust);
}
int32_t ORVALINK_CALL upd_wind3(int32_t floor, double ceiling, int32_t speed, double direction, double turbulence,
                                int32_t gust) {
    return live().upd_wind3(floor, ceiling, speed, direction, turbulence, gust);
}

}  // extern "C"
