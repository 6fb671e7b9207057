/*
 * Checks how agreementText turns the licence file into the text shown, and how readLicenceFile
 * loads it. An ordinary line becomes its own paragraph, with a newline before and after it, so
 * "First\r\nSecond\r\n" shows as "\nFirst\n\nSecond\n". A line whose first byte is the mark loses
 * the mark and joins the paragraph above on a line of its own; the mark anywhere else is kept. CR
 * LF, LF and CR each end a line, and a line end at the very end adds no empty paragraph.
 */
#include "setup/licence_text.h"

#include <gtest/gtest.h>

#include "platform/programfolder.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

struct AgreementCase {
    const char* name;
    std::string file;
    std::string shown;
};

void PrintTo(const AgreementCase& c, std::ostream* os) { *os << c.name; }

class AgreementLines : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(AgreementLines, ShowsParagraphsAndContinuations)
{
    EXPECT_EQ(agreementText(GetParam().file), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    , AgreementLines,
    ::testing::Values(
        AgreementCase{"TwoOrdinaryLinesHaveAnEmptyLineBetween", "First\r\nSecond\r\n", "\nFirst\n\nSecond\n"},
        AgreementCase{"ContinuationGoesOnTheNextLineWithoutItsMark", "First\r\n\xFCsecond\r\nThird",
                      "\nFirst\nsecond\n\nThird\n"},
        AgreementCase{"ContinuationAsFirstLine", "\xFC" "alone", "alone\n"},
        AgreementCase{"MarkOnlyInTheFirstPlaceCounts", "a \xFC b", "\na \xFC b\n"},
        AgreementCase{"AnEmptyLineIsAnEmptyParagraph", "a\n\nb", "\na\n\n\n\nb\n"},
        AgreementCase{"LfAndCrLineEndsToo", "a\nb\rc", "\na\n\nb\n\nc\n"},
        AgreementCase{"EmptyFileShowsNothing", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Agreement, TakesAtMost500Lines)
{
    std::string file;
    for (int i = 1; i <= 503; ++i)
        file += "line " + std::to_string(i) + "\r\n";
    std::string shown = agreementText(file);
    EXPECT_NE(shown.find("\nline 500\n"), std::string::npos);
    EXPECT_EQ(shown.find("line 501"), std::string::npos);
}

TEST(Agreement, AMissingFileReadsAsNone)
{
    TempFolder t;
    EXPECT_FALSE(readLicenceFile(t.path() / "zlicense.txt").has_value());
    EXPECT_FALSE(readLicenceFile(t.path()).has_value());  // a folder is no file
    // The content comes back byte for byte, mark byte included, with no conversion.
    EXPECT_EQ(readLicenceFile(t.file("zlicense.txt", "a\xFC")), std::optional<std::string>("a\xFC"));
}

// The text the build puts beside the program: Windows-1252 with CR LF, and continuation lines.
TEST(Agreement, TheBuildsLicenceTextIsWindowsTextWithContinuations)
{
    std::optional<std::string> file = readLicenceFile(programFolder() / "zlicense.txt");
    ASSERT_TRUE(file.has_value());
    // At least one continuation in the real file starts with a dash right after a CR LF.
    EXPECT_NE(file->find("\r\n\xFC-"), std::string::npos);
    for (std::size_t i = 0; i < file->size(); ++i) {
        if ((*file)[i] == '\n') {
            EXPECT_EQ((*file)[i - 1], '\r');
        }
    }
    EXPECT_EQ(file->find("\xC3"), std::string::npos);  // no UTF-8 left
    std::string shown = agreementText(*file);
    // rfind from position 0 can only match at the start, so the shown text must begin with the
    // title paragraph.
    EXPECT_EQ(shown.rfind("\nZIRRAK 2.6 - LICENCE AGREEMENT\n", 0), 0u);
    EXPECT_NE(shown.find(":\n- it copies"), std::string::npos);
}

}  // namespace
}  // namespace zr
