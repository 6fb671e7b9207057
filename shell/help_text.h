// The help text file hi.lfe and the text the help window shows for one topic.
//
// Each line of the file belongs to the topic numbered by its first two characters (a line
// whose first two characters read as no number belongs to topic 0). A third character "ü"
// marks a line that continues the one before it; any other third character begins a paragraph.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr {

inline constexpr std::string_view helpFileName = "hi.lfe";
// The English and German help texts the setup program chooses from.
inline constexpr std::string_view englishHelpFileName = "hie.lfe";
inline constexpr std::string_view germanHelpFileName = "hig.lfe";

// What the help window's text box holds before a topic is shown.
inline constexpr std::string_view helpInitialText = "Text1\r\n";

// The topic numbers of the windows with a "?" button.
namespace helptopics {
inline constexpr int mainWindow = 1;
inline constexpr int airportWindow = 2;
inline constexpr int basicSettings = 3;
inline constexpr int directionPicker = 4;
inline constexpr int areaWindows = 5;  // also the per-location weather window
inline constexpr int situationFilePicker = 6;
inline constexpr int reportFilePicker = 7;
inline constexpr int realWeatherWindow = 8;
inline constexpr int cloudTextureWindow = 9;
inline constexpr int folderPicker = 10;
inline constexpr int advancedSettings = 11;
inline constexpr int liveWindow = 12;
inline constexpr int routeReportList = 13;
}  // namespace helptopics

// The topic's text as the help window builds it from the file's text (Windows-1252, CR LF
// line ends in the result): the last unbroken run of the topic's lines, every paragraph after
// an empty line. nullopt when no line belongs to the topic.
std::optional<std::string> helpTopicText(std::string_view fileText, int topic);

// What the help window shows for a topic, from hi.lfe in the program folder: the topic's text,
// the initial text when the topic has no lines, or a note when the file cannot be read.
std::string helpWindowText(const std::filesystem::path& programFolder, int topic);

}  // namespace zr
