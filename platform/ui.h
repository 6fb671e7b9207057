// Message and input boxes, as an interface the logic calls (the windows implement it).
#pragma once

#include <optional>
#include <string>

#include "platform/cp1252.h"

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
    // The same with a text in UTF-8: a message that names a file or folder whose name
    // Windows-1252 cannot hold. A Ui that shows Windows-1252 only shows such letters as '?'.
    virtual Answer msgBoxUtf8(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                              const std::string& title = defaultTitle)
    {
        return msgBox(utf8ToCp1252(text), buttons, icon, title);
    }
    // nullopt when the user cancels.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText = "") = 0;
    // Lets the event loop handle what is pending, then returns.
    virtual void yield() {}
};

// Thrown to end the program from inside a handler; the event dispatch catches it,
// closes every window and quits.
struct ProgramEnd {};

}  // namespace zr
