// The library's exports bound by name from a loaded ORVALINK, for the end-to-end tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "livelib/orvalink.h"

namespace zr::livelibtest {

// Holds one loaded library's exports as function pointers with the library's calling convention.
// setterCases can then call them with the same syntax as LiveWeather's members.
struct OrvalinkApi {
    using Getter = double(ORVALINK_CALL*)();
    // Keyed by export name; bind fills it with all 18 getters.
    std::map<std::string, Getter> getters;
    // Each setter pointer stays null until bind finds it, and stays null if the lookup fails.
    int32_t(ORVALINK_CALL* upd_temps)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                      double) = nullptr;
    int32_t(ORVALINK_CALL* upd_visib)(double) = nullptr;
    int32_t(ORVALINK_CALL* upd_cloud1)(int32_t, int32_t, double, int32_t, int32_t, int32_t, double) = nullptr;
    int32_t(ORVALINK_CALL* upd_cloud2)(int32_t, int32_t, double, int32_t, int32_t, int32_t, double) = nullptr;
    int32_t(ORVALINK_CALL* upd_Tstorm)(int32_t, int32_t, double, int32_t, int32_t, int32_t, double) = nullptr;
    int32_t(ORVALINK_CALL* upd_wind0)(int32_t, int32_t, double, double, int32_t) = nullptr;
    int32_t(ORVALINK_CALL* upd_wind1)(int32_t, double, int32_t, double, double, int32_t) = nullptr;
    int32_t(ORVALINK_CALL* upd_wind2)(int32_t, double, int32_t, double, double, int32_t) = nullptr;
    int32_t(ORVALINK_CALL* upd_wind3)(int32_t, double, int32_t, double, double, int32_t) = nullptr;
    int32_t(ORVALINK_CALL* upd_APHead)(double) = nullptr;
    int32_t(ORVALINK_CALL* upd_APAlt)(double) = nullptr;
    int32_t(ORVALINK_CALL* upd_test)(int32_t) = nullptr;
    int32_t(ORVALINK_CALL* sleep_secs)(int32_t) = nullptr;

    // at throws std::out_of_range for a name that bind did not store.
    double get(const std::string& name) const { return getters.at(name)(); }

    // Binds every export through lookup; false (with the missing name) when one is absent.
    bool bind(const std::function<void*(const char*)>& lookup, std::string& missing) {
        static const char* const getterNames[] = {
            "get_MagVar",   "get_TAS",      "get_alt",        "get_curr_hdg", "get_curr_lat", "get_curr_lon",
            "get_data",     "get_wind0Dir", "get_wind0Spd",   "get_wind1Dir", "get_wind1Floor", "get_wind1Spd",
            "get_wind2Dir", "get_wind2Floor", "get_wind2Spd", "get_wind3Dir", "get_wind3Floor", "get_wind3Spd"};
        for (const char* name : getterNames) {
            void* found = lookup(name);
            // Stops at the first missing getter, leaving the getters before it bound and the
            // setters not looked up at all.
            if (found == nullptr) {
                missing = name;
                return false;
            }
            getters[name] = reinterpret_cast<Getter>(found);
        }
        // A generic lambda whose cast targets target's own pointer type, so one helper serves
        // every signature. Unlike the getter loop, a missing setter does not stop the lookups: it
        // is stored as null, and only the first missing name is kept.
        auto one = [&](auto& target, const char* name) {
            void* found = lookup(name);
            if (found == nullptr && missing.empty()) missing = name;
            target = reinterpret_cast<std::remove_reference_t<decltype(target)>>(found);
        };
        one(upd_temps, "upd_temps");
        one(upd_visib, "upd_visib");
        one(upd_cloud1, "upd_cloud1");
        one(upd_cloud2, "upd_cloud2");
        one(upd_Tstorm, "upd_Tstorm");
        one(upd_wind0, "upd_wind0");
        one(upd_wind1, "upd_wind1");
        one(upd_wind2, "upd_wind2");
        one(upd_wind3, "upd_wind3");
        one(upd_APHead, "upd_APHead");
        one(upd_APAlt, "upd_APAlt");
        one(upd_test, "upd_test");
        one(sleep_secs, "sleep_secs");
        // missing must come in empty, because a name already in it keeps later names out and makes
        // the result false.
        return missing.empty();
    }
};

}  // namespace zr::livelibtest
