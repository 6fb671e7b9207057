/*
 * Runs METAR lines in three layouts and SA lines through decodeReport, each time with a scripted
 * random source and a fixed clock so drawn visibilities and times repeat. The decode helper
 * returns the DecodedReport together with the reseed count and the draws left over in the random
 * source. Table suites check every area value a good line yields and, for a failing line, the step
 * that failed and the values kept from earlier steps. The single tests pin down window texts,
 * CAVOK handling, time checks, wind units, visibility conversion and the visibility ladder.
 */
#include "airports/report_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/scripted_random.h"

namespace zr {
namespace {

// Draws of the random visibility: 0.5 gives 25 (25000), 0.2 gives 16 (16000).
struct Decoded {
    DecodedReport report;
    // Counts read from the scripted source after the decode: a 9999 visibility takes a reseed and
    // both default draws, CAVOK one draw and no reseed.
    int reseeds = 0;
    std::size_t drawsLeft = 0;
};

// The default draws suit lines that draw twice; pass a shorter list when a line draws once.
Decoded decode(std::string_view line, ReportFormat format, std::initializer_list<double> draws = {0.5, 0.2})
{
    ScriptedRandom rng(draws);
    FixedClock clock(DateTime{1998, 7, 14, 12, 0, 0});
    // Braced initialisers run left to right, so reseeds and remaining are read only after
    // decodeReport has used the source.
    Decoded d{decodeReport(line, format, rng, clock), rng.reseeds(), rng.remaining()};
    return d;
}

// A box the decoder never set reads "<kept>", which keeps it apart from a box set to the empty
// string.
std::string shown(const DecodedReport& r, int box) { return r.texts.Text[static_cast<std::size_t>(box)].value_or("<kept>"); }

// Short names for the four layouts used in the tables.
constexpr auto Sa = ReportFormat::SaFormat;
constexpr auto NoTime = ReportFormat::MetarNoTimeFormat;
constexpr auto Prefix = ReportFormat::MetarTimePrefixFormat;
constexpr auto Group = ReportFormat::MetarTimeGroupFormat;

// One report line and every value it decodes to (area values as the generators read them).
struct LineCase {
    const char* name;
    const char* line;
    ReportFormat format;
    const char *hour, *minute;
    double lowerbase, lowercover, upperbase, uppercover;
    int visclass;
    // windhi and windlo are the high and low bytes of windangle: 43689 = 170 × 256 + 169.
    double windangle, windhi, windlo, windspeed;
    // Sixteen times the hectopascals: Q1013 gives 16208, and A2992 gives the same.
    double pressure;  // PressureWord
    double temperature;
};

class ReportLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReportLines, DecodeToTheReportValues)
{
    const LineCase& c = GetParam();
    Decoded d = decode(c.line, c.format);
    const DecodedReport& r = d.report;
    // On failure, the failed step is printed as its number.
    ASSERT_TRUE(r.ok()) << static_cast<int>(*r.failed);
    EXPECT_EQ(r.rwhour, c.hour);
    EXPECT_EQ(r.rwminute, c.minute);
    const AreaReport& v = r.values;
    EXPECT_EQ(v.rwlowerbase, c.lowerbase);
    EXPECT_EQ(v.rwlowercover, c.lowercover);
    EXPECT_EQ(v.rwupperbase, c.upperbase);
    EXPECT_EQ(v.rwuppercover, c.uppercover);
    // Every line in these tables must get through the visibility step.
    EXPECT_TRUE(r.visibilityDecoded);
    EXPECT_EQ(v.rwvisclass, c.visclass);
    EXPECT_EQ(v.rwwindangle, c.windangle);
    EXPECT_EQ(v.rwwindhi, c.windhi);
    EXPECT_EQ(v.rwwindlo, c.windlo);
    EXPECT_EQ(v.rwwindspeed, c.windspeed);
    // Compared as doubles because SA pressures can be fractional, such as 16164.8.
    EXPECT_DOUBLE_EQ(v.rwpressure, c.pressure);
    EXPECT_EQ(v.rwtemperature, c.temperature);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Metar, ReportLines, ::testing::Values(
    // 9999 draws twice after a reseed; the second draw (0.2: 16000) gives step 3.
    LineCase{"TimeGroupFewAndBroken", "LOWW 121150Z 24010KT 9999 FEW030 BKN045 12/08 Q1013 NOSIG", Group,
             "11", "50", 1371, 192, 914, 32, 3, 43689, 170, 169, 10, 16208, 12},
    LineCase{"EdStationTakesItsTimeGroup", "EDDF 121150Z 24010KT 9999 FEW030 BKN045 12/08 Q1013 NOSIG", Group,
             "11", "50", 1371, 192, 914, 32, 3, 43689, 170, 169, 10, 16208, 12},
    LineCase{"EdStationWithoutTimeGroup", "EDDM 24010KT 9999 BKN045 12/08 Q1013", Group,
             "12", "22", 1371, 192, 0, 0, 3, 43689, 170, 169, 10, 16208, 12},
    // Variable wind, metric visibility 800 m (0.497 mi: step 14), runway visual range, fog,
    // vertical visibility, minus temperatures.
    LineCase{"VariableWindRvrFogMinus", "EGLL 121150Z 20012KT 170V240 0800 R27L/0550N FG VV002 M01/M02 Q1021", Group,
             "11", "50", 0, 0, 0, 0, 14, 36408, 142, 56, 12, 16336, -1},
    // AUTO, gust as speed, 1 1/2 miles in two groups, weather, inches of mercury, remarks.
    LineCase{"AutoGustFractionAltimeterRemarks",
             "KJFK 121151Z AUTO 31015G25KT 1 1/2SM -RA BR BKN008 OVC015 M05/M07 A2992 RMK AO2 SLP135 T10501072",
             Group, "11", "51", 243, 192, 457, 255, 11, 56432, 220, 112, 25, 16208, -5},
    // CAVOK: one draw without a reseed (0.5: 25000, step 2).
    LineCase{"Cavok", "LOWW 121150Z 24005KT CAVOK 22/10 Q1018", Group, "11", "50", 0, 0, 0, 0, 2, 43689, 170, 169, 5,
             16288, 22},
    LineCase{"NoSignificantCloud", "EDDF 121150Z 27008KT 9000 NSC 18/09 Q1015", Group, "11", "50", 0, 0, 0, 0, 6,
             49150, 191, 254, 8, 16240, 18},
    LineCase{"ClearCalmTenMiles", "KSEA 121153Z 00000KT 10SM CLR 15/03 A3012", Group, "11", "53", 0, 0, 0, 0, 5, 0, 0,
             0, 0, 16320, 15},
    LineCase{"SixteenthOfAMile", "KBOS 121154Z 09004KT 1/16SM FG VV001 08/08 A2990", Group, "11", "54", 0, 0, 0, 0,
             17, 16383, 63, 255, 4, 16192, 8},
    LineCase{"MoreThanSixMilesFewReplacesScattered", "KLAX 121153Z 25010KT P6SM FEW020 SCT250 20/12 A2995", Group,
             "11", "53", 0, 0, 609, 32, 6, 45510, 177, 198, 10, 16224, 20},
    LineCase{"QInTheStation", "121150 LQSA 24010KT 9999 BKN040 15/10 Q1012", Prefix, "11", "50", 1219, 192, 0, 0, 3,
             43689, 170, 169, 10, 16192, 15},
    LineCase{"StationBeginningKt", "121150 KTUS 18005KT 7SM SCT100 31/M01 A2998", Prefix, "11", "50", 0, 0, 3048, 96,
             6, 32767, 127, 255, 5, 16240, 31},
    // The gust stands as the wind speed in this layout too.
    LineCase{"TimeInFrontGust", "121150 EDDM 24010G25KT 9999 FEW030 12/08 Q1013", Prefix, "11", "50", 0, 0, 914, 32,
             3, 43689, 170, 169, 25, 16208, 12},
    LineCase{"NoTimeLayout", "EDDF 24010KT 9999 SCT030 15/10 Q1012", NoTime, "18", "00", 0, 0, 914, 96, 3, 43689, 170,
             169, 10, 16192, 15},
    // A Q in the remarks and no pressure group: the standard pressure, not 0.
    LineCase{"QOnlyInRemarks", "KXYZ 121150Z 18005KT 10SM SKC 10/05 RMK QFE1001", Group, "11", "50", 0, 0, 0, 0, 5,
             32767, 127, 255, 5, 16208, 10},
    // Edge cases of the rules.
    LineCase{"OvercastBelowBrokenSwaps", "LOWW 121150Z 24010KT 4000 OVC010 BKN030 12/08 Q1013", Group, "11", "50", 304,
             255, 914, 192, 9, 43689, 170, 169, 10, 16208, 12},
    LineCase{"FewAndScatteredFillTheSecondSlot", "LOWW 121150Z 24010KT 4000 FEW020 SCT040 12/08 Q1013", Group, "11",
             "50", 0, 0, 609, 32, 9, 43689, 170, 169, 10, 16208, 12},
    LineCase{"SingleOvercastIsBothLayers", "LOWW 121150Z 24010KT 4000 OVC008 12/08 Q1013", Group, "11", "50", 243, 255,
             243, 255, 9, 43689, 170, 169, 10, 16208, 12},
    LineCase{"AltimeterAfterAuto", "KXYZ 121150Z AUTO 24010KT 10SM CLR 12/08 A3000", Group, "11", "50", 0, 0, 0, 0, 5,
             43689, 170, 169, 10, 16256, 12},
    LineCase{"FiftyMilesUnlimited", "KXYZ 121150Z 24010KT 50SM CLR 12/08 A2992", Group, "11", "50", 0, 0, 0, 0, 0,
             43689, 170, 169, 10, 16208, 12},
    // Metres per second in whole knots: 4 m/s is 7.8 kt.
    LineCase{"WindInMetresPerSecond",
             "UUWW 272224Z 22004MPS 5000 -DZ BR BKN004 OVC023 04/04 Q1013 R24/290050 NOSIG", Group, "22", "24", 121,
             192, 701, 255, 8, 40048, 156, 112, 8, 16208, 4},
    LineCase{"FiftyMetres", "LOWW 121150Z 24010KT 0050 FG 12/12 Q1013", Group, "11", "50", 0, 0, 0, 0, 18, 43689, 170,
             169, 10, 16208, 12},
    LineCase{"ClosingEqualsSign", "LOWW 121150Z 24010KT 4000 BKN030 12/08 Q1013=", Group, "11", "50", 914, 192, 0, 0,
             9, 43689, 170, 169, 10, 16208, 12},
    // No group for the clouds: the rules' search reads BKN45 as 4500 feet.
    LineCase{"MalformedCloudFallsBackToTheSearch", "LOWW 121150Z 24010KT 4000 BKN45 12/08 Q1013", Group, "11", "50",
             1371, 192, 0, 0, 9, 43689, 170, 169, 10, 16208, 12}),
    [](const auto& info) { return std::string(info.param.name); });

// SA lines go through the same checks; 16288 is 1018 × 16, the pressure the SA text test shows as
// 1018.
INSTANTIATE_TEST_SUITE_P(Sa, ReportLines, ::testing::Values(
    LineCase{"ScatteredAndBroken", "JFK SA 1150 25 SCT 250 BKN 7 180/62/55/2710/992", Sa, "11", "50", 7621, 192, 762,
             96, 6, 49150, 191, 254, 10, 16288, 16},
    // A fraction of a mile; the wind and temperature come from the slash group all the same.
    LineCase{"MeasuredOvercastHalfMile", "DCA SA 1850 M12 OVC 1/2F 103/48/45/3614/962", Sa, "18", "50", 365, 255, 365,
             255, 14, 65534, 255, 254, 14, 16164.8, 8},
    LineCase{"ThresholdNineHundred", "BOS SA 0950 CLR 15 900/31/25/3610/990", Sa, "09", "50", 0, 0, 0, 0, 4, 65534,
             255, 254, 10, 15840, -1},
    LineCase{"ThresholdEightFifty", "BOS SA 0950 CLR 15 850/31/25/3610/990", Sa, "09", "50", 0, 0, 0, 0, 4, 65534,
             255, 254, 10, 15760, -1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MetarDecoder, ShowsWhatItDecodedInTheWindowTexts)
{
    // With FEW030 and BKN045, the broken layer takes boxes 5 and 6 although it is the higher one,
    // and the few layer takes boxes 11 and 12.
    Decoded d = decode("LOWW 121150Z 24010KT 9999 FEW030 BKN045 12/08 Q1013 NOSIG", Group);
    const DecodedReport& r = d.report;
    EXPECT_EQ(shown(r, 3), "METAR");
    EXPECT_EQ(shown(r, 4), "11:50");
    EXPECT_EQ(shown(r, 5), "Broken  ");
    EXPECT_EQ(shown(r, 6), "4500");
    EXPECT_EQ(shown(r, 7), " ");
    EXPECT_EQ(shown(r, 11), "Few clouds ");
    EXPECT_EQ(shown(r, 12), "3000");
    // 16000 comes from the second draw; Label17 marks the shown visibility as drawn.
    EXPECT_EQ(shown(r, 13), "16000");
    EXPECT_EQ(r.texts.Label17, "(RANDOM)");
    EXPECT_EQ(shown(r, 14), "240");
    EXPECT_EQ(shown(r, 15), "10");
    EXPECT_EQ(shown(r, 16), "1013");
    EXPECT_EQ(shown(r, 17), "12");
    EXPECT_EQ(r.texts.Label8, celsiusCaption);
    // 9999 used one reseed and both scripted draws.
    EXPECT_EQ(d.reseeds, 1);
    EXPECT_EQ(d.drawsLeft, 0u);
}

TEST(MetarDecoder, CavokAndClearFillTheCoverBoxes)
{
    // One draw of 0.9 gives 37000 and step 1, with no reseed.
    Decoded cavok = decode("LOWW 121150Z 24005KT CAVOK 22/10 Q1018", Group, {0.9});
    for (int box : {5, 7, 9, 11})
        EXPECT_EQ(shown(cavok.report, box), "(CAVOK)") << box;
    EXPECT_EQ(shown(cavok.report, 13), "37000");
    EXPECT_EQ(cavok.report.values.rwvisclass, 1);
    EXPECT_EQ(cavok.reseeds, 0);

    // CAVOK wherever it stands in the report, also behind another visibility group.
    for (const char* line : {"EDDF 121150Z 24010KT 9999 CAVOK 12/08 Q1013", "EDDF 121150Z VRB03KT CAVOK 12/08 Q1013",
                             "EDDF 121150Z 24010KT 9999 CAVOK 12/08 Q1013 NOSIG="}) {
        Decoded d = decode(line, Group);
        ASSERT_TRUE(d.report.ok()) << line;
        for (int box : {5, 7, 9, 11})
            EXPECT_EQ(shown(d.report, box), "(CAVOK)") << line << " box " << box;
        EXPECT_EQ(d.report.texts.Label17, "(RANDOM)") << line;
    }

    // CLR fills the cover boxes with Clear and the height boxes with dashes.
    Decoded clear = decode("KSEA 121153Z 00000KT 10SM CLR 15/03 A3012", Group);
    for (int box : {5, 7, 9, 11})
        EXPECT_EQ(shown(clear.report, box), "Clear");
    for (int box : {6, 8, 10, 12})
        EXPECT_EQ(shown(clear.report, box), "----------");
}

TEST(MetarDecoder, CavokOfATrendOrRemarkIsNotTheReportsOwn)
{
    // The report's own sky stays in the cover boxes when CAVOK stands only in a forecast part
    // or a remark; the same CAVOK moved into the body fills them.
    struct Case {
        const char* line;
        const char* withoutTail;  // the same report without its forecast or remark part
        bool cavok;
    };
    // Each tail case also carries the same line without its tail, which is decoded below as the
    // reference.
    const Case cases[] = {
        {"EDDF 121150Z 24010KT 4000 BR BKN008 12/11 Q1013 BECMG CAVOK", "EDDF 121150Z 24010KT 4000 BR BKN008 12/11 Q1013",
         false},
        {"EDDF 121150Z 24010KT 4000 BR BKN008 12/11 Q1013 TEMPO CAVOK", "EDDF 121150Z 24010KT 4000 BR BKN008 12/11 Q1013",
         false},
        {"EDDF 121150Z 24010KT 4000 BR BKN008 12/11 Q1013 RMK CAVOK", "EDDF 121150Z 24010KT 4000 BR BKN008 12/11 Q1013",
         false},
        // No visibility group in the body: the line's text is searched, without the trend.
        {"EDDF 121150Z 24010KT BKN008 12/11 Q1013 TEMPO CAVOK", "EDDF 121150Z 24010KT BKN008 12/11 Q1013", false},
        {"EDDF 121150Z 24010KT 4000 BR BKN008 CAVOK 12/11 Q1013", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Decoded d = decode(c.line, Group);
        ASSERT_TRUE(d.report.ok());
        // A CAVOK in the body fills all four cover boxes and needs no reference line.
        if (c.cavok) {
            for (int box : {5, 7, 9, 11})
                EXPECT_EQ(shown(d.report, box), "(CAVOK)") << box;
            continue;
        }
        // With the tail ignored, BKN008 stays the only layer: broken at 800 ft, with the other
        // cover boxes blank.
        EXPECT_EQ(shown(d.report, 5), "Broken  ");
        EXPECT_EQ(shown(d.report, 6), "800");
        for (int box : {7, 9, 11})
            EXPECT_EQ(shown(d.report, box), " ") << box;
        EXPECT_EQ(d.report.values.rwlowercover, 192);
        // Everything decodes as if the tail were not there.
        const Decoded plain = decode(c.withoutTail, Group);
        // Boxes 3 to 17 must match one by one, so the tail changes no window text.
        for (std::size_t box = 3; box <= 17; ++box)
            EXPECT_EQ(d.report.texts.Text[box], plain.report.texts.Text[box]) << box;
        EXPECT_EQ(d.report.texts.Label17, plain.report.texts.Label17);
        EXPECT_EQ(d.report.values.rwvisclass, plain.report.values.rwvisclass);
        EXPECT_EQ(d.report.values.rwlowerbase, plain.report.values.rwlowerbase);
    }
}

TEST(MetarDecoder, LayoutWithoutTimeLeavesTheTimeBoxEmpty)
{
    Decoded d = decode("EDDF 24010KT 9999 SCT030 15/10 Q1012", NoTime);
    // The time box is set to an empty string, not left unset.
    EXPECT_EQ(shown(d.report, 4), "");
}

TEST(MetarDecoder, UnlimitedVisibilityIsStepZero)
{
    Decoded d = decode("KXYZ 121150Z 24010KT 50SM CLR 12/08 A2992", Group);
    // 50SM counts as unlimited, step 0, and is shown as 50000.
    EXPECT_TRUE(d.report.unlimited());
    EXPECT_EQ(shown(d.report, 13), "50000");
}

// A failing step ends the decode; what the steps before it decoded stays.
struct FailureCase {
    const char* name;
    const char* line;
    ReportFormat format;
    DecodeStep failed;
    bool visibilityDecoded;
    double lowerbase, windspeed, pressure;
};

class DecodeFailures : public ::testing::TestWithParam<FailureCase> {};

// As the rows show, the steps run clouds, visibility, wind, pressure, temperature. A pressure
// failure keeps wind speed 10 but leaves pressure 0. Temperature is 0 in every row because its
// step either fails or is never reached.
TEST_P(DecodeFailures, KeepTheValuesOfTheStepsBefore)
{
    const FailureCase& c = GetParam();
    Decoded d = decode(c.line, c.format);
    ASSERT_FALSE(d.report.ok());
    EXPECT_EQ(*d.report.failed, c.failed);
    // visibilityDecoded tells whether the failure came after the visibility step.
    EXPECT_EQ(d.report.visibilityDecoded, c.visibilityDecoded);
    EXPECT_EQ(d.report.values.rwlowerbase, c.lowerbase);
    EXPECT_EQ(d.report.values.rwwindspeed, c.windspeed);
    EXPECT_EQ(d.report.values.rwpressure, c.pressure);
    EXPECT_EQ(d.report.values.rwtemperature, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Metar, DecodeFailures, ::testing::Values(
    FailureCase{"NoWindInKnots", "EDDF 121150Z 9999 BKN030 12/08 Q1013", Group, DecodeStep::Wind, true, 914, 0, 0},
    FailureCase{"NoTemperatureGroupNorSlash", "EDDF 121150Z 24010KT 9999 BKN030 Q1013", Group,
                DecodeStep::Temperature, true, 914, 10, 16208},
    FailureCase{"PressureTooLargeForItsWord", "EDDF 121150Z 24010KT 9999 BKN030 12/08 Q9999", Group,
                DecodeStep::Pressure, true, 914, 10, 0},
    FailureCase{"DirectionTooLargeForItsByte", "EDDF 121150Z 99910KT 9999 BKN030 12/08 Q1013", Group,
                DecodeStep::Wind, true, 914, 0, 0},
    FailureCase{"SpeedTooLargeForItsByte", "EDDF 121150Z 240300KT 9999 BKN030 12/08 Q1013", Group,
                DecodeStep::Wind, true, 914, 0, 0},
    // No visibility group: the rules' search finds SM behind "/4", which is no number.
    FailureCase{"FractionTheRulesCannotRead", "KXYZ 121150Z 24010KT 3/4SM+ BKN010 10/05 A2992", Group,
                DecodeStep::Visibility, false, 304, 0, 0},
    FailureCase{"EmptyLine", "", Group, DecodeStep::Wind, true, 0, 0, 0},
    // No cloud group: the rules read a height of -12 hundred feet, which no base can hold.
    FailureCase{"NegativeCloudHeight", "LOWW 121150Z 24010KT 4000 BKN-12 12/08 Q1013", Group, DecodeStep::Clouds,
                false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An SA temperature of 999 fails its step after the pressure 16288 has already been stored.
INSTANTIATE_TEST_SUITE_P(Sa, DecodeFailures, ::testing::Values(
    FailureCase{"TemperatureNoByteHolds", "JFK SA 1150 CLR 7 180/999/55/2710/992", Sa, DecodeStep::Temperature, true,
                0, 10, 16288}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ReportDecoder, AnImpossibleTimeFailsTheTimeStep)
{
    struct Case {
        const char* line;
        ReportFormat format;
        const char* shownTime;
    };
    const Case cases[] = {
        {"KBAD 162575Z 18012KT 10SM CLR 22/11 A2992", Group, "25:75"},
        {"KBAD 162460Z 18012KT 10SM CLR 22/11 A2992", Group, "24:60"},
        {"KBAD 162360Z 18012KT 10SM CLR 22/11 A2992", Group, "23:60"},
        {"KBAD 16-175Z 18012KT 10SM CLR 22/11 A2992", Group, "-1:75"},  // no time group: the columns
        {"162575 KBAD 18012KT 10SM CLR 22/11 A2992", Prefix, "25:75"},
        {"BOS SA 9999 CLR 15 900/31/25/3610/990", Sa, "99:99"},
        {"BOS SA 2400 CLR 15 900/31/25/3610/990", Sa, "24:00"},
    };
    // Each impossible time fails the time step first. Box 4 still shows the hour and minute as
    // read, hour and minute stay empty, and no visibility is decoded.
    for (const Case& c : cases) {
        Decoded d = decode(c.line, c.format);
        ASSERT_FALSE(d.report.ok()) << c.line;
        EXPECT_EQ(*d.report.failed, DecodeStep::Time) << c.line;
        EXPECT_EQ(shown(d.report, 4), c.shownTime) << c.line;
        EXPECT_FALSE(d.report.rwhour.has_value()) << c.line;
        EXPECT_FALSE(d.report.rwminute.has_value()) << c.line;
        EXPECT_FALSE(d.report.visibilityDecoded) << c.line;
    }
    // The first and the last minute of the day.
    for (const char* line : {"KOK1 162359Z 18012KT 10SM CLR 22/11 A2992", "KOK2 160000Z 18012KT 10SM CLR 22/11 A2992"}) {
        // 23:59 and 00:00 pass, so hour 24 and minute 60 are the first values rejected.
        Decoded d = decode(line, Group);
        EXPECT_TRUE(d.report.ok()) << line;
    }
    // The SA layout accepts the last minute of the day as well.
    Decoded sa = decode("BOS SA 2359 CLR 15 900/31/25/3610/990", Sa);
    EXPECT_TRUE(sa.report.ok());
    EXPECT_EQ(sa.report.rwhour, "23");
    EXPECT_EQ(sa.report.rwminute, "59");
}

TEST(MetarDecoder, WindsInMetresPerSecondAreShownAndStoredInWholeKnots)
{
    struct Case {
        const char* wind;
        const char* direction;
        const char* knots;
    };
    // 1 m/s = 1.943844 kt: 4 gives 7.8, 10 gives 19.4, 2 gives 3.9, 13 gives 25.3.
    for (Case c : {Case{"22004MPS", "220", "8"}, Case{"18005G10MPS", "180", "19"}, Case{"VRB02MPS", "0", "4"},
                   Case{"27013MPS", "270", "25"}, Case{"27013KT", "270", "13"}}) {
        // Only the wind group changes between cases, so boxes 14 and 15 come from it alone.
        Decoded d = decode(std::string("UUEE 121150Z ") + c.wind + " 9999 BKN030 12/08 Q1013", Group);
        ASSERT_TRUE(d.report.ok()) << c.wind;
        EXPECT_EQ(shown(d.report, 14), c.direction) << c.wind;
        // Knots are rounded to the nearest whole: 7.8 shows 8, 19.4 shows 19, 25.3 shows 25. The
        // gust stands as the speed, so 18005G10MPS reports its 10 m/s gust, and VRB gives
        // direction 0.
        EXPECT_EQ(shown(d.report, 15), c.knots) << c.wind;
        EXPECT_EQ(d.report.values.rwwindspeed, std::stoi(c.knots)) << c.wind;
        // An MPS wind group must not stop the visibility group after it from decoding.
        EXPECT_NE(shown(d.report, 13), "no inform.") << c.wind;
    }
}

TEST(MetarDecoder, MetricVisibilitiesAreConvertedToMiles)
{
    struct Case {
        const char* group;
        int step;
    };
    // 800 m = 0.497 mi, 1500 m = 0.93 mi, 5000 m = 3.1 mi, 9000 m = 5.6 mi.
    for (Case c : {Case{"0800", 14}, Case{"1500", 12}, Case{"5000", 8}, Case{"9000", 6}, Case{"0000", 18}}) {
        Decoded d = decode(std::string("LOWW 121150Z 24010KT ") + c.group + " BKN030 12/08 Q1013", Group);
        EXPECT_EQ(d.report.values.rwvisclass, c.step) << c.group;
        // Box 13 shows the metres without leading zeros, so 0800 appears as 800 and 0000 as 0,
        // which is step 18.
        EXPECT_EQ(shown(d.report, 13), std::to_string(std::stoi(c.group))) << c.group;
    }
}

TEST(VisibilityLadder, BoundsMeetFromTheTopDown)
{
    struct Case {
        double miles;
        int step;
    };
    // A value on a bound falls to the lower step: 40 gives 1, not 0, and 0.0625 gives 17 while
    // 0.06 gives 18.
    for (Case c : {Case{41, 0}, Case{40, 1}, Case{30.5, 1}, Case{10, 5}, Case{7, 6}, Case{1.5, 11}, Case{0.5, 14},
                   Case{0.0625, 17}, Case{0.06, 18}, Case{0, 18}}) {
        // The second argument divides the first, so miles given in thousandths land on the same
        // step.
        EXPECT_EQ(visibilityStepOf(c.miles, 1), c.step) << c.miles;
        EXPECT_EQ(visibilityStepOf(c.miles * 1000, 1000), c.step) << c.miles;
    }
}

TEST(SaDecoder, ShowsTheSaTexts)
{
    Decoded d = decode("JFK SA 1150 25 SCT 250 BKN 7 180/62/55/2710/992", Sa);
    const DecodedReport& r = d.report;
    EXPECT_EQ(shown(r, 3), "SA");
    EXPECT_EQ(shown(r, 4), "11:50");
    EXPECT_EQ(shown(r, 5), "Broken  ");
    EXPECT_EQ(shown(r, 6), "25000");
    EXPECT_EQ(shown(r, 11), "Scattered ");
    EXPECT_EQ(shown(r, 12), "2500");
    // SA visibility is shown in miles as written, without conversion.
    EXPECT_EQ(shown(r, 13), "7");
    // The 2710 wind group gives 270 degrees and 10 knots.
    EXPECT_EQ(shown(r, 14), "270");
    EXPECT_EQ(shown(r, 15), "10");
    EXPECT_EQ(shown(r, 16), "1018");
    EXPECT_EQ(shown(r, 17), "62");
    EXPECT_FALSE(r.texts.Label8.has_value());  // stays "Temp. (°F)"
    EXPECT_FALSE(r.texts.Label17.has_value());
}

TEST(SaDecoder, EstimatedWindAndPlusVisibility)
{
    Decoded d = decode("ORD SA 2250 E30 BKN 15+ 052/70/60/E2715G25/001", Sa, {0.5});
    const DecodedReport& r = d.report;
    ASSERT_TRUE(r.ok());
    // An estimated wind group (E in front) is shown with a degree sign and a kn unit, unlike the
    // plain wind boxes.
    EXPECT_EQ(shown(r, 14), "270\xB0");
    EXPECT_EQ(shown(r, 15), "15kn ");
    EXPECT_EQ(shown(r, 13), "25");  // drawn, without a mark
    // The 0.5 draw gives 25 and step 2, the same as CAVOK's first draw.
    EXPECT_EQ(r.values.rwvisclass, 2);
    EXPECT_DOUBLE_EQ(r.values.rwpressure, 1005.2 * 16);
}

TEST(SaDecoder, LinesWithoutGroupsFollowTheRules)
{
    // No slash group the scanner reads (the wind field is short): the rules look for the slash
    // in front of the wind group and find none, so the wind is read behind the last sky word.
    Decoded d = decode("JFK SA 1150 25 SCT 250 BKN 7 180/62/55/27/992", Sa);
    const DecodedReport& r = d.report;
    ASSERT_TRUE(r.ok());
    // The pressure matches the full slash-group case, so the short wind field does not cost the
    // pressure.
    EXPECT_EQ(r.values.rwpressure, 16288);
    EXPECT_EQ(r.values.rwtemperature, -18);
    // The rules path leaves box 17 unset while still storing a temperature.
    EXPECT_EQ(shown(r, 17), "<kept>");
}

TEST(SaDecoder, AFractionWithOneZeroIsAnUnknownVisibility)
{
    struct Case {
        const char* visibility;
        const char* shown;
        int step;
    };
    // A zero on either side of the fraction shows Unknown!. A zero numerator gives step 18 and a
    // zero denominator step 8, while the pressure still decodes.
    for (Case c : {Case{"0/4F", "Unknown!", 18}, Case{"4/0F", "Unknown!", 8}, Case{"1/4F", "0.25", 16}}) {
        Decoded d = decode(std::string("BOS SA 1150 CLR ") + c.visibility + " 180/62/55/2710/992", Sa);
        ASSERT_TRUE(d.report.ok()) << c.visibility;
        EXPECT_EQ(shown(d.report, 13), c.shown) << c.visibility;
        EXPECT_EQ(d.report.values.rwvisclass, c.step) << c.visibility;
        EXPECT_EQ(d.report.values.rwpressure, 16288) << c.visibility;
    }
}

TEST(SaDecoder, UnknownPressureIsStandard)
{
    Decoded d = decode("JFK SA 1150 CLR 7 M/62/55/2710/992", Sa);
    ASSERT_TRUE(d.report.ok());
    EXPECT_EQ(shown(d.report, 16), "Unknown!");
    // An M in the pressure field leaves the standard 16208, which is 1013 × 16.
    EXPECT_EQ(d.report.values.rwpressure, 16208);
}

}  // namespace
}  // namespace zr
