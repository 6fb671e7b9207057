// The system's own airport list file (.zlt): one AirportLine per line, CR LF line ends, then a
// last line "end".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "airports/airport_line.h"

namespace zr {

// Every line that is neither empty nor "end", in file order; lines after an "end" line are read
// too. Lines may end in CR LF, CR or LF.
std::vector<std::string> parseAirportListFile(std::string_view text);

// The lines of parseAirportListFile that every step can use; a line with a value that does not
// fit (airportLineFault) is left out, by its line number in the file.
struct ListFileReadResult {
    std::vector<std::string> lines;
    LeftOutAirports leftOut;
};
ListFileReadResult readAirportListFile(std::string_view text);

// Every item, one per line, then "end"; lines end in CR LF.
std::string airportListFileText(const std::vector<std::string>& items);

// The list file beside the file last read: its name with the last three characters replaced by
// "zlt" (a list read from a .zlt file is saved back over it).
std::string zltTarget(std::string_view lastFileRead);

// Writes the list file so that a failure leaves an existing file whole. Throws FileError.
void writeAirportListFile(const std::filesystem::path& target, const std::vector<std::string>& items);

}  // namespace zr
