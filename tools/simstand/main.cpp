// simstand: a stand-in simulator that serves the live-weather IPC protocol as FS95 or FS98,
// for the tests and for trying live mode without a simulator.
#include <cstdio>
#include <string>

#include "tools/simstand/stand_server.h"

int main(int argc, char** argv) {
    zr::simstand::StandOptions options;
    std::string error;
    if (!zr::simstand::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "simstand: %s\n%s", error.c_str(), zr::simstand::kUsage);
        return 2;
    }
    zr::simstand::StandState state(options);
    return zr::simstand::serve(state);
}
