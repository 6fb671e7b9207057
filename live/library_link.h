// The program's own LiveLink: loads the live-weather library from the program folder at the
// first call of any routine and binds each routine by name at its own first call. A library
// or routine that cannot be had is reported once through Ui; its calls then answer as when
// no simulator runs (getters 1.0, setters 1), and sleep_secs still waits.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/live_link.h"
#include "platform/shared_library.h"

namespace zr {

class Ui;

// The library's name, and its file in the program folder.
inline constexpr const char* liveLibraryName = "ORVALINK";
std::filesystem::path liveLibraryPath(const std::filesystem::path& programfolder);

// The messages shown when the library or one of its routines is missing (Windows-1252).
std::string libraryMissingMessage(const std::filesystem::path& library, const std::string& reason);
std::string routineMissingMessage(const std::filesystem::path& library, const std::string& routine);

class LibraryLink final : public LiveLink {
public:
    LibraryLink(std::filesystem::path programfolder, Ui& ui);

    double get_MagVar() override;
    double get_TAS() override;
    double get_alt() override;
    double get_curr_hdg() override;
    double get_curr_lat() override;
    double get_curr_lon() override;
    double get_data() override;
    double get_wind0Dir() override;
    double get_wind0Spd() override;
    double get_wind1Dir() override;
    double get_wind1Floor() override;
    double get_wind1Spd() override;
    double get_wind2Dir() override;
    double get_wind2Floor() override;
    double get_wind2Spd() override;
    double get_wind3Dir() override;
    double get_wind3Floor() override;
    double get_wind3Spd() override;
    std::int32_t sleep_secs(std::int32_t seconds) override;
    std::int32_t upd_APAlt(double feet) override;
    std::int32_t upd_APHead(double heading) override;
    std::int32_t upd_Tstorm(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                            std::int32_t fifth, std::int32_t sixth, double seventh) override;
    std::int32_t upd_cloud1(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                            std::int32_t fifth, std::int32_t sixth, double seventh) override;
    std::int32_t upd_cloud2(std::int32_t base, std::int32_t top, double coverage, std::int32_t deviation,
                            std::int32_t fifth, std::int32_t sixth, double seventh) override;
    std::int32_t upd_temps(std::int32_t altitude1, std::int32_t temperature1, std::int32_t altitude2,
                           std::int32_t temperature2, std::int32_t altitude3, std::int32_t temperature3,
                           std::int32_t altitude4, std::int32_t temperature4, double pressure) override;
    std::int32_t upd_test(std::int32_t feet) override;
    std::int32_t upd_visib(double miles) override;
    std::int32_t upd_wind0(std::int32_t depth, std::int32_t speed, double direction, double turbulence,
                           std::int32_t gust) override;
    std::int32_t upd_wind1(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                           double turbulence, std::int32_t gust) override;
    std::int32_t upd_wind2(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                           double turbulence, std::int32_t gust) override;
    std::int32_t upd_wind3(std::int32_t floor, double ceiling, std::int32_t speed, double direction,
                           double turbulence, std::int32_t gust) override;

    const std::filesystem::path& libraryPath() const { return path_; }
    bool loaded() const { return library_.isOpen(); }

private:
    // The routine's address, or nullptr (reported once) when it cannot be had.
    void* routine(const char* name);
    template <class Fn>
    Fn bound(const char* name)
    {
        return reinterpret_cast<Fn>(routine(name));
    }

    Ui& ui_;
    std::filesystem::path path_;
    SharedLibrary library_;
    bool libraryFailed_ = false;
    std::map<std::string, void*> routines_;
    std::set<std::string> missing_;
};

}  // namespace zr
