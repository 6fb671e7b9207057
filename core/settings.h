// The settings record: every entry of zirrak26.cfg as the program holds it in memory,
// the mode flags derived from it, the Cancel copies and the setting letter codes.
#pragma once

#include <string>
#include <string_view>

namespace zr {

// An entry that holds the text read from the file until a window stores a number in it.
// Numeric comparisons read the text as Val does, so " 1 " counts as 1 and text without a
// number counts as 0.
class SettingValue {
public:
    SettingValue() = default;
    SettingValue(std::string text) : text_(std::move(text)) {}  // NOLINT: an entry is assigned text freely
    SettingValue(const char* text) : text_(text) {}             // NOLINT
    static SettingValue number(double value);

    bool isNumber() const { return isNumber_; }
    // True for a text entry that is empty (a stored number is never empty).
    bool isEmptyText() const { return !isNumber_ && text_.empty(); }
    const std::string& text() const { return text_; }  // the text held; empty for a number
    double value() const;                                // the number held or read from the text
    // As writeconfig writes it: the text unchanged, a number as Print # prints it (" 6000 ").
    std::string written() const;

    bool operator==(const SettingValue&) const = default;

private:
    std::string text_;
    double number_ = 0;
    bool isNumber_ = false;
};

// The 34 entries of zirrak26.cfg, in file order. Texts are Windows-1252.
struct SettingsRecord {
    std::string timesetting;         // [Time of day]
    std::string seasonsetting;       // [Season]
    std::string cloudsetting;        // [Wind] (holds the clouds setting)
    std::string visibilitysetting;   // [Haze]
    std::string unitsetting;         // [Measure]
    SettingValue snowdensity;        // [Snow] 0 none, 1 light, 2 medium, 3 heavy
    std::string areasetting;         // [Zones]
    std::string conditionsetting;    // [Difficulty]
    std::string fileentry;           // [File] kept unchanged
    std::string airportsetting;      // [Departure Airport]
    std::string departureentry;      // [Departure] kept unchanged
    std::string destinationentry;    // [Destination] kept unchanged
    std::string windsetting;         // [Wind Type]
    std::string turbulencesetting;   // [Turbulence]
    std::string thundersetting;      // [Thunderstorm]
    std::string bgldrive;            // [BGL-Drive]
    std::string bglpath;             // [BGL-Path]
    std::string sourcestnfile;       // [STN-Filename] situation file every run copies
    std::string targetstnfile;       // [ZIRRAK-Filename] working situation file
    std::string fs98setting;         // [FS 98] "yes" / "no"
    std::string fscloudsdir;         // [FSCLOUDS DIRECTORY] empty = not used
    std::string fstexturedir;        // [FS TEXTURE DIRECTORY]
    std::string currentcloudtexture; // [Current FSClouds TEXTURE]
    std::string ipcsetting;          // [Use ORVALINK] "yes" / "no"
    std::string showersetting;       // [Rain or Snow Showers] "yes" / "no"
    SettingValue updateminutes;      // [Weather Update Minutes] 4..45, 0 random
    SettingValue weatherchanges;     // [Weather Changes] 0 normal, 1 significant
    SettingValue barometerupdate;    // [Barometer Update] 1 ramps, 0 jumps
    SettingValue showercover;        // [Possibility of showers] octas 4..8
    SettingValue minimumvisibility;  // [Minimum visibility] a number after every reading
    std::string fsdirectory;         // [Main FS Directory]
    std::string changefscfg;         // [Change FS-CFG-File automatically] "yes" / "no"
    SettingValue snowarea;           // [Snow Area] 1, 2 or 3
    SettingValue snowatairport;      // [Snow at airport] 1 departure, 2 destination, 3 both

    bool operator==(const SettingsRecord&) const = default;
};

// Copies taken at every reading, restored by the Cancel button of the Basic Weather Settings.
struct SavedSettings {
    std::string savedtimesetting, savedseasonsetting, savedcloudsetting, savedvisibilitysetting;
    std::string savedunitsetting, savedareasetting, savedconditionsetting, savedfileentry;
    std::string savedairportsetting, saveddepartureentry, saveddestinationentry, savedwindsetting;
    std::string savedturbulencesetting, savedthundersetting, savedbgldrive, savedbglpath;
};

void takeCancelCopies(const SettingsRecord& settings, SavedSettings& saved);
void restoreCancelCopies(const SavedSettings& saved, SettingsRecord& settings);

// Mode flags (0 or 1) derived from the entries.
struct ModeFlags {
    int fscloudson = 0;  // FSClouds folder configured
    int fs98 = 0;        // situation-file layout: 0 FS95, 1 FS98
    int showers = 0;     // showers in live mode
    int moreareas = 0;   // live mode on; set by the main window and the More Areas switch
};

// Sets fscloudson, fs98 and showers from the entries as the reader does: fs98 only
// becomes 1 ("no" leaves it), showers changes only for "yes" or "no".
void deriveModeFlags(const SettingsRecord& settings, ModeFlags& flags);

inline constexpr std::string_view yes = "yes";
inline constexpr std::string_view no = "no";

// The one-letter codes of the Basic Weather Settings.
namespace timecode {
inline constexpr std::string_view day = "a", night = "b", systemTime = "c", random = "d",
                                  systemTimeDateSeason = "e";
}
namespace seasoncode {
inline constexpr std::string_view winter = "a", spring = "b", summer = "c", autumn = "d", random = "e",
                                  fromDate = "f";
}
namespace cloudcode {  // the "[Wind]" entry
inline constexpr std::string_view none = "a", oneLayer = "b", twoLayers = "c", random = "d",
                                  actsAsFsClouds = "e", fsCloudsTextures = "f";
}
namespace visibilitycode {  // the "[Haze]" entry
inline constexpr std::string_view veryGood = "a", moderate = "b", poor = "c", random = "d";
}
namespace areacode {  // the "[Zones]" entry
inline constexpr std::string_view one = "a", two = "b", three = "c";
}
namespace conditioncode {  // the "[Difficulty]" entry
inline constexpr std::string_view random = "a", fine = "b", severe = "c", stayAtHome = "d",
                                  veryLowCeiling = "e";
}
namespace airportcode {  // the "[Departure Airport]" entry
inline constexpr std::string_view fromSituation = "a", bothFromList = "b", destinationFromList = "c";
}
namespace windcode {  // the "[Wind Type]" entry: strength, then kind
inline constexpr std::string_view randomSteady = "a", randomGusty = "b", randomRandomKind = "c",
                                  moderateSteady = "d", moderateGusty = "e", moderateRandomKind = "f",
                                  strongSteady = "g", strongGusty = "h", strongRandomKind = "i";
}
namespace turbulencecode {
inline constexpr std::string_view none = "a", light = "b", heavy = "c", random = "d";
}
namespace thundercode {
inline constexpr std::string_view none = "a", sometimes = "b", often = "c", always = "d";
}
namespace unitcode {  // the "[Measure]" entry
inline constexpr std::string_view metres = "a", feet = "b";
}

}  // namespace zr
