#pragma once

#include "ui/ChildForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TExitConfirmationViewer;

// The question asked before several tabs, child windows or active downloads are closed, with a
// "Don't ask again" choice that is written back to the viewer whichever way the form closes.
class TExitConfirmationFrm : public TChildForm {
    Q_OBJECT

public:
    TExitConfirmationFrm(TExitConfirmationViewer& aViewer, QWidget* aParent);

    void AfterCreation();
    void UpdateTranslation() override;

    [[nodiscard]] QCheckBox* DontAskAgainChk() const { return FDontAskAgainChk; }
    [[nodiscard]] QPushButton* YesBtn() const { return FYesBtn; }
    [[nodiscard]] QPushButton* NoBtn() const { return FNoBtn; }

protected:
    void done(int aResult) override;

private:
    TExitConfirmationViewer& FViewer;
    QLabel* FImage = nullptr;
    QLabel* FMessageLbl = nullptr;
    QCheckBox* FDontAskAgainChk = nullptr;
    QPushButton* FYesBtn = nullptr;
    QPushButton* FNoBtn = nullptr;
};
