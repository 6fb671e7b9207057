// The simulator's configuration file as the More Areas switch edits it: two kinds of line are
// replaced, every other line and every line end stays exactly as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"

namespace zr {

inline constexpr std::string_view loadWeatherStart = "LOADWEATHER";  // first 11 characters
inline constexpr std::string_view situationStart = "SITUATION=";
inline constexpr std::string_view loadWeatherLiveOn = "LOADWEATHER=0";
inline constexpr std::string_view loadWeatherLiveOff = "LOADWEATHER=1";
inline constexpr std::string_view situationLine = "SITUATION=PILOTS\\zirrak";

// One line of a text and the end that follows it: "\r\n", "\r", "\n", or "" for a last line
// without one.
struct TextLine {
    std::string text;
    std::string end;
};
// The lines of any bytes; joining text and end of every line gives the bytes back.
std::vector<TextLine> splitLinesKeepingEnds(std::string_view bytes);

// The line as the switch writes it (liveOn: live mode switched on), or the line unchanged.
// Case-sensitive: a line beginning "LOADWEATHER" or "SITUATION=" is replaced whole.
std::string editedSimConfigLine(std::string_view line, bool liveOn);

// The whole file with the lines replaced; no line is added when none matches.
std::string editSimConfigText(std::string_view text, bool liveOn);

// fsdirectory + "\fltsim98.cfg" when "[FS 98]" is "yes", else fsdirectory + "\fltsim95.cfg".
std::string simConfigName(const SettingsRecord& settings);

// Reads the file, edits it and replaces it through a temporary file in the same folder.
// Returns the contents it had, so a caller can put them back. Throws FileError when the file
// cannot be read or written; the file is then untouched.
std::string editSimConfigFile(const std::filesystem::path& file, bool liveOn);

}  // namespace zr
