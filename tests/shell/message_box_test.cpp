// The message boxes both programs show through QtUi: whatever their text, they fit the screen
// and show it whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/qt/qt_ui.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/window_layout.h"

namespace zr {
namespace {

constexpr QChar zeroWidthSpace{0x200B};

// Runs look on the message box that shows next, then closes it as its OK would.
void whenABoxShows(std::function<void(QMessageBox&)> look)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                timer->stop();
                timer->deleteLater();
                look(*box);
                box->done(QMessageBox::Ok);
                return;
            }
    });
    timer->start();
}

// Presses and releases a key on the control itself.
void sendKey(QWidget& to, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&to, &release);
}

// The label of the box that shows message, with zero-width spaces where its lines may break or
// without; null when none or more than one do.
QLabel* labelShowing(QMessageBox& box, const QString& message)
{
    const QString visible = QString(message).remove(zeroWidthSpace);
    std::vector<QLabel*> showing;
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->isVisibleTo(&box) && QString(label->text()).remove(zeroWidthSpace) == visible)
            showing.push_back(label);
    return showing.size() == 1 ? showing[0] : nullptr;
}

// Every way the shown box fails to hold message whole within the screen; none when it does.
std::vector<std::string> fitFaults(QMessageBox& box, const QString& message)
{
    std::vector<std::string> faults;
    const QRect screen = box.screen()->availableGeometry();
    const QSize framed = box.size() + windowFrame;
    if (framed.width() > screen.width() || framed.height() > screen.height() || !screen.contains(box.geometry()))
        faults.push_back("box " + std::to_string(box.width()) + " x " + std::to_string(box.height()) + " at " +
                         std::to_string(box.x()) + "," + std::to_string(box.y()) + " with its frame leaves the " +
                         std::to_string(screen.width()) + " x " + std::to_string(screen.height()) + " screen");
    if (box.text() != message)
        faults.push_back("text() is \"" + box.text().toStdString() + "\"");

    const QLabel* label = labelShowing(box, message);
    if (label == nullptr) {
        faults.push_back("no one label shows the text");
        return faults;
    }
    if (!box.rect().contains(label->geometry()))
        faults.push_back("the label lies outside the box");
    const QRect room = label->contentsRect();
    const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                         label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
    if (need.width() > room.width() || need.height() > room.height())
        faults.push_back("the text needs " + std::to_string(need.width()) + " x " + std::to_string(need.height()) +
                         " px, the label has " + std::to_string(room.width()) + " x " +
                         std::to_string(room.height()));
    return faults;
}

// Eleven folders deep, with names that give Qt no place to break a line (no blank, no hyphen).
std::string deepFolder(char separator)
{
    std::string path;
    for (const char* name : {"FLIGHTSIMULATOR98", "ADDONSCENERY", "EUROPEWEST", "SWITZERLAND", "ZURICHKLOTENLSZH",
                             "VERSION2", "SCENERYFILES", "AIRPORTSANDNAVAIDS", "AIRPORTLISTS", "SUMMER1998", "NORTHERNALPS"})
        path += separator + std::string(name);
    return path;
}

class MessageBoxTest : public ::testing::Test {
protected:
    TestApplication& app = testApplication();
    QtUi ui;
};

