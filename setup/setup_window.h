// What the setup program's windows share: no close box, the font, centring on the screen.
#pragma once

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zr::setup {

// A window with a title bar and no close, minimise or maximise box.
inline constexpr Qt::WindowFlags setupWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

inline void setSetupFont(QWidget& w)
{
    QFont font("MS Sans Serif");
    font.setPointSizeF(8.25);
    font.setBold(true);
    w.setFont(font);
}

inline void centreOnScreen(QWidget& w)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    w.move((area.width() - w.width()) / 2, (area.height() - w.height()) / 2);
}

}  // namespace zr::setup
