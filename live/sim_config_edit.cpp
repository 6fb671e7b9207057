/*
 * Replaces the LOADWEATHER and SITUATION= lines of the simulator's configuration file and keeps
 * every other byte. The text is split into lines with their ends, each line is rewritten or kept,
 * and the lines are joined back.
 */
#include "live/sim_config_edit.h"

#include <cstdint>

#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"

namespace fs = std::filesystem;

namespace zr {

std::vector<TextLine> splitLinesKeepingEnds(std::string_view bytes)
{
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t stop = bytes.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) {
            // Empty input gives no lines, and bytes after the last end form a line whose end is
            // "".
            lines.push_back({std::string(bytes.substr(start)), ""});
            break;
        }
        // "\r\n" counts as one end of two bytes. For example, "A\r\nB\r" splits into {"A","\r\n"}
        // and {"B","\r"}.
        std::size_t endLength = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n' ? 2 : 1;
        lines.push_back({std::string(bytes.substr(start, stop - start)), std::string(bytes.substr(stop, endLength))});
        start = stop + endLength;
    }
    return lines;
}

std::string editedSimConfigLine(std::string_view line, bool liveOn)
{
    if (line.starts_with(loadWeatherStart))
        return std::string(liveOn ? loadWeatherLiveOn : loadWeatherLiveOff);
    if (line.starts_with(situationStart))
        return std::string(situationLine);
    return std::string(line);
}

std::string editSimConfigText(std::string_view text, bool liveOn)
{
    std::string out;
    out.reserve(text.size() + 32);
    for (const TextLine& line : splitLinesKeepingEnds(text)) {
        out += editedSimConfigLine(line.text, liveOn);
        out += line.end;
    }
    return out;
}

std::string simConfigName(const SettingsRecord& settings)
{
    return settings.fsdirectory + (settings.fs98setting == yes ? "\\fltsim98.cfg" : "\\fltsim95.cfg");
}

std::string editSimConfigFile(const fs::path& file, bool liveOn)
{
    const std::vector<std::uint8_t> bytes = readWholeFile(file);  // throws FileError
    const std::string original(bytes.begin(), bytes.end());
    const std::string edited = editSimConfigText(original, liveOn);
    // The file is rewritten only when a line actually changed.
    if (edited != original)
        writeFileAtomically(file, edited);
    return original;
}

}  // namespace zr
