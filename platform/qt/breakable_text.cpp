#include "platform/qt/breakable_text.h"

#include <algorithm>

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace zr {

namespace {

// Appends a run that holds no break chance of its own, with break chances inside where it is
// wider than width. Blanks at its end take no room at the end of a line.
void appendRun(QString& out, const QString& run, const QFontMetrics& metrics, int width)
{
    qsizetype shownEnd = run.size();
    while (shownEnd > 0 && run.at(shownEnd - 1).isSpace())
        --shownEnd;
    if (metrics.horizontalAdvance(run.left(shownEnd)) <= width) {
        out += run;
        return;
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, run);
    qsizetype lineStart = 0;
    int used = 0;  // the width of the run's part since lineStart
    for (qsizetype at = 0; at < shownEnd;) {
        graphemes.setPosition(at);
        qsizetype next = graphemes.toNextBoundary();
        if (next < 0 || next > shownEnd)
            next = shownEnd;
        const QString grapheme = run.mid(at, next - at);
        const int advance = metrics.horizontalAdvance(grapheme);
        used += advance;
        // Summed advances leave out kerning: an overflow they show is measured again whole.
        if (at > lineStart && used > width) {
            used = metrics.horizontalAdvance(run.mid(lineStart, next - lineStart));
            if (used > width) {
                out += lineBreakChance;
                lineStart = at;
                used = advance;
            }
        }
        out += grapheme;
        at = next;
    }
    out += run.mid(shownEnd);
}

}  // namespace

QString breakableText(const QString& text, const QFontMetrics& metrics, int width)
{
    QString marked;
    marked.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        marked += c;
        if (c == u'\\')
            marked += lineBreakChance;
    }
    width = std::max(width, 1);
    QString out;
    out.reserve(marked.size());
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, marked);
    for (qsizetype start = 0; start < marked.size();) {
        lines.setPosition(start);
        qsizetype end = lines.toNextBoundary();
        if (end < 0)
            end = marked.size();
        appendRun(out, marked.mid(start, end - start), metrics, width);
        start = end;
    }
    return out;
}

}  // namespace zr
