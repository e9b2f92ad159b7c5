#pragma once

#include <QPointer>

class QWidget;
class THubAccess;
class TExitConfirmationFrm;

// Asks the exit confirmation modally: the answer is whether the user said Yes, and the "Don't ask
// again" choice is stored in the hub's settings as the opposite of AskCloseSeveralTabs. Without a
// hub the question starts as "ask" and the choice is not stored. A failure counts as No.
class TExitConfirmationViewer {
public:
    explicit TExitConfirmationViewer(THubAccess* aDownloadManager, QWidget* aOwner = nullptr);
    ~TExitConfirmationViewer() = default;
    TExitConfirmationViewer(const TExitConfirmationViewer&) = delete;
    TExitConfirmationViewer& operator=(const TExitConfirmationViewer&) = delete;

    [[nodiscard]] bool Execute();

    [[nodiscard]] bool AskCloseSeveralTabs() const;
    void SetAskCloseSeveralTabs(bool aValue);
    [[nodiscard]] bool YesClicked() const { return FYesClicked; }
    void SetYesClicked(bool aValue) { FYesClicked = aValue; }
    // While the question shows.
    [[nodiscard]] TExitConfirmationFrm* Dialog() const { return FDialog; }

private:
    THubAccess* FDownloadManager = nullptr;
    QWidget* FOwner = nullptr;
    QPointer<TExitConfirmationFrm> FDialog;
    bool FYesClicked = false;
};
