/*
 * Tests the lookups in an airport names file of fixed 30-byte records: the station name found by a
 * code, the search that keeps its place between calls, and the padding of a short last record.
 */
#include "airports/airport_names.h"

#include <gtest/gtest.h>

namespace zr {
namespace {

// Records of 30 bytes: code, name padded to 19, and 7 bytes the lookup never reads as a field.
std::string record(std::string code, std::string name, std::string tail = "#######")
{
    // Each field is padded or cut to its width: 4 bytes of code, 19 of name, 7 of tail.
    code.resize(4, ' ');
    name.resize(19, ' ');
    tail.resize(7, '#');
    return code + name + tail;
}

// Four records; "kjfk" is stored in lower case and record 4's tail holds "FRANKF".
const std::string names = record("LOWW", "Wien Schwechat") + record("kjfk", "New York Kennedy") +
                          record("EDDF", "Frankfurt Main") + record("EDDM", "Muenchen", "FRANKF#");

TEST(AirportNames, StationNamesByCodeWithoutRegardToCase)
{
    // The code as stored, " - ", then the 19-byte name with its padding.
    EXPECT_EQ(stationName(names, "EDDF", false), "EDDF - Frankfurt Main     ");
    EXPECT_EQ(stationName(names, "KJFK", false), "kjfk - New York Kennedy   ");
    // SA: three letters against bytes 2-4.
    EXPECT_EQ(stationName(names, "JFK ", true), "kjfk - New York Kennedy   ");
    // An unknown code gives noNameText, while an empty names file gives no value at all.
    EXPECT_EQ(stationName(names, "XXXX", false), noNameText);
    EXPECT_EQ(stationName("", "EDDF", false), std::nullopt);
}

TEST(AirportNames, SearchShowsEachHitOnceThenStartsOver)
{
    int searchrecord = 0;
    std::string last;
    // "FRANKF" stands in record 3's name and in record 4's unread bytes.
    NameSearchResult first = searchAirportNames(names, "frankf", searchrecord, last);
    EXPECT_EQ(first.hit, "EDDF - Frankfurt Main     ");
    EXPECT_FALSE(first.ranOut);
    // The second hit is record 4, found through its tail, so the search reads past the name and
    // ignores case.
    NameSearchResult second = searchAirportNames(names, "frankf", searchrecord, last);
    EXPECT_EQ(second.hit, "EDDM - Muenchen           ");
    EXPECT_FALSE(second.ranOut);
    // No further hit: the search runs out and resets both its record number and the last hit.
    NameSearchResult third = searchAirportNames(names, "frankf", searchrecord, last);
    EXPECT_TRUE(third.ranOut);
    EXPECT_EQ(searchrecord, 0);
    EXPECT_EQ(last, "");
    NameSearchResult fourth = searchAirportNames(names, "frankf", searchrecord, last);
    EXPECT_EQ(fourth.hit, "EDDF - Frankfurt Main     ");
}

TEST(AirportNames, MissingFileRunsOutAtOnce)
{
    int searchrecord = 0;
    std::string last;
    NameSearchResult r = searchAirportNames("", "EDDF", searchrecord, last);
    EXPECT_TRUE(r.ranOut);
    EXPECT_FALSE(r.hit.has_value());
}

TEST(AirportNames, ShortLastRecordIsPadded)
{
    std::string file = names + "LOWI";
    // 124 bytes count as five records: the 4 bytes past the fourth make one.
    EXPECT_EQ(airportNameRecordCount(file), 5u);
    // Record numbers start at 1; the short record is padded with 26 zero bytes to 30.
    EXPECT_EQ(airportNameRecord(file, 5), std::string("LOWI") + std::string(26, '\0'));
    EXPECT_EQ(stationName(file, "LOWI", false), "LOWI - " + std::string(19, '\0'));
}

}  // namespace
}  // namespace zr
