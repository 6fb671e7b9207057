// Message and input boxes, as an interface the logic calls (the windows implement it).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zr {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

// The program's default title of message boxes.
inline constexpr const char* defaultTitle = "ZIRRAK";
// The title of the messages that name the program with its version.
inline constexpr const char* versionTitle = "ZIRRAK (Version 2.6)";

// Texts are Windows-1252, as the system holds them.
class Ui {
public:
    virtual ~Ui() = default;
    virtual Answer msgBox(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                          const std::string& title = defaultTitle) = 0;
    // nullopt when the user cancels.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText = "") = 0;
    // Lets the event loop handle what is pending, then returns.
    virtual void yield() {}
};

// Answers from a script and records every box it was asked to show (tests).
class ScriptedUi : public Ui {
public:
    struct Shown {
        std::string text;
        Buttons buttons;
        Icon icon;
        std::string title;
    };
    std::vector<Shown> shown;
    std::vector<Answer> answers;            // taken in order; Ok / first button when empty
    std::vector<std::optional<std::string>> inputs;  // taken in order; nullopt (cancel) when empty
    int yields = 0;

    Answer msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void yield() override { ++yields; }
};

// Thrown to end the program from inside a handler; the event dispatch catches it,
// closes every window and quits.
struct ProgramEnd {};

}  // namespace zr
