#include "shell/BrowserTabBody.h"

#include <vector>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "platform/base/SwallowedError.h"
#include "shell/BrowserTabHeader.h"
#include "shell/BrowserTabPage.h"
#include "shell/FullScreenHost.h"
#include "shell/LoaderTabPage.h"
#include "shell/PageFactory.h"
#include "shell/PageKinds.h"
#include "shell/PageTypeRules.h"
#include "shell/ShellLog.h"
#include "shell/WebPanel.h"
#include "shell/WebTabPage.h"
#include "storage/settings/TabInfoList.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int32_t TextTab = 638;
// The kind in the top four bits of a panel update's wParam.
constexpr uint32_t PanelUpdateNews = 0x8;
constexpr uint32_t PanelUpdateMail = 0xA;
constexpr uint32_t PanelUpdateFeeds = 0xC;

// The body's pages, from the last child to the first.
std::vector<TBrowserTabPage*> PagesLastFirst(const QObject& aBody) {
    std::vector<TBrowserTabPage*> pages;
    const QObjectList& children = aBody.children();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (auto* page = qobject_cast<TBrowserTabPage*>(*it))
            pages.push_back(page);
    return pages;
}

} // namespace

TBrowserTabBody::TBrowserTabBody(QWidget* aParent) : TTabBody(aParent) {}

TBrowserTabBody::~TBrowserTabBody() = default;

void TBrowserTabBody::SetDownloadManager(THubAccess* aValue) {
    FDownloadManager = aValue;
}

TBrowserTabHeader* TBrowserTabBody::BrowserTabHeader() const {
    return qobject_cast<TBrowserTabHeader*>(TabHeader());
}

bool TBrowserTabBody::Initialized() const {
    const std::lock_guard lock(FInitializedCS);
    return FInitialized;
}

void TBrowserTabBody::SetInitialized(bool aValue) {
    const std::lock_guard lock(FInitializedCS);
    FInitialized = aValue;
}

TTabPage* TBrowserTabBody::CreateTabPage(int32_t aType, bool aSwitchToNewPage, bool aHidden, int32_t aTask) {
    // Kinds that only the nested tab sets make are plain pages here; a picture opened from the
    // command line gets an image viewer of its own.
    const bool nestedOnly = aType == PageType::VCardViewer ||
                            (aType >= PageType::ChatServer && aType <= PageType::ChatPrivChannel);
    if (nestedOnly || PageKindOf(aType) == nullptr)
        return TTabBody::CreateTabPage(aType, aSwitchToNewPage, aHidden, aTask);
    TBrowserTabPage* page = NewPageOfType(aType, this);
    if (aType != PageType::Loader)
        page->setObjectName(DialogText(TextTab, "Tab") + QString::number(PageListCount() + 1));
    page->setGeometry(rect());
    page->SetHidden(aHidden);
    page->SetSwitchToThisPage(aSwitchToNewPage);
    page->SetTabBody(this);
    page->SetDownloadManager(FDownloadManager);
    page->lower();
    if (aType >= PageType::HTTPIE && aType <= PageType::HTTPCEFPrivate)
        page->UnFocus();
    page->SetDefaultTask(aTask);
    qCDebug(lcShell).nospace() << "tab " << page->PageID() << ": page type " << aType << ", task " << aTask
                               << (aHidden ? ", hidden" : "");
    return page;
}

void TBrowserTabBody::RememberClosedPage(TTabPage* aPage) {
    auto* page = qobject_cast<TBrowserTabPage*>(aPage);
    TBrowserTabHeader* header = BrowserTabHeader();
    if (page == nullptr || page->HasMultiplePageIDs() || header == nullptr)
        return;
    header->RememberClosedTab(page->PageType(), page->LastKnownURI(), page->LastKnownColor());
}

void TBrowserTabBody::CloseLoaderPage() {
    int32_t listIndex = -1;
    if (const TTabPage* loader = FindPageOfType(PageType::Loader, listIndex))
        SendClosePageID(loader->PageID());
    SetInitialized(true);
}

void TBrowserTabBody::UpdateProgressBar(int32_t aValue) {
    int32_t listIndex = -1;
    if (auto* loader = qobject_cast<TLoaderTabPage*>(FindPageOfType(PageType::Loader, listIndex)))
        loader->UpdateProgressBar(aValue);
}

