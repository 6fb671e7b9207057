/*
 * Scripts the message and input boxes for tests: every box is recorded in shown, and replies are
 * taken in order from the front of the answers and inputs queues.
 */
#include "platform/ui.h"

namespace zr {

Answer ScriptedUi::msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    shown.push_back({text, buttons, icon, title});
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    // With no scripted answer left, each button set gets its affirmative reply: Yes for YesNo and
    // YesNoCancel, Retry for RetryCancel, Ok otherwise.
    switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::RetryCancel:
        return Answer::Retry;
    default:
        return Answer::Ok;
    }
}

std::optional<std::string> ScriptedUi::inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& /*defaultText*/)
{
    shown.push_back({prompt, Buttons::OkCancel, Icon::None, title});
    // An empty queue answers like a cancelled box.
    if (inputs.empty())
        return std::nullopt;
    auto v = inputs.front();
    inputs.erase(inputs.begin());
    return v;
}

}  // namespace zr
