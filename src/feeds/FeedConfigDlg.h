#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/MessageConfigRecords.h"
#include "platform/base/WinTypes.h"
#include "ui/ChildForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class TIntegrityCheckPage;

// The feeds settings: the age beyond which items are deleted, the tab's layout, the sixteen item
// labels and the integrity check of the feed store. The caller reads the results after OK.
class TFeedConfigDlg final : public TChildForm {
    Q_OBJECT

public:
    // Asks the feed store for its integrity check, answered to the window given; without one the
    // "Data base" page is left out.
    using TCheckRequest = std::function<bool(plat::HWND aWindow)>;

    explicit TFeedConfigDlg(TCheckRequest aCheck, QWidget* aParent = nullptr);
    ~TFeedConfigDlg() override;

    void UpdateTranslation() override;

    // 0 keeps every item; 1 to 11 the ages of the list.
    void SetAutoDelete(int32_t aAutoDelete);
    [[nodiscard]] int32_t AutoDelete() const;
    // 0 list beside the page, 1 list above it; other values leave the choice.
    void SetArrangement(int32_t aArrangement);
    [[nodiscard]] int32_t Arrangement() const;
    void SetLabels(const TArticlesFlagsCfgArray& aLabels);
    [[nodiscard]] const TArticlesFlagsCfgArray& Labels() const { return FLabels; }

    [[nodiscard]] QTableWidget* FlagsGrd() const { return FFlagsGrd; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void ShowLabels();
    void EditLabel();
    void DeleteLabel();
    void UpdateLabelButtons();

    QTabWidget* FPages = nullptr;
    QLabel* FAutoDeleteLbl = nullptr;
    QComboBox* FAutoDeleteCb = nullptr;
    QGroupBox* FLayoutRg = nullptr;
    std::array<QRadioButton*, 2> FLayoutBtns {};
    QPushButton* FEditFlagBtn = nullptr;
    QPushButton* FDeleteFlagBtn = nullptr;
    QTableWidget* FFlagsGrd = nullptr;
    TIntegrityCheckPage* FDatabasePage = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
    TArticlesFlagsCfgArray FLabels {};
};
