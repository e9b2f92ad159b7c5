#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QPointer>
#include <QString>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"
#include "ui/WinControlEx.h"

class TTabHeader;
class TTabPage;
namespace plat {
class TCanvas;
}

// The client area of a tab set: it creates, registers, shows and frees the pages, gives them their
// IDs (from 1, never reused) and passes the header's tab operations on. Pages lie over the whole
// body; only the selected one is shown. Steps that must not run inside the current event (showing a
// new page, freeing a closed one, the last-tab check) are posted to the event loop. GUI thread only.
class TTabBody : public TWinControlEx {
    Q_OBJECT

public:
    explicit TTabBody(QWidget* aParent = nullptr);
    ~TTabBody() override;

    void AfterConstruction() override;
    virtual void AfterCreation();

    [[nodiscard]] TTabHeader* TabHeader() const { return FTabHeader; }
    void SetTabHeader(TTabHeader* aHeader);

    // Creates a page of that type (or adds an ID to a multi-ID page of that type); the new page ID or -1.
    [[nodiscard]] int32_t AddPageType(int32_t aType, int32_t aPageIndex, bool aSwitchToNewPage,
                                      const QString& aTabName, int32_t aTask, bool aHidden);
    // Gives a page its ID and position and tells the header of its tab.
    void SetNewPageSettings(TTabPage* aPage);
    // True when the page was found, even when its destruction waits for the delay.
    [[nodiscard]] virtual bool RemovePageID(int32_t aPageID);
    [[nodiscard]] bool ShowPageID(int32_t aPageID);
    [[nodiscard]] TTabPage* SearchPageID(int32_t aPageID, int32_t& aArrayIndex) const;
    [[nodiscard]] TTabPage* PageOfID(int32_t aPageID) const;
    [[nodiscard]] int32_t GetPageIndex(int32_t aPageID) const;
    [[nodiscard]] bool PageIndexExists(int32_t aPageIndex, int32_t aPageID) const;
    void SetNewPageIndex(int32_t aNewPageIndex, int32_t aPageID);
    void SetNewPageHidden(bool aNewPageHidden, int32_t aPageID);
    void ReorderPageIndex(int32_t aNewPageIndex, int32_t aOldPageIndex);
    void UpdatePageIndex(int32_t aPageID, int32_t aPageIndex);
    void DecPageIndex(int32_t aToPageIndex);
    void RefreshAll();
    void RefreshTabs();
    void CloseCurrentTab();
    void ClosePageIndex(int32_t aPageIndex);
    void ClosePageID(int32_t aPageID, bool aRefresh);
    // Asks the pages from the last to the first; false at the first refusal.
    [[nodiscard]] virtual bool CloseQuery(bool aMustClose);
    void DrawTab(plat::TCanvas& aDC, int32_t aPageID, TColor aFontColor, bool aHighlighted,
                 const plat::RECT& aClipRect, const plat::RECT& aRect);
    void GetTabHint(int32_t aPageID, QString& aText) const;
    virtual void UpdateCfg();
    virtual void UpdateTranslation();
    // Lets every waiting page be freed at once when it is removed.
    virtual void CancelDelayedDestruction();

    [[nodiscard]] int32_t ShownPageID() const { return FShownPageID; }
    [[nodiscard]] int32_t PageListCount() const { return int32_t(FPageList.size()); }
    [[nodiscard]] int32_t VisiblePageCount() const;
    [[nodiscard]] virtual bool MustCloseApp() const { return VisiblePageCount() == 0; }
    [[nodiscard]] int32_t SelectedPageID() const;
    [[nodiscard]] int32_t MaxPageIndex() const;
    [[nodiscard]] bool DestroyingBrowser() const;
    // How long a closed page waits before it is freed; the system waits 2000 ms.
    [[nodiscard]] int32_t DestructionDelayMs() const { return FDestructionDelayMs; }
    void SetDestructionDelayMs(int32_t aValue) { FDestructionDelayMs = aValue; }

    // A page that waited for its destruction has freed its components (wParam) and asks to be freed.
    void PostPageDestroyed(bool aComponentsFreed, int32_t aPageID);
    // The header's destructor timer fired: once the current event is done, every page is freed at
    // once (none waits for its delay), its tab goes, and the last-tab check follows.
    void PostDropPages();

    std::function<void(TTabBody*)> OnLastTabClosed;

protected:
    virtual void CreateComponents() {}
    virtual void CreateObjects() {}
    [[nodiscard]] virtual TTabPage* FindPageOfType(int32_t aType, int32_t& aListIndex) const;
    // The base creates a plain page; page kinds create their own.
    [[nodiscard]] virtual TTabPage* CreateTabPage(int32_t aType, bool aSwitchToNewPage, bool aHidden,
                                                  int32_t aTask);
    // Called before a page is freed; the browser keeps closed pages for reopening.
    virtual void RememberClosedPage(TTabPage* /*aPage*/) {}

    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void FreePage(int32_t aArrayIndex);
    void PageDestroyed(int32_t aPageID);
    void DropPages();
    void CheckLastTab();
    void PostCheckLastTab();

    QPointer<TTabHeader> FTabHeader;
    int32_t FLastID = 1;
    std::vector<TTabPage*> FPageList; // child controls, freed by the body
    int32_t FShownPageID = -1;
    int32_t FDestructionDelayMs = 2000;
    bool FDelayedCreation = true;
};
