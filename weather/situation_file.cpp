/*
 * Gives the byte positions of a situation file in two layouts, checks that a file is long enough
 * before anything relies on them, and builds the patches for title, description, year and day. A
 * SituationLayout holds the layout choice and a filebase. Positions in the fixed part of the table
 * come back as stored; shifted ones add filebase and must stay at 1 or above. computeShifts reads
 * one or two layout bytes to find filebase, checks the whole layout against the file length, and
 * only then stores filebase in the state. lastWritten is the highest byte any write reaches, and
 * requireCovers compares the file length against it.
 */
#include "weather/situation_file.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/cp1252.h"
#include "platform/vbmath.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

// Positions that differ between the layouts. Shifted ones are added to filebase.
struct LayoutTable {
    // hour, minute, season and layoutbyte are used as stored and never shifted; latitude,
    // longitude and altitude shift only when positionShifted is set; the other positions always
    // add filebase.
    FilePosition hour, minute, season, layoutbyte;
    int areabaseOffset;  // areabase = filebase + this
    bool positionShifted;
    int latitude, longitude, altitude;
    int header2;
    // For FS95 this and layoutbyte2 are 0, and their accessors throw for that layout before
    // reading them.
    int pressure98;  // 0 when the layout has none
    int dayofyear, year, extraEntry1;
    int layoutbyte2;  // 0 when the layout has none
    FilePosition nextAfterDescription;
    std::string_view closing;
};

constexpr LayoutTable fs95Table{586, 587, 663, 828, -96, true, 887, 894, 899, 1391, 0, 1921, 1923, 1929, 0,
                                586, ". ONLY FOR FSFW95/FS6! "};
constexpr LayoutTable fs98Table{422, 423, 487, 565, -585, false, 319, 326, 331, 902, 1364, 1400, 1402, 1408, 624,
                                319, ". ONLY FOR FS98! "};

const LayoutTable& table(bool fs98) { return fs98 ? fs98Table : fs95Table; }

// The record of area 1 lies this far above areabase; each further record 94 bytes on.
constexpr int recordBase = 1659;

// Headers start at area 2, so header() passes first as 2; record() and extraEntry() pass 1.
void checkArea(int area, int first)
{
    if (area < first || area > 3)
        throw std::out_of_range("weather area " + std::to_string(area));
}

std::string layoutName(bool fs98) { return fs98 ? "FS98" : "FS95"; }

// Refuses a file shorter than position (the file is only read, never written here). The
// length the message names is the whole layout's at the shift known so far.
void requireLength(const fs::path& file, FilePosition position, const SituationLayout& known)
{
    // The error names the larger of the requested position and the full layout's need, so the
    // message states what a complete write needs.
    std::uint64_t length = fileLength(file);
    if (length < position)
        throw SituationFileError(file, length, std::max<std::uint64_t>(position, layoutNeed(known)), known.fs98());
}

}  // namespace

std::uint64_t layoutNeed(const SituationLayout& layout)
{
    // lastWritten throws out_of_range when a shifted position falls below 1; the message then
    // shows 0 instead of failing a second time.
    try {
        return layout.lastWritten();
    } catch (const std::exception&) {
        return 0;
    }
}

std::string situationTooShortText(std::string_view shownFile, std::uint64_t length, std::uint64_t needed, bool fs98)
{
    return "The situation file " + std::string(shownFile) + " is too short for the " + layoutName(fs98) +
           " layout: it is " + std::to_string(length) + " bytes long, and the " + layoutName(fs98) +
           " layout needs " + std::to_string(needed) + " bytes. Nothing was changed.";
}

SituationFileError::SituationFileError(const fs::path& file, std::uint64_t length, std::uint64_t needed, bool fs98)
    : FileError(situationTooShortText(utf8ToCp1252(file.string()), length, needed, fs98)),
      length_(length),
      needed_(needed),
      fs98_(fs98)
{
}

SituationLayout::SituationLayout(bool fs98, int filebase) : fs98_(fs98), filebase_(filebase) {}

int SituationLayout::areabase() const { return filebase_ + table(fs98_).areabaseOffset; }

