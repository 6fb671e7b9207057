/*
 * Tests how weather report files are read, from splitting bytes into lines, through choosing a
 * report layout, to importing, sorting and storing the kept lines. ReportLineReader and
 * splitReportLines break a string or a stream at CR LF, LF or CR. They return an over-long line as
 * an empty, marked line and stop at a byte or line limit. lineFormat and detectReportFormat choose
 * a layout from the first line that matches one, and keepReportLine and importReport filter the
 * lines for that layout and order them. loadrealweatherfile runs the whole path on an AppState and
 * writes temp.rwx, which workingCopyLine reads back by position; the last tests cover a missing
 * file and a failing rename.
 */
#include "airports/report_import.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>

#include <cerrno>

#include <sstream>

#include "airports/report_format.h"
#include "airports/report_lines.h"
#include "core/app_state.h"
#include "platform/binaryfile.h"
#include "tests/fixtures/kill_at_file_change.h"
#include "tests/fixtures/report_line_split.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

using Lines = std::vector<std::string>;

TEST(ReportLines, EveryCrLfLfOrCrEndsALineInAnyMix)
{
    // Each case gives the raw bytes, the lines expected from them, and whether the first line end
    // met is a bare LF.
    struct Case {
        const char* name;
        std::string bytes;
        bool firstEndIsLineFeed;  // the import shows its notice for such a file
        Lines lines;
    };
    // An LF followed by a CR is two ends with an empty line between them, whereas CR LF is one
    // end. The flag follows only the first end, so a CR LF file with later bare LFs stays false.
    const Case cases[] = {
        {"CrLf", "A Q1013\r\nB\r\n", false, {"A Q1013", "B"}},
        {"LfOnlyKeepsEveryCharacter", "A Q1013\nB Q1013\n", true, {"A Q1013", "B Q1013"}},
        {"CrOnly", "A\rB\r", false, {"A", "B"}},
        {"LastLineWithoutEnd", "A\r\nB", false, {"A", "B"}},
        {"BlankLinesStay", "A\r\n\r\nB\r\n", false, {"A", "", "B"}},
        {"LfBeforeTheFirstCr", "A\nB\r\nC\nD\r\n", true, {"A", "B", "C", "D"}},
        {"CrLfFileWithSomeBareLfs", "EDDF\r\nEDDM\nLOWW\r\nLSZH\n", false, {"EDDF", "EDDM", "LOWW", "LSZH"}},
        {"LfCrIsTwoEnds", "A\n\rB", true, {"A", "", "B"}},
        {"CrCrIsTwoEnds", "A\r\rB", false, {"A", "", "B"}},
        {"Empty", "", false, {}},
    };
    for (const Case& c : cases) {
        // The string form of the reader; next() returns false once the text is used up, so the
        // loop gathers every line.
        ReportLineReader reader(c.bytes);
        Lines lines;
        for (std::string line; reader.next(line);)
            lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(reader.firstEndIsLineFeed(), c.firstEndIsLineFeed) << c.name;
        // splitReportLines must give exactly the lines the reader gives, so both paths keep the
        // same line rules.
        EXPECT_EQ(splitReportLines(c.bytes), c.lines) << c.name;
    }
}

TEST(ReportLines, AStreamIsReadInBlocksWithLineEndsAcrossTheirBorders)
{
    // A CR LF split at every offset around the block size of the reader, and lines up to the
    // longest length running across the borders.
    for (std::size_t before : {65534u, 65535u, 65536u, 65537u, 131071u}) {
        std::string text;
        Lines expected;
        // Filler lines of 1000 letters are added while the distance left to `before` exceeds the
        // longest line length. One line of x's then pads exactly up to `before`, so it is never
        // over-long itself.
        while (before - text.size() > reportLineLengthLimit) {
            // The letter cycles a to z with the line index, so a line lost or doubled at a block
            // border changes the comparison.
            expected.push_back(std::string(1000, static_cast<char>('a' + expected.size() % 26)));
            text += expected.back() + "\r\n";
        }
        expected.push_back(std::string(before - text.size(), 'x'));
        // After the split CR LF come a bare LF, a bare CR and a final line of exactly the longest
        // length with no end, which the reader must still return whole from its last block.
        text += expected.back() + "\r\nB\nC\r" + std::string(reportLineLengthLimit, 'd');
        expected.insert(expected.end(), {"B", "C", std::string(reportLineLengthLimit, 'd')});
        // Guards the set-up itself: the CR LF must start exactly at the chosen offset, or the
        // border is not tested.
        ASSERT_EQ(text.find("\r\nB"), before);
        std::istringstream in(text);
        // The stream form reads in blocks, unlike the string form, which is why only it is tested
        // here.
        ReportLineReader reader(in, "test");
        Lines lines;
        for (std::string line; reader.next(line);)
            lines.push_back(line);
        EXPECT_EQ(lines, expected) << before;
    }
}

