#pragma once

#include "core/MessageConfigRecords.h"
#include "ui/ChildForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDownloadManager;
class TIntegrityCheckPage;

// The look of the chat text and the away message, edited on a working copy, and the integrity
// check of the IRC bookmark store.
class TChatConfigDlg : public TChildForm {
    Q_OBJECT

public:
    // aHub runs the integrity check; without one the check is not offered.
    TChatConfigDlg(TDownloadManager* aHub, QWidget* aParent = nullptr);
    ~TChatConfigDlg() override;

    void SetConfig(const TIRCConfig& aConfig);
    [[nodiscard]] const TIRCConfig& Config() const { return FConfig; }
    void UpdateTranslation() override;

    [[nodiscard]] QLineEdit* AwayMessageEdt() const { return FAwayMessageEdt; }
    [[nodiscard]] QCheckBox* AddLineChk() const { return FAddLineChk; }
    [[nodiscard]] QPushButton* CheckBtn() const;
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }

protected:
    // The away message takes the keyboard first.
    void showEvent(QShowEvent* aEvent) override;

private:
    // One of the three kinds of text: its font and colour.
    struct TFontRow {
        TSimpleFontSettings TIRCConfig::*Field;
        int32_t Title;
        const char* Fallback;
        QLabel* TitleLbl = nullptr;
        QLabel* Sample = nullptr;
        QPushButton* FontBtn = nullptr;
        QPushButton* ColorBtn = nullptr;
    };

    void BuildGeneralPage();
    void BuildAppearancePage();
    void BuildDatabasePage();
    void ShowValues();
    void ChooseFont(TFontRow& aRow);
    void ChooseColor(uint32_t& aColor);

    TDownloadManager* FHub;
    TIRCConfig FConfig;
    QTabWidget* FPages = nullptr;
    QLabel* FAwayMessageLbl = nullptr;
    QLineEdit* FAwayMessageEdt = nullptr;
    QLabel* FBkgColorLbl = nullptr;
    QPushButton* FBkgColorBtn = nullptr;
    TFontRow FRows[3];
    QCheckBox* FAddLineChk = nullptr;
    TIntegrityCheckPage* FDatabasePage = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

// Opens the chat settings dialog on IRCConfig and takes the edited record back on OK.
class TChatConfigDlgViewer {
public:
    [[nodiscard]] bool Execute(TDownloadManager* aHub, QWidget* aParent);

    TIRCConfig IRCConfig;
};

// The dialog on the hub's chat settings; OK writes the edited ones back.
void EditChatSettings(TDownloadManager& aHub, QWidget* aParent);

// The chat settings the hub keeps, and writing them back; false when the hub took none of them.
[[nodiscard]] TIRCConfig StoredIRCConfig(TDownloadManager& aHub);
bool StoreIRCConfig(TDownloadManager& aHub, const TIRCConfig& aConfig);
