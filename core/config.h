// zirrak26.cfg: the entry table, a reader and a writer, shared by the main program and the
// setup program. The main program's reading into and writing from its state: app_config.h.
#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/settings.h"

namespace zr {

inline constexpr std::string_view configFileName = "zirrak26.cfg";

// One pair of lines of the file: the header written before the value, and the entry.
struct ConfigEntry {
    std::string_view header;
    std::variant<std::string SettingsRecord::*, SettingValue SettingsRecord::*> field;
};
extern const std::array<ConfigEntry, 34> configEntries;

// The lines of a text, each ended by CR LF, CR or LF (the last one may lack its end).
std::vector<std::string> splitLines(std::string_view text);

// The lines the reader uses: a header and a value line for each entry.
inline constexpr std::size_t configLineCount = 2 * configEntries.size();
// The most the reader takes of a file: far more than its 68 lines ever need, so that a huge
// or endless file costs no more time or memory than this.
inline constexpr std::size_t configReadLimit = 256 * 1024;

// The start of the stream that holds the lines the reader uses: up to the end of the 68th
// line, at most configReadLimit bytes; a line that the limit cuts off is left out.
std::string readConfigStart(std::istream& in);

struct ConfigReading {
    int entriesRead = 0;
    // "[Minimum visibility]" as it stood before its conversion to a number: the text
    // read, or the earlier value when the entry was not read.
    SettingValue minimumVisibilityRead;
};

// Reads the value lines in order (header lines are skipped, never compared, and nothing after
// the 68th line is looked at); entries past the end of the text keep their values. Then
// converts "[Minimum visibility]" to a number.
ConfigReading parseConfig(std::string_view text, SettingsRecord& settings);
// As parseConfig on the file's start (readConfigStart); a missing or unreadable file reads no
// entry.
ConfigReading readConfigFile(const std::filesystem::path& file, SettingsRecord& settings);

// All 34 pairs with CR LF line ends; numbers in the printed form (" 6000 ").
std::string formatConfig(const SettingsRecord& settings);
// Replaces the file atomically; throws FileError and leaves the old file whole on failure.
void writeConfigFile(const std::filesystem::path& file, const SettingsRecord& settings);

// zirrak26.cfg in the program folder.
std::filesystem::path configPath(const std::filesystem::path& programFolder);

// True when entries that newer versions added are missing: entry 26..29 or the text read
// for entry 30 empty, or entry 24, 25 or 31 a single blank.
bool updateNeeded(const SettingsRecord& settings, const SettingValue& minimumVisibilityRead);

}  // namespace zr
