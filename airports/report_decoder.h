// The weather report decoder: one METAR or SA report line and its layout in, the report values
// of one weather area and the texts the real-weather window shows out. No window and no file
// stand behind it. A step that fails ends the decoding; what the steps before it decoded stays.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "airports/report_format.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/vbrandom.h"
#include "weather/weather_area.h"

namespace zr {

inline constexpr std::string_view decodeErrorMessage =
    "This airport weather information has caused an error. Please select another one...";
inline constexpr std::string_view decodeErrorTitle = versionTitle;
// The temperature captions (Windows-1252 degree sign).
inline constexpr std::string_view fahrenheitCaption = "Temp. (\xB0" "F)";
inline constexpr std::string_view celsiusCaption = "Temp. (\xB0" "C)";

// The steps of a decode, in the order they run.
enum class DecodeStep { Time, Clouds, Visibility, Wind, Pressure, Temperature };

// The window texts a decode writes; a text left empty (nullopt) keeps what the window shows.
struct ReportTexts {
    std::array<std::optional<std::string>, 19> Text;  // Text3 .. Text17 by number
    std::optional<std::string> Label8, Label17;
};

struct DecodedReport {
    // The area's report values, zero except what the steps reached; rwvisclass only when
    // visibilityDecoded.
    AreaReport values;
    bool visibilityDecoded = false;
    std::optional<std::string> rwhour, rwminute;
    ReportTexts texts;
    std::optional<DecodeStep> failed;  // the step that failed; empty when the whole line decoded

    bool ok() const { return !failed.has_value(); }
    // The step reached unlimited visibility (visibility 0, "Unlimited visibility").
    bool unlimited() const { return visibilityDecoded && values.rwvisclass == 0; }
};

// Decodes one report line of a file of the given layout: the SA decoder for SaFormat, the
// METAR decoder for the three METAR layouts. A random visibility is drawn from rng, seeded
// from the clock where the rules say so.
DecodedReport decodeReport(std::string_view line, ReportFormat format, Random& rng, const Clock& clock);
DecodedReport decodeMetar(std::string_view line, ReportFormat format, Random& rng, const Clock& clock);
DecodedReport decodeSa(std::string_view line, Random& rng, const Clock& clock);

// The visibility step 0..18 of a value: statute miles times `scale` (1000 for METAR, 1 for SA).
int visibilityStepOf(double value, double scale);

}  // namespace zr