void TBrowserTabBody::ShowLoaderText(const QString& aText) {
    int32_t listIndex = -1;
    if (auto* loader = qobject_cast<TLoaderTabPage*>(FindPageOfType(PageType::Loader, listIndex)))
        loader->ShowLoaderText(aText);
}

bool TBrowserTabBody::EnablePageID(int32_t aPageID, bool aEnabled) {
    TTabPage* page = PageOfID(aPageID);
    if (page == nullptr)
        return false;
    page->setEnabled(aEnabled);
    return true;
}

int32_t TBrowserTabBody::DefaultWebBrowserPageType() const {
    if (FDownloadManager == nullptr)
        return PageType::HTTPCEF;
    return TPageTypeRules::WebPageTypeOfEngine(FDownloadManager->Settings().Values().DefaultWebBrowserEngine);
}

bool TBrowserTabBody::ReadOpenTabInfo(TTabInfoList& aList) {
    for (TBrowserTabPage* page : PagesLastFirst(*this))
        if (!page->WaitingDestruction() && !page->Hidden())
            static_cast<void>(page->ReadOpenTabInfo(aList));
    return true;
}

bool TBrowserTabBody::IncWaitStatus() {
    bool changed = false;
    for (TBrowserTabPage* page : PagesLastFirst(*this))
        changed = page->IncWaitStatus() || changed;
    return changed;
}

void TBrowserTabBody::PanelUpdateMessage(plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const auto packed = static_cast<uint32_t>(aWParam);
    const uint32_t kind = packed >> 28U;
    const auto newItems = static_cast<int32_t>(packed & 0x0FFFFFFFU);
    const auto jobID = static_cast<int32_t>(aLParam);
    int32_t pageType = 0;
    switch (kind) {
    case PanelUpdateNews:
        pageType = PageType::NNTP;
        break;
    case PanelUpdateMail:
        pageType = PageType::Email;
        break;
    case PanelUpdateFeeds:
        pageType = PageType::Feed;
        break;
    default:
        return;
    }
    for (TBrowserTabPage* page : PagesLastFirst(*this))
        if (page->PageType() == pageType)
            page->UpdatePanelJob(jobID, newItems);
}

void TBrowserTabBody::ResumeDownloads() {
    for (TBrowserTabPage* page : PagesLastFirst(*this))
        page->ResumeDownloads();
}

void TBrowserTabBody::RequestTorBootstrapProgress(int32_t aProgress) {
    for (TBrowserTabPage* page : PagesLastFirst(*this))
        page->RefreshTorBootstrapProgress(aProgress);
}

void TBrowserTabBody::UpdateCfg() {
    TTabBody::UpdateCfg();
    if (OnUpdateCfg)
        OnUpdateCfg();
}

void TBrowserTabBody::OpenAllDelayedURIs() {
    for (TBrowserTabPage* page : PagesLastFirst(*this))
        if (auto* web = qobject_cast<TWebTabPage*>(page))
            web->OpenDelayedURI();
}

bool TBrowserTabBody::RequestNewTab_URL(const QString& aURL) {
    TBrowserTabHeader* header = BrowserTabHeader();
    return header != nullptr && header->RequestNewTab_URL(aURL);
}

bool TBrowserTabBody::RequestNewTab_Web(int32_t aPageType, const QString& aURI, const QString& aReferer,
                                        const QString& aFrameName, bool aBkgTab, bool aAsk, bool aDelayed,
                                        int32_t aShowPageID) {
    TBrowserTabHeader* header = BrowserTabHeader();
    return header != nullptr && header->RequestNewTab_Web(aPageType, aURI, aReferer, aFrameName, aBkgTab,
                                                          aAsk, aDelayed, aShowPageID);
}

bool TBrowserTabBody::RequestNewTab_Whois(const QString& aDomain) {
    TBrowserTabHeader* header = BrowserTabHeader();
    return header != nullptr && header->RequestNewTab_Whois(aDomain);
}

bool TBrowserTabBody::RequestNewTab_DNS(const QString& aDomain) {
    TBrowserTabHeader* header = BrowserTabHeader();
    return header != nullptr && header->RequestNewTab_DNS(aDomain);
}

