/*
 * Tests the library link's lazy loading against an empty temporary folder and a partial library
 * folder: nothing is loaded or shown until a routine is called, a missing library gives one
 * critical message and fallback values, and each missing routine is reported once while the bound
 * ones keep working.
 */
#include "live/library_link.h"

#include <gtest/gtest.h>

#include "platform/ui.h"
#include "tests/fixtures/scripted_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace zr {
namespace {

TEST(LibraryLink, NothingIsLoadedBeforeTheFirstCall)
{
    ScriptedUi ui;
    TempFolder empty;
    LibraryLink link(empty.path(), ui);
    EXPECT_FALSE(link.loaded());
    EXPECT_EQ(link.libraryPath(), empty.path() / "libORVALINK.so");
    EXPECT_TRUE(ui.shown.empty());
}

TEST(LibraryLink, MissingLibraryIsReportedOnceAndReadsAsNoSimulator)
{
    ScriptedUi ui;
    TempFolder empty;
    LibraryLink link(empty.path(), ui);
    // Without the library, reads return 1.0, updates 1 and the wait 0, and the five calls together
    // show just one message.
    EXPECT_EQ(link.get_curr_lat(), 1.0);
    EXPECT_EQ(link.get_TAS(), 1.0);
    EXPECT_EQ(link.upd_visib(5), 1);
    EXPECT_EQ(link.upd_temps(0, 59, 3000, 41, 6000, 30, 9000, 20, 1013), 1);
    EXPECT_EQ(link.sleep_secs(0), 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string& text = ui.shown[0].text;
    EXPECT_NE(text.find("ORVALINK could not be loaded from " + (empty.path() / "libORVALINK.so").string()),
              std::string::npos)
        << text;
    EXPECT_EQ(ui.shown[0].icon, Icon::Critical);
    EXPECT_EQ(ui.shown[0].title, "ZIRRAK");
    EXPECT_FALSE(link.loaded());
}

TEST(LibraryLink, BindsEachRoutineByNameAndReportsAMissingOneOnce)
{
    ScriptedUi ui;
    LibraryLink link(PARTIAL_LIBRARY_FOLDER, ui);
    EXPECT_EQ(link.get_alt(), 1234.5);
    EXPECT_TRUE(link.loaded());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(link.sleep_secs(3), 7);  // the library's own wait is the one called

    // upd_visib is called twice but reported once; get_curr_lat adds a second message, so two in
    // all.
    EXPECT_EQ(link.upd_visib(5), 1);
    EXPECT_EQ(link.upd_visib(6), 1);
    EXPECT_EQ(link.get_curr_lat(), 1.0);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_NE(ui.shown[0].text.find("has no routine upd_visib"), std::string::npos) << ui.shown[0].text;
    EXPECT_NE(ui.shown[1].text.find("has no routine get_curr_lat"), std::string::npos) << ui.shown[1].text;
    EXPECT_EQ(link.get_alt(), 1234.5);  // the bound routines go on working
}

}  // namespace
}  // namespace zr
