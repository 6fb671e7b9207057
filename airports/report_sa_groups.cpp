/*
 * Scans an SA-style weather report line, group by group, into SaGroups. scanSa skips the first two
 * groups and takes an optional four-digit time. It then walks the sky groups (CLR,
 * height-then-cover pairs, a lone obscured X) until one fails to match. Visibility is tried only
 * if some sky group was seen, and it may use two groups when a whole number is followed by a
 * fraction. Every remaining group is then tried as the slash-separated tail until one parses;
 * groups that fit nothing are passed over rather than failing the scan.
 */
#include "airports/report_sa_groups.h"

namespace zr::reportdecoding {

namespace {

// A height is one to three digits in hundreds of feet, optionally led by one letter M, E or W:
// "M25" and "8" pass, while "M" alone and "1200" do not.
bool isSaHeight(std::string_view t)
{
    if (!t.empty() && (t[0] == 'M' || t[0] == 'E' || t[0] == 'W'))
        t.remove_prefix(1);
    return !t.empty() && t.size() <= 3 && allDigits(t);
}

// Returns the cover word without its leading minus, so "-BKN" gives "BKN"; the view points into
// the caller's text.
std::optional<std::string_view> saCover(std::string_view t)
{
    if (!t.empty() && t[0] == '-')
        t.remove_prefix(1);
    if (t == "SCT" || t == "BKN" || t == "OVC" || t == "X")
        return t;
    return std::nullopt;
}

// "7", "15+", "1/2", "3R-F": the leading number, a fraction or a plus; letters may follow.
std::optional<SaGroups::Visibility> scanSaVisibility(std::string_view t, std::string_view next, int& used)
{
    // One group unless a following fraction is merged in below.
    used = 1;
    std::size_t i = 0;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    // Whole miles are one or two digits, so "100" or a group starting with a letter is not
    // visibility.
    if (i == 0 || i > 2)
        return std::nullopt;
    SaGroups::Visibility v;
    v.miles = digitsValue(t.substr(0, i));
    if (i < t.size() && t[i] == '/') {
        std::size_t j = i + 1;
        while (j < t.size() && isDigit(t[j]))
            ++j;
        std::string_view den = t.substr(i + 1, j - i - 1);
        // An empty or zero denominator is refused before the division below.
        if (den.empty() || den.size() > 2 || digitsValue(den) == 0)
            return std::nullopt;
        // For "0/4" the numerator is 0, so the result is marked unknown with 0 miles instead of a
        // fraction.
        if (v.miles == 0)
            v.unknown = true;
        else
            v.fraction = true;
        // Numerator over denominator: "3/4" gives 0.75.
        v.miles /= digitsValue(den);
        i = j;
    } else if (i < t.size() && t[i] == '+') {
        v.plus = true;
        ++i;
    } else if (i == t.size() && next.size() >= 3 && isDigit(next[0]) && next[1] == '/') {
        int more = 0;
        // Only a proper fraction under one mile is merged: "1" then "1/2" gives 1.5 with used 2,
        // while "1" then "3/2" leaves 1 mile and the next group unused.
        if (auto part = scanSaVisibility(next, {}, more); part && part->fraction && part->miles < 1) {
            v.miles += part->miles;
            v.fraction = true;
            used = 2;
            return v;
        }
    }
    for (; i < t.size(); ++i)
        if (isDigit(t[i]) || t[i] == '/')
            return std::nullopt;  // letters of the weather may follow, numbers may not
    return v;
}

std::optional<SaGroups::Tail> scanSaTail(std::string_view t)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= t.size(); ++k) {
        if (k == t.size() || t[k] == '/') {
            fields.push_back(t.substr(start, k - start));
            start = k + 1;
        }
    }
    // Fields are split on every slash, with empty ones kept; pressure, temperature, dew point and
    // wind must all be present, and the dew point field is never checked.
    if (fields.size() < 4)
        return std::nullopt;
    SaGroups::Tail tail;
    // Pressure is three digits, or empty or M when missing; anything else rejects the group.
    if (fields[0].size() == 3 && allDigits(fields[0]))
        tail.slp = digitsValue(fields[0]);
    else if (!(fields[0].empty() || fields[0] == "M"))
        return std::nullopt;
    std::string_view temp = fields[1];
    const bool minus = !temp.empty() && temp[0] == '-';
    if (minus)
        temp.remove_prefix(1);
    if (temp.empty() || temp.size() > 3 || !allDigits(temp))
        return std::nullopt;
    tail.fahrenheit = minus ? -digitsValue(temp) : digitsValue(temp);
    std::string_view wind = fields[3];
    if (!wind.empty() && wind[0] == 'E') {
        tail.estimated = true;
        wind.remove_prefix(1);
    }
    const std::size_t g = wind.find('G');
    std::string_view steady = wind.substr(0, g);
    if (steady.size() < 4 || steady.size() > 5 || !allDigits(steady))
        return std::nullopt;
    if (g != std::string_view::npos && !allDigits(wind.substr(g + 1)))
        return std::nullopt;
    // The first two digits are tens of degrees and the rest is the speed: "E2715G25" gives
    // estimated, 270 degrees, 15, and "27105" gives 270 and 105. Gust digits are checked but not
    // kept.
    tail.direction = digitsValue(steady.substr(0, 2)) * 10;
    tail.speed = digitsValue(steady.substr(2));  // the steady speed, as the SA rules read it
    return tail;
}

}  // namespace

SaGroups scanSa(std::string_view line)
{
    SaGroups found;
    std::vector<Group> groups = groupsOf(line);
    // The first two groups are skipped by index and never examined.
    std::size_t i = 2;  // station and report type
    if (groups.size() > 2 && groups[2].text.size() == 4 && allDigits(groups[2].text)) {
        // "1750" becomes hours "17" and minutes "50"; without a time the sky groups start at the
        // third group.
        found.time = std::pair{std::string(groups[2].text.substr(0, 2)), std::string(groups[2].text.substr(2, 2))};
        i = 3;
    }
    while (i < groups.size()) {
        std::string_view t = groups[i].text;
        if (t == "CLR") {
            found.clear = found.skySeen = true;
            ++i;
        } else if (isSaHeight(t) && i + 1 < groups.size() && saCover(groups[i + 1].text)) {
            if (t[0] == 'M' || t[0] == 'E' || t[0] == 'W')
                t.remove_prefix(1);
            found.clouds.push_back({*saCover(groups[i + 1].text), digitsValue(t) * 100});
            found.skySeen = true;
            i += 2;
        } else if (saCover(t) && *saCover(t) == "X") {
            found.skySeen = true;  // sky obscured, no layer
            ++i;
        } else {
            // The first group that is not a sky group ends the sky part; visibility is looked for
            // there.
            break;
        }
    }
    if (found.skySeen && i < groups.size()) {
        int used = 1;
        found.visibility = scanSaVisibility(groups[i].text, i + 1 < groups.size() ? groups[i + 1].text : "", used);
        if (found.visibility)
            i += static_cast<std::size_t>(used);
    }
    // Groups are tried in turn and the loop stops at the first tail that parses, so any later
    // slash group is never read.
    for (; i < groups.size() && !found.tail; ++i)
        found.tail = scanSaTail(groups[i].text);
    return found;
}

}  // namespace zr::reportdecoding
