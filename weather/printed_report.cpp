/*
 * Builds printed weather reports line by line from the texts of an area window's boxes, addressed
 * by box number, and from settings copied into PrintedReportInputs. areaReport picks the layout
 * for area 1, 2 or 3; all three share the wind, cloud and visibility blocks of Lines. Airport and
 * area settings decide which headings, position and elevation lines appear and whether a report
 * closes the print document. The report that sets endsDocument is the one after which
 * printAreaReport ends the document. Location reports instead mark the print job open in RunFlags,
 * and endLocationReports ends it once after them.
 */
#include "weather/printed_report.h"

#include "platform/print_document.h"
#include "platform/vbmath.h"

namespace zr {

namespace {

// A single byte, so the report lines stay Windows-1252 byte strings.
constexpr const char* degree = "\xB0";  // the degree sign in Windows-1252

constexpr const char* weatherReportTitle = "              *********** W E A T H E R   R E P O R T *********** ";
constexpr const char* forDestinationLine = "                         FOR DESTINATION AIRPORT";
constexpr const char* pleasantFlightLine = "             *********** P L E A S A N T   F L I G H T *********** ";
constexpr const char* thunderstormLine = "    Thunderstorms in area!";

// Exact match: an empty setting is never any letter.
bool is(const std::string& setting, const char* letter) { return setting == letter; }
bool fromList(const PrintedReportInputs& in) { return is(in.airportsetting, "b") || is(in.airportsetting, "c"); }

// The area-1 window shows the destination in these runs (the area is the destination's).
bool destinationArea(const PrintedReportInputs& in)
{
    // Departure airports with two areas, or airports from the list that are less than 61 km apart.
    return (is(in.airportsetting, "b") && is(in.areasetting, "b")) ||
           (is(in.airportsetting, "c") && in.distancekm < 61);
}

class Lines {
public:
    Lines(const AreaBoxes& boxes, const PrintedReportInputs& in) : t_(boxes), in_(in) {}

    const std::string& T(int box) const { return t_.at(static_cast<std::size_t>(box)); }
    const std::string& unit() const { return in_.unitlabel; }

    void add(std::string line) { lines_.push_back(std::move(line)); }
    void empty() { lines_.emplace_back(); }

    void position()
    {
        // Two groups, each a letter box followed by degrees, minutes and seconds: boxes 36 and
        // 39..41, then 42..45.
        add("    Position:  " + T(36) + T(39) + degree + T(40) + "'" + T(41) + "''    " + T(42) + T(43) + degree + T(44) +
            "'" + T(45) + "''");
    }

    // No blank after "Pressure:" in the area-1 and location reports, one in areas 2 and 3.
    void temperature(bool blankAfterPressure)
    {
        // With the blank, areas 2 and 3 print "Pressure: " followed by the value; area 1 and the
        // location report run them together.
        add("    Temperature: " + T(3) + degree + "C /" + T(4) + degree + "F     Pressure:" +
            (blankAfterPressure ? " " : "") + T(5) + " mb /" + T(6) + " Hg");
    }

    void elevation(const std::string& title, const char* beforeAbove)
    {
        // Area 3 passes one blank and the others none, so only area 3 separates the unit label
        // from "above".
        add("    Airport elevation: " + T(35) + " " + unit() + beforeAbove + "above MSL       " + title + "/" +
            in_.regionname);
    }

    void winds()
    {
        add("    Surface winds from " + T(7) + degree + " at " + T(8) + " knots, " + T(18) + ", Turb.: " + T(22));
        // Each layer passes its boxes for top, direction, speed, kind and turbulence.
        windLayer(11, 9, 10, 19, 23);
        windLayer(14, 12, 13, 20, 24);
        windLayer(17, 15, 16, 21, 25);
    }

    // The lower-cloud lines: T the lower top, P the lower coverage percent; haze needs T
    // above hazeAbove. coverWord replaces the percent line when the clouds are textures.
    void lowerClouds(double top, double percent, double hazeAbove, const std::string* coverWord)
    {
        // A top of 0 prints no clouds whatever the percent. Haze needs 0% and a top above
        // hazeAbove: area 3 passes 0, so any positive top with 0% is haze; the others pass 1.
        if (top == 0) {
            add("    No lower clouds!");
        } else if (percent == 0 && top > hazeAbove) {
            add("    Haze from " + T(26) + " " + unit() + " up to " + T(27) + " " + unit());
        } else {
            add("    Lower cloud layer from " + T(26) + " " + unit() + " up to " + T(27) + " " + unit());
            if (coverWord)
                add("    Coverage: " + *coverWord);
            else
                add("    Coverage " + T(28) + "%");
        }
    }

