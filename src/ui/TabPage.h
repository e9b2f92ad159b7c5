#pragma once

#include <cstdint>
#include <limits>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"
#include "ui/WinControlEx.h"

class TTabBody;
enum class TTabPosition : int32_t;
namespace plat {
class TCanvas;
}

// The position of a hidden page: it takes no cell on the strip.
inline constexpr int32_t HiddenPageIndex = std::numeric_limits<int32_t>::min();

// One page of a tab set: the control that a tab shows, owned and laid out by its tab body. A page
// gets its ID and position when its body registers it, is shown and hidden as its tab is selected,
// and when closed waits out the body's destruction delay before the body frees it, so that nothing
// frees a page while its own work is still on the stack. GUI thread only.
class TTabPage : public TWinControlEx {
    Q_OBJECT

public:
    explicit TTabPage(QWidget* aParent = nullptr);
    ~TTabPage() override;

    // The kind of tab; 0 in the base, each page kind answers its number.
    [[nodiscard]] virtual int32_t PageType() const { return 0; }

    [[nodiscard]] int32_t PageID() const { return FPageID; }
    void SetPageID(int32_t aValue) { FPageID = aValue; }
    [[nodiscard]] int32_t PageIndex() const { return FPageIndex; }
    // Moves the page: a value past the next free position is cut to it, and the body reorders the tabs.
    void SetPageIndex(int32_t aValue);
    [[nodiscard]] TTabBody* TabBody() const { return FTabBody; }
    // Registers the page with the body, which gives it its ID and position.
    void SetTabBody(TTabBody* aBody);
    [[nodiscard]] const QString& CustomCaption() const { return FCustomCaption; }
    virtual void SetCustomCaption(const QString& aValue) { FCustomCaption = aValue; }
    [[nodiscard]] bool Initialized() const { return FInitialized; }
    [[nodiscard]] bool HasMultiplePageIDs() const { return FHasMultiplePageIDs; }
    void SetHasMultiplePageIDs(bool aValue) { FHasMultiplePageIDs = aValue; }
    [[nodiscard]] bool WaitingDestruction() const { return FWaitingDestruction; }
    [[nodiscard]] bool DelayedDestruction() const { return FDelayedDestruction; }
    void SetDelayedDestruction(bool aValue) { FDelayedDestruction = aValue; }
    [[nodiscard]] bool Hidden() const { return FHidden; }
    void SetHidden(bool aValue) { FHidden = aValue; }
    [[nodiscard]] bool SwitchToThisPage() const { return FSwitchToThisPage; }
    // False also disables and hides the page until its tab is selected.
    void SetSwitchToThisPage(bool aValue);
    [[nodiscard]] bool MustSwitch() const { return FMustSwitch; }
    [[nodiscard]] const QString& TabName() const { return FTabName; }
    void SetTabName(const QString& aValue) { FTabName = aValue; }
    [[nodiscard]] int32_t DefaultTask() const { return FDefaultTask; }
    void SetDefaultTask(int32_t aValue) { FDefaultTask = aValue; }
    [[nodiscard]] bool HasSecondaryIcon() const { return FHasSecondaryIcon; }
    void SetHasSecondaryIcon(bool aValue) { FHasSecondaryIcon = aValue; }
    [[nodiscard]] QImage& TabBitmap() { return FTabBitmap; }

    // Answered by the parent body; defaults without one.
    [[nodiscard]] int32_t SelectedPageID() const;
    [[nodiscard]] int32_t NextPageIndex() const;
    [[nodiscard]] bool SelectedPage() const;
    [[nodiscard]] TTabPosition TabPosition() const;
    [[nodiscard]] int32_t TabCloseIconWidth() const;
    [[nodiscard]] bool AllowTabClosing() const;

    // Draws the tab's icon and caption into its cell; nothing while waiting for destruction.
    virtual void DrawTabItem(plat::TCanvas& aDC, int32_t aPageID, TColor aFontColor, bool aHighlighted,
                             const plat::RECT& aClipRect, const plat::RECT& aRect);
    virtual void DrawTabCaption(plat::TCanvas& aDC, int32_t aPageID, TColor aFontColor, bool aHighlighted,
                                int32_t aX, const plat::RECT& aClipRect, const plat::RECT& aRect);
    [[nodiscard]] virtual bool DrawTabIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aClipRect,
                                           const plat::RECT& aRect);
    [[nodiscard]] virtual bool DrawSecondaryIcon(plat::TCanvas& aDC, int32_t aPageID,
                                                 const plat::RECT& aClipRect, const plat::RECT& aRect);
    // The custom caption, else "Page" and the page ID; also the tab's hint.
    [[nodiscard]] virtual QString GetTabCaption(int32_t aPageID) const;

    // Objects, images, then the request to be shown when the page asked for it.
    virtual void AfterCreation();
    [[nodiscard]] virtual bool SearchPageID(int32_t aPageID) const { return aPageID == FPageID; }
    [[nodiscard]] virtual bool AddPageID(int32_t /*aPageID*/, int32_t /*aPageIndex*/) { return true; }
    [[nodiscard]] virtual bool AssignPageIndex(int32_t aPageIndex, int32_t aPageID);
    [[nodiscard]] virtual bool PageIndexExists(int32_t aPageIndex, int32_t aPageID) const;
    virtual void DecPageIndex(int32_t aToPageIndex);
    [[nodiscard]] virtual bool ShowPageID(int32_t aPageID);
    virtual void UnFocus();
    // True: free me now. False: the page waits for its destruction delay first.
    [[nodiscard]] virtual bool RemovePageID(int32_t aPageID);
    [[nodiscard]] virtual bool CanClosePageID(int32_t /*aPageID*/, bool /*aMustClose*/) { return true; }
    [[nodiscard]] virtual bool CloseQuery(bool /*aMustClose*/) { return true; }
    virtual void CheckLoadDefault() {}
    virtual void UpdateCfg() {}
    virtual void UpdateTranslation() {}
    virtual void CheckSwitchToThisPage();
    // Asks the header for a new tab; false while this page waits for destruction or has no body.
    [[nodiscard]] bool OpenNewTab(int32_t& aNewPageID, int32_t& aNewPageIndex, bool aSwitchToNewPage,
                                  int32_t aPageType, int32_t aTask);
    void ClosePage();
    void RefreshTabs();
    void RefreshAll();

    // A page type meaning the page's own type.
    static constexpr int32_t OwnPageType = std::numeric_limits<int32_t>::min();

protected:
    virtual void CreateObjects();
    virtual void LoadImages() {}
    virtual void AfterInitialized() { CheckSwitchToThisPage(); }
    virtual void SetFocusedComponent();
    // Frees what the page drew its tab with; false when that failed.
    [[nodiscard]] virtual bool DestroyComponents();

private:
    [[nodiscard]] bool CreateDestructorThread();
    void DestroyAndNotify();

    int32_t FPageID = -1;
    int32_t FPageIndex = -1;
    QPointer<TTabBody> FTabBody;
    QImage FTabBitmap;
    QTimer FDestructorTimer;
    QString FCustomCaption;
    QString FTabName;
    int32_t FDefaultTask = 0;
    bool FInitialized = false;
    bool FHasMultiplePageIDs = false;
    bool FWaitingDestruction = false;
    bool FDelayedDestruction = true;
    bool FHidden = false;
    bool FSwitchToThisPage = true;
    bool FMustSwitch = true;
    bool FHasSecondaryIcon = false;
};
