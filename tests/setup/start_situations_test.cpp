/*
 * Checks, for FS98 and for FS95, that the start situation the build puts in the program folder
 * matches startSituation byte for byte. It then reads the file back through the same layout code
 * the main program uses. The test takes a bool, true meaning FS98, and the instantiation names the
 * two runs Fs98 and Fs95.
 */
#include "tools/setupfiles/start_situations.h"

#include <gtest/gtest.h>

#include "platform/binaryfile.h"
#include "platform/programfolder.h"
#include "weather/situation_file.h"

namespace zr {
namespace {

class StartSituation : public ::testing::TestWithParam<bool> {};

// The file the build put beside the program, read as the main program reads it.
TEST_P(StartSituation, TheBuildsFileFitsItsLayout)
{
    const bool fs98 = GetParam();
    const std::filesystem::path file = programFolder() / (fs98 ? "last98.stn" : "last95.stn");
    std::vector<std::uint8_t> built = readWholeFile(file);
    EXPECT_EQ(built, startSituation(fs98));

    SituationState state;
    // With 5 left over in the state, the expected filebase of 0 can hold only if computeShifts
    // takes the base from this file rather than from the state.
    state.filebase = 5;  // a value from an earlier file must not matter
    SituationLayout layout = computeShifts(state, fs98, file);
    EXPECT_EQ(layout.filebase(), 0);
    // Every read below goes through this layout, so the layout is first checked against the file.
    EXPECT_NO_THROW(requireCovers(layout, file));
    AircraftPosition at = readSituationPosition(layout, file);
    EXPECT_EQ(at.latitude, 5305280);
    EXPECT_EQ(at.longitude, 399106u);
    EXPECT_EQ(at.altitude, 430);
    EXPECT_EQ(readByte(file, layout.header(2)), 0);  // areas 2 and 3 off
    EXPECT_EQ(readByte(file, layout.header(3)), 0);
    // The layout flag of area 1 is expected to be 1 in the FS98 file and 0 in the FS95 file.
    EXPECT_EQ(readByte(file, layout.record(1) + WeatherAreaRecord::layoutflag), fs98 ? 1 : 0);
    EXPECT_EQ(readWord(file, layout.record(1) + WeatherAreaRecord::pressure), pressureWord(1013));
    EXPECT_EQ(readByte(file, layout.hour()), 12);
    EXPECT_EQ(readByte(file, layout.season()), 2);
    std::vector<std::uint8_t> title = readBytes(file, SituationLayout::title, situationTitle.size());
    EXPECT_EQ(std::string(title.begin(), title.end()), situationTitle);
}

INSTANTIATE_TEST_SUITE_P(, StartSituation, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Fs98" : "Fs95"); });

}  // namespace
}  // namespace zr