// Example: filebase -5 with offset 887 gives 882; with offset 3 it gives -2 and throws.
FilePosition SituationLayout::shifted(int offset) const
{
    long long p = static_cast<long long>(filebase_) + offset;
    if (p < 1)
        throw std::out_of_range("situation file position " + std::to_string(p));
    return static_cast<FilePosition>(p);
}

FilePosition SituationLayout::hour() const { return table(fs98_).hour; }
FilePosition SituationLayout::minute() const { return table(fs98_).minute; }
FilePosition SituationLayout::season() const { return table(fs98_).season; }
FilePosition SituationLayout::layoutbyte() const { return table(fs98_).layoutbyte; }

FilePosition SituationLayout::layoutbyte2() const
{
    if (!fs98_)
        throw std::logic_error("the FS95 layout has no second layout byte");
    return shifted(table(fs98_).layoutbyte2);
}

SituationPosition SituationLayout::situationPosition() const
{
    const LayoutTable& t = table(fs98_);
    if (t.positionShifted)
        return {shifted(t.latitude), shifted(t.longitude), shifted(t.altitude)};
    return {static_cast<FilePosition>(t.latitude), static_cast<FilePosition>(t.longitude),
            static_cast<FilePosition>(t.altitude)};
}

FilePosition SituationLayout::header(int area) const
{
    checkArea(area, 2);
    return shifted(table(fs98_).header2 + WeatherAreaHeader::size * (area - 2));
}

FilePosition SituationLayout::record(int area) const
{
    checkArea(area, 1);
    // Example: record(2) is filebase + areabaseOffset + 1659 + WeatherAreaRecord::size.
    return shifted(table(fs98_).areabaseOffset + recordBase + WeatherAreaRecord::size * (area - 1));
}

FilePosition SituationLayout::extraEntry(int area) const
{
    checkArea(area, 1);
    return shifted(table(fs98_).extraEntry1 + AreaExtraEntry::size * (area - 1));
}

FilePosition SituationLayout::pressure98() const
{
    if (!fs98_)
        throw std::logic_error("the FS95 layout has no second pressure word");
    return shifted(table(fs98_).pressure98);
}

FilePosition SituationLayout::dayofyear() const { return shifted(table(fs98_).dayofyear); }
FilePosition SituationLayout::year() const { return shifted(table(fs98_).year); }

// This counts the bytes from the description's position up to nextAfterDescription;
// patchTitleAndDescription cuts the text to this length.
std::size_t SituationLayout::descriptionRoom() const { return table(fs98_).nextAfterDescription - description; }

FilePosition SituationLayout::lastWritten() const
{
    // Each term is the last byte that one field's write reaches. The result is the length a file
    // must have for every patch to fit.
    FilePosition last = std::max({hour(), minute(), season(), description + descriptionRoom() - 1});
    SituationPosition p = situationPosition();
    last = std::max({last, p.latitude + 3, p.longitude + 3, p.altitude + 1});
    last = std::max(last, header(3) + WeatherAreaHeader::size - 1);
    last = std::max(last, record(3) + WeatherAreaRecord::size - 1);
    if (fs98_)
        last = std::max(last, pressure98() + 1);
    last = std::max({last, dayofyear() + 1, year() + 1});
    last = std::max(last, extraEntry(3) + AreaExtraEntry::size - 1);
    return last;
}

SituationLayout currentLayout(const SituationState& state, bool fs98) { return SituationLayout(fs98, state.filebase); }

void requireCovers(const SituationLayout& layout, const fs::path& file)
{
    requireLength(file, layout.lastWritten(), layout);
}

