// Cases shared by the unit tests on the fake platform, the end-to-end tests against
// simstand and the Win32 end-to-end driver under Wine. Plain C++, no test framework.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zr::livelibtest {

// The simulators' offsets, entries 1..69: {FS95, FS98}, written out independently of the library.
inline constexpr std::uint16_t kOffsets[70][2] = {
    {0, 0},
    {0x05A8, 0x0560}, {0x05AC, 0x0564}, {0x05B0, 0x0568}, {0x05B4, 0x056C}, {0x05B8, 0x0570},
    {0x05BC, 0x0574}, {0x0F0E, 0x0F42}, {0x0F0C, 0x0F40}, {0x0F0A, 0x0F3E}, {0x0F08, 0x0F3C},
    {0x0F06, 0x0F3A}, {0x0F04, 0x0F38}, {0x0F02, 0x0F36}, {0x0F00, 0x0F34}, {0x0F3A, 0x0F6E},
    {0x0F40, 0x0F74}, {0x0F3E, 0x0F72}, {0x0F36, 0x0F6A}, {0x0F3C, 0x0F70}, {0x0F42, 0x0F76},
    {0x0F38, 0x0F6C}, {0x0F24, 0x0F58}, {0x0F2C, 0x0F60}, {0x0F18, 0x0F4C}, {0x0F20, 0x0F54},
    {0x0F44, 0x0F78}, {0x0F2E, 0x0F62}, {0x0F22, 0x0F56}, {0x0F34, 0x0F68}, {0x0F2A, 0x0F5E},
    {0x0F28, 0x0F5C}, {0x0F1E, 0x0F52}, {0x0F1C, 0x0F50}, {0x0F32, 0x0F66}, {0x0F26, 0x0F5A},
    {0x0F1A, 0x0F4E}, {0x0F46, 0x0F7A}, {0x0F58, 0x0F8C}, {0x0EF4, 0x0F28}, {0x0F4E, 0x0F82},
    {0x0F30, 0x0F64}, {0x0F14, 0x0F48}, {0x02B4, 0x02B8}, {0x0908, 0x07CC}, {0x08F8, 0x07BC},
    {0x0904, 0x07C8}, {0x090C, 0x07D0}, {0x0910, 0x07D4}, {0x02A0, 0x02A0}, {0x0F10, 0x0F44},
    {0x0EF2, 0x0F26}, {0x0EF0, 0x0F24}, {0x0EF6, 0x0F2A}, {0x0F4C, 0x0F80}, {0x0F50, 0x0F84},
    {0x0EEA, 0x0F1E}, {0x0EE8, 0x0F1C}, {0x0EEE, 0x0F22}, {0x0F4A, 0x0F7E}, {0x0EEC, 0x0F20},
    {0x0F48, 0x0F7C}, {0x0EFE, 0x0F32}, {0x05C8, 0x0580}, {0x0EF8, 0x0F2C}, {0x0EFA, 0x0F2E},
    {0x0EFC, 0x0F30}, {0x0F52, 0x0F86}, {0x0F54, 0x0F88}, {0x0F56, 0x0F8A},
};

// Returns the FS95 column when fs95 is true, else the FS98 one. entry must be in 1..69: row 0
// holds only zeros and nothing checks the bounds.
inline std::uint32_t offsetOf(int entry, bool fs95) { return kOffsets[entry][fs95 ? 0 : 1]; }

// One expected write record: the entry to look up in kOffsets and its data low byte first. So {38,
// {0xD2, 0x04}} is 0x04D2 = 1234 at the visibility entry.
struct ExpectedWrite {
    int entry;
    std::vector<std::uint8_t> bytes;
};

// One setter call with its arguments, result and the writes it must send, in order.
template <class Api>
struct SetterCase {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers. The same body
    // compiles for both LiveWeather and OrvalinkApi because each offers the setters under the same
    // names.
    std::int32_t (*call)(Api& api);
    // The setter's expected return: 0 for every case but upd_APAlt, which returns the altitude
    // word it sent.
    std::int32_t result;
    // Listed in the order the batch must hold them, which is not sorted by entry.
    std::vector<ExpectedWrite> writes;
};

