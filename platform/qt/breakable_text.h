// Where a text shown in a label may break its lines beyond what Qt's line breaking finds: after
// each '\' of a Windows path, and inside a word too wide for a line.
#pragma once

#include <QChar>
#include <QString>

class QFontMetrics;

namespace zr {

// A zero-width space: a place where a line may break, which shows nothing.
inline constexpr QChar lineBreakChance{0x200B};

// text with a lineBreakChance after every '\' and inside every run without a break that is
// wider than width pixels in metrics' font, so that, wrapped at width, it shows whole. For what
// is laid out only: what is copied or compared keeps the text as it is.
QString breakableText(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace zr
