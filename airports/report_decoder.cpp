#include "airports/report_decoder.h"

#include <charconv>
#include <system_error>
#include <vector>

#include "platform/numparse.h"
#include "platform/vbmath.h"

namespace zr {

namespace {

// ---- Conversions and limits ------------------------------------------------------------------

constexpr double feetPerMetre = 3.28;              // cloud bases: Int(feet / 3.28) metres
constexpr double directionUnitsPerDegree = 182.04;  // DirectionWord
constexpr double pressureUnitsPerMillibar = 16;     // PressureWord
// An altimeter setting in hundredths of an inch becomes v x 1015.88 / 2998.6 millibar.
constexpr double altimeterMillibar = 1015.88, altimeterHundredths = 2998.6;
constexpr double metresPerStatuteMile = 1609.344;
constexpr double knotsPerMetrePerSecond = 1.943844;
constexpr double metarScale = 1000;   // METAR visibility values: 1000 per statute mile
constexpr double standardPressure = 1013;
constexpr double brokenCover = 192, overcastCover = 255, scatteredCover = 96, fewCover = 32;
constexpr std::size_t metarBrokenLimit = 100;  // fallback: a BKN further on counts as none
constexpr std::size_t saBrokenLimit = 40;
constexpr std::size_t saSkyWordLimit = 50;
constexpr std::string_view missingText = "no inform.";
constexpr std::string_view unknownText = "Unknown!";
constexpr std::string_view randomMark = "(RANDOM)";
constexpr std::string_view cavokMark = "(CAVOK)";
constexpr std::string_view degreeSign = "\xB0";

// A failing step ends the decoding.
struct StepFailed {
    DecodeStep step;
};

// ---- Positions as the rules count them: 1-based, 0 for "not found" ---------------------------

// Mid(text, p, n); reading from before position 1 fails the step.
std::string_view mid(std::string_view text, long p, long n, DecodeStep step)
{
    if (p < 1)
        throw StepFailed{step};
    const auto start = static_cast<std::size_t>(p);
    if (start > text.size())
        return {};
    return text.substr(start - 1, static_cast<std::size_t>(n));
}

// InStr(start, text, what): the position of the first occurrence at start or later, 0 for none.
long instr(std::string_view text, long start, std::string_view what)
{
    if (start < 1)
        start = 1;
    if (static_cast<std::size_t>(start) > text.size())
        return 0;
    const std::size_t at = text.find(what, static_cast<std::size_t>(start - 1));
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

// Two characters "taken as a number": blanks around digits with an optional sign and point.
std::optional<double> strictNumber(std::string_view text)
{
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return std::nullopt;
    std::size_t e = text.find_last_not_of(' ');
    std::string_view core = text.substr(b, e - b + 1);
    std::size_t i = 0;
    if (core[0] == '+' || core[0] == '-')
        ++i;
    bool digit = false, point = false;
    for (; i < core.size(); ++i) {
        if (core[i] >= '0' && core[i] <= '9')
            digit = true;
        else if (core[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    return Val(core);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view t)
{
    if (t.empty())
        return false;
    for (char c : t)
        if (!isDigit(c))
            return false;
    return true;
}

// Whole numbers of at most a few digits (the groups' fields).
double digitsValue(std::string_view t)
{
    double v = 0;
    for (char c : t)
        v = v * 10 + (c - '0');
    return v;
}

// A number as the window shows it; whole numbers (nearly all a report gives) without the
// general formatting.
std::string shown(double x)
{
    if (x == Int(x) && x > -1e15 && x < 1e15) {
        char digits[24];
        auto [end, error] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(x));
        if (error == std::errc())
            return std::string(digits, end);
    }
    return shownNumber(x);
}

// ---- Storing -------------------------------------------------------------------------------

struct Slot {
    double base = 0;   // feet, 0 = none
    double cover = 0;  // CoverByte
};

void mergeSlots(Slot& upper, Slot& lower)
{
    if (upper.base == 0)
        upper = lower;
    else if (upper.base > lower.base && lower.base > 0)
        std::swap(upper, lower);
}

// Bases become signed words (metres) in the record; a base that cannot be one fails the step.
constexpr double highestBase = 32767;
// A temperature the report groups can give (two digits either side of zero).
constexpr double coldestCelsius = -99, warmestCelsius = 99;

void storeClouds(AreaReport& v, const Slot& slot1, const Slot& slot2, bool clear)
{
    for (const Slot* slot : {&slot1, &slot2}) {
        const double metres = Int(slot->base / feetPerMetre);
        if (!(metres >= 0 && metres <= highestBase))
            throw StepFailed{DecodeStep::Clouds};
    }
    if (clear) {
        v.rwlowerbase = v.rwlowercover = v.rwupperbase = v.rwuppercover = 0;
        return;
    }
    v.rwlowerbase = Int(slot1.base / feetPerMetre);
    v.rwlowercover = slot1.cover;
    v.rwupperbase = Int(slot2.base / feetPerMetre);
    v.rwuppercover = slot2.cover;
}

// The wind's direction word and its bytes and the speed byte; values that do not fit a byte
// fail the step instead of wrapping.
void storeWind(AreaReport& v, double direction, double speed)
{
    const double angle = Int(direction * directionUnitsPerDegree);
    const double hi = Int(angle / 256);
    const double lo = Int(angle - 256 * hi);
    const bool fits = hi >= 0 && hi <= 255 && lo >= 0 && lo <= 255 && speed >= 0 && Nearest(speed) <= 255;
    if (!fits)
        throw StepFailed{DecodeStep::Wind};
    v.rwwindangle = angle;
    v.rwwindhi = hi;
    v.rwwindlo = lo;
    v.rwwindspeed = speed;
}

void storePressure(AreaReport& v, double millibar)
{
    const double word = Nearest(millibar * pressureUnitsPerMillibar);
    if (!(word >= 0 && word <= 65535))
        throw StepFailed{DecodeStep::Pressure};
    v.rwpressure = millibar * pressureUnitsPerMillibar;
}

void storeTemperature(AreaReport& v, double celsius)
{
    const double whole = Int(celsius);
    if (!(whole >= coldestCelsius && whole <= warmestCelsius))
        throw StepFailed{DecodeStep::Temperature};
    v.rwtemperature = whole;
}

// The report time as the situation file holds it: an hour 0..23 and a minute 0..59; an
// empty part is left to its default. Any other time fails the step.
void checkTime(std::string_view hour, std::string_view minute)
{
    const bool fits = (hour.empty() || wholeNumber(hour, 0, 23)) && (minute.empty() || wholeNumber(minute, 0, 59));
    if (!fits)
        throw StepFailed{DecodeStep::Time};
}

void showClear(ReportTexts& t)
{
    for (int n : {5, 7, 9, 11})
        t.Text[static_cast<std::size_t>(n)] = "Clear";
    for (int n : {6, 8, 10, 12})
        t.Text[static_cast<std::size_t>(n)] = "----------";
}

std::string& text(ReportTexts& t, int n) { return t.Text[static_cast<std::size_t>(n)].emplace(); }
void setText(ReportTexts& t, int n, std::string_view value) { text(t, n) = std::string(value); }

double randomVisibility(Random& rng) { return Int(rng.Rnd() * 30 + 10); }

// ---- METAR groups ----------------------------------------------------------------------------

struct Group {
    std::string_view text;  // without a closing "="
    std::size_t pos;        // 1-based
    std::size_t length;     // in the line, "=" included
};

std::vector<Group> groupsOf(std::string_view line)
{
    std::vector<Group> groups;
    std::size_t i = 0;
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    while (i < line.size()) {
        while (i < line.size() && separator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !separator(line[i]))
            ++i;
        if (i > start) {
            std::string_view t = line.substr(start, i - start);
            while (!t.empty() && t.back() == '=')
                t.remove_suffix(1);
            groups.push_back({t, start + 1, i - start});
        }
    }
    return groups;
}

bool isStation(std::string_view t)
{
    if (t.size() != 4)
        return false;
    for (char c : t)
        if (!((c >= 'A' && c <= 'Z') || isDigit(c)))
            return false;
    return true;
}

struct WindGroup {
    double direction = 0, speed = 0;
};
struct VisibilityGroup {
    enum class Kind { Metres, Miles, Cavok } kind = Kind::Metres;
    double value = 0;  // metres or statute miles
};
struct CloudGroup {
    std::string_view cover;  // "FEW", "SCT", "BKN", "OVC"
    double feet = 0;
};

// What the group scanners found, and the line with every matched group blanked out and
// everything from TEMPO, BECMG or RMK on removed: the rules that search the line (the
// fallback where no group matched) see only what no group explained.
struct MetarGroups {
    std::optional<std::pair<std::string, std::string>> time;
    std::optional<WindGroup> wind;
    std::optional<VisibilityGroup> visibility;
    bool cavok = false;  // a CAVOK group, wherever it stands in the report
    std::vector<CloudGroup> clouds;
    bool cloudGroupSeen = false;
    bool clear = false;
    std::optional<double> temperature;
    std::optional<double> qnh, altimeter;
    std::string unexplained;
};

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
    double knotsPerUnit = 1;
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
    if (dir == "VRB")
        w.direction = 0;
    else if (allDigits(dir))
        w.direction = digitsValue(dir);
    else
        return std::nullopt;
    t.remove_prefix(3);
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
    w.speed = Nearest(w.speed * knotsPerUnit);
    return w;
}

bool scanVariableWind(std::string_view t)
{
    return t.size() == 7 && t[3] == 'V' && allDigits(t.substr(0, 3)) && allDigits(t.substr(4, 3));
}

// Statute miles of "5", "1/2", "1/16" (the part before SM, without M or P).
std::optional<double> milesOf(std::string_view t)
{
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
    if (!t.empty() && (t[0] == 'M' || t[0] == 'P'))
        t.remove_prefix(1);
    return milesOf(t);
}

// One visibility group, or a whole number of miles and a fraction in two groups ("1 1/2SM");
// `used` tells how many groups it took.
std::optional<VisibilityGroup> scanVisibility(std::string_view t, std::string_view next, int& used)
{
    used = 1;
    if (t == "CAVOK")
        return VisibilityGroup{VisibilityGroup::Kind::Cavok, 0};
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
    if (t == "CLR") {
        found.clear = true;
        return true;
    }
    if (t == "SKC" || t == "NSC" || t == "NCD")
        return true;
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
    if (slash == std::string_view::npos || t.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    std::string_view dew = t.substr(slash + 1);
    if (!(dew.empty() || dew == "//" || celsiusOf(dew)))
        return std::nullopt;
    return celsiusOf(t.substr(0, slash));
}

bool scanPressure(std::string_view t, MetarGroups& found)
{
    if (t.size() != 5 || (t[0] != 'Q' && t[0] != 'A') || !allDigits(t.substr(1)))
        return false;
    const double value = digitsValue(t.substr(1));
    std::optional<double>& slot = t[0] == 'Q' ? found.qnh : found.altimeter;
    if (!slot)
        slot = value;
    return true;
}

// The groups in report order: time, modifiers, wind, variable wind, visibility, runway visual
// range, weather, clouds, temperature and dew point, pressure. A group that fits no scanner from
// the current one on is passed over.
enum Phase { TimePhase, ModifierPhase, WindPhase, VariablePhase, VisibilityPhase, RvrPhase, WeatherPhase,
             CloudPhase, TemperaturePhase, PressurePhase, PhaseCount };

MetarGroups scanMetar(std::string_view line, ReportFormat format)
{
    MetarGroups found;
    found.unexplained = std::string(line);
    std::vector<Group> groups = groupsOf(line);
    auto blank = [&](std::size_t from, std::size_t length) {
        for (std::size_t k = from - 1; k < from - 1 + length && k < found.unexplained.size(); ++k)
            found.unexplained[k] = ' ';
    };
    std::size_t stop = groups.size();
    for (std::size_t k = 0; k < groups.size(); ++k) {
        if (groups[k].text == "TEMPO" || groups[k].text == "BECMG" || groups[k].text == "RMK") {
            stop = k;
            blank(groups[k].pos, line.size() - groups[k].pos + 1);
            break;
        }
    }

    for (std::size_t k = 0; k < stop; ++k)
        found.cavok = found.cavok || groups[k].text == "CAVOK";

    std::size_t i = 0;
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
        if (matched < 0)
            continue;
        const bool repeats = matched == ModifierPhase || matched == VisibilityPhase || matched == RvrPhase ||
                             matched == WeatherPhase || matched == CloudPhase || matched == PressurePhase;
        phase = repeats ? matched : matched + 1;
        for (int k = 0; k < used; ++k)
            blank(groups[i + static_cast<std::size_t>(k)].pos, groups[i + static_cast<std::size_t>(k)].length);
        i += static_cast<std::size_t>(used - 1);
    }
    return found;
}

// ---- METAR decoder ---------------------------------------------------------------------------

class MetarDecoder {
public:
    MetarDecoder(std::string_view line, ReportFormat format, Random& rng, const Clock& clock, DecodedReport& out)
        : line_(line), format_(format), rng_(rng), clock_(clock), out_(out), groups_(scanMetar(line, format)),
          m_(groups_.unexplained)
    {
    }

    void run()
    {
        setText(out_.texts, 3, "METAR");
        time();
        clouds();
        visibility();
        wind();
        pressure();
        temperature();
    }

private:
    void time()
    {
        std::string hour, minute;
        bool shown = true;
        if (groups_.time) {
            hour = groups_.time->first;
            minute = groups_.time->second;
        } else if (format_ == ReportFormat::MetarTimePrefixFormat) {
            hour = std::string(mid(m_, 3, 2, DecodeStep::Time));
            minute = std::string(mid(m_, 5, 2, DecodeStep::Time));
        } else if (format_ == ReportFormat::MetarTimeGroupFormat) {
            if (line_.substr(0, 2) == "ED") {
                hour = "12";
                minute = "22";
            } else {
                hour = std::string(mid(m_, 8, 2, DecodeStep::Time));
                minute = std::string(mid(m_, 10, 2, DecodeStep::Time));
            }
        } else {
            shown = false;  // no time in a line of this layout
        }
        setText(out_.texts, 4, shown ? hour + ":" + minute : std::string());
        checkTime(hour, minute);
        out_.rwhour = hour.empty() ? "18" : hour;
        out_.rwminute = minute.empty() ? "00" : minute;
    }

    void layer(int coverBox, std::string_view caption, Slot& slot, double cover, double feet)
    {
        setText(out_.texts, coverBox, caption);
        slot.cover = cover;
        slot.base = feet;
        text(out_.texts, coverBox + 1) = shown(feet);
    }

    void clouds()
    {
        Slot s1, s2, s3;
        bool clear = false;
        if (groups_.cloudGroupSeen) {
            int broken = 0;
            bool overcast = false, scattered = false, few = false;
            for (const CloudGroup& c : groups_.clouds) {
                if (c.cover != "BKN" || broken == 2)
                    continue;
                if (broken++ == 0)
                    layer(5, "Broken  ", s1, brokenCover, c.feet);
                else
                    layer(7, "Broken  ", s2, brokenCover, c.feet);
            }
            for (const CloudGroup& c : groups_.clouds)
                if (c.cover == "OVC" && !overcast) {
                    layer(9, "Overcast  ", s2, overcastCover, c.feet);
                    overcast = true;
                }
            mergeSlots(s1, s2);
            for (const CloudGroup& c : groups_.clouds)
                if (c.cover == "SCT" && !scattered) {
                    layer(11, "Scattered ", s3, scatteredCover, c.feet);
                    scattered = true;
                }
            for (const CloudGroup& c : groups_.clouds)
                if (c.cover == "FEW" && !few) {
                    layer(11, "Few clouds ", s3, fewCover, c.feet);
                    few = true;
                }
            mergeSlots(s2, s3);
            clear = groups_.clear;
        } else {
            const auto height = [&](long p) { return Val(mid(m_, p + 3, 3, DecodeStep::Clouds)) * 100; };
            long p = instr(m_, 1, "BKN");
            if (p > static_cast<long>(metarBrokenLimit))
                p = 0;
            if (p) {
                layer(5, "Broken  ", s1, brokenCover, height(p));
                long q = instr(m_, p + 1, "BKN");
                if (q > static_cast<long>(metarBrokenLimit))
                    q = 0;
                if (q)
                    layer(7, "Broken  ", s2, brokenCover, height(q));
            }
            if (long o = instr(m_, 1, "OVC"))
                layer(9, "Overcast  ", s2, overcastCover, height(o));
            mergeSlots(s1, s2);
            if (long s = instr(m_, 1, "SCT"))
                layer(11, "Scattered ", s3, scatteredCover, height(s));
            if (long f = instr(m_, 1, "FEW"))
                layer(11, "Few clouds ", s3, fewCover, height(f));
            mergeSlots(s2, s3);
            const long secondGroup = instr(m_, 2, " ") + 1;
            clear = instr(m_, secondGroup, "CLR") != 0;
        }
        if (clear)
            showClear(out_.texts);
        storeClouds(out_.values, s1, s2, clear);
    }

    void drawn(double& value)
    {
        value = randomVisibility(rng_) * metarScale;
        text(out_.texts, 13) = shown(value);
        out_.texts.Label17 = std::string(randomMark);
    }

    void showCavok()
    {
        for (int n : {5, 7, 9, 11})
            setText(out_.texts, n, cavokMark);
    }

    void cavok(double& value)
    {
        drawn(value);
        showCavok();
    }

    void visibility()
    {
        double value = 0;
        bool metres = false;
        if (groups_.visibility) {
            const VisibilityGroup& v = *groups_.visibility;
            if (v.kind == VisibilityGroup::Kind::Cavok) {
                cavok(value);
            } else if (v.kind == VisibilityGroup::Kind::Miles) {
                value = v.value * metarScale;
                text(out_.texts, 13) = shown(value);
            } else if (v.value == 9999) {
                rng_.Randomize(clock_.Timer());
                drawn(value);
                drawn(value);  // the rules draw a 9999 twice; the second draw stands
            } else {
                value = v.value;
                metres = true;
                text(out_.texts, 13) = shown(value);
            }
            if (groups_.cavok)
                showCavok();  // CAVOK after another visibility group
        } else {
            const long k = instr(m_, 5, "KT");
            if (!k) {
                setText(out_.texts, 13, missingText);
            } else {
                value = Val(mid(m_, k + 3, 4, DecodeStep::Visibility));
                metres = true;
                text(out_.texts, 13) = shown(value);
            }
            if (const long s = instr(m_, 5, "SM")) {
                std::optional<double> miles = strictNumber(mid(m_, s - 2, 2, DecodeStep::Visibility));
                if (!miles)
                    throw StepFailed{DecodeStep::Visibility};
                value = *miles * metarScale;
                metres = false;
                text(out_.texts, 13) = shown(value);
            }
            if (value == 9999) {
                rng_.Randomize(clock_.Timer());
                drawn(value);
                metres = false;
            }
            if (instr(m_, 5, "CAVOK")) {
                cavok(value);
                metres = false;
            }
            if (instr(m_, 1, "9999")) {
                drawn(value);
                metres = false;
            }
        }
        const double scaled = metres ? value / metresPerStatuteMile * metarScale : value;
        out_.values.rwvisclass = visibilityStepOf(scaled, metarScale);
        out_.visibilityDecoded = true;
    }

    void wind()
    {
        double direction = 0, speed = 0;
        if (groups_.wind) {
            direction = groups_.wind->direction;
            speed = groups_.wind->speed;
        } else {
            const long k = instr(m_, 5, "KT");
            direction = Val(mid(m_, k - 5, 3, DecodeStep::Wind));
            if (mid(m_, k - 3, 1, DecodeStep::Wind) == "G")
                direction = Val(mid(m_, k - 8, 3, DecodeStep::Wind));
            speed = Val(mid(m_, k - 2, 2, DecodeStep::Wind));
        }
        text(out_.texts, 14) = shown(direction);
        text(out_.texts, 15) = shown(speed);
        storeWind(out_.values, direction, speed);
    }

    static double fromAltimeter(double hundredths) { return Int(hundredths * altimeterMillibar / altimeterHundredths); }

    void pressure()
    {
        double millibar = 0;
        if (groups_.qnh) {
            millibar = *groups_.qnh;
        } else if (groups_.altimeter) {
            millibar = fromAltimeter(*groups_.altimeter);
            if (millibar == 0)
                millibar = standardPressure;
        } else if (const long q = instr(m_, 5, "Q")) {
            millibar = Val(mid(m_, q + 1, 4, DecodeStep::Pressure));
        } else {
            long a = instr(m_, 5, " A");
            if (a)
                millibar = fromAltimeter(Val(mid(m_, a + 2, 4, DecodeStep::Pressure)));
            if (!a || millibar == 0) {
                a = instr(m_, 15, " A");
                millibar = a ? fromAltimeter(Val(mid(m_, a + 2, 4, DecodeStep::Pressure))) : 0;
                if (!a || millibar == 0)
                    millibar = standardPressure;
            }
        }
        text(out_.texts, 16) = shown(millibar);
        storePressure(out_.values, millibar);
    }

    void temperature()
    {
        out_.texts.Label8 = std::string(celsiusCaption);
        double celsius = 0;
        if (groups_.temperature) {
            celsius = *groups_.temperature;
        } else {
            const long t = instr(m_, 5, "/");
            const double v = Val(mid(m_, t - 2, 2, DecodeStep::Temperature));
            celsius = mid(m_, t - 3, 1, DecodeStep::Temperature) == "M" ? -v : v;
        }
        text(out_.texts, 17) = shown(celsius);
        storeTemperature(out_.values, celsius);
    }

    std::string_view line_;
    ReportFormat format_;
    Random& rng_;
    const Clock& clock_;
    DecodedReport& out_;
    MetarGroups groups_;
    std::string_view m_;  // the line as the fallback rules see it
};

// ---- SA groups -------------------------------------------------------------------------------

// What the SA group scanners found: the time group, the sky groups (a height in hundreds of
// feet, then the cover word), the visibility group after them, and the slash group of
// sea-level pressure, temperature, dew point, wind and altimeter setting.
struct SaGroups {
    std::optional<std::pair<std::string, std::string>> time;
    std::vector<CloudGroup> clouds;
    bool skySeen = false;
    bool clear = false;
    struct Visibility {
        double miles = 0;
        bool plus = false;      // "15+": more than shown
        bool fraction = false;  // "1/2"
        bool unknown = false;   // a fraction with a 0 on one side, "0/4"
    };
    std::optional<Visibility> visibility;
    struct Tail {
        std::optional<double> slp;  // tenths of a millibar without the leading 9 or 10
        double fahrenheit = 0;
        double direction = 0, speed = 0;
        bool estimated = false;
    };
    std::optional<Tail> tail;
};

bool isSaHeight(std::string_view t)
{
    if (!t.empty() && (t[0] == 'M' || t[0] == 'E' || t[0] == 'W'))
        t.remove_prefix(1);
    return !t.empty() && t.size() <= 3 && allDigits(t);
}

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
    used = 1;
    std::size_t i = 0;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    if (i == 0 || i > 2)
        return std::nullopt;
    SaGroups::Visibility v;
    v.miles = digitsValue(t.substr(0, i));
    if (i < t.size() && t[i] == '/') {
        std::size_t j = i + 1;
        while (j < t.size() && isDigit(t[j]))
            ++j;
        std::string_view den = t.substr(i + 1, j - i - 1);
        if (den.empty() || den.size() > 2 || digitsValue(den) == 0)
            return std::nullopt;
        if (v.miles == 0)
            v.unknown = true;
        else
            v.fraction = true;
        v.miles /= digitsValue(den);
        i = j;
    } else if (i < t.size() && t[i] == '+') {
        v.plus = true;
        ++i;
    } else if (i == t.size() && next.size() >= 3 && isDigit(next[0]) && next[1] == '/') {
        int more = 0;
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
    if (fields.size() < 4)
        return std::nullopt;
    SaGroups::Tail tail;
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
    tail.direction = digitsValue(steady.substr(0, 2)) * 10;
    tail.speed = digitsValue(steady.substr(2));  // the steady speed, as the SA rules read it
    return tail;
}

SaGroups scanSa(std::string_view line)
{
    SaGroups found;
    std::vector<Group> groups = groupsOf(line);
    std::size_t i = 2;  // station and report type
    if (groups.size() > 2 && groups[2].text.size() == 4 && allDigits(groups[2].text)) {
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
            break;
        }
    }
    if (found.skySeen && i < groups.size()) {
        int used = 1;
        found.visibility = scanSaVisibility(groups[i].text, i + 1 < groups.size() ? groups[i + 1].text : "", used);
        if (found.visibility)
            i += static_cast<std::size_t>(used);
    }
    for (; i < groups.size() && !found.tail; ++i)
        found.tail = scanSaTail(groups[i].text);
    return found;
}

// ---- SA decoder ----------------------------------------------------------------------------

// The groups first; where none matched, the SA rules of the system: a pointer walking the
// groups for the first items, then searches of the whole line.
class SaDecoder {
public:
    SaDecoder(std::string_view line, Random& rng, const Clock& clock, DecodedReport& out)
        : l_(line), rng_(rng), clock_(clock), out_(out), groups_(scanSa(line))
    {
    }

    void run()
    {
        // State 1: the report type.
        advance();
        setText(out_.texts, 3, mid(l_, 5, 2, DecodeStep::Time));
        g_ = 5;
        // State 2: the time group.
        advance();
        std::string hour, minute;
        if (groups_.time) {
            hour = groups_.time->first;
            minute = groups_.time->second;
        } else {
            hour = std::string(mid(l_, g_, 2, DecodeStep::Time));
            minute = std::string(mid(l_, g_ + 2, 2, DecodeStep::Time));
        }
        text(out_.texts, 4) = hour + ":" + minute;
        checkTime(hour, minute);
        out_.rwhour = hour.empty() ? "18" : hour;
        out_.rwminute = minute.empty() ? "00" : minute;
        // State 3: one group on.
        advance();
        if (groups_.skySeen)
            cloudGroups();
        else
            cloudSearches();
        visibilityWindPressureTemperature();
    }

private:
    // The pointer moves to the start of the next group (to 1 when no blank follows).
    void advance() { g_ = instr(l_, g_ + 1, " ") + 1; }

    // A height in hundreds of feet in front of the cover word at p; 0 for none.
    double height(long p, bool widthAlwaysFour)
    {
        const DecodeStep step = DecodeStep::Clouds;
        const long w = widthAlwaysFour || Val(mid(l_, p - 4, 1, step)) > 0 ? 4 : 3;
        double h;
        if (mid(l_, p - 3, 1, step) != " " || Val(mid(l_, p - 1, 1, step)) != 0)
            h = Val(mid(l_, p - w, 3, step));
        else
            h = Val(mid(l_, p - 2, 1, step));
        return h * 100;
    }

    void layer(int coverBox, std::string_view caption, Slot& slot, double cover, double feet)
    {
        setText(out_.texts, coverBox, caption);
        slot.cover = cover;
        if (feet != 0) {
            slot.base = feet;
            text(out_.texts, coverBox + 1) = shown(feet);
        }
    }

    void cloudGroups()
    {
        int broken = 0;
        bool overcast = false, scattered = false;
        for (const CloudGroup& c : groups_.clouds) {
            if (c.cover != "BKN" || broken == 2)
                continue;
            if (broken++ == 0)
                layer(5, "Broken  ", s1_, brokenCover, c.feet);
            else
                layer(7, "Broken  ", s2_, brokenCover, c.feet);
        }
        for (const CloudGroup& c : groups_.clouds)
            if (c.cover == "OVC" && !overcast) {
                layer(9, "Overcast  ", s2_, overcastCover, c.feet);
                overcast = true;
            }
        mergeSlots(s1_, s2_);
        for (const CloudGroup& c : groups_.clouds)
            if (c.cover == "SCT" && !scattered) {
                layer(11, "Scattered ", s3_, scatteredCover, c.feet);
                scattered = true;
            }
        if (scattered)
            mergeSlots(s2_, s3_);
        clear_ = groups_.clear;
        // The pointer as the states leave it: on the second group.
        g_ = 1;
        advance();
    }

    void cloudSearches()
    {
        // State 4: broken layers.
        advance();
        long p = instr(l_, g_, "BKN");
        if (p > static_cast<long>(saBrokenLimit))
            p = 0;
        if (p) {
            layer(5, "Broken  ", s1_, brokenCover, height(p, false));
            long q = instr(l_, p + 1, "BKN");
            if (q > static_cast<long>(saBrokenLimit))
                q = 0;
            if (q)
                layer(7, "Broken  ", s2_, brokenCover, height(q, false));
        }
        g_ = 1;
        // State 5: overcast.
        advance();
        if (long o = instr(l_, g_, "OVC"))
            layer(9, "Overcast  ", s2_, overcastCover, height(o, false));
        mergeSlots(s1_, s2_);
        g_ = 1;
        // State 6: scattered.
        advance();
        if (long s = instr(l_, g_, "SCT")) {
            layer(11, "Scattered ", s3_, scatteredCover, height(s, true));
            mergeSlots(s2_, s3_);
        }
        g_ = 1;
        // State 7 starts on the second group.
        advance();
        clear_ = instr(l_, g_, "CLR") != 0;
    }

    // The last sky-condition word within the first 50 characters.
    long lastSkyWord() const
    {
        const long limit = static_cast<long>(saSkyWordLimit);
        long b = instr(l_, 1, "BKN");
        long c = b <= limit ? b : 0;
        for (int k = 0; k < 2 && b; ++k) {
            b = instr(l_, b + 1, "BKN");
            if (b && b < limit)
                c = b;
        }
        for (std::string_view word : {"OVC", "SCT"}) {
            for (int k = 0; k < 3; ++k) {
                const long at = instr(l_, c + 1, word);
                if (at && at <= limit)
                    c = at;
            }
        }
        const long at = instr(l_, c + 1, "CLR");
        if (at && at <= limit)
            c = at;
        return c;
    }

    // Whether the searches of states 4 to 7 find a cloud word (a BKN anywhere counts).
    bool anyCloudWord() const
    {
        const long second = instr(l_, 2, " ") + 1;
        return instr(l_, second, "BKN") || instr(l_, second, "OVC") || instr(l_, second, "SCT") ||
               instr(l_, second, "CLR");
    }

    // Visibility by the rules: the two characters four after the last sky word. Returns whether
    // the value was a fraction.
    bool visibilitySearch(double& value, long c)
    {
        const DecodeStep vis = DecodeStep::Visibility;
        value = Val(mid(l_, c + 4, 2, vis));
        if (!clear_)
            setText(out_.texts, 13, missingText);
        if (value != 0)
            text(out_.texts, 13) = shown(value);
        rng_.Randomize(clock_.Timer());
        if (mid(l_, c + 6, 1, vis) == "+") {
            value = randomVisibility(rng_);
            text(out_.texts, 13) = shown(value);
        }
        if (mid(l_, c + 5, 1, vis) == "/") {
            const double numerator = Val(mid(l_, c + 4, 1, vis));
            const double denominator = Val(mid(l_, c + 6, 1, vis));
            if (numerator != 0 && denominator != 0) {
                value = numerator / denominator;
                text(out_.texts, 13) = shown(value);
                return true;
            }
            if (numerator != 0 || denominator != 0)
                setText(out_.texts, 13, unknownText);
        }
        return false;
    }

    bool visibilityGroup(double& value)
    {
        const SaGroups::Visibility& v = *groups_.visibility;
        value = v.miles;
        if (!clear_)
            setText(out_.texts, 13, missingText);
        if (value != 0)
            text(out_.texts, 13) = shown(value);
        rng_.Randomize(clock_.Timer());
        if (v.plus) {
            value = randomVisibility(rng_);
            text(out_.texts, 13) = shown(value);
        }
        if (v.unknown)
            setText(out_.texts, 13, unknownText);
        return v.fraction;
    }

    void showWind(double direction, double speed, bool estimated)
    {
        text(out_.texts, 14) = shown(direction) + (estimated ? std::string(degreeSign) : std::string());
        text(out_.texts, 15) = shown(speed) + (estimated ? "kn " : "");
        storeWind(out_.values, direction, speed);
    }

    void showPressure(double v)
    {
        if (v != 0) {
            const double millibar = v >= 500 ? 900 + v / 10 : 1000 + v / 10;
            text(out_.texts, 16) = shown(millibar);
            storePressure(out_.values, millibar);
        } else {
            setText(out_.texts, 16, unknownText);
            out_.values.rwpressure = standardPressure * pressureUnitsPerMillibar;
        }
    }

    void visibilityWindPressureTemperature()
    {
        // State 7.
        if (clear_)
            showClear(out_.texts);
        storeClouds(out_.values, s1_, s2_, clear_);

        long c = lastSkyWord();
        double value = 0;
        const bool fraction = groups_.visibility ? visibilityGroup(value) : visibilitySearch(value, c);
        out_.values.rwvisclass = visibilityStepOf(value, 1);
        out_.visibilityDecoded = true;

        if (groups_.tail) {
            const SaGroups::Tail& tail = *groups_.tail;
            showWind(tail.direction, tail.speed, tail.estimated);
            showPressure(tail.slp.value_or(0));
            if (tail.fahrenheit == 0)
                setText(out_.texts, 17, missingText);
            else
                text(out_.texts, 17) = shown(tail.fahrenheit);
            storeTemperature(out_.values, (tail.fahrenheit - 32) / 1.8);
            return;
        }

        // The slash in front of the wind group, among the last sky word and the next three.
        if (!groups_.skySeen && !anyCloudWord())
            c = 0;
        const DecodeStep step = DecodeStep::Wind;
        long w = 0;
        bool taken = false;
        long candidate = c;
        for (int k = 0; k < 4 && !taken; ++k) {
            if (k > 0)
                candidate = instr(l_, candidate + 1, "/");
            const long next = instr(l_, candidate + 1, "/");
            const long gap = next - candidate;
            if (mid(l_, candidate + 5, 1, step) == "G" || (next && (gap == 5 || gap == 6 || gap == 8))) {
                w = candidate;
                taken = true;
            }
        }
        if (!taken)
            w = c;
        const bool windPosition = taken && w > 0;
        if (mid(l_, w + 1, 1, step) == "E")
            showWind(Val(mid(l_, w + 2, 2, step)) * 10, Val(mid(l_, w + 4, 2, step)), true);
        else
            showWind(Val(mid(l_, w + 1, 2, step)) * 10, Val(mid(l_, w + 3, 2, step)), false);

        long x = instr(l_, 1, "/");
        if (fraction && x)
            x = instr(l_, x + 1, "/");
        showPressure(x ? Val(mid(l_, x - 3, 3, DecodeStep::Pressure)) : 0);

        double fahrenheit = 0;
        if (windPosition) {
            fahrenheit = Val(mid(l_, w - 5, 2, DecodeStep::Temperature));
            if (fahrenheit == 0)
                setText(out_.texts, 17, missingText);
            else
                text(out_.texts, 17) = shown(fahrenheit);
        }
        storeTemperature(out_.values, (fahrenheit - 32) / 1.8);
    }

    std::string_view l_;
    Random& rng_;
    const Clock& clock_;
    DecodedReport& out_;
    SaGroups groups_;
    long g_ = 4;
    Slot s1_, s2_, s3_;
    bool clear_ = false;
};

DecodedReport prepared(bool metar)
{
    DecodedReport out;
    for (int n = 5; n <= 12; ++n)
        setText(out.texts, n, " ");
    if (metar)
        out.texts.Label17 = " ";
    return out;
}

}  // namespace

int visibilityStepOf(double value, double scale)
{
    static constexpr double bounds[] = {0, 40, 30, 20, 15, 10, 7, 5, 4, 3, 2, 1.5, 1, 0.75, 0.5, 0.375, 0.25, 0.125};
    int step = 0;
    for (int s = 1; s <= 17; ++s)
        if (value <= bounds[s] * scale)
            step = s;
    if (value < 0.0625 * scale)
        step = 18;
    return step;
}

DecodedReport decodeMetar(std::string_view line, ReportFormat format, Random& rng, const Clock& clock)
{
    DecodedReport out = prepared(true);
    try {
        MetarDecoder(line, format, rng, clock, out).run();
    } catch (const StepFailed& failure) {
        out.failed = failure.step;
    }
    return out;
}

DecodedReport decodeSa(std::string_view line, Random& rng, const Clock& clock)
{
    DecodedReport out = prepared(false);
    try {
        SaDecoder(line, rng, clock, out).run();
    } catch (const StepFailed& failure) {
        out.failed = failure.step;
    }
    return out;
}

DecodedReport decodeReport(std::string_view line, ReportFormat format, Random& rng, const Clock& clock)
{
    if (format == ReportFormat::SaFormat)
        return decodeSa(line, rng, clock);
    return decodeMetar(line, format, rng, clock);
}

}  // namespace zr
