// Form3: the airport window, where the departure and destination airports of a run are chosen
// from the airport list.
#pragma once

#include <filesystem>
#include <string>

#include <QWidget>

#include "airports/airport_selection.h"
#include "platform/show_first_ui.h"
#include "platform/qt/form_registry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zr {

class Form3 : public QWidget, public Form {
public:
    Form3(AppState& state, AirportChoice& choice, Ui& ui, Random& rng, const Clock& clock,
          AirportWindowSeams& seams, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    AirportSelection& selection() { return selection_; }
    const std::filesystem::path& folder() const { return folder_; }

    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QListWidget* List1;
    QLabel* Label1;   // last file read
    QLabel* Label2;   // "Files (*.bgl) (*.zlt) :"
    QLabel* Label5;   // departure row
    QLabel* Label6;   // destination row
    QLabel* Label7;   // distance
    QLabel* Label9;   // "Elev."
    QLabel* Label10;  // "ATIS"
    QLabel* Label11;  // "D I S T A N C E :"
    QLabel* Label12;  // "Hdg."
    QLabel* Label18;  // departure elevation unit
    QLabel* Label19;  // destination elevation unit
    QCheckBox* Check1;  // Add to airport list
    QCheckBox* Check2;  // No heading info
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // departure
    QPushButton* Command3;  // destination
    QPushButton* Command4;  // list all airports
    QPushButton* Command5;  // save list
    QPushButton* Command6;  // ?
    QPushButton* Command7;  // End Selection
    QPushButton* Command8;  // Show Weather Report
    QPushButton* Command9;  // print list
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11, *Text12,
        *Text13, *Text14, *Text15, *Text16, *Text17, *Text18, *Text19, *Text20, *Text21, *Text22, *Text23, *Text24,
        *Text25, *Text26;

    // The handlers (public so that tests can run them as the events would).
    void Drive1_Change();
    void Dir1_Change(const std::filesystem::path& folder);
    void File1_Click();
    void List1_Click();
    void Command1_Click();
    void Command2_Click() { run([this] { selection_.departure(); }); }
    void Command3_Click() { run([this] { selection_.destination(); }); }
    void Command4_Click();
    void Command5_Click() { run([this] { selection_.save(); }); }
    void Command6_Click() { run([this] { selection_.help(); }); }
    void Command7_Click() { run([this] { selection_.endSelection(); }); }
    void Command8_Click() { run([this] { selection_.showWeatherReport(); }); }
    void Command9_Click() { run([this] { selection_.print(); }); }

    // Shows the view and the list as the rules left them.
    void refresh();

private:
    void buildControls();
    void showDrive(const std::string& drive);
    void showFolder(const std::filesystem::path& folder);
    AirportListOptions options() const;
    template <class Fn>
    void run(Fn fn)
    {
        fn();
        refresh();
    }
    void showWait();
    void closeWait();

    ShowFirstUi ui_;  // shows the window's new state before each message
    AirportSelection selection_;
    FormRegistry& forms_;
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> dirEntries_;  // what each Dir1 entry opens
    std::vector<std::filesystem::path> fileEntries_;  // File1's files by their names on disk
    unsigned listShown_ = ~0u;
};

// Registers Form3 and the wait notice Form12 with the registry.
void registerAirportWindow(FormRegistry& forms, AppState& state, AirportChoice& choice, Ui& ui, Random& rng,
                           const Clock& clock, AirportWindowSeams& seams);

}  // namespace zr
