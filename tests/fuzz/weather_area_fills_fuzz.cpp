// The area windows and the per-location window filled from a damaged working situation file,
// through the logic the windows call: each area is generated, the file is damaged again (the
// area's own record included), the area's fill reads it and every slider of its editor moves
// one step, which reads the filled boxes back. Then a live route starts from the same file and
// every location's fill and editor do the same. A file of the FS95 or FS98 layout with any bytes
// changed (layout bytes and shifts included) and cut to any length is refused (too short for
// its layout) or shown; nothing else ends the fills.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "airports/route_planning.h"
#include "core/app_state.h"
#include "live/location_weather.h"
#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/airspeed_link.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/fuzz_program.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/situation_fixtures.h"
#include "weather/area_editor.h"
#include "weather/area_generator.h"
#include "weather/area_view.h"
#include "weather/other_areas_generator.h"
#include "weather/slider_boxes.h"

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Pairs of a position (two bytes) and the byte to put there.
struct Damage {
    const std::uint8_t* data;
    std::size_t size;

    void applyTo(std::vector<std::uint8_t>& file) const
    {
        if (file.empty())
            return;
        for (std::size_t i = 0; i + 2 < size; i += 3)
            file[(data[i] | (data[i + 1] << 8)) % file.size()] = data[i + 2];
    }
    // Damages the file once more where it stands (a generator has written it).
    void applyTo(const fs::path& path) const
    {
        std::vector<std::uint8_t> file = zr::readWholeFile(path);
        applyTo(file);
        writeBytes(path, file);
    }
};

// Each slider one step from where it starts, within its range, as a user's first click moves it.
template <typename Editor>
void moveEverySlider(Editor& editor, const std::vector<zr::SliderDesign>& sliders, bool down)
{
    typename Editor::SetSlider set = [&](int n, int v) {
        if (editor.sliderValue(n) != v)
            editor.change(n, v, set);
    };
    for (const zr::SliderDesign& s : sliders) {
        const int value = std::clamp(editor.sliderValue(s.number) + (down ? -s.step : s.step), s.min, s.max);
        editor.change(s.number, value, set);
    }
}

std::string pickOf(std::string_view letters, unsigned value) { return std::string(1, letters[value % letters.size()]); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Byte 0 picks the layout and settings, byte 1 more settings, byte 2 how much of the file to
    // cut off; then the damage.
    if (size < 3)
        return 0;
    const std::uint8_t pick = data[0];
    const std::uint8_t more = data[1];
    const Damage damage{data + 3, size - 3};
    const fs::path working = zr::fuzzProgramFolder("fills") / "ZIRRAK.STN";
    std::vector<std::uint8_t> file = ((pick & 1) ? zr::fs98Situation() : zr::fs95Situation()).bytes();
    damage.applyTo(file);
    file.resize(file.size() - std::min<std::size_t>(file.size(), data[2] * 8u));
    writeBytes(working, file);

    zr::AppState app;
    app.programfolder = zr::fuzzProgramFolder("fills");
    app.settings.targetstnfile = "ZIRRAK.STN";
    app.modes.fs98 = pick & 1;
    app.settings.unitsetting = (pick & 2) ? "b" : "a";
    app.settings.airportsetting = pickOf("abc", pick >> 2);
    app.settings.areasetting = pickOf("abc", pick >> 4);
    app.settings.timesetting = pickOf("abcde", more);
    app.settings.seasonsetting = pickOf("abcdef", more >> 3);
    app.settings.cloudsetting = pickOf("abcdef", more >> 5);
    app.settings.visibilitysetting = "d";
    app.settings.conditionsetting = pickOf("abcde", more >> 2);
    app.settings.windsetting = "c";
    app.settings.turbulencesetting = "d";
    app.settings.thundersetting = (pick & 0x40) ? "d" : "a";
    app.settings.snowdensity = "0";
    app.settings.ipcsetting = "no";
    zr::VbRandom rng;
    zr::FixedClock clock(zr::DateTime{1998, 7, 14, 15, 30, 0});
    zr::ScriptedUi ui;
    const bool down = pick & 0x80;

    // The area windows of file mode.
    zr::AreaWindowValues shared;
    zr::AreaAirportTexts airports;
    airports.departuretitle = "Alpha";
    airports.destinationtitle = "Bravo";
    airports.destinationline = "Bravo,N510000,E0080000,200,118.05,";
    for (int area = 1; area <= 3; ++area) {
        try {
            if (area == 1)
                zr::generatearea1(app, rng, clock);
            else if (area == 2)
                zr::generatearea2(app, rng, clock);
            else
                zr::generatearea3(app, rng, clock);
            damage.applyTo(working);
            zr::AreaView view = area == 1   ? zr::fillArea1View(app, shared, airports)
                                : area == 2 ? zr::fillArea2View(app, shared, airports, rng, clock)
                                            : zr::fillArea3View(app, shared, airports);
            zr::AreaEditor editor(app, shared, zr::areaFileOf(app, area), rng,
                                  [&working](const zr::PatchSet& patch) { patch.applyTo(working); });
            editor.load(view.text);
            moveEverySlider(editor, zr::areaSliders(area), down);
        } catch (const zr::FileError&) {
            // A file too short for its layout is refused.
        }
    }

    // The per-location window of a live route started from the file.
    writeBytes(working, file);
    zr::AppState live;
    live.programfolder = zr::fuzzProgramFolder("fills");
    live.settings = app.settings;
    live.settings.airportsetting = "c";
    live.settings.ipcsetting = "yes";
    live.modes.fs98 = app.modes.fs98;
    live.modes.moreareas = 1;
    zr::AirspeedLink link;
    zr::QuietPlanningSeams seams;
    try {
        zr::computeShifts(live.weather.situation, live.modes.fs98 == 1, working);
        zr::RoutePlanning planning(live, ui, rng, clock, link, seams);
        zr::AirportWindowView view;
        planning.selectAirport(view, "Alpha,N500000,E0080000,100,128.40,90");
        damage.applyTo(working);
        for (int index = 0; index < live.airportchoice.routecount; ++index) {
            const auto filled = zr::fillLocationView(live, index);
            if (!filled)
                __builtin_trap();  // every location of the route has a line in the list
            zr::LocationEditor editor(live, index, rng,
                                      [&working](const zr::PatchSet& patch) { patch.applyTo(working); });
            editor.load(filled->text);
            moveEverySlider(editor, zr::areaSliders(1), down);
        }
    } catch (const zr::FileError&) {
        // A file too short for its layout is refused.
    }
    return 0;
}
