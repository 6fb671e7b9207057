// Route planning on any airport lines: each line of the input is selected in turn and added to
// a live-mode route, whose locations get generated weather. Lines of any bytes, elevations of
// any size and settings in odd combinations never end the planning other than by its own
// messages, and the route never grows past its tables.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "airports/route_planning.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/airspeed_link.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/fuzz_program.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/situation_fixtures.h"

namespace {

std::string digits(unsigned value, int width)
{
    std::string text = std::to_string(value);
    return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

// A chunk of input as a list line: raw when its first byte is even, else an airport line built
// from its bytes, mostly with positions in range (the others are refused), so that routes grow
// long.
std::string listLine(const std::string& chunk)
{
    if (chunk.size() < 6 || (static_cast<unsigned char>(chunk[0]) & 1) == 0)
        return chunk;
    auto b = [&chunk](int i) { return static_cast<unsigned char>(chunk[static_cast<std::size_t>(i)]); };
    std::string lat = std::string(1, (b(1) & 1) ? 'S' : 'N') + digits(b(2) % 100, 2) + digits(b(3) % 100, 2) +
                      digits(b(4) % 100, 2);
    std::string lon = std::string(1, (b(1) & 2) ? 'W' : 'E') + digits((b(2) * 7u + b(3)) % 200, 3) +
                      digits(b(4) % 100, 2) + digits(b(5) % 100, 2);
    std::string elevation = (b(1) & 4) ? "1e999" : std::to_string(static_cast<std::int16_t>(b(4) << 8 | b(5)));
    return "F" + chunk.substr(6) + "," + lat + "," + lon + "," + elevation + ",,";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t pick = data[0];
    const std::uint8_t more = data[1];
    const auto situation = (pick & 1) ? zr::fs98Situation() : zr::fs95Situation();
    situation.writeTo(zr::fuzzProgramFolder("route") / "ZIRRAK.STN");

    zr::AppState app;
    app.programfolder = zr::fuzzProgramFolder("route");
    app.settings.targetstnfile = "ZIRRAK.STN";
    app.modes.fs98 = pick & 1;
    app.modes.moreareas = 1;
    app.modes.fscloudson = (pick >> 1) & 1;
    app.settings.ipcsetting = "yes";
    app.settings.airportsetting = (pick & 4) ? "a" : "c";
    app.settings.unitsetting = (pick & 8) ? "b" : "a";
    app.settings.timesetting = std::string(1, static_cast<char>('a' + more % 5));
    app.settings.seasonsetting = std::string(1, static_cast<char>('a' + (more >> 3) % 6));
    app.settings.cloudsetting = std::string(1, static_cast<char>('a' + (pick >> 4) % 6));
    app.settings.conditionsetting = std::string(1, static_cast<char>('a' + (more >> 5) % 5));
    app.settings.visibilitysetting = "d";
    app.settings.areasetting = "c";
    app.settings.windsetting = "c";
    app.settings.turbulencesetting = "d";
    app.settings.thundersetting = (pick & 0x80) ? "d" : "a";
    app.settings.snowdensity = (pick & 0x40) ? "2" : "0";
    app.settings.minimumvisibility = zr::SettingValue::number(more * 37.0);
    app.run.liveupdating = (more & 1);
    app.live.ramps.currentvisibility = more % 50;
    app.live.ramps.currentlowercover = more % 9;
    app.live.ramps.currentpressure = 930 + more;

    zr::ScriptedUi ui;
    zr::VbRandom rng;
    zr::FixedClock clock(zr::DateTime{1998, 7, 14, 15, 30, 0});
    zr::AirspeedLink link;
    zr::QuietPlanningSeams seams;
    zr::RoutePlanning planning(app, ui, rng, clock, link, seams);
    zr::AirportWindowView view;

    if (app.settings.airportsetting == "a")
        planning.beidepaira(view);
    std::string line;
    for (std::size_t i = 2; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            planning.selectAirport(view, listLine(line));
            line.clear();
            if (app.airportchoice.routecount > zr::routeLocationLimit)
                __builtin_trap();
        } else {
            line.push_back(static_cast<char>(data[i]));
        }
    }
    planning.endSelection(view);
    return 0;
}
