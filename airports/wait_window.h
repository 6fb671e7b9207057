// Form12: the wait notice shown while scenery files are read.
#pragma once

#include <string_view>

#include <QWidget>

#include "platform/qt/form_registry.h"

class QLabel;

namespace zr {

inline constexpr std::string_view waitCaption = "PLEASE WAIT!";
inline constexpr std::string_view waitText =
    "WAIT! Reading airport information! This process may take a few seconds...";

class Form12 : public QWidget, public Form {
public:
    Form12();

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    QLabel* Label1;
};

}  // namespace zr
