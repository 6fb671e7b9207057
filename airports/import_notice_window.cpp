// Form13: the import notice.
#include "airports/import_notice_window.h"

#include <QLabel>

namespace zr {

Form13::Form13()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString::fromUtf8(importNoticeCaption.data(), static_cast<qsizetype>(importNoticeCaption.size())));
    Label1 = new QLabel(QString::fromUtf8(importNoticeText.data(), static_cast<qsizetype>(importNoticeText.size())), this);
    Label1->setGeometry(12, 12, 276, 40);
    Label1->setAlignment(Qt::AlignCenter);
    QFont font = Label1->font();
    font.setBold(true);
    Label1->setFont(font);
    Label1->setStyleSheet("color: red;");
    setFixedSize(300, 64);
}

}  // namespace zr
