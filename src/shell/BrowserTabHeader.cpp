#include "shell/BrowserTabHeader.h"

#include <vector>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>

#include "broker/hub/HubAccess.h"
#include "broker/downloads/DownloadAccess.h"
#include "broker/settings/TabInfoAccess.h"
#include "broker/settings/HubSettings.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "core/text/TextHelpers.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/BrowserMainMenu.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "shell/LookupTabPage.h"
#include "shell/MsgEditorTabPage.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"
#include "shell/PageTypeRules.h"
#include "shell/ShellLog.h"
#include "shell/TabStripLook.h"
#include "shell/TabStripDropTarget.h"
#include "shell/TextTabPage.h"
#include "shell/WebTabPage.h"
#include "storage/BookmarkSeeds.h"
#include "storage/settings/TabInfoList.h"
#include "ui/ChildForm.h"
#include "ui/CustomUxTheme.h"
#include "ui/DialogTexts.h"
#include "ui/DrawingRoutines.h"
#include "ui/ImgLibrary.h"
#include "ui/LibraryTabGlyphPainter.h"
#include "ui/ResourcelessChildForm.h"
#include "ui/TabInfo.h"

namespace {

constexpr int32_t TextUnsafeLink = 8;
constexpr int32_t TextAreYouSure = 9;
constexpr int32_t TextHTMLSource = 1031;

// The add button's icon and its side at 96 dots per inch.
constexpr int32_t AddIcon = 4;
constexpr int32_t AddIconSide = 12;
// The strip's hover poll runs every 100 ms; the busy animations step every fifth poll.
constexpr int32_t PollsPerWaitStep = 5;

// Start-up tasks of the setting "BrowserStartupTask".
constexpr int32_t StartupRestoreTabs = 1;
constexpr int32_t StartupOpenPages = 2;

// A file path of the command line as the file address a page opens.
QString FileAddressOf(const QString& aPath) {
    TURI uri;
    uri.SetFilePath(QFileInfo(QDir::current(), RemoveQuotes(aPath)).absoluteFilePath());
    return uri.URI(TUserInfo::Included);
}

} // namespace

TBrowserTabHeader::TBrowserTabHeader(QWidget* aParent)
    : TTabHeader(aParent), FClosedPagesList(std::make_unique<TTabInfoList>()) {
    // Links dragged from other programs open tabs.
    new TTabStripDropTarget(*this);
    FMainMenu = new TBrowserMainMenu(*this);
    SetHasMenu(true);
}

void TBrowserTabHeader::MarkMenuClicked() {
    TTabHeader::MarkMenuClicked();
    FMainMenu->PopupFromStrip();
}

void TBrowserTabHeader::TrayIconClicked(int32_t aX, int32_t aY) {
    FMainMenu->PopupFromTray(QPoint(aX, aY));
}

TBrowserTabHeader::~TBrowserTabHeader() = default;

void TBrowserTabHeader::SetDownloadManager(THubAccess* aValue) {
    FDownloadManager = aValue;
    SetCanUseThemes(aValue != nullptr && !aValue->Settings().DefaultStyle() && UseThemedStyle());
}

TBrowserTabBody* TBrowserTabHeader::BrowserTabBody() const {
    return qobject_cast<TBrowserTabBody*>(TabBody());
}

int32_t TBrowserTabHeader::DefaultWebBrowserPageType() const {
    if (FDownloadManager == nullptr)
        return PageType::HTTPCEF;
    return TPageTypeRules::WebPageTypeOfEngine(FDownloadManager->Settings().Values().DefaultWebBrowserEngine);
}

int32_t TBrowserTabHeader::StartupTask() const {
    return FDownloadManager != nullptr ? FDownloadManager->Settings().Values().BrowserStartupTask : 0;
}

template <typename TPage>
TPage* TBrowserTabHeader::CreatePage(int32_t aType, bool aSwitch, int32_t aTask, int32_t& aPageID,
                                     int32_t& aPageIndex) {
    TBrowserTabBody* body = BrowserTabBody();
    if (body == nullptr || !AddPageType(aType, aSwitch, aPageID, aPageIndex, QString(), aTask, false))
        return nullptr;
    auto* page = qobject_cast<TPage*>(body->PageOfID(aPageID));
    return page != nullptr && page->PageType() == aType ? page : nullptr;
}

int32_t TBrowserTabHeader::AddNewTab(int32_t aType, int32_t aTask) {
    const TBrowserTabBody* body = BrowserTabBody();
    if (body == nullptr || !body->Initialized())
        return -1;
    const int32_t type = aType == 0 ? DefaultWebBrowserPageType() : aType;
    int32_t id = -1;
    int32_t position = -1;
    if (!AddPageType(type, true, id, position, QString(), aTask, false))
        return -1;
    ScrollToPageIndex(position);
    ResetBrowserStatus();
    return id;
}

