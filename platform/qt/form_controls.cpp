#include "platform/qt/form_controls.h"

#include <QPushButton>
#include <QString>

namespace zr {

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

}  // namespace zr
