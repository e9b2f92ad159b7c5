#pragma once

#include "ui/ChildForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TProtocolEditorFrmLauncher;

// The protocol editor: a URI scheme and the program its links go to, the desktop's registered
// handler ("Default") or a chosen one ("Custom"). Works on its launcher's copy of the entry.
class TTProtocolEditorFrm : public TChildForm {
    Q_OBJECT

public:
    TTProtocolEditorFrm(TProtocolEditorFrmLauncher& aViewer, QWidget* aParent);

    void UpdateTranslation() override;
    // Shows the launcher's entry.
    void LoadFromLauncher();
    // A program picked in the file dialog.
    void ChooseApplication(const QString& aPath);

    QComboBox* SchemeCb = nullptr;
    QRadioButton* DefaultRbt = nullptr;
    QRadioButton* CustomRbt = nullptr;
    QLineEdit* ApplicationEdt = nullptr;
    QToolButton* ApplicationBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void Refresh();
    void DefaultRbtClick();
    void ApplicationBtnClick();
    void OkBtnClick();

    TProtocolEditorFrmLauncher& FViewer;
    QLabel* SchemeLbl = nullptr;
    QGroupBox* ApplicationGbx = nullptr;
};