bool TBrowserTabBody::RequestNewTab_MultiMediaPlayer(const QString& aURI, const QString& aContentType,
                                                     const QString& aPlaylist) {
    TBrowserTabHeader* header = BrowserTabHeader();
    return header != nullptr && header->RequestNewTab_MultiMediaPlayer(aURI, aContentType, aPlaylist);
}

bool TBrowserTabBody::RequestNewTab_Text(const QStringList* aStrings, const QString& aTabCaption) {
    TBrowserTabHeader* header = BrowserTabHeader();
    return header != nullptr && header->RequestNewTab_Text(aStrings, aTabCaption);
}

bool TBrowserTabBody::RequestNewTab_EmailMessageEditor(const QString& aURI, bool aAsk) {
    // The header's answer, so that a refused or failed editor is not reported as opened.
    TBrowserTabHeader* header = BrowserTabHeader();
    return header != nullptr && header->RequestNewTab_EmailMessageEditor(aURI, aAsk);
}

bool TBrowserTabBody::RequestURL(const QString& aURL, int32_t aPageID) {
    return OnRequestURL && OnRequestURL(aURL, aPageID);
}

void TBrowserTabBody::SendOpenNewTab(int32_t aType, bool aClosePresentTab) {
    if (TBrowserTabHeader* header = BrowserTabHeader())
        header->SendOpenNewTab(aType, aClosePresentTab);
}

void TBrowserTabBody::SendClosePageID(int32_t aPageID) {
    if (TBrowserTabHeader* header = BrowserTabHeader())
        header->SendClosePageID(aPageID, true, false);
}

void TBrowserTabBody::SendCloseCurrentTab() {
    if (TBrowserTabHeader* header = BrowserTabHeader())
        header->SendCloseCurrentTab();
}

void TBrowserTabBody::ShowPageIDTab(int32_t aPageID) {
    if (TBrowserTabHeader* header = BrowserTabHeader())
        header->ShowPageID(aPageID);
}

void TBrowserTabBody::ResetBrowserStatus() {
    if (TBrowserTabHeader* header = BrowserTabHeader())
        header->ResetBrowserStatus();
}

void TBrowserTabBody::RememberClosedTab(int32_t aPageType, const QString& aURI, uint32_t aColor) {
    if (TBrowserTabHeader* header = BrowserTabHeader())
        header->RememberClosedTab(aPageType, aURI, aColor);
}

bool TBrowserTabBody::IsFullScreen() const {
    return FFullScreenHost != nullptr && FFullScreenHost->IsFullScreen();
}

bool TBrowserTabBody::SwitchToFullScreen(int32_t aAction) {
    return FFullScreenHost != nullptr && FFullScreenHost->SwitchToFullScreen(aAction);
}

bool TBrowserTabBody::VisibleTabs() const {
    return FFullScreenHost != nullptr && FFullScreenHost->VisibleTabs();
}

void TBrowserTabBody::SetVisibleTabs(bool aValue) {
    if (FFullScreenHost != nullptr)
        FFullScreenHost->SetVisibleTabs(aValue);
}

void TBrowserTabBody::LeftFullScreen() {
    for (TBrowserTabPage* page : PagesLastFirst(*this))
        if (auto* panel = qobject_cast<TWebPanel*>(page->Panel()))
            panel->LeftFullScreen();
}

QString TBrowserTabBody::GetParameters(int32_t aIndex) const {
    const TBrowserTabHeader* header = BrowserTabHeader();
    return header != nullptr ? header->GetParameters(aIndex) : QString();
}

int32_t TBrowserTabBody::ParameterCount() const {
    const TBrowserTabHeader* header = BrowserTabHeader();
    return header != nullptr ? header->ParameterCount() : 0;
}

bool TBrowserTabBody::UsedParameters() const {
    const TBrowserTabHeader* header = BrowserTabHeader();
    return header != nullptr && header->UsedParameters();
}

void TBrowserTabBody::SetUsedParameters(bool aValue) {
    if (TBrowserTabHeader* header = BrowserTabHeader())
        header->SetUsedParameters(aValue);
}
