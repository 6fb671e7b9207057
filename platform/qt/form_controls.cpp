#include "platform/qt/form_controls.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QToolTip>
#include <QWidget>

#include "platform/qt/application.h"
#include "platform/qt/breakable_text.h"

namespace zr {

namespace {

constexpr int focusFrameWidth = 2;

// Runs an action when one of its keys, pressed without Shift, Ctrl or Alt, reaches the window:
// pressed on the window itself, or on a control of it that leaves the key unused (the key
// travels up to the window, as it does to a dialog).
class WindowKey final : public QObject {
public:
    WindowKey(QWidget& window, std::initializer_list<int> keys, std::function<void()> action)
        : QObject(&window), keys_(keys), action_(std::move(action))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        for (int k : keys_)
            if (key->key() == k) {
                if (!key->isAutoRepeat())  // a held key acts once
                    runHandler(action_);
                return true;
            }
        return false;
    }

private:
    std::vector<int> keys_;
    std::function<void()> action_;
};

void press(QAbstractButton* button)
{
    if (button->isVisible() && button->isEnabled())
        button->click();
}

// Shows a label's tooltip, a path as a rule, so that it breaks its lines after each '\' as
// well and stays on the screen: Qt wraps a tooltip wider than the screen only at blanks,
// hyphens and after '/'. The label's toolTip() keeps the text as it is.
class PathToolTip final : public QObject {
public:
    static constexpr const char* name = "pathToolTip";

    explicit PathToolTip(QLabel& label) : QObject(&label)
    {
        setObjectName(name);
        label.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = qobject_cast<QLabel*>(watched);
        if (event->type() != QEvent::ToolTip || label == nullptr || label->toolTip().isEmpty())
            return false;
        const QPoint at = static_cast<QHelpEvent*>(event)->globalPos();
        const QScreen* screen = QGuiApplication::screenAt(at);
        if (screen == nullptr)
            screen = label->screen();
        QToolTip::showText(at,
                           breakableText(label->toolTip(), QFontMetrics(QToolTip::font()),
                                         screen->availableGeometry().width() - screenEdgeRoom),
                           label);
        return true;
    }

private:
    // What a tooltip takes beside its text, and some room from the screen's edges.
    static constexpr int screenEdgeRoom = 40;
};

}  // namespace

QFont formFont(bool bold)
{
    QFont font("MS Sans Serif");
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QPushButton* formButton(QWidget* parent, const char* caption, const char* toolTip, QRect where)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    if (toolTip)
        b->setToolTip(QString::fromUtf8(toolTip));
    b->setGeometry(where);
    return b;
}

FormScrollBar::FormScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FormScrollBar::keyPressEvent(QKeyEvent* event)
{
    // Qt's scroll bar turns Left and Right the other way round; these are a scroll bar's keys.
    SliderAction action = SliderNoAction;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            action = SliderSingleStepSub;
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            action = SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            action = SliderToMinimum;
            break;
        case Qt::Key_End:
            action = SliderToMaximum;
            break;
        default:
            break;
        }
    }
    if (action == SliderNoAction) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

void FormScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    // A frame in the colour of a selection, two pixels wide, around the whole bar.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Active, QPalette::Highlight));
    pen.setWidth(focusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void escapePresses(QWidget& window, QAbstractButton& cancel)
{
    escapeRuns(window, [b = &cancel] { press(b); });
}

void escapeCloses(QWidget& window)
{
    escapeRuns(window, [w = &window] { w->close(); });
}

void escapeRuns(QWidget& window, std::function<void()> action)
{
    new WindowKey(window, {Qt::Key_Escape}, std::move(action));
}

void enterPresses(QWidget& window, QAbstractButton& button)
{
    new WindowKey(window, {Qt::Key_Return, Qt::Key_Enter}, [b = &button] { press(b); });
}

void enterInBoxPresses(QLineEdit& box, QAbstractButton& button)
{
    QObject::connect(&box, &QLineEdit::returnPressed, &button, [b = &button] { press(b); });
}

void showReadOnly(QLineEdit& box)
{
    box.setReadOnly(true);
    box.setFocusPolicy(Qt::NoFocus);
    QPalette palette = box.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
    box.setPalette(palette);
}

void showShortened(QLabel& label, const QString& whole, const QString& path)
{
    const QFontMetrics metrics(label.font());
    const QRect room = label.contentsRect();
    const int lines = label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    auto fits = [&](const QString& shown) {
        const QRect used = metrics.boundingRect(QRect(0, 0, room.width(), 0x7fff), lines, shown);
        return used.width() <= room.width() && used.height() <= room.height();
    };
    const qsizetype at = path.isEmpty() ? -1 : whole.indexOf(path);
    QString shown = whole;
    if (at >= 0 && !fits(whole)) {
        auto withPath = [&](const QString& part) { return whole.left(at) + part + whole.mid(at + path.size()); };
        // The widest shortened path that lets the text fit.
        shown = withPath(QString(QChar(0x2026)));
        int narrow = 0, wide = metrics.horizontalAdvance(path);
        while (narrow <= wide) {
            const int width = narrow + (wide - narrow) / 2;
            const QString candidate = withPath(metrics.elidedText(path, Qt::ElideMiddle, width));
            if (fits(candidate)) {
                shown = candidate;
                narrow = width + 1;
            } else {
                wide = width - 1;
            }
        }
    }
    label.setText(shown);
    label.setToolTip(shown == whole ? QString() : whole);
    if (label.findChild<QObject*>(PathToolTip::name, Qt::FindDirectChildrenOnly) == nullptr)
        new PathToolTip(label);
}

}  // namespace zr
