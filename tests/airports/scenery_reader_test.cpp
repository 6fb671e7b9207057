/*
 * Checks readbglairports, which finds a section through the offset word of a scenery file's bytes
 * and turns the records from there into comma-separated airport lines. Each test builds bytes with
 * the fixtures' sceneryFile from airports, the value put in the offset word and the position where
 * the records begin. It reads them through read and compares the lines, hasSection or the leftOut
 * list. The options hold a record limit and two flags: the first flag set drops the heading field,
 * and the second cuts the scenery maker mark as list all does. sceneryAtisText is checked on its
 * own.
 */
#include "airports/scenery_reader.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "airports/airport_line.h"
#include "tests/fixtures/airport_fixtures.h"

namespace zr {
namespace {

using fixtures::SceneryAirport;

// Wraps the bytes in a ByteView without copying them again; left out, the options are
// value-initialised.
SceneryReadResult read(const std::string& bytes, SceneryReadOptions options = {})
{
    return readbglairports(ByteView(bytes), options);
}

TEST(SceneryReader, FixtureGivesItsLinesWithAndWithoutHeading)
{
    std::string file = fixtures::fixtureSceneryFile();
    // Both flags clear: the lines keep their heading field, as the fixture's heading variant does.
    SceneryReadResult r = read(file, {singleFileRecordLimit, false, false});
    EXPECT_TRUE(r.hasSection);
    EXPECT_EQ(r.lines, fixtures::fixtureSceneryLines(true, false));
    EXPECT_EQ(read(file, {singleFileRecordLimit, true, false}).lines, fixtures::fixtureSceneryLines(false, false));
}

TEST(SceneryReader, ListAllCutsTheSceneryMakerMark)
{
    EXPECT_EQ(read(fixtures::fixtureSceneryFile(), {listAllRecordLimit, true, true}).lines,
              fixtures::fixtureSceneryLines(false, true));
}

TEST(SceneryReader, SearchStartsOneByteBeforeTheSectionOffset)
{
    // The records start one byte before the offset at 66 points: they are still found.
    std::string file = fixtures::sceneryFile(fixtures::fixtureSceneryAirports(), 101, 100);
    // The offset word holds 101 and the records begin at 100.
    EXPECT_EQ(read(file).lines, fixtures::fixtureSceneryLines(false, false));
    // Two bytes before it they are not: the search runs on to the first 3 it meets.
    std::string later = fixtures::sceneryFile(fixtures::fixtureSceneryAirports(), 102, 100);
    // Only the first line is compared, since the records found from a later byte 3 need not match
    // any fixture line.
    EXPECT_NE(read(later).lines.front(), fixtures::fixtureSceneryLines(false, false).front());
}

TEST(SceneryReader, LatitudeCountsUnitsOfTwoMetres)
{
    // 556590 units are 1113180 metres: 10 degrees, not 5; 15 units more are one second more.
    SceneryAirport a{"A", 556590, 0, 0, 0, 0};
    EXPECT_EQ(read(fixtures::sceneryFile({a}, 80, 80)).lines.at(0).substr(0, 10), "A,N100101,");
    // 15 more units are 30 metres, about 0.97 of a second at 111130.554 metres to the degree (the
    // figure the departure test hands to readerLatText). 10 degrees, 1 minute and 0.72 seconds
    // thus become 1.69 seconds, and the line shows 02 where it showed 01.
    a.latitude = 556605;
    EXPECT_EQ(read(fixtures::sceneryFile({a}, 80, 80)).lines.at(0).substr(0, 10), "A,N100102,");
}

TEST(SceneryReader, NoSectionOrNoRecord)
{
    // An offset word of 0 means the file has no section.
    std::string none = fixtures::sceneryFile(fixtures::fixtureSceneryAirports(), 0, 128);
    EXPECT_FALSE(read(none).hasSection);
    EXPECT_TRUE(read(none).lines.empty());
    EXPECT_FALSE(read(std::string(69, '\x03')).hasSection);  // too short to hold the offset

    // A section without any byte 3 up to the end of the file.
    std::string noRecord(200, '\0');
    // Only the lowest byte of the offset word is set, so it points at 100; every other byte is 0,
    // and no record byte follows.
    noRecord[66] = 100;
    SceneryReadResult r = read(noRecord);
    EXPECT_TRUE(r.hasSection);
    EXPECT_TRUE(r.lines.empty());

    // Offsets outside the file, both ways.
    for (std::int32_t pointer : {-5, 1 << 30, INT32_MIN, INT32_MAX}) {
        std::string file = fixtures::sceneryFile(fixtures::fixtureSceneryAirports(), pointer, 128);
        EXPECT_TRUE(read(file).lines.empty()) << pointer;
    }
}

TEST(SceneryReader, RecordLimits)
{
    // 450 copies of one good record: more than either limit lets through.
    std::vector<SceneryAirport> many(450, fixtures::fixtureSceneryAirports()[0]);
    std::string file = fixtures::sceneryFile(many, 128, 128);
    // The reader takes 401 records under the single-file limit and 201 under the list-all limit.
    EXPECT_EQ(read(file, {singleFileRecordLimit, true, false}).lines.size(), 401u);
    EXPECT_EQ(read(file, {listAllRecordLimit, true, true}).lines.size(), 201u);
}

TEST(SceneryReader, HeadingsAndElevations)
{
    struct Case {
        std::int16_t heading;
        std::int32_t elevation;
        const char* tail;
    } cases[] = {
        {16384, 75 * 256, ",75, ,90"},     // 90.002
        {-16384, -100, ",-1, ,269"},       // Int(-90.002) is -91; Int(-100 / 256) is -1
        {-1, 0, ",0, ,359"},
        {0, -256, ",-1, ,0"},
        {-32768, 256 * 1000 - 1, ",999, ,179"},  // Int(-180.004) is -181
    };
    for (const Case& c : cases) {
        // The record has no name field of note, and latitude and longitude are 0, so only the tail
        // varies: elevation, the blank ATIS field and the heading.
        SceneryAirport a{"A", 0, 0, c.elevation, c.heading, 0};
        std::string line = read(fixtures::sceneryFile({a}, 80, 80), {singleFileRecordLimit, false, false}).lines.at(0);
        EXPECT_TRUE(line.ends_with(c.tail)) << line;
    }
}

TEST(SceneryReader, RecordsBeyondThePolesOrTheAltitudeWordAreLeftOutAndCounted)
{
    // 5000875 units of 2 metres are 90 degrees; the 24 bits reach 151 degrees.
    const std::vector<SceneryAirport> airports{
        {"North Pole", 5000875, 0, 0, 0, 0},
        {"Beyond North", 5000876, 0, 0, 0, 0},
        {"Far South", 16777216 - 7000000, 4000000, 0, 0, 0},
        {"South Pole", 16777216 - 5000875, 16777216 - 8388607, 32767 * 256, 0, 0},
        {"Too High", 0, 0, 32768 * 256, 0, 0},
        {"Too Deep", 0, 0, -32769 * 256, 0, 0},
        {"Last", 0, 0, -32768 * 256, 0, 0},
    };
    // Seven records: the first, fourth and seventh are good; Far South's 24-bit latitude lies
    // below minus 90 degrees; elevations of 32768 and minus 32769 do not fit the 16-bit altitude
    // word.
    SceneryReadResult r = read(fixtures::sceneryFile(airports, 80, 80));
    EXPECT_EQ(r.lines, (std::vector<std::string>{"North Pole,N900000,E0000000,0, ,",
                                                 "South Pole,S900000,W1795960,32767, ,", "Last,N000000,E0000000,-32768, ,"}));
    // ASSERT, so that the four indexings below stay in range.
    ASSERT_EQ(r.leftOut.count(), 4u);
    const std::vector<LeftOutAirport>& left = r.leftOut.first();
    // Numbers count records from 1 in file order, counting the good records too.
    EXPECT_EQ(left[0].number, 2u);
    EXPECT_EQ(left[0].text, "Beyond North");
    EXPECT_EQ(left[0].fault, AirportLineFault::Position);
    EXPECT_EQ(left[1].number, 3u);
    EXPECT_EQ(left[1].fault, AirportLineFault::Position);
    EXPECT_EQ(left[2].number, 5u);
    EXPECT_EQ(left[2].text, "Too High");
    EXPECT_EQ(left[2].fault, AirportLineFault::Elevation);
    EXPECT_EQ(left[3].number, 6u);

    // A record left out still counts for the record limit.
    std::vector<SceneryAirport> many(450, airports[0]);
    // The first record lies beyond the pole, so it is read but left out: 401 records give 400
    // lines.
    many[0] = airports[1];
    r = read(fixtures::sceneryFile(many, 80, 80), {singleFileRecordLimit, true, false});
    EXPECT_EQ(r.lines.size(), 400u);
    EXPECT_EQ(r.leftOut.count(), 1u);
}

TEST(SceneryReader, AtisTexts)
{
    struct Case {
        std::uint16_t word;
        const char* text;
    } cases[] = {
        {0x2840, "128.40"}, {0x1805, "118.05"}, {0x0800, "108.00"}, {0x3695, "136.95"},
        {0x0950, "109.50"},  // four digits: not "195.50"
        {0x0000, " "},       // not "10.0"
        {0x0799, " "},       {0x3700, " "},  // outside 108 to 136 MHz
        {0x28A0, " "},       {0xF840, " "},  // not BCD
    };
    // The word is BCD: a leading 1 is put in front of it and a point before its last two digits,
    // so 0x2840 gives 128.40. Out-of-range values and nibbles above 9 give the blank field.
    for (const Case& c : cases)
        EXPECT_EQ(sceneryAtisText(c.word), c.text) << std::hex << c.word;
}

// The offset just after the zero byte that ends each record's name.
std::vector<std::size_t> recordEnds(const std::vector<SceneryAirport>& airports, std::size_t start)
{
    // Each record is 27 fixed bytes, then the name, then the zero byte that ends it.
    std::vector<std::size_t> ends;
    for (const SceneryAirport& a : airports) {
        start += 27 + a.name.size() + 1;
        ends.push_back(start);
    }
    return ends;
}

TEST(SceneryReader, TruncatedCopiesGiveTheLinesReadSoFar)
{
    std::string file = fixtures::fixtureSceneryFile();
    std::vector<std::string> all = fixtures::fixtureSceneryLines(false, false);
    std::vector<std::size_t> ends = recordEnds(fixtures::fixtureSceneryAirports(), fixtures::fixtureSectionOffset);
    // Every prefix of the file, from empty to whole, stands for a copy cut off at that length.
    for (std::size_t length = 0; length <= file.size(); ++length) {
        SceneryReadResult r = read(file.substr(0, length));
        // whole counts the records whose end lies within the prefix; only those may give lines.
        std::size_t whole = 0;
        while (whole < ends.size() && ends[whole] <= length)
            ++whole;
        ASSERT_EQ(r.lines.size(), whole) << "length " << length;
        // r.lines is no longer than all here, because whole is at most the number of records, so
        // std::equal stays within all.
        EXPECT_TRUE(std::equal(r.lines.begin(), r.lines.end(), all.begin())) << "length " << length;
    }
}

TEST(SceneryReader, GarbledCopiesKeepTheLineShape)
{
    std::string file = fixtures::fixtureSceneryFile();
    // Each byte in turn is set to each of five values, which include the record marker 3 and a
    // zero.
    for (std::size_t at = 0; at < file.size(); ++at) {
        for (char b : {'\x00', '\x03', '\xFF', '\x80', '\x7F'}) {
            std::string garbled = file;
            garbled[at] = b;
            SceneryReadResult r = read(garbled, {singleFileRecordLimit, false, false});
            ASSERT_LE(r.lines.size(), 401u);
            for (const std::string& line : r.lines) {
                EXPECT_GE(std::count(line.begin(), line.end(), ','), 5) << line;
                // Whatever the damage, no line is longer than the limit allows, and none fails
                // airportLineFault, so every garbled line keeps the shape that the line checker
                // accepts.
                EXPECT_EQ(airportLineFault(line), AirportLineFault::None) << line;
            }
        }
    }
}

}  // namespace
}  // namespace zr
