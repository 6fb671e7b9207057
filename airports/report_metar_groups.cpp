/*
 * Splits a METAR line into groups and fills a MetarGroups from them. scanMetar cuts the report at
 * the first TEMPO, BECMG or RMK, then takes an optional leading time and a station. It tries each
 * later group against scanners for time, modifiers, wind, variable wind, visibility, runway visual
 * range, weather, clouds, temperature and pressure, starting at the current phase. After a hit, a
 * phase that may repeat stays current and any other moves on by one, so only one wind or
 * temperature group is taken. Each matched group is overwritten with blanks in unexplained, which
 * keeps every 1-based position in that copy equal to the line's.
 */
#include "airports/report_metar_groups.h"

#include "platform/vbmath.h"

namespace zr::reportdecoding {

namespace {

// Four characters, each an uppercase letter or a digit, as "EGLL".
bool isStation(std::string_view t)
{
    if (t.size() != 4)
        return false;
    for (char c : t)
        if (!((c >= 'A' && c <= 'Z') || isDigit(c)))
            return false;
    return true;
}

// Day, hour and minute with a Z, as "121750Z"; only hour "17" and minute "50" are kept and the day
// is dropped.
std::optional<std::pair<std::string, std::string>> scanTime(std::string_view t)
{
    if (t.size() == 7 && t[6] == 'Z' && allDigits(t.substr(0, 6)))
        return std::pair{std::string(t.substr(2, 2)), std::string(t.substr(4, 2))};
    return std::nullopt;
}

bool scanModifier(std::string_view t) { return t == "AUTO" || t == "COR"; }

// dddff(Ggg)KT, or the same in metres per second with MPS, read as whole knots.
std::optional<WindGroup> scanWind(std::string_view t)
{
    // Stays 1 for knots; an MPS group has its speed multiplied by knotsPerMetrePerSecond before
    // rounding.
    double knotsPerUnit = 1;
    // The length floors leave room for three direction characters and a two-digit speed in front
    // of the unit.
    if (t.size() >= 7 && t.substr(t.size() - 2) == "KT") {
        t.remove_suffix(2);
    } else if (t.size() >= 8 && t.substr(t.size() - 3) == "MPS") {
        t.remove_suffix(3);
        knotsPerUnit = knotsPerMetrePerSecond;
    } else {
        return std::nullopt;
    }
    WindGroup w;
    std::string_view dir = t.substr(0, 3);
    // VRB gives direction 0, so afterwards it can't be told from a 000 direction.
    if (dir == "VRB")
        w.direction = 0;
    else if (allDigits(dir))
        w.direction = digitsValue(dir);
    else
        return std::nullopt;
    t.remove_prefix(3);
    // With no G, npos makes substr take the rest, so the mean speed is everything after the
    // direction.
    const std::size_t g = t.find('G');
    std::string_view mean = t.substr(0, g);
    if (mean.size() < 2 || mean.size() > 3 || !allDigits(mean))
        return std::nullopt;
    w.speed = digitsValue(mean);
    if (g != std::string_view::npos) {
        std::string_view gust = t.substr(g + 1);
        if (gust.size() < 2 || gust.size() > 3 || !allDigits(gust))
            return std::nullopt;
        w.speed = digitsValue(gust);  // the gust stands as the wind speed
    }
    // "27015G25KT" gives direction 270 and mean 15, then speed 25 from the gust; Nearest rounds
    // only after the unit conversion.
    w.speed = Nearest(w.speed * knotsPerUnit);
    return w;
}

bool scanVariableWind(std::string_view t)
{
    // A direction range such as "240V300" is accepted, but nothing of it is stored.
    return t.size() == 7 && t[3] == 'V' && allDigits(t.substr(0, 3)) && allDigits(t.substr(4, 3));
}

// Statute miles of "5", "1/2", "1/16" (the part before SM, without M or P).
std::optional<double> milesOf(std::string_view t)
{
    // A whole number of up to three digits, or a fraction with up to two digits on each side and a
    // nonzero denominator, so "1/16" passes and "1/0" is refused.
    const std::size_t slash = t.find('/');
    if (slash == std::string_view::npos)
        return allDigits(t) && t.size() <= 3 ? std::optional<double>(digitsValue(t)) : std::nullopt;
    std::string_view num = t.substr(0, slash), den = t.substr(slash + 1);
    if (!allDigits(num) || !allDigits(den) || num.size() > 2 || den.size() > 2 || digitsValue(den) == 0)
        return std::nullopt;
    return digitsValue(num) / digitsValue(den);
}

std::optional<double> scanMiles(std::string_view t)
{
    if (t.size() < 3 || t.substr(t.size() - 2) != "SM")
        return std::nullopt;
    t.remove_suffix(2);
    // A leading M or P is dropped, so "M1/4SM" and "1/4SM" give the same value.
    if (!t.empty() && (t[0] == 'M' || t[0] == 'P'))
        t.remove_prefix(1);
    return milesOf(t);
}

// One visibility group, or a whole number of miles and a fraction in two groups ("1 1/2SM");
// `used` tells how many groups it took.
std::optional<VisibilityGroup> scanVisibility(std::string_view t, std::string_view next, int& used)
{
    // Set before any return, so every path reports 1 unless the two-group form matches.
    used = 1;
    if (t == "CAVOK")
        return VisibilityGroup{VisibilityGroup::Kind::Cavok, 0};
    // A group that starts with four digits is read as metres or as nothing: "9999", "4000NE" and
    // "0800NDV" pass, while "1000SM" fails here and is never tried as miles.
    if (t.size() >= 4 && allDigits(t.substr(0, 4))) {
        std::string_view rest = t.substr(4);
        bool compass = rest.size() <= 2;
        for (char c : rest)
            compass = compass && (c == 'N' || c == 'S' || c == 'E' || c == 'W');
        if (rest == "NDV" || compass)
            return VisibilityGroup{VisibilityGroup::Kind::Metres, digitsValue(t.substr(0, 4))};
        return std::nullopt;
    }
    if (std::optional<double> miles = scanMiles(t))
        return VisibilityGroup{VisibilityGroup::Kind::Miles, *miles};
    // For "1 1/2SM", the whole part "1" is joined with the next group. That group must end in SM
    // and must parse to less than 1, so "2 3/2SM" is refused.
    if (allDigits(t) && t.size() <= 2 && next.find('/') != std::string_view::npos) {
        if (std::optional<double> fraction = scanMiles(next); fraction && *fraction < 1) {
            used = 2;
            return VisibilityGroup{VisibilityGroup::Kind::Miles, digitsValue(t) + *fraction};
        }
    }
    return std::nullopt;
}

bool scanRunwayVisualRange(std::string_view t)
{
    // R, two runway digits, an optional L, C or R, then a slash, as "R24L/1200"; the range after
    // the slash is not checked and nothing is stored.
    if (t.size() < 5 || t[0] != 'R' || !isDigit(t[1]) || !isDigit(t[2]))
        return false;
    std::size_t i = 3;
    if (t[i] == 'L' || t[i] == 'C' || t[i] == 'R')
        ++i;
    return i < t.size() && t[i] == '/';
}

bool scanWeather(std::string_view t)
{
    static constexpr std::string_view codes[] = {"MI", "PR", "BC", "DR", "BL", "SH", "TS", "FZ", "DZ", "RA",
                                                 "SN", "SG", "IC", "PL", "GR", "GS", "UP", "BR", "FG", "FU",
                                                 "VA", "DU", "SA", "HZ", "PY", "PO", "SQ", "FC", "SS", "DS"};
    std::size_t i = 0;
    // An intensity sign and then VC may lead. The rest must be one or more two-letter codes from
    // the table, so "+TSRA" and "VCSH" pass while "-" alone or "RAX" fail.
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
        i = 1;
    if (t.substr(i, 2) == "VC")
        i += 2;
    if (i >= t.size() || (t.size() - i) % 2 != 0)
        return false;
    for (; i < t.size(); i += 2) {
        bool known = false;
        for (std::string_view code : codes)
            known = known || t.substr(i, 2) == code;
        if (!known)
            return false;
    }
    return true;
}

// A cloud group: a layer, or a group that says there is none (CLR, SKC, NSC, NCD, VV).
bool scanCloud(std::string_view t, MetarGroups& found)
{
    // Only CLR is recorded; SKC, NSC, NCD and VV groups are accepted but add no layer.
    if (t == "CLR") {
        found.clear = true;
        return true;
    }
    if (t == "SKC" || t == "NSC" || t == "NCD")
        return true;
    // "///" counts as 0 feet and three digits are hundreds of feet, so "025" gives 2500.
    auto height = [](std::string_view h) -> std::optional<double> {
        if (h == "///")
            return 0.0;
        if (h.size() == 3 && allDigits(h))
            return digitsValue(h) * 100;
        return std::nullopt;
    };
    if (t.size() == 5 && t.substr(0, 2) == "VV")
        return height(t.substr(2)).has_value();
    if (t.size() < 6)
        return false;
    std::string_view cover = t.substr(0, 3);
    if (cover != "FEW" && cover != "SCT" && cover != "BKN" && cover != "OVC")
        return false;
    // After the six characters of cover and height, only CB, TCU or "///" may follow, as in
    // "BKN025CB".
    std::string_view type = t.substr(6);
    if (!(type.empty() || type == "CB" || type == "TCU" || type == "///"))
        return false;
    std::optional<double> feet = height(t.substr(3, 3));
    if (!feet)
        return false;
    found.clouds.push_back({cover, *feet});
    return true;
}

std::optional<double> celsiusOf(std::string_view t)
{
    // M marks a negative value, so "M05" gives -5; more than two digits are refused.
    bool minus = !t.empty() && t[0] == 'M';
    if (minus)
        t.remove_prefix(1);
    if (t.empty() || t.size() > 2 || !allDigits(t))
        return std::nullopt;
    return minus ? -digitsValue(t) : digitsValue(t);
}

std::optional<double> scanTemperature(std::string_view t)
{
    const std::size_t slash = t.find('/');
    // Exactly one slash is required. The dew point after it may be empty or "//", but if it is
    // present it must parse. Only the temperature is returned, as 15 for "15/M02", and a bad
    // temperature part fails the whole group.
    if (slash == std::string_view::npos || t.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    std::string_view dew = t.substr(slash + 1);
    if (!(dew.empty() || dew == "//" || celsiusOf(dew)))
        return std::nullopt;
    return celsiusOf(t.substr(0, slash));
}

bool scanPressure(std::string_view t, MetarGroups& found)
{
    // Q fills qnh and A fills altimeter, as "Q1013" gives 1013. The first of each kind is kept,
    // yet a repeat still counts as matched, so it is blanked too.
    if (t.size() != 5 || (t[0] != 'Q' && t[0] != 'A') || !allDigits(t.substr(1)))
        return false;
    const double value = digitsValue(t.substr(1));
    std::optional<double>& slot = t[0] == 'Q' ? found.qnh : found.altimeter;
    if (!slot)
        slot = value;
    return true;
}

// The main loop compares these numbers, so the order of the enumerators is the order the groups
// may appear in; PhaseCount ends the search.
enum Phase { TimePhase, ModifierPhase, WindPhase, VariablePhase, VisibilityPhase, RvrPhase, WeatherPhase,
             CloudPhase, TemperaturePhase, PressurePhase, PhaseCount };

}  // namespace

MetarGroups scanMetar(std::string_view line, ReportFormat format)
{
    MetarGroups found;
    // Starts as the whole line; matched groups and the cut-off tail are blanked in place, so
    // positions still match the original line.
    found.unexplained = std::string(line);
    std::vector<Group> groups = groupsOf(line);
    // pos is 1-based, and the range is cut at the string's end when the length runs past it.
    auto blank = [&](std::size_t from, std::size_t length) {
        for (std::size_t k = from - 1; k < from - 1 + length && k < found.unexplained.size(); ++k)
            found.unexplained[k] = ' ';
    };
    std::size_t stop = groups.size();
    for (std::size_t k = 0; k < groups.size(); ++k) {
        if (groups[k].text == "TEMPO" || groups[k].text == "BECMG" || groups[k].text == "RMK") {
            stop = k;
            // Runs from pos to the last character inclusive: for a 20-character line with RMK at
            // 15, the six characters 15 to 20 are blanked.
            blank(groups[k].pos, line.size() - groups[k].pos + 1);
            break;
        }
    }

    // CAVOK is noted wherever it stands before the cut, even after the phases have passed
    // visibility.
    for (std::size_t k = 0; k < stop; ++k)
        found.cavok = found.cavok || groups[k].text == "CAVOK";

    std::size_t i = 0;
    // In this format a bare six-digit group leads; its characters 3-4 and 5-6 become hour and
    // minute, and the time phase is then skipped.
    if (format == ReportFormat::MetarTimePrefixFormat && i < stop && groups[i].text.size() == 6 &&
        allDigits(groups[i].text)) {
        found.time = std::pair{std::string(groups[i].text.substr(2, 2)), std::string(groups[i].text.substr(4, 2))};
        blank(groups[i].pos, groups[i].length);
        ++i;
    }
    if (i < stop && isStation(groups[i].text)) {
        blank(groups[i].pos, groups[i].length);
        ++i;
    }
    int phase = found.time ? ModifierPhase : TimePhase;
    for (; i < stop; ++i) {
        const std::string_view t = groups[i].text;
        const std::string_view next = i + 1 < stop ? groups[i + 1].text : std::string_view();
        int used = 1;
        int matched = -1;
        // Scanners are tried from the current phase onward and the first hit wins. Earlier phases
        // are never tried again, so a wind group that comes after visibility is passed over.
        for (int p = phase; p < PhaseCount && matched < 0; ++p) {
            bool hit = false;
            switch (p) {
            case TimePhase:
                if (auto time = scanTime(t)) {
                    found.time = time;
                    hit = true;
                }
                break;
            case ModifierPhase:
                hit = scanModifier(t);
                break;
            case WindPhase:
                if (auto wind = scanWind(t)) {
                    found.wind = wind;
                    hit = true;
                }
                break;
            case VariablePhase:
                hit = scanVariableWind(t);
                break;
            case VisibilityPhase:
                if (auto visibility = scanVisibility(t, next, used)) {
                    if (!found.visibility)
                        found.visibility = visibility;
                    hit = true;
                }
                break;
            case RvrPhase:
                hit = scanRunwayVisualRange(t);
                break;
            case WeatherPhase:
                hit = scanWeather(t);
                break;
            case CloudPhase:
                hit = scanCloud(t, found);
                found.cloudGroupSeen = found.cloudGroupSeen || hit;
                break;
            case TemperaturePhase:
                if (auto temperature = scanTemperature(t)) {
                    found.temperature = temperature;
                    hit = true;
                }
                break;
            case PressurePhase:
                hit = scanPressure(t, found);
                break;
            default:
                break;
            }
            if (hit)
                matched = p;
        }
        // An unmatched group is left in unexplained for the fallback searches, and the phase does
        // not move.
        if (matched < 0)
            continue;
        // Modifiers, visibility, RVR, weather, clouds and pressure may come more than once, so
        // their phase stays. Time, wind, variable wind and temperature advance, so a second group
        // of that kind is not read.
        const bool repeats = matched == ModifierPhase || matched == VisibilityPhase || matched == RvrPhase ||
                             matched == WeatherPhase || matched == CloudPhase || matched == PressurePhase;
        phase = repeats ? matched : matched + 1;
        for (int k = 0; k < used; ++k)
            blank(groups[i + static_cast<std::size_t>(k)].pos, groups[i + static_cast<std::size_t>(k)].length);
        // With two-group visibility both groups are blanked, and the loop's own increment then
        // steps past the fraction.
        i += static_cast<std::size_t>(used - 1);
    }
    return found;
}

}  // namespace zr::reportdecoding
