// En-route changes with FSClouds textures against simstand, the real library and the real
// texture switcher on the demo folder: the aircraft far from the next location, a fake clock
// that moves 3 seconds a wait, a change due after one minute.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "live/enroute_changes.h"
#include "live/library_link.h"
#include "live/live_loop.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "platform/winpath.h"
#include "scenery/cloud_textures.h"
#include "tests/fixtures/cloud_texture_fixtures.h"
#include "tests/fixtures/fixed_clock.h"
#include "tests/fixtures/forwarding_live_link.h"
#include "tests/fixtures/live_route.h"
#include "tests/fixtures/live_window_doubles.h"
#include "tests/fixtures/recording_live_link.h"
#include "tests/fixtures/scripted_random.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/livelib/livelib_cases.h"
#include "tests/livelib/stand_process.h"
#include "tools/makedemo/demo_folder.h"
#include "weather/route_location_generator.h"

namespace zr {
namespace {

using namespace livelibtest;
namespace fs = std::filesystem;

// The weather the route planning made last, and the change's new weather (metres, 1/256).
GeneratedWeather plannedWeather()
{
    GeneratedWeather g;
    g.lowerbase = 900;
    g.lowertop = 1800;
    g.lowercover = 256;
    g.lowerdeviation = 30;
    g.upperbase = 6000;
    g.uppertop = 6600;
    g.uppercover = 64;
    g.upperdeviation = 10;
    g.uppertexture = "cirrus";
    g.visibility = 10;
    g.wind0top = 450;
    g.windspeed0area1 = 8;
    g.wind0dir = 270;
    g.surfacetemp = 15;
    g.temp1alt = 3000;
    g.temp1 = 5;
    g.temp2 = -10;
    g.temp3 = -25;
    g.pressure = 1013 * 16;
    return g;
}

GeneratedWeather changedWeather()
{
    GeneratedWeather g = plannedWeather();
    g.lowerbase = 1200;
    g.lowertop = 2400;
    g.lowercover = 160;
    g.lowerdeviation = 50;
    g.upperbase = 7000;
    g.uppertop = 7400;
    g.uppercover = 128;
    g.upperdeviation = 20;
    g.uppertexture = "cirrostratus";
    return g;
}

// The program's side of a live run: the real switcher behind both seams, and a stand-in of
// the route-location generator that ends as the real one does (its texture step, then the
// two fades with the upper texture name between them, then the values kept for the next fade).
class ProgramSide final : public LiveRunSeams, public EnrouteSeams {
public:
    ProgramSide(AppState& state, CloudTextures& textures) : state_(state), textures_(textures) {}
    GeneratedWeather weather = plannedWeather();
    std::string lowerTexture = "nimbostratus";  // the last location's lower type
    int generations = 0;

