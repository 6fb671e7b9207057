/*
 * Turns the simstand command line into StandOptions and reads the one-line position file. Every
 * number goes through number, which parses with std::from_chars so a point is the decimal sign in
 * any locale. wind splits the comma list of a --wind value. parseOptions walks argv once, and each
 * option that takes a value consumes the next argument by advancing the index. Options not given
 * keep the values StandOptions starts with, and a later option overrides an earlier one of the
 * same name; a repeated --wind overrides only its own layer.
 */
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "tools/simstand/stand_state.h"

namespace zr::simstand {

const char kUsage[] =
    "usage: simstand [--sim fs95|fs98] [--lat DEG] [--lon DEG] [--alt FEET] [--tas KNOTS]\n"
    "                [--hdg DEG] [--magvar DEG] [--wind LAYER,DIR,SPEED[,FLOORFEET]]...\n"
    "                [--fly] [--time-scale FACTOR] [--position-file FILE] [--log FILE]\n"
    "                [--answer-zero] [--answer-late N] [--late-ms MS] [--change-head]\n"
    "                [--shrink-block BYTES|half|short]\n";

namespace {

// A number of the command line, with a point whatever the process's locale says; a value
// beyond the range of a double (or too small to keep its digits) is refused like any other
// bad number.
bool number(const char* text, double& value) {
    // Leading white space is skipped but trailing white space is not: "5 " leaves a space after
    // the number and is refused.
    std::string_view rest = text;
    while (!rest.empty() && std::strchr(" \t\n\v\f\r", rest.front()) != nullptr) rest.remove_prefix(1);
    // from_chars takes no plus sign, so "+5" becomes "5". "+-5" keeps its plus and then fails, and
    // a lone "+" is too short to strip and fails too.
    if (rest.size() >= 2 && rest[0] == '+' && rest[1] != '-') rest.remove_prefix(1);
    double read = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), read);
    // Refused here: a value out of range (from_chars reports it), text left after the number, and
    // "inf" or "nan", which from_chars reads but isfinite turns away.
    if (error != std::errc() || end != rest.data() + rest.size() || !std::isfinite(read)) return false;
    if (read != 0 && std::fabs(read) < std::numeric_limits<double>::min()) return false;
    value = read;
    return true;
}

// Reads LAYER,DIR,SPEED[,FLOORFEET] into parts in order, and a missing floor stays 0. For
// "2,270,15,3000", layer 2 gets direction 270, speed 15 and floor 3000. "1,90" has only two parts
// and is refused, as is an empty piece such as "1,,10".
bool wind(const char* text, StandOptions& options) {
    double parts[4] = {0, 0, 0, 0};
    int count = 0;
    std::string rest = text;
    while (count < 4) {
        std::size_t comma = rest.find(',');
        if (!number(rest.substr(0, comma).c_str(), parts[count++])) return false;
        if (comma == std::string::npos) break;
        rest = rest.substr(comma + 1);
    }
    // The layer must be a whole number from 0 to 3, since it indexes options.winds.
    if (count < 3 || parts[0] != std::trunc(parts[0]) || parts[0] < 0 || parts[0] > 3) return false;
    int layer = int(parts[0]);
    options.winds[layer] = {parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

// Splits the text on spaces, tabs and line ends into two or three numbers: latitude, longitude
// and, optionally, altitude in feet. "47.7 8.5\n" gives 47.7 and 8.5 with hasAltitude false. A
// fourth number, a bad number, fewer than two numbers or text over 256 bytes refuses the whole
// line and leaves position untouched.
bool parsePosition(std::string_view text, ScriptedPosition& position) {
    constexpr std::size_t kLongest = 256;  // a position file holds one short line
    if (text.size() > kLongest) return false;
    double values[3] = {0, 0, 0};
    int count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
        if (at == text.size()) break;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '\n')
            ++end;
        if (count == 3 || !number(std::string(text.substr(at, end - at)).c_str(), values[count])) return false;
        ++count;
        at = end;
    }
    if (count < 2) return false;
    position = {values[0], values[1], values[2], count == 3};
    return true;
}

bool parseOptions(int argc, char** argv, StandOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        // value is the following argument, or null when name is the last one.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // Reads value into target and steps i past it; on failure i stays where it is and error
        // names the option.
        auto numeric = [&](double& target) {
            if (value == nullptr || !number(value, target)) {
                error = name + " needs a number";
                return false;
            }
            ++i;
            return true;
        };
        if (name == "--sim") {
            if (value == nullptr || (std::strcmp(value, "fs95") != 0 && std::strcmp(value, "fs98") != 0)) {
                error = "--sim is fs95 or fs98";
                return false;
            }
            // fs95 becomes true for "fs95" and false for "fs98".
            options.fs95 = std::strcmp(value, "fs95") == 0;
            ++i;
        } else if (name == "--lat") {
            if (!numeric(options.latitude)) return false;
        } else if (name == "--lon") {
            if (!numeric(options.longitude)) return false;
        } else if (name == "--alt") {
            if (!numeric(options.altitudeFeet)) return false;
        } else if (name == "--tas") {
            if (!numeric(options.speedKnots)) return false;
        } else if (name == "--hdg") {
            if (!numeric(options.headingDegrees)) return false;
        } else if (name == "--magvar") {
            if (!numeric(options.magVarDegrees)) return false;
        } else if (name == "--time-scale") {
            if (!numeric(options.timeScale)) return false;
        } else if (name == "--wind") {
            if (value == nullptr || !wind(value, options)) {
                error = "--wind takes LAYER,DIR,SPEED[,FLOORFEET] with LAYER 0 to 3";
                return false;
            }
            ++i;
        } else if (name == "--log") {
            if (value == nullptr) {
                error = "--log needs a file";
                return false;
            }
            options.logPath = value;
            ++i;
        } else if (name == "--answer-late" || name == "--late-ms") {
            double count = 0;
            // Both options take a count from 0 to a million; the conditional below picks which
            // field receives it.
            if (!numeric(count) || count < 0 || count > 1e6) {
                error = name + " needs a whole number";
                return false;
            }
            (name == "--answer-late" ? options.answerLate : options.lateMs) = int(count);
        } else if (name == "--position-file") {
            if (value == nullptr) {
                error = "--position-file needs a file";
                return false;
            }
            options.positionPath = value;
            ++i;
        } else if (name == "--shrink-block") {
            double bytes = 0;
            // "half" and "short" make the length depend on each batch. Otherwise a whole number of
            // bytes from 0 to 65536 is taken as it stands.
            if (value != nullptr && std::strcmp(value, "half") == 0) {
                options.shrink.to = ShrinkBlock::To::HalfOfRecords;
            } else if (value != nullptr && std::strcmp(value, "short") == 0) {
                options.shrink.to = ShrinkBlock::To::OneShortOfRecords;
            } else if (value != nullptr && number(value, bytes) && bytes == std::trunc(bytes) && bytes >= 0 &&
                       bytes <= 65536) {
                options.shrink = {ShrinkBlock::To::Bytes, std::uint32_t(bytes)};
            } else {
                error = "--shrink-block takes a number of bytes from 0 to 65536, half or short";
                return false;
            }
            ++i;
        } else if (name == "--fly") {
            options.fly = true;
        } else if (name == "--answer-zero") {
            options.answerZero = true;
        } else if (name == "--change-head") {
            options.changeHead = true;
        } else {
            // An unknown word stops parsing, and whatever was set so far stays in options.
            error = "unknown option " + name;
            return false;
        }
    }
    return true;
}

}  // namespace zr::simstand
