/*
 * Builds the demo real-weather report files in memory and writes them, along with an airport-name
 * file, into a simulator folder and a program folder. demoReportFiles pairs each file's bytes with
 * its layout and with the station list its import is expected to give. writeDemoReports writes
 * them through writeFile into WEATHER. joined and nameRecord build the report text and the
 * fixed-width name records.
 */
#include "tools/makedemo/report_files.h"

#include "tools/makedemo/file_writing.h"

namespace fs = std::filesystem;

namespace zr::fixtures {

namespace {

// Every line gets the ending, the last one too, so each file ends in a line break.
std::string joined(const std::vector<std::string>& lines, const std::string& end)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

std::string nameRecord(std::string code, std::string name)
{
    // resize both pads and cuts, so the code becomes exactly 4 bytes and the name 19. With the 7
    // spaces that makes a 30-byte record: "KALD", then "Alder Field" with eight spaces, then seven
    // spaces.
    code.resize(4, ' ');
    name.resize(19, ' ');
    return code + name + std::string(7, ' ');
}

}  // namespace

std::vector<ReportFile> demoReportFiles()
{
    // Each expected station list is sorted and names each station once, whatever order the file
    // uses. metar.rwx repeats its date line but lists each station only once. The SA stations are
    // three letters padded with a space to four.
    std::vector<ReportFile> files;
    // Day, hour and minute after the station; gusts, AUTO, CAVOK, RVR, NSC, fractions of a
    // mile, remarks and trend groups; saved with bare line feeds.
    files.push_back({"metar_time.txt",
                     joined({"Real weather reports 2026/12/16 12:00 UTC",
                             "KALD 161150Z 24010KT 9999 FEW030 BKN045 12/08 Q1013 NOSIG",
                             "CEDL 161150Z 31015G25KT 4000 -SN BKN008 OVC015 M05/M07 Q0998 BECMG 2000 SN",
                             "DUNE 161150Z VRB03KT CAVOK 28/18 Q1016",
                             "ELMV 161150Z 20012KT 170V240 0800 R27/0550N FG VV002 M01/M02 Q1021",
                             "KJFK 161151Z AUTO 31015G25KT 1 1/2SM -RA BR BKN008 OVC015 05/03 A2992 RMK AO2 SLP135",
                             "KSEA 161153Z 00000KT 10SM CLR 15/03 A3012",
                             "KBOS 161154Z 09004KT 1/16SM FG VV001 08/08 A2990",
                             "EGLL 161150Z 27008KT 9000 NSC 18/09 Q1015",
                             "LOWW 161150Z 24005KT 9999 SCT040 OVC100 10/04 Q1009 TEMPO BKN010"},
                            "\n"),
                     ReportFormat::MetarTimeGroupFormat,
                     {"CEDL", "DUNE", "EGLL", "ELMV", "KALD", "KBOS", "KJFK", "KSEA", "LOWW"}});
    // No time in the reports: date lines stand between them.
    files.push_back({"metar.rwx",
                     joined({"2026/12/16 11:50", "KALD 24010KT 9999 SCT030 15/10 Q1012",
                             "CEDL 31015G25KT 3000 BKN010 M02/M04 Q1002", "2026/12/16 11:50",
                             "ELMV 18005KT 9999 FEW040 22/12 Q1019", "DUNE 09012KT CAVOK 30/20 Q1014"},
                            "\r\n"),
                     ReportFormat::MetarNoTimeFormat,
                     {"CEDL", "DUNE", "ELMV", "KALD"}});
    // A web page; the time in front of the station, the stations not in the order of their times.
    files.push_back({"metar_daytime.htm",
                     joined({"<html><head><title>Weather</title></head><body><pre>",
                             "161150 LOWW 24010KT 9999 FEW030 BKN045 12/08 Q1013",
                             "160950 KALD 24010KT 9999 SCT030 15/10 Q1012",
                             "161050 CEDL 31015KT 3000 -SN OVC010 M02/M04 Q1002",
                             "161120 ELMV 20008KT 8000 BKN020 16/11 Q1017", "161150 DUNE 09012KT CAVOK 30/20 Q1014",
                             "</pre></body></html>"},
                            "\r\n"),
                     ReportFormat::MetarTimePrefixFormat,
                     {"CEDL", "DUNE", "ELMV", "KALD", "LOWW"}});
    // SA reports: heights before the cover words, the slash group of pressure, temperature (F),
    // dew point, wind and altimeter.
    files.push_back({"sa.txt",
                     joined({"ALD SA 1150 25 SCT 250 BKN 7 180/62/55/2710/992",
                             "EDL SA 1150 M12 OVC 1/2F 103/28/25/3614/962",
                             "UNE SA 1150 CLR 15 900/85/70/0905/990",
                             "LMV SA 1150 E30 BKN 15+ 052/70/60/E2715G25/001"},
                            "\r\n"),
                     ReportFormat::SaFormat,
                     {"ALD ", "EDL ", "LMV ", "UNE "}});
    return files;
}

std::string demoAirportNames()
{
    // These are ten records, 300 bytes in all. EDDF appears in no report file, and the SA file's
    // codes are not named here.
    return nameRecord("KALD", "Alder Field") + nameRecord("CEDL", "Cedar Lake") + nameRecord("DUNE", "Dune Strip") +
           nameRecord("ELMV", "Elm Valley") + nameRecord("LOWW", "Wien Schwechat") +
           nameRecord("EDDF", "Frankfurt Main") + nameRecord("EGLL", "London Heathrow") +
           nameRecord("KJFK", "New York Kennedy") + nameRecord("KSEA", "Seattle Tacoma") +
           nameRecord("KBOS", "Boston Logan");
}

void writeDemoReports(const fs::path& simFolder, const fs::path& programFolder)
{
    fs::create_directories(simFolder / "WEATHER");
    // The report files are overwritten on every run.
    for (const ReportFile& file : demoReportFiles())
        writeFile(simFolder / "WEATHER" / file.name, file.contents);
    // The name file goes into the program folder, not the simulator folder, and an existing one is
    // left as it is.
    const fs::path names = programFolder / "airporta.zda";
    if (!fs::exists(names))
        writeFile(names, demoAirportNames());
}

}  // namespace zr::fixtures
