#pragma once

#include "ui/ChildForm.h"

class QPushButton;
class QRadioButton;
class QGroupBox;
class QTabWidget;
class TDownloadManager;
class TIntegrityCheckPage;

// The FTP tab's one setting, which half stands on the left, and the integrity check of the FTP
// bookmark store. Without a hub the check is not offered and the layout starts at its default.
class TFTPConfigDlg : public TChildForm {
    Q_OBJECT

public:
    explicit TFTPConfigDlg(TDownloadManager* aHub, QWidget* aParent = nullptr);
    ~TFTPConfigDlg() override;

    void UpdateTranslation() override;
    // 0: remote folders on the left; 1: local folders on the left. Anything else shows 0.
    void SetLayout(int32_t aLayout);
    [[nodiscard]] int32_t Layout() const;

    [[nodiscard]] QRadioButton* LayoutButton(int32_t aLayout) const;
    [[nodiscard]] QPushButton* CheckBtn() const;
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }

protected:
    // The pages' tabs take the keyboard first, as the first page shows.
    void showEvent(QShowEvent* aEvent) override;

private:
    TDownloadManager* FHub;
    QTabWidget* FPages = nullptr;
    TIntegrityCheckPage* FDatabasePage = nullptr;
    QGroupBox* FLayoutRg = nullptr;
    QRadioButton* FLayoutBtns[2] = {nullptr, nullptr};
    QPushButton* FDefaultProgramsBtn = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

// The dialog on the hub's FTP layout; OK stores the chosen one. True when it was confirmed.
bool EditFTPSettings(TDownloadManager& aHub, QWidget* aParent);
