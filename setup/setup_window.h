// What the setup program's windows share: no close box; the font and the centring are the
// main program's.
#pragma once

#include <QWidget>

#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"

namespace zr::setup {

// A window with a title bar and no close, minimise or maximise box.
inline constexpr Qt::WindowFlags setupWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace zr::setup