void TBrowserTabHeader::ResetBrowserStatus() {
    if (OnResetBrowserStatus)
        OnResetBrowserStatus();
}

void TBrowserTabHeader::RequestNewTab_Type(int32_t aType, bool aClosePresentTab) {
    const int32_t present = SelectedPageID();
    static_cast<void>(AddNewTab(aType, PageTask::LoadDefault));
    if (aClosePresentTab)
        SendClosePageID(present, true, false);
}

void TBrowserTabHeader::SendOpenNewTab(int32_t aType, bool aClosePresentTab) {
    QMetaObject::invokeMethod(
        this, [this, aType, aClosePresentTab] { RequestNewTab_Type(aType, aClosePresentTab); },
        Qt::QueuedConnection);
}

void TBrowserTabHeader::SendOpenCorvaluneTab() {
    QMetaObject::invokeMethod(this, &TBrowserTabHeader::OpenCorvaluneTab, Qt::QueuedConnection);
}

void TBrowserTabHeader::OpenCorvaluneTab() {
    const int32_t present = SelectedPageID();
    static_cast<void>(RequestNewTab_Web(DefaultWebBrowserPageType(), ProductHomePage(), QString(), QString(),
                                        false, false, false, -1));
    SendClosePageID(present, true, false);
}

bool TBrowserTabHeader::AskOpenWarning() {
    const QString text =
        DialogText(TextUnsafeLink, "It's unsafe to open links inside emails or newsgroup articles.") +
        QStringLiteral("\r\n\r\n") + DialogText(TextAreYouSure, "Are you sure you want to continue?");
    if (OnAskOpenWarning)
        return OnAskOpenWarning(text);
    return QMessageBox::warning(window(), QStringLiteral("Corvalune"), text,
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool TBrowserTabHeader::RequestNewTab_URL(const QString& aURL) {
    TURI uri;
    uri.SetURI(aURL);
    switch (uri.Scheme()) {
    case SchemeNumber::Cid:
    case SchemeNumber::Data:
    case SchemeNumber::Http:
    case SchemeNumber::Https:
        return RequestNewTab_Web(PageType::HTTPCEF, aURL, QString(), QString(), false, false, false, -1);
    case SchemeNumber::Dns:
        return RequestNewTab_DNS(uri.Host());
    case SchemeNumber::Whois:
        return RequestNewTab_Whois(uri.Host());
    case SchemeNumber::Ftp:
        return RequestNewTab_FTP(aURL);
    case SchemeNumber::Irc:
    case SchemeNumber::Ircs:
        return RequestNewTab_IRC(aURL);
    case SchemeNumber::Nntp:
        return RequestNewTab_NNTP(aURL);
    case SchemeNumber::Telnet:
        return RequestNewTab_Telnet(aURL);
    case SchemeNumber::Mailto:
        return RequestNewTab_EmailMessageEditor(aURL, false);
    default:
        return false;
    }
}

bool TBrowserTabHeader::RequestNewTab_Web(int32_t aPageType, const QString& aURI, const QString& aReferer,
                                          const QString& aFrameName, bool aBkgTab, bool aAsk, bool aDelayed,
                                          int32_t aShowPageID) {
    TBrowserTabBody* body = BrowserTabBody();
    if (body == nullptr)
        return false;
    if (aShowPageID == -1) {
        if (aAsk && !AskOpenWarning())
            return false;
        int32_t id = -1;
        int32_t position = -1;
        bool result = false;
        if (AddPageType(aPageType, !aBkgTab, id, position, aFrameName, PageTask::LoadNothing, false)) {
            if (!aBkgTab)
                ScrollToPageIndex(position);
            auto* page = qobject_cast<TWebTabPage*>(body->PageOfID(id));
            if (page != nullptr && page->PageType() == aPageType) {
                page->SetHidden(false);
                result = page->OpenURI(id, aURI, aReferer, aBkgTab, aDelayed);
            }
        }
        RefreshTabs(false);
        ResetBrowserStatus();
        return result;
    }
    TTabPage* page = body->PageOfID(aShowPageID);
    if (page == nullptr)
        return false;
    SetTabVisible(aShowPageID, true);
    if (!aBkgTab)
        ScrollToPageIndex(page->PageIndex());
    page->SetHidden(false);
    if (!aBkgTab)
        QMetaObject::invokeMethod(
            page, [page] { page->CheckSwitchToThisPage(); }, Qt::QueuedConnection);
    CreateHiddenCEFPage(aPageType);
    RefreshTabs(false);
    return true;
}

bool TBrowserTabHeader::RequestNewTab_Address(int32_t aPageType, const QString& aURI) {
    return RequestNewTab_Opened(aPageType, [&aURI](TBrowserTabPage& aPage) { return aPage.OpenURI(aURI); });
}

bool TBrowserTabHeader::RequestNewTab_Opened(int32_t aPageType,
                                             const std::function<bool(TBrowserTabPage&)>& aOpen) {
    int32_t id = -1;
    int32_t position = -1;
    auto* page = CreatePage<TBrowserTabPage>(aPageType, true, PageTask::LoadNothing, id, position);
    if (id < 0)
        return false;
    ScrollToPageIndex(position);
    const bool result = page != nullptr && aOpen(*page);
    RefreshAll();
    ResetBrowserStatus();
    return result;
}

bool TBrowserTabHeader::RequestNewTab_Telnet(const QString& aURI) {
    return RequestNewTab_Address(PageType::Telnet, aURI);
}

bool TBrowserTabHeader::RequestNewTab_FTP(const QString& aURI) {
    return RequestNewTab_Address(PageType::FTP, aURI);
}

bool TBrowserTabHeader::RequestNewTab_MultiMediaPlayer(const QString& aURI, const QString& aContentType,
                                                       const QString& aPlaylist) {
    return RequestNewTab_Opened(PageType::MediaPlayer, [&](TBrowserTabPage& aPage) {
        return aPage.OpenMedia(aURI, aContentType, aPlaylist);
    });
}

bool TBrowserTabHeader::RequestNewTab_IRC(const QString& aURI) {
    return RequestNewTab_Address(PageType::Chat, aURI);
}

bool TBrowserTabHeader::RequestNewTab_NNTP(const QString& aURI) {
    return RequestNewTab_Address(PageType::NNTP, aURI);
}

bool TBrowserTabHeader::RequestNewTab_Whois(const QString& aDomain) {
    if (aDomain.isEmpty())
        return false;
    const int32_t id = AddNewTab(PageType::Whois, PageTask::LoadDefault);
    TBrowserTabBody* body = BrowserTabBody();
    auto* page = body != nullptr ? qobject_cast<TLookupTabPage*>(body->PageOfID(id)) : nullptr;
    if (page == nullptr || page->PageType() != PageType::Whois)
        return false;
    page->SetDomain(aDomain);
    page->QueryDomain();
    return true;
}

bool TBrowserTabHeader::RequestNewTab_DNS(const QString& aDomain) {
    if (aDomain.isEmpty())
        return false;
    const int32_t id = AddNewTab(PageType::DNS, PageTask::LoadDefault);
    TBrowserTabBody* body = BrowserTabBody();
    auto* page = body != nullptr ? qobject_cast<TLookupTabPage*>(body->PageOfID(id)) : nullptr;
    if (page == nullptr || page->PageType() != PageType::DNS)
        return false;
    page->SetDomain(aDomain);
    page->QueryDomain();
    return true;
}

bool TBrowserTabHeader::RequestNewTab_Text(const QStringList* aStrings, const QString& aTabCaption) {
    bool result = false;
    const int32_t id = AddNewTab(PageType::Text, PageTask::LoadDefault);
    TBrowserTabBody* body = BrowserTabBody();
    auto* page = body != nullptr ? qobject_cast<TTextTabPage*>(body->PageOfID(id)) : nullptr;
    if (page != nullptr) {
        page->SetCustomCaption(DialogText(TextHTMLSource, "HTML source") + QStringLiteral(" : ") +
                               aTabCaption);
        result = page->LoadFromStrings(aStrings);
    }
    RefreshTabs(false);
    return result;
}

bool TBrowserTabHeader::RequestNewTab_EmailMessageEditor(const QString& aURI, bool aAsk) {
    if (aAsk && !AskOpenWarning())
        return false;
    const int32_t id = AddNewTab(PageType::EmailMsgEditor, PageTask::LoadDefault);
    TBrowserTabBody* body = BrowserTabBody();
    auto* page = body != nullptr ? qobject_cast<TMsgEditorTabPage*>(body->PageOfID(id)) : nullptr;
    return page != nullptr && page->SetMailToURI(aURI);
}

void TBrowserTabHeader::CreateHiddenCEFPage(int32_t aPageType) {
    int32_t id = -1;
    int32_t position = -1;
    static_cast<void>(AddPageType(aPageType, true, id, position, QString(), PageTask::HiddenCEF, true));
}

bool TBrowserTabHeader::OpenTabFromInfo(int32_t aType, const TURI& aURI, uint32_t aColor) {
    enum class TLoad { PageAndAddress, Address, Host, Nothing };
    TLoad load = TLoad::Nothing;
    switch (aType) {
    case PageType::HTTP:
    case PageType::HTTPIE:
    case PageType::HTTPIEPrivate:
    case PageType::HTTPCEF:
    case PageType::HTTPCEFPrivate:
        load = TLoad::PageAndAddress;
        break;
    case PageType::NNTP:
    case PageType::Telnet:
    case PageType::Chat:
    case PageType::MediaPlayer:
    case PageType::FTP:
        load = TLoad::Address;
        break;
    case PageType::Whois:
    case PageType::DNS:
        load = TLoad::Host;
        break;
    case PageType::Email:
    case PageType::Feed:
        break;
    default:
        // Editors, viewers, text, the chooser and the loader are not reopened.
        return false;
    }
    int32_t id = -1;
    int32_t position = -1;
    auto* page = CreatePage<TBrowserTabPage>(aType, false, PageTask::LoadNothing, id, position);
    if (page == nullptr)
        return false;
    const QString address = aURI.URI(TUserInfo::Included);
    bool result = true;
    switch (load) {
    case TLoad::PageAndAddress:
        result = page->OpenURI(id, address, QString(), false, false);
        break;
    case TLoad::Address:
        result = page->OpenURI(address);
        break;
    case TLoad::Host:
        // These kinds take no address: the tab opens empty.
        result = page->OpenURI(aURI.Host());
        break;
    case TLoad::Nothing:
        break;
    }
    if (aColor != static_cast<uint32_t>(clNone))
        SetTabColor(position, static_cast<TColor>(aColor));
    return result;
}

void TBrowserTabHeader::AddLoaderPage() {
    if (TBrowserTabBody* body = BrowserTabBody()) {
        int32_t id = -1;
        int32_t position = -1;
        if (AddPageType(PageType::Loader, true, id, position, QString(), PageTask::LoadDefault, false)) {
            static_cast<void>(body->ShowPageID(id));
            static_cast<void>(body->EnablePageID(id, false));
            RefreshAll();
        }
    }
    // The spare pages serve the new windows of the Chromium engine, so they wait for it.
    if (TPageKindRegistry::Global().IsRegistered(PageType::HTTPCEF)) {
        CreateHiddenCEFPage(PageType::HTTPCEF);
        CreateHiddenCEFPage(PageType::HTTPCEFPrivate);
    }
}

void TBrowserTabHeader::OpenInitialTab(int32_t aType) {
    int32_t id = -1;
    int32_t position = -1;
    TBrowserTabBody* body = BrowserTabBody();
    if (body == nullptr || !AddPageType(aType, true, id, position, QString(), PageTask::LoadDefault, false))
        return;
    static_cast<void>(body->ShowPageID(id));
    static_cast<void>(body->EnablePageID(id, false));
    RefreshAll();
    ResetBrowserStatus();
}

bool TBrowserTabHeader::OpenParameterTab(int32_t aType, int32_t aTask) {
    int32_t id = -1;
    int32_t position = -1;
    TBrowserTabBody* body = BrowserTabBody();
    if (body == nullptr || !AddPageType(aType, true, id, position, QString(), aTask, false))
        return false;
    static_cast<void>(body->ShowPageID(id));
    static_cast<void>(body->EnablePageID(id, false));
    RefreshAll();
    return true;
}

bool TBrowserTabHeader::OpenParameterTabs(int32_t aDefault) {
    // Each address or file opens its own tab of its kind, as a reopened tab does; kinds that take
    // no address that way read the pending parameters themselves, which must then stay.
    const TPageTypeRules rules(DefaultWebBrowserPageType());
    int32_t firstID = -1;
    bool readsParameters = false;
    const QStringList parameters = FParametersList;
    for (const QString& parameter : parameters) {
        const int32_t type = rules.PageTypeForParameter(parameter, aDefault);
        if (type == PageType::None || type == aDefault)
            continue;
        TURI uri;
        uri.SetURI(parameter);
        const QString address = uri.Scheme() == SchemeNumber::Unknown ? FileAddressOf(parameter) : parameter;
        uri.SetURI(address);
        const int32_t tabsBefore = TabCount();
        if (type == PageType::EmailMsgEditor) {
            int32_t id = -1;
            int32_t position = -1;
            if (auto* editor =
                    CreatePage<TMsgEditorTabPage>(type, false, PageTask::LoadNothing, id, position))
                static_cast<void>(editor->SetMailToURI(address));
        } else if (ReopenablePageType(type) && type != PageType::Whois && type != PageType::DNS) {
            static_cast<void>(OpenTabFromInfo(type, uri, static_cast<uint32_t>(clNone)));
        } else {
            readsParameters = OpenParameterTab(type, PageTask::ReadParameters) || readsParameters;
        }
        if (TabCount() == tabsBefore)
            continue;
        if (firstID < 0)
            firstID = LastPageID();
        qCDebug(lcShell).noquote() << "parameter" << parameter << "opened as page type" << type;
    }
    if (firstID < 0)
        return false;
    if (!readsParameters)
        SetUsedParameters(true);
    ShowPageID(firstID);
    RefreshAll();
    return true;
}

void TBrowserTabHeader::ApplyStartupRule() {
    const int32_t task = StartupTask();
    if ((task == StartupRestoreTabs && RestoreOpenTabs()) || (task == StartupOpenPages && OpenStartupPages()))
        return;
    OpenInitialTab(PageType::Selector);
}

void TBrowserTabHeader::AddInitialPage() {
    TBrowserTabBody* body = BrowserTabBody();
    if (body == nullptr || FDownloadManager == nullptr)
        return;
    const TPageTypeRules rules(DefaultWebBrowserPageType());
    const int32_t count = ParameterCount();
    if (FUsedParameters || count == 0) {
        ApplyStartupRule();
    } else {
        const QString first = FParametersList.front();
        int32_t type = rules.PageTypeForSwitch(first, PageType::Selector);
        if (type == PageType::None) {
            const bool opened = count > 1 ? OpenParameterTabs(PageType::Selector) : [&] {
                const int32_t t = rules.PageTypeForParameter(first, PageType::Selector);
                return t != PageType::None && OpenParameterTab(t, PageTask::ReadParameters);
            }();
            if (!opened) {
                SetUsedParameters(true);
                ApplyStartupRule();
            }
        } else if (count == 1) {
            SetUsedParameters(true);
            const int32_t task = StartupTask();
            if (task == StartupRestoreTabs) {
                if (!RestoreOpenTabs())
                    OpenInitialTab(type);
            } else if (task == StartupOpenPages) {
                if (!OpenStartupPages() || !IsWebPageType(type))
                    OpenInitialTab(type);
            } else {
                OpenInitialTab(type);
            }
        } else {
            if (type == PageType::Email) {
                const int32_t t =
                    rules.PageTypeForParameter(RemoveQuotes(FParametersList.at(1)), PageType::Selector);
                if (t == PageType::EmailMsgEditor || t == PageType::MessageViewer)
                    type = t;
            }
            if (!OpenParameterTab(type, PageTask::ReadParameters)) {
                SetUsedParameters(true);
                ApplyStartupRule();
            }
        }
    }
    body->CloseLoaderPage();
    // Reopened tabs and start-up pages open behind; without a loader tab whose closing selects
    // the next one, the first of them comes to the front.
    if (SelectedPageID() < 0 && VisibleTabCount() > 0)
        ShowPageIndex(0);
}

void TBrowserTabHeader::AddParametersAndPage(const QString& aParameter) {
    if (BrowserTabBody() == nullptr)
        return;
    CopyParameters(aParameter);
    if (FUsedParameters || FParametersList.isEmpty())
        return;
    const TPageTypeRules rules(DefaultWebBrowserPageType());
    const QString first = FParametersList.front();
    const int32_t count = ParameterCount();
    int32_t type = rules.PageTypeForSwitch(first, PageType::None);
    if (type == PageType::None) {
        const bool opened = count > 1 ? OpenParameterTabs(PageType::None) : [&] {
            const int32_t t = rules.PageTypeForParameter(first, PageType::None);
            return t != PageType::None && OpenParameterTab(t, PageTask::ReadParameters);
        }();
        if (!opened)
            SetUsedParameters(true);
        return;
    }
    if (type == PageType::Email && count > 1) {
        const int32_t t = rules.PageTypeForParameter(RemoveQuotes(FParametersList.at(1)), 0);
        if (t == PageType::EmailMsgEditor)
            type = t;
    }
    if (!OpenParameterTab(type, count > 1 ? PageTask::ReadParameters : PageTask::LoadDefault))
        SetUsedParameters(true);
}

void TBrowserTabHeader::CopyParameters(const QStringList& aParameters) {
    FParametersList.clear();
    for (const QString& parameter : aParameters)
        FParametersList.append(parameter.trimmed());
    FUsedParameters = false;
}

void TBrowserTabHeader::CopyParameters(const QString& aParameters) {
    FParametersList = aParameters.trimmed().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    FUsedParameters = false;
}

QString TBrowserTabHeader::GetParameters(int32_t aIndex) const {
    return aIndex >= 0 && aIndex < FParametersList.size() ? FParametersList.at(aIndex) : QString();
}

void TBrowserTabHeader::SetUsedParameters(bool aValue) {
    FUsedParameters = aValue;
    if (aValue)
        FParametersList.clear();
}

bool TBrowserTabHeader::RestoreOpenTabs() {
    if (BrowserTabBody() == nullptr || FDownloadManager == nullptr)
        return false;
    bool opened = false;
    const int32_t last = FDownloadManager->TabInfo().TabInfoMaxIndex();
    for (int32_t index = 0; index <= last; ++index) {
        int32_t pageType = 0;
        int32_t pageIndex = 0;
        QString address;
        uint32_t color = static_cast<uint32_t>(clNone);
        if (!FDownloadManager->TabInfo().ReadTabInfo(index, pageType, pageIndex, address, color))
            continue;
        TURI uri;
        uri.SetURI(address);
        if (OpenTabFromInfo(pageType, uri, color))
            opened = true;
    }
    if (!opened)
        return false;
    RefreshAll();
    FDownloadManager->TabInfo().DestroyTabInfoFromList();
    return true;
}

bool TBrowserTabHeader::OpenStartupPages() {
    TBrowserTabBody* body = BrowserTabBody();
    if (body == nullptr || FDownloadManager == nullptr)
        return false;
    const int32_t type = DefaultWebBrowserPageType();
    bool opened = false;
    const int32_t count = FDownloadManager->TabInfo().StartupPageCount();
    for (int32_t index = 0; index < count; ++index) {
        QString address;
        if (!FDownloadManager->TabInfo().ReadStartupPage(index, address))
            continue;
        int32_t id = -1;
        int32_t position = -1;
        auto* page = CreatePage<TWebTabPage>(type, false, PageTask::LoadNothing, id, position);
        if (page != nullptr && page->OpenURI(id, address, QString(), false, false))
            opened = true;
    }
    if (opened)
        RefreshAll();
    return opened;
}

void TBrowserTabHeader::SendClosePageID(int32_t aPageID, bool aRefresh, bool aMustClose) {
    QMetaObject::invokeMethod(
        this, [this, aPageID, aRefresh, aMustClose] { ClosePageID(aPageID, aRefresh, aMustClose); },
        Qt::QueuedConnection);
}

void TBrowserTabHeader::SendCloseCurrentTab() {
    QMetaObject::invokeMethod(this, &TTabHeader::CloseCurrentTab, Qt::QueuedConnection);
}

void TBrowserTabHeader::SendCloseAllPageIDs(bool aMustClose) {
    QMetaObject::invokeMethod(
        this,
        [this, aMustClose] {
            try {
                for (int32_t i = TabCount() - 1; i >= 0; --i) {
                    const TTabInfo* info = TabInfo(i);
                    if (info != nullptr && info->TabVisible())
                        SendClosePageID(info->PageID(), false, aMustClose);
                }
            } catch (...) {
                plat::LogSwallowedError(lcShell());
            }
        },
        Qt::QueuedConnection);
}

void TBrowserTabHeader::ClosedOtherTabs() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            const int32_t selected = SelectedPageID();
            std::vector<int32_t> others;
            for (int32_t i = TabCount() - 1; i >= 0; --i) {
                const TTabInfo* info = TabInfo(i);
                if (info != nullptr && info->TabVisible() && info->PageID() != selected)
                    others.push_back(info->PageID());
            }
            // The last close redraws the strip, whichever tab is kept.
            for (size_t i = 0; i < others.size(); ++i)
                SendClosePageID(others[i], i + 1 == others.size(), false);
        },
        Qt::QueuedConnection);
}

