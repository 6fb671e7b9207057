/*
 * Decodes an SA weather report line into the texts and values of a DecodedReport. SaDecoder first
 * takes what scanSa's groups explain and falls back, item by item, on position rules. For the
 * type, time and cloud searches, a pointer g_ steps from blank to blank. For visibility, wind,
 * pressure and temperature, it searches the whole line, counting from the last sky word. run fixes
 * the order: the cloud stage comes first because it sets clear_ and the slots, which the last
 * stage reads.
 */
#include "airports/report_decoder.h"

#include "airports/report_decoding.h"
#include "airports/report_sa_groups.h"
#include "platform/vbmath.h"

namespace zr {

namespace {

using namespace reportdecoding;

// The groups first; where none matched, the SA rules of the system: a pointer walking the
// groups for the first items, then searches of the whole line.
class SaDecoder {
public:
    // Groups are scanned once here. The decoder keeps references and a view, so the line,
    // generator, clock and report must outlive it, as they do around the temporary in decodeSa.
    SaDecoder(std::string_view line, Random& rng, const Clock& clock, DecodedReport& out)
        : l_(line), rng_(rng), clock_(clock), out_(out), groups_(scanSa(line))
    {
    }

    void run()
    {
        // State 1: the report type.
        advance();
        // The type box takes the characters at 5 and 6 whatever the pointer holds. The pointer is
        // then set to 5, so the next advance lands just after the first blank at or after 6.
        setText(out_.texts, 3, mid(l_, 5, 2, DecodeStep::Time));
        g_ = 5;
        // State 2: the time group.
        advance();
        std::string hour, minute;
        if (groups_.time) {
            hour = groups_.time->first;
            minute = groups_.time->second;
        } else {
            // Without a time group, hour and minute are the first four characters of that group,
            // as "1750" giving 17 and 50.
            hour = std::string(mid(l_, g_, 2, DecodeStep::Time));
            minute = std::string(mid(l_, g_ + 2, 2, DecodeStep::Time));
        }
        text(out_.texts, 4) = hour + ":" + minute;
        checkTime(hour, minute);
        // An empty hour or minute is stored as 18 or 00, while the shown text keeps them as read.
        out_.rwhour = hour.empty() ? "18" : hour;
        out_.rwminute = minute.empty() ? "00" : minute;
        // State 3: one group on.
        advance();
        // Both paths leave the pointer on the second group and set clear_, which the last stage
        // relies on.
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
        // The height is four characters wide when the character four before the word reads as
        // nonzero, and three otherwise; scattered layers always use four.
        const long w = widthAlwaysFour || Val(mid(l_, p - 4, 1, step)) > 0 ? 4 : 3;
        double h;
        // If the character three before the word is a blank and the one just before reads as zero,
        // the height is the single character two before, so "5 BKN" after a blank gives 500 feet.
        // Otherwise, three characters are read, starting w before the word.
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
        // A zero height updates only the cover, leaving the slot's base and the height box as they
        // were.
        if (feet != 0) {
            slot.base = feet;
            text(out_.texts, coverBox + 1) = shown(feet);
        }
    }

    void cloudGroups()
    {
        int broken = 0;
        bool overcast = false, scattered = false;
        // Only the first two BKN groups are used: the first goes to s1_ and box 5, the second to
        // s2_ and box 7.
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
                // The first OVC also goes into s2_, over any second broken layer, before s1_ and
                // s2_ are merged.
                layer(9, "Overcast  ", s2_, overcastCover, c.feet);
                overcast = true;
            }
        mergeSlots(s1_, s2_);
        for (const CloudGroup& c : groups_.clouds)
            if (c.cover == "SCT" && !scattered) {
                layer(11, "Scattered ", s3_, scatteredCover, c.feet);
                scattered = true;
            }
        // s3_ is merged into s2_ only when a scattered group was found.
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
        // A BKN found past saBrokenLimit is ignored, and a second one is looked for only after a
        // first.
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
        // Each state restarts from the second group, so the OVC and SCT searches also cover text
        // before any BKN.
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
        // The first BKN counts up to the limit inclusive, and the next two only strictly below it.
        long c = b <= limit ? b : 0;
        for (int k = 0; k < 2 && b; ++k) {
            b = instr(l_, b + 1, "BKN");
            if (b && b < limit)
                c = b;
        }
        // OVC, then SCT, then CLR are searched after the current position, so a word before the
        // last one found is not taken: in "OVC020 BKN040", the OVC never replaces the BKN.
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
        // Returns 0 when no word lies within the limit, and the visibility and wind reads then
        // count from the line's start.
        return c;
    }

    // Whether the searches of states 4 to 7 find a cloud word (a BKN anywhere counts).
    bool anyCloudWord() const
    {
        // Starts at the second group and searches the whole line, with no length limit.
        const long second = instr(l_, 2, " ") + 1;
        return instr(l_, second, "BKN") || instr(l_, second, "OVC") || instr(l_, second, "SCT") ||
               instr(l_, second, "CLR");
    }

