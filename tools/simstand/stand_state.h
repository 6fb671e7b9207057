// The stand-in simulator's state: a state block laid out by one offset table, the scripted
// aircraft, and the carrying out of one batch of read and write records.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "livelib/sim_offsets.h"

namespace zr::simstand {

struct WindLayer {
    double direction = 0;  // degrees
    double speed = 0;      // knots
    double floorFeet = 0;  // layers 1 to 3
};

// How far a hostile simulator cuts the block short after carrying out a batch: to a number of
// bytes, to half the bytes the batch's records take, or to one byte short of them.
struct ShrinkBlock {
    enum class To { Off, Bytes, HalfOfRecords, OneShortOfRecords };
    To to = To::Off;
    std::uint32_t bytes = 0;
    // The block's new length for a batch whose records, end record included, take recordBytes.
    std::uint32_t length(std::uint32_t recordBytes) const;
};

struct StandOptions {
    bool fs95 = false;
    double latitude = 47.45;     // degrees, north positive
    double longitude = -122.31;  // degrees, east positive
    double altitudeFeet = 1000;
    double speedKnots = 120;     // true airspeed
    double headingDegrees = 90;
    double magVarDegrees = 0;
    WindLayer winds[4];
    bool fly = false;            // move along the heading at the true airspeed
    double timeScale = 1;
    std::string logPath;         // empty: standard output
    std::string positionPath;    // read before every message: "LAT LON [ALT]" moves the aircraft
    // Switches for fault tests.
    bool answerZero = false;     // answer 0 and carry out nothing
    int answerLate = 0;          // this many first messages are answered late
    int lateMs = 2500;
    bool changeHead = false;     // alter the first record's size before answering 1
    ShrinkBlock shrink;          // cut the block short after carrying out the batch, then answer 1
};

// An aircraft position as a position file gives it: latitude, longitude and optionally the
// altitude in feet, separated by blanks, tabs or line ends. False (nothing changed) for
// anything else.
struct ScriptedPosition {
    double latitude = 0, longitude = 0, altitudeFeet = 0;
    bool hasAltitude = false;
};
bool parsePosition(std::string_view text, ScriptedPosition& position);

// Parses the command line; false with a message in error when it cannot.
bool parseOptions(int argc, char** argv, StandOptions& options, std::string& error);
extern const char kUsage[];

class StandState {
public:
    explicit StandState(const StandOptions& options);

    const SimOffsetTable& table() const { return *table_; }
    const StandOptions& options() const { return options_; }

    // Carries out the batch in block and returns the answer to send (1 or 0).
    // messageText names the block in the log.
    std::uint32_t serve(std::uint8_t* block, std::uint32_t blockSize, const std::string& blockName);
    // The bytes the last batch carried out took, end record included; 0 when it was malformed.
    std::uint32_t lastBatchBytes() const { return lastBatchBytes_; }
    // Whether the next message is to be answered late (counts it).
    bool takeLateAnswer();

    void log(const std::string& line);

private:
    void storeScriptedValues();
    void readPositionFile();
    void advanceAircraft();
    // The bytes the batch took, end record included; 0 for a malformed batch.
    std::uint32_t carryOut(std::uint8_t* block, std::uint32_t blockSize, int& reads, int& writes);
    void logWrite(std::uint32_t offset, const std::uint8_t* bytes, std::uint32_t size);

    StandOptions options_;
    const SimOffsetTable* table_;
    std::vector<std::uint8_t> state_;
    std::FILE* log_ = nullptr;
    int messages_ = 0;
    int lateLeft_ = 0;
    std::uint32_t lastBatchBytes_ = 0;
    std::chrono::steady_clock::time_point lastMove_;
};

}  // namespace zr::simstand
