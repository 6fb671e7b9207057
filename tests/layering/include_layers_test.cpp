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
// state object and its reading of zirrak26.cfg (core/app_*); what it links of core (every other
// file there) includes only that part of core and platform. tests/ and bench/ stand above all
// and may include anything; so may tools/, programs that users run, except the tests. The one
// exception to the layers: core/app_state.h gathers each subsystem's plain state header
// (<folder>/*_state.h), since the one state object lives in core by design; what it reaches
// through them is plain records only (stateRecordHeaders), never a subsystem's logic.
// Logic never calls a window: only windows (*_window.*), a program's main.cpp and platform/qt
// include Qt headers, platform/qt or another window's header.
//
// An include is read as the compiler reads it (tests/layering/include_directives.h) and names
// the file the compiler would take: a quoted name from the including file's folder first, then
// from the include path (the source root), an angled one from the include path; a name found
// in neither is a system or Qt header. The rules hold for what an include reaches through
// other headers, too.
//
// CTest label: layering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/layering/include_directives.h"

namespace fs = std::filesystem;

namespace zr {
namespace {

// The layers of the main program, lowest first.
const std::vector<std::string_view> programLayers = {"platform", "core", "weather", "airports",
                                                     "scenery",  "live", "shell"};
// The folders whose sources follow the rules (tests/ and bench/ may include anything).
const std::vector<std::string_view> checkedFolders = {"platform", "core",    "weather", "airports", "scenery",
                                                      "live",     "shell",   "livelib", "setup",    "tools"};
// The headers of the records the state object holds, beside the state headers themselves and
// core and platform: everything core/app_state.h reaches is one of them.
const std::set<std::string, std::less<>> stateRecordHeaders = {
    "airports/distance.h",  "airports/report_format.h", "weather/climate_regions.h", "weather/route_location.h",
    "weather/situation_file.h", "weather/units.h",      "weather/weather_area.h"};
constexpr std::string_view stateObject = "core/app_state.h";

std::string_view folderOf(std::string_view path) { return path.substr(0, path.find('/')); }

std::string_view nameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool isChecked(std::string_view path)
{
    return std::find(checkedFolders.begin(), checkedFolders.end(), folderOf(path)) != checkedFolders.end();
}

bool isSource(std::string_view path)
{
    return endsWith(path, ".h") || endsWith(path, ".cpp") || endsWith(path, ".c");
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

// A Qt header as a system header: <QWidget>, <QtWidgets/QWidget>, <qstring.h>.
bool isQtHeader(std::string_view header)
{
    const std::string_view first = folderOf(header);
    const std::string_view name = nameOf(header);
    return (first.size() > 1 && first[0] == 'Q' && std::isalpha(static_cast<unsigned char>(first[1]))) ||
           (name.size() > 1 && name[0] == 'q' && std::isalpha(static_cast<unsigned char>(name[1])) &&
            endsWith(name, ".h"));
}

// A file of what the setup program links of core: all of core but the main program's state
// object and its reading of zirrak26.cfg (core/app_*).
bool isSharedCore(std::string_view path) { return folderOf(path) == "core" && !nameOf(path).starts_with("app_"); }

// A subsystem's state header, which the state object gathers.
bool isStateHeader(std::string_view path)
{
    return endsWith(path, "_state.h") && path != stateObject && layerOf(folderOf(path)).has_value();
}

// Why file (a path below the source root) may not include target (another file of the tree),
// or nothing when it may.
std::optional<std::string> ruleFault(std::string_view file, std::string_view target)
{
    const std::string_view from = folderOf(file);
    const std::string_view to = folderOf(target);

    if (from == "tools") {
        if (to == "tests")
            return "a tool is a program users run and builds on nothing of the tests";
        return std::nullopt;
    }

    if (!isWindowSide(file) && (target.starts_with("platform/qt/") || endsWith(target, "_window.h")))
        return "logic including a window";
    if (isSharedCore(file) && to != "platform" && !isSharedCore(target))
        return "shared with setup, it builds on platform and core but core/app_* only, not on " + std::string(target);
    if (from == to)
        return std::nullopt;
    if (from == "livelib")
        return "livelib includes nothing of the rest of the system";
    if (to == "livelib") {
        if (from == "live" && target == "livelib/orvalink.h")
            return std::nullopt;
        return "only live/ includes the library, and of it only its interface orvalink.h, not " + std::string(from);
    }
    if (from == "setup") {
        if (to == "platform" || (to == "core" && !nameOf(target).starts_with("app_")))
            return std::nullopt;
        return "setup builds on core and platform only, not on " + std::string(target);
    }
    if (to == "setup")
        return std::string(from) + " is no part of the setup program";
    const auto fromLayer = layerOf(from);
    const auto toLayer = layerOf(to);
    if (!fromLayer || !toLayer)
        return std::string(from) + " may not include " + std::string(to);
    if (*toLayer <= *fromLayer)
        return std::nullopt;
    if (file == stateObject && isStateHeader(target))
        return std::nullopt;
    return std::string(to) + " stands above " + std::string(from);
}

// Why the state object may not reach header, or nothing when it may.
std::optional<std::string> stateFault(std::string_view header)
{
    if (header.starts_with("core/") || (header.starts_with("platform/") && !header.starts_with("platform/qt/")) ||
        isStateHeader(header) || stateRecordHeaders.contains(header))
        return std::nullopt;
    return "the state object holds plain state records only, and " + std::string(header) +
           " is none of them (stateRecordHeaders lists the record headers it may reach)";
}

// The sources below the root: every file's path (with '/'), and the text of the files of the
// checked folders.
struct SourceTree {
    std::set<std::string> paths;
    std::map<std::string, std::string> texts;
};

// Where an include leads.
struct Resolved {
    enum class Kind { tree, outside, leaves, unreadable } kind;
    std::string path;  // tree: the file below the root
};

// The file the compiler takes for the include in file: a quoted name from the file's folder
// first, then from the root; an angled name from the root. A name that climbs out of the root,
// or is absolute, leaves the tree.
Resolved resolve(const SourceTree& tree, std::string_view file, const IncludeDirective& include)
{
    using Form = IncludeDirective::Form;
    if (include.form == Form::unreadable)
        return {Resolved::Kind::unreadable, {}};
    std::vector<fs::path> candidates;
    if (include.form == Form::quoted)
        candidates.push_back(fs::path(std::string(file)).parent_path() / include.header);
    candidates.push_back(fs::path(include.header));
    for (const fs::path& candidate : candidates) {
        const fs::path normal = candidate.lexically_normal();
        const std::string text = normal.generic_string();
        if (normal.is_absolute() || text == ".." || text.starts_with("../"))
            return {Resolved::Kind::leaves, text};
        if (tree.paths.contains(text))
            return {Resolved::Kind::tree, text};
    }
    return {Resolved::Kind::outside, {}};
}

struct Edge {
    int line;
    std::string header;  // as written
    Resolved to;
};

// Every fault of the tree, each naming the file (and line) where it stands.
std::vector<std::string> layeringFaults(const SourceTree& tree)
{
    // The includes of every source of the checked folders and of every file of theirs that an
    // include reaches.
    std::map<std::string, std::vector<Edge>> graph;
    std::vector<std::string> pending;
    for (const auto& [path, text] : tree.texts) {
        if (isChecked(path) && isSource(path))
            pending.push_back(path);
    }
    while (!pending.empty()) {
        const std::string file = pending.back();
        pending.pop_back();
        const auto text = tree.texts.find(file);
        if (graph.contains(file) || text == tree.texts.end())
            continue;
        std::vector<Edge>& edges = graph[file];
        for (IncludeDirective& include : includeDirectives(text->second)) {
            Resolved to = resolve(tree, file, include);
            if (to.kind == Resolved::Kind::tree && isChecked(to.path))
                pending.push_back(to.path);
            edges.push_back({include.line, std::move(include.header), std::move(to)});
        }
    }

    std::vector<std::string> faults;
    for (const auto& [file, edges] : graph) {
        for (const Edge& edge : edges) {
            const std::string at = file + ":" + std::to_string(edge.line) + ": includes " + edge.header + ": ";
            switch (edge.to.kind) {
            case Resolved::Kind::unreadable:
                faults.push_back(at + "an include the check cannot follow (write the header's name)");
                break;
            case Resolved::Kind::leaves:
                faults.push_back(at + "a path out of the source tree (" + edge.to.path + ")");
                break;
            case Resolved::Kind::outside:
                if (isQtHeader(edge.header) && !isWindowSide(file) && folderOf(file) != "tools")
                    faults.push_back(at + "a Qt header outside a window");
                break;
            case Resolved::Kind::tree:
                if (auto fault = ruleFault(file, edge.to.path))
                    faults.push_back(at + *fault);
                break;
            }
        }
    }

    // What each file reaches through the headers it includes, along includes that each keep
    // the rules (one that breaks them has its fault where it stands). The state object's reach
    // is the state's own, checked for the state object itself, so others do not follow it.
    const auto keeps = [](const std::string& file, const Edge& edge) {
        return edge.to.kind == Resolved::Kind::tree && !ruleFault(file, edge.to.path);
    };
    for (const auto& [file, edges] : graph) {
        std::map<std::string, std::string> reached;  // header, and the include of file's that leads there
        std::vector<std::pair<std::string, std::string>> next;
        for (const Edge& edge : edges) {
            if (keeps(file, edge))
                next.emplace_back(edge.to.path, edge.to.path);
        }
        while (!next.empty()) {
            auto [header, via] = next.back();
            next.pop_back();
            if (!reached.emplace(header, via).second)
                continue;
            if (header == stateObject && file != stateObject)
                continue;
            if (auto it = graph.find(header); it != graph.end()) {
                for (const Edge& edge : it->second) {
                    if (keeps(header, edge))
                        next.emplace_back(edge.to.path, via);
                }
            }
        }
        for (const auto& [header, via] : reached) {
            // Through headers that keep the rules, a file may reach what it may include.
            const std::optional<std::string> fault = file == stateObject ? stateFault(header) : ruleFault(file, header);
            if (fault)
                faults.push_back(file + " reaches " + header + " through " + via + ": " + *fault);
        }
    }
    return faults;
}

// A tree made in code: each file with its text.
SourceTree treeOf(const std::map<std::string, std::string>& files)
{
    SourceTree tree;
    for (const auto& [path, text] : files) {
        tree.paths.insert(path);
        tree.texts.emplace(path, text);
    }
    return tree;
}

std::string lines(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text;
}

// A small tree that keeps every rule, laid out as the program is.
std::map<std::string, std::string> keepingTree()
{
    return {
        {"platform/vbmath.h", ""},
        {"platform/ui.h", ""},
        {"platform/ui.cpp", "#include \"platform/ui.h\"\n"},
        {"platform/atomicwrite.h", ""},
        {"platform/winpath.cpp", "#include \"platform/vbmath.h\"\n"},
        {"platform/qt/qt_ui.h", "#include \"platform/ui.h\"\n#include <QMessageBox>\n"},
        {"platform/qt/qt_ui.cpp", "#include \"qt_ui.h\"\n"},
        {"platform/qt/form_registry.h", "#include <QWidget>\n"},
        {"core/settings.h", "#include <string>\n"},
        {"core/config.h", "#include <vector>\n\n#include \"core/settings.h\"\n"},
        {"core/config.cpp", "#include \"core/config.h\"\n#include \"platform/atomicwrite.h\"\n"},
        {"core/live_link.h", ""},
        {"core/app_state.h",
         "#include \"airports/airport_state.h\"\n#include \"core/settings.h\"\n#include \"live/live_state.h\"\n"
         "#include \"weather/weather_state.h\"\n"},
        {"core/app_config.h", "#include \"core/app_state.h\"\n#include \"core/config.h\"\n"},
        {"weather/units.h", ""},
        {"weather/units.cpp", "#include \"units.h\"\n\n#include <cmath>\n"},
        {"weather/situation_file.h", "#include \"weather/units.h\"\n"},
        {"weather/route_location.h", ""},
        {"weather/weather_state.h", "#include \"weather/situation_file.h\"\n"},
        {"weather/area_generator.h", "#include \"core/app_state.h\"\n"},
        {"weather/area_generator.cpp", "#include \"weather/area_generator.h\"\n#include \"core/app_config.h\"\n"},
        {"weather/area_view.cpp", "#include <vector>\n"},
        {"weather/printed_report.h", ""},
        {"weather/area_window.cpp", "#include <QWidget>\n#include \"weather/area_design_window.h\"\n"},
        {"weather/area_design_window.h", "#include <QDialog>\n"},
        {"airports/distance.h", "#include \"weather/situation_file.h\"\n"},
        {"airports/airport_state.h", "#include \"airports/distance.h\"\n"},
        {"airports/report_import.h", ""},
        {"airports/route_planning.h", "#include \"weather/route_location.h\"\n"},
        {"scenery/snow_options.h", "#include \"core/app_state.h\"\n"},
        {"live/live_state.h", "#include \"weather/route_location.h\"\n"},
        {"live/live_loop.h", "#include \"airports/route_planning.h\"\n"},
        {"live/live_loop.cpp", "#include \"live/live_loop.h\"\n#include \"airports/distance.h\"\n"},
        {"live/library_link.h", "#include \"core/live_link.h\"\n"},
        {"live/library_link.cpp", "#include \"live/library_link.h\"\n#include \"livelib/orvalink.h\"\n"},
        {"live/live_window.h", "#include <QWidget>\n"},
        {"live/location_weather_window.h", "#include \"weather/area_design_window.h\"\n"},
        {"livelib/orvalink.h", "#include <stdint.h>\n"},
        {"livelib/ipc_client.h", ""},
        {"livelib/live_weather.cpp", "#include \"livelib/ipc_client.h\"\n"},
        {"shell/main.cpp", "#include <QApplication>\n#include \"shell/main_window.h\"\n"},
        {"shell/main_window.h", "#include \"platform/qt/qt_ui.h\"\n#include \"live/live_window.h\"\n"},
        {"shell/main_window.cpp", "#include \"shell/main_window.h\"\n"},
        {"shell/run_commands.cpp", "#include \"live/live_loop.h\"\n"},
        {"setup/installation.h", ""},
        {"setup/installation.cpp", "#include \"setup/installation.h\"\n#include \"platform/atomicwrite.h\"\n"},
        {"setup/setup_config.cpp", "#include \"core/config.h\"\n"},
        {"setup/welcome_window.cpp", "#include \"platform/qt/form_registry.h\"\n#include <QLabel>\n"},
        {"setup/main.cpp", "#include \"setup/installation.h\"\n"},
        {"tools/simstand/stand_state.h", "#include \"livelib/ipc_client.h\"\n#include \"weather/units.h\"\n"},
        {"tests/fixtures/temp_folder.h", ""},
    };
}

struct IncludeCase {
    std::string_view why;
    std::string_view file;     // the file the text is added to (made when it is not there)
    std::string_view text;     // what is added at its end
    bool allowed;
};

// Each rule on the tree that keeps them all, with one file changed: what it allows stays
// without a fault, each deliberate violation is reported.
TEST(IncludeLayers, EachRuleAllowsAndRefusesWhatItShould)
{
    const IncludeCase cases[] = {
        {"the tree as it is", "weather/units.cpp", "", true},
        {"a folder includes its own header", "weather/area_generator.cpp", "#include \"weather/units.h\"\n", true},
        {"a name without a folder is beside the file", "weather/situation_file.h", "#include \"units.h\"\n", true},
        {"airports builds on weather", "airports/route_planning.h", "#include \"weather/units.h\"\n", true},
        {"live builds on airports", "live/live_loop.cpp", "#include \"airports/distance.h\"\n", true},
        {"every subsystem reads core", "scenery/snow_options.h", "#include \"core/app_config.h\"\n", true},
        {"weather may not include live", "weather/printed_report.h", "#include \"live/live_loop.h\"\n", false},
        {"airports may not include live", "airports/route_planning.h", "#include \"live/library_link.h\"\n", false},
        {"weather may not include airports", "weather/area_generator.cpp", "#include \"airports/distance.h\"\n",
         false},
        {"core may not include a subsystem", "core/config.h", "#include \"weather/units.h\"\n", false},
        {"platform may not include core", "platform/winpath.cpp", "#include \"core/settings.h\"\n", false},
        {"platform may not include tools", "platform/winpath.cpp", "#include \"tools/simstand/stand_state.h\"\n",
         false},
        {"the state object gathers the state headers", "core/app_state.h",
         "#include \"airports/airport_state.h\"\n", true},
        {"the state object gathers state headers only", "core/app_state.h", "#include \"live/live_loop.h\"\n",
         false},
        {"another core file gathers no state header", "core/config.h", "#include \"weather/weather_state.h\"\n",
         false},
        {"a state header includes nothing above its folder", "weather/weather_state.h",
         "#include \"live/live_state.h\"\n", false},
        {"a state header holds a record of its folder", "weather/weather_state.h",
         "#include \"weather/route_location.h\"\n", true},
        {"a state header brings no logic of its folder into the state", "live/live_state.h",
         "#include \"live/library_link.h\"\n", false},
        {"nor does it without the folder's name", "live/live_state.h", "#include \"library_link.h\"\n", false},
        {"a state header brings no reading of reports into the state", "airports/airport_state.h",
         "#include \"airports/report_import.h\"\n", false},
        {"a record header the state holds brings in no logic", "weather/situation_file.h",
         "#include \"weather/area_generator.h\"\n", false},
        {"setup reads the codec", "setup/setup_config.cpp", "#include \"core/settings.h\"\n", true},
        {"setup uses the platform", "setup/installation.cpp", "#include \"platform/vbmath.h\"\n", true},
        {"setup's windows use platform/qt", "setup/welcome_window.cpp", "#include \"platform/qt/qt_ui.h\"\n", true},
        {"setup does not read the main program's state", "setup/setup_config.cpp", "#include \"core/app_state.h\"\n",
         false},
        {"setup does not read the main program's configuration", "setup/setup_config.cpp",
         "#include \"core/app_config.h\"\n", false},
        {"setup does not build on weather", "setup/installation.cpp", "#include \"weather/situation_file.h\"\n",
         false},
        {"nor with the name in angle brackets", "setup/installation.cpp", "#include <weather/units.h>\n", false},
        {"the codec setup reads brings in no state", "core/config.h", "#include \"core/app_state.h\"\n", false},
        {"nor without the folder's name", "core/config.h", "#include \"app_state.h\"\n", false},
        // What setup links of core (all but core/app_*) builds on core and platform alone, even
        // in a file no setup source includes.
        {"the codec's source reads no state", "core/config.cpp", "#include \"core/app_state.h\"\n", false},
        {"the settings' source reads no state", "core/settings.cpp", "#include \"core/app_state.h\"\n", false},
        {"the link interface brings in no state", "core/live_link.h", "#include \"core/app_state.h\"\n", false},
        {"the codec's source reads no program configuration", "core/config.cpp", "#include \"app_config.h\"\n",
         false},
        {"the codec's source builds on no subsystem", "core/config.cpp", "#include \"weather/units.h\"\n", false},
        {"the codec's source includes its own kind", "core/config.cpp", "#include \"settings.h\"\n", true},
        {"the program's configuration reads the state", "core/app_config.cpp", "#include \"core/app_state.h\"\n",
         true},
        {"the program does not build on setup", "shell/run_commands.cpp", "#include \"setup/installation.h\"\n",
         false},
        {"the real link loads the library's interface", "live/library_link.cpp", "#include \"livelib/orvalink.h\"\n",
         true},
        {"live reaches nothing else of the library", "live/library_link.cpp", "#include \"livelib/ipc_client.h\"\n",
         false},
        {"nor through the library's interface", "livelib/orvalink.h", "#include \"ipc_client.h\"\n", false},
        {"the program does not reach the library's interface through a header of live/", "live/live_loop.h",
         "#include \"livelib/orvalink.h\"\n", false},
        {"nor on its own", "shell/run_commands.cpp", "#include \"livelib/orvalink.h\"\n", false},
        {"weather does not reach the library", "weather/units.cpp", "#include \"livelib/orvalink.h\"\n", false},
        {"livelib stands alone", "livelib/live_weather.cpp", "#include \"platform/vbmath.h\"\n", false},
        {"livelib includes its own headers", "livelib/live_weather.cpp", "#include \"livelib/orvalink.h\"\n", true},
        {"tools may include anything", "tools/simstand/stand_state.h", "#include \"shell/main_window.h\"\n", true},
        {"a tool uses Qt anywhere", "tools/makepicture/picture.cpp", "#include <QImage>\n", true},
        {"a tool builds on nothing of the tests", "tools/makedemo/main.cpp",
         "#include \"tests/fixtures/temp_folder.h\"\n", false},
        {"nor by a path up and over", "tools/simstand/stand_state.h",
         "#include \"../../tests/fixtures/temp_folder.h\"\n", false},
        {"a window uses Qt", "weather/area_window.cpp", "#include <QLabel>\n", true},
        {"a program's main uses Qt", "shell/main.cpp", "#include <QTimer>\n", true},
        {"logic uses no Qt", "weather/area_view.cpp", "#include <QString>\n", false},
        {"nor a Qt header by its module", "weather/area_view.cpp", "#include <QtCore/QString>\n", false},
        {"nor a Qt header by its file name", "weather/area_view.cpp", "#include <qstring.h>\n", false},
        {"nor a Qt header in quotes", "weather/area_view.cpp", "#include \"QString\"\n", false},
        {"logic uses the standard library", "weather/area_view.cpp", "#include <vector>\n#include <queue>\n", true},
        {"a window uses platform/qt", "shell/main_window.cpp", "#include \"platform/qt/qt_ui.h\"\n", true},
        {"logic does not use platform/qt", "shell/run_commands.cpp", "#include \"platform/qt/qt_ui.h\"\n", false},
        {"logic calls no window", "live/live_loop.cpp", "#include \"live/live_window.h\"\n", false},
        {"nor through a header of its own", "live/live_loop.h", "#include \"live_window.h\"\n", false},
        {"a window shows another window", "live/location_weather_window.h",
         "#include \"weather/area_design_window.h\"\n", true},
        {"platform/qt builds on platform", "platform/qt/qt_ui.cpp", "#include \"platform/ui.h\"\n", true},
        {"platform logic does not use platform/qt", "platform/ui.cpp", "#include \"platform/qt/qt_ui.h\"\n", false},
        // Every spelling the compiler follows is read.
        {"an angled name of the tree is the tree's header", "weather/units.cpp", "#include <live/live_loop.h>\n",
         false},
        {"a path up and over", "weather/units.cpp", "#include \"../live/live_loop.h\"\n", false},
        {"an angled path up and over", "weather/units.cpp", "#include <weather/../live/live_loop.h>\n", false},
        {"doubled and dotted separators", "weather/units.cpp", "#include \".//..//live/./live_loop.h\"\n", false},
        {"a comment before the directive", "weather/units.cpp", "/* loop */ #include <live/live_loop.h>\n", false},
        {"a comment inside the directive", "weather/units.cpp", "# /* loop */ include <live/live_loop.h>\n", false},
        {"a directive continued on the next line", "weather/units.cpp", "#\\\ninclude \\\n<live/live_loop.h>\n",
         false},
        {"a continuation with blanks after the backslash", "weather/units.cpp",
         "#include \\  \r\n\"live/live_loop.h\"\r\n", false},
        {"lines ended by CR alone", "weather/units.cpp", "\r#include <live/live_loop.h>\r", false},
        {"the digraph of #", "weather/units.cpp", "%:include <live/live_loop.h>\n", false},
        {"include_next", "weather/units.cpp", "#include_next <live/live_loop.h>\n", false},
        {"import", "weather/units.cpp", "#import \"live/live_loop.h\"\n", false},
        {"a name the check cannot follow", "weather/units.cpp", "#define LOOP <live/live_loop.h>\n#include LOOP\n",
         false},
        {"a path out of the tree", "weather/units.cpp", "#include \"../../elsewhere/live/live_loop.h\"\n", false},
        {"an absolute path", "weather/units.cpp", "#include \"/src/live/live_loop.h\"\n", false},
        {"a beside-name that is no file of the tree is a system header", "weather/units.cpp",
         "#include \"cstdint\"\n", true},
        // Text that is no directive is not read as one.
        {"a directive in a line comment", "weather/units.cpp", "// #include <live/live_loop.h>\n", true},
        {"a directive in a block comment", "weather/units.cpp", "/*\n#include <live/live_loop.h>\n*/\n", true},
        {"a directive in a raw string", "weather/units.cpp",
         "const char* t = R\"x(\n#include <live/live_loop.h>\n)x\";\n", true},
        {"a directive in a string", "weather/units.cpp", "const char* t = \"#include <live/live_loop.h>\";\n", true},
        {"a comment opener in a string", "weather/units.cpp", "const char* t = \"/*\";\n#include <live/live_loop.h>\n",
         false},
        {"a comment opener in a character", "weather/units.cpp", "int c = '/*';\n#include <live/live_loop.h>\n",
         false},
    };
    for (const IncludeCase& c : cases) {
        std::map<std::string, std::string> files = keepingTree();
        files[std::string(c.file)] += c.text;
        const std::vector<std::string> faults = layeringFaults(treeOf(files));
        if (c.allowed)
            EXPECT_TRUE(faults.empty()) << c.why << ": " << c.file << " with " << c.text << lines(faults);
        else
            EXPECT_FALSE(faults.empty()) << c.why << ": " << c.file << " with " << c.text << " passes";
    }
}

// The line a fault names is where the directive starts.
TEST(IncludeLayers, AFaultNamesTheFileAndTheLineOfTheDirective)
{
    std::map<std::string, std::string> files = keepingTree();
    files["weather/units.cpp"] = "#include \"units.h\"\n/* a\n   b */\n#\\\ninclude <live/live_loop.h>\n";
    const std::vector<std::string> faults = layeringFaults(treeOf(files));
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_EQ(faults[0], "weather/units.cpp:4: includes live/live_loop.h: live stands above weather");
}

// The sources below root: the files of every folder but the hidden ones and build folders (a
// folder with a CMakeCache.txt), with the text of the checked folders' files.
SourceTree readTree(const fs::path& root)
{
    SourceTree tree;
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (name.starts_with(".") || fs::exists(top.path() / "CMakeCache.txt"))
            continue;
        const auto add = [&](const fs::path& file) {
            const std::string path = file.lexically_relative(root).generic_string();
            tree.paths.insert(path);
            if (isChecked(path)) {
                std::ifstream in(file, std::ios::binary);
                tree.texts.emplace(path, std::string(std::istreambuf_iterator<char>(in), {}));
            }
        };
        if (top.is_regular_file()) {
            add(top.path());
            continue;
        }
        if (!top.is_directory())
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
            if (entry.is_regular_file())
                add(entry.path());
        }
    }
    return tree;
}

// Every include of the tree's sources, each against the rules; a fault names the file and line.
TEST(IncludeLayers, EveryIncludePointsDown)
{
    const fs::path root = ZIRRAK_SOURCE_DIR;
    for (std::string_view folder : checkedFolders)
        ASSERT_TRUE(fs::is_directory(root / folder)) << root / folder;
    const SourceTree tree = readTree(root);
    ASSERT_TRUE(tree.texts.contains(std::string(stateObject)));
    ASSERT_TRUE(tree.paths.contains("tests/layering/include_layers_test.cpp"));
    for (const std::string& fault : layeringFaults(tree))
        ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace zr
