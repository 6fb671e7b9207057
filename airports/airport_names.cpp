/*
 * Reads the fixed-size records of the airport-name file, held whole in memory, to name a weather
 * station and to step through a text search. Records are numbered from 1, and a short final record
 * is padded with zero bytes. Every record therefore has the full size, and the fixed offsets used
 * for the code and the name stay within it.
 */
#include "airports/airport_names.h"

#include "platform/cp1252.h"

namespace zr {

namespace {

// The first 4 characters are the code and the next 19 the name, so a record starting "LSZH" shows
// as "LSZH - " followed by bytes 5 to 23.
std::string shownRecord(const std::string& record) { return record.substr(0, 4) + " - " + record.substr(4, 19); }

}  // namespace

std::size_t airportNameRecordCount(std::string_view file)
{
    // The count rounds up so that a partial last record counts: 61 bytes give 3 records.
    return (file.size() + airportNameRecordSize - 1) / airportNameRecordSize;
}

std::string airportNameRecord(std::string_view file, std::size_t n)
{
    std::string record;
    const std::size_t start = (n - 1) * airportNameRecordSize;
    // A record number of 0, or one past the file's end, gives a record of zero bytes only.
    if (n >= 1 && start < file.size())
        record = std::string(file.substr(start, airportNameRecordSize));
    record.resize(airportNameRecordSize, '\0');
    return record;
}

std::optional<std::string> stationName(std::string_view file, std::string_view station, bool sa)
{
    // An SA station compares only its first three characters, against bytes 2 to 4 of each record.
    const std::string id = upperCase(sa ? station.substr(0, 3) : station);
    std::optional<std::string> shown;
    const std::size_t count = airportNameRecordCount(file);
    for (std::size_t n = 1; n <= count; ++n) {
        const std::string record = airportNameRecord(file, n);
        const std::string code = upperCase(sa ? record.substr(1, 3) : record.substr(0, 4));
        if (code == id)
            return shownRecord(record);
        // Once any record fails to match, the answer becomes the no-name text; only a file without
        // records returns nothing.
        shown = std::string(noNameText);
    }
    return shown;
}

NameSearchResult searchAirportNames(std::string_view file, std::string_view searchText, int& searchrecord,
                                    std::string& lastsearchhit)
{
    NameSearchResult result;
    const std::string wanted = upperCase(searchText);
    const std::size_t length = file.size();
    // The search starts at the record after searchrecord; a negative searchrecord counts as 0.
    std::size_t n = static_cast<std::size_t>(searchrecord < 0 ? 0 : searchrecord) + 1;
    while ((n - 1) * airportNameRecordSize < length) {
        const std::string record = airportNameRecord(file, n);
        if (upperCase(record).find(wanted) != std::string::npos) {
            std::string hit = shownRecord(record);
            result.hit = hit;
            // A hit equal to the last one shown is passed over, but it still fills result.hit in
            // case the search then runs out.
            if (hit != lastsearchhit) {
                lastsearchhit = std::move(hit);
                break;
            }
        }
        ++n;
        // On a new hit the loop breaks before this step, so searchrecord stays one below the hit's
        // number. The next search then starts at the hit itself and passes over it, because it
        // equals lastsearchhit.
        ++searchrecord;
    }
    // Once record n reaches past the file's end, the position and last hit are cleared so the next
    // search starts again from record 1.
    if (n * airportNameRecordSize > length) {
        lastsearchhit.clear();
        searchrecord = 0;
        result.ranOut = true;
    }
    return result;
}

}  // namespace zr
