/*
 * Turns an aircraft position into the departure texts: the full latitude and longitude strings
 * plus their letter, degree, minute and second parts, cut by position from the string ends. The
 * file overload reads the position from the situation file and hands it on.
 */
#include "airports/situation_departure.h"

namespace zr {

DepartureFromSituation depairbeic(const AircraftPosition& aircraft)
{
    DepartureFromSituation d;
    d.deplat = latString(aircraft.latitude);
    d.deplon = lonString(aircraft.longitude);
    // Minutes and seconds are always two digits; the degrees are what is left.
    auto split = [](const std::string& text, std::string& letter, std::string& degrees, std::string& minutes,
                    std::string& seconds) {
        // "N474530" splits into "N", "47", "45", "30"; "W1221800" splits into "W", "122", "18",
        // "00".
        letter = text.substr(0, 1);
        degrees = text.substr(1, text.size() - 5);
        minutes = text.substr(text.size() - 4, 2);
        seconds = text.substr(text.size() - 2, 2);
    };
    split(d.deplat, d.latLetter, d.deplatdegtext, d.deplatmintext, d.deplatsectext);
    split(d.deplon, d.lonLetter, d.deplondegtext, d.deplonmintext, d.deplonsectext);
    return d;
}

DepartureFromSituation depairbeic(const SituationState& situation, bool fs98, const std::filesystem::path& targetstnfile)
{
    return depairbeic(readSituationPosition(currentLayout(situation, fs98), targetstnfile));
}

}  // namespace zr
