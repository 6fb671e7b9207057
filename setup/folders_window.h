// Form1: the start-up window, where the user finds the simulator's folder and the FSClouds
// folder and starts the installation.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QWidget>

#include "platform/qt/form_registry.h"
#include "platform/ui.h"
#include "setup/folder_list.h"
#include "setup/install_disk.h"
#include "setup/setup_state.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zr::setup {

class Form1 : public QWidget, public Form {
public:
    Form1(SetupState& state, Ui& ui, InstallDisk& disk, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    // Prepares the window, keeps it hidden and shows the welcome window.
    void Form_Load() override;

    // After YES! to FSClouds: the search goes on for the FSClouds folder.
    void lookForFsClouds();
    // After NO! to FSClouds: the installation can start.
    void readyToCopy();

    // The folder Dir1 shows; a new one runs Dir1_Change as a user's choice does.
    void setDirPath(const std::filesystem::path& folder);
    const std::filesystem::path& dirPath() const { return current_; }

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* Drive1;
    QListWidget* Dir1;  // the open folders down to the current one, then its subfolders, indented
    QPushButton* Command1;  // "COPY FILES..." once the installation can start
    QPushButton* Command2;  // "Abort"

private:
    void buildControls();
    void showFolder(const std::filesystem::path& folder);
    void copyFilesReady();

    void Drive1_Change(int index);
    void Dir1_Activated(QListWidgetItem* item);
    void Dir1_Change();
    void Command1_Click();

    SetupState& state_;
    Ui& ui_;
    InstallDisk& disk_;
    FormRegistry& forms_;
    std::string drive_;                  // the drive text chosen in Drive1
    std::filesystem::path root_;         // the folder that drive stands for
    std::filesystem::path current_;      // the folder Dir1 shows
    std::vector<FolderListEntry> entries_;
};

}  // namespace zr::setup