SituationLayout computeShifts(SituationState& state, bool fs98, const fs::path& file)
{
    int filebase = state.filebase;
    const SituationLayout known(fs98, filebase);
    // FS95: a layout byte of 8..17 sets filebase to that value minus 9 (-1..8). Any other value
    // keeps the filebase already stored.
    if (!fs98) {
        requireLength(file, fs95Table.layoutbyte, known);
        int v = readByte(file, fs95Table.layoutbyte);
        if (v >= 8 && v <= 17)
            filebase = v - 9;
    } else {
        // FS98: filebase is byte one minus 15, plus byte two minus 22. Byte two is read at a
        // position shifted by the first result, so the two reads must happen in this order.
        requireLength(file, fs98Table.layoutbyte, known);
        filebase = readByte(file, fs98Table.layoutbyte) - 15;
        SituationLayout first(true, filebase);
        requireLength(file, first.layoutbyte2(), known);
        filebase += readByte(file, first.layoutbyte2()) - 22;
    }
    SituationLayout layout(fs98, filebase);
    // State changes only after the full length check, so a file that is too short leaves the
    // stored filebase as it was.
    requireCovers(layout, file);
    state.filebase = filebase;
    return layout;
}

AircraftPosition readSituationPosition(const SituationLayout& layout, const fs::path& file)
{
    SituationPosition p = layout.situationPosition();
    auto lon = readBytes(file, p.longitude, 3);
    // Latitude is a dword, altitude a signed word, and longitude is built from three bytes.
    return {static_cast<FsLatitude>(readDword(file, p.latitude)), longitudeFromBytes(lon[0], lon[1], lon[2]),
            static_cast<std::int16_t>(readWord(file, p.altitude))};
}

void patchLongitude(PatchSet& patch, FilePosition position, FsLongitude value)
{
    auto b = longitudeBytes(value);
    patch.bytes(position, std::vector<std::uint8_t>(b.begin(), b.end()));
}

namespace {

std::string twoDigits(int v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", v);
    return text;
}

}  // namespace

std::string situationDescription(bool fs98, const DateTime& now, std::string_view depname, std::string_view destname)
{
    std::string date = twoDigits(now.day) + "." + twoDigits(now.month) + "." + std::to_string(now.year);
    std::string time = twoDigits(now.hour) + ":" + twoDigits(now.minute) + ":" + twoDigits(now.second);
    std::string text = "Situation for ZIRRAK (Version 2.6) created on " + date + " at " + time +
                       " ! This will be a flight from ";
    // An empty departure or destination name is replaced by a general phrase, so the sentence
    // still reads whole.
    text += depname.empty() ? std::string_view("the current position") : depname;
    text += " to ";
    text += destname.empty() ? std::string_view("anywhere in the FS world") : destname;
    text += table(fs98).closing;
    text += "Have a pleasant flight! ";
    return text;
}

void patchTitleAndDescription(PatchSet& patch, const SituationLayout& layout, std::string_view description)
{
    patch.bytes(SituationLayout::title, situationTitle);
    // The title is written in full, while the description is cut to the room the layout leaves for
    // it.
    patch.bytes(SituationLayout::description, description.substr(0, layout.descriptionRoom()));
}

SystemTimeOfDay systemTimeOfDay(double secondsSinceMidnight)
{
    // weatherhour keeps the fraction, while hour and minute come from the whole seconds. For
    // example, 45296.7 s gives hour 12, minute 34 and a weatherhour of about 12.58.
    double weatherhour = secondsSinceMidnight / 3600;
    long long whole = static_cast<long long>(Int(secondsSinceMidnight));
    return {weatherhour, static_cast<int>(whole / 3600), static_cast<int>(whole % 3600 / 60)};
}

int dayOfYear365(int month, int day)
{
    // These are the days before each month in a 365-day year, so 1 March gives 60, and 29 February
    // also gives 60.
    static constexpr int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (month < 1 || month > 12)
        throw std::out_of_range("month " + std::to_string(month));
    return day + before[month - 1];
}

SeasonByte systemdate(const Clock& clock, const SituationLayout& layout, bool moreareas, PatchSet& patch)
{
    DateTime now = clock.now();
    // With moreareas set, neither the year nor the day of year is patched; the season comes from
    // the clock's month either way.
    if (!moreareas)
        patch.word(layout.year(), NearestWord(now.year));
    SeasonByte season = seasonFromMonth(now.month);
    if (!moreareas)
        patch.word(layout.dayofyear(), NearestWord(dayOfYear365(now.month, now.day)));
    return season;
}

}  // namespace zr
