// Places a window in the middle of the primary screen.
#pragma once

class QWidget;

namespace zr {

void centreOnScreen(QWidget& window);

}  // namespace zr
