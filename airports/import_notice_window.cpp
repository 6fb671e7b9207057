// Form13: the import notice.
#include "airports/import_notice_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWindow>

#include "platform/qt/centre_window.h"

namespace zr {

namespace {

// This caps how long paintNow waits for the window system to map the notice.
constexpr qint64 maxMapWait = 1000;  // ms

}  // namespace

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

void Form13::Form_Load() { centreOnScreen(*this); }

void Form13::paintNow()
{
    // A window just shown is painted once the window system has mapped it.
    QElapsedTimer waited;
    waited.start();
    // Events are processed in slices of up to 20 ms, without user input, until the window is
    // exposed or 1000 ms have passed.
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < maxMapWait)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    // The repaint is forced and its events are processed before the import takes the event loop.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zr
