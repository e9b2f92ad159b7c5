#pragma once

#include <memory>

#include <QWidget>

class QTabWidget;
class TMainWindowHub;

// The main window core: the one child of the main window. For now it owns the hub and the tab
// area, opens a tab per address handed over by a second start, and closes its tabs before it lets
// the main window close.
class TTabbedBrowser : public QWidget {
    Q_OBJECT

public:
    explicit TTabbedBrowser(QWidget* aParent = nullptr);
    ~TTabbedBrowser() override;

    // Builds what the core owns; called once by the main window while it is created.
    void AfterCreation();
    // Whether the main window may close now. The first call starts closing and answers false; once
    // the tabs are closed the core emits CloseStateChanged and answers true from then on. When the
    // close was not forced (aMustClose false) the core closes the main window itself at that point.
    [[nodiscard]] bool CloseQuery(bool aMustClose);
    // Opens a tab for every address of aParameter (addresses separated by carriage returns).
    void ProcessParameter(const QString& aParameter);
    // The hub decides; false while there is no hub.
    [[nodiscard]] bool MainFormCanResize(int aNewWidth, int aNewHeight) const;
    // The main window moves; no tab content needs to know yet.
    void NotifyMoveOrResizeStarted();

Q_SIGNALS:
    void CloseStateChanged();

private:
    enum class TClosingState { csOpen, csClosingTabs, csClosed };

    void FinishClosing();

    std::unique_ptr<TMainWindowHub> FHub;
    QTabWidget* FTabs = nullptr;
    TClosingState FClosingState = TClosingState::csOpen;
    bool FMustClose = false;
};
