// Message and input boxes shown with Qt; texts cross from Windows-1252 here.
#pragma once

#include <memory>
#include <string>

#include <QString>

#include "platform/ui.h"

class QMessageBox;
class QWidget;

namespace zr {

QString fromCp1252(const std::string& text);
std::string toCp1252(const QString& text);

// Room a title bar takes besides its title: the window icon and the minimise, maximise and
// close buttons, with their gaps.
inline constexpr int titleBarControlsWidth = 120;

// The box msgBox shows, built but not run (so its texts can be checked headless). It is wide
// enough for its whole title in bold beside the title bar's controls and, once shown, fits the
// screen with its whole text, however long its paths and words.
std::unique_ptr<QMessageBox> makeMessageBox(const std::string& text, Buttons buttons, Icon icon,
                                            const std::string& title, QWidget* parent = nullptr);
Answer answerOf(int standardButton);

class QtUi final : public Ui {
public:
    Answer msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    Answer msgBoxUtf8(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void yield() override;

private:
    Answer run(const QString& text, Buttons buttons, Icon icon, const std::string& title);
};

}  // namespace zr
