#include "platform/qt/application.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QMessageBox>
#include <QMetaObject>
#include <QShortcutEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "platform/cp1252.h"
#include "platform/qt/form_registry.h"
#include "platform/qt/qt_ui.h"
#include "platform/system_reason.h"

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

// A button's accelerator clicks it at once. Qt would press it and release it 100 ms later from
// a timer, which a busy handler reaches only at its next yield but one: the live run would send
// a whole further pass after Stop or Exit was pressed from the keyboard. False when the event
// is not a button's own accelerator, or the letter is shared and only moves the focus.
bool clickOnAccelerator(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::Shortcut)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (button == nullptr || shortcut->isAmbiguous() || shortcut->key() != button->shortcut())
        return false;
    if (button->isCheckable() && (button->focusPolicy() & Qt::TabFocus))
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}

}  // namespace

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        if (clickOnAccelerator(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    } catch (const ProgramEnd&) {
        endWith(nullptr);
    } catch (const std::exception& e) {
        endWith(failureText(e).c_str());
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
        endWith(failureText(e).c_str());
    } catch (...) {
        endWith(unknownError);
    }
}

}  // namespace zr