    // Visibility by the rules: the two characters four after the last sky word. Returns whether
    // the value was a fraction.
    bool visibilitySearch(double& value, long c)
    {
        const DecodeStep vis = DecodeStep::Visibility;
        // Four after the word's start skips its three letters and one blank, as the "10" in "CLR
        // 10".
        value = Val(mid(l_, c + 4, 2, vis));
        // With clear_ set, the missing text is not written, so a zero value leaves box 13 as it
        // was.
        if (!clear_)
            setText(out_.texts, 13, missingText);
        if (value != 0)
            text(out_.texts, 13) = shown(value);
        // The generator is reseeded from the clock on every call, before a plus value may need it.
        rng_.Randomize(clock_.Timer());
        if (mid(l_, c + 6, 1, vis) == "+") {
            value = randomVisibility(rng_);
            text(out_.texts, 13) = shown(value);
        }
        // A fraction fills c+4 to c+6, as "1/2". A single nonzero side shows only the unknown
        // text, and two zero sides keep the earlier text.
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
            // v holds the last three digits of sea-level pressure in tenths, so 985 gives 998.5
            // and 132 gives 1013.2 millibars.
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
        // The visibility group is used when present; fraction tells the pressure search below to
        // skip the fraction's slash.
        const bool fraction = groups_.visibility ? visibilityGroup(value) : visibilitySearch(value, c);
        out_.values.rwvisclass = visibilityStepOf(value, 1);
        out_.visibilityDecoded = true;

        // A tail group supplies wind, pressure and temperature directly, and the position searches
        // are skipped; a missing sea-level pressure arrives as 0 and shows as unknown.
        if (groups_.tail) {
            const SaGroups::Tail& tail = *groups_.tail;
            showWind(tail.direction, tail.speed, tail.estimated);
            showPressure(tail.slp.value_or(0));
            // 0 °F is shown as missing but is still stored through the conversion.
            if (tail.fahrenheit == 0)
                setText(out_.texts, 17, missingText);
            else
                text(out_.texts, 17) = shown(tail.fahrenheit);
            storeTemperature(out_.values, celsiusFromFahrenheit(tail.fahrenheit));
            return;
        }

        // The slash in front of the wind group, among the last sky word and the next three.
        if (!groups_.skySeen && !anyCloudWord())
            c = 0;
        const DecodeStep step = DecodeStep::Wind;
        long w = 0;
        bool taken = false;
        long candidate = c;
        // The start and the next three slashes are tried. A candidate is the wind's slash when a G
        // stands five after it or the next slash is 5, 6 or 8 characters on, as in "/2710/" with
        // gap 5 or "/2715G25/" with G at +5.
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
        // Without a match, the wind is read at the last sky word itself.
        if (!taken)
            w = c;
        const bool windPosition = taken && w > 0;
        // An E in front marks an estimated wind. Direction is two digits in tens of degrees and
        // speed is two digits, so "2710" gives 270 and 10.
        if (mid(l_, w + 1, 1, step) == "E")
            showWind(Val(mid(l_, w + 2, 2, step)) * 10, Val(mid(l_, w + 4, 2, step)), true);
        else
            showWind(Val(mid(l_, w + 1, 2, step)) * 10, Val(mid(l_, w + 3, 2, step)), false);

        // Pressure is the three characters before the first slash, or before the second when the
        // visibility was a fraction.
        long x = instr(l_, 1, "/");
        if (fraction && x)
            x = instr(l_, x + 1, "/");
        showPressure(x ? Val(mid(l_, x - 3, 3, DecodeStep::Pressure)) : 0);

        double fahrenheit = 0;
        // Temperature is read only from a matched wind slash, five characters back: in
        // "132/57/52/2710/", when w is the slash before 2710, w-5 begins "57".
        if (windPosition) {
            fahrenheit = Val(mid(l_, w - 5, 2, DecodeStep::Temperature));
            if (fahrenheit == 0)
                setText(out_.texts, 17, missingText);
            else
                text(out_.texts, 17) = shown(fahrenheit);
        }
        storeTemperature(out_.values, celsiusFromFahrenheit(fahrenheit));
    }

    std::string_view l_;
    Random& rng_;
    const Clock& clock_;
    DecodedReport& out_;
    SaGroups groups_;
    // Starts at 4 so that run's first advance searches for a blank from position 5.
    long g_ = 4;
    // s1_ and s2_ hold the broken and overcast layers, and s3_ the scattered one. storeClouds gets
    // only s1_ and s2_, so a scattered layer reaches the values only through its merge into s2_.
    Slot s1_, s2_, s3_;
    bool clear_ = false;
};

}  // namespace

DecodedReport decodeSa(std::string_view line, Random& rng, const Clock& clock)
{
    DecodedReport out = reportdecoding::prepared(false);
    try {
        SaDecoder(line, rng, clock, out).run();
    } catch (const reportdecoding::StepFailed& failure) {
        out.failed = failure.step;
    }
    return out;
}

}  // namespace zr