bool TBrowserTabHeader::ConfirmClose(bool aMustClose) {
    try {
        if (aMustClose || (VisibleTabCount() <= 1 && !HasChildrenForms() && !HasPendingDownloads()))
            return true;
        const bool ask =
            FDownloadManager != nullptr && FDownloadManager->Settings().Values().AskCloseSeveralTabs;
        return !ask || !OnConfirmExit || OnConfirmExit();
    } catch (...) {
        // Nothing closes on an error: an unsaved editor must not be lost to one.
        plat::LogSwallowedError(lcShell());
        return false;
    }
}

bool TBrowserTabHeader::HasChildrenForms() const {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const bool dialog = qobject_cast<TChildForm*>(widget) != nullptr ||
                            qobject_cast<TResourcelessChildForm*>(widget) != nullptr;
        if (dialog && widget != window() && widget->isVisible() && widget->isEnabled())
            return true;
    }
    return false;
}

bool TBrowserTabHeader::HasPendingDownloads() const {
    return FDownloadManager != nullptr && (FDownloadManager->Downloads().DownloaderList_HasPending() ||
                                           FDownloadManager->Downloads().HasActiveDownloads());
}

bool TBrowserTabHeader::CloseQuery(bool aMustClose) {
    try {
        bool mustClose = aMustClose;
        if (!mustClose && (VisibleTabCount() > 1 || HasChildrenForms() || HasPendingDownloads())) {
            if (!ConfirmClose(false))
                return false;
            mustClose = true;
        }
        SaveOpenTabs();
        if (OnClosingAllTabs)
            OnClosingAllTabs();
        if (mustClose) {
            SendCloseAllPageIDs(true);
            return false;
        }
        return TTabHeader::CloseQuery(false);
    } catch (...) {
        // Nothing is closed on an error: an unsaved editor must not be lost to one.
        plat::LogSwallowedError(lcShell());
        return false;
    }
}