template <class Api>
std::vector<SetterCase<Api>> setterCases() {
    // Worked bytes: upd_temps's pressure is 1013.25 * 16 = 16212 = 0x3F54, sent as 54 3F to entry
    // 42. upd_APAlt(3281.0) sends 1000 * 65536 = 0x03E80000 as 00 00 E8 03.
    return {
        {"upd_temps", [](Api& a) { return a.upd_temps(1000, 50, 5000, 14, 10000, 31, 20000, -4, 1013.25); }, 0,
         {{7, {0x00, 0x0A}}, {8, {0x30, 0x01}}, {9, {0x00, 0xF6}}, {10, {0xF3, 0x05}}, {11, {0x00, 0x00}},
          {12, {0xE7, 0x0B}}, {13, {0x00, 0xEC}}, {14, {0xCF, 0x17}}, {42, {0x54, 0x3F}}, {50, {0x00, 0x00}}}},
        {"upd_visib", [](Api& a) { return a.upd_visib(12.345); }, 0, {{38, {0xD2, 0x04}}}},
        {"upd_cloud1", [](Api& a) { return a.upd_cloud1(3000, 6000, 7.9, 300, 0, 0, 2.0); }, 0,
         {{51, {0x92, 0x03}}, {52, {0x24, 0x07}}, {39, {0x00, 0xE0}}, {53, {0x5B, 0x00}}, {54, {0x00, 0x00}},
          {55, {0x02, 0x00}}, {40, {0x00, 0x00}}}},
        {"upd_cloud2", [](Api& a) { return a.upd_cloud2(8000, 9000, 8.0, 500, 1, 2, 3.7); }, 0,
         {{56, {0x86, 0x09}}, {57, {0xB7, 0x0A}}, {60, {0xFF, 0xFF}}, {58, {0x98, 0x00}}, {37, {0x01, 0x00}},
          {59, {0x03, 0x00}}, {61, {0x02, 0x00}}}},
        {"upd_Tstorm", [](Api& a) { return a.upd_Tstorm(3000, 35000, 170.0, 300, 10, 1, 216.0); }, 0,
         {{65, {0x92, 0x03}}, {64, {0xAB, 0x29}}, {66, {0xFF, 0xFF}}, {62, {0x5B, 0x00}}, {67, {0x0A, 0x00}},
          {69, {0xD8, 0x00}}, {68, {0x01, 0x00}}}},
        {"upd_wind0", [](Api& a) { return a.upd_wind0(1000, 12, 270.0, 3.0, 1); }, 0,
         {{19, {0x30, 0x01}}, {17, {0x0C, 0x00}}, {16, {0x00, 0xC0}}, {20, {0x03, 0x00}}, {26, {0x01, 0x00}}}},
        {"upd_wind1", [](Api& a) { return a.upd_wind1(1000, 9000.0, 25, 360.0, 2.0, 0); }, 0,
         {{41, {0xB7, 0x0A}}, {34, {0x30, 0x01}}, {29, {0x19, 0x00}}, {18, {0x00, 0x00}}, {21, {0x02, 0x00}},
          {15, {0x00, 0x00}}}},
        {"upd_wind2", [](Api& a) { return a.upd_wind2(9000, 18000.0, 40, 90.0, 1.0, 1); }, 0,
         {{22, {0x6E, 0x15}}, {35, {0xB7, 0x0A}}, {31, {0x28, 0x00}}, {30, {0x00, 0x40}}, {23, {0x01, 0x00}},
          {27, {0x01, 0x00}}}},
        {"upd_wind3", [](Api& a) { return a.upd_wind3(18000, 30000.0, 60, 180.0, 0.0, 0); }, 0,
         {{24, {0xB7, 0x23}}, {36, {0x6E, 0x15}}, {33, {0x3C, 0x00}}, {32, {0x00, 0x80}}, {25, {0x00, 0x00}},
          {28, {0x00, 0x00}}}},
        {"upd_APHead", [](Api& a) { return a.upd_APHead(45.0); }, 0, {{44, {0x00, 0x20}}}},
        {"upd_APAlt", [](Api& a) { return a.upd_APAlt(3281.0); }, 1000 * 65536, {{48, {0x00, 0x00, 0xE8, 0x03}}}},
        {"upd_test", [](Api& a) { return a.upd_test(20000); }, 0, {{14, {0xCF, 0x17}}}},
    };
}

// The scripted aircraft of the end-to-end getter cases, as simstand arguments.
inline const std::vector<std::string> kScriptArguments = {
    "--lat", "47.5", "--lon", "-122.25", "--alt", "-50", "--tas", "120", "--hdg", "270", "--magvar", "20",
    "--wind", "0,270,15", "--wind", "1,300,25,3000", "--wind", "2,315,35,9000", "--wind", "3,320,45,18000"};

// An export's name, the value it must return for kScriptArguments, and the allowed difference; a
// tolerance of 0 asks for an exact match.
struct GetterCase {
    const char* name;
    double expected;
    double tolerance;
};

