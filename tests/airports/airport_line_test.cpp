/*
 * Checks the airport line validator against the ranges its stores can hold, each table case
 * carrying its reason, line and expected fault. The reader test applies the same limits to values
 * already converted to metres and longitude units. The last test checks that LeftOutAirports
 * counts every addition but keeps only the first kept entries.
 */
#include "airports/airport_line.h"

#include <gtest/gtest.h>

namespace zr {
namespace {

using F = AirportLineFault;

TEST(AirportLineFault, ValuesThatTheStoresCannotHoldMakeABadLine)
{
    // The last case shows the order of checks: latitude 95 degrees and elevation 99999 are both
    // out of range, yet Position is the fault reported. The case "high" shows that text which is
    // no number is not an elevation fault.
    struct Case {
        const char* why;
        const char* line;
        F fault;
    } cases[] = {
        {"an ordinary line", "Alpha,N500000,E0080000,100,128.40,90", F::None},
        {"the placeholder", "NOWHERE,S890000,W1790000,0,128.40,", F::None},
        {"the notice line", "No airport information in this .BGL ...", F::None},
        {"short parts read 0", "B,N1,E1,0, ,", F::None},
        {"both poles and the antimeridian", "P,N900000,W1800000,0, ,", F::None},
        {"south pole, east", "P,S900000,E1800000,0, ,", F::None},
        {"seconds written 60 at the limits", "P,N895960,E1795960,0, ,", F::None},
        {"an exponent in the longitude degrees", "Evil Field,N472000,E5E60000,1000,118.10,", F::Position},
        {"the shortest such line", ",,25E6", F::Position},
        {"a longitude beyond a long", "X,N000000,E9E90000,0, ,", F::Position},
        {"one second beyond the pole", "X,N900001,E0000000,0, ,", F::Position},
        {"latitude degrees 99", "X,S990000,E0000000,0, ,", F::Position},
        {"minutes carry past the pole", "X,N899900,E0000000,0, ,", F::Position},
        {"one second beyond 180", "X,N000000,W1800001,0, ,", F::Position},
        {"longitude degrees 999", "X,N000000,E9990000,0, ,", F::Position},
        {"highest elevation", "X,N1,E1,32767, ,", F::None},
        {"lowest elevation", "X,N1,E1,-32768, ,", F::None},
        {"elevation one above", "X,N1,E1,32768, ,", F::Elevation},
        {"elevation one below", "X,N1,E1,-32769, ,", F::Elevation},
        {"elevation with an exponent", "X,N1,E1,3E9, ,", F::Elevation},
        {"elevation that is no number", "X,N1,E1,high, ,", F::None},
        {"heading 0", "X,N1,E1,0, ,0", F::None},
        {"heading 360", "X,N1,E1,0, ,360", F::None},
        {"heading beyond a circle", "X,N1,E1,0, ,361", F::Heading},
        {"negative heading", "X,N1,E1,0, ,-1", F::Heading},
        {"heading with an exponent", "X,N1,E1,0, ,1E10", F::Heading},
        {"position checked before elevation", "X,N950000,E1,99999, ,", F::Position},
    };
    // EXPECT_EQ does not stop at a mismatch, so one run reports every failing case together with
    // its reason.
    for (const Case& c : cases)
        EXPECT_EQ(airportLineFault(c.line), c.fault) << c.why << ": " << c.line;
}

TEST(AirportLineFault, ReaderValuesUseTheSameLimits)
{
    // 90 degrees are 10001750 metres, 180 degrees 2^23 longitude units.
    EXPECT_EQ(airportValuesFault(10001750, 8388608, 0), F::None);
    EXPECT_EQ(airportValuesFault(-10001750, 0, 0), F::None);
    // Two metres past the 90-degree limit of 10001750 gives Position.
    EXPECT_EQ(airportValuesFault(10001752, 0, 0), F::Position);
    // One unit past 8388608 gives Position.
    EXPECT_EQ(airportValuesFault(0, 8388609, 0), F::Position);
    EXPECT_EQ(airportValuesFault(0, 0, 32767), F::None);
    // One below the lowest value a short holds, as in the line cases.
    EXPECT_EQ(airportValuesFault(0, 0, -32769), F::Elevation);
}

TEST(LeftOutAirports, CountsAllAndKeepsTheFirstFew)
{
    LeftOutAirports left;
    EXPECT_TRUE(left.empty());
    // Adding kept + 3 lines, numbered from 1, overflows the kept list by three.
    for (std::size_t i = 1; i <= LeftOutAirports::kept + 3; ++i)
        left.add(i, "line " + std::to_string(i), F::Position);
    EXPECT_EQ(left.count(), LeftOutAirports::kept + 3);
    ASSERT_EQ(left.first().size(), LeftOutAirports::kept);
    // The last kept entry has number kept, so the first entries are kept, not the latest.
    EXPECT_EQ(left.first().back().number, LeftOutAirports::kept);
    EXPECT_EQ(left.first().front().text, "line 1");
}

}  // namespace
}  // namespace zr