    void setcloudtexture() override { textures_.setcloudtexture(); }
    void ipenroutechanges(LiveRun& run) override { zr::ipenroutechanges(run, *this); }
    void openHelp() override {}
    void generatelocation(LiveRun& run) override
    {
        ++generations;
        GeneratedWeather next = changedWeather();
        next.prevlowerbase = weather.lowerbase;
        next.prevlowertop = weather.lowertop;
        next.prevlowercover = weather.lowercover;
        next.prevupperbase = weather.upperbase;
        next.prevuppertop = weather.uppertop;
        next.prevuppercover = weather.uppercover;
        next.prevlowertexture = lowerTexture;  // kept at the end of the generation before
        next.prevuppertexture = weather.uppertexture;
        weather = next;
        state_.weather.current.cloudtexture = "stratocumulus";
        textures_.setcloudtexture();
        if (state_.run.livecloudsready == 1 && state_.modes.fscloudson == 1) {
            swapcloud1layer(run, *this);
            state_.weather.current.cloudtexture = weather.uppertexture;
            swapcloud2layer(run, *this);
        }
        lowerTexture = state_.weather.current.cloudtexture;
    }
    GeneratedWeather generated() override { return weather; }

private:
    AppState& state_;
    CloudTextures& textures_;
};

void placeAircraft(const fs::path& file, double minutesSouth)
{
    std::ofstream out(file);
    out.precision(12);
    out << fixtures::routeAirportLatDeg - minutesSouth / 60 + 1e-7 << ' ' << fixtures::routeAirportLonDeg + 1e-7
        << " 3000\n";
}

std::uint16_t coverWord(int octas) { return octas >= 8 ? 0xFFFF : static_cast<std::uint16_t>(octas * 8192); }

// The words written at one offset, in the order of the log.
std::vector<std::uint16_t> wordsAt(const std::string& log, std::uint32_t offset)
{
    std::vector<std::uint16_t> words;
    for (const LoggedWrite& w : parseWrites(log))
        if (w.offset == offset && w.bytes.size() >= 2)
            words.push_back(static_cast<std::uint16_t>(w.bytes[0] | w.bytes[1] << 8));
    return words;
}

std::vector<std::uint16_t> coverWords(const std::vector<int>& octas)
{
    std::vector<std::uint16_t> words;
    for (int o : octas)
        words.push_back(coverWord(o));
    return words;
}

// What the texture folder held at one wait, and how many covers of each layer had been sent.
struct Moment {
    std::string texture;
    std::size_t layer1, layer2;
    bool operator==(const Moment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Moment& m)
{
    return out << m.texture << " after " << m.layer1 << "/" << m.layer2;
}

TEST(EnrouteEndToEnd, FadesReachTheSimulatorInOrderAndTheTextureChangesBetweenThem)
{
    const std::string runtime = useFreshRuntimeFolder();
    const fs::path position = fs::path(runtime) / "position";
    placeAircraft(position, 120);  // about 220 km south of the route's airport
    StandProcess stand(runtime, {"--sim", "fs98", "--position-file", position.string()});
    ASSERT_TRUE(stand.ready());

    TempFolder program;
    AppState state;
    const SettingsRecord demo = makeDemoFolder(program.path());
    fixtures::fillTwoLocationRoute(state);
    state.programfolder = program.path();
    state.settings.fstexturedir = demo.fstexturedir;
    const fs::path textures = resolveWinPath(demo.fstexturedir, program.path());
    state.settings.fscloudsdir = toWinPath(textures.parent_path() / "FSCLOUDS");
    state.modes.fscloudson = 1;
    state.settings.updateminutes = SettingValue::number(1);
    state.weather.current.cloudtexture = "nimbostratus";  // the last location's lower type
    const std::string original = readFile(textures / "CLOUDS.R8");

    ScriptedUi ui;
    LibraryLink library{ORVALINK_FOLDER, ui};
    ForwardingLiveLink link{library};
    SteadyRandom rng;
    VbRandom textureRng;
    FixedClock clock{DateTime{1998, 7, 14, 10, 0, 0}};
    CloudTextures switcher(state, ui, textureRng, clock);
    ProgramSide side(state, switcher);
    YieldingWindow hooks;
    LiveRun run{state, link, rng, clock, hooks, side};

    const std::uint32_t cover1 = offsetOf(39, false);
    const std::uint32_t cover2 = offsetOf(60, false);
    std::vector<Moment> moments;
    link.onSleep = [&](int seconds) {
        advanceClock(clock, seconds);
        const std::string log = stand.log();
        moments.push_back({textureName(readFile(textures / "CLOUDS.R8")), wordsAt(log, cover1).size(),
                           wordsAt(log, cover2).size()});
    };
    // Start-up (two 30-second waits of 10 passes each), 20 passes to the change, the fades
    // (31 + 19 waits), 3 passes more.
    constexpr int waits = 20 + 20 + 31 + 19 + 3;
    hooks.onYield = [&] {
        if (link.sleeps == waits)
            run.stop();
    };
    run.load();
    EXPECT_THROW(run.start(), ProgramEnd);
    EXPECT_EQ(side.generations, 1);

    const std::string log = stand.log();
    // Layer 1: the live pass sends the departure (2 octas); the start-up 7; the fade-out of
    // the old layer from 8 octas, once more at 1; the fade-in and the last 7.
    EXPECT_EQ(wordsAt(log, cover1), coverWords({2, 7, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 1, 0, 1, 1, 2, 2, 3,
                                                3, 4, 4, 5, 5, 6, 6, 7, 7, 7}));
    // Layer 2: the departure's 1 octa; the start-up 7; out from 2 octas; in to 7.
    EXPECT_EQ(wordsAt(log, cover2),
              coverWords({1, 7, 1, 1, 1, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7}));
    // Layer 1's fades come before layer 2's: the last layer-1 write precedes the first
    // layer-2 fade write.
    std::size_t lastLayer1 = 0, firstLayer2Fade = 0, layer2Seen = 0;
    const auto writes = parseWrites(log);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (writes[i].offset == cover1)
            lastLayer1 = i;
        if (writes[i].offset == cover2 && ++layer2Seen == 3)
            firstLayer2Fade = i;
    }
    EXPECT_LT(lastLayer1, firstLayer2Fade);

