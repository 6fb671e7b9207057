// The departure position read from a damaged working situation file: any aircraft latitude,
// longitude and altitude, layout bytes and shifts of any value, other bytes changed and the file
// cut to any length. The position texts keep their shape (a hemisphere letter, whole degrees,
// two-digit minutes and seconds), and the airport window's destination in airport setting "c" and
// the route start of live mode use them without ending other than by refusing the file.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "airports/airport_selection.h"
#include "airports/route_planning.h"
#include "airports/situation_departure.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "tests/fixtures/airspeed_link.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/fuzz_program.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/situation_fixtures.h"

namespace {

namespace fs = std::filesystem;

bool digits(const std::string& text, std::size_t least)
{
    return text.size() >= least &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool minutesOrSeconds(const std::string& text) { return text.size() == 2 && digits(text, 2) && text < "60"; }

// The texts of a departure as the boxes and the distance routines take them.
void checkShape(const zr::DepartureFromSituation& d)
{
    if ((d.latLetter != "N" && d.latLetter != "S") || (d.lonLetter != "E" && d.lonLetter != "W"))
        __builtin_trap();
    if (!digits(d.deplatdegtext, 2) || !digits(d.deplondegtext, 3) || !minutesOrSeconds(d.deplatmintext) ||
        !minutesOrSeconds(d.deplatsectext) || !minutesOrSeconds(d.deplonmintext) ||
        !minutesOrSeconds(d.deplonsectext))
        __builtin_trap();
    if (d.deplat != d.latLetter + d.deplatdegtext + d.deplatmintext + d.deplatsectext ||
        d.deplon != d.lonLetter + d.deplondegtext + d.deplonmintext + d.deplonsectext)
        __builtin_trap();
}

class QuietWindowSeams : public zr::AirportWindowSeams {
public:
    void generatearea1AndShow() override {}
    void openFilePicker() override {}
    void placesnowscenery() override {}
    void showCreateNewWeather(bool) override {}
    void openRangeDialog() override {}
    void openHelp() override {}
    void printLines(const std::vector<std::string>&) override {}
    void startRouteFromSituation(zr::AirportWindowView&) override {}
    void selectRouteAirport(zr::AirportWindowView&, const std::string&) override {}
    void endSelection(zr::AirportWindowView&) override {}
    void showWeatherReport() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Byte 0 picks the layout and the shifts, byte 1 how much of the file to cut off, bytes 2 to
    // 10 are the aircraft latitude, longitude and altitude; then pairs of a position (two bytes)
    // and the byte to put there.
    if (size < 11)
        return 0;
    const std::uint8_t pick = data[0];
    const bool fs98 = pick & 1;
    zr::SituationFixture situation =
        fs98 ? zr::fs98Situation((pick >> 1) % 8 - 4, (pick >> 4) % 8 - 4) : zr::fs95Situation((pick >> 1) % 10 - 1);
    std::memcpy(&situation.latitude, data + 2, 4);
    situation.longitude = data[6] | data[7] << 8 | data[8] << 16;
    std::memcpy(&situation.altitude, data + 9, 2);
    std::vector<std::uint8_t> file = situation.bytes();
    for (std::size_t i = 11; i + 2 < size; i += 3) {
        std::size_t position = (data[i] | (data[i + 1] << 8)) % file.size();
        file[position] = data[i + 2];
    }
    file.resize(file.size() - std::min<std::size_t>(file.size(), data[1] * 8u));
    const fs::path working = zr::fuzzProgramFolder("departure") / "ZIRRAK.STN";
    std::ofstream(working, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    zr::AppState app;
    app.programfolder = zr::fuzzProgramFolder("departure");
    app.settings.targetstnfile = "ZIRRAK.STN";
    app.modes.fs98 = fs98;
    app.settings.unitsetting = (pick & 0x80) ? "b" : "a";
    app.settings.ipcsetting = "no";
    app.settings.snowdensity = "0";
    try {
        zr::computeShifts(app.weather.situation, fs98, working);
    } catch (const zr::FileError&) {
        return 0;  // a file too short for its layout is refused
    }
    zr::ScriptedUi ui;
    zr::VbRandom rng;
    zr::FixedClock clock(zr::DateTime{1998, 7, 14, 15, 30, 0});
    try {
        checkShape(zr::depairbeic(app.weather.situation, fs98, working));

        // The airport window's destination with the departure from the file.
        app.settings.airportsetting = "c";
        QuietWindowSeams windowSeams;
        zr::AirportSelection selection(app, app.airportchoice, ui, rng, clock, windowSeams);
        selection.load();
        selection.list().add("Alpha,N500000,E0080000,100,128.40,90");
        selection.list().listIndex = 0;
        selection.destination();
        if (selection.view().departure.latLetter.empty())
            __builtin_trap();

        // The route start of live mode, from the file alone.
        zr::AppState live = app;
        live.settings.airportsetting = "a";
        live.settings.ipcsetting = "yes";
        live.modes.moreareas = 1;
        zr::AirspeedLink link;
        zr::QuietPlanningSeams planningSeams;
        zr::RoutePlanning planning(live, ui, rng, clock, link, planningSeams);
        zr::AirportWindowView view;
        planning.beidepaira(view);
        if (live.airportchoice.routecount != 2 || live.live.route[0].nsletter != view.departure.latLetter)
            __builtin_trap();
    } catch (const zr::FileError&) {
        // The shift the file's own bytes give may put the position outside it: refused.
    }
    return 0;
}