void TBrowserTabHeader::SaveOpenTabs() {
    TBrowserTabBody* body = BrowserTabBody();
    if (FDownloadManager == nullptr || body == nullptr)
        return;
    if (StartupTask() == StartupRestoreTabs) {
        TTabInfoList all;
        if (body->ReadOpenTabInfo(all)) {
            TTabInfoList kept;
            for (int32_t i = 0; i < all.Count(); ++i) {
                const TTabInfoItem* item = all.Items[i];
                // Private tabs leave no trace on disk.
                if (item == nullptr || IsPrivatePageType(item->FPageType))
                    continue;
                static_cast<void>(kept.AddItem(item->FID, item->FPageType, item->FPageIndex, item->FURI,
                                               OwnColor(static_cast<TColor>(item->FColor))));
            }
            if (!FDownloadManager->TabInfo().SaveOpenTabInfo(&kept))
                qCWarning(lcShell) << "the open tabs were not saved";
            return;
        }
    }
    static_cast<void>(FDownloadManager->TabInfo().DeleteTabInfoList());
}

uint32_t TBrowserTabHeader::OwnColor(TColor aColor) const {
    if (aColor == SelectedBkg || aColor == HoverBkg || aColor == NormalBkg)
        return static_cast<uint32_t>(clNone);
    return static_cast<uint32_t>(aColor);
}

