// Form13: the notice shown while the import repairs the line ends of a report file.
#pragma once

#include <string_view>

#include <QWidget>

#include "platform/qt/form_registry.h"

class QLabel;

namespace zr {

inline constexpr std::string_view importNoticeCaption = "WAIT!";
inline constexpr std::string_view importNoticeText = "WAIT! Creating temporary .RWX-file.....";

class Form13 : public QWidget, public Form {
public:
    Form13();

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    // The import that follows holds the event loop: once shown, the notice is painted now.
    void paintNow();

    QLabel* Label1;
};

}  // namespace zr
