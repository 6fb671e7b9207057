// A label that shows a plain text with more places to break its lines than Qt finds (see
// breakableText), while what a selection of it copies is the text itself.
#pragma once

#include <vector>

#include <QClipboard>
#include <QLabel>
#include <QString>

namespace zr {

class BreakableLabel final : public QLabel {
public:
    explicit BreakableLabel(QWidget* parent = nullptr);

    // Shows text so that its lines, wrapped at width pixels, show it whole.
    void showBreakable(const QString& text, int width);

private:
    // A copy of a selection of the shown text, to the clipboard or to the selection, keeps the
    // text's own characters only.
    void copyTextItself(QClipboard::Mode mode);

    QString text_;
    // By position in the label's document (a CR LF is one position there): whether the
    // character there is a break chance added to the text.
    std::vector<bool> added_;
};

}  // namespace zr
