#pragma once

#include <array>

#include "mail/workers/IMAPCustomDownloadChoice.h"
#include "ui/ChildForm.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The dialog in which the user chooses what the next download of a server folder brings: all
// messages, the new ones, the most recent ones, or those matching criteria, as headers or whole.
// All, new and most recent exclude each other and the criteria; the criteria combine.
class TIMAPCustomMsgDownloadFrm final : public TChildForm {
public:
    explicit TIMAPCustomMsgDownloadFrm(QWidget* aParent = nullptr);

    [[nodiscard]] TIMAPCustomDownloadChoice Choice() const;
    void UpdateTranslation() override;

private:
    // The nine criteria: sent since, before and on, received since and before, text, subject,
    // recipient, sender.
    static constexpr size_t CriteriaCount = 9;

    void OptionToggled(QCheckBox* aBox, bool aChecked);
    void UpdateOkBtnState();

    QLabel* FSelectParametersLbl;
    QCheckBox* FDownloadNewMessagesChk;
    QCheckBox* FDownloadAllChk;
    QCheckBox* FDownloadRecentChk;
    QSpinBox* FDownloadRecentEdt;
    std::array<QCheckBox*, CriteriaCount> FCriteria {};
    std::array<QDateTimeEdit*, 5> FDates {};
    std::array<QLineEdit*, 4> FTexts {};
    QLabel* FDownloadTypeLbl;
    QComboBox* FDownloadTypeCb;
    QPushButton* FOkBtn;
    QPushButton* FCancelBtn;
    // Set while one handler unchecks the other options.
    bool FUpdating {false};
};

// Opens the dialog and keeps its answer: the caller says whether the server has Gmail's
// extensions, runs it, and on a true answer hands Download to the tab's pending custom download.
class TIMAPCustomMsgDownloadViewer {
public:
    void SetSupportsGmailExtensions(bool aValue) { FSupportsGmailExtensions = aValue; }
    // Shows the dialog modally; true when the user pressed Ok.
    [[nodiscard]] bool Execute(QWidget* aParent);
    [[nodiscard]] bool ResultOk() const { return FResultOk; }
    [[nodiscard]] const TIMAPCustomDownload& Download() const { return FDownload; }

private:
    bool FSupportsGmailExtensions {false};
    bool FResultOk {false};
    TIMAPCustomDownload FDownload;
};
