#include "platform/qt/application.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "platform/cp1252.h"
#include "platform/qt/form_registry.h"
#include "platform/qt/qt_ui.h"

namespace zr {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application* Application::instance() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

void Application::endProgram()
{
    ended_ = true;
    if (forms_)
        forms_->unloadAll();
    closeAllWindows();
    // Queued, so that a program end before the event loop runs still ends it.
    QMetaObject::invokeMethod(this, &QCoreApplication::quit, Qt::QueuedConnection);
}

void Application::windowHidden()
{
    QTimer::singleShot(0, this, [this] { endWhenNoWindowShows(); });
}

void Application::endWhenNoWindowShows()
{
    // Only a running program is ended: before its event loop starts (and in tests that drive
    // windows without one) windows come and go freely.
    if (ended_ || QThread::currentThread()->loopLevel() == 0)
        return;
    for (QWidget* w : topLevelWidgets())
        if (w->isVisible())
            return;
    endProgram();
}

namespace {

// What the run-time error names when the failure carries no text of its own.
constexpr const char* unknownError = "unknown error";

void endWith(const char* error)
{
    if (error) {
        auto box = makeMessageBox(std::string("Run-time error: ") + utf8ToCp1252(error), Buttons::Ok,
                                  Icon::Critical, defaultTitle);
        box->exec();
    }
    if (Application* app = Application::instance())
        app->endProgram();
    else
        QCoreApplication::quit();
}

}  // namespace

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramEnd&) {
        endWith(nullptr);
    } catch (const std::exception& e) {
        endWith(e.what());
    } catch (...) {
        endWith(unknownError);
    }
    return true;
}

void runHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const ProgramEnd&) {
        endWith(nullptr);
    } catch (const std::exception& e) {
        endWith(e.what());
    } catch (...) {
        endWith(unknownError);
    }
}

}  // namespace zr
