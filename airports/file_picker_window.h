// Form7: the file and folder picker, with drive, folder and file lists.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include <QWidget>

#include "airports/file_picker.h"
#include "platform/show_first_ui.h"
#include "platform/qt/form_registry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zr {

class Form7 : public QWidget, public Form {
public:
    Form7(AppState& state, Ui& ui, FilePickerSeams& seams, PickerMode mode, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    FilePicker& picker() { return picker_; }
    const std::filesystem::path& folder() const { return folder_; }

    QComboBox* Drive2;
    QListWidget* Dir2;
    QListWidget* File2;
    QLineEdit* Text1;
    QLabel *Label1, *Label2, *Label3, *Label5, *Label6;
    QPushButton* Command1;  // &OK
    QPushButton* Command2;  // &Cancel
    QPushButton* Command3;  // ?

    // The handlers, public so that tests run them as the events would.
    void Drive2_Change();
    void Dir2_Change(const std::filesystem::path& folder);
    void File2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    void refresh();

protected:
    // The close box cancels, as Cancel does.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Lists folder in Dir2 and its files in File2; Drive2 shows the drive that holds it.
    void showFolder(const std::filesystem::path& folder);

    AppState& state_;
    ShowFirstUi ui_;
    FilePicker picker_;
    FormRegistry& forms_;
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> dirEntries_;
    std::vector<std::filesystem::path> fileEntries_;  // File2's files by their names on disk
};

}  // namespace zr
