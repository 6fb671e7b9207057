/*
 * Checks depairbeic, which turns an aircraft position in simulator units into departure texts,
 * given as whole latitude and longitude fields and as separate degree, minute and second boxes.
 * Unlike the scenery readers, it truncates the seconds. The last test puts a position into a
 * situation file at the offsets that filebase 2 selects and reads it back through the state
 * overload.
 */
#include "airports/situation_departure.h"

#include <gtest/gtest.h>

#include "airports/airport_line.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

TEST(Depairbeic, TruncatesEveryPartWhereTheAirportReadersRound)
{
    struct Case {
        const char* why;
        AircraftPosition aircraft;
        const char* deplat;
        const char* deplon;
    } cases[] = {
        // 10 00 59.75 and 0 00 59.79: the scenery reader writes N100060 and E0000060.
        {"seconds above 59.5", {2 * 556575, 774, 0}, "N100059", "E0000059"},
        // 47 27 28.9998 and 118 24 29.98: the readers write 29 and 30.
        {"south and west", {-5274040, 11258988, 0}, "S472728", "W1182429"},
        {"exactly 180 degrees is east", {0, 8388608, 0}, "N000000", "E1800000"},
    };
    for (const Case& c : cases) {
        // A latitude of 2 × 556575 is 10 degrees, 0 minutes and 59.75 seconds; truncation keeps 59
        // where rounding would carry it into a new minute.
        DepartureFromSituation d = depairbeic(c.aircraft);
        EXPECT_EQ(d.deplat, c.deplat) << c.why;
        EXPECT_EQ(d.deplon, c.deplon) << c.why;
    }
    // The scenery readers' text for the same latitude rounds up to 60 seconds.
    EXPECT_EQ(readerLatText('N', 2 * 556575 / 111130.554), "N100060");
}

TEST(Depairbeic, GivesTheBoxParts)
{
    DepartureFromSituation d = depairbeic(AircraftPosition{-5274040, 11258988, 0});
    EXPECT_EQ(d.latLetter, "S");
    EXPECT_EQ(d.deplatdegtext, "47");
    EXPECT_EQ(d.deplatmintext, "27");
    EXPECT_EQ(d.deplatsectext, "28");
    EXPECT_EQ(d.lonLetter, "W");
    EXPECT_EQ(d.deplondegtext, "118");
    EXPECT_EQ(d.deplonmintext, "24");
    EXPECT_EQ(d.deplonsectext, "29");
}

TEST(Depairbeic, ReadsTheFs95PositionAtTheShift)
{
    TempFolder folder;
    // 0xCD fills every byte that is not written, so a read at a wrong offset gives another
    // position.
    std::string bytes(3000, '\xCD');
    // Writes count bytes of value, lowest first, at a position counted from 1.
    auto put = [&](std::size_t position, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[position - 1 + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // filebase 2: latitude at 889, longitude at 896..898.
    put(889, static_cast<std::uint32_t>(-5274040), 4);
    // The longitude takes three bytes; 11258988 lies below 2 to the 24th.
    put(896, 11258988, 3);
    auto file = folder.file("work.stn", bytes);

    SituationState state;
    state.filebase = 2;
    // The expected texts are those of the south and west case, so both the offsets and the
    // decoding must match.
    DepartureFromSituation d = depairbeic(state, false, file);
    EXPECT_EQ(d.deplat, "S472728");
    EXPECT_EQ(d.deplon, "W1182429");
}

}  // namespace
}  // namespace zr
