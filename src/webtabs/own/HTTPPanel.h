#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QString>
#include <QTimer>

class TSpeedDialPictureRenewal;
class QPrinter;

#include "broker/addresses/AllowedAddresses.h"
#include "engine/view/DocPanel.h"
#include "shell/WebPanel.h"

class TDocumentHubLink;

// The contents of a web tab drawn by the own engine (page type 1): the document host window below
// the button bar. A typed address replaces the shown page; links add history entries; back and
// forward walk them. Links for new tabs open own-engine tabs, addresses of outside programs go
// through the panel's scheme check, which asks the user. An address given before the hub is ready
// loads once it is. GUI thread.
class THTTPPanel : public TWebPanel {
    Q_OBJECT

public:
    // Posted to itself when the before-load check held a page back; wParam the verdict.
    static constexpr plat::UINT SafeBrowsingWarningMessage = 0x8341;

    explicit THTTPPanel(QWidget* aParent = nullptr);
    ~THTTPPanel() override;

    [[nodiscard]] THTMLDocPanel* DocPanel() const { return FDocPanel; }

    // TTabContentsPanel.
    [[nodiscard]] bool Delayed() const override { return FDelayed; }
    void SetDelayed(bool aValue) override { FDelayed = aValue; }
    void UpdateStatus(bool aAllowBusy) override;
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void SetFocusedComponent() override;
    void SetNextCompFocused() override;
    void UpdateCfg() override;
    void SetPrivateMode(bool aValue) override;

    // TPageContents.
    [[nodiscard]] QString URI() const override;
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;
    // The busy picture while the page loads, then the page's icon, else the tab's own picture.
    [[nodiscard]] bool DrawIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                                const plat::RECT& aClipRect) override;
    [[nodiscard]] bool OpenWebURI(int32_t aPageID, const QString& aURI, const QString& aReferer, bool aBkgTab,
                                  bool aDelayed) override;
    void OpenDelayedURI() override;

    // TWebPanel.
    [[nodiscard]] bool BrowserVisible() const override;
    void SetBrowserVisible(bool aValue) override;
    [[nodiscard]] bool BrowserEnabled() const override;
    void SetBrowserEnabled(bool aValue) override;
    void HideWebBrowser() override;
    void ShowWebBrowser() override;
    [[nodiscard]] QString RenderingEngine() const override { return QStringLiteral("Corvalune"); }
    void ButtonBarStop(QObject* aSender) override;
    void ButtonBarBack(QObject* aSender) override;
    void ButtonBarForward(QObject* aSender) override;
    void ButtonBarReload(QObject* aSender) override;
    void ButtonBarHome(QObject* aSender) override;
    [[nodiscard]] bool LoadFromFile(const QString& aFileName) override;
    // The shown page as a bookmark; the star then shows it is bookmarked.
    void ButtonBarAddBookmark() override;
    // The shown page as the speed dial's tile at aPosition, with its icon.
    [[nodiscard]] bool AddToSpeedDial(int32_t aPosition) override;
    // The DOM inspector for the shown page.
    void ButtonBarInspectElement(QObject* aSender) override;
    // The shown page's feeds, which the button bar's feed list offers.
    void GetFeedInfo(int32_t aIndex, QString& aURI, QString& aTitle) const override;
    [[nodiscard]] int32_t FindFeedInfo(const QString& aTitle) const override;
    [[nodiscard]] int32_t FeedItemsCount() const override;
    // The search box, then the first match of the page; the next match of the last search.
    void ButtonBarSearch(QObject* aSender) override;
    void BrowserSearchNext() override;
    // The print dialog, then the shown page on the chosen printer.
    void ButtonBarPrint(QObject* aSender) override;
    // The shown page's source in a text tab; its server's answer in a window.
    void ButtonBarViewSource(QObject* aSender) override;
    void ButtonBarServerInfo(QObject* aSender) override;
    // The shown page printed to a PDF file the user names, with the settings' margins, header and
    // footer.
    void ButtonBarPrintToPDF(QObject* aSender) override;
    // Filter 1: the page's source as ".htm"; 2: an Internet shortcut to it as ".url".
    void ButtonBarSaveFile(QObject* aSender, const QString& aFileName, int32_t aFilterIndex) override;
    // What the page area shows, as a PNG file the user names.
    void ButtonBarSaveAsImage(QObject* aSender) override;
    // Deletes the cookies, the cache, the history and the saved logins, then tells in one box
    // whether all went.
    void ButtonBarClearPrivData(QObject* aSender, int32_t aTag) override;
    // The own engine's settings dialog; the speed dial's configuration opens it at its page.
    void ButtonBarIntSettings(QObject* aSender) override;
    void SpeedDialConfiguration(QObject* aSender) override;
    void ShowConfigDialog(bool aDefaultPage, int32_t aTabIdx) override;

    // What the phishing and safe-browsing lists say of a page's address; aHashes takes what an
    // online check needs.
    [[nodiscard]] virtual TAddressVerdict AddressVerdict(const QString& aURI, QStringList& aHashes);

protected:
    // The PDF file to print to; empty cancels.
    [[nodiscard]] virtual QString AskPDFFileName();
    // The box that says how a print run ended.
    virtual void TellPrintEnd(bool aPrinted);
    // The PNG file for "Save as image", proposed as aProposed; empty cancels.
    [[nodiscard]] virtual QString AskImageFileName(const QString& aProposed);
    void CreateObjects() override;
    void DestroyObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;

private:
    // The shown page's title, else its address.
    [[nodiscard]] QString AvailableTitle() const;
    // Bookmarks and tiles are for web pages only.
    [[nodiscard]] bool ShowsWebPage() const;
    void BindDocPanel();
    void ApplyConfig();
    // Loads the waiting address once the hub is ready and the tab is not delayed.
    void LoadPending();
    void RefreshNavigation();
    // The address field's feed icon and padlock follow the shown entry.
    void ShowEntryInButtonBar();
    // The shown page's feeds: titles and addresses.
    void ShownFeeds(QStringList& aTitles, QStringList& aURIs) const;
    void OpenInNewTab(const QString& aURI, bool aBackground);
    // The print dialog, then the shown page on the chosen printer.
    void PrintShownPage();
    // The paper of aPrinter in CSS pixels.
    // The settings' margins, header and footer for a print run.
    [[nodiscard]] TPrintSettings PrintSettings();
    void RunShortcut(TDocShortcut aShortcut);
    void DoDefaultTask();
    // The before-load check of every page the document window loads: false holds it back.
    [[nodiscard]] bool CheckWebAddress(const QString& aURI);
    void ShowBlockedNavigation(int32_t aVerdict);
    // One answer of a private-data deletion; the last one shows the box.
    void MarkPrivDataDeleted(TPrivDataDeletion::TKind aKind, bool aSuccess);
    // The deletion a store's answer aMsg stands for; false for another message.
    [[nodiscard]] static bool PrivDataKindOf(plat::UINT aMsg, TPrivDataDeletion::TKind& aKind);

    QPointer<THTMLDocPanel> FDocPanel;
    TSpeedDialPictureRenewal* FTilePictures {nullptr}; // a child
    std::unique_ptr<TDocumentHubLink> FHubLink;
    QTimer FPendingTimer;
    QString FPendingURI;
    bool FDelayed = false;
};
