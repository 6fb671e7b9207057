/*
 * Tests readafdairports, which turns the bytes of a directory file into airport lines and a list
 * of entries it left out. The test files come from fixtures::directoryFile, so each case can
 * change one field or byte and compare the result with fixtures::fixtureDirectoryLines. The cases
 * cover the first-byte check, where the first entry may start, the 601-line limit, elevation
 * limits, frequency texts, and commas in names and codes. The last cases damage the file: every
 * prefix of the fixture, and every single-byte change, must still give only lines of the expected
 * shape.
 */
#include "airports/directory_reader.h"

#include <gtest/gtest.h>

#include "airports/airport_line.h"
#include "tests/fixtures/airport_fixtures.h"

namespace zr {
namespace {

DirectoryReadResult read(const std::string& bytes) { return readafdairports(ByteView(bytes)); }

TEST(DirectoryReader, FixtureGivesItsLinesAndStopsAtTheEntryWithoutName)
{
    DirectoryReadResult r = read(fixtures::fixtureDirectoryFile());
    EXPECT_TRUE(r.isDirectory);
    EXPECT_EQ(r.lines, fixtures::fixtureDirectoryLines());
}

TEST(DirectoryReader, FirstByteNotOneHoldsNoAirports)
{
    std::string file = fixtures::fixtureDirectoryFile();
    // Only the first byte changes and the rest of the fixture stays valid, so a false isDirectory
    // can come only from that byte.
    file[0] = '\x02';
    DirectoryReadResult r = read(file);
    EXPECT_FALSE(r.isDirectory);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_FALSE(read("").isDirectory);
}

TEST(DirectoryReader, FirstEntryOnlyAtAMultipleOfFour)
{
    // A marker one byte off the grid is not an entry; the file has none.
    std::string file(8, '\0');
    file[0] = '\x01';
    // The length 14 keeps the embedded zero bytes, because a plain literal would stop at its first
    // byte. The block starts at offset 8 with a zero byte, so its 0x01 sits at offset 9, which is
    // not a multiple of four.
    file += std::string("\x00\x01\x00\x05\x00\x10\x00\x00\x00Name\x00", 14);
    DirectoryReadResult r = read(file);
    EXPECT_TRUE(r.isDirectory);
    EXPECT_TRUE(r.lines.empty());
}

TEST(DirectoryReader, StopsAfterTheLine601)
{
    // Seven hundred entries are more than the 601 expected, so the reader has to stop on its own
    // before the entries run out.
    std::vector<fixtures::DirectoryAirport> airports(700, fixtures::fixtureDirectoryAirports()[0]);
    for (auto& a : airports)
        a.wideOffset = true;  // records beyond 64 KB
    EXPECT_EQ(read(fixtures::directoryFile(airports)).lines.size(), 601u);
}

TEST(DirectoryReader, EntriesBeyondTheAltitudeWordAreLeftOutAndReadingGoesOn)
{
    // The latitude of a directory record holds metres and cannot pass 75 degrees; its
    // elevation holds 32 bits.
    std::vector<fixtures::DirectoryAirport> airports = fixtures::fixtureDirectoryAirports();
    // Of the three changed elevations, only -32768 is kept. Entries 0 and 2 are left out and entry
    // 3 stays, with its new elevation.
    airports[0].elevation = 32768;
    airports[2].elevation = -40000;
    airports[3].elevation = -32768;
    DirectoryReadResult r = read(fixtures::directoryFile(airports));
    std::vector<std::string> expected = fixtures::fixtureDirectoryLines();
    // expected[3] is replaced first, and index 2 is erased before index 0, so that no erase shifts
    // an index still to be used.
    expected[3] = "Dune Strip (DUNE) ,N251530,W0551960,-32768, ,";
    expected.erase(expected.begin() + 2);
    expected.erase(expected.begin());
    EXPECT_EQ(r.lines, expected);
    ASSERT_EQ(r.leftOut.count(), 2u);
    // The numbers count from 1: entry index 0 is reported as 1 and index 2 as 3.
    EXPECT_EQ(r.leftOut.first()[0].number, 1u);
    EXPECT_EQ(r.leftOut.first()[0].text, "Alder Field (KALD) ");
    EXPECT_EQ(r.leftOut.first()[0].fault, AirportLineFault::Elevation);
    EXPECT_EQ(r.leftOut.first()[1].number, 3u);
    EXPECT_EQ(r.leftOut.first()[1].text, "Cedar Lake (CEDL) ");
}

TEST(DirectoryReader, FrequencyTexts)
{
    struct Case {
        std::uint8_t hundreds, tensUnits, fraction;
        const char* text;
    } cases[] = {
        {0x01, 0x28, 0x40, "128.40"}, {0x01, 0x08, 0x00, "108.00"}, {0x01, 0x36, 0x95, "136.95"},
        {0x01, 0x37, 0x00, " "},      {0x01, 0x07, 0x99, " "},      {0x00, 0x28, 0x40, " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(directoryFrequencyText(c.hundreds, c.tensUnits, c.fraction), c.text) << c.text;
}

// The offset just after the zero byte that ends each airport's name in the file.
std::vector<std::size_t> entryEnds(const std::string& file)
{
    std::vector<std::size_t> ends;
    for (const auto& a : fixtures::fixtureDirectoryAirports())
        ends.push_back(file.find(a.name + '\0') + a.name.size() + 1);
    return ends;
}

TEST(DirectoryReader, TruncatedCopiesGiveTheLinesReadSoFar)
{
    std::string file = fixtures::fixtureDirectoryFile();
    std::vector<std::string> all = fixtures::fixtureDirectoryLines();
    std::vector<std::size_t> ends = entryEnds(file);
    // Lengths run from 0 to the full size, so every prefix of the fixture is read, including the
    // empty one.
    for (std::size_t length = 0; length <= file.size(); ++length) {
        DirectoryReadResult r = read(file.substr(0, length));
        std::size_t whole = 0;
        // Only entries whose name terminator lies inside the prefix count as whole. A length equal
        // to ends[0] gives one line, and one byte less gives none.
        while (whole < ends.size() && ends[whole] <= length)
            ++whole;
        ASSERT_EQ(r.lines.size(), whole) << "length " << length;
        // Comparing from all.begin() requires the lines read from a prefix to be the leading lines
        // of the full result.
        EXPECT_TRUE(std::equal(r.lines.begin(), r.lines.end(), all.begin())) << "length " << length;
    }
}

TEST(DirectoryReader, GarbledCopiesKeepTheLineShape)
{
    std::string file = fixtures::fixtureDirectoryFile();
    for (std::size_t at = 0; at < file.size(); ++at) {
        // Every byte of the file is replaced in turn by each of these six values; the comma checks
        // whether a field separator can slip into a line.
        for (char b : {'\x00', '\x01', '\x05', '\xFF', '\x80', ','}) {
            std::string garbled = file;
            garbled[at] = b;
            DirectoryReadResult r = read(garbled);
            ASSERT_LE(r.lines.size(), 601u);
            for (const std::string& line : r.lines) {
                // Five commas means six fields, whatever the damaged bytes held.
                EXPECT_EQ(std::count(line.begin(), line.end(), ','), 5) << line;
                EXPECT_EQ(airportLineFault(line), AirportLineFault::None) << line;
            }
        }
    }
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

TEST(DirectoryReader, NameIsCutAtItsFirstComma)
{
    auto airports = fixtures::fixtureDirectoryAirports();
    airports.resize(1);
    // The name keeps only the text before its first comma, so "Alder Field, Upper" becomes "Alder
    // Field".
    airports[0].name = "Alder Field, Upper";
    EXPECT_EQ(read(fixtures::directoryFile(airports)).lines,
              std::vector<std::string>{"Alder Field (KALD) ,N472729,E0083257,111,128.40,"});
}

TEST(DirectoryReader, IcaoCodeIsCutAtItsFirstComma)
{
    struct Case {
        std::string icao;
        const char* line;
    } cases[] = {
        {"K,LD", "Alder Field (K) ,N472729,E0083257,111,128.40,"},
        {",KLD", "Alder Field () ,N472729,E0083257,111,128.40,"},
        {std::string("KL,\0", 4), "Alder Field (KL) ,N472729,E0083257,111,128.40,"},
    };
    for (const Case& c : cases) {
        auto airports = fixtures::fixtureDirectoryAirports();
        airports.resize(1);
        airports[0].icao = c.icao;
        EXPECT_EQ(read(fixtures::directoryFile(airports)).lines, std::vector<std::string>{c.line}) << c.icao;
    }
}

}  // namespace
}  // namespace zr
