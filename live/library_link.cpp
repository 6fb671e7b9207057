/*
 * Binds the program's LiveLink routines lazily, one name at a time. Each public call asks routine
 * for its address. routine opens the library on first need, caches every address it finds, and
 * remembers failures, so a missing library or a missing routine brings up only one message box.
 * bound casts the address to the routine's declared type. When the address is null, getters answer
 * noSimulatorValue, setters answer noSimulatorResult, and sleep_secs falls back to a thread sleep.
 */
#include "live/library_link.h"

#include <chrono>
#include <thread>

#include "livelib/orvalink.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

namespace zr {

namespace {

// What a call answers when the library or the routine is missing: no simulator.
constexpr double noSimulatorValue = ORVALINK_NO_SIMULATOR;
constexpr std::int32_t noSimulatorResult = 1;

}  // namespace

// The file name comes from the platform's shared-library naming for liveLibraryName, joined under
// the program folder.
std::filesystem::path liveLibraryPath(const std::filesystem::path& programfolder)
{
    return programfolder / sharedLibraryFileName(liveLibraryName);
}

// Both the path and the open error are converted from UTF-8 to Windows-1252, so the whole message
// is in one code page for the message box.
std::string libraryMissingMessage(const std::filesystem::path& library, const std::string& reason)
{
    return "ORVALINK could not be loaded from " + utf8ToCp1252(library.string()) + " (" + utf8ToCp1252(reason) +
           "). ZIRRAK cannot reach Flight Simulator without it. Please put ORVALINK into the ZIRRAK directory "
           "(run the setup program again).";
}

std::string routineMissingMessage(const std::filesystem::path& library, const std::string& routine)
{
    return "ORVALINK in " + utf8ToCp1252(library.string()) + " has no routine " + routine +
           ". ZIRRAK cannot use it. Please install the ORVALINK that came with this version of ZIRRAK.";
}

LibraryLink::LibraryLink(std::filesystem::path programfolder, Ui& ui)
    : ui_(ui), path_(liveLibraryPath(programfolder))
{
}

// Checks run in a set order. A cached address is returned without touching the library. Once the
// library has failed to open, every name returns null silently. A name already known to be missing
// returns null without a second message. Only after these checks is the library opened (if needed)
// and searched.
void* LibraryLink::routine(const char* name)
{
    if (auto known = routines_.find(name); known != routines_.end())
        return known->second;
    if (libraryFailed_ || missing_.count(name) != 0)
        return nullptr;
    std::string error;
    // Opening happens only at the first lookup. A failure sets libraryFailed_, so the open is
    // never retried and its message appears once for the whole run.
    if (!library_.isOpen() && !library_.open(path_, error)) {
        libraryFailed_ = true;
        ui_.msgBox(libraryMissingMessage(path_, error), Buttons::Ok, Icon::Critical);
        return nullptr;
    }
    void* found = library_.symbol(name, error);
    if (found == nullptr) {
        // The name is remembered before the message is shown, so later calls of the same routine
        // return null without reporting again.
        missing_.insert(name);
        ui_.msgBox(routineMissingMessage(path_, name), Buttons::Ok, Icon::Critical);
        return nullptr;
    }
    // Cached under its name, so every later call of this routine returns straight from the first
    // lookup.
    routines_.emplace(name, found);
    return found;
}

// decltype(&::NAME) takes the type of the routine as the library header declares it, so the cast
// address is called with the right signature; #NAME gives the symbol name looked up.
#define ZR_GETTER(NAME)                                                         \
    double LibraryLink::NAME()                                                  \
    {                                                                           \
        auto fn = bound<decltype(&::NAME)>(#NAME);                              \
        return fn != nullptr ? fn() : noSimulatorValue;                         \
    }

ZR_GETTER(get_MagVar)
ZR_GETTER(get_TAS)
ZR_GETTER(get_alt)
ZR_GETTER(get_curr_hdg)
ZR_GETTER(get_curr_lat)
ZR_GETTER(get_curr_lon)
ZR_GETTER(get_data)
ZR_GETTER(get_wind0Dir)
ZR_GETTER(get_wind0Spd)
ZR_GETTER(get_wind1Dir)
ZR_GETTER(get_wind1Floor)
ZR_GETTER(get_wind1Spd)
ZR_GETTER(get_wind2Dir)
ZR_GETTER(get_wind2Floor)
ZR_GETTER(get_wind2Spd)
ZR_GETTER(get_wind3Dir)
ZR_GETTER(get_wind3Floor)
ZR_GETTER(get_wind3Spd)

#undef ZR_GETTER

std::int32_t LibraryLink::sleep_secs(std::int32_t seconds)
{
    // When the routine is bound, its own result is returned. The fallback always returns 0, and a
    // count of zero or less returns at once without waiting.
    if (auto fn = bound<decltype(&::sleep_secs)>("sleep_secs"))
        return fn(seconds);
    // Without the library the wait still happens, so a live run does not spin.
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return 0;
}

// Each setter follows one pattern: bind by name, forward the arguments unchanged, and answer
// noSimulatorResult (1) when the routine cannot be had.
std::int32_t LibraryLink::upd_APAlt(double feet)
{
    auto fn = bound<decltype(&::upd_APAlt)>("upd_APAlt");
    return fn != nullptr ? fn(feet) : noSimulatorResult;
}

std::int32_t LibraryLink::upd_APHead(double heading)
{
    auto fn = bound<decltype(&::upd_APHead)>("upd_APHead");
    return fn != nullptr ? fn(heading) : noSimulatorResult;
}

std::int32_t LibraryLink::upd_Tstorm(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                                     std::int32_t fifth, std::int32_t sixth, double seventh)
{
    auto fn = bound<decltype(&::upd_Tstorm)>("upd_Tstorm");
    return fn != nullptr ? fn(base, top, coverage, deviation, fifth, sixth, seventh) : noSimulatorResult;
}

std::int32_t LibraryLink::upd_cloud1(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                                     std::int32_t fifth, std::int32_t sixth, double seventh)
{
    auto fn = bound<decltype(&::upd_cloud1)>("upd_cloud1");
    return fn != nullptr ? fn(base, top, coverage, deviation, fifth, sixth, seventh) : noSimulatorResult;
}

std::int32_t LibraryLink::upd_cloud2(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                                     std::int32_t fifth, std::int32_t sixth, double seventh)
{
    auto fn = bound<decltype(&::upd_cloud2)>("upd_cloud2");
    return fn != nullptr ? fn(base, top, coverage, deviation, fifth, sixth, seventh) : noSimulatorResult;
}

std::int32_t LibraryLink::upd_temps(std::int32_t altitude1, std::int32_t temperature1, std::int32_t altitude2,
                                    std::int32_t temperature2, std::int32_t altitude3, std::int32_t temperature3,
                                    std::int32_t altitude4, std::int32_t temperature4, double pressure)
{
    auto fn = bound<decltype(&::upd_temps)>("upd_temps");
    return fn != nullptr ? fn(altitude1, temperature1, altitude2, temperature2, altitude3, temperature3, altitude4,
                              temperature4, pressure)
                         : noSimulatorResult;
}

std::int32_t LibraryLink::upd_test(std::int32_t feet)
{
    auto fn = bound<decltype(&::upd_test)>("upd_test");
    return fn != nullptr ? fn(feet) : noSimulatorResult;
}

std::int32_t LibraryLink::upd_visib(double miles)
{
    auto fn = bound<decltype(&::upd_visib)>("upd_visib");
    return fn != nullptr ? fn(miles) : noSimulatorResult;
}

std::int32_t LibraryLink::upd_wind0(std::int32_t depth, std::int32_t speed, double direction, double turbulence,
                                    std::int32_t gust)
{
    auto fn = bound<decltype(&::upd_wind0)>("upd_wind0");
    return fn != nullptr ? fn(depth, speed, direction, turbulence, gust) : noSimulatorResult;
}

std::int32_t LibraryLink::upd_wind1(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                                    double turbulence, std::int32_t gust)
{
    auto fn = bound<decltype(&::upd_wind1)>("upd_wind1");
    return fn != nullptr ? fn(floor, ceiling, speed, direction, turbulence, gust) : noSimulatorResult;
}

std::int32_t LibraryLink::upd_wind2(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                                    double turbulence, std::int32_t gust)
{
    auto fn = bound<decltype(&::upd_wind2)>("upd_wind2");
    return fn != nullptr ? fn(floor, ceiling, speed, direction, turbulence, gust) : noSimulatorResult;
}

std::int32_t LibraryLink::upd_wind3(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                                    double turbulence, std::int32_t gust)
{
    auto fn = bound<decltype(&::upd_wind3)>("upd_wind3");
    return fn != nullptr ? fn(floor, ceiling, speed, direction, turbulence, gust) : noSimulatorResult;
}

}  // namespace zr
