/*
 * Checks how SituationLayout places each field of a situation file, how computeShifts reads a
 * file's layout bytes into a filebase, and that patches built from those positions change exactly
 * the bytes they should. The patch tests share one cycle. A fixture is written into a TempFolder
 * and its bytes are kept. A PatchSet is built from layout positions and applied. changedBytes then
 * gives the positions that differ. computeShifts must refuse a short file with SituationFileError
 * before the state or the file changes. The description text and the date words that systemdate
 * queues are checked the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/situation_fixtures.h"
#include "tests/fixtures/temp_folder.h"
#include "weather/situation_file.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// Reads the whole file, so a test can compare its bytes before and after a patch.
std::vector<std::uint8_t> fileBytes(const fs::path& f) { return readWholeFile(f); }

// ---- Positions -----------------------------------------------------------------------------

TEST(SituationLayoutTest, Fs95AtFilebase0)
{
    // Filebase 0 gives the unshifted positions. Records are 94 bytes apart (1563, 1657, 1751) and
    // headers 86 bytes apart (1391, 1477).
    SituationLayout l(false, 0);
    EXPECT_EQ(l.areabase(), -96);
    EXPECT_EQ(l.record(1), 1563u);
    EXPECT_EQ(l.record(2), 1657u);
    EXPECT_EQ(l.record(3), 1751u);
    EXPECT_EQ(l.header(2), 1391u);
    EXPECT_EQ(l.header(3), 1477u);
    EXPECT_EQ(l.extraEntry(1), 1929u);
    // Extra entries are 20 bytes long and visibility sits 18 bytes in: 1929 + 18 = 1947, and
    // entries 2 and 3 each add 20.
    EXPECT_EQ(l.extraEntry(1) + AreaExtraEntry::visibility, 1947u);
    EXPECT_EQ(l.extraEntry(2) + AreaExtraEntry::visibility, 1967u);
    EXPECT_EQ(l.extraEntry(3) + AreaExtraEntry::visibility, 1987u);
    EXPECT_EQ(l.dayofyear(), 1921u);
    EXPECT_EQ(l.year(), 1923u);
    EXPECT_EQ(l.hour(), 586u);
    EXPECT_EQ(l.minute(), 587u);
    EXPECT_EQ(l.season(), 663u);
    EXPECT_EQ(l.layoutbyte(), 828u);
    SituationPosition p = l.situationPosition();
    EXPECT_EQ(p.latitude, 887u);
    EXPECT_EQ(p.longitude, 894u);
    EXPECT_EQ(p.altitude, 899u);
    EXPECT_EQ(l.descriptionRoom(), 541u);  // 45 up to the hour at 586
    // lastWritten is the second byte of extra entry 3's visibility word, 1987 + 1.
    EXPECT_EQ(l.lastWritten(), 1988u);
    // The pressure field and the second layout byte exist only in the fs98 layout, so asking for
    // them here throws logic_error, not out_of_range.
    EXPECT_THROW(l.pressure98(), std::logic_error);
    EXPECT_THROW(l.layoutbyte2(), std::logic_error);
}

TEST(SituationLayoutTest, Fs98AtFilebase0)
{
    // Records and headers keep the spacing of the other layout but sit 489 bytes earlier (1563 -
    // 1074, 1391 - 902).
    SituationLayout l(true, 0);
    EXPECT_EQ(l.areabase(), -585);
    EXPECT_EQ(l.record(1), 1074u);
    EXPECT_EQ(l.record(3), 1262u);
    EXPECT_EQ(l.header(2), 902u);
    EXPECT_EQ(l.header(3), 988u);
    // The pressure byte lies between the end of record 3 (1262 + 93 = 1355) and extra entry 1 at
    // 1408.
    EXPECT_EQ(l.pressure98(), 1364u);
    EXPECT_EQ(l.extraEntry(1), 1408u);
    EXPECT_EQ(l.extraEntry(1) + AreaExtraEntry::visibility, 1426u);
    EXPECT_EQ(l.extraEntry(3) + AreaExtraEntry::visibility, 1466u);
    EXPECT_EQ(l.dayofyear(), 1400u);
    EXPECT_EQ(l.year(), 1402u);
    EXPECT_EQ(l.hour(), 422u);
    EXPECT_EQ(l.season(), 487u);
    EXPECT_EQ(l.layoutbyte2(), 624u);
    EXPECT_EQ(l.descriptionRoom(), 274u);  // 45 up to the position at 319
    // As in the other layout, the end is the second visibility byte of extra entry 3 (1466 + 1).
    EXPECT_EQ(l.lastWritten(), 1467u);
}

TEST(SituationLayoutTest, ShiftMovesTheVariablePartOnly)
{
    // Filebase 8 moves record 2 from 1657 to 1665, and -7 moves the fs98 one from 1168 to 1161,
    // while the hour stays at 586.
    SituationLayout fs95(false, 8), fs98(true, -7);
    EXPECT_EQ(fs95.record(2), 1665u);
    EXPECT_EQ(fs95.situationPosition().latitude, 895u);  // shifted in FS95
    EXPECT_EQ(fs95.hour(), 586u);
    EXPECT_EQ(fs98.record(2), 1161u);
    EXPECT_EQ(fs98.situationPosition().latitude, 319u);  // fixed in FS98
    EXPECT_EQ(fs98.situationPosition().longitude, 326u);
    EXPECT_EQ(fs98.situationPosition().altitude, 331u);
}

TEST(SituationLayoutTest, AreasOutsideTheirRangeAreRefused)
{
    SituationLayout l(false, 0);
    // Records and extra entries run from 1 to 3 and headers from 2 to 3. Any other index throws
    // out_of_range.
    EXPECT_THROW(l.record(0), std::out_of_range);
    EXPECT_THROW(l.record(4), std::out_of_range);
    EXPECT_THROW(l.extraEntry(4), std::out_of_range);
    EXPECT_THROW(l.header(1), std::out_of_range);  // area 1 has no header
}

// ---- Shifts --------------------------------------------------------------------------------

TEST(ComputeShiftsTest, Fs95LayoutByte)
{
    // Layout bytes 8, 9 and 17 give byte - 9 (-1, 0, 8). Bytes 18, 7 and 0 leave the filebase
    // already held in the state.
    struct Case { int layoutbyte, previous, filebase; } cases[] = {
        {9, 5, 0}, {8, 5, -1}, {17, 5, 8}, {18, 5, 5}, {7, 3, 3}, {0, 0, 0},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        // The fixture is built at filebase 0 and only its layout byte is overwritten, so the
        // outcome rests on that byte and the previous state.
        SituationFixture f = fs95Situation(0);
        f.layoutbyte = static_cast<std::uint8_t>(c.layoutbyte);
        fs::path file = f.writeTo(dir.path() / "ZIRRAK.STN");
        SituationState state{c.previous};
        SituationLayout l = computeShifts(state, false, file);
        // computeShifts writes the filebase into state and also returns a layout built with it, so
        // both must agree.
        EXPECT_EQ(state.filebase, c.filebase) << c.layoutbyte;
        EXPECT_EQ(l.filebase(), c.filebase) << c.layoutbyte;
        EXPECT_FALSE(l.fs98());
    }
}

TEST(ComputeShiftsTest, Fs98BothLayoutBytes)
{
    // The two shifts given to fs98Situation add up to the expected filebase, e.g. 5 + 3 = 8 and 0
    // + -22 = -22.
    struct Case { int first, second, filebase; } cases[] = {
        {0, 0, 0},
        {2, -2, 0},  // byte 17 at 565, byte 20 at 626: 2 + (20 - 22)
        {5, 3, 8},
        {-3, 0, -3},
        {0, -22, -22},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        fs::path file = fs98Situation(c.first, c.second).writeTo(dir.path() / "ZIRRAK.STN");
        SituationState state{99};  // FS98 never keeps the previous value
        SituationLayout l = computeShifts(state, true, file);
        EXPECT_EQ(state.filebase, c.filebase) << c.first << "," << c.second;
        EXPECT_TRUE(l.fs98());
    }
}

// ---- Patches land where the layout says, and nowhere else -----------------------------------

struct ShiftCase {
    // Written to disk by each test that loops over shiftCases.
    SituationFixture fixture;
    // Printed with each failed expectation so the failing layout and shift can be told apart.
    const char* name;
};

// Covers both layouts at zero, negative and positive filebases. The fs98 ones get theirs from two
// shifts: 5 and 3 make 8, and -3 and -4 make -7.
std::vector<ShiftCase> shiftCases()
{
    return {
        {fs95Situation(0), "FS95 filebase 0"},    {fs95Situation(-1), "FS95 filebase -1"},
        {fs95Situation(8), "FS95 filebase 8"},    {fs98Situation(0, 0), "FS98 filebase 0"},
        {fs98Situation(2, -2), "FS98 2 - 2"},     {fs98Situation(5, 3), "FS98 filebase 8"},
        {fs98Situation(-3, -4), "FS98 filebase -7"},
    };
}

// The positions the layout tables give, written out from the numbers of each layout.
std::set<std::uint64_t> expectedPositions(bool fs98, int fb)
{
    // Only positions in the shifted part go through at(). Hour, minute and season stay fixed in
    // both layouts, and so does the fs98 aircraft position.
    auto at = [fb](int offset) { return static_cast<std::uint64_t>(fb + offset); };
    std::set<std::uint64_t> p;
    if (!fs98) {
        // Holds exactly the bytes the patch test marks, the first and last byte of each field:
        // latitude +0 and +3, longitude +0 and +2, altitude +0 and +1.
        p = {586, 587, 663, at(887), at(887 + 3), at(894), at(896), at(899), at(900)};
        for (int n = 2; n <= 3; ++n)
            p.insert({at(1391 + 86 * (n - 2)), at(1391 + 86 * (n - 2) + 85)});
        for (int n = 1; n <= 3; ++n) {
            // Records are 94 bytes, so their last byte is +93. Extra entries are 20 bytes, and the
            // test marks their bytes +16 and +19.
            p.insert({at(1563 + 94 * (n - 1)), at(1563 + 94 * (n - 1) + 93)});
            p.insert({at(1929 + 20 * (n - 1) + 16), at(1929 + 20 * (n - 1) + 19)});
        }
        p.insert({at(1921), at(1923)});
    } else {
        // These fs98 positions take no shift, unlike those of the other layout.
        p = {422, 423, 487, 319, 322, 326, 328, 331, 332};
        for (int n = 2; n <= 3; ++n)
            p.insert({at(902 + 86 * (n - 2)), at(902 + 86 * (n - 2) + 85)});
        for (int n = 1; n <= 3; ++n) {
            p.insert({at(1074 + 94 * (n - 1)), at(1074 + 94 * (n - 1) + 93)});
            p.insert({at(1408 + 20 * (n - 1) + 16), at(1408 + 20 * (n - 1) + 19)});
        }
        // Pressure, day of year and year all follow the filebase in the fs98 layout.
        p.insert({at(1364), at(1400), at(1402)});
    }
    return p;
}

TEST(SituationPatchTest, EveryFieldLandsAtItsLayoutPositionAndNothingElseChanges)
{
    TempFolder dir;
    for (const ShiftCase& c : shiftCases()) {
        fs::path file = c.fixture.writeTo(dir.path() / "ZIRRAK.STN");
        std::vector<std::uint8_t> before = fileBytes(file);
        SituationState state;
        SituationLayout l = computeShifts(state, c.fixture.fs98, file);
        // The expected positions come from the fixture's filebase, so the layout must have read
        // that same value first.
        ASSERT_EQ(l.filebase(), c.fixture.filebase()) << c.name;

        // A position whose old byte already equals mark would not count as a change, so the
        // comparison relies on the fixture holding other values there.
        const std::uint8_t mark = 0x11;
        PatchSet p;
        p.byte(l.hour(), mark).byte(l.minute(), mark).byte(l.season(), mark);
        SituationPosition pos = l.situationPosition();
        p.byte(pos.latitude, mark).byte(pos.latitude + 3, mark);
        p.byte(pos.longitude, mark).byte(pos.longitude + 2, mark);
        p.byte(pos.altitude, mark).byte(pos.altitude + 1, mark);
        for (int n = 2; n <= 3; ++n)
            p.byte(l.header(n) + WeatherAreaHeader::enabled, mark).byte(l.header(n) + WeatherAreaHeader::size - 1, mark);
        for (int n = 1; n <= 3; ++n) {
            // uppertop and wind0gust + 1 must hit the record's +0 and +93, and stormintensity and
            // visibility + 1 the extra entry's +16 and +19.
            p.byte(l.record(n) + WeatherAreaRecord::uppertop, mark).byte(l.record(n) + WeatherAreaRecord::wind0gust + 1, mark);
            p.byte(l.extraEntry(n) + AreaExtraEntry::stormintensity, mark);
            p.byte(l.extraEntry(n) + AreaExtraEntry::visibility + 1, mark);
        }
        p.byte(l.dayofyear(), mark).byte(l.year(), mark);
        // pressure98 throws for the other layout, so it is marked only for fs98.
        if (l.fs98())
            p.byte(l.pressure98(), mark);
        p.applyTo(file);

        std::set<std::uint64_t> expected = expectedPositions(c.fixture.fs98, c.fixture.filebase());
        std::vector<std::uint64_t> changed = changedBytes(before, file);
        EXPECT_EQ(std::set<std::uint64_t>(changed.begin(), changed.end()), expected) << c.name;
        std::vector<std::uint8_t> after = fileBytes(file);
        // changedBytes reports 1-based positions, hence the - 1 when indexing the byte vector.
        for (std::uint64_t position : changed)
            EXPECT_EQ(after[position - 1], mark) << c.name << " at " << position;
    }
}

TEST(SituationPatchTest, ReadsTheAircraftPositionOfEachLayoutAndShift)
{
    TempFolder dir;
    // Each case is taken by value so its fixture's position can be changed without touching the
    // shared list.
    for (ShiftCase c : shiftCases()) {
        // A negative latitude, a longitude that fills all three bytes and a negative altitude must
        // come back unchanged at every layout and shift.
        c.fixture.latitude = -4000000;
        c.fixture.longitude = 0xFEDCBA;
        c.fixture.altitude = -12;
        fs::path file = c.fixture.writeTo(dir.path() / "ZIRRAK.STN");
        SituationState state;
        AircraftPosition a = readSituationPosition(computeShifts(state, c.fixture.fs98, file), file);
        EXPECT_EQ(a.latitude, -4000000) << c.name;
        EXPECT_EQ(a.longitude, 0xFEDCBAu) << c.name;
        EXPECT_EQ(a.altitude, -12) << c.name;
    }
}

TEST(SituationPatchTest, LongitudeWritesThreeBytesNotTheFourth)
{
    PatchSet p;
    // The longitude goes in low byte first as three bytes, so 0x123456 becomes 56 34 12 at
    // 326..328.
    patchLongitude(p, 326, 0x123456);
    EXPECT_EQ(patchedPositions(p), (std::vector<std::uint64_t>{326, 327, 328}));
    EXPECT_EQ(p.writes()[0].data, (std::vector<std::uint8_t>{0x56, 0x34, 0x12}));
}

// ---- Refusal of short files ----------------------------------------------------------------

TEST(SituationShortFileTest, RefusedWithStateAndFileUntouched)
{
    struct Case { SituationFixture fixture; std::size_t length; const char* why; };
    SituationFixture fs95 = fs95Situation(3), fs98 = fs98Situation(4, 1);
    // The needed length is lastWritten plus the filebase. 1988 + 3 is 1991, so the first case has
    // one byte less. The fs98 file has filebase 4 + 1 = 5.
    const Case cases[] = {
        {fs95, 1988 + 3 - 1, "FS95 one byte short of the last extra entry"},
        {fs95, 500, "FS95 without its layout byte"},
        {fs98, 1467 + 5 - 1, "FS98 one byte short of the last extra entry"},
        {fs98, 600, "FS98 without its second layout byte"},
        {fs98, 100, "FS98 without its layout byte"},
    };
    TempFolder dir;
    for (Case c : cases) {
        // length cuts the written fixture to that many bytes.
        c.fixture.length = c.length;
        fs::path file = c.fixture.writeTo(dir.path() / "ZIRRAK.STN");
        std::vector<std::uint8_t> before = fileBytes(file);
        // The state starts at 2, so a refused file must leave that earlier filebase in place.
        SituationState state{2};
        EXPECT_THROW(computeShifts(state, c.fixture.fs98, file), SituationFileError) << c.why;
        EXPECT_EQ(state.filebase, 2) << c.why;
        EXPECT_EQ(fileBytes(file), before) << c.why;
    }
}

TEST(SituationShortFileTest, ExactLengthIsEnoughAndTheMessageNamesTheFile)
{
    TempFolder dir;
    SituationFixture f = fs98Situation(0, 0);
    // At filebase 0 a fs98 file needs exactly lastWritten() = 1467 bytes.
    f.length = 1467;
    fs::path file = f.writeTo(dir.path() / "ZIRRAK.STN");
    SituationState state;
    EXPECT_NO_THROW(computeShifts(state, true, file));

    // One byte less must throw. The error gives both lengths and the layout, and its message names
    // the file.
    f.length = 1466;
    f.writeTo(file);
    try {
        computeShifts(state, true, file);
        FAIL() << "a short file was accepted";
    } catch (const SituationFileError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("ZIRRAK.STN"), std::string::npos) << message;
        EXPECT_NE(message.find("too short"), std::string::npos) << message;
        EXPECT_NE(message.find("1466 bytes long"), std::string::npos) << message;
        EXPECT_NE(message.find("needs 1467 bytes"), std::string::npos) << message;
        EXPECT_NE(message.find("Nothing was changed."), std::string::npos) << message;
        EXPECT_EQ(e.length(), 1466u);
        EXPECT_EQ(e.needed(), 1467u);
        EXPECT_TRUE(e.fs98());
    }
}

// ---- Title and description -----------------------------------------------------------------

TEST(SituationDescriptionTest, TextWithEmptyNames)
{
    // The date is written day.month.year and the time with two-digit parts.
    DateTime now{2024, 3, 7, 9, 5, 2};
    // Empty names give the fallback wording for start and destination. Given names go in as they
    // are, so the start name's trailing space leaves two spaces before "to". The fs98 flag picks
    // the closing sentence.
    EXPECT_EQ(situationDescription(true, now, "", ""),
              "Situation for ZIRRAK (Version 2.6) created on 07.03.2024 at 09:05:02 ! This will be a flight from "
              "the current position to anywhere in the FS world. ONLY FOR FS98! Have a pleasant flight! ");
    EXPECT_EQ(situationDescription(false, now, "Zurich (LSZH) ", "Geneva"),
              "Situation for ZIRRAK (Version 2.6) created on 07.03.2024 at 09:05:02 ! This will be a flight from "
              "Zurich (LSZH)  to Geneva. ONLY FOR FSFW95/FS6! Have a pleasant flight! ");
}

TEST(SituationDescriptionTest, WritesTitleAndTextWithoutTerminator)
{
    TempFolder dir;
    for (bool fs98 : {false, true}) {
        SituationFixture f = fs98 ? fs98Situation(0, 0) : fs95Situation(0);
        fs::path file = f.writeTo(dir.path() / "ZIRRAK.STN");
        std::vector<std::uint8_t> before = fileBytes(file);
        std::string text = situationDescription(fs98, DateTime{}, "", "");
        PatchSet p;
        // The title fills 16 bytes from position 5 and the text starts at 45. Both are fixed, so
        // filebase 0 is passed straight in.
        patchTitleAndDescription(p, SituationLayout(fs98, 0), text);
        p.applyTo(file);

        std::vector<std::uint64_t> expected;
        // The expected positions are 1-based and run without a gap through the title, then through
        // the whole text.
        for (std::uint64_t i = 5; i < 5 + 16; ++i)
            expected.push_back(i);
        for (std::uint64_t i = 45; i < 45 + text.size(); ++i)
            expected.push_back(i);
        EXPECT_EQ(changedBytes(before, file), expected);
        auto title = readBytes(file, 5, 16);
        EXPECT_EQ(std::string(title.begin(), title.end()), "ZIRRAK - weather");
        // The byte after the text keeps the old contents: no terminator.
        EXPECT_EQ(readByte(file, 45 + text.size()), situationSentinel);
    }
}

TEST(SituationDescriptionTest, LongNamesAreClippedBeforeTheNextField)
{
    TempFolder dir;
    // Two 400-character names make the text longer than descriptionRoom (274 for fs98, 541 for the
    // other layout).
    const std::string longName(400, 'X');
    struct Case { SituationFixture fixture; std::uint64_t nextField; } cases[] = {
        {fs98Situation(0, 0), 319},  // the aircraft position
        {fs95Situation(0), 586},     // the hour
    };
    for (const Case& c : cases) {
        fs::path file = c.fixture.writeTo(dir.path() / "ZIRRAK.STN");
        std::vector<std::uint8_t> before = fileBytes(file);
        PatchSet p;
        patchTitleAndDescription(p, SituationLayout(c.fixture.fs98, 0),
                                 situationDescription(c.fixture.fs98, DateTime{}, longName, longName));
        p.applyTo(file);
        std::vector<std::uint64_t> changed = changedBytes(before, file);
        ASSERT_FALSE(changed.empty());
        // The text is cut at 45 + descriptionRoom() - 1, i.e. 45 + 274 - 1 = 318 for fs98 and 45 +
        // 541 - 1 = 585 for the other layout.
        EXPECT_EQ(changed.back(), c.nextField - 1);
        SituationState state;
        // Reading the position back shows that the clipped text left the fields after it intact.
        AircraftPosition a = readSituationPosition(computeShifts(state, c.fixture.fs98, file), file);
        EXPECT_EQ(a.latitude, c.fixture.latitude);
        EXPECT_EQ(a.longitude, c.fixture.longitude);
        EXPECT_EQ(a.altitude, c.fixture.altitude);
    }
}

// ---- Time and date -------------------------------------------------------------------------

TEST(SystemTimeOfDayTest, MinuteFromWholeSeconds)
{
    struct Case { double seconds; int hour, minute; } cases[] = {
        {13 * 3600 + 45 * 60 + 30, 13, 45},
        {10 * 3600 + 2 * 60, 10, 2},         // (10.0333 - 10) x 60 would give 1.99999
        {1 * 3600 + 1 * 60, 1, 1},
        {10 * 3600 + 2 * 60 + 0.75, 10, 2},  // the fraction of a second does not count
        {86399.9, 23, 59},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        // Hour and minute come from the whole seconds only, while weatherhour keeps the unrounded
        // seconds / 3600.
        SystemTimeOfDay t = systemTimeOfDay(c.seconds);
        EXPECT_EQ(t.hour, c.hour) << c.seconds;
        EXPECT_EQ(t.minute, c.minute) << c.seconds;
        EXPECT_DOUBLE_EQ(t.weatherhour, c.seconds / 3600) << c.seconds;
    }
    EXPECT_GT(systemTimeOfDay(19 * 3600 + 60).weatherhour, 19);  // 19:01 is after 19
}

TEST(SystemdateTest, SeasonYearAndDayOfYearOf365Days)
{
    struct Case { DateTime date; int season, day; } cases[] = {
        {{2024, 3, 1}, 1, 60},    // leap year: the same as other years
        {{2023, 3, 1}, 1, 60},
        {{2024, 12, 31}, 0, 365},
        {{2023, 1, 1}, 0, 1},
        {{2023, 2, 15}, 0, 46},
        {{2023, 7, 4}, 2, 185},
        {{2023, 11, 30}, 3, 334},
    };
    for (const Case& c : cases) {
        FixedClock clock(c.date);
        PatchSet p;
        // A fs98 layout at filebase 3 puts the day of year at 1400 + 3 = 1403 and the year at 1402
        // + 3 = 1405.
        SituationLayout l(true, 3);
        // With false as its third argument, systemdate returns the season and also queues the two
        // date words.
        EXPECT_EQ(systemdate(clock, l, false, p), c.season);
        std::set<std::uint64_t> words;
        for (const PatchSet::Write& w : p.writes()) {
            ASSERT_EQ(w.data.size(), 2u);
            // Each word is stored low byte first.
            int value = w.data[0] | w.data[1] << 8;
            words.insert(w.position);
            if (w.position == 1405) {
                EXPECT_EQ(value, c.date.year);
            } else if (w.position == 1403) {
                EXPECT_EQ(value, c.day) << c.date.month << "/" << c.date.day;
            }
        }
        EXPECT_EQ(words, (std::set<std::uint64_t>{1403, 1405}));
    }
}

TEST(SystemdateTest, LiveModeOnlySetsTheSeason)
{
    FixedClock clock({2023, 8, 20});
    PatchSet p;
    // With true only the season comes back (August gives 2), and nothing is queued.
    EXPECT_EQ(systemdate(clock, SituationLayout(false, 0), true, p), 2);
    EXPECT_TRUE(p.empty());
}

TEST(SystemdateTest, Fs95PositionsInTheFile)
{
    TempFolder dir;
    SituationFixture f = fs95Situation(-1);
    fs::path file = f.writeTo(dir.path() / "ZIRRAK.STN");
    std::vector<std::uint8_t> before = fileBytes(file);
    SituationState state;
    // Filebase -1 moves the day of year from 1921 to 1920 and the year from 1923 to 1922, two
    // bytes each.
    SituationLayout l = computeShifts(state, false, file);
    FixedClock clock({2023, 10, 2});
    PatchSet p;
    EXPECT_EQ(systemdate(clock, l, false, p), 3);
    p.applyTo(file);
    EXPECT_EQ(changedBytes(before, file), (std::vector<std::uint64_t>{1920, 1921, 1922, 1923}));
    // 2 October is day 273 + 2 = 275 of a 365-day year. October also gives season 3.
    EXPECT_EQ(readWord(file, 1920), 275);
    EXPECT_EQ(readWord(file, 1922), 2023);
}

}  // namespace
}  // namespace zr