bool TBrowserTabHeader::ReopenablePageType(int32_t aPageType) const {
    const TPageKind* kind = PageKindOf(aPageType);
    return kind != nullptr && kind->Reopenable;
}

void TBrowserTabHeader::RememberClosedTab(int32_t aPageType, const QString& aURI, uint32_t aColor) {
    if (DestroyingBrowser() || ClosingBrowser() || !ReopenablePageType(aPageType))
        return;
    static_cast<void>(
        FClosedPagesList->AddItem(0, aPageType, 0, aURI, OwnColor(static_cast<TColor>(aColor))));
    qCDebug(lcShell) << "closed tab kept for reopening: page type" << aPageType;
}

bool TBrowserTabHeader::ReopenClosedTab() {
    if (BrowserTabBody() == nullptr || FClosedPagesList->Count() == 0)
        return false;
    const int32_t last = FClosedPagesList->Count() - 1;
    TTabInfoItem* item = FClosedPagesList->Items[last];
    if (item == nullptr)
        return false;
    TURI uri;
    uri.SetURI(item->FURI);
    if (!OpenTabFromInfo(item->FPageType, uri, item->FColor))
        return false;
    FClosedPagesList->Delete(last);
    delete item;
    return true;
}

bool TBrowserTabHeader::CanReopenTabs() const {
    return FClosedPagesList->Count() > 0;
}