// What the getters must return for kScriptArguments.
inline const std::vector<GetterCase> kScriptedGetters = {
    {"get_curr_lat", 47.5, 1e-6},       {"get_curr_lon", -122.25, 1e-6},
    {"get_alt", -50.0, 1e-3},           {"get_TAS", 120.0, 0.005},
    {"get_curr_hdg", 270.0, 1e-6},      {"get_MagVar", 20.0, 360.0 / 65536},
    {"get_wind0Dir", 270.0, 0.01},      {"get_wind0Spd", 15.0, 0},
    {"get_wind1Dir", 300.0, 0.01},      {"get_wind1Spd", 25.0, 0},
    {"get_wind1Floor", 2998.9, 0.1},    {"get_wind2Dir", 315.0, 0.01},
    {"get_wind2Spd", 35.0, 0},          {"get_wind2Floor", 8999.8, 0.1},
    {"get_wind3Dir", 320.0, 0.01},      {"get_wind3Spd", 45.0, 0},
    {"get_wind3Floor", 17999.6, 0.1},   {"get_data", 0.0, 0},
};

// A write as simstand logs it: "write 0x0F74 2 bytes 00 C0 = ...".
struct LoggedWrite {
    std::uint32_t offset;
    // As many bytes as could be parsed, up to the logged count.
    std::vector<std::uint8_t> bytes;
};

// Scans the log one line at a time, counting the last line even without a newline. It keeps only
// lines that match the write pattern with a count of at most 8.
inline std::vector<LoggedWrite> parseWrites(const std::string& log) {
    std::vector<LoggedWrite> writes;
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(at, end - at);
        at = end + 1;
        unsigned offset = 0;
        unsigned size = 0;
        int used = 0;
        // %n does not count toward sscanf's result, so 2 means both offset and count were read;
        // used marks where the byte list begins.
        if (std::sscanf(line.c_str(), "write 0x%x %u bytes%n", &offset, &size, &used) != 2 || size > 8) continue;
        LoggedWrite write{offset, {}};
        const char* cursor = line.c_str() + used;
        for (unsigned i = 0; i < size; ++i) {
            unsigned byte = 0;
            int step = 0;
            // Stops at the first token that is not a hex byte, so a write can be kept with fewer
            // bytes than logged and then differs from what is expected. For "write 0x0F74 2 bytes
            // 00 C0 = ..." the loop takes 00 and C0 and never reaches "=".
            if (std::sscanf(cursor, " %2x%n", &byte, &step) != 1) break;
            write.bytes.push_back(std::uint8_t(byte));
            cursor += step;
        }
        writes.push_back(write);
    }
    return writes;
}

// Counts lines that begin with prefix and contain contains anywhere. An empty contains matches
// every line with the prefix, so ("message", "") counts all message lines.
inline int countLines(const std::string& log, const std::string& prefix, const std::string& contains) {
    int count = 0;
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(at, end - at);
        // rfind starting at position 0 can only match at the start of the line, which makes it a
        // prefix test.
        if (line.rfind(prefix, 0) == 0 && line.find(contains) != std::string::npos) ++count;
        at = end + 1;
    }
    return count;
}

// Differences between a setter's expected writes and what simstand logged; empty when equal.
template <class Api>
std::string compareWrites(const SetterCase<Api>& c, const std::vector<LoggedWrite>& logged, bool fs95) {
    // Gathers every difference into one string so a single EXPECT_EQ against "" reports them all.
    std::string problems;
    char text[160];
    // A count mismatch is reported, and the pairs are still compared up to the shorter list, so a
    // missing write and a wrong one both show.
    if (logged.size() != c.writes.size()) {
        std::snprintf(text, sizeof text, "%s: %zu writes logged, %zu expected; ", c.name, logged.size(),
                      c.writes.size());
        problems += text;
    }
    for (std::size_t i = 0; i < logged.size() && i < c.writes.size(); ++i) {
        // The expected offset depends on the simulator; the expected bytes do not.
        std::uint32_t offset = offsetOf(c.writes[i].entry, fs95);
        if (logged[i].offset != offset || logged[i].bytes != c.writes[i].bytes) {
            // Each message is cut to the 159 characters text can hold, because snprintf never
            // writes past sizeof text.
            std::snprintf(text, sizeof text, "%s: write %zu went to 0x%04X, expected entry %d at 0x%04X; ", c.name,
                          i, unsigned(logged[i].offset), c.writes[i].entry, unsigned(offset));
            problems += text;
            if (logged[i].bytes != c.writes[i].bytes) problems += "bytes differ; ";
        }
    }
    return problems;
}

}  // namespace zr::livelibtest
