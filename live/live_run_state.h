// What the live run keeps between its passes (and what the en-route routine shares with it).
#pragma once

#include <string>

namespace zr {

struct LiveRunState {
    int stopcreating = 0;       // 1 once Stop or Exit was pressed during the run
    int legindex = 0;           // index of the next location
    double legstartdistance = 0;  // km, first measurement of the current leg
    bool legstartpending = false; // the next measurement becomes legstartdistance
    int enrouteran = 0;         // set by the en-route routine when it ran; cleared by the pass
    double changeelapsed = 0;   // seconds since the en-route change interval began (Text9)

    // En-route changes: the timer (seconds since midnight) at the start of the change interval
    // and in the present pass; changewaiting 1 while the next change is not yet due.
    double changestarttime = 0, changenow = 0;
    int changewaiting = 0;
    // The cover (octas, in steps of 0.5) of cloud layer 1 and 2 during a fade; each keeps its
    // last value between fades.
    double fadelowercover = 0, fadeuppercover = 0;

    // The aircraft (ipreadposition) and the next location, as LatString / LonString.
    std::string deplat, deplon, destlat, destlon;
    int legdistance = 0;        // whole km
    int legdistancemiles = 0;   // Int(legdistance / 1.609)
    double showervisibility = 0;  // statute miles

    // The aircraft position as ipreadposition leaves it.
    std::string posnsletter, posewletter;  // "N"/"S", "E"/"W"
    double poslatdeg = 0, poslatmin = 0, poslatsec = 0;
    double poslondeg = 0, poslonmin = 0, poslonsec = 0;
    std::string poslatdegtext, poslatmintext, poslatsectext;
    std::string poslondegtext, poslonmintext, poslonsectext;

    // The simulator's answers: a getter that gave up (no answer after its attempts) leaves the
    // last good position and altitude in place.
    bool positionknown = false;    // a position has been read at least once
    bool simulatornoanswer = false;  // the last position or altitude read got no answer
    bool altitudeknown = false;
    double lastaltitude = 0;       // feet, last good get_alt
};

}  // namespace zr