bool TBrowserTabHeader::DuplicateLastSelectedTab() {
    TBrowserTabBody* body = BrowserTabBody();
    if (body == nullptr)
        return false;
    auto* page = qobject_cast<TBrowserTabPage*>(body->PageOfID(SelectedPageID()));
    if (page == nullptr)
        return false;
    TURI uri;
    uri.SetURI(page->URI());
    return OpenTabFromInfo(page->PageType(), uri, static_cast<uint32_t>(GetTabColor(page->PageIndex())));
}

bool TBrowserTabHeader::SelectedCanDuplicate() const {
    const TBrowserTabBody* body = BrowserTabBody();
    const TTabPage* page = body != nullptr ? body->PageOfID(SelectedPageID()) : nullptr;
    return page != nullptr && ReopenablePageType(page->PageType());
}

bool TBrowserTabHeader::HoverCanDuplicate() const {
    const TBrowserTabBody* body = BrowserTabBody();
    const TTabPage* page = body != nullptr ? body->PageOfID(HoverPageID()) : nullptr;
    return page != nullptr && ReopenablePageType(page->PageType());
}

void TBrowserTabHeader::LoadBitmaps() {
    TTabHeader::LoadBitmaps();
    if (FImgLibrary == nullptr)
        return;
    const bool themed = CanUseThemes();
    const TColor bkg = themed ? TCustomUxTheme::GetPanelBkgColor() : clWhite;
    const TColor button = themed ? TCustomUxTheme::GetToolBtnBkgColor() : clBtnFace;
    SetGlyphPainter(std::make_unique<TLibraryTabGlyphPainter>(*FImgLibrary, bkg, button));
    // Without the icon the add button keeps the strip's own plus sign.
    QImage add;
    FAddBitmap = FImgLibrary->LoadImage(AddIcon, add, bkg, true, AddIconSide, AddIconSide) ? add : QImage();
}

