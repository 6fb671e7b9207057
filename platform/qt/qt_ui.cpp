#include "platform/qt/qt_ui.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/cp1252.h"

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

std::unique_ptr<QMessageBox> makeBox(const QString& text, Buttons buttons, Icon icon, const std::string& title,
                                     QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(qtIcon(icon), fromCp1252(title), text, qtButtons(buttons), parent);
    box->setTextFormat(Qt::PlainText);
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
