/*
 * Keeps the simulator's state as a byte image of kSimStateSize bytes, addressed through the FS95
 * or FS98 offset table, and answers batches against it. The constructor opens the log and stores
 * the scripted position, speed, heading, winds and magnetic variation at their table entries. Each
 * serve then moves the aircraft if it flies, takes any new position from the position file, and
 * runs the block's read and write records through carryOut. carryOut copies between the block and
 * the image and logs every write, decoded with kEntries. lastBatchBytes and takeLateAnswer feed
 * the server's fault switches.
 */
#include "tools/simstand/stand_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "livelib/ipc_records.h"
#include "livelib/live_conversions.h"

namespace zr::simstand {

namespace {

using livelib::kFeetPerMetre;
using livelib::kPressureUnitsPerMillibar;
// One unit of a 32-bit fraction, which puts the whole part 32 bits up.
constexpr double kTwoTo32 = 4294967296.0;

// Chooses how decoded renders a written value; Unused entries are never matched.
enum class Kind { Position, Metres, Circle, Temperature, Speed, Coverage, Visibility, Pressure, Plain,
                  AutopilotAltitude, Unused };

// kEntries is indexed by entry number, 0 to 69, the same numbers the offset table takes. High
// halves are Unused, so a write there gets no label.
struct EntryInfo {
    Kind kind;
    const char* what;
};

// What each entry of the offset tables holds, for the log.
const EntryInfo kEntries[70] = {
    {Kind::Unused, ""},
    {Kind::Position, "aircraft latitude"}, {Kind::Unused, "latitude, high half"},
    {Kind::Position, "aircraft longitude"}, {Kind::Unused, "longitude, high half"},
    {Kind::Position, "aircraft altitude"}, {Kind::Unused, "altitude, high half"},
    {Kind::Temperature, "temperature layer 1: temperature"}, {Kind::Metres, "temperature layer 1: altitude"},
    {Kind::Temperature, "temperature layer 2: temperature"}, {Kind::Metres, "temperature layer 2: altitude"},
    {Kind::Temperature, "temperature layer 3: temperature"}, {Kind::Metres, "temperature layer 3: altitude"},
    {Kind::Temperature, "temperature layer 4: temperature"}, {Kind::Metres, "temperature layer 4: altitude"},
    {Kind::Plain, "wind layer 1: gust"}, {Kind::Circle, "surface wind: direction"},
    {Kind::Speed, "surface wind: speed"}, {Kind::Circle, "wind layer 1: direction"},
    {Kind::Metres, "surface wind: layer depth"}, {Kind::Plain, "surface wind: turbulence"},
    {Kind::Plain, "wind layer 1: turbulence"}, {Kind::Metres, "wind layer 2: ceiling"},
    {Kind::Plain, "wind layer 2: turbulence"}, {Kind::Metres, "wind layer 3: ceiling"},
    {Kind::Plain, "wind layer 3: turbulence"}, {Kind::Plain, "surface wind: gust"},
    {Kind::Plain, "wind layer 2: gust"}, {Kind::Plain, "wind layer 3: gust"},
    {Kind::Speed, "wind layer 1: speed"}, {Kind::Circle, "wind layer 2: direction"},
    {Kind::Speed, "wind layer 2: speed"}, {Kind::Circle, "wind layer 3: direction"},
    {Kind::Speed, "wind layer 3: speed"}, {Kind::Metres, "wind layer 1: floor"},
    {Kind::Metres, "wind layer 2: floor"}, {Kind::Metres, "wind layer 3: floor"},
    {Kind::Plain, "cloud layer 2: fifth value"}, {Kind::Visibility, "visibility"},
    {Kind::Coverage, "cloud layer 1: coverage"}, {Kind::Plain, "cloud layer 1: sixth value"},
    {Kind::Metres, "wind layer 1: ceiling"}, {Kind::Pressure, "sea-level pressure"},
    {Kind::Plain, "true airspeed"}, {Kind::Circle, "autopilot heading"},
    {Kind::Unused, ""}, {Kind::Unused, ""}, {Kind::Unused, ""},
    {Kind::AutopilotAltitude, "autopilot altitude"}, {Kind::Plain, "magnetic variation"},
    {Kind::Plain, "temperature extra value"}, {Kind::Metres, "cloud layer 1: base"},
    {Kind::Metres, "cloud layer 1: top"}, {Kind::Metres, "cloud layer 1: deviation"},
    {Kind::Plain, "cloud layer 1: fifth value"}, {Kind::Plain, "cloud layer 1: level"},
    {Kind::Metres, "cloud layer 2: base"}, {Kind::Metres, "cloud layer 2: top"},
    {Kind::Metres, "cloud layer 2: deviation"}, {Kind::Plain, "cloud layer 2: level"},
    {Kind::Coverage, "cloud layer 2: coverage"}, {Kind::Plain, "cloud layer 2: sixth value"},
    {Kind::Metres, "thunderstorm layer: deviation"}, {Kind::Plain, "aircraft heading"},
    {Kind::Metres, "thunderstorm layer: top"}, {Kind::Metres, "thunderstorm layer: base"},
    {Kind::Coverage, "thunderstorm layer: coverage"}, {Kind::Plain, "thunderstorm layer: fifth value"},
    {Kind::Plain, "thunderstorm layer: sixth value"}, {Kind::Plain, "thunderstorm layer: intensity"},
};

// Whole part signed, fraction counting away from zero: how latitude and longitude are kept.
// Values beyond the 32-bit whole part saturate; NaN is 0.
std::uint64_t signMagnitudeFixed(double value) {
    // For -1.25, the whole part is -1 (high word 0xFFFFFFFF) and the fraction is 0.25 * 2^32 =
    // 0x40000000, giving 0xFFFFFFFF40000000. Unlike two's complement, the fraction counts away
    // from zero.
    value = std::isnan(value) ? 0.0 : std::clamp(value, -2147483648.0, 2147483647.0);
    double whole = std::trunc(value);
    auto fraction = std::uint64_t(std::fabs(value - whole) * kTwoTo32);
    // Guards against the product rounding up to 2^32.
    if (fraction > 0xFFFFFFFFu) fraction = 0xFFFFFFFFu;
    auto high = std::uint32_t(std::int32_t(whole));
    return std::uint64_t(high) << 32 | fraction;
}

// Two's complement 32.32, as the altitude is kept; saturated, NaN is 0.
std::uint64_t twosComplementFixed(double value) {
    // -1.25 gives floor(-5368709120), which is stored as 0xFFFFFFFEC0000000.
    return std::uint64_t(livelib::truncateSaturated(std::floor(value * kTwoTo32)));
}

// Formats the bytes as upper-case hex pairs separated by spaces, such as "0A 1B"; part holds a
// space, two digits and the terminator.
std::string hexBytes(const std::uint8_t* bytes, std::uint32_t size) {
    std::string text;
    char part[4];
    for (std::uint32_t i = 0; i < size; ++i) {
        std::snprintf(part, sizeof part, "%s%02X", i == 0 ? "" : " ", bytes[i]);
        text += part;
    }
    return text;
}

// A value with a fixed number of decimals after a point, whatever the process's locale says.
std::string fixed(double value, int decimals) {
    char text[48];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

std::string decoded(Kind kind, std::uint64_t raw, std::uint32_t size) {
    auto word = std::uint16_t(raw);
    (void)size;
    switch (kind) {
    case Kind::Metres:
        return std::to_string(word) + " m (" + fixed(word * kFeetPerMetre, 0) + " ft)";
    case Kind::Circle:
        return fixed(word / 65536.0 * 360.0, 2) + " deg";
    case Kind::Temperature:
        return std::to_string(int(std::int16_t(word)) / 256) + " C";
    case Kind::Speed:
        return std::to_string(word) + " kt";
    case Kind::Coverage:
        return fixed(word == 0xFFFF ? 8.0 : word / 8192.0, 2) + " eighths";
    case Kind::Visibility:
        return fixed(word / 100.0, 2) + " mi";
    case Kind::Pressure:
        return fixed(word / kPressureUnitsPerMillibar, 2) + " mb";
    case Kind::AutopilotAltitude:
        return fixed(std::uint32_t(raw) / 65536.0, 2) + " m";
    default:
        return std::to_string(raw);
    }
}

}  // namespace

// Gives the length a shrink cuts the block to, from the bytes of the last batch. Bytes ignores the
// batch. Half of 120 is 60. One short of 120 is 119, and of 0 it stays 0 rather than wrapping. Off
// keeps the batch length.
std::uint32_t ShrinkBlock::length(std::uint32_t recordBytes) const {
    switch (to) {
    case To::Bytes:
        return bytes;
    case To::HalfOfRecords:
        return recordBytes / 2;
    case To::OneShortOfRecords:
        return recordBytes == 0 ? 0 : recordBytes - 1;
    case To::Off:
        break;
    }
    return recordBytes;
}

StandState::StandState(const StandOptions& options)
    : options_(options),
      table_(options.fs95 ? &fs95_offsets : &fs98_offsets),
      state_(kSimStateSize, 0),
      lateLeft_(options.answerLate),
      lastMove_(std::chrono::steady_clock::now()) {
    // The log is opened for appending; a missing path or a file that will not open sends the log
    // to stdout.
    if (!options_.logPath.empty()) log_ = std::fopen(options_.logPath.c_str(), "a");
    if (log_ == nullptr) log_ = stdout;
    storeScriptedValues();
    // Layer 0 is the surface wind (entries 16 and 17). Only layers 1 to 3 have a floor, entries 34
    // to 36, so floors[0] is never used.
    const WindLayer* w = options_.winds;
    static const int directions[4] = {16, 18, 30, 32};
    static const int speeds[4] = {17, 29, 31, 33};
    static const int floors[4] = {0, 34, 35, 36};
    // Stores a 16-bit value low byte first at the entry's offset.
    auto put16 = [&](int entry, std::uint16_t value) {
        std::uint32_t at = table_->entry(entry);
        state_[at] = std::uint8_t(value);
        state_[at + 1] = std::uint8_t(value >> 8);
    };
    for (int layer = 0; layer < 4; ++layer) {
        put16(directions[layer], livelib::circleWord(w[layer].direction));
        put16(speeds[layer], livelib::truncatedWord(w[layer].speed));
        if (layer > 0) put16(floors[layer], livelib::metresWord(w[layer].floorFeet));
    }
    // The magnetic variation is scaled so a full turn is 65536; 2 degrees is about 364.
    put16(49, livelib::truncatedWord(options_.magVarDegrees / 360.0 * 65536.0));
}

// Rewrites position, altitude, true airspeed and heading from options_, and is called whenever
// those options change.
void StandState::storeScriptedValues() {
    auto put = [&](int entry, std::uint64_t value, int width) {
        std::uint32_t at = table_->entry(entry);
        for (int i = 0; i < width; ++i) state_[at + i] = std::uint8_t(value >> (8 * i));
    };
    // The latitude is clamped to the poles and scaled so 90 degrees is 10001750 in the whole part.
    // The longitude is wrapped into -180 to 180, so 190 becomes -170, then scaled so a full turn
    // is 2^32.
    double latitude = std::clamp(options_.latitude, -90.0, 90.0);
    double longitude = std::fmod(std::fmod(options_.longitude + 180.0, 360.0) + 360.0, 360.0) - 180.0;
    put(1, signMagnitudeFixed(latitude * 10001750.0 / 90.0), 8);
    put(3, signMagnitudeFixed(longitude * kTwoTo32 / 360.0), 8);
    put(5, twosComplementFixed(options_.altitudeFeet / kFeetPerMetre), 8);
    // Converts knots to the stored speed: 100 kt gives 100 / 131057 / 256 * 2^32, about 12801.47,
    // rounded to 12801. NaN or a negative speed becomes 0.
    double speed = options_.speedKnots / 131057.0 / 256.0 * kTwoTo32;
    speed = std::isnan(speed) ? 0.0 : std::clamp(speed, 0.0, 4294967295.0);
    put(43, std::uint32_t(std::llround(speed)), 4);
    // The heading is wrapped into 0 to 360, so -90 becomes 270, then scaled so a full turn is
    // 2^32; 90 degrees gives 0x40000000.
    double heading = std::fmod(std::fmod(options_.headingDegrees, 360.0) + 360.0, 360.0);
    if (std::isnan(heading)) heading = 0;
    put(63, std::uint32_t(std::uint64_t(heading / 360.0 * kTwoTo32) & 0xFFFFFFFFu), 4);
}

// Dead reckoning between messages: the time since the last message, times timeScale, moves the
// aircraft along its heading at its speed. lastMove_ is reset even when not flying.
void StandState::advanceAircraft() {
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - lastMove_).count() * options_.timeScale;
    lastMove_ = now;
    if (!options_.fly) return;
    constexpr double kPi = 3.14159265358979323846;
    double nm = options_.speedKnots * seconds / 3600.0;
    double heading = options_.headingDegrees * kPi / 180.0;
    // One nautical mile of latitude is a sixtieth of a degree, and the latitude stops at 89.9 so
    // the cosine below never reaches 0. At 120 kt on heading 90 for 60 s, nm is 2, the latitude
    // stays as it is, and at 47.7 north the longitude grows by 2 / (60 * cos 47.7°), about 0.0495
    // degrees.
    options_.latitude += nm * std::cos(heading) / 60.0;
    if (options_.latitude > 89.9) options_.latitude = 89.9;
    if (options_.latitude < -89.9) options_.latitude = -89.9;
    options_.longitude += nm * std::sin(heading) / (60.0 * std::cos(options_.latitude * kPi / 180.0));
    // Wraps the longitude back into range: 181 becomes 721 mod 360 - 180 = -179.
    options_.longitude = std::fmod(options_.longitude + 540.0, 360.0) - 180.0;
    storeScriptedValues();
}

// Reads at most 257 bytes, so a file over parsePosition's 256-byte limit is noticed and refused. A
// missing, unreadable or malformed file leaves the position as it was. This runs on every message
// after advanceAircraft, so the file's position wins over the flown one.
void StandState::readPositionFile() {
    if (options_.positionPath.empty()) return;
    std::FILE* file = std::fopen(options_.positionPath.c_str(), "rb");
    if (file == nullptr) return;
    char text[257];
    std::size_t size = std::fread(text, 1, sizeof text, file);
    std::fclose(file);
    ScriptedPosition position;
    if (!parsePosition(std::string_view(text, size), position)) return;
    options_.latitude = position.latitude;
    options_.longitude = position.longitude;
    if (position.hasAltitude) options_.altitudeFeet = position.altitudeFeet;
    storeScriptedValues();
}

// Counts down the --answer-late budget; each true is one delayed answer.
bool StandState::takeLateAnswer() {
    if (lateLeft_ <= 0) return false;
    --lateLeft_;
    return true;
}

// Flushing after each line keeps the log complete even if the process is killed.
void StandState::log(const std::string& line) {
    std::fprintf(log_, "%s\n", line.c_str());
    std::fflush(log_);
}

// Logs a write as hex and, when it starts exactly at a labelled entry's offset, decoded as well.
// raw is assembled low byte first from at most the first 8 bytes, and the first entry whose offset
// matches wins.
void StandState::logWrite(std::uint32_t offset, const std::uint8_t* bytes, std::uint32_t size) {
    std::uint64_t raw = 0;
    for (std::uint32_t i = size < 8 ? size : 8; i-- > 0;) raw = raw << 8 | bytes[i];
    const EntryInfo* info = nullptr;
    int number = 0;
    for (int entry = 1; entry <= 69; ++entry) {
        if (table_->entry(entry) == offset && kEntries[entry].kind != Kind::Unused) {
            info = &kEntries[entry];
            number = entry;
            break;
        }
    }
    char head[64];
    std::snprintf(head, sizeof head, "write 0x%04X %u bytes ", unsigned(offset), unsigned(size));
    std::string line = head + hexBytes(bytes, size);
    if (info != nullptr)
        line += " = " + decoded(info->kind, raw, size) + " (entry " + std::to_string(number) + ", " +
                info->what + ")";
    log(line);
}

// Walks the batch. Each record is a 32-bit type, offset and size at +0, +4 and +8, followed by
// size bytes of data, until an end record. It returns the bytes up to and including the end
// record. It returns 0 when a head or its data would run past the block, when the type is unknown,
// or when offset plus size would pass the state image; records before the bad one have already
// been carried out. at is 64-bit, so at + head + size cannot wrap.
std::uint32_t StandState::carryOut(std::uint8_t* block, std::uint32_t blockSize, int& reads, int& writes) {
    using namespace ipc;
    std::uint64_t at = 0;
    for (;;) {
        if (at + kEndSize > blockSize) return 0;
        std::uint32_t type = loadU32(block + at);
        if (type == kEndRecord) return std::uint32_t(at + kEndSize);
        std::uint64_t head = type == kReadRecord ? kReadHeadSize : kWriteHeadSize;
        if ((type != kReadRecord && type != kWriteRecord) || at + head > blockSize) return 0;
        std::uint32_t offset = loadU32(block + at + 4);
        std::uint32_t size = loadU32(block + at + 8);
        if (at + head + size > blockSize || std::uint64_t(offset) + size > state_.size()) return 0;
        std::uint8_t* data = block + at + head;
        // A read fills the record's data from the image, so the client finds the values in place;
        // a write copies the other way.
        if (type == kReadRecord) {
            std::memcpy(data, state_.data() + offset, size);
            ++reads;
        } else {
            std::memcpy(state_.data() + offset, data, size);
            logWrite(offset, data, size);
            ++writes;
        }
        at += head + size;
    }
}

// Counts the message and clears lastBatchBytes_, so a shrink is skipped unless a batch is carried
// out. It answers 1 on success, and 0 with answer-zero or a malformed batch. The aircraft is moved
// and the position file read before the batch, so reads see the current values.
std::uint32_t StandState::serve(std::uint8_t* block, std::uint32_t blockSize, const std::string& blockName) {
    ++messages_;
    lastBatchBytes_ = 0;
    std::string head = "message " + std::to_string(messages_) + ": block " + blockName;
    if (options_.answerZero) {
        log(head + ": answer 0 (switch)");
        return 0;
    }
    advanceAircraft();
    readPositionFile();
    int reads = 0;
    int writes = 0;
    lastBatchBytes_ = carryOut(block, blockSize, reads, writes);
    if (lastBatchBytes_ == 0) {
        log(head + ": malformed batch, answer 0");
        return 0;
    }
    // With the switch on, the first record's size field, at offset 8, gets a value far past the
    // block after the batch is done, so the client finds a bad head when it reads the block back.
    // A batch holding only an end record is left as it is.
    if (options_.changeHead && ipc::loadU32(block) != ipc::kEndRecord) {
        ipc::storeU32(block + 8, 0x7FFFFFF0u);  // a size far past the block
        log(head + ": first record head changed (switch)");
    }
    log(head + ": " + std::to_string(reads) + " reads, " + std::to_string(writes) + " writes, answer 1");
    return 1;
}

}  // namespace zr::simstand
