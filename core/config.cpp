/*
 * Reads and writes the 34 entries of the configuration file, driven by a single table. Each entry
 * pairs a header line with a pointer to a SettingsRecord member. When reading, readConfigStart
 * takes at most the first 68 lines of the stream within a byte limit. parseConfig then walks those
 * lines in pairs with LineCursor and stores each value line through the member pointer.
 * formatConfig walks the same table and writes each header and value with CR LF line ends.
 * updateNeeded inspects the record after a reading.
 */
#include "core/config.h"

#include <algorithm>
#include <fstream>
#include <istream>

#include "platform/atomicwrite.h"
#include "platform/binaryfile.h"
#include "platform/vbmath.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

using S = SettingsRecord;

// The order of this table is the file order for both the reader and the writer. Moving an entry
// changes which value line lands in which member.
const std::array<ConfigEntry, 34> configEntries = {{
    {"[Time of day]", &S::timesetting},
    {"[Season]", &S::seasonsetting},
    {"[Wind]", &S::cloudsetting},
    {"[Haze]", &S::visibilitysetting},
    {"[Measure]", &S::unitsetting},
    {"[Snow]", &S::snowdensity},
    {"[Zones]", &S::areasetting},
    {"[Difficulty]", &S::conditionsetting},
    {"[File]", &S::fileentry},
    {"[Departure Airport]", &S::airportsetting},
    {"[Departure]", &S::departureentry},
    {"[Destination]", &S::destinationentry},
    {"[Wind Type]", &S::windsetting},
    {"[Turbulence]", &S::turbulencesetting},
    {"[Thunderstorm]", &S::thundersetting},
    {"[BGL-Drive]", &S::bgldrive},
    {"[BGL-Path]", &S::bglpath},
    {"[STN-Filename]", &S::sourcestnfile},
    {"[ZIRRAK-Filename]", &S::targetstnfile},
    {"[FS 98]", &S::fs98setting},
    {"[FSCLOUDS DIRECTORY]", &S::fscloudsdir},
    {"[FS TEXTURE DIRECTORY]", &S::fstexturedir},
    {"[Current FSClouds TEXTURE]", &S::currentcloudtexture},
    {"[Use ORVALINK]", &S::ipcsetting},
    {"[Rain or Snow Showers]", &S::showersetting},
    {"[Weather Update Minutes]", &S::updateminutes},
    {"[Weather Changes]", &S::weatherchanges},
    {"[Barometer Update]", &S::barometerupdate},
    {"[Possibility of showers]", &S::showercover},
    {"[Minimum visibility]", &S::minimumvisibility},
    {"[Main FS Directory]", &S::fsdirectory},
    {"[Change FS-CFG-File automatically]", &S::changefscfg},
    {"[Snow Area]", &S::snowarea},
    {"[Snow at airport]", &S::snowatairport},
}};

namespace {

// The lines of a text one by one, each ended by CR LF, CR or LF.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    // For example, "a\r\nb\rc" gives "a", "b" and "c", and "a\n\nb" gives "a", "" and "b". A text
    // that ends with its line end yields no empty last line, because at_ then equals the text's
    // size.
    bool next(std::string_view& line)
    {
        if (at_ >= text_.size())
            return false;
        std::size_t end = at_;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n')
            ++end;
        line = text_.substr(at_, end - at_);
        at_ = end;
        if (at_ < text_.size()) {
            // The bound check keeps a CR at the very end from reading past the text.
            const bool crlf = text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n';
            at_ += crlf ? 2 : 1;
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line))
        lines.emplace_back(line);
    return lines;
}

