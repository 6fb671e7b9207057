// A Ui that lets a window show its new state before each message box about it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/ui.h"

namespace zr {

// Hands every message and input box on to ui after running show, so that a window shows its
// new state before a message about it appears.
class ShowFirstUi final : public Ui {
public:
    ShowFirstUi(Ui& ui, std::function<void()> show) : ui_(ui), show_(std::move(show)) {}
    Answer msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override
    {
        show_();
        return ui_.msgBox(text, buttons, icon, title);
    }
    Answer msgBoxUtf8(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override
    {
        show_();
        return ui_.msgBoxUtf8(text, buttons, icon, title);
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override
    {
        show_();
        return ui_.inputBox(prompt, title, defaultText);
    }
    void yield() override { ui_.yield(); }

private:
    Ui& ui_;
    std::function<void()> show_;
};

}  // namespace zr
