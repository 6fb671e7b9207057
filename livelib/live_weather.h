// The live-weather calls behind the library's exports. Each getter and setter finds the
// simulator's window, runs one IpcClient for the length of the call and converts units.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "livelib/ipc_client.h"
#include "livelib/ipc_platform.h"
#include "livelib/orvalink.h"
#include "livelib/sim_offsets.h"

namespace zr {

// Keeps no simulator state between calls, only the two counters that tests read; it holds the
// platform by reference, so the platform must outlive it.
class LiveWeather {
public:
    // Getter result when findSimulator finds no window; it equals ORVALINK_NO_SIMULATOR, 1.0, so
    // callers of the C exports see the same number.
    static constexpr double no_window_value = ORVALINK_NO_SIMULATOR;
    // Getter result when the simulator was found but did not answer, 9992.0 by ORVALINK_NO_ANSWER.
    static constexpr double request_failed_value = ORVALINK_NO_ANSWER;
    // Bounds the retries of readEntry, which gives up after its last failed attempt;
    // retry_pause_ms is the pause in milliseconds.
    static constexpr int attempts = 12;
    static constexpr std::uint32_t retry_pause_ms = 100;

    explicit LiveWeather(IpcPlatform& platform) : platform_(platform) {}

    // Each getter gives the entry's value after unit conversion, or else no_window_value or
    // request_failed_value; all three are ordinary doubles, so a caller must compare against the
    // two sentinels before using a result.
    double get_curr_lat();
    double get_curr_lon();
    double get_alt();
    double get_TAS();
    double get_curr_hdg();
    double get_MagVar();
    double get_wind0Dir();
    double get_wind1Dir();
    double get_wind2Dir();
    double get_wind3Dir();
    double get_wind0Spd();
    double get_wind1Spd();
    double get_wind2Spd();
    double get_wind3Spd();
    double get_wind1Floor();
    double get_wind2Floor();
    double get_wind3Floor();
    double get_data();

    // Each upd_ setter returns 1 when no simulator window was found and 0 otherwise, so 0 by
    // itself does not confirm that the writes landed.
    std::int32_t upd_temps(std::int32_t altitude1, std::int32_t temperature1, std::int32_t altitude2,
                           std::int32_t temperature2, std::int32_t altitude3, std::int32_t temperature3,
                           std::int32_t altitude4, std::int32_t temperature4, double pressure);
    std::int32_t upd_visib(double miles);
    std::int32_t upd_cloud1(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                            std::int32_t fifth, std::int32_t sixth, double seventh);
    std::int32_t upd_cloud2(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                            std::int32_t fifth, std::int32_t sixth, double seventh);
    std::int32_t upd_Tstorm(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                            std::int32_t fifth, std::int32_t sixth, double seventh);
    std::int32_t upd_wind0(std::int32_t depth, std::int32_t speed, double direction, double turbulence,
                           std::int32_t gust);
    std::int32_t upd_wind1(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                           double turbulence, std::int32_t gust);
    std::int32_t upd_wind2(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                           double turbulence, std::int32_t gust);
    std::int32_t upd_wind3(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                           double turbulence, std::int32_t gust);
    std::int32_t upd_APHead(double heading);
    std::int32_t upd_APAlt(double feet);
    std::int32_t upd_test(std::int32_t feet);

    std::int32_t sleep_secs(std::int32_t seconds);

    // For tests: 1 or 0 from the last batch a call processed, -1 before any.
    int lastBatchOutcome() const { return last_batch_outcome_; }
    std::uint32_t instanceCounter() const { return ipc_instance_counter_; }

private:
    // One write of a batch: entry indexes SimOffsetTable's offsets from 1 to 69, value holds the
    // raw bits and width their byte count, which is 2 unless given.
    struct Write {
        int entry;
        std::uint32_t value;
        std::uint32_t width = 2;
    };

    // The simulator's window and its table; FS95 first. Null table: no simulator.
    const SimOffsetTable* findSimulator(WindowHandle& window);
    // Reads width bytes of one entry, retrying; false after the last failed attempt.
    bool readEntry(const SimOffsetTable& table, WindowHandle window, int entry, std::uint32_t width,
                   std::uint8_t* reply);
    // The three readers differ only in width, 2, 4 or 8 bytes, matching the raw integer type their
    // convert function receives.
    double getWord(int entry, double (*convert)(std::uint16_t));
    double getLong(int entry, double (*convert)(std::uint32_t));
    double getQuad(int entry, double (*convert)(std::uint64_t));
    // One batch of writes; 1 when there was no simulator window, else 0.
    std::int32_t setEntries(std::initializer_list<Write> writes);
    // Coverage arrives here already narrowed to 16 bits, while the public cloud and storm setters
    // take it as a double; entries names the seven table entries of one layer.
    std::int32_t setCloudLayer(const int entries[7], std::int32_t base, std::int32_t top,
                               std::uint16_t coverage, std::int32_t deviation, std::int32_t fifth,
                               std::int32_t sixth, double seventh);
    // entries lists the six table entries of one wind layer.
    std::int32_t setWindLayer(const int entries[6], std::int32_t floor, double ceiling,
                              std::int32_t speed, double direction, double turbulence, std::int32_t gust);

    IpcPlatform& platform_;
    std::uint32_t ipc_instance_counter_ = 0;
    // Stays -1 until some call processes a batch, then holds 1 or 0 from the latest one.
    int last_batch_outcome_ = -1;
};

}  // namespace zr
