// The report files of the demo folder: each is detected, imported and decoded whole, and every
// station has a name.
#include <gtest/gtest.h>

#include "airports/airport_names.h"
#include "airports/report_decoder.h"
#include "airports/report_import.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/report_fixtures.h"

namespace zr {
namespace {

TEST(DemoReports, EveryFileDetectsImportsAndDecodes)
{
    const std::string names = fixtures::demoAirportNames();
    // Each fixture file is checked on its own, and SCOPED_TRACE tags any failure with that file's
    // name.
    for (const fixtures::ReportFile& file : fixtures::demoReportFiles()) {
        SCOPED_TRACE(file.name);
        FormatDetection detection = detectReportFormat(file.contents);
        // ASSERT ends the whole test on a failed detection, which also skips the files after this
        // one, since the import below needs a detected format.
        ASSERT_EQ(detection.outcome, FormatDetection::Outcome::Found);
        EXPECT_EQ(detection.format, file.format);
        ImportedReport imported = importReport(file.contents, file.format);
        EXPECT_EQ(imported.stations, file.stations);
        // A new generator and clock are made for each file and shared by all of that file's lines.
        VbRandom rng;
        FixedClock clock;
        // The same index picks a line and its station, so imported.stations must have at least as
        // many entries as imported.lines.
        for (std::size_t i = 0; i < imported.lines.size(); ++i) {
            DecodedReport decoded = decodeReport(imported.lines[i], file.format, rng, clock);
            EXPECT_TRUE(decoded.ok()) << imported.lines[i];
            std::optional<std::string> name =
                stationName(names, imported.stations[i], file.format == ReportFormat::SaFormat);
            ASSERT_TRUE(name.has_value());
            EXPECT_NE(*name, noNameText) << imported.stations[i];
        }
    }
}

}  // namespace
}  // namespace zr
