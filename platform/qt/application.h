// The Qt application: ends the program when a handler throws ProgramEnd, so that no
// exception travels through Qt.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include <QApplication>

#include "platform/ui.h"

namespace zr {

class FormRegistry;

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // The windows to close at program end.
    void setForms(FormRegistry* forms) { forms_ = forms; }
    FormRegistry* forms() const { return forms_; }

    // Unloads every window and leaves the event loop (also when it has not started yet).
    void endProgram();
    bool programEnded() const { return ended_; }

    // Called when the program hides or unloads a window: once the events of the moment have
    // run, a running program without any visible window ends, so that it never stays
    // behind unseen.
    void windowHidden();

    // Last guard for events delivered straight to a window's event functions.
    bool notify(QObject* receiver, QEvent* event) override;

    static Application* instance();

protected:
    bool ended_ = false;

private:
    void endWhenNoWindowShows();

    FormRegistry* forms_ = nullptr;
};

// Runs one event handler: ProgramEnd ends the program; any other failure, of whatever kind,
// is shown as a run-time error ("Run-time error: " and its text) and ends the program too.
void runHandler(const std::function<void()>& handler);

// Wraps a handler for QObject::connect.
template <class Fn>
auto handler(Fn fn)
{
    return [fn = std::move(fn)]() mutable { runHandler(fn); };
}

}  // namespace zr
