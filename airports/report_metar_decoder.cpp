/*
 * Decodes one METAR line in six steps, in order, each writing its window texts and report values
 * into the shared DecodedReport. A step takes its value from the groups scanMetar found when there
 * is one, and otherwise from fixed offsets around searches in the unexplained text m_. A failing
 * step throws StepFailed, which decodeMetar catches, recording the step and keeping what the
 * earlier steps wrote. Random visibilities come from rng, which is reseeded from the clock for a
 * 9999 visibility.
 */
#include "airports/report_decoder.h"

#include "airports/report_decoding.h"
#include "airports/report_metar_groups.h"
#include "platform/numparse.h"
#include "platform/vbmath.h"

namespace zr {

namespace {

using namespace reportdecoding;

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
        // Text 4 is set before the check, so a time that fails still shows, while rwhour and
        // rwminute stay unset. An empty part defaults to 18 or 00, as in the no-time layout, which
        // also shows an empty time text.
        setText(out_.texts, 4, shown ? hour + ":" + minute : std::string());
        checkTime(hour, minute);
        out_.rwhour = hour.empty() ? "18" : hour;
        out_.rwminute = minute.empty() ? "00" : minute;
    }

    void layer(int coverBox, std::string_view caption, Slot& slot, double cover, double feet)
    {
        // The cover caption goes to box coverBox and the base in feet to the box after it.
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
            // Up to two BKN layers fill s1 and s2; the first OVC overwrites s2, so it replaces a
            // second BKN, and mergeSlots then puts the lower base into s1: BKN040 OVC010 ends with
            // s1 at 1000 and s2 at 4000. SCT and then FEW fill s3, FEW replacing SCT in box 11,
            // and a second merge orders s2 and s3. Only s1 and s2 are stored.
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
            // A base is the three digits after the cover word, in hundreds of feet: "BKN025" gives
            // 2500.
            const auto height = [&](long p) { return Val(mid(m_, p + 3, 3, DecodeStep::Clouds)) * 100; };
            long p = instr(m_, 1, "BKN");
            // A BKN found after position 100 counts as none.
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
            // CLR is searched for from the group after the first blank found from position 2; with
            // no blank the search starts at position 1.
            const long secondGroup = instr(m_, 2, " ") + 1;
            clear = instr(m_, secondGroup, "CLR") != 0;
        }
        if (clear)
            showClear(out_.texts);
        storeClouds(out_.values, s1, s2, clear);
    }

    void drawn(double& value)
    {
        // The drawn statute miles are scaled like a miles group: a draw of 12 gives 12000, shown
        // with the random mark.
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
                // The generator is reseeded from the clock before this draw.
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
            // The visibility is read as four characters starting three after the K of "KT":
            // "24010KT 8000" gives 8000 metres. Without KT, value stays 0 and the box shows the
            // missing text.
            const long k = instr(m_, 5, "KT");
            if (!k) {
                setText(out_.texts, 13, missingText);
            } else {
                value = Val(mid(m_, k + 3, 4, DecodeStep::Visibility));
                metres = true;
                text(out_.texts, 13) = shown(value);
            }
            if (const long s = instr(m_, 5, "SM")) {
                // The two characters before "SM" are the miles: "10SM" gives 10, scaled to 10000;
                // characters that are no number fail the step.
                std::optional<double> miles = strictNumber(mid(m_, s - 2, 2, DecodeStep::Visibility));
                if (!miles)
                    throw StepFailed{DecodeStep::Visibility};
                value = *miles * metarScale;
                metres = false;
                text(out_.texts, 13) = shown(value);
            }
            // The later tests override the earlier ones, and any 9999 in m_, searched from
            // position 1, draws again.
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
        // Metres are converted to scaled miles before the step lookup: 8000 metres gives about
        // 4971.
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
            // The direction is the three characters five before the K of "KT" and the speed the
            // two just before it: "24010KT" gives 240 and 10. In "24010G20KT" the G three before
            // KT moves the direction to eight before it, and the speed read is 20. A missing KT
            // fails the step through mid.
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
            // An altimeter value that converts to 0 falls back to 1013 millibar.
            if (millibar == 0)
                millibar = standardPressure;
        } else if (const long q = instr(m_, 5, "Q")) {
            millibar = Val(mid(m_, q + 1, 4, DecodeStep::Pressure));
        } else {
            // The " A" search runs from position 5 and, when it finds nothing or gives 0, again
            // from position 15; failing both, the standard 1013 stands.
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
            // The temperature is the two digits before the first "/" found from position 5,
            // negated by an "M" before them: "M05/M08" gives -5. Without a "/" the step fails
            // through mid.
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

}  // namespace

DecodedReport decodeMetar(std::string_view line, ReportFormat format, Random& rng, const Clock& clock)
{
    // The cloud boxes are blanked first, so a report failing early still overwrites the old cloud
    // texts.
    DecodedReport out = reportdecoding::prepared(true);
    try {
        MetarDecoder(line, format, rng, clock, out).run();
    } catch (const reportdecoding::StepFailed& failure) {
        out.failed = failure.step;
    }
    return out;
}

}  // namespace zr
