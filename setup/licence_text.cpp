/*
 * Turns the bytes of zlicense.txt into the agreement box's text. readLicenceFile fetches the raw
 * bytes, and agreementText splits them into lines and joins them into paragraphs.
 */
#include "setup/licence_text.h"

#include <fstream>
#include <iterator>

#include "core/config.h"

namespace zr {

namespace {

constexpr char continuationMark = '\xFC';  // 'ü' in Windows-1252

}  // namespace

std::string agreementText(std::string_view fileBytes)
{
    std::vector<std::string> lines = splitLines(fileBytes);
    if (lines.size() > licenceMaxLines)
        lines.resize(licenceMaxLines);
    std::string text;
    for (const std::string& line : lines) {
        // A 0xFC line continues the paragraph above, so no blank line goes before it; e.g. "Terms"
        // then "\xFCapply" gives "\nTerms\napply\n".
        if (!line.empty() && line[0] == continuationMark)
            text += line.substr(1) + "\n";
        else
            text += "\n" + line + "\n";
    }
    return text;
}

std::optional<std::string> readLicenceFile(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

}  // namespace zr
