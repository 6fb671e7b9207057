// Who may include whom. The folders of the program stand in layers, and every include points
// down them:
//
//   shell      the main window, the run commands, the program's other windows
//   live       the live run, its windows and the real link to the live-weather library
//   scenery    snow placement and cloud textures
//   airports   airport lists, real-weather reports, route planning
//   weather    the weather generators, the situation file, units, the route-location record
//   core       common ground every subsystem reads: the zirrak26.cfg codec, the settings
//              record, the state object, the simulator-link interface LiveLink
//   platform   the runtime stand-ins (platform/qt: their Qt implementations)
//
// A folder may include its own headers and those of the folders below it, never those above.
// Beside the layers: livelib (the live-weather library) stands alone and includes only itself;
// of it, live/ includes only its exported interface, orvalink.h, which the real link loads.
// setup (the setup program) builds on core and platform only, and not on the main program's
// state object and its reading of zirrak26.cfg (core/app_*). tools/, tests/ and bench/ stand
// above all and may include anything. The one exception: core/app_state.h gathers each
// subsystem's plain state header (<folder>/*_state.h), since the one state object lives in
// core by design; a state header in turn includes nothing above its own folder.
// Logic never calls a window: only windows (*_window.*), a program's main.cpp and platform/qt
// include Qt headers, platform/qt or another window's header.
//
// CTest label: layering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace zr {
namespace {

// The layers of the main program, lowest first.
const std::vector<std::string_view> programLayers = {"platform", "core", "weather", "airports",
                                                     "scenery",  "live", "shell"};
// The folders whose sources follow the rules (tools/, tests/ and bench/ may include anything).
const std::vector<std::string_view> checkedFolders = {"platform", "core",  "weather", "airports", "scenery",
                                                      "live",     "shell", "livelib", "setup"};

std::string_view folderOf(std::string_view path) { return path.substr(0, path.find('/')); }

std::string_view nameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::optional<std::size_t> layerOf(std::string_view folder)
{
    auto it = std::find(programLayers.begin(), programLayers.end(), folder);
    if (it == programLayers.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - programLayers.begin());
}

// A window, a program's main.cpp, or platform/qt: the files that may use Qt.
bool isWindowSide(std::string_view file)
{
    const std::string_view name = nameOf(file);
    return file.starts_with("platform/qt/") || name == "main.cpp" || endsWith(name, "_window.h") ||
           endsWith(name, "_window.cpp");
}

bool isQtHeader(std::string_view header)
{
    return header.size() > 1 && header[0] == 'Q' && std::isalpha(static_cast<unsigned char>(header[1]));
}

// Why file (a path below the source root) may not include header, or nothing when it may.
// angled: the include names a system header (<...>), else a header of this tree ("...").
std::optional<std::string> includeFault(std::string_view file, std::string_view header, bool angled)
{
    if (angled) {
        if (isQtHeader(header) && !isWindowSide(file))
            return "a Qt header outside a window";
        return std::nullopt;
    }
    std::string target(header);
    if (target.find('/') == std::string::npos)  // beside the including file
        target = std::string(file.substr(0, file.rfind('/') + 1)) + target;
    const std::string_view from = folderOf(file);
    const std::string_view to = folderOf(target);

    if (!isWindowSide(file) && (target.starts_with("platform/qt/") || endsWith(target, "_window.h")))
        return "logic including a window";
    if (from == to)
        return std::nullopt;
    if (from == "livelib")
        return "livelib includes nothing of the rest of the system";
    if (to == "livelib") {
        if (from == "live" && target == "livelib/orvalink.h")
            return std::nullopt;
        return std::string(from) + " reaches the library only through live/ and its orvalink.h";
    }
    if (from == "setup") {
        if (to == "platform" || (to == "core" && !nameOf(target).starts_with("app_")))
            return std::nullopt;
        return "setup builds on core and platform only, not on " + target;
    }
    if (to == "setup")
        return std::string(from) + " is no part of the setup program";
    const auto fromLayer = layerOf(from);
    const auto toLayer = layerOf(to);
    if (!fromLayer || !toLayer)
        return std::string(from) + " may not include " + std::string(to);
    if (*toLayer <= *fromLayer)
        return std::nullopt;
    if (file == "core/app_state.h" && endsWith(target, "_state.h"))
        return std::nullopt;
    return std::string(to) + " stands above " + std::string(from);
}

struct IncludeCase {
    std::string_view why;
    std::string_view file;
    std::string_view header;
    bool angled;
    bool allowed;
};

TEST(IncludeLayers, EachRuleAllowsAndRefusesWhatItShould)
{
    const IncludeCase cases[] = {
        {"a folder includes its own header", "weather/area_generator.cpp", "weather/units.h", false, true},
        {"a name without a folder is beside the file", "weather/units.cpp", "units.h", false, true},
        {"airports builds on weather", "airports/route_planning.h", "weather/route_location_generator.h", false,
         true},
        {"live builds on airports", "live/live_loop.cpp", "airports/distance.h", false, true},
        {"every subsystem reads core", "scenery/snow_options.h", "core/app_state.h", false, true},
        {"weather may not include live", "weather/printed_report.h", "live/route_location.h", false, false},
        {"airports may not include live", "airports/route_planning.h", "live/live_link.h", false, false},
        {"weather may not include airports", "weather/area_generator.cpp", "airports/distance.h", false, false},
        {"core may not include a subsystem", "core/config.h", "weather/units.h", false, false},
        {"platform may not include core", "platform/winpath.cpp", "core/settings.h", false, false},
        {"the state object gathers the state headers", "core/app_state.h", "live/live_state.h", false, true},
        {"the state object gathers state headers only", "core/app_state.h", "live/live_loop.h", false, false},
        {"another core file gathers no state header", "core/config.h", "weather/weather_state.h", false, false},
        {"a state header includes nothing above its folder", "weather/weather_state.h", "live/live_state.h", false,
         false},
        {"setup reads the codec", "setup/setup_config.cpp", "core/config.h", false, true},
        {"setup uses the platform", "setup/installation.cpp", "platform/atomicwrite.h", false, true},
        {"setup's windows use platform/qt", "setup/welcome_window.cpp", "platform/qt/form_registry.h", false, true},
        {"setup does not read the main program's state", "setup/setup_config.cpp", "core/app_state.h", false,
         false},
        {"setup does not read the main program's configuration", "setup/setup_config.cpp", "core/app_config.h",
         false, false},
        {"setup does not build on weather", "setup/installation.cpp", "weather/situation_file.h", false, false},
        {"the program does not build on setup", "shell/run_commands.cpp", "setup/installation.h", false, false},
        {"the real link loads the library's interface", "live/library_link.cpp", "livelib/orvalink.h", false, true},
        {"live reaches nothing else of the library", "live/library_link.cpp", "livelib/ipc_client.h", false, false},
        {"weather does not reach the library", "weather/units.cpp", "livelib/orvalink.h", false, false},
        {"livelib stands alone", "livelib/live_weather.cpp", "platform/vbmath.h", false, false},
        {"livelib includes its own headers", "livelib/live_weather.cpp", "livelib/ipc_client.h", false, true},
        {"a window uses Qt", "weather/area_window.cpp", "QWidget", true, true},
        {"a program's main uses Qt", "shell/main.cpp", "QApplication", true, true},
        {"logic uses no Qt", "weather/area_view.cpp", "QString", true, false},
        {"logic uses the standard library", "weather/area_view.cpp", "vector", true, true},
        {"a window uses platform/qt", "shell/main_window.cpp", "platform/qt/qt_ui.h", false, true},
        {"logic does not use platform/qt", "shell/run_commands.cpp", "platform/qt/qt_ui.h", false, false},
        {"logic calls no window", "live/live_loop.cpp", "live/live_window.h", false, false},
        {"a window shows another window", "live/location_weather_window.h", "weather/area_design_window.h", false,
         true},
        {"platform/qt builds on platform", "platform/qt/qt_ui.cpp", "platform/ui.h", false, true},
        {"platform logic does not use platform/qt", "platform/ui.cpp", "platform/qt/qt_ui.h", false, false},
    };
    for (const IncludeCase& c : cases) {
        const std::optional<std::string> fault = includeFault(c.file, c.header, c.angled);
        EXPECT_EQ(!fault.has_value(), c.allowed) << c.why << ": " << c.file << " includes " << c.header
                                                 << (fault ? " (" + *fault + ")" : std::string());
    }
}

struct Include {
    int line;
    std::string header;
    bool angled;
};

// The includes of every source of the checked folders, by the file's path below root.
std::map<std::string, std::vector<Include>> readIncludes(const fs::path& root)
{
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::map<std::string, std::vector<Include>> files;
    for (std::string_view folder : checkedFolders) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".c"))
                continue;
            std::vector<Include>& includes = files[entry.path().lexically_relative(root).generic_string()];
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                std::smatch m;
                if (std::regex_search(text, m, include))
                    includes.push_back({number, m[2].str(), m[1] == "<"});
            }
        }
    }
    return files;
}

