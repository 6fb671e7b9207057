// The live-weather library's routines as the program calls them. The program's own
// implementation loads the library from the program folder at the first call; tests use
// a recording fake. Units and results are the library's: getters return 1.0 when no
// simulator runs and 9992.0 when it did not answer.
#pragma once

#include <cstdint>

namespace zr {

// An abstract interface, so a caller can be given any implementation. The upd_ routines and
// sleep_secs return std::int32_t, and this interface gives those results no meaning of its own.
class LiveLink {
public:
    // The virtual destructor lets an owner holding a LiveLink pointer delete the implementation
    // correctly.
    virtual ~LiveLink() = default;

    virtual double get_MagVar() = 0;
    virtual double get_TAS() = 0;
    virtual double get_alt() = 0;
    virtual double get_curr_hdg() = 0;
    virtual double get_curr_lat() = 0;
    virtual double get_curr_lon() = 0;
    virtual double get_data() = 0;
    // Layer 0 has only a direction and a speed getter. Layers 1 to 3 also have a floor getter.
    virtual double get_wind0Dir() = 0;
    virtual double get_wind0Spd() = 0;
    virtual double get_wind1Dir() = 0;
    virtual double get_wind1Floor() = 0;
    virtual double get_wind1Spd() = 0;
    virtual double get_wind2Dir() = 0;
    virtual double get_wind2Floor() = 0;
    virtual double get_wind2Spd() = 0;
    virtual double get_wind3Dir() = 0;
    virtual double get_wind3Floor() = 0;
    virtual double get_wind3Spd() = 0;
    // The seconds and the result use std::int32_t, so their width is 32 bits whatever size int has
    // on the platform.
    virtual std::int32_t sleep_secs(std::int32_t seconds) = 0;
    virtual std::int32_t upd_APAlt(double feet) = 0;
    virtual std::int32_t upd_APHead(double heading) = 0;
    // upd_Tstorm, upd_cloud1 and upd_cloud2 share the same seven-parameter form. The last three
    // parameters are named only by their position.
    virtual std::int32_t upd_Tstorm(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                                    std::int32_t fifth, std::int32_t sixth, double seventh) = 0;
    virtual std::int32_t upd_cloud1(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                                    std::int32_t fifth, std::int32_t sixth, double seventh) = 0;
    virtual std::int32_t upd_cloud2(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                                    std::int32_t fifth, std::int32_t sixth, double seventh) = 0;
    // Takes four altitude and temperature pairs in order, followed by a single pressure value.
    virtual std::int32_t upd_temps(std::int32_t altitude1, std::int32_t temperature1, std::int32_t altitude2,
                                   std::int32_t temperature2, std::int32_t altitude3, std::int32_t temperature3,
                                   std::int32_t altitude4, std::int32_t temperature4, double pressure) = 0;
    virtual std::int32_t upd_test(std::int32_t feet) = 0;
    virtual std::int32_t upd_visib(double miles) = 0;
    // Layer 0 is given a depth, while upd_wind1 to upd_wind3 take a floor and a ceiling. Only
    // layer 0 lacks a ceiling parameter.
    virtual std::int32_t upd_wind0(std::int32_t depth, std::int32_t speed, double direction, double turbulence,
                                   std::int32_t gust) = 0;
    virtual std::int32_t upd_wind1(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                                   double turbulence, std::int32_t gust) = 0;
    virtual std::int32_t upd_wind2(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                                   double turbulence, std::int32_t gust) = 0;
    virtual std::int32_t upd_wind3(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                                   double turbulence, std::int32_t gust) = 0;
};

}  // namespace zr
