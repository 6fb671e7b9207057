// Form16: the cloud texture window, where the pilot copies one FSClouds texture over the
// simulator's cloud texture by hand, or puts the simulator's own texture back.
#pragma once

#include <QWidget>

#include "platform/qt/form_registry.h"
#include "scenery/cloud_texture_choice.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace zr {

class Form16 : public QWidget, public Form {
public:
    Form16(AppState& state, Ui& ui, UpdateDialog& updateDialog, CloudTextures& textures,
           CloudTextureChoiceSeams& seams, FormRegistry& forms);

    QWidget& widget() override { return *this; }
    void Form_Load() override;

    const CloudTextureChoice& choice() const { return choice_; }

    QListWidget* File1;     // the .cld files of the FSClouds folder
    QLabel* Label4;         // "(Click on file)"
    QLabel* Label1;         // "Information about the selected cloud texture:"
    QLabel* Label2;         // description of the file clicked
    QLabel* Label3;         // the warning, red
    QPushButton* Command2;  // "Change cloud texture to this FSClouds texture"
    QPushButton* Command3;  // "Restore default FS cloud texture"
    QPushButton* Command1;  // "Cancel"
    QPushButton* Command4;  // "?"

    void File1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command1_Click();
    void Command4_Click();

private:
    void buildControls();
    void showView();

    CloudTextureChoice choice_;
    FormRegistry& forms_;
};

}  // namespace zr
