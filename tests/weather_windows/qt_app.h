// The one Qt application of the weather window tests (headless with QT_QPA_PLATFORM=offscreen).
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "platform/qt/application.h"

namespace zr {

inline Application& testApplication()
{
    static int argc = 1;
    static char name[] = "weather_window_tests";
    static char* argv[] = {name, nullptr};
    static Application* app = new Application(argc, argv);  // lives for the whole test program
    return *app;
}

// Runs the deletions that unloading windows leaves for the event loop.
inline void processDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace zr