    // The texture in the demo folder at each wait, where it changed: the old lower texture
    // for the start-up, the upper one for the passes, the old lower one while layer 1 fades
    // out, the new lower one while it fades in, the old upper one while layer 2 fades out and
    // the new upper one from its fade-in on.
    std::vector<Moment> changes;
    for (const Moment& m : moments)
        if (changes.empty() || changes.back().texture != m.texture)
            changes.push_back(m);
    const std::vector<Moment> expected = {
        {"ovcg.cld", 1, 1}, {"cir.cld", 2, 2}, {"ovcg.cld", 2, 2}, {"front.cld", 17, 2},
        {"cir.cld", 33, 2}, {"cird.cld", 33, 5},
    };
    EXPECT_EQ(changes, expected);

    // Stop put back the texture from before the run, byte for byte.
    EXPECT_EQ(readFile(textures / "CLOUDS.R8"), original);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, restoredAfterLiveMessage);
    fs::remove_all(runtime);
}

// The program's side with the real route-location generator, connected as the program
// connects it: the switcher for its texture step, the fades of this run at its end.
class GeneratorSide final : public LiveRunSeams, public EnrouteSeams {
public:
    GeneratorSide(AppState& state, CloudTextures& textures, Random& rng, const Clock& clock)
        : state_(state), textures_(textures), rng_(rng), clock_(clock) {}
    int generations = 0;

