/*
 * Picks one topic's text out of the help file and turns it into what the help window shows.
 * helpTopicText walks the file line by line, gathering consecutive lines of the asked topic into a
 * run and keeping the run once a line of another topic or the end of the file closes it.
 * helpWindowText reads the whole file from the program folder and passes it through helpTopicText.
 * It falls back to the initial text when the topic has no lines, and to a note when the file
 * cannot be opened.
 */
#include "shell/help_text.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/config.h"
#include "platform/cp1252.h"
#include "platform/program_starter.h"
#include "platform/vbmath.h"
#include "platform/vbstring.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace zr {

namespace {

constexpr char continuationMark = '\xFC';  // "ü" in Windows-1252
constexpr const char* crlf = "\r\n";

}  // namespace

std::optional<std::string> helpTopicText(std::string_view fileText, int topic)
{
    std::optional<std::string> shown;
    std::string run;  // the text built from the topic's lines since the last line of another topic
    bool inRun = false;
    for (const std::string& line : splitLines(fileText)) {
        // A line whose first two characters read as 3, for example "03", belongs to topic 3; any
        // other line closes the current run.
        if (Val(line.substr(0, 2)) != topic) {
            // A closed run replaces any earlier one, so a topic split over two places in the file
            // shows only its later part.
            if (inRun)
                shown = std::move(run);
            run.clear();
            inRun = false;
            continue;
        }
        // A continuation line adds only a CR LF after its text, while a new paragraph also gets
        // one before it, which leaves an empty line between paragraphs.
        if (line.size() >= 3 && line[2] == continuationMark)
            run += std::string(mid(line, 4)) + crlf;
        else
            run += crlf + std::string(mid(line, 3)) + crlf;
        inRun = true;
    }
    // A run that reaches the end of the file is kept as well.
    if (inRun)
        shown = std::move(run);
    return shown;
}

std::string helpWindowText(const fs::path& programFolder, int topic)
{
    const fs::path file = resolveWinPath(helpFileName, programFolder);
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    // Both the regular-file test and the open stream must succeed; the error_code form keeps
    // is_regular_file from throwing.
    if (!fs::is_regular_file(file, error) || !in)
        return "The help text file " + std::string(helpFileName) + " is missing from " + utf8ToCp1252(programFolder.string()) +
               ". Please run " + executableFileName("setupzir") + " to put it in place.";
    // Read as bytes in binary mode, so the CR LF line ends stay as written.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return helpTopicText(text, topic).value_or(std::string(helpInitialText));
}

}  // namespace zr
