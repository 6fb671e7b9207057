// Form19: the route report list.
#include "live/route_list_window.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/qt/application.h"
#include "platform/qt/centre_window.h"
#include "platform/qt/form_controls.h"
#include "platform/qt/qt_ui.h"

namespace zr {

namespace {

constexpr int windowWidth = 720;
constexpr int windowHeight = 400;

}  // namespace

Form19::Form19(AppState& state, RouteListSeams& seams, FormRegistry& forms)
    : state_(state), seams_(seams), forms_(forms)
{
    setWindowTitle(fromCp1252(std::string(routeListCaption)));
    List1 = new QListWidget(this);
    List1->setGeometry(10, 10, 380, windowHeight - 20);
    Command1 = formButton(this, "&Show Weather Report for highlighted Location",
                      "Highlight a location on the list on the left. Then click here to show a report",
                      {400, 10, 310, 40});
    Command3 = formButton(this, "?", "Help", {680, 60, 30, 30});
    Command2 = formButton(this, "&Close", "Leave this window.", {400, windowHeight - 50, 310, 40});
    setFixedSize(windowWidth, windowHeight);

    // A click or an arrow key selects a line; keyboard focus alone only makes one current.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!List1->selectedItems().isEmpty())
            runHandler([this] { List1_Click(); });
    });
    connect(Command1, &QPushButton::clicked, this, handler([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, handler([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, handler([this] { Command3_Click(); }));
}

void Form19::Form_Load()
{
    seams_.unloadMainWindow();
    Command1->setEnabled(false);
    centreOnScreen(*this);
    refresh();
}

void Form19::refresh()
{
    const auto& lines = state_.live.locationlines;
    QSignalBlocker block(List1);
    List1->clear();
    for (const std::string& line : lines)
        List1->addItem(fromCp1252(line));
    const int selected = state_.live.selectedlocation;
    if (selected >= 0 && selected < List1->count())
        List1->setCurrentRow(selected);
}

void Form19::List1_Click()
{
    QList<QListWidgetItem*> chosen = List1->selectedItems();
    state_.live.selectedlocation = chosen.isEmpty() ? -1 : List1->row(chosen.front());
    Command1->setEnabled(true);
}

void Form19::Command1_Click() { seams_.showLocationWeather(); }

void Form19::Command2_Click()
{
    seams_.closeLocationWeather();
    if (state_.run.printjobopen == 1)
        seams_.endPrintDocument();
    // Once the live window has the route, the airport window must not come back: loading it
    // again would start a new route under the running one.
    if (state_.live.selectionended == 0)
        seams_.returnToAirportWindow();
    forms_.unload<Form19>();
}

void Form19::Command3_Click()
{
    state_.helptopic = routeListHelpTopic;
    seams_.openHelp();
}

void Form19::closeEvent(QCloseEvent* event)
{
    // The close box acts as Close; a window the program unloads (also at program end) closes
    // without it.
    Application* app = Application::instance();
    if (!unloaded_ && !(app && app->programEnded()))
        runHandler([this] { Command2_Click(); });
    event->accept();
}

void registerRouteListWindow(FormRegistry& forms, AppState& state, RouteListSeams& seams)
{
    forms.add<Form19>([s = &state, w = &seams, f = &forms] { return new Form19(*s, *w, *f); });
}

}  // namespace zr