    void upperClouds(double top)
    {
        if (top == 0) {
            add("    No upper clouds!");
            return;
        }
        add("    Upper cloud layer from " + T(30) + " " + unit() + " up to " + T(31) + " " + unit());
        add("    Coverage " + T(32) + "%");
    }

    void visibility()
    {
        empty();
        add("    Visibility " + T(34));
        empty();
    }

    void weatherArea()
    {
        add("    Weather area from " + T(46) + T(47) + degree + T(48) + "' to " + T(49) + T(50) + degree + T(51) +
            "'  Center at " + T(52) + T(53) + degree + T(54) + "'  Width: " + T(55) + "km");
    }

    void closing(PrintedReport& report)
    {
        add(pleasantFlightLine);
        // Marks the report as the last, so printAreaReport ends the print document after it.
        report.endsDocument = true;
    }

    // Moves the lines out, leaving this object's list emptied.
    std::vector<std::string> take() { return std::move(lines_); }

private:
    void windLayer(int top, int dir, int speed, int kind, int turb)
    {
        add("    Wind at " + T(top) + " " + unit() + " from " + T(dir) + degree + " at " + T(speed) + " knots, " +
            T(kind) + ", Turb.: " + T(turb));
    }

    const AreaBoxes& t_;
    const PrintedReportInputs& in_;
    std::vector<std::string> lines_;
};

// Winds, lower clouds and upper clouds with their separating empty lines.
void weatherBody(Lines& l, const AreaShown& remembered, double hazeAbove, const PrintedReportInputs& in)
{
    // Texture cloud settings "e" and "f" print the remembered cover word instead of a percent.
    const bool textures = is(in.cloudsetting, "e") || is(in.cloudsetting, "f");
    l.empty();
    l.winds();
    l.empty();
    // Uses the values remembered when the window was shown, not the box texts.
    l.lowerClouds(remembered.lowertopshown, remembered.lowercoverpercent, hazeAbove,
                  textures ? &remembered.coverword : nullptr);
    l.empty();
    l.upperClouds(remembered.uppertopshown);
}

PrintedReport area1Report(Lines& l, const AreaShown& remembered, const PrintedReportInputs& in)
{
    PrintedReport report;
    l.add(weatherReportTitle);
    if (destinationArea(in))
        l.add(forDestinationLine);
    l.add("    Departure ATIS: " + in.depatis + "      Destination ATIS: " + in.destatis);
    // Hour and minute come from boxes 37 and 2.
    l.add("    Season:      " + in.seasonname + "         Time of day: " + l.T(37) + ":" + l.T(2));
    l.temperature(false);
    l.empty();
    if (destinationArea(in)) {
        l.elevation(in.destinationtitle, "");
        l.position();
    }
    if (is(in.airportsetting, "a")) {
        l.add("    Airport elevation:" + l.T(35) + " " + l.unit() + "above MSL");
        l.position();
    }
    weatherBody(l, remembered, 1, in);
    if (remembered.stormshown == 1)
        l.add(thunderstormLine);
    l.visibility();
    // Area 1 ends the document only when the run has one area.
    if (is(in.areasetting, "a"))
        l.closing(report);
    report.lines = l.take();
    return report;
}

PrintedReport area2Report(Lines& l, const AreaShown& remembered, const PrintedReportInputs& in)
{
    PrintedReport report;
    // Settings other than "a", "b" and "c" print no heading.
    if (is(in.airportsetting, "a")) {
        l.empty();
        l.add("              ---------- WEATHER IN WEATHER AREA 2 ----------");
    } else if (fromList(in)) {
        l.empty();
        l.add("            ---------- WEATHER FOR DEPARTURE AIRPORT ----------");
    }
    l.empty();
    l.weatherArea();
    if (fromList(in))
        l.elevation(in.departuretitle, "");
    // An empty departure hemisphere prints a placeholder line whatever the airport setting.
    if (in.deplathemi.empty())
        l.add("    Position: (see input .STN-file) ");
    else if (fromList(in))
        l.position();
    l.temperature(true);
    weatherBody(l, remembered, 1, in);
    if (remembered.stormshown == 1)
        l.add(thunderstormLine);
    l.visibility();
    // Area 2 ends the document unless the run has three areas.
    if (!is(in.areasetting, "c"))
        l.closing(report);
    report.lines = l.take();
    return report;
}

PrintedReport area3Report(Lines& l, const AreaShown& remembered, const PrintedReportInputs& in)
{
    PrintedReport report;
    if (is(in.airportsetting, "a")) {
        l.empty();
        l.add("              ---------- WEATHER IN WEATHER AREA 3 ----------");
    } else if (fromList(in)) {
        l.empty();
        l.add("            --------- WEATHER FOR DESTINATION AIRPORT ----------");
    }
    l.empty();
    // An ATIS heading with nothing after it, printed after random tries or with airports from the
    // list.
    if (in.randomtries > 0 || fromList(in))
        l.add("                           ATIS: ");
    l.weatherArea();
    if (fromList(in)) {
        l.elevation(in.destinationtitle, " ");
        l.position();
    }
    l.temperature(true);
    weatherBody(l, remembered, 0, in);
    if (remembered.stormshown == 1)
        l.add(thunderstormLine);
    l.visibility();
    // Area 3 is always the last area, so it always ends the document.
    l.closing(report);
    report.lines = l.take();
    return report;
}

}  // namespace

PrintedReportInputs printedReportInputs(const AppState& app, const AreaWindowValues& shared,
                                        const AreaAirportTexts& airports)
{
    PrintedReportInputs in;
    in.seasonname = shared.seasonname;
    in.unitlabel = shared.unitlabel;
    in.depatis = app.airportchoice.depatis;
    in.destatis = app.airportchoice.destatis;
    in.departuretitle = airports.departuretitle;
    in.destinationtitle = airports.destinationtitle;
    in.regionname = app.weather.current.regionname;
    in.airportsetting = app.settings.airportsetting;
    in.areasetting = app.settings.areasetting;
    in.cloudsetting = app.settings.cloudsetting;
    in.distancekm = app.weather.airports.distancekm;
    in.randomtries = app.airportchoice.randomtries;
    in.deplathemi = airports.deplathemi;
    return in;
}

PrintedReport areaReport(int area, const AreaBoxes& boxes, const AreaShown& remembered,
                         const PrintedReportInputs& in)
{
    Lines l(boxes, in);
    switch (area) {
    case 1:
        return area1Report(l, remembered, in);
    case 2:
        return area2Report(l, remembered, in);
    // Any number other than 1 and 2 gets area 3's report.
    default:
        return area3Report(l, remembered, in);
    }
}

std::vector<std::string> locationReport(const AreaBoxes& boxes, const PrintedReportInputs& in, bool thunderstorm)
{
    Lines l(boxes, in);
    l.add(weatherReportTitle);
    l.add("AIRPORT: " + l.T(38));
    l.temperature(false);
    l.empty();
    if (destinationArea(in)) {
        l.elevation(in.destinationtitle, "");
        l.position();
    }
    if (is(in.airportsetting, "a")) {
        l.add("    Airport elevation:" + l.T(35) + " " + l.unit() + "above MSL");
        l.position();
    }
    // The location window shows a coverage percent whatever the cloud setting, so that is
    // what its report prints.
    l.empty();
    l.winds();
    l.empty();
    // Location reports have no remembered values, so top and percent are parsed from boxes 27, 28
    // and 31.
    l.lowerClouds(Val(l.T(27)), Val(l.T(28)), 1, nullptr);
    l.empty();
    l.upperClouds(Val(l.T(31)));
    if (thunderstorm)
        l.add(thunderstormLine);
    l.visibility();
    // With one area a blank line ends the report instead of the closing line, and the document
    // stays open.
    if (is(in.areasetting, "a"))
        l.add(" ");
    return l.take();
}

// Stormy only when the location's lower type is exactly 10.
bool locationThunderstorm(const RouteLocation& location) { return location.lowertype == 10; }

void printAreaReport(PrintDocument& doc, const PrintedReport& report)
{
    printLines(doc, report.lines);
    if (report.endsDocument)
        doc.endDoc();
}

void printLocationReport(PrintDocument& doc, RunFlags& run, const std::vector<std::string>& lines)
{
    printLines(doc, lines);
    // The document stays open across location reports; this flag tells endLocationReports to end
    // it.
    run.printjobopen = 1;
}

void endLocationReports(PrintDocument& doc, const RunFlags& run)
{
    // Ends the document only if at least one location report was printed.
    if (run.printjobopen == 1)
        doc.endDoc();
}

}  // namespace zr
