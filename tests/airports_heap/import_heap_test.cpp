// The heap of the layout detection and the import does not grow with the lines of a report
// file: a flood of long lines, or one huge line without an end, costs them no more than a
// small file does.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "airports/report_format.h"
#include "airports/report_import.h"
#include "airports/report_lines.h"
#include "core/app_state.h"
#include "tests/fixtures/heap_count.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

constexpr std::size_t MiB = 1024 * 1024;
// Each flood file holds this much; holding it, or its kept lines, shows at once.
constexpr std::size_t floodBytes = 32 * MiB;
// What the detection and the import may use of the heap on such a file: a read block and a few
// report lines, with room to spare, far below the file.
constexpr std::size_t heapBound = 4 * MiB;

constexpr std::string_view report = "EDDF 121150Z 24010KT 9999 FEW030 BKN045 12/08 Q1013 NOSIG";

// Writes the file a piece at a time, so that the test itself holds no flood.
void writeFlood(const std::filesystem::path& file, bool lineEnds)
{
    std::ofstream out(file, std::ios::binary);
    if (lineEnds) {
        // One report line, then report lines padded to 16 KiB.
        out << report << "\r\n";
        std::string padded(report);
        padded += ' ';
        padded.resize(16 * 1024 - 2, 'A');
        padded += "\r\n";
        for (std::size_t written = 0; written < floodBytes; written += padded.size())
            out << padded;
    } else {
        // One line without an end that begins as a report line.
        out << report << ' ';
        const std::string padding(MiB, 'A');
        for (std::size_t written = 0; written < floodBytes; written += padding.size())
            out << padding;
    }
    ASSERT_TRUE(out.good());
}

TEST(ImportHeap, StaysBoundedWhateverTheLineLengths)
{
    struct Case {
        const char* name;
        bool lineEnds;
        FormatDetection::Outcome detected;
        std::vector<std::string> stations;
    };
    const Case cases[] = {
        {"LongLines", true, FormatDetection::Outcome::Found, {"EDDF"}},
        {"OneHugeLine", false, FormatDetection::Outcome::NoReport, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const std::filesystem::path file = tmp.path() / "flood.txt";
        writeFlood(file, c.lineEnds);
        AppState state;
        state.programfolder = tmp.path();
        state.report.reportfile = file;
        state.report.reportformat = ReportFormat::MetarTimeGroupFormat;

        heapcount::resetPeak();
        const std::size_t before = heapcount::inUse();
        // The picker's click on the file, then the import of its OK.
        const FormatDetection detection = detectReportFileFormat(file);
        loadrealweatherfile(state);
        const std::size_t used = heapcount::peak() - before;

        EXPECT_LT(used, heapBound) << used / MiB << " MiB";
        EXPECT_EQ(detection.outcome, c.detected);
        // Compared by size first, so that a failure does not print the flood.
        EXPECT_EQ(state.report.stations.size(), c.stations.size());
        EXPECT_TRUE(state.report.stations == c.stations);
        const std::string copy = tmp.read("temp.rwx");
        const std::string expected = c.stations.empty() ? std::string() : std::string(report) + "\r\n";
        EXPECT_EQ(copy.size(), expected.size());
        EXPECT_TRUE(copy == expected);
    }
}

TEST(ImportHeap, TheCountSeesWhatIsHeld)
{
    // The count is the program's own: a block of the flood's size held shows in it.
    heapcount::resetPeak();
    const std::size_t before = heapcount::inUse();
    {
        std::string held(floodBytes, 'A');
        EXPECT_GE(heapcount::inUse() - before, floodBytes);
    }
    EXPECT_GE(heapcount::peak() - before, floodBytes);
    EXPECT_LT(heapcount::inUse() - before, heapBound);
}

}  // namespace
}  // namespace zr