TEST(ReportLines, ALineLongerThanAReportLineComesOutEmptyAndMarked)
{
    const std::string longest(reportLineLengthLimit, 'L');
    // Starts like a report line but runs past the longest length, so length alone must decide that
    // it is over-long.
    const std::string tooLong = "EDDF 121150Z 24010KT " + std::string(reportLineLengthLimit, 'A');
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
        // One flag per returned line, read from overLong() right after each next() call.
        std::vector<bool> overLong;
    };
    // An over-long line comes out as an empty string with its flag set, and the next line reads
    // normally again. This holds when the line has no end and when it spans several stream blocks,
    // as the 200000-byte line does.
    const Case cases[] = {
        {"LongestIsKept", longest + "\r\nB\r\n", {longest, "B"}, {false, false}},
        {"OneMoreIsOverLong", longest + "L\r\nB\r\n", {"", "B"}, {true, false}},
        {"OverLongBetween", "A\n" + tooLong + "\nB\n", {"A", "", "B"}, {false, true, false}},
        {"OverLongLastWithoutEnd", "A\r\n" + tooLong, {"A", ""}, {false, true}},
        {"OverLongOverSeveralBlocks", std::string(200'000, 'A') + "\rB\r", {"", "B"}, {true, false}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.bytes);
        // Both readers must agree on lines and flags for every case.
        ReportLineReader fromText(c.bytes), fromStream(in, "test");
        for (ReportLineReader* reader : {&fromText, &fromStream}) {
            Lines lines;
            std::vector<bool> overLong;
            for (std::string line; reader->next(line);) {
                lines.push_back(line);
                overLong.push_back(reader->overLong());
            }
            EXPECT_EQ(lines, c.lines) << c.name;
            EXPECT_EQ(overLong, c.overLong) << c.name;
        }
        EXPECT_EQ(splitReportLines(c.bytes), c.lines) << c.name;
    }
}

TEST(ReportLines, AByteLimitEndsTheTextAndALineItCutsIsNotRead)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::uint64_t limit;
        Lines lines;
    };
    // With "AB\r\nCD\r\n", a limit of 4 ends right after the first CR LF, so only AB is read. A
    // limit of 6 cuts CD before its end, so CD is dropped. When the limit equals the text length,
    // the unended CD is the real end and is kept. A line already over-long where the limit cuts it
    // still yields its empty line.
    const Case cases[] = {
        {"LimitAtALineEnd", "AB\r\nCD\r\n", 4, {"AB"}},
        {"LimitInsideALine", "AB\r\nCD\r\n", 6, {"AB"}},
        {"LimitAtTheEnd", "AB\r\nCD", 6, {"AB", "CD"}},
        {"OverLongLineCutIsStillALine", "A\r" + std::string(reportLineLengthLimit + 10, 'x'), 1500, {"A", ""}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.bytes);
        ReportLineReader fromText(c.bytes, c.limit), fromStream(in, "test", c.limit);
        for (ReportLineReader* reader : {&fromText, &fromStream}) {
            Lines lines;
            for (std::string line; reader->next(line);)
                lines.push_back(line);
            EXPECT_EQ(lines, c.lines) << c.name;
        }
    }
}

TEST(ReportLines, ReadAtMostTheLimit)
{
    // The second argument limits lines, not bytes: a byte limit of 2 would stop after "a\r" and
    // give only "a", yet three lines are cut to two.
    EXPECT_EQ(splitReportLines("a\rb\rc\r", 2), (Lines{"a", "b"}));
}

