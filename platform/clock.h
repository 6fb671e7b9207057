// Time of day and calendar date, as the runtime's Timer, Date and Time give them.
#pragma once

namespace zr {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    double fraction = 0;  // part of the current second, for Timer
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    // Seconds since midnight (with the fraction of the current second).
    double Timer() const;
};

// The local time of this machine.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

}  // namespace zr
