// The real-weather window's station click reads the one line of the working copy that holds the
// station's report, not the whole copy: its heap does not grow with the copy.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "airports/realweather_selection.h"
#include "airports/report_import.h"
#include "airports/report_lines.h"
#include "core/app_state.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "tests/airports/recording_realweather_seams.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/heap_count.h"
#include "tests/fixtures/report_fixtures.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

constexpr std::size_t MiB = 1024 * 1024;
// What a click may use of the heap: a read block, a report line and its decoding, with room
// to spare, far below the working copy.
constexpr std::size_t heapBound = 2 * MiB;

TEST(StationClickHeap, ReadsOneLineOfTheWorkingCopy)
{
    TempFolder tmp;
    AppState state;
    state.programfolder = tmp.path();
    state.report.reportformat = ReportFormat::MetarTimeGroupFormat;
    state.airportdbfile = "airporta.zda";
    tmp.file("airporta.zda", fixtures::demoAirportNames());
    // The largest working copy the import writes: as many lines as it keeps, each as long as a
    // report line can be, written a line at a time so that the test holds no copy.
    {
        std::ofstream out(workingReportPath(state), std::ios::binary);
        for (std::size_t n = 0; n < reportLineLimit; ++n) {
            std::string line = "K" + std::to_string(100 + n % 900) + " 161150Z 24010KT 9999 FEW030 12/08 Q1013";
            line.resize(reportLineLengthLimit, ' ');
            out << line << "\r\n";
        }
        ASSERT_TRUE(out.good());
    }
    state.report.stations.assign(reportLineLimit, "KXYZ");
    ScriptedUi ui;
    VbRandom rng;
    FixedClock clock;
    RecordingRealWeatherWindowSeams seams;
    RealWeatherSelection selection(state, ui, rng, clock, seams);
    selection.load();

    // The first station's line, and the last one's, read through the whole copy.
    for (const std::size_t station : {std::size_t{0}, reportLineLimit - 1}) {
        SCOPED_TRACE(station);
        heapcount::resetPeak();
        const std::size_t before = heapcount::inUse();
        selection.stationClicked(static_cast<int>(station));
        const std::size_t used = heapcount::peak() - before;
        EXPECT_LT(used, heapBound) << used / 1024 << " KiB";
        EXPECT_FALSE(state.report.decodefailed);
        EXPECT_EQ(selection.view().Text[4], "11:50");
        EXPECT_TRUE(ui.shown.empty());
    }
}

}  // namespace
}  // namespace zr
