// What the windows share in how they look: the font of their design and a button with its tip.
#pragma once

#include <QFont>
#include <QRect>

class QPushButton;
class QWidget;

namespace zr {

// The font the windows were designed in: MS Sans Serif, 8.25 points, bold unless asked otherwise.
QFont formFont(bool bold = true);

// A push button with its caption (UTF-8) and tool tip (none when null) placed on the parent.
QPushButton* formButton(QWidget* parent, const char* caption, const char* toolTip, QRect where);

}  // namespace zr
