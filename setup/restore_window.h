// Form5: the restore window, which puts the simulator's configuration file back from its
// once-only backup.
#pragma once

#include <QWidget>

#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "setup/install_disk.h"
#include "setup/setup_state.h"

class QLabel;
class QPushButton;

namespace zr::setup {

class Form5 : public QWidget, public Form {
public:
    Form5(SetupState& state, Ui& ui, InstallDisk& disk);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    QLabel* Label1;
    QPushButton* Command2;  // "OK, DO IT!"
    QPushButton* Command1;  // "EXIT"

private:
    SetupState& state_;
    Ui& ui_;
    InstallDisk& disk_;
};

}  // namespace zr::setup