// A path without blanks used to make a box as wide as the screen, its text cut at the edge:
// Qt breaks lines at blanks, hyphens and after '/', never after '\', and a word wider than the
// screen not at all.
TEST_F(MessageBoxTest, ALongPathOrWordShowsWholeInABoxThatFitsTheScreen)
{
    const std::string windowsPath = "C:" + deepFolder('\\') + "\\LSZH.zlt";
    ASSERT_GE(windowsPath.size(), 150u);
    struct Case {
        const char* name;
        std::string text;  // UTF-8
        bool utf8;
        Buttons buttons;
        Icon icon;
    } cases[] = {
        {"a Windows path", "ZLT-file written to " + windowsPath, false, Buttons::Ok, Icon::Information},
        {"a Windows path without an icon", "ZLT-file written to " + windowsPath, false, Buttons::Ok, Icon::None},
        {"a Windows path in other letters", "Cannot write C:\\Полёт" + deepFolder('\\') + "\\天气.zlt", true,
         Buttons::RetryCancel, Icon::Critical},
        {"a POSIX path", "ZLT-file written to /home/pilot" + deepFolder('/') + "/LSZH.zlt", false, Buttons::Ok,
         Icon::Information},
        {"a word of 400 letters", "Cannot read " + std::string(400, 'W'), false, Buttons::YesNoCancel,
         Icon::Question},
        {"a path in a message of several lines", "These airports were left out:\r\n" + windowsPath + ", line 2",
         false, Buttons::Ok, Icon::Exclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = QString::fromStdString(c.text);
        bool looked = false;
        whenABoxShows([&](QMessageBox& box) {
            for (const std::string& fault : fitFaults(box, message))
                ADD_FAILURE() << fault;
            looked = true;
        });
        if (c.utf8)
            ui.msgBoxUtf8(c.text, c.buttons, c.icon, defaultTitle);
        else
            ui.msgBox(toCp1252(message), c.buttons, c.icon, defaultTitle);
        EXPECT_TRUE(looked);
    }
}

// A selection of the shown text, copied with Ctrl+C, is the text itself: the places to break its
// lines that the box adds are not in it; a zero-width space the text holds of its own is.
TEST_F(MessageBoxTest, ASelectionOfTheTextCopiesTheTextItself)
{
    const std::string windowsPath = "C:" + deepFolder('\\') + "\\LSZH.zlt";
    struct Case {
        const char* name;
        std::string text;  // UTF-8
        const char* from;  // where the selection starts; all of the text (Ctrl+A) when null
    } cases[] = {
        {"all of a Windows path", "ZLT-file written to " + windowsPath, nullptr},
        {"a Windows path from one of its folders on", "ZLT-file written to " + windowsPath, "SWITZERLAND"},
        {"a word of 400 letters", "Cannot read " + std::string(400, 'W') + ".", nullptr},
        {"a path after a line end", "These airports were left out:\r\n" + windowsPath + ", line 2", "SWITZERLAND"},
        {"a name with a zero-width space of its own", "Cannot write C:\\Zero\u200BWidth" + deepFolder('\\') + "\\x.zlt",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = QString::fromStdString(c.text);
        QString expected = c.from ? message.mid(message.indexOf(c.from)) : message;
        expected.replace("\r\n", "\n");  // as a label copies a line end
        bool looked = false;
        whenABoxShows([&](QMessageBox& box) {
            looked = true;
            QLabel* label = labelShowing(box, message);
            ASSERT_NE(label, nullptr);
            ASSERT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
            QGuiApplication::clipboard()->clear();
            if (c.from) {
                // Positions in the label count a line end as one.
                const QString shown = label->text();
                const int end = int(shown.size() - shown.count("\r\n"));
                const qsizetype at = shown.indexOf(c.from);
                const int start = int(at - shown.left(at).count("\r\n"));
                label->setSelection(start, end - start);
            } else {
                sendKey(*label, Qt::Key_A, Qt::ControlModifier);
            }
            sendKey(*label, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected.toStdString());
        });
        ui.msgBoxUtf8(c.text, Buttons::Ok, Icon::Information, defaultTitle);
        EXPECT_TRUE(looked);
    }
}

// A text that breaks where Qt breaks it keeps the box Qt makes for it: a short one on one line,
// a longer one wrapped at blanks at half the screen.
TEST_F(MessageBoxTest, AnOrdinaryTextKeepsTheBoxQtMakesForIt)
{
    const char* texts[] = {
        "Please choose the folder that holds FLTSIM98.EXE.",
        ("ZIRRAK could not find the FSClouds folder you chose. Please choose it again in Basic Weather "
         "Settings, or choose not to use FSClouds, before you press GO! the next time."),
        "Setup is complete.\r\n\r\nAdd the snow scenery to the scenery library of the simulator before you fly.",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        QMessageBox plain(QMessageBox::Information, defaultTitle, text, QMessageBox::Ok);
        plain.setTextFormat(Qt::PlainText);
        plain.show();
        QCoreApplication::processEvents();
        auto box = makeMessageBox(text, Buttons::Ok, Icon::Information, defaultTitle);
        box->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(box->size(), plain.size());
        box->hide();
        plain.hide();
    }
}

}  // namespace
}  // namespace zr
