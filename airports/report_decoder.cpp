/*
 * Maps a visibility to a step from 0 to 18 and passes a report line to the SA or METAR decoder.
 */
#include "airports/report_decoder.h"

namespace zr {

int visibilityStepOf(double value, double scale)
{
    static constexpr double bounds[] = {0, 40, 30, 20, 15, 10, 7, 5, 4, 3, 2, 1.5, 1, 0.75, 0.5, 0.375, 0.25, 0.125};
    int step = 0;
    // Steps rise as visibility falls. With scale 1, a value of 6 passes every bound down to 7,
    // giving step 6; anything above 40 stays at 0.
    for (int s = 1; s <= 17; ++s)
        if (value <= bounds[s] * scale)
            step = s;
    if (value < 0.0625 * scale)
        step = 18;
    return step;
}

DecodedReport decodeReport(std::string_view line, ReportFormat format, Random& rng, const Clock& clock)
{
    if (format == ReportFormat::SaFormat)
        return decodeSa(line, rng, clock);
    return decodeMetar(line, format, rng, clock);
}

}  // namespace zr
