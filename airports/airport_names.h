// The airport-name file (airporta.zda): records of 30 bytes, the ICAO code in bytes 1-4 and the
// airport name in bytes 5-23, read by the real-weather window to name a station and to search.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zr {

inline constexpr std::size_t airportNameRecordSize = 30;
inline constexpr std::string_view noNameText = "? ? ? (Airport name not in database...) ";
inline constexpr std::string_view noMoreAirports = "No more airports with that search string!";

// Record n (1-based) of the file's bytes; a short last record is padded with zero bytes.
std::string airportNameRecord(std::string_view file, std::size_t n);
std::size_t airportNameRecordCount(std::string_view file);

// The station's name as the window shows it: code, " - ", name. A METAR station compares its id
// with bytes 1-4, an SA station (three letters) the first three characters of its id with bytes
// 2-4, without regard to case. No matching record gives "? ? ? (Airport name not in
// database...) "; a file without records gives nothing (the window keeps its text).
std::optional<std::string> stationName(std::string_view file, std::string_view station, bool sa);

// The name search ("&Search String"): from the record after searchrecord on, the next record
// that holds the search text anywhere in its 30 bytes (any case) and is not the hit shown last.
struct NameSearchResult {
    std::optional<std::string> hit;  // Text18: code, " - ", name (also the hit passed over)
    bool ranOut = false;             // passed the last record: the message, the search starts over
};
NameSearchResult searchAirportNames(std::string_view file, std::string_view searchText, int& searchrecord,
                                    std::string& lastsearchhit);

}  // namespace zr
