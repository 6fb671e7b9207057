/*
 * Checks the airport list file text: parsing it into airport lines, reading it with range checks
 * that leave out lines by line number, writing lines back with CR LF and an end line, and deriving
 * the .zlt file name.
 */
#include "airports/list_file.h"

#include <gtest/gtest.h>

namespace zr {
namespace {

// Lines may end in CR LF, a lone CR or a lone LF. Empty lines and lines reading exactly "end" are
// dropped, and reading goes on after an end line.
TEST(ListFile, ReadsEveryLineButEmptyOnesAndEndIncludingThoseAfterEnd)
{
    std::string text = "B,N1,E1,0, ,\r\n\r\nend\r\nA,N2,E2,0, ,\rC,N3,E3,0, ,\n\nend\r\nD,N4,E4,0, ,";
    EXPECT_EQ(parseAirportListFile(text),
              (std::vector<std::string>{"B,N1,E1,0, ,", "A,N2,E2,0, ,", "C,N3,E3,0, ,", "D,N4,E4,0, ,"}));
    EXPECT_TRUE(parseAirportListFile("").empty());
    EXPECT_TRUE(parseAirportListFile("end\r\n").empty());
    // Only a line that is exactly "end" is the end line.
    EXPECT_EQ(parseAirportListFile("end \r\nEnd\r\n"), (std::vector<std::string>{"end ", "End"}));
}

TEST(ListFile, LinesWithValuesBeyondTheStoresAreLeftOutByLineNumber)
{
    std::string text = "A,N500000,E0080000,100,128.40,\r\n\r\nEvil Field,N472000,E5E60000,1000,118.10,\r\n"
                       "B,N1,E1,0, ,\nHigh,N1,E1,99999, ,\rend\r\nNorth,N950000,E0,0, ,\r\n";
    ListFileReadResult r = readAirportListFile(text);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"A,N500000,E0080000,100,128.40,", "B,N1,E1,0, ,"}));
    ASSERT_EQ(r.leftOut.count(), 3u);
    const std::vector<LeftOutAirport>& left = r.leftOut.first();
    EXPECT_EQ(left[0].number, 3u);
    EXPECT_EQ(left[0].text, "Evil Field,N472000,E5E60000,1000,118.10,");
    EXPECT_EQ(left[0].fault, AirportLineFault::Position);
    EXPECT_EQ(left[1].number, 5u);
    EXPECT_EQ(left[1].fault, AirportLineFault::Elevation);
    EXPECT_EQ(left[2].number, 7u);
    EXPECT_EQ(left[2].fault, AirportLineFault::Position);
    // The plain parse keeps every line, for a save and read back.
    EXPECT_EQ(parseAirportListFile(text).size(), 5u);
}

TEST(ListFile, TextHasCrLfLinesAndEnd)
{
    // Even an empty list gets the end line.
    EXPECT_EQ(airportListFileText({}), "end\r\n");
    EXPECT_EQ(airportListFileText({"A,N1,E1,0, ,", "B,N2,E2,5,128.40,90"}), "A,N1,E1,0, ,\r\nB,N2,E2,5,128.40,90\r\nend\r\n");
}

// The last three characters become lower-case zlt, so both BGL and ZLT end as zlt.
TEST(ListFile, TargetReplacesTheLastThreeCharacters)
{
    EXPECT_EQ(zltTarget("C:\\FS98\\SCENERY\\WORLDAFD.BGL"), "C:\\FS98\\SCENERY\\WORLDAFD.zlt");
    EXPECT_EQ(zltTarget("/fs/scenery/mine.zlt"), "/fs/scenery/mine.zlt");
    EXPECT_EQ(zltTarget("/fs/scenery/list.ZLT"), "/fs/scenery/list.zlt");
}

}  // namespace
}  // namespace zr
