// The program never stays behind without a window: the main window's close box ends it as
// Exit does, and a program left without any visible window ends once the moment's events ran.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

#include "shell/main_window.h"
#include "tests/shell/demo_program.h"
#include "weather/area_window.h"

namespace zr {
namespace {

class ProgramEndTest : public ::testing::Test {
protected:
    DemoProgram p{"a"};
    TestApplication& app = testApplication();
    Form1* main = nullptr;

    void SetUp() override
    {
        app.resetProgramEnd();
        app.setForms(&p.forms);
        p.forms.add<Form1>([this] { return new Form1(p.state, p.ui, p.clock, *p.windows); });
        main = &p.forms.show<Form1>();
        main->Command1->click();  // GO! with one area shows the area-1 window
        ASSERT_TRUE(p.forms.isVisible<Form6>());
        QCoreApplication::processEvents();  // what earlier tests left behind runs now
    }
    void TearDown() override
    {
        app.setForms(nullptr);
        app.resetProgramEnd();
    }

    // Runs the event loop after step; the loop must end by itself. Gives its exit code.
    int runLoopAfter(const std::function<void()>& step)
    {
        bool stepped = false;
        QTimer::singleShot(0, &app, [&] {
            stepped = true;
            step();
        });
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [this] { app.exit(2); });
        safety.start(5000);
        const int code = app.exec();
        EXPECT_TRUE(stepped);
        return code;
    }
};

TEST_F(ProgramEndTest, TheMainWindowsCloseBoxEndsTheProgramWithItsAreaWindow)
{
    EXPECT_EQ(runLoopAfter([this] { main->close(); }), 0);
    EXPECT_TRUE(app.programEnded());
    processDeletions();
    EXPECT_FALSE(p.forms.isLoaded<Form6>());
    EXPECT_FALSE(p.forms.isLoaded<Form1>());
    EXPECT_TRUE(p.ui.shown.empty());
}

TEST_F(ProgramEndTest, AProgramLeftWithoutAVisibleWindowEnds)
{
    p.forms.unload<Form1>();  // as live mode's report window does
    EXPECT_EQ(runLoopAfter([this] { p.forms.find<Form6>()->Command1->click(); }), 0);
    EXPECT_TRUE(app.programEnded());
}

TEST_F(ProgramEndTest, ClosingAnAreaWindowLeavesTheMainWindowRunning)
{
    // The area window closes by its close box; the program goes on until Exit.
    EXPECT_EQ(runLoopAfter([this] {
                  p.forms.find<Form6>()->close();
                  QTimer::singleShot(50, main, [this] {
                      EXPECT_FALSE(app.programEnded());
                      EXPECT_TRUE(main->isVisible());
                      main->Command2->click();
                  });
              }),
              0);
    EXPECT_TRUE(app.programEnded());
}

}  // namespace
}  // namespace zr
