// depairbeic: the departure position texts from the aircraft position of the working situation
// file (airport settings "a" and "c").
#pragma once

#include <filesystem>
#include <string>

#include "weather/situation_file.h"

namespace zr {

// deplat and deplon (every part truncated, as the unit strings do), and the parts the
// departure boxes show: Text4 .. Text7 and Text8 .. Text11, also kept as deplatdegtext,
// deplatmintext, deplatsectext, deplondegtext, deplonmintext, deplonsectext.
struct DepartureFromSituation {
    std::string deplat, deplon;
    std::string latLetter, deplatdegtext, deplatmintext, deplatsectext;
    std::string lonLetter, deplondegtext, deplonmintext, deplonsectext;
};

DepartureFromSituation depairbeic(const AircraftPosition& aircraft);
// Reads the aircraft position in the layout at the shift last computed. Throws FileError when
// the file cannot be read there.
DepartureFromSituation depairbeic(const SituationState& situation, bool fs98, const std::filesystem::path& targetstnfile);

}  // namespace zr
