/*
 * Reads and writes simulator fields for the main program through IpcClient batches. Every call
 * first looks for a simulator window with findSimulator, which also picks the SimOffsetTable that
 * turns an entry number into a block offset. Getters send one read record, retrying up to attempts
 * times with retry_pause_ms between tries, then decode the little-endian reply and pass it to a
 * converter from live_conversions. Setters convert the caller's values to words, and setEntries
 * sends them all as write records of a single batch. last_batch_outcome_ keeps the result of the
 * latest batch, whether from a getter or a setter.
 */
#include "livelib/live_weather.h"

#include <array>

#include "livelib/ipc_records.h"
#include "livelib/live_conversions.h"

namespace zr {

using namespace livelib;

namespace {
// Builds the value from the last byte down, so bytes[0] ends up lowest whatever the host's byte
// order: {0x34, 0x12} with width 2 gives 0x1234.
std::uint64_t littleEndian(const std::uint8_t* bytes, std::uint32_t width) {
    std::uint64_t value = 0;
    for (std::uint32_t i = width; i-- > 0;) value = value << 8 | bytes[i];
    return value;
}

// Identity converter for fields whose raw word is passed on unscaled.
double plainWord(std::uint16_t raw) { return raw; }
}  // namespace

// The fs95 table is tried first, so when both windows exist the fs95 offsets win; window is left
// at 0 when neither is found.
const SimOffsetTable* LiveWeather::findSimulator(WindowHandle& window) {
    window = platform_.findWindow(fs95_offsets.className);
    if (window != 0) return &fs95_offsets;
    window = platform_.findWindow(fs98_offsets.className);
    if (window != 0) return &fs98_offsets;
    return nullptr;
}

bool LiveWeather::readEntry(const SimOffsetTable& table, WindowHandle window, int entry,
                            std::uint32_t width, std::uint8_t* reply) {
    // A fresh client for each call, sharing ipc_instance_counter_ with every other client made by
    // this object.
    IpcClient client(platform_, ipc_instance_counter_);
    client.open(window, ipc::kBlockSize, ipc::kSendTimeoutMs);  // a failed open fails every attempt
    // attempt counts from 1, so with attempts at 3 the read is tried three times with two pauses,
    // and no pause follows the last failure.
    for (int attempt = 1;; ++attempt) {
        client.begin_request();
        client.add_read(table.entry(entry), width, reply);
        last_batch_outcome_ = client.process_requests();
        // Only an outcome of exactly 1 counts as success; last_batch_outcome_ keeps the outcome of
        // the final attempt.
        if (last_batch_outcome_ == 1) return true;
        if (attempt == attempts) return false;
        platform_.sleepMs(retry_pause_ms);
    }
}

double LiveWeather::getWord(int entry, double (*convert)(std::uint16_t)) {
    WindowHandle window = 0;
    const SimOffsetTable* table = findSimulator(window);
    // A missing simulator is reported apart from a failed read, and no client is made.
    if (table == nullptr) return no_window_value;
    std::array<std::uint8_t, 2> reply{};
    if (!readEntry(*table, window, entry, 2, reply.data())) return request_failed_value;
    // A reply of {0x00, 0x40} becomes 0x4000 before conversion; windDirectionDegrees turns that
    // into 90.
    return convert(std::uint16_t(littleEndian(reply.data(), 2)));
}

double LiveWeather::getLong(int entry, double (*convert)(std::uint32_t)) {
    WindowHandle window = 0;
    const SimOffsetTable* table = findSimulator(window);
    if (table == nullptr) return no_window_value;
    std::array<std::uint8_t, 4> reply{};
    if (!readEntry(*table, window, entry, 4, reply.data())) return request_failed_value;
    return convert(std::uint32_t(littleEndian(reply.data(), 4)));
}

// All eight bytes go to the 64-bit converters, which split them into a 32-bit whole part and a
// 32-bit fraction.
double LiveWeather::getQuad(int entry, double (*convert)(std::uint64_t)) {
    WindowHandle window = 0;
    const SimOffsetTable* table = findSimulator(window);
    if (table == nullptr) return no_window_value;
    std::array<std::uint8_t, 8> reply{};
    if (!readEntry(*table, window, entry, 8, reply.data())) return request_failed_value;
    return convert(littleEndian(reply.data(), 8));
}

// The entry number indexes whichever table findSimulator chose, so the same getter reads a
// different offset for each simulator.
double LiveWeather::get_curr_lat() { return getQuad(1, latitudeDegrees); }
double LiveWeather::get_curr_lon() { return getQuad(3, longitudeDegrees); }
double LiveWeather::get_alt() { return getQuad(5, altitudeFeet); }
double LiveWeather::get_TAS() { return getLong(43, trueAirspeedKnots); }
double LiveWeather::get_curr_hdg() { return getLong(63, headingDegrees); }
double LiveWeather::get_MagVar() { return getWord(49, magneticVariationDegrees); }
double LiveWeather::get_wind0Dir() { return getWord(16, windDirectionDegrees); }
double LiveWeather::get_wind1Dir() { return getWord(18, windDirectionDegrees); }
double LiveWeather::get_wind2Dir() { return getWord(30, windDirectionDegrees); }
double LiveWeather::get_wind3Dir() { return getWord(32, windDirectionDegrees); }
double LiveWeather::get_wind0Spd() { return getWord(17, plainWord); }
double LiveWeather::get_wind1Spd() { return getWord(29, plainWord); }
double LiveWeather::get_wind2Spd() { return getWord(31, plainWord); }
double LiveWeather::get_wind3Spd() { return getWord(33, plainWord); }
double LiveWeather::get_wind1Floor() { return getWord(34, floorFeet); }
double LiveWeather::get_wind2Floor() { return getWord(35, floorFeet); }
double LiveWeather::get_wind3Floor() { return getWord(36, floorFeet); }
double LiveWeather::get_data() { return getWord(67, plainWord); }

// All writes share one batch and one message. The result is 1 only when no simulator window is
// found; a failed open, a refused record or a failed send still returns 0.
std::int32_t LiveWeather::setEntries(std::initializer_list<Write> writes) {
    WindowHandle window = 0;
    const SimOffsetTable* table = findSimulator(window);
    if (table == nullptr) return 1;
    IpcClient client(platform_, ipc_instance_counter_);
    client.open(window, ipc::kBlockSize, ipc::kSendTimeoutMs);
    client.begin_request();
    for (const Write& write : writes) {
        std::uint8_t bytes[4];
        // The value is stored little-endian into four bytes, so a width below 4 sends only its low
        // bytes, the low word for a width of 2.
        ipc::storeU32(bytes, write.value);
        client.add_write(table->entry(write.entry), write.width, bytes);
    }
    // The simulator's answer is not reported to the caller; tests read it from here.
    last_batch_outcome_ = client.process_requests();
    return 0;
}

std::int32_t LiveWeather::upd_temps(std::int32_t altitude1, std::int32_t temperature1,
                                    std::int32_t altitude2, std::int32_t temperature2,
                                    std::int32_t altitude3, std::int32_t temperature3,
                                    std::int32_t altitude4, std::int32_t temperature4, double pressure) {
    // Each layer's temperature is written before its altitude; pressure goes out as millibar x 16
    // truncated, so 1013.25 mb becomes 16212; entry 50 is always written as 0.
    return setEntries({{7, temperatureWord(temperature1)},
                       {8, metresWord(altitude1)},
                       {9, temperatureWord(temperature2)},
                       {10, metresWord(altitude2)},
                       {11, temperatureWord(temperature3)},
                       {12, metresWord(altitude3)},
                       {13, temperatureWord(temperature4)},
                       {14, metresWord(altitude4)},
                       {42, truncatedWord(pressure * kPressureUnitsPerMillibar)},
                       {50, 0}});
}

// Hundredths of a mile, truncated: 10.5 miles becomes 1050.
std::int32_t LiveWeather::upd_visib(double miles) { return setEntries({{38, truncatedWord(miles * 100.0)}}); }

// The seven slots are base, top, coverage, deviation, fifth, seventh, sixth: entries[5] takes
// seventh and entries[6] takes sixth, and each layer's array is listed in that order.
std::int32_t LiveWeather::setCloudLayer(const int entries[7], std::int32_t base, std::int32_t top,
                                        std::uint16_t coverage, std::int32_t deviation,
                                        std::int32_t fifth, std::int32_t sixth, double seventh) {
    return setEntries({{entries[0], metresWord(base)},
                       {entries[1], metresWord(top)},
                       {entries[2], coverage},
                       {entries[3], metresWord(deviation)},
                       {entries[4], lowWord(fifth)},
                       {entries[5], truncatedWord(seventh)},
                       {entries[6], lowWord(sixth)}});
}

std::int32_t LiveWeather::upd_cloud1(std::int32_t base, std::int32_t top, double coverage,
                                     std::int32_t deviation, std::int32_t fifth, std::int32_t sixth,
                                     double seventh) {
    static const int entries[7] = {51, 52, 39, 53, 54, 55, 40};
    return setCloudLayer(entries, base, top, coverageWord(coverage), deviation, fifth, sixth, seventh);
}

std::int32_t LiveWeather::upd_cloud2(std::int32_t base, std::int32_t top, double coverage,
                                     std::int32_t deviation, std::int32_t fifth, std::int32_t sixth,
                                     double seventh) {
    static const int entries[7] = {56, 57, 60, 58, 37, 59, 61};
    return setCloudLayer(entries, base, top, coverageWord(coverage), deviation, fifth, sixth, seventh);
}

std::int32_t LiveWeather::upd_Tstorm(std::int32_t base, std::int32_t top, double /*coverage*/,
                                     std::int32_t deviation, std::int32_t fifth, std::int32_t sixth,
                                     double seventh) {
    // A thunderstorm layer always covers the whole sky; the coverage argument is not used.
    static const int entries[7] = {65, 64, 66, 62, 67, 69, 68};
    // 0xFFFF is also what coverageWord gives for 8.0 eighths.
    return setCloudLayer(entries, base, top, 0xFFFF, deviation, fifth, sixth, seventh);
}

std::int32_t LiveWeather::upd_wind0(std::int32_t depth, std::int32_t speed, double direction,
                                    double turbulence, std::int32_t gust) {
    // The surface layer has no floor; its depth is written in metres to entry 19, and speed and
    // gust are sent as their low words.
    return setEntries({{19, metresWord(depth)},
                       {17, lowWord(speed)},
                       {16, circleWord(direction)},
                       {20, truncatedWord(turbulence)},
                       {26, lowWord(gust)}});
}

// The ceiling goes to entries[0] and the floor to entries[1], although floor comes first among the
// parameters.
std::int32_t LiveWeather::setWindLayer(const int entries[6], std::int32_t floor, double ceiling,
                                       std::int32_t speed, double direction, double turbulence,
                                       std::int32_t gust) {
    return setEntries({{entries[0], metresWord(ceiling)},
                       {entries[1], metresWord(floor)},
                       {entries[2], lowWord(speed)},
                       {entries[3], circleWord(direction)},
                       {entries[4], truncatedWord(turbulence)},
                       {entries[5], lowWord(gust)}});
}

std::int32_t LiveWeather::upd_wind1(std::int32_t floor, double ceiling, std::int32_t speed,
                                    double direction, double turbulence, std::int32_t gust) {
    // entries[1] of each upper layer (34, 35, 36) is the entry its get_windNFloor getter reads, so
    // a floor of 1000 ft is written as 304 m and reads back through floorFeet as 997.424 ft.
    static const int entries[6] = {41, 34, 29, 18, 21, 15};
    return setWindLayer(entries, floor, ceiling, speed, direction, turbulence, gust);
}

std::int32_t LiveWeather::upd_wind2(std::int32_t floor, double ceiling, std::int32_t speed,
                                    double direction, double turbulence, std::int32_t gust) {
    static const int entries[6] = {22, 35, 31, 30, 23, 27};
    return setWindLayer(entries, floor, ceiling, speed, direction, turbulence, gust);
}

std::int32_t LiveWeather::upd_wind3(std::int32_t floor, double ceiling, std::int32_t speed,
                                    double direction, double turbulence, std::int32_t gust) {
    static const int entries[6] = {24, 36, 33, 32, 25, 28};
    return setWindLayer(entries, floor, ceiling, speed, direction, turbulence, gust);
}

// A heading of 270 degrees becomes 49152.
std::int32_t LiveWeather::upd_APHead(double heading) { return setEntries({{44, circleWord(heading)}}); }

std::int32_t LiveWeather::upd_APAlt(double feet) {
    // Converted before sending so the same value can be returned to the caller.
    std::uint32_t value = autopilotAltitude(feet);
    // With a simulator the caller gets the written field value reinterpreted as signed 32 bits.
    if (setEntries({{48, value, 4}}) == 1) return 1;
    return std::int32_t(value);
}

// Writes the same entry as upd_temps' fourth altitude, and nothing else.
std::int32_t LiveWeather::upd_test(std::int32_t feet) { return setEntries({{14, metresWord(feet)}}); }

std::int32_t LiveWeather::sleep_secs(std::int32_t seconds) {
    // Zero or negative seconds return at once; widening before the multiplication keeps 3000000 s
    // as 3000000000 ms instead of overflowing 32 bits.
    if (seconds > 0) platform_.sleepMs(std::uint64_t(seconds) * 1000);
    return 0;
}

}  // namespace zr
