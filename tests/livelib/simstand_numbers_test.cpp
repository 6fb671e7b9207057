// simstand reads the numbers of its command line and position file, and writes those of its
// log, with a point whatever the process's locale says.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "livelib/ipc_records.h"
#include "tests/fixtures/test_locales.h"
#include "tools/simstand/stand_state.h"

namespace zr {
namespace {

using namespace simstand;

// A batch of one write record of two bytes.
std::vector<std::uint8_t> writeBatch(std::uint32_t offset, std::uint8_t low, std::uint8_t high)
{
    // Zero-filled block holding a write head, two data bytes and an end record; the target offset
    // goes 4 bytes past the record tag and the byte count of 2 goes 8 bytes past it.
    std::vector<std::uint8_t> block(ipc::kWriteHeadSize + 2 + ipc::kEndSize, 0);
    ipc::storeU32(block.data(), ipc::kWriteRecord);
    ipc::storeU32(block.data() + 4, offset);
    ipc::storeU32(block.data() + 8, 2);
    block[ipc::kWriteHeadSize] = low;
    block[ipc::kWriteHeadSize + 1] = high;
    ipc::storeU32(block.data() + ipc::kWriteHeadSize + 2, ipc::kEndRecord);
    return block;
}

// The log lines of writes to entries of the FS98 table: surface wind direction, visibility,
// sea-level pressure, cloud layer 1's coverage and base.
std::string loggedWrites(const std::string& logPath)
{
    {
        // The state lives in an inner scope, so it is gone before the log file is opened for
        // reading below.
        StandOptions options;
        options.logPath = logPath;
        StandState state(options);
        const struct {
            int entry;
            std::uint8_t low, high;
        } writes[] = {{16, 0x00, 0xC0}, {38, 0x74, 0x0E}, {42, 0x50, 0x3F}, {39, 0x00, 0x50}, {51, 0x5B, 0x00}};
        for (const auto& w : writes) {
            std::vector<std::uint8_t> block = writeBatch(state.table().entry(w.entry), w.low, w.high);
            // Each one-record batch must be answered with 1.
            EXPECT_EQ(state.serve(block.data(), std::uint32_t(block.size()), "block"), 1u);
        }
    }
    std::ifstream in(logPath);
    std::string text, line;
    // Only lines starting with "write " are kept, and only from " = " on, so the comparison sees
    // the logged value and entry but not what precedes it.
    while (std::getline(in, line))
        if (line.rfind("write ", 0) == 0)
            text += line.substr(line.find(" = ")) + "\n";
    return text;
}

TEST(SimstandNumbers, TakeAndWriteAPointUnderEveryLocale)
{
    ZR_NEED_LOCALES(commaLocales);
    char folder[] = "/tmp/simstand-numbers-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    // Every locale in the list runs the same checks, so a comma locale must read and write points
    // exactly as the C locale does.
    for (const std::string& name : cAndCommaLocales) {
        SCOPED_TRACE(name);
        ScopedLocale locale(name);
        ASSERT_TRUE(locale.switched());

        // The wind argument is comma separated, with the layer index first, so its commas must
        // split fields and never be taken as decimal separators.
        std::string arguments[] = {"simstand", "--lat", "47.45", "--lon", "-122.31", "--tas", "250.5",
                                   "--wind", "1,270.5,12.5,3000.5"};
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        StandOptions options;
        std::string error;
        ASSERT_TRUE(parseOptions(int(argv.size()), argv.data(), options, error)) << error;
        // Exact equality: each parsed double must match the literal exactly, not merely be close
        // to it.
        EXPECT_EQ(options.latitude, 47.45);
        EXPECT_EQ(options.longitude, -122.31);
        EXPECT_EQ(options.speedKnots, 250.5);
        EXPECT_EQ(options.winds[1].direction, 270.5);
        EXPECT_EQ(options.winds[1].speed, 12.5);
        EXPECT_EQ(options.winds[1].floorFeet, 3000.5);

        ScriptedPosition position;
        ASSERT_TRUE(parsePosition("47.458 8.549 1500.5\n", position));
        EXPECT_EQ(position.latitude, 47.458);
        EXPECT_EQ(position.longitude, 8.549);
        EXPECT_EQ(position.altitudeFeet, 1500.5);
        // A comma is no decimal separator of the position file.
        EXPECT_FALSE(parsePosition("47,458 8,549", position));

        // Each locale logs to its own file named after it.
        EXPECT_EQ(loggedWrites(std::string(folder) + "/" + name + ".log"),
                  " = 270.00 deg (entry 16, surface wind: direction)\n"
                  " = 37.00 mi (entry 38, visibility)\n"
                  " = 1013.00 mb (entry 42, sea-level pressure)\n"
                  " = 2.50 eighths (entry 39, cloud layer 1: coverage)\n"
                  " = 91 m (299 ft) (entry 51, cloud layer 1: base)\n");
    }
    // The files go first because rmdir removes only an empty folder.
    for (const std::string& name : cAndCommaLocales)
        std::remove((std::string(folder) + "/" + name + ".log").c_str());
    ::rmdir(folder);
}

}  // namespace
}  // namespace zr
