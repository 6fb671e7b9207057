#include "platform/qt/application.h"

#include <QMessageBox>
#include <QMetaObject>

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

namespace {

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
    }
}

}  // namespace zr
