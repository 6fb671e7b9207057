// The simulator's situation file as the system patches it: the FS95 and FS98 layouts, the shift of
// their variable part, the weather-area blocks, title, description and the system date.
// Positions are 1-based; a weather area is addressed by its number 1..3.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/binaryfile.h"
#include "platform/clock.h"
#include "weather/units.h"

namespace zr {

using FilePosition = std::uint64_t;

// Situation-file state kept for the whole program run.
struct SituationState {
    // Shift of the variable part of the working file. FS95 keeps the previous value when the
    // layout byte is out of range (0 before the first computation).
    int filebase = 0;
};

// The explanation of a situation file too short for its layout, in the user's words: the
// file as shown, its length, the length its FS95 or FS98 layout needs, and that nothing was
// changed.
std::string situationTooShortText(std::string_view shownFile, std::uint64_t length, std::uint64_t needed, bool fs98);

// A situation file that cannot be patched in the chosen layout: too short for it. what()
// explains it with the file's path on this machine; the fields let a caller name the file
// as the user configured it.
class SituationFileError : public FileError {
public:
    SituationFileError(const std::filesystem::path& file, std::uint64_t length, std::uint64_t needed, bool fs98);

    std::uint64_t length() const { return length_; }
    std::uint64_t needed() const { return needed_; }
    bool fs98() const { return fs98_; }

private:
    std::uint64_t length_, needed_;
    bool fs98_;
};

// Offsets of the fields of a weather area's record (94 bytes, the simulator's layout).
struct WeatherAreaRecord {
    static constexpr int size = 94;
    static constexpr int uppertop = 0, upperbase = 2, uppercover = 4, upperdeviation = 6;
    static constexpr int lowertop = 8, lowerbase = 10, lowercover = 12, lowerdeviation = 14;
    static constexpr int stormtop = 16, stormbase = 18, stormcover = 20;
    static constexpr int temp3alt = 24, temp3 = 27, temp2alt = 28, temp2 = 31;
    static constexpr int temp1alt = 32, temp1 = 35, surfacealt = 36, surfacetemp = 39;
    static constexpr int pressure = 44, layoutflag = 46;
    static constexpr int wind3top = 48, wind3base = 50, wind3speed = 52, wind3dir = 54, wind3turb = 56, wind3gust = 58;
    static constexpr int wind2top = 60, wind2base = 62, wind2speed = 64, wind2dir = 66, wind2turb = 68, wind2gust = 70;
    static constexpr int wind1top = 72, wind1base = 74, wind1speed = 76, wind1dir = 78, wind1turb = 80, wind1gust = 82;
    static constexpr int wind0top = 84, wind0speed = 86, wind0dir = 88, wind0turb = 90, wind0gust = 92;
};

// Offsets of the header of weather areas 2 and 3 (86 bytes; area 1 has none).
struct WeatherAreaHeader {
    static constexpr int size = 86;
    static constexpr int enabled = 0;
    static constexpr int corner1lat = 2, corner1lon = 7, corner2lat = 10, corner2lon = 15;
    static constexpr int width = 19, areafield = 22;
    static constexpr int areaname = 54, areanameLength = 14;
};

// Offsets of the per-area extra entry (20 bytes).
struct AreaExtraEntry {
    static constexpr int size = 20;
    static constexpr int stormintensity = 16, visibility = 18;
};

// Positions of the aircraft position block.
struct SituationPosition {
    FilePosition latitude;   // FsLatitude, 4 bytes
    FilePosition longitude;  // first (low) of the 3 FsLongitude bytes
    FilePosition altitude;   // word, metres
};

// The aircraft position as read from the file.
struct AircraftPosition {
    FsLatitude latitude;
    FsLongitude longitude;
    std::int16_t altitude;
};

// Every position of one layout at one shift.
class SituationLayout {
public:
    SituationLayout(bool fs98, int filebase);

    bool fs98() const { return fs98_; }
    int filebase() const { return filebase_; }
    // Base of the weather-area records: FS95 filebase - 96, FS98 filebase - 585.
    int areabase() const;

    static constexpr FilePosition title = 5;
    static constexpr FilePosition description = 45;
    FilePosition hour() const;
    FilePosition minute() const;
    FilePosition season() const;
    FilePosition layoutbyte() const;
    FilePosition layoutbyte2() const;  // FS98 only (std::logic_error in FS95)

    SituationPosition situationPosition() const;
    FilePosition header(int area) const;      // areas 2 and 3 (std::out_of_range otherwise)
    FilePosition record(int area) const;      // areas 1..3: areabase + 1659 + 94 (n - 1)
    FilePosition extraEntry(int area) const;  // areas 1..3
    FilePosition pressure98() const;          // FS98 only (std::logic_error in FS95)
    FilePosition dayofyear() const;
    FilePosition year() const;

    // Bytes from 45 up to the next field the layout uses (FS95 the hour, FS98 the position).
    std::size_t descriptionRoom() const;
    // The highest position the system writes in this layout at this shift.
    FilePosition lastWritten() const;

private:
    FilePosition shifted(int offset) const;

    bool fs98_;
    int filebase_;
};

// The layout at the shift last computed.
SituationLayout currentLayout(const SituationState& state, bool fs98);

// Reads the layout bytes and sets state.filebase: FS95 layout byte v at 828 gives v - 9 when
// 8..17 and keeps the old value otherwise; FS98 byte v at 565 gives v - 15, plus the byte at
// filebase + 624 minus 22. Refuses with SituationFileError, state and file untouched, a file
// too short for the positions the layout reads or writes at the new shift.
SituationLayout computeShifts(SituationState& state, bool fs98, const std::filesystem::path& file);

// The length a file needs for every position the layout reads or writes (0 for a shift that
// puts positions before the start of a file).
std::uint64_t layoutNeed(const SituationLayout& layout);
// Throws SituationFileError unless the file covers every position the layout writes.
void requireCovers(const SituationLayout& layout, const std::filesystem::path& file);

AircraftPosition readSituationPosition(const SituationLayout& layout, const std::filesystem::path& file);

// Three longitude bytes (low, middle, high) at a position.
void patchLongitude(PatchSet& patch, FilePosition position, FsLongitude value);

// ---- Title, description, time, date ------------------------------------------------------

constexpr std::string_view situationTitle = "ZIRRAK - weather";

// The description text (Windows-1252 bytes); empty names become "the current position" and
// "anywhere in the FS world". Date and time are written as dd.mm.yyyy and hh:mm:ss.
std::string situationDescription(bool fs98, const DateTime& now, std::string_view depname, std::string_view destname);

// Title at 5 and the description at 45, without terminator, cut to descriptionRoom() so it
// never reaches the time or the aircraft position.
void patchTitleAndDescription(PatchSet& patch, const SituationLayout& layout, std::string_view description);

// The situation's time from the system clock: weatherhour with its fraction, the hour byte and
// the minute of the whole seconds (so hh:mm:00 reads mm, not mm - 1).
struct SystemTimeOfDay {
    double weatherhour;
    int hour;
    int minute;
};
SystemTimeOfDay systemTimeOfDay(double secondsSinceMidnight);

// Day of the year in a year of 365 days (leap days are not counted).
int dayOfYear365(int month, int day);

// The season of the current month (the caller keeps it as seasonindex and writes it as season).
// With live mode off (moreareas false) it also adds year and dayofyear to the patch.
SeasonByte systemdate(const Clock& clock, const SituationLayout& layout, bool moreareas, PatchSet& patch);

}  // namespace zr
