// What the windows share in how they look and answer the keyboard: the font of their design,
// a button with its tip, a slider the keyboard moves, the keys Escape and Enter, and a label
// that names a long path.
#pragma once

#include <functional>

#include <QFont>
#include <QRect>
#include <QScrollBar>
#include <QString>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPaintEvent;
class QPushButton;
class QWidget;

namespace zr {

// The font the windows were designed in: MS Sans Serif, 8.25 points, bold unless asked otherwise.
QFont formFont(bool bold = true);

// A push button with its caption (UTF-8) and tool tip (none when null) placed on the parent.
QPushButton* formButton(QWidget* parent, const char* caption, const char* toolTip, QRect where);

// A horizontal slider of a window's design that the keyboard works as the mouse does: Tab and a
// click give it the focus; the arrow keys move it by its small change, as a click on its arrows
// does, and Page Up / Page Down by its large change, as a click beside its thumb does (Left, Up
// and Page Up towards the minimum; Home and End to the ends). Every move raises the same Change
// (valueChanged) a mouse move does. It shows a frame while it has the focus.
class FormScrollBar : public QScrollBar {
public:
    explicit FormScrollBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// Escape anywhere in the window presses its Cancel button (when it is shown and enabled).
void escapePresses(QWidget& window, QAbstractButton& cancel);
// Escape anywhere in the window closes it as its close box does (a window without Cancel).
void escapeCloses(QWidget& window);
// Escape anywhere in the window runs `action` (a window with neither Cancel nor close box).
void escapeRuns(QWidget& window, std::function<void()> action);

// Enter (either Return key) anywhere in the window presses `button`, unless the control that
// has the focus takes the key itself.
void enterPresses(QWidget& window, QAbstractButton& button);

// Enter in the box presses `button`.
void enterInBoxPresses(QLineEdit& box, QAbstractButton& button);

// A text box the user cannot type into, and that looks so: it shows on the window's own
// background, as a label does, and Tab passes it by.
void showReadOnly(QLineEdit& box);

// Shows whole in label (on one line, or on as many as it holds when it wraps its words); when
// it does not fit, path (a part of whole, or all of it) is shortened in its middle with "…"
// until it does, and the whole text becomes the label's tooltip, which breaks its lines after
// each '\' as well, so that it stays on the screen.
void showShortened(QLabel& label, const QString& whole, const QString& path);

}  // namespace zr
