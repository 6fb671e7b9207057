// Form17: the live window, whose Start button runs the live run and whose Stop and Exit
// buttons end it.
#pragma once

#include <array>

#include <QWidget>

#include "live/live_loop.h"
#include "platform/qt/form_registry.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zr {

class Ui;

class Form17 : public QWidget, public Form, public LiveWindowHooks {
public:
    Form17(AppState& state, LiveLink& link, Ui& ui, Random& rng, const Clock& clock, LiveRunSeams& seams);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    // LiveWindowHooks.
    void refresh() override;
    void yield() override;

    LiveRun& run() { return run_; }

    QPushButton* Command2;  // "&Start Creating Weather"
    QPushButton* Command1;  // "St&op Creating Weather"
    QPushButton* Command3;  // "&Exit ZIRRAK"
    QPushButton* Command4;  // "?"
    QLabel* Label16;        // the instruction
    QLabel* noAnswerLabel;  // shown while the simulator does not answer
    // Working boxes Text1 .. Text22 at their numbers, below the visible part of the window.
    std::array<QLineEdit*, 23> Text{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildWorkingBoxes();
    void showView();

    void Command2_Click() { run_.start(); }
    void Command1_Click() { run_.stop(); }
    void Command3_Click() { run_.exit(); }
    void Command4_Click() { run_.help(); }

    AppState& state_;
    Ui& ui_;
    LiveRun run_;
};

}  // namespace zr
