/*
 * Moves a window so that its whole frame sits centred in the primary screen's available area.
 */
#include "platform/qt/centre_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zr {

void centreOnScreen(QWidget& window)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    window.move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

}  // namespace zr
