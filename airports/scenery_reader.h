// Reader of the airport section of a simulator scenery file (.bgl): one AirportLine per
// airport record.
#pragma once

#include <string>
#include <vector>

#include "airports/airport_line.h"
#include "airports/byte_view.h"

namespace zr {

// Records read from one scenery file: by a file click, and per file when a folder is listed.
inline constexpr int singleFileRecordLimit = 401;
inline constexpr int listAllRecordLimit = 201;

struct SceneryReadOptions {
    int recordLimit = singleFileRecordLimit;
    bool noHeading = true;  // Check2: lines end with the comma after the ATIS text
    bool listAll = false;   // names made by the scenery maker lose its 28-character mark
};

struct SceneryReadResult {
    bool hasSection = false;  // false when the section offset at 66 is 0 (or not in the file)
    std::vector<std::string> lines;
    LeftOutAirports leftOut;  // by record number and name
};

// readbglairports on the bytes of one file. The notice line for a file without airports is the
// caller's (it depends on Check1). A record that does not lie wholly inside the file ends the
// reading; the lines read before it are kept. A record whose latitude lies beyond 90 degrees or
// whose elevation does not fit (airportValuesFault) gives no line; it counts for the limit.
SceneryReadResult readbglairports(ByteView file, const SceneryReadOptions& options);

}  // namespace zr