void TBrowserTabHeader::DrawAddButtonBkg(const plat::RECT& aRect, const plat::RECT& aClipRect) {
    if (DestroyingBrowser() || MemDC() == nullptr)
        return;
    if (FAddBitmap.isNull()) {
        TTabHeader::DrawAddButtonBkg(aRect, aClipRect);
        return;
    }
    const int32_t visible = VisibleTabCount();
    DrawTabBkg(visible, visible, false, aClipRect, aRect);
    plat::TCanvas& dc = *MemDC();
    const int32_t saved = dc.SaveDC();
    dc.IntersectClipRect({aClipRect.left, aClipRect.top, aClipRect.right + 1, aClipRect.bottom + 1});
    DrawSquareBitmapFitted(FAddBitmap, dc, aRect, LastHoverIdx() != visible, true);
    static_cast<void>(dc.RestoreDC(saved));
}

void TBrowserTabHeader::DrawMenuButtonBkg() {
    if (DestroyingBrowser() || MemDC() == nullptr)
        return;
    if (!CanUseThemes()) {
        TTabHeader::DrawMenuButtonBkg();
        return;
    }
    const plat::RECT& menu = MenuClipRect();
    TCustomUxTheme::DrawButtonBkg(plat::RECT {menu.left, menu.top, menu.right - 1, menu.bottom - 1}, menu,
                                  *MemDC(), true, false, false, false, true, nullptr);
}

