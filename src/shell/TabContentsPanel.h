#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <QImage>
#include <QString>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"
#include "ui/WinControlEx.h"

class TCriticalSectionWrapper;
class TBrowserTabBody;
class THubAccess;
class TPanelIconSource;
class TTabPage;
namespace plat {
class TCanvas;
}

// The base of every tab's contents: a status (0 idle, 1 initialising, 2 busy) and a delayed flag
// under one lock, that drive the busy cursor and the tab icon; a wait animation of 8 frames and a
// progress icon of 9 steps drawn in the tab while the panel is busy; a one-shot slot for the last
// server response text, which workers fill from their threads; error boxes composed from texts the
// panel kind supplies; requests forwarded up to the parent tab page; and the search address of the
// selected engine. Until AfterCreation there are no locks: locked values then read as 0, false or
// empty and writes are ignored, and the same holds again once the panel is being destroyed.
//
// GUI thread, apart from Status, Delayed and ResponseText, which any thread may read and write.
class TTabContentsPanel : public TWinControlEx {
    Q_OBJECT

public:
    static constexpr int32_t StatusIdle = 0;
    static constexpr int32_t StatusInitializing = 1;
    static constexpr int32_t StatusBusy = 2;
    static constexpr int32_t WaitFrameCount = 8;
    static constexpr int32_t ProgressStepCount = 9;
    // Without a hub, new web tabs are Chromium tabs.
    static constexpr int32_t ChromiumWebPageType = 24;

    explicit TTabContentsPanel(QWidget* aParent = nullptr);
    ~TTabContentsPanel() override;

    // Locks, pictures, images, then the first status update; called once the panel has its parent.
    virtual void AfterCreation();

    [[nodiscard]] virtual int32_t Status() const;
    virtual void SetStatus(int32_t aValue);
    [[nodiscard]] virtual bool Delayed() const;
    virtual void SetDelayed(bool aValue);
    [[nodiscard]] virtual bool LoadInitByUser() const { return FLoadInitByUser; }
    virtual void SetLoadInitByUser(bool aValue) { FLoadInitByUser = aValue; }
    // The hub, observed; it must outlive the panel or be set back to nullptr first.
    virtual void SetDownloadManager(THubAccess* aValue);
    // Takes the text and clears it in one locked step.
    [[nodiscard]] QString ResponseText();
    void SetResponseText(const QString& aValue);

    // The parent tab page's values; neutral without one.
    [[nodiscard]] virtual int32_t PageID() const;
    [[nodiscard]] int32_t PageIndex() const;
    [[nodiscard]] bool HasMultiplePageIDs() const;
    [[nodiscard]] bool SelectedPage() const;
    // From the nearest tab page up the parent chain; 0 without one.
    [[nodiscard]] int32_t SelectedPageID() const;
    [[nodiscard]] int32_t TabCount() const;
    [[nodiscard]] int32_t VisiblePageCount() const;
    [[nodiscard]] bool HiddenTabPage() const;
    [[nodiscard]] bool MustSwitch() const;
    [[nodiscard]] bool WaitingDestruction() const;
    [[nodiscard]] bool ClosingBrowser() const;
    [[nodiscard]] bool DestroyingBrowser() const;
    [[nodiscard]] QString TabName() const;
    [[nodiscard]] int32_t ParentPageType() const;
    [[nodiscard]] int32_t DefaultTask() const;
    // The nearest contents panel up the parent chain, or nullptr.
    [[nodiscard]] TTabContentsPanel* TabContentsParent() const;
    [[nodiscard]] virtual int32_t SelectedSearchEngine() const;

    // Forwarded to the parent tab page; nothing, false or clNone without one.
    void RefreshTabs();
    void RefreshAll();
    void CloseCurrentTab();
    [[nodiscard]] TColor GetTabColor(int32_t aPageIndex) const;
    // Opens a tab of page type aTask (task 0) through the parent page; false while waiting for destruction.
    [[nodiscard]] bool OpenNewTab(int32_t& aNewPageID, int32_t& aNewPageIndex, bool aSwitchToNewPage,
                                  int32_t aTask);
    void RefreshParentTabPage();
    void CheckSwitchToThisPage();

    // The main window core's full-screen mode and tab strip as the parent browser tab page sees
    // them; false, and nothing written, without such a page.
    [[nodiscard]] bool IsFullScreen() const;
    [[nodiscard]] bool VisibleTabs() const;
    void SetVisibleTabs(bool aValue);
    // Asks the main window core, through the nearest browser tab body up the parent chain, to
    // enter (1), leave (2) or toggle (any other value) full screen; false when nothing changed.
    // Panel kinds that hide their own bars in full screen do so first.
    virtual bool SwitchToFullScreen(int32_t aAction);
    // SwitchToFullScreen once the event that asks for it is over; a panel destroyed meanwhile drops
    // the request. False when it could not be posted.
    bool SendSwitchToFullScreen(int32_t aAction);

