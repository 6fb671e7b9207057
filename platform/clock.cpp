/*
 * Clock::Timer turns whatever now() gives into seconds since midnight, so 13:05:07.25 gives
 * 47107.25. SystemClock fills a DateTime from one system_clock reading through localtime_r, so
 * date, time and fraction all describe the same instant.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace zr {

double Clock::Timer() const
{
    DateTime t = now();
    return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction;
}

DateTime SystemClock::now() const
{
    using namespace std::chrono;
    auto tp = system_clock::now();
    std::time_t tt = system_clock::to_time_t(tp);
    std::tm tm{};
    localtime_r(&tt, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    auto ms = duration_cast<milliseconds>(tp.time_since_epoch()).count() % 1000;
    // The runtime's Timer moves in hundredths of a second.
    d.fraction = static_cast<double>(ms / 10) / 100.0;
    return d;
}

}  // namespace zr
