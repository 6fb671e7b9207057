// setupzir: the setup program. No command line; Form1 is the start-up window. It works on
// the files of its own folder, whatever the current folder is.
#include "platform/programfolder.h"
#include "platform/qt/application.h"
#include "platform/qt/form_registry.h"
#include "platform/qt/qt_ui.h"
#include "setup/folders_window.h"
#include "setup/fsclouds_window.h"
#include "setup/install_disk.h"
#include "setup/permission_window.h"
#include "setup/restore_window.h"
#include "setup/setup_state.h"
#include "setup/welcome_window.h"

int main(int argc, char** argv)
{
    zr::Application app(argc, argv);
    zr::SetupState state;
    state.programfolder = zr::programFolder();
    zr::QtUi ui;
    zr::RealInstallDisk disk;
    zr::FormRegistry forms;
    app.setForms(&forms);
    using namespace zr::setup;
    forms.add<Form1>([&] { return new Form1(state, ui, disk, forms); });
    forms.add<Form2>([&] { return new Form2(state, ui, disk, forms); });
    forms.add<Form3>([&] { return new Form3(state, forms); });
    forms.add<Form4>([&] { return new Form4(state, forms); });
    forms.add<Form5>([&] { return new Form5(state, ui, disk); });

    zr::runHandler([&] { forms.load<Form1>(); });
    int code = app.exec();
    app.setForms(nullptr);
    return code;
}