    // Error texts of the panel kind; empty in the base.
    virtual void GetErrorText(int32_t aCode, QString& aText) const;
    virtual void GetErrorCaption(int32_t aCode, QString& aText) const;
    // The error text of aCode followed by the pending response text, which is taken; the caption in
    // aCaption. False for a negative code, with nothing taken.
    [[nodiscard]] bool ComposeStatusError(int32_t aCode, QString& aCaption, QString& aText);
    void ShowStatusError(int32_t aCode);
    // True for a negative code without asking; otherwise the user's Yes.
    [[nodiscard]] bool ConfirmStatusQuestion(int32_t aCode);

    // Sets status 0; the panel kinds set 2 while work is pending and aAllowBusy holds.
    virtual void UpdateStatus(bool aAllowBusy);
    // Both advance one step and wrap; true: the tab must be redrawn.
    virtual bool IncProgressStatus();
    virtual bool IncWaitStatus();
    // Clamps to 0..100 and picks one of the 9 progress steps (100 % is the last step, not a tenth).
    void SetProgressPct(int32_t aPct);
    [[nodiscard]] int32_t WaitStatus() const { return FWaitStatus; }
    [[nodiscard]] int32_t ProgressStatus() const { return FProgressStatus; }
    [[nodiscard]] int32_t ProgressStatusPct() const { return FProgressStatusPct; }

    // Draws the wait frame or progress step into aRect cut to aClipRect; true when drawn.
    [[nodiscard]] virtual bool DrawStatusIcon(plat::TCanvas& aDC, const plat::RECT& aRect,
                                              const plat::RECT& aClipRect, int32_t aWaitStatus);
    [[nodiscard]] bool DrawProgressStatusIcon(plat::TCanvas& aDC, const plat::RECT& aRect,
                                              const plat::RECT& aClipRect, int32_t aProgressStatus);
    // The wait frame while busy, else the page's tab icon; nothing while the page waits for destruction.
    [[nodiscard]] virtual bool DrawIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                                        const plat::RECT& aClipRect);
    [[nodiscard]] virtual bool DrawSecondaryIcon(plat::TCanvas& /*aDC*/, int32_t /*aPageID*/,
                                                 const plat::RECT& /*aRect*/,
                                                 const plat::RECT& /*aClipRect*/) {
        return false;
    }
    // The busy cursor while initialising or busy, the normal one otherwise.
    virtual void SetScreenCursor();

    // The search address of the selected engine for a query; empty for an engine outside the table
    // or one without a configured host.
    [[nodiscard]] QString SearchQueryURL(const QString& aQuery) const;
    // The same for search engine aEngine, for windows that are no panel.
    [[nodiscard]] static QString SearchQueryURLOf(int32_t aEngine, const QString& aQuery);
    // The host of an engine row (index 0 is the system's own service, which has none by default).
    static void SetSearchHost(int32_t aIndex, const QString& aHost);
    [[nodiscard]] static QString SearchHost(int32_t aIndex);

    // Where LoadImages takes the icons from; nullptr leaves the pictures empty.
    static void SetIconSource(const TPanelIconSource* aSource);
    [[nodiscard]] static const TPanelIconSource* CurrentIconSource();

    // Hooks the pages, the body and the main window core call on every panel; neutral in the base.
    virtual void CheckParameters() {}
    virtual void DoLoadDefault() {}
    virtual void RefreshTorBootstrapProgress(int32_t /*aProgress*/) {}
    [[nodiscard]] virtual bool CloseQuery(bool /*aMustClose*/) { return true; }
    virtual void UpdateTranslation() {}
    virtual void InitDefault() {}
    virtual void SetNextCompFocused() {}
    virtual void SetFocusedComponent() {}
    virtual void UpdateCfg() {}
    virtual void UnFocus() {}
    virtual void ResumeDownloads() {}
    [[nodiscard]] virtual bool OpenURI(const QString& /*aURI*/, bool /*aLoadInitByUser*/) { return false; }

    std::array<QImage, WaitFrameCount> StatusPics;
    std::array<QImage, ProgressStepCount> ProgressStatusPics;

protected:
    virtual void CreateObjects();
    virtual void DestroyObjects();
    virtual void LoadImages();
    // The icon of that number from the program's set, tab-sized on the panel's background; false,
    // with aImage untouched, when the set has none.
    [[nodiscard]] bool LoadTabIcon(int32_t aNumber, QImage& aImage) const;

    void mouseMoveEvent(QMouseEvent* aEvent) override;

    [[nodiscard]] THubAccess* DownloadManager() const { return FDownloadManager; }
    // The direct parent when it is a tab page.
    [[nodiscard]] TTabPage* ParentPage() const;
    // The nearest browser tab body up the parent chain, or nullptr.
    [[nodiscard]] TBrowserTabBody* BrowserTabBodyParent() const;

private:
    THubAccess* FDownloadManager = nullptr;
    std::unique_ptr<TCriticalSectionWrapper> FStatusCS;
    std::unique_ptr<TCriticalSectionWrapper> FResponseTextCS;
    QString FResponseText;
    int32_t FStatus = StatusInitializing;
    uint8_t FWaitStatus = 0;
    uint8_t FProgressStatus = 0;
    uint8_t FProgressStatusPct = 0;
    bool FDelayed = false;
    bool FLoadInitByUser = false;
};