// Every include of the tree's sources, each against the rules; a fault names the file and line.
TEST(IncludeLayers, EveryIncludePointsDown)
{
    const fs::path root = ZIRRAK_SOURCE_DIR;
    for (std::string_view folder : checkedFolders)
        ASSERT_TRUE(fs::is_directory(root / folder)) << root / folder;
    const auto files = readIncludes(root);
    EXPECT_TRUE(files.contains("core/app_state.h"));
    for (const auto& [file, includes] : files) {
        for (const Include& include : includes) {
            if (auto fault = includeFault(file, include.header, include.angled))
                ADD_FAILURE() << file << ":" << include.line << ": includes " << include.header << ": " << *fault;
        }
    }
}

// The setup program compiles against core and platform alone: no header it includes, however
// indirectly, brings in the main program's.
TEST(IncludeLayers, TheSetupProgramReachesOnlyCoreAndPlatform)
{
    const auto files = readIncludes(ZIRRAK_SOURCE_DIR);
    for (const auto& [file, includes] : files) {
        if (!file.starts_with("setup/"))
            continue;
        // Each header reached, with the include of file's own that leads to it.
        std::map<std::string, std::string> reached;
        std::vector<std::pair<std::string, std::string>> pending;
        for (const Include& include : includes) {
            if (!include.angled && include.header.find('/') != std::string::npos)
                pending.emplace_back(include.header, include.header);
        }
        while (!pending.empty()) {
            auto [header, via] = pending.back();
            pending.pop_back();
            if (!reached.emplace(header, via).second)
                continue;
            if (auto fault = includeFault(file, header, false)) {
                ADD_FAILURE() << file << " reaches " << header << " through " << via << ": " << *fault;
                continue;
            }
            if (auto it = files.find(header); it != files.end()) {
                for (const Include& include : it->second) {
                    if (!include.angled && include.header.find('/') != std::string::npos)
                        pending.emplace_back(include.header, via);
                }
            }
        }
    }
}

}  // namespace
}  // namespace zr
