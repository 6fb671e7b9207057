// The include directives of a source text as the compiler reads them, so that no spelling of an
// include slips past the layering check: lines ending in a backslash are joined with the next,
// comments are taken out (string, character and raw string literals are kept whole), and every
// line that then starts with # (or its digraph %:) and include, include_next or import is one.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

struct IncludeDirective {
    enum class Form {
        quoted,     // "header"
        angled,     // <header>
        unreadable  // anything else (a macro, a header name without its end)
    };
    int line;  // the line the directive starts on, from 1
    Form form;
    std::string header;  // the name between the delimiters; for an unreadable one, what follows
};

namespace directives_detail {

inline bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// A character of the text with the line it stands on.
struct Piece {
    std::string text;
    std::vector<int> lines;
    void add(char c, int line)
    {
        text += c;
        lines.push_back(line);
    }
};

// The text with its line ends made LF (from CR LF, CR or LF) and each backslash-newline joined,
// as a backslash followed by blanks and a line end is by the compiler.
inline Piece joinedLines(std::string_view text)
{
    Piece out;
    int line = 1;
    const auto lineEndAt = [&](std::size_t i) -> std::size_t {  // length of a line end at i, 0 for none
        if (i >= text.size())
            return 0;
        if (text[i] == '\r')
            return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        return text[i] == '\n' ? 1 : 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            std::size_t j = i + 1;
            while (j < text.size() && isBlank(text[j]))
                ++j;
            if (const std::size_t end = lineEndAt(j)) {
                ++line;
                i = j + end - 1;
                continue;
            }
        }
        if (const std::size_t end = lineEndAt(i)) {
            out.add('\n', line++);
            i += end - 1;
            continue;
        }
        out.add(text[i], line);
    }
    return out;
}

// The length of a raw string literal whose opening quote stands at `quote`, or 0 when the quote
// opens no raw string (no R prefix, or no valid delimiter). An unended one runs to the end.
inline std::size_t rawStringLength(const std::string& s, std::size_t quote)
{
    std::size_t start = quote;
    while (start > 0 && isIdentifierChar(s[start - 1]))
        --start;
    const std::string prefix = s.substr(start, quote - start);
    if (prefix != "R" && prefix != "u8R" && prefix != "uR" && prefix != "UR" && prefix != "LR")
        return 0;
    const std::size_t open = s.find('(', quote + 1);
    if (open == std::string::npos || open - quote - 1 > 16)
        return 0;
    const std::string delimiter = s.substr(quote + 1, open - quote - 1);
    for (char c : delimiter) {
        if (isBlank(c) || c == '\n' || c == ')' || c == '\\' || c == '"')
            return 0;
    }
    const std::size_t close = s.find(")" + delimiter + "\"", open + 1);
    if (close == std::string::npos)
        return s.size() - quote;
    return close + delimiter.size() + 2 - quote;
}

// The text without its comments: a comment becomes a blank, and the line ends inside a block
// comment stay, so that what follows its end on a later line is read as a line of its own.
// Literals are kept (a raw string shrinks to "", so its lines cannot pass for directives).
inline Piece withoutComments(const Piece& in)
{
    const std::string& s = in.text;
    Piece out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const int line = in.lines[i];
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            out.add(' ', line);
            while (i < s.size() && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            out.add(' ', line);
            i += 2;
            while (i < s.size() && !(s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/')) {
                if (s[i] == '\n')
                    out.add('\n', in.lines[i]);
                ++i;
            }
            i += 2;
            continue;
        }
        if (c == '"') {
            if (const std::size_t raw = rawStringLength(s, i)) {
                out.add('"', line);
                out.add('"', line);
                i += raw;
                continue;
            }
        }
        if (c == '"' || c == '\'') {
            // A literal runs to its unescaped end or to the end of its line.
            out.add(c, line);
            ++i;
            while (i < s.size() && s[i] != '\n') {
                out.add(s[i], in.lines[i]);
                if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] != '\n') {
                    out.add(s[i + 1], in.lines[i + 1]);
                    i += 2;
                    continue;
                }
                if (s[i++] == c)
                    break;
            }
            continue;
        }
        out.add(c, line);
        ++i;
    }
    return out;
}

// The directive a line holds, if it is an include.
inline bool readDirective(std::string_view text, int line, IncludeDirective& out)
{
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (text.substr(i, 1) == "#")
        i += 1;
    else if (text.substr(i, 2) == "%:")
        i += 2;
    else
        return false;
    skipBlanks();
    std::size_t nameEnd = i;
    while (nameEnd < text.size() && isIdentifierChar(text[nameEnd]))
        ++nameEnd;
    const std::string_view name = text.substr(i, nameEnd - i);
    if (name != "include" && name != "include_next" && name != "import")
        return false;
    i = nameEnd;
    skipBlanks();
    std::string_view rest = text.substr(i);
    while (!rest.empty() && (isBlank(rest.back()) || rest.back() == '\n'))
        rest.remove_suffix(1);
    out.line = line;
    out.form = IncludeDirective::Form::unreadable;
    out.header = std::string(rest);
    if (rest.size() >= 2 && (rest[0] == '"' || rest[0] == '<')) {
        const std::size_t end = rest.find(rest[0] == '"' ? '"' : '>', 1);
        if (end != std::string_view::npos && end > 1) {
            out.form = rest[0] == '"' ? IncludeDirective::Form::quoted : IncludeDirective::Form::angled;
            out.header = std::string(rest.substr(1, end - 1));
        }
    }
    return true;
}

}  // namespace directives_detail

inline std::vector<IncludeDirective> includeDirectives(std::string_view text)
{
    using namespace directives_detail;
    const Piece code = withoutComments(joinedLines(text));
    std::vector<IncludeDirective> found;
    std::size_t start = 0;
    while (start < code.text.size()) {
        std::size_t end = code.text.find('\n', start);
        if (end == std::string::npos)
            end = code.text.size();
        IncludeDirective directive;
        if (end > start && readDirective(std::string_view(code.text).substr(start, end - start), code.lines[start],
                                         directive))
            found.push_back(std::move(directive));
        start = end + 1;
    }
    return found;
}

}  // namespace zr
