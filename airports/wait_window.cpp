// Form12: the wait notice shown while scenery files are read.
#include "airports/wait_window.h"

#include <QLabel>

#include "platform/qt/centre_window.h"

namespace zr {

Form12::Form12()
{
    // No control box, no minimise or maximise button: only the caption.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString::fromUtf8(waitCaption.data(), static_cast<qsizetype>(waitCaption.size())));
    Label1 = new QLabel(this);
    Label1->setGeometry(12, 12, 276, 60);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    QFont font = Label1->font();
    font.setBold(true);
    Label1->setFont(font);
    Label1->setStyleSheet("color: red;");
    setFixedSize(300, 84);
}

void Form12::Form_Load()
{
    centreOnScreen(*this);
    repaint();
    Label1->setText(QString::fromUtf8(waitText.data(), static_cast<qsizetype>(waitText.size())));
}

}  // namespace zr
