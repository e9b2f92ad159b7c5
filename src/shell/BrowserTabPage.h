#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "ui/TabBody.h"
#include "ui/TabHeader.h"
#include "ui/TabPage.h"

class TBrowserTabBody;
class THubAccess;
class TPageContents;
class TTabContentsPanel;
class TTabInfoList;
struct TPageKind;

// A tab of the main window or of a nested tab set: one page kind of the table in PageKinds.h. The
// page builds its kind's contents panel through the page-kind registry and fills itself with it;
// it passes the body's broadcasts to the panel and the panel's requests to the browser tab body,
// and answers the kind's caption, close and focus rules. It holds no state of the tab's subject
// beyond the address it had when last asked whether it may close. GUI thread only.
class TBrowserTabPage : public TTabPage {
    Q_OBJECT

public:
    TBrowserTabPage(int32_t aPageType, QWidget* aParent);
    ~TBrowserTabPage() override;

    [[nodiscard]] int32_t PageType() const override { return FPageType; }
    [[nodiscard]] const TPageKind& Kind() const { return *FKind; }
    // The address the tab shows; empty without one.
    [[nodiscard]] virtual QString URI() const;
    // The hub, observed; it reaches the panel when the panel is made.
    [[nodiscard]] THubAccess* DownloadManager() const { return FDownloadManager; }
    void SetDownloadManager(THubAccess* aValue);
    // nullptr before AfterCreation and when the panel could not be made.
    [[nodiscard]] TTabContentsPanel* Panel() const { return FPanel; }
    [[nodiscard]] const QString& LastKnownURI() const { return FLastKnownURI; }
    // The tab's colour when it was last asked whether it may close; clNone before.
    [[nodiscard]] uint32_t LastKnownColor() const { return FLastKnownColor; }

    // The parent is a browser tab body.
    [[nodiscard]] bool InsideBrowserTab() const;
    [[nodiscard]] TBrowserTabBody* BrowserTabBody() const;
    // The main window core's full-screen mode and tab strip, through the browser tab body; false,
    // and nothing written, outside one.
    [[nodiscard]] bool IsFullScreen() const;
    [[nodiscard]] bool VisibleTabs() const;
    void SetVisibleTabs(bool aValue);

    // One record of this tab (ID 0, type, position, address, colour) for the saved tabs.
    [[nodiscard]] virtual bool ReadOpenTabInfo(TTabInfoList& aList);
    // Loads an address; false for kinds that open none this way and without a panel.
    [[nodiscard]] virtual bool OpenURI(const QString& aURI);
    // Media player: plays aURI of aContentType, from aPlaylist (the list fetched from aURI) when
    // given; false for other kinds.
    [[nodiscard]] bool OpenMedia(const QString& aURI, const QString& aContentType, const QString& aPlaylist);
    [[nodiscard]] virtual bool OpenURI(int32_t aPageID, const QString& aURI, const QString& aReferer,
                                       bool aBkgTab, bool aDelayed);

    [[nodiscard]] QString GetTabCaption(int32_t aPageID) const override;
    [[nodiscard]] bool DrawTabIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aClipRect,
                                   const plat::RECT& aRect) override;
    // The panel's second icon (the media player's speaker) at the cell's right end.
    [[nodiscard]] bool DrawSecondaryIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aClipRect,
                                         const plat::RECT& aRect) override;
    // Records the address, then the kind's rule; an error keeps the tab open.
    [[nodiscard]] bool CanClosePageID(int32_t aPageID, bool aMustClose) override;
    // Every panel must agree; an error keeps the tab open.
    [[nodiscard]] bool CloseQuery(bool aMustClose) override;
    [[nodiscard]] bool RemovePageID(int32_t aPageID) override;
    void UnFocus() override;
    void UpdateCfg() override;
    void UpdateTranslation() override;
    void ResumeDownloads();
    void RefreshTorBootstrapProgress(int32_t aProgress);
    // Advances the panel's wait animation; true when the tab must be redrawn.
    [[nodiscard]] virtual bool IncWaitStatus();
    // A scheduled check of the panel's kind ended (mail, news and feed tabs).
    void UpdatePanelJob(int32_t aJobID, int32_t aNewItems);

    // Forwarded to the browser tab body; nothing or false outside one.
    void SendClosePageID(int32_t aPageID);
    void SendCloseCurrentTab();
    void SendOpenNewTab(int32_t aType, bool aClosePresentTab);
    void ShowPageIDTab(int32_t aPageID);
    [[nodiscard]] bool RequestNewTab_Web(int32_t aPageType, const QString& aURI, const QString& aReferer,
                                         const QString& aFrameName, bool aBkgTab, bool aAsk, bool aDelayed);
    void RememberClosedTab(int32_t aPageType, const QString& aURI, uint32_t aColor);
    void ResetBrowserStatus();
    [[nodiscard]] QString GetParameters(int32_t aIndex) const;
    [[nodiscard]] int32_t ParameterCount() const;
    [[nodiscard]] bool UsedParameters() const;
    void SetUsedParameters(bool aValue);

protected:
    void CreateObjects() override;
    // The kind's icon, or the program's small logo, into the tab bitmap.
    void LoadImages() override;
    // Between making the panel and its AfterCreation: the kinds set what their panel needs first.
    virtual void SetUpPanel() {}
    void SetFocusedComponent() override;
    [[nodiscard]] bool DestroyComponents() override;
    void resizeEvent(QResizeEvent* aEvent) override;
    // What the panel answers for its kind; nullptr without a panel or when it answers nothing.
    [[nodiscard]] TPageContents* Contents() const;
    void SetPageTypeValue(int32_t aPageType);

private:
    const TPageKind* FKind;
    int32_t FPageType;
    THubAccess* FDownloadManager = nullptr;
    TTabContentsPanel* FPanel = nullptr; // a child, freed by DestroyComponents or with the page
    QString FLastKnownURI;
    uint32_t FLastKnownColor = 0x1FFFFFFF;
};
