#include "platform/qt/qt_ui.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>

#include "platform/cp1252.h"
#include "platform/qt/breakable_label.h"

namespace zr {

QString fromCp1252(const std::string& text) { return QString::fromStdString(cp1252ToUtf8(text)); }

std::string toCp1252(const QString& text) { return utf8ToCp1252(text.toStdString()); }

namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Qt sizes a box by its text and allows only a little room for the title, whose bar the window
// manager draws: a short text under a longer title came out so narrow that the title was cut
// ("THA...KS!"). A spacer as wide as the title bar needs keeps the box at least that wide.
void makeRoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    QFont font = box.font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + titleBarControlsWidth;
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The room a window manager's frame takes beside a window: a border on each side.
constexpr int windowBordersWidth = 2 * 10;
// A box with a text wider than half the screen, or than this, wraps its text at that width (as
// Qt's boxes do).
constexpr int wrappedBoxWidth = 500;

// A message box that fits the screen it shows on with its whole text. Qt's box breaks lines at
// blanks, hyphens and after '/' only: a Windows path or a long word made it as wide as the
// screen, with the rest of the text cut off. This box shows its text in a label of its own that
// breaks lines after each '\' and inside a word too wide for a line as well; Qt's label, hidden,
// keeps the text for text(). Every other text wraps as before.
class ScreenMessageBox final : public QMessageBox {
public:
    ScreenMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons, QWidget* parent)
        : QMessageBox(icon, title, text, buttons, parent)
    {
        setTextFormat(Qt::PlainText);
        auto* own = findChild<QLabel*>("qt_msgbox_label");
        if (own == nullptr || layout() == nullptr || layout()->indexOf(own) < 0)
            return;  // a box built otherwise keeps Qt's own label
        shown_ = new BreakableLabel(this);
        shown_->setObjectName("messageText");
        shown_->setTextInteractionFlags(own->textInteractionFlags());
        shown_->setAlignment(own->alignment());
        shown_->setContentsMargins(own->contentsMargins());
        shown_->setMargin(own->margin());
        shown_->setIndent(own->indent());
        shown_->setSizePolicy(own->sizePolicy());
        delete layout()->replaceWidget(own, shown_);
        own->hide();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        const bool placed = testAttribute(Qt::WA_Moved);
        QMessageBox::showEvent(event);  // sizes the box for Qt's label and places it
        fitScreen();
        if (!event->spontaneous() && !placed) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);  // as QDialog leaves it: not placed by anyone
        }
    }

    // Qt sizes the box again on these; the box then fits its text again.
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::ApplicationFontChange:
            if (isVisible())
                fitScreen();
            break;
        default:
            break;
        }
        return handled;
    }

private:
    void fitScreen()
    {
        QLayout* grid = layout();
        if (shown_ == nullptr || grid == nullptr)
            return;
        const QRect screenRoom = screen()->availableGeometry();
        const int widest = std::max(screenRoom.width() - windowBordersWidth, 1);

        // The box's width beside its text (margins, icon, the gaps between): the layout's width
        // with a text wider than anything else in it, less that text.
        constexpr int probe = 0x4000;
        shown_->setWordWrap(false);
        shown_->setMinimumWidth(probe);
        grid->invalidate();
        const int beside = grid->totalMinimumSize().width() - probe;
        shown_->setMinimumWidth(0);
        const QMargins margins = shown_->contentsMargins();
        const int textRoom = std::max(widest - beside, 1);
        shown_->showBreakable(text(), textRoom - margins.left() - margins.right() - 2 * shown_->margin() -
                                          std::max(shown_->indent(), 0));

        int textWidth = shown_->sizeHint().width();  // on one line, or one per line of the text
        const int wrapAt = std::min(screenRoom.width() / 2, wrappedBoxWidth);
        if (textWidth + beside > wrapAt) {
            shown_->setWordWrap(true);
            textWidth = std::max(wrapAt - beside, shown_->minimumSizeHint().width());  // its widest unbroken part
        }
        shown_->setMinimumWidth(std::min(textWidth, textRoom));
        grid->invalidate();
        const int width = std::min(grid->totalMinimumSize().width(), widest);
        const int height =
            grid->hasHeightForWidth() ? grid->totalHeightForWidth(width) : grid->totalMinimumSize().height();
        setFixedSize(width, height);
        grid->activate();
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    BreakableLabel* shown_ = nullptr;  // the text as it shows
};

std::unique_ptr<QMessageBox> makeBox(const QString& text, Buttons buttons, Icon icon, const std::string& title,
                                     QWidget* parent)
{
    auto box = std::make_unique<ScreenMessageBox>(qtIcon(icon), fromCp1252(title), text, qtButtons(buttons), parent);
    makeRoomForTitle(*box);
    return box;
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const std::string& text, Buttons buttons, Icon icon,
                                            const std::string& title, QWidget* parent)
{
    return makeBox(fromCp1252(text), buttons, icon, title, parent);
}

Answer answerOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    default:
        return Answer::Ok;
    }
}

Answer QtUi::msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    return run(fromCp1252(text), buttons, icon, title);
}

Answer QtUi::msgBoxUtf8(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    return run(QString::fromStdString(text), buttons, icon, title);
}

Answer QtUi::run(const QString& text, Buttons buttons, Icon icon, const std::string& title)
{
    auto box = makeBox(text, buttons, icon, title, QApplication::activeWindow());
    int pressed = box->exec();
    // Closing the box without a button counts as its escape button (Cancel, No or OK).
    if (pressed == QMessageBox::NoButton) {
        if (buttons == Buttons::YesNo)
            return Answer::No;
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        return Answer::Cancel;
    }
    return answerOf(pressed);
}

std::optional<std::string> QtUi::inputBox(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText)
{
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), fromCp1252(title), fromCp1252(prompt),
                                         QLineEdit::Normal, fromCp1252(defaultText), &ok);
    if (!ok)
        return std::nullopt;
    return toCp1252(text);
}

void QtUi::yield() { QApplication::processEvents(); }

}  // namespace zr
