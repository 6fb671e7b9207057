// Weather areas 1 to 3 generated into damaged situation files: a file of the FS95 or FS98
// layout with any bytes changed (layout bytes and shifts included) and cut to any length. The
// generators either refuse the file (too short for its layout) or patch it in place, never
// reading or writing outside it.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/app_state.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/situation_fixtures.h"
#include "weather/area_generator.h"
#include "weather/other_areas_generator.h"

namespace {

// The working file of this fuzzing process, removed when the process ends.
struct WorkingFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zirrak-fuzz-" + std::to_string(::getpid()) + ".stn");
    ~WorkingFile()
    {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const std::filesystem::path& workingFile()
{
    static const WorkingFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    // Byte 0 picks the layout and a few settings, byte 1 how much of the file to cut off;
    // then pairs of a position (two bytes) and the byte to put there.
    const std::uint8_t pick = data[0];
    std::vector<std::uint8_t> file = ((pick & 1) ? zr::fs98Situation() : zr::fs95Situation()).bytes();
    for (std::size_t i = 2; i + 2 < size; i += 3) {
        std::size_t position = (data[i] | (data[i + 1] << 8)) % file.size();
        file[position] = data[i + 2];
    }
    file.resize(file.size() - std::min<std::size_t>(file.size(), data[1] * 8u));
    {
        std::FILE* f = std::fopen(workingFile().c_str(), "wb");
        if (!f)
            return 0;
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }
    zr::AppState app;
    app.programfolder = workingFile().parent_path();
    app.settings.targetstnfile = workingFile().filename().string();
    app.modes.fs98 = pick & 1;
    app.settings.timesetting = std::string(1, static_cast<char>('a' + (pick >> 1) % 5));
    app.settings.seasonsetting = std::string(1, static_cast<char>('a' + (pick >> 2) % 6));
    app.settings.cloudsetting = "d";
    app.settings.visibilitysetting = "d";
    app.settings.conditionsetting = "a";
    app.settings.airportsetting = "a";
    app.settings.areasetting = "c";
    app.settings.windsetting = "c";
    app.settings.turbulencesetting = "d";
    app.settings.thundersetting = (pick & 0x80) ? "d" : "a";
    zr::VbRandom rng;
    zr::FixedClock clock(zr::DateTime{1998, 7, 14, 15, 30, 0});
    try {
        zr::generatearea1(app, rng, clock);
        zr::generatearea2(app, rng, clock);
        zr::generatearea3(app, rng, clock);
    } catch (const zr::FileError&) {
        // A file too short for its layout is refused.
    }
    return 0;
}
