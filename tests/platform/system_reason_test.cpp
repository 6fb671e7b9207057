/*
 * Tests that systemReason and failureText give English system reasons under the "C" locale and
 * under locales with a comma decimal separator. Each loop switches the locale with ScopedLocale
 * for one pass.
 */
#include "platform/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ios>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/fixtures/test_locales.h"

namespace zr {
namespace {

// The program's messages are English; the system's reason in them is too, whatever the locale
// (whose messages a translated system gives in its own language).
TEST(SystemReason, IsEnglishUnderEveryLocale)
{
    ZR_NEED_LOCALES(commaLocales);
    for (const std::string& name : cAndCommaLocales) {
        SCOPED_TRACE(name);
        ScopedLocale locale(name);
        ASSERT_TRUE(locale.switched());
        // A raw errno value and a system or generic error_code both give the same English text.
        EXPECT_EQ(systemReason(EACCES), "Permission denied");
        EXPECT_EQ(systemReason(EPERM), "Operation not permitted");
        EXPECT_EQ(systemReason(std::make_error_code(std::errc::no_such_file_or_directory)),
                  "No such file or directory");
        EXPECT_EQ(systemReason(std::error_code(EIO, std::system_category())), "Input/output error");
    }
}

TEST(SystemReason, ACodeOfAnotherCategoryGivesItsOwnText)
{
    const std::error_code stream = std::make_error_code(std::io_errc::stream);
    // A code outside the system and generic categories gives its own message() text.
    EXPECT_EQ(systemReason(stream), stream.message());
}

TEST(SystemReason, AFailureTextKeepsItsOwnWordsAndPutsTheReasonInEnglish)
{
    // A plain runtime_error keeps its what() text unchanged.
    EXPECT_EQ(failureText(std::runtime_error("value does not fit a long")), "value does not fit a long");
    ZR_NEED_LOCALES(commaLocales);
    for (const std::string& name : commaLocales) {
        SCOPED_TRACE(name);
        ScopedLocale locale(name);
        ASSERT_TRUE(locale.switched());
        // A system_error gives its own words, then ": ", then the English reason.
        EXPECT_EQ(failureText(std::system_error(std::make_error_code(std::errc::no_space_on_device), "cannot write")),
                  "cannot write: No space left on device");
    }
}

}  // namespace
}  // namespace zr