    void setcloudtexture() override { textures_.setcloudtexture(); }
    void ipenroutechanges(LiveRun& run) override { zr::ipenroutechanges(run, *this); }
    void openHelp() override {}
    void generate(LiveLink& link, LiveRun* run)
    {
        LocationSeams seams;
        seams.setcloudtexture = [this](const std::string& texture) { textures_.setcloudtexture(texture); };
        if (run) {
            seams.swapcloud1layer = [this, run] { swapcloud1layer(*run, *this); };
            seams.swapcloud2layer = [this, run] { swapcloud2layer(*run, *this); };
        }
        zr::generatelocation(state_, rng_, clock_, link, seams);
    }
    void generatelocation(LiveRun& run) override
    {
        ++generations;
        generate(run.link(), &run);
    }
    GeneratedWeather generated() override { return generatedWeather(state_.weather); }

private:
    AppState& state_;
    CloudTextures& textures_;
    Random& rng_;
    const Clock& clock_;
};

// The covers a fade of one layer sends: out from the previous cover (octas), once more, in.
std::vector<int> fadeCovers(int previousOctas, int held)
{
    std::vector<int> covers;
    if (previousOctas > 0) {
        for (double fade = previousOctas - 0.5; static_cast<int>(fade) >= 1; fade -= 0.5)
            covers.push_back(static_cast<int>(fade));
        held = 1;
    }
    covers.push_back(held);
    for (double fade = 0.5; static_cast<int>(fade) <= 7; fade += 0.5)
        covers.push_back(static_cast<int>(fade));
    covers.push_back(7);
    return covers;
}

TEST(EnrouteEndToEnd, WithTheRouteLocationGeneratorAChangeFadesTheNewLayersIn)
{
    const std::string runtime = useFreshRuntimeFolder();
    const fs::path position = fs::path(runtime) / "position";
    placeAircraft(position, 120);
    StandProcess stand(runtime, {"--sim", "fs98", "--position-file", position.string()});
    ASSERT_TRUE(stand.ready());

    TempFolder program;
    AppState state;
    state.settings = makeDemoFolder(program.path());
    fixtures::fillTwoLocationRoute(state);
    state.programfolder = program.path();
    const fs::path textures = resolveWinPath(state.settings.fstexturedir, program.path());
    state.settings.fscloudsdir = toWinPath(textures.parent_path() / "FSCLOUDS");
    state.settings.cloudsetting = "f";
    state.modes.fscloudson = 1;
    state.settings.updateminutes = SettingValue::number(1);
    const std::string original = readFile(textures / "CLOUDS.R8");

    ScriptedUi ui;
    LibraryLink library{ORVALINK_FOLDER, ui};
    ForwardingLiveLink link{library};
    SteadyRandom rng;
    VbRandom generatorRng;
    FixedClock clock{DateTime{1998, 7, 14, 10, 0, 0}};
    CloudTextures switcher(state, ui, generatorRng, clock);
    GeneratorSide side(state, switcher, generatorRng, clock);
    // The route's last location, as route planning made it (its entry is the one en-route
    // changes write, after the last location).
    side.generate(link, nullptr);
    const int plannedLower = static_cast<int>(state.weather.current.lowercover / 32);
    const int plannedUpper = static_cast<int>(state.weather.current.uppercover / 32);

    YieldingWindow hooks;
    LiveRun run{state, link, rng, clock, hooks, side};
    link.onSleep = [&](int seconds) { advanceClock(clock, seconds); };
    const std::vector<int> layer1 = fadeCovers(plannedLower, 0);
    const std::vector<int> layer2 = fadeCovers(plannedUpper, 0);
    // Start-up (20 waits of 3 seconds), 20 passes, both fades, 2 passes more. A fade waits
    // before each of its sends but the one after the fade-out and the last; the step that ends
    // each part waits too.
    auto fadeWaits = [](int previousOctas, const std::vector<int>& covers) {
        return static_cast<int>(covers.size()) - (previousOctas > 0 ? 0 : 1);
    };
    const int waits = 20 + 20 + fadeWaits(plannedLower, layer1) + fadeWaits(plannedUpper, layer2) + 2;
    hooks.onYield = [&] {
        if (link.sleeps == waits)
            run.stop();
    };
    run.load();
    EXPECT_THROW(run.start(), ProgramEnd);
    EXPECT_EQ(side.generations, 1);

    const std::string log = stand.log();
    std::vector<int> expected1 = {2, 7};
    expected1.insert(expected1.end(), layer1.begin(), layer1.end());
    std::vector<int> expected2 = {1, 7};
    expected2.insert(expected2.end(), layer2.begin(), layer2.end());
    EXPECT_EQ(wordsAt(log, offsetOf(39, false)), coverWords(expected1)) << "from " << plannedLower << " octas";
    EXPECT_EQ(wordsAt(log, offsetOf(60, false)), coverWords(expected2)) << "from " << plannedUpper << " octas";
    EXPECT_EQ(readFile(textures / "CLOUDS.R8"), original);
    fs::remove_all(runtime);
}

}  // namespace
}  // namespace zr
