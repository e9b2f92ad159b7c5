#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QWidget>

#include "platform/base/WinTypes.h"

class QPushButton;
class QTabWidget;
class TChildForm;
class TStoreRequestGate;

// A settings dialog's "Data base" page for one store: its button asks the store for an integrity
// check, the dialog's controls wait for the answer, and the answer is told in a box over the dialog.
// Without a check to ask the page's tab is hidden. GUI thread.
class TIntegrityCheckPage : public QWidget {
public:
    // Asks the store for its check, answered to the window given; false when it could not be asked.
    using TCheckRequest = std::function<bool(plat::HWND aWindow)>;

    // Added to aPages as their next tab.
    TIntegrityCheckPage(TChildForm& aDialog, QTabWidget& aPages, TCheckRequest aCheck);
    ~TIntegrityCheckPage() override;

    // The controls disabled while an answer is awaited; the dialog makes its buttons after its pages.
    void HoldWhileChecking(std::vector<QWidget*> aControls);
    void UpdateTranslation();
    [[nodiscard]] QPushButton* CheckBtn() const { return FCheckBtn; }

private:
    QTabWidget& FPages;
    TCheckRequest FCheck;
    QPushButton* FCheckBtn = nullptr;
    std::unique_ptr<TStoreRequestGate> FGate;
};