TEST(ReportFormatDetection, TestsTheColumnsInOrder)
{
    struct Case {
        const char* line;
        // nullopt means the line matches no layout.
        std::optional<ReportFormat> format;
    };
    // Covers each layout with winds in knots and in metres per second, with and without gusts; a
    // date, markup and an empty line match none.
    const Case cases[] = {
        {"JFK SA 1150 25 SCT 250 BKN 7 180/62/55/2710/992", ReportFormat::SaFormat},
        {"EDDF 24010KT 9999 SCT030 15/10 Q1012", ReportFormat::MetarNoTimeFormat},
        {"121150 EDDF 24010KT 9999", ReportFormat::MetarTimePrefixFormat},
        {"EDDF 121150Z 24010KT 9999", ReportFormat::MetarTimeGroupFormat},
        {"EDDF 121150Z 24010G20KT 9999", ReportFormat::MetarTimeGroupFormat},
        {"KJFK 121151Z AUTO 31015KT", ReportFormat::MetarTimeGroupFormat},
        {"UUWW 22004MPS 5000", ReportFormat::MetarNoTimeFormat},
        {"272224 UUWW 22004MPS 5000", ReportFormat::MetarTimePrefixFormat},
        {"121150 EDDM 24010G25KT 9999", ReportFormat::MetarTimePrefixFormat},
        {"272224 UUWW 22004G10MPS 5000", ReportFormat::MetarTimePrefixFormat},
        {"UUWW 272224Z 22004MPS 5000", ReportFormat::MetarTimeGroupFormat},
        {"UUWW 272224Z 22004G10MPS 5000", ReportFormat::MetarTimeGroupFormat},
        {"2024/07/12 11:50", std::nullopt},
        {"<html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineFormat(c.line), c.format) << c.line;
}

TEST(ReportFormatDetection, FirstMatchingLineDecidesOnTheRepairedText)
{
    // The first two lines match nothing, so the third line picks the layout.
    FormatDetection third = detectReportFormat("<html>\nheader\nEDDF 121150Z 24010KT 9999\n");
    EXPECT_EQ(third.outcome, FormatDetection::Outcome::Found);
    EXPECT_EQ(third.format, ReportFormat::MetarTimeGroupFormat);
    // An LF-only download is read line by line, not as one long line.
    FormatDetection lf = detectReportFormat("2024/07/12 11:50\nEDDF 24010KT 9999\n");
    EXPECT_EQ(lf.format, ReportFormat::MetarNoTimeFormat);
    // No bytes at all gives Empty, while lines of which none match give NoReport.
    EXPECT_EQ(detectReportFormat("").outcome, FormatDetection::Outcome::Empty);
    EXPECT_EQ(detectReportFormat("no weather\r\nhere\r\n").outcome, FormatDetection::Outcome::NoReport);
}

TEST(ReportFormatDetection, AnOverLongLineMatchesNoLayoutAndOnlyTheFirstPartOfAFileIsRead)
{
    const std::string report = "EDDF 121150Z 24010KT 9999\r\n";
    // A report line padded beyond the longest report line is none.
    const std::string padded = "EDDF 121150Z 24010KT 9999 " + std::string(reportLineLengthLimit, 'A');
    // Padding past the longest line length makes a report-like line match nothing, but a normal
    // report line after it still decides.
    EXPECT_EQ(detectReportFormat(padded).outcome, FormatDetection::Outcome::NoReport);
    EXPECT_EQ(detectReportFormat(padded + "\n" + report).format, ReportFormat::MetarTimeGroupFormat);

    // 12001 lines of the longest length, the last a report line, are all read; a report line
    // behind a line as long as the part read is not.
    std::string longest;
    for (std::size_t n = 1; n < reportLineLimit; ++n)
        longest += std::string(reportLineLengthLimit, 'x') + "\r\n";
    // "EDDF 121150Z 24010KT 9999 " is 26 characters, so this line is exactly the longest length
    // and is the last line inside the line limit.
    longest += "EDDF 121150Z 24010KT 9999 " + std::string(reportLineLengthLimit - 26, 'A') + "\r\n";
    // A first line of detectionByteLimit bytes pushes the report line past the bytes detection
    // reads; hugeWithoutEnd is one byte over the limit with no line end.
    const std::string hugeFirst = std::string(detectionByteLimit, 'x') + "\r\n" + report;
    const std::string hugeWithoutEnd = std::string(detectionByteLimit + 1, 'x');
    for (const std::string* bytes : std::initializer_list<const std::string*>{&longest, &hugeFirst, &hugeWithoutEnd}) {
        TempFolder tmp;
        // Reading from a file and from a string must give the same outcome for each input.
        const FormatDetection fromFile = detectReportFileFormat(tmp.file("report.txt", *bytes));
        const FormatDetection fromText = detectReportFormat(*bytes);
        // Only the file of longest-length lines finds a report; the other two are NoReport.
        const auto outcome =
            bytes == &longest ? FormatDetection::Outcome::Found : FormatDetection::Outcome::NoReport;
        EXPECT_EQ(fromFile.outcome, outcome) << bytes->size();
        EXPECT_EQ(fromText.outcome, outcome) << bytes->size();
    }
}

TEST(ReportFormatDetection, AFileIsReadAsTheImportReadsIt)
{
    TempFolder tmp;
    struct Case {
        const char* contents;
        FormatDetection::Outcome outcome;
        ReportFormat format;
    };
    // When the outcome is Empty or NoReport, format stays SaFormat.
    const Case cases[] = {
        {"<html>\nheader\r\nEDDF 121150Z 24010KT 9999\n", FormatDetection::Outcome::Found,
         ReportFormat::MetarTimeGroupFormat},
        {"2024/07/12 11:50\rEDDF 24010KT 9999\r", FormatDetection::Outcome::Found, ReportFormat::MetarNoTimeFormat},
        {"no weather\r\nhere\r\n", FormatDetection::Outcome::NoReport, ReportFormat::SaFormat},
        {"", FormatDetection::Outcome::Empty, ReportFormat::SaFormat},
    };
    for (const Case& c : cases) {
        FormatDetection d = detectReportFileFormat(tmp.file("report.txt", c.contents));
        EXPECT_EQ(d.outcome, c.outcome) << c.contents;
        EXPECT_EQ(d.format, c.format) << c.contents;
    }
    // A missing path and a folder both throw FileError instead of returning an outcome.
    EXPECT_THROW(detectReportFileFormat(tmp.path() / "missing.txt"), FileError);
    EXPECT_THROW(detectReportFileFormat(tmp.path()), FileError);  // a folder
}

TEST(ReportImport, KeepRulesPerLayout)
{
    struct Case {
        const char* line;
        ReportFormat format;
        bool kept;
    };
    // A leading '<' is refused in every layout, and SaFormat keeps any other line. The other
    // layouts need the station and the wind group at their places. A blank station, a wind unit
    // cut short or KT too early refuses the line.
    const Case cases[] = {
        {"<pre>EDDF 24010KT", ReportFormat::MetarNoTimeFormat, false},
        {"<b>JFK SA 1150", ReportFormat::SaFormat, false},
        {"anything at all", ReportFormat::SaFormat, true},
        {"EDDF 24010KT 9999", ReportFormat::MetarNoTimeFormat, true},
        {"2024/07/12 11:50", ReportFormat::MetarNoTimeFormat, false},
        {"KTXX 9999", ReportFormat::MetarNoTimeFormat, false},  // KT before position 5
        {"121150 EDDF 24010KT", ReportFormat::MetarTimePrefixFormat, true},
        {"121150      24010KT", ReportFormat::MetarTimePrefixFormat, false},
        {"121150 EDDM 24010G25KT 9999", ReportFormat::MetarTimePrefixFormat, true},  // a gust
        {"121150      24010G25KT", ReportFormat::MetarTimePrefixFormat, false},
        {"EDDM 24010KT 9999", ReportFormat::MetarTimeGroupFormat, true},
        {"LOWW 121150Z 24010KT", ReportFormat::MetarTimeGroupFormat, true},
        {"     121150Z 24010KT", ReportFormat::MetarTimeGroupFormat, false},
        {"KJFK 121151Z AUTO", ReportFormat::MetarTimeGroupFormat, true},
        // Winds in metres per second where the layouts look for KT.
        {"UUWW 22004MPS 5000", ReportFormat::MetarNoTimeFormat, true},
        {"272224 UUWW 22004MPS", ReportFormat::MetarTimePrefixFormat, true},
        {"272224 UUWW 22004G10MPS", ReportFormat::MetarTimePrefixFormat, true},
        {"UUWW 272224Z 22004MPS 5000", ReportFormat::MetarTimeGroupFormat, true},
        {"UUWW 272224Z 22004G10MPS", ReportFormat::MetarTimeGroupFormat, true},
        {"UUWW 272224Z 22004MP", ReportFormat::MetarTimeGroupFormat, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepReportLine(c.line, c.format), c.kept) << c.line;
}

TEST(ReportImport, StationOrderAddressesLinesAndKeepsDuplicates)
{
    // A bare-LF file whose header line matches no keep rule, with two EDDF lines out of time
    // order.
    const std::string file = "0000 header\n"
                             "121150 LOWW 24010KT 9999 Q1013\n"
                             "120950 EDDF 24010KT 9999 Q1015\n"
                             "121050 EDDF 24010KT 9999 Q1012\n";
    int shown = 0, closed = 0;
    // The two callbacks count how often the import shows and closes its notice; this LF-only file
    // shows it once and closes it once.
    ImportedReport r = importReport(file, ReportFormat::MetarTimePrefixFormat,
                                    {[&] { ++shown; }, [&] { ++closed; }});
    // Stations are listed in sorted order, and a station with two kept lines appears twice.
    EXPECT_EQ(r.stations, (Lines{"EDDF", "EDDF", "LOWW"}));
    EXPECT_EQ(r.lines, (Lines{"120950 EDDF 24010KT 9999 Q1015", "121050 EDDF 24010KT 9999 Q1012",
                              "121150 LOWW 24010KT 9999 Q1013"}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
    // workingCopyText puts CR LF after every line, including the last.
    EXPECT_EQ(workingCopyText(r.lines), "120950 EDDF 24010KT 9999 Q1015\r\n121050 EDDF 24010KT 9999 Q1012\r\n"
                                        "121150 LOWW 24010KT 9999 Q1013\r\n");
}

TEST(ReportImport, StationsWithAGustAreListedInTheTimeInFrontLayout)
{
    // Markup lines are dropped, while a knot gust and a metres-per-second gust are both kept in
    // the time-in-front layout.
    const std::string file = "<pre>\r\n"
                             "121150 EDDM 24010G25KT 9999 FEW030 12/08 Q1013\r\n"
                             "121150 LOWW 24010KT 9999 FEW030 12/08 Q1013\r\n"
                             "121150 EDDF 31015G25MPS 9999 FEW030 12/08 Q1013\r\n"
                             "</pre>\r\n";
    const FormatDetection detection = detectReportFormat(file);
    EXPECT_EQ(detection.outcome, FormatDetection::Outcome::Found);
    EXPECT_EQ(detection.format, ReportFormat::MetarTimePrefixFormat);
    const ImportedReport r = importReport(file, ReportFormat::MetarTimePrefixFormat);
    EXPECT_EQ(r.stations, (Lines{"EDDF", "EDDM", "LOWW"}));
    // A file whose every station reports a gust is a report file of this layout as well.
    const FormatDetection gusts = detectReportFormat("121150 EDDM 24010G25KT 9999 FEW030 12/08 Q1013\r\n");
    EXPECT_EQ(gusts.outcome, FormatDetection::Outcome::Found);
    EXPECT_EQ(gusts.format, ReportFormat::MetarTimePrefixFormat);
}

TEST(ReportImport, LinesOfOneStationAreOrderedByTheirWholeText)
{
    // The file gives each station's lines latest first; the list holds them in text order.
    const std::string file = "121250 LOWW 24010KT 9999 Q1013\r\n"
                             "121150 EDDF 24010KT 9999 Q1015\r\n"
                             "121150 LOWW 24010KT 9999 Q1014\r\n"
                             "120950 EDDF 24010KT 9999 Q1012\r\n";
    ImportedReport r = importReport(file, ReportFormat::MetarTimePrefixFormat);
    EXPECT_EQ(r.stations, (Lines{"EDDF", "EDDF", "LOWW", "LOWW"}));
    EXPECT_EQ(r.lines, (Lines{"120950 EDDF 24010KT 9999 Q1012", "121150 EDDF 24010KT 9999 Q1015",
                              "121150 LOWW 24010KT 9999 Q1014", "121250 LOWW 24010KT 9999 Q1013"}));
    // Without a time in front, lines of one station sort by their text, so the 18005 wind comes
    // before 24010.
    const std::string sameTime = "EDDF 24010KT 9999 Q1015\r\nEDDF 18005KT 9999 Q1015\r\n";
    EXPECT_EQ(importReport(sameTime, ReportFormat::MetarNoTimeFormat).lines,
              (Lines{"EDDF 18005KT 9999 Q1015", "EDDF 24010KT 9999 Q1015"}));
}

TEST(ReportImport, CrLfFilesShowNoNoticeAndBlankLinesAndMarkupAreLeftOut)
{
    int shown = 0;
    // A CR LF file never calls the notice callback, so an empty close callback is accepted; the
    // blank line and both markup lines are left out.
    ImportedReport r = importReport("<html>\r\n\r\nEDDF 24010KT Q1013\r\n</html>\r\n", ReportFormat::MetarNoTimeFormat,
                                    {[&] { ++shown; }, {}});
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(r.lines, (Lines{"EDDF 24010KT Q1013"}));
}

TEST(ReportImport, LinesLongerThanAReportLineAreLeftOutInEveryLayout)
{
    // "EDDF 121150Z 24010KT " is 21 characters, so longest is exactly the longest line length and
    // tooLong is one more.
    const std::string longest = "EDDF 121150Z 24010KT " + std::string(reportLineLengthLimit - 21, 'A');
    const std::string tooLong = longest + "A";
    // Mixes CR LF, a bare LF and a final over-long line without an end, so each way of ending an
    // over-long line is covered.
    const std::string file = "LOWW 121150Z 24010KT 9999\r\n" + tooLong + "\r\n" + longest + "\n" + tooLong;
    for (ReportFormat format : {ReportFormat::SaFormat, ReportFormat::MetarNoTimeFormat,
                                ReportFormat::MetarTimeGroupFormat}) {
        ImportedReport r = importReport(file, format);
        // Both over-long lines are gone, and EDDF sorts before LOWW.
        EXPECT_EQ(r.lines, (Lines{longest, "LOWW 121150Z 24010KT 9999"})) << static_cast<int>(format);
    }
    // The time-in-front layout drops its 5000-character line the same way.
    const std::string prefix = "121150 EDDF 24010KT " + std::string(5000, 'A') + "\n121150 LOWW 24010KT\n";
    EXPECT_EQ(importReport(prefix, ReportFormat::MetarTimePrefixFormat).lines, (Lines{"121150 LOWW 24010KT"}));
}

TEST(ReportImport, KeepsAtMostTheLimit)
{
    std::string file;
    // 12005 identical lines are all kept by the rules, so only the line limit caps the result.
    for (int i = 0; i < 12005; ++i)
        file += "EDDF 24010KT\r\n";
    EXPECT_EQ(importReport(file, ReportFormat::MetarNoTimeFormat).lines.size(), reportLineLimit);
}

class LoadRealWeatherFile : public ::testing::Test {
protected:
    TempFolder tmp;
    AppState state;
    // The program folder is the temp folder, so temp.rwx is written there and the test can read
    // it.
    void SetUp() override { state.programfolder = tmp.path(); }
};

TEST_F(LoadRealWeatherFile, WritesTheWorkingCopyOnceARun)
{
    tmp.file("wx/first.txt", "LOWW 24010KT\nEDDF 24010KT\n");
    tmp.file("wx/second.txt", "KJFK 24010KT\n");
    state.report.reportfile = tmp.path() / "wx" / "first.txt";
    state.report.reportformat = ReportFormat::MetarNoTimeFormat;
    // The LF-only file is stored with CR LF and sorted stations, and reportimported becomes 1.
    loadrealweatherfile(state);
    EXPECT_EQ(state.run.reportimported, 1);
    EXPECT_EQ(state.report.stations, (Lines{"EDDF", "LOWW"}));
    EXPECT_EQ(tmp.read("temp.rwx"), "EDDF 24010KT\r\nLOWW 24010KT\r\n");

    // A second file in the same run leaves the first import.
    state.report.reportfile = tmp.path() / "wx" / "second.txt";
    // reportimported is already set, so a second file in the same run changes neither the stations
    // nor temp.rwx.
    loadrealweatherfile(state);
    EXPECT_EQ(state.report.stations, (Lines{"EDDF", "LOWW"}));
    EXPECT_EQ(tmp.read("temp.rwx"), "EDDF 24010KT\r\nLOWW 24010KT\r\n");
}

TEST_F(LoadRealWeatherFile, AFileWhoseLineEndsChangeKeepsEveryStation)
{
    tmp.file("wx/mixed.txt", "LOWW 24010KT\r\nEDDF 24010KT\nLSZH 24010KT\r\nKJFK 24010KT\nEDDM 24010KT");
    state.report.reportfile = tmp.path() / "wx" / "mixed.txt";
    state.report.reportformat = ReportFormat::MetarNoTimeFormat;
    loadrealweatherfile(state);
    EXPECT_EQ(state.report.stations, (Lines{"EDDF", "EDDM", "KJFK", "LOWW", "LSZH"}));
    EXPECT_EQ(tmp.read("temp.rwx"),
              "EDDF 24010KT\r\nEDDM 24010KT\r\nKJFK 24010KT\r\nLOWW 24010KT\r\nLSZH 24010KT\r\n");
}

TEST_F(LoadRealWeatherFile, AStationsLineIsReadFromTheWorkingCopyByItsPosition)
{
    // The third line is one character over the longest length, so reading it by position yields an
    // empty string.
    tmp.file("temp.rwx", "EDDF 24010KT\r\nLOWW 24010KT\r\n" + std::string(reportLineLengthLimit + 1, 'A') +
                             "\r\nLSZH 24010KT\r\n");
    EXPECT_EQ(workingCopyLine(state, 0), "EDDF 24010KT");
    EXPECT_EQ(workingCopyLine(state, 1), "LOWW 24010KT");
    EXPECT_EQ(workingCopyLine(state, 2), "");  // longer than a report line
    EXPECT_EQ(workingCopyLine(state, 3), "LSZH 24010KT");
    // A position past the last line gives an empty string, as does any position once the file is
    // removed.
    EXPECT_EQ(workingCopyLine(state, 4), "");
    std::filesystem::remove(tmp.path() / "temp.rwx");
    EXPECT_EQ(workingCopyLine(state, 0), "");
}

TEST_F(LoadRealWeatherFile, AMissingFileIsAFileErrorAndImportsNothing)
{
    state.report.reportfile = tmp.path() / "missing.txt";
    // The error comes before anything is stored: the counter stays 0 and no working copy is
    // created.
    EXPECT_THROW(loadrealweatherfile(state), FileError);
    EXPECT_EQ(state.run.reportimported, 0);
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "temp.rwx"));
}

// The working copy cannot be written (its rename fails): a FileError, which the picker shows,
// and nothing imported; the working copy of the last import stays.
TEST_F(LoadRealWeatherFile, AWorkingCopyTheSystemFailsIsAFileErrorAndImportsNothing)
{
    tmp.file("wx/first.txt", "LOWW 24010KT\n");
    tmp.file("temp.rwx", "EDDF 24010KT\r\n");
    state.report.reportfile = tmp.path() / "wx" / "first.txt";
    state.report.reportformat = ReportFormat::MetarNoTimeFormat;
    // Runs the load while the listed rename calls fail with EIO, and reports as text whether a
    // FileError was caught and what the counter then held.
    const FailedCallRun run = runWithFailingCall(
        [&] {
            try {
                loadrealweatherfile(state);
            } catch (const FileError&) {
                return "file error, imported " + std::to_string(state.run.reportimported);
            }
            return std::string("imported");
        },
        {SYS_rename, SYS_renameat, SYS_renameat2}, 1, EIO);
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(run.result, "file error, imported 0");
    // The new copy would replace temp.rwx only by the rename, so when the rename fails the earlier
    // working copy keeps its bytes.
    EXPECT_EQ(tmp.read("temp.rwx"), "EDDF 24010KT\r\n");
}

}  // namespace
}  // namespace zr
