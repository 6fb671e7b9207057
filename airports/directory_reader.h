// Reader of a simulator airport directory file (a scenery file named "*afd.bgl"): one
// AirportLine per entry, "name (ICAO) " with position, elevation and frequency, no heading.
#pragma once

#include <string>
#include <vector>

#include "airports/airport_line.h"
#include "airports/byte_view.h"

namespace zr {

// Lines read from one directory file at most.
inline constexpr int directoryLineLimit = 601;

struct DirectoryReadResult {
    bool isDirectory = false;  // false when the first byte is not 1
    std::vector<std::string> lines;
    LeftOutAirports leftOut;  // by entry number and the name the line would have
};

// readafdairports on the bytes of one file. The notice line for a file without airports is the
// caller's (it depends on Check1). An entry or record that does not lie wholly inside the file
// ends the reading; the lines read before it are kept. An entry whose latitude lies beyond 90
// degrees or whose elevation does not fit (airportValuesFault) gives no line and the reading
// goes on with the next entry.
DirectoryReadResult readafdairports(ByteView file);

}  // namespace zr