std::string readConfigStart(std::istream& in)
{
    std::string text;
    std::size_t lineEnds = 0;
    bool afterCr = false;
    std::size_t lastLineEnd = 0;  // length of the text up to the end of the last whole line
    char chunk[4096];
    while (lineEnds < configLineCount && text.size() < configReadLimit) {
        const std::size_t wanted = std::min(sizeof chunk, configReadLimit - text.size());
        in.read(chunk, static_cast<std::streamsize>(wanted));
        const auto got = static_cast<std::size_t>(in.gcount());
        // A short read is followed by another read, which returns 0 at the end of the stream.
        if (got == 0)
            return text;  // the end of the file: its last line counts even without a line end
        for (std::size_t i = 0; i < got && lineEnds < configLineCount; ++i) {
            const char c = chunk[i];
            text += c;
            // Line ends are counted as LineCursor splits them. An LF right after a CR does not
            // count, so CR LF counts as one line end.
            if (c == '\r' || (c == '\n' && !afterCr)) {
                ++lineEnds;
                lastLineEnd = text.size();
            }
            afterCr = c == '\r';
        }
    }
    // For example, a single 300 KB line without any line end leaves lastLineEnd at 0, so the text
    // becomes empty and no entry is read.
    if (lineEnds < configLineCount)
        text.resize(lastLineEnd);  // the limit cut a line: it is no line of the file
    return text;
}

ConfigReading parseConfig(std::string_view text, SettingsRecord& settings)
{
    ConfigReading reading;
    LineCursor lines(text);
    std::string_view line;
    for (const ConfigEntry& entry : configEntries) {
        // The first call takes the header line and the second takes the value line. If either is
        // missing, the loop stops and every later member keeps its earlier value.
        if (!lines.next(line) || !lines.next(line))  // the header line is skipped
            break;
        // The value line is copied into a std::string member directly, or into a SettingValue
        // member through its constructor from std::string.
        std::visit([&](auto member) { settings.*member = std::string(line); }, entry.field);
        ++reading.entriesRead;
    }
    reading.minimumVisibilityRead = settings.minimumvisibility;
    // For example, " 6000 " read from the file stays as text in minimumVisibilityRead while the
    // setting holds 6000. Text with no number in it becomes 0.
    settings.minimumvisibility = SettingValue::number(settings.minimumvisibility.value());
    return reading;
}

ConfigReading readConfigFile(const fs::path& file, SettingsRecord& settings)
{
    std::string text;
    std::error_code ec;
    // The error_code form reports a missing file or an error as false instead of throwing. The
    // text then stays empty, but parseConfig still converts the minimum visibility entry.
    if (fs::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        if (in)
            text = readConfigStart(in);
        // A read that failed part way is dropped entirely rather than parsed in part.
        if (in.bad())
            text.clear();
    }
    return parseConfig(text, settings);
}

std::string formatConfig(const SettingsRecord& settings)
{
    std::string out;
    for (const ConfigEntry& entry : configEntries) {
        out += entry.header;
        out += "\r\n";
        std::visit(
            [&](auto member) {
                const auto& value = settings.*member;
                // A SettingValue is written in its written() form, while a std::string member is
                // written unchanged.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, SettingValue>)
                    out += value.written();
                else
                    out += value;
            },
            entry.field);
        out += "\r\n";
    }
    return out;
}

void writeConfigFile(const fs::path& file, const SettingsRecord& settings)
{
    writeFileAtomically(file, formatConfig(settings));
}

fs::path configPath(const fs::path& programFolder) { return resolveWinPath(configFileName, programFolder); }

bool updateNeeded(const SettingsRecord& s, const SettingValue& minimumVisibilityRead)
{
    // Entries 26 to 29 and the minimum visibility text count as missing when they are empty.
    // Entries 24, 25 and 31 count as missing when they hold a single blank.
    return s.updateminutes.isEmptyText() || s.weatherchanges.isEmptyText() || s.barometerupdate.isEmptyText() ||
           s.showercover.isEmptyText() || minimumVisibilityRead.isEmptyText() || s.showersetting == " " ||
           s.ipcsetting == " " || s.fsdirectory == " ";
}

}  // namespace zr