void TBrowserTabHeader::DrawSkipButtonBkg(const plat::RECT& aRect, int32_t aDirection) {
    if (!UseThemedStyle() || MemDC() == nullptr) {
        TTabHeader::DrawSkipButtonBkg(aRect, aDirection);
        return;
    }
    // The scroll buttons' location codes follow their directions: left, up, right, down.
    const bool hot = LastLocation() == ScrollBackHorzLocation + aDirection;
    TCustomUxTheme::DrawPanelBkg(aRect, aRect, *MemDC(), true);
    TCustomUxTheme::DrawButtonBkg(aRect, aRect, *MemDC(), true, false, false, false, hot, nullptr);
}

void TBrowserTabHeader::DrawTabBkg(int32_t aListIndex, int32_t aPageIndex, bool aIsTab,
                                   const plat::RECT& aClipRect, const plat::RECT& aRect) {
    if (!CanUseThemes() || MemDC() == nullptr) {
        TTabHeader::DrawTabBkg(aListIndex, aPageIndex, aIsTab, aClipRect, aRect);
        return;
    }
    const TColor color = GetTabBkgColor(aListIndex, aPageIndex, aIsTab);
    const bool selected = aPageIndex == LastSelectIdx();
    const bool hot = aPageIndex == LastHoverIdx();
    const plat::RECT rect =
        selected ? aRect : TTabStripLook::BackgroundTabRect(aRect, TabPosition(), BkgTabOffset());
    plat::TCanvas& dc = *MemDC();
    TCustomUxTheme::DrawTabItemBkg(rect, aClipRect, dc, true, TabPosition(), selected, hot);
    if (aIsTab &&
        TTabStripLook::HasOwnColor(
            color, selected, {.SelectedBkg = SelectedBkg, .NormalBkg = NormalBkg, .HoverBkg = HoverBkg}))
        DrawFadedBar(TTabStripLook::ColorBarRect(rect, BkgTabOffset(), dc.CurrentFont().Height), aClipRect,
                     dc, true, TCustomUxTheme::GetPanelBkgColor(), color);
}

void TBrowserTabHeader::DrawRowBkg() {
    if (!CanUseThemes() || MemDC() == nullptr) {
        TTabHeader::DrawRowBkg();
        return;
    }
    const plat::RECT client {0, 0, width() - 1, height() - 1};
    TCustomUxTheme::DrawTabPaneBkg(client, client, *MemDC(), false);
}

TColor TBrowserTabHeader::GetTabTextColor(int32_t aListIndex, int32_t aPageIndex) const {
    if (CanUseThemes()) {
        const TColor color =
            TCustomUxTheme::GetTabTextColor(aPageIndex == LastSelectIdx(), aPageIndex == LastHoverIdx());
        // A style without a tab text colour leaves the strip's own.
        if (color != clNone)
            return color;
    }
    return TTabHeader::GetTabTextColor(aListIndex, aPageIndex);
}

QString TBrowserTabHeader::SelectedCaption() const {
    const TBrowserTabBody* body = BrowserTabBody();
    const int32_t selected = SelectedPageID();
    const TTabPage* page = body != nullptr && selected >= 0 ? body->PageOfID(selected) : nullptr;
    return page != nullptr ? page->GetTabCaption(selected) : QString();
}

void TBrowserTabHeader::TellSelectedCaption() {
    if (DestroyingBrowser() || !OnSelectedCaptionChanged)
        return;
    const QString caption = SelectedCaption();
    if (caption == FLastSelectedCaption)
        return;
    FLastSelectedCaption = caption;
    OnSelectedCaptionChanged(caption);
}

void TBrowserTabHeader::TabsPainted() {
    TellSelectedCaption();
}

void TBrowserTabHeader::RefreshIfNeeded() {
    TellSelectedCaption();
    if (!DestroyingBrowser() && BrowserTabBody() != nullptr) {
        if (FRefreshCounter >= PollsPerWaitStep - 1) {
            FRefreshCounter = 0;
            if (BrowserTabBody()->IncWaitStatus())
                SetNeedsRedraw();
        } else {
            ++FRefreshCounter;
        }
    }
    TTabHeader::RefreshIfNeeded();
}
