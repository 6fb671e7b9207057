#include "platform/qt/breakable_label.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/qt/breakable_text.h"

namespace zr {

BreakableLabel::BreakableLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            [this](QClipboard::Mode mode) { copyTextItself(mode); });
}

void BreakableLabel::showBreakable(const QString& text, int width)
{
    const QString shown = breakableText(text, fontMetrics(), width);
    text_ = text;
    added_.clear();
    // The shown text is the text with characters added: walking both, a character of the
    // shown text that is not the text's next one is an added one.
    qsizetype own = 0;
    for (qsizetype at = 0; at < shown.size(); ++at) {
        const bool isAdded = own >= text.size() || shown.at(at) != text.at(own);
        if (!isAdded)
            ++own;
        if (shown.at(at) == u'\r' && at + 1 < shown.size() && shown.at(at + 1) == u'\n')
            continue;  // one position with the LF that follows
        added_.push_back(isAdded);
    }
    if (QLabel::text() != shown)
        setText(shown);
}

void BreakableLabel::copyTextItself(QClipboard::Mode mode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString copied = clipboard->text(mode);
    const int start = selectionStart();
    if (!hasSelectedText() || start < 0 || start + copied.size() > qsizetype(added_.size()) ||
        !copied.contains(lineBreakChance))
        return;
    // Only a copy of the selection, with line ends as a copy writes them.
    QString selected = selectedText();
    selected.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' ');
    if (copied != selected)
        return;
    QString itself;
    itself.reserve(copied.size());
    for (qsizetype at = 0; at < copied.size(); ++at)
        if (!added_[std::size_t(start + at)])
            itself += copied.at(at);
    clipboard->setText(itself, mode);
}

}  // namespace zr
