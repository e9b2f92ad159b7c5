/*
 * Joins three parties: the page-kind row FKind, which decides caption, icon, focus and closing;
 * the panel FPanel, which does the tab's work; and the surrounding TBrowserTabBody, found through
 * the parent widget. CreateObjects makes the panel and DestroyComponents frees it, so methods that
 * need it test for nullptr first, while FKind is never null and is read without a test.
 * CanClosePageID records address and colour before it asks whether the tab may go, and
 * RemovePageID stops the contents before TTabPage removes the page.
 */
#include "shell/BrowserTabPage.h"

#include <QResizeEvent>

#include "broker/hub/HubAccess.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/PageContents.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"
#include "shell/PanelIconSource.h"
#include "shell/ShellLog.h"
#include "shell/TabContentsPanel.h"
#include "storage/settings/TabInfoList.h"
#include "ui/CustomUxTheme.h"
#include "ui/DialogTexts.h"
#include "ui/ProgramLogo.h"

namespace {

// The square of a tab's icon, at 96 dots per inch (Qt scales device-independent pixels).
constexpr int32_t IconPadding = 4;
constexpr int32_t IconSize = 16;

// A row for a number outside the table, so that a page never lacks one.
constexpr TPageKind NoKind {};

} // namespace

// The row falls back to NoKind when the table has no entry for aPageType. FPageType still keeps
// the number as given, so PageType() may return a number that has no row. The panel is not made
// here but in CreateObjects.
TBrowserTabPage::TBrowserTabPage(int32_t aPageType, QWidget* aParent)
    : TTabPage(aParent), FKind(PageKindOf(aPageType) != nullptr ? PageKindOf(aPageType) : &NoKind),
      FPageType(aPageType) {
    SetDelayedDestruction(FKind->DelayedDestruction);
}

TBrowserTabPage::~TBrowserTabPage() = default;

// Changes row and number together, and only to a number the table knows; an unknown one leaves
// both as they were. A panel that already exists is neither replaced nor told, so the number
// decides the kind of panel only when set before CreateObjects.
void TBrowserTabPage::SetPageTypeValue(int32_t aPageType) {
    if (const TPageKind* kind = PageKindOf(aPageType)) {
        FKind = kind;
        FPageType = aPageType;
    }
}

QString TBrowserTabPage::URI() const {
    if (const TPageContents* contents = Contents())
        return contents->URI();
    return {};
}

// Works before and after the panel is made: the pointer is kept for CreateObjects to hand on, and
// a panel already there gets it at once.
void TBrowserTabPage::SetDownloadManager(THubAccess* aValue) {
    FDownloadManager = aValue;
    if (FPanel != nullptr)
        FPanel->SetDownloadManager(aValue);
}

bool TBrowserTabPage::InsideBrowserTab() const {
    return BrowserTabBody() != nullptr;
}

// The cast yields nullptr for a page without a parent as well as for a parent of another class, so
// callers need a single test.
TBrowserTabBody* TBrowserTabPage::BrowserTabBody() const {
    return qobject_cast<TBrowserTabBody*>(parentWidget());
}

bool TBrowserTabPage::IsFullScreen() const {
    const TBrowserTabBody* body = BrowserTabBody();
    return body != nullptr && body->IsFullScreen();
}

bool TBrowserTabPage::VisibleTabs() const {
    const TBrowserTabBody* body = BrowserTabBody();
    return body != nullptr && body->VisibleTabs();
}

void TBrowserTabPage::SetVisibleTabs(bool aValue) {
    if (TBrowserTabBody* body = BrowserTabBody())
        body->SetVisibleTabs(aValue);
}

// A run-time check of the panel's class. Casting a null pointer gives null too, so one test by the
// caller covers both a missing panel and one that is not a TPageContents.
TPageContents* TBrowserTabPage::Contents() const {
    return dynamic_cast<TPageContents*>(FPanel);
}

void TBrowserTabPage::CreateObjects() {
    TTabPage::CreateObjects();
    FPanel = TPageKindRegistry::Global().CreatePanel(FPageType, this);
    if (FPanel == nullptr)
        return;
    FPanel->setGeometry(rect());
    FPanel->setFocusPolicy(FKind->TabStop ? Qt::StrongFocus : Qt::NoFocus);
    // The hub comes before SetUpPanel, and both come before AfterConstruction and AfterCreation,
    // so code run by those calls can already rely on them. The panel is shown last, when it is
    // complete.
    FPanel->SetDownloadManager(FDownloadManager);
    SetUpPanel();
    FPanel->AfterConstruction();
    FPanel->AfterCreation();
    FPanel->show();
}

// Replaces the picture found in the tab bitmap after the base call, and only when a new one could
// be drawn; on failure the earlier picture stays.
void TBrowserTabPage::LoadImages() {
    TTabPage::LoadImages();
    if (TabBitmap().isNull())
        return;
    // The themed background needs a hub, a setting other than the default style, and themed
    // drawing, all at once. Without a hub the settings are not read and the icon is drawn on
    // white.
    const bool themed =
        FDownloadManager != nullptr && !FDownloadManager->Settings().DefaultStyle() && UseThemedStyle();
    const TColor background = themed ? TCustomUxTheme::GetPanelBkgColor() : clWhite;
    // A negative icon number marks a kind without an icon of its own; it gets the program logo,
    // drawn for the screen's pixel ratio.
    if (FKind->Icon < 0) {
        const QImage logo = ProgramLogo::Draw(ProgramLogo::SmallSize, devicePixelRatioF(), background);
        if (!logo.isNull())
            TabBitmap() = logo;
        return;
    }
    const TPanelIconSource* icons = TTabContentsPanel::CurrentIconSource();
    QImage icon;
    if (icons != nullptr && icons->LoadIcon(FKind->Icon, IconSize, uint32_t(ColorToRGB(background)), icon))
        TabBitmap() = icon;
}

bool TBrowserTabPage::DestroyComponents() {
    bool result = true;
    TTabContentsPanel* panel = FPanel;
    // Cleared before the delete, so anything the panel's destructor sets off in this page finds no
    // panel instead of one half destroyed.
    FPanel = nullptr;
    delete panel;
    return TTabPage::DestroyComponents() && result;
}

void TBrowserTabPage::resizeEvent(QResizeEvent* aEvent) {
    TTabPage::resizeEvent(aEvent);
    if (FPanel != nullptr)
        FPanel->setGeometry(rect());
}

// The base class goes first, so the panel has the last word on where the focus lands. A loader
// page, a disabled page and a disabled panel are left out.
void TBrowserTabPage::SetFocusedComponent() {
    TTabPage::SetFocusedComponent();
    if (FPanel == nullptr || FPageType == PageType::Loader || !isEnabled() || !FPanel->isEnabled())
        return;
    if (FKind->FocusNextComponent)
        FPanel->SetNextCompFocused();
    else
        FPanel->SetFocusedComponent();
}

bool TBrowserTabPage::ReadOpenTabInfo(TTabInfoList& aList) {
    TColor color = clNone;
    const TBrowserTabBody* body = BrowserTabBody();
    const TTabHeader* header = body != nullptr ? body->TabHeader() : nullptr;
    if (header != nullptr) {
        color = header->GetTabColor(PageIndex());
        // A colour equal to one of the header's own three is the normal look and not one given to
        // this tab, so it is recorded as clNone. Otherwise a passing hover colour, for one, would
        // be saved as the tab's own.
        if (color == header->SelectedBkg || color == header->NormalBkg || color == header->HoverBkg)
            color = clNone;
    }
    return aList.AddItem(0, PageType(), PageIndex(), URI(), static_cast<uint32_t>(color));
}

bool TBrowserTabPage::OpenURI(const QString& aURI) {
    if (FPanel == nullptr || !FKind->OpensAddress)
        return false;
    return FPanel->OpenURI(aURI, false);
}

// The content type is set before either way of loading starts. Without a playlist the address goes
// through OpenURI and so fails for a kind whose OpensAddress is off; LoadFromPlaylist is called
// without that check.
bool TBrowserTabPage::OpenMedia(const QString& aURI, const QString& aContentType, const QString& aPlaylist) {
    TPageContents* contents = Contents();
    if (contents == nullptr)
        return false;
    contents->SetContentType(aContentType);
    return aPlaylist.isEmpty() ? OpenURI(aURI) : contents->LoadFromPlaylist(aPlaylist, aURI);
}

bool TBrowserTabPage::OpenURI(int32_t /*aPageID*/, const QString& /*aURI*/, const QString& /*aReferer*/,
                              bool /*aBkgTab*/, bool /*aDelayed*/) {
    return false;
}

QString TBrowserTabPage::GetTabCaption(int32_t aPageID) const {
    // A negative text number means a caption without translation: the literal is returned at once,
    // whatever the rule, the custom caption or the panel say.
    if (FKind->CaptionText < 0)
        return QString::fromLatin1(FKind->Caption);
    QString panelCaption;
    if (const TPageContents* contents = Contents())
        panelCaption = contents->TabCaption(aPageID);
    const QString& custom = CustomCaption();
    const QString fixed = DialogText(FKind->CaptionText, FKind->Caption);
    // The rule sets the order in which non-empty captions win. With a custom caption "Work" and a
    // panel caption "Inbox", CustomPanelFixed gives "Work" and PanelCustomFixed gives "Inbox";
    // with both empty, either gives the fixed text.
    switch (FKind->Rule) {
    case TCaptionRule::Fixed:
        return fixed;
    case TCaptionRule::CustomFixed:
        return !custom.isEmpty() ? custom : fixed;
    case TCaptionRule::PanelFixed:
        return !panelCaption.isEmpty() ? panelCaption : fixed;
    case TCaptionRule::CustomPanelFixed:
        return !custom.isEmpty() ? custom : !panelCaption.isEmpty() ? panelCaption : fixed;
    case TCaptionRule::PanelCustomFixed:
        return !panelCaption.isEmpty() ? panelCaption : !custom.isEmpty() ? custom : fixed;
    }
    return fixed;
}

bool TBrowserTabPage::DrawTabIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aClipRect,
                                  const plat::RECT& aRect) {
    const TBrowserTabBody* body = BrowserTabBody();
    // Nothing is drawn without a panel or while the body is taking the browser down.
    if (FPanel == nullptr || (body != nullptr && body->DestroyingBrowser()))
        return false;
    // Both edges belong to the square, hence the - 1 for 16 pixels. In a cell from top 0 to bottom
    // 23 the square starts at (23 - 0 - 16 + 1) / 2 = 4 and ends at 19, with 4 pixels free above
    // and below.
    plat::RECT square;
    square.left = aRect.left + IconPadding;
    square.right = square.left + IconSize - 1;
    square.top = aRect.top + (aRect.bottom - aRect.top - IconSize + 1) / 2;
    square.bottom = square.top + IconSize - 1;
    return FPanel->DrawIcon(aDC, aPageID, square, aClipRect);
}

bool TBrowserTabPage::DrawSecondaryIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aClipRect,
                                        const plat::RECT& aRect) {
    const TBrowserTabBody* body = BrowserTabBody();
    if (FPanel == nullptr || (body != nullptr && body->DestroyingBrowser()))
        return false;
    plat::RECT square;
    // Measured from the right end: a cell whose right edge is 99 gives right 95 and left 80, again
    // 16 pixels with both edges counted.
    square.right = aRect.right - IconPadding;
    square.left = square.right - IconSize + 1;
    square.top = aRect.top + (aRect.bottom - aRect.top - IconSize + 1) / 2;
    square.bottom = square.top + IconSize - 1;
    return FPanel->DrawSecondaryIcon(aDC, aPageID, square, aClipRect);
}

// TTabPage may refuse first; then the kind's rule decides. A forced close skips the panel's
// CanClose, but PanelCloseQuery still asks the panel and hands it aMustClose, so the panel can
// refuse even then.
bool TBrowserTabPage::CanClosePageID(int32_t aPageID, bool aMustClose) {
    // An error keeps the tab open: an unsaved editor must never be lost to one.
    try {
        // Recorded before the answer is known, so LastKnownURI belongs to the last question and
        // not to a completed close.
        FLastKnownURI = URI();
        // Taken now: once the tab is gone its position belongs to the next tab.
        const TBrowserTabBody* body = BrowserTabBody();
        if (body != nullptr && body->TabHeader() != nullptr)
            FLastKnownColor = static_cast<uint32_t>(body->TabHeader()->GetTabColor(PageIndex()));
        if (!TTabPage::CanClosePageID(aPageID, aMustClose))
            return false;
        switch (FKind->Close) {
        case TCloseRule::Framework:
            return true;
        case TCloseRule::PanelCanClose: {
            if (aMustClose)
                return true;
            TPageContents* contents = Contents();
            return contents != nullptr && contents->CanClose();
        }
        case TCloseRule::PanelCloseQuery:
            return FPanel != nullptr && FPanel->CloseQuery(aMustClose);
        }
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        return false;
    }
}

// Goes through the child widgets instead of FPanel, skips those that are no panels and stops at
// the first refusal, so later panels are not asked. A page without panels agrees.
bool TBrowserTabPage::CloseQuery(bool aMustClose) {
    try {
        for (QObject* child : children()) {
            auto* panel = qobject_cast<TTabContentsPanel*>(child);
            if (panel != nullptr && !panel->CloseQuery(aMustClose))
                return false;
        }
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        return false;
    }
}

// The closing mark is set before Stop, so the contents already carry it when they are stopped.
// Both happen while the page still exists, ahead of the base call.
bool TBrowserTabPage::RemovePageID(int32_t aPageID) {
    if (TPageContents* contents = Contents()) {
        if (FKind->TellsClosingTab)
            contents->SetClosingTab(true);
        if (FKind->StopsOnRemove)
            contents->Stop();
    }
    return TTabPage::RemovePageID(aPageID);
}

void TBrowserTabPage::UnFocus() {
    TTabPage::UnFocus();
    if (FPanel != nullptr)
        FPanel->UnFocus();
}

void TBrowserTabPage::UpdateCfg() {
    if (FPanel != nullptr)
        FPanel->UpdateCfg();
}

void TBrowserTabPage::UpdateTranslation() {
    TTabPage::UpdateTranslation();
    if (FPanel != nullptr)
        FPanel->UpdateTranslation();
}

void TBrowserTabPage::ResumeDownloads() {
    if (FPanel != nullptr)
        FPanel->ResumeDownloads();
}

void TBrowserTabPage::RefreshTorBootstrapProgress(int32_t aProgress) {
    if (FPanel != nullptr)
        FPanel->RefreshTorBootstrapProgress(aProgress);
}

bool TBrowserTabPage::IncWaitStatus() {
    if (FPanel == nullptr || !FKind->ShowsWaitAnimation)
        return false;
    return FPanel->IncWaitStatus();
}

void TBrowserTabPage::UpdatePanelJob(int32_t aJobID, int32_t aNewItems) {
    if (TPageContents* contents = Contents())
        contents->UpdatePanelJob(aJobID, aNewItems);
}

// The body is looked up anew on each call and not stored, so a page moved to another parent talks
// to its new one. The forwarding methods below do the same.
void TBrowserTabPage::SendClosePageID(int32_t aPageID) {
    if (TBrowserTabBody* body = BrowserTabBody())
        body->SendClosePageID(aPageID);
}

void TBrowserTabPage::SendCloseCurrentTab() {
    if (TBrowserTabBody* body = BrowserTabBody())
        body->SendCloseCurrentTab();
}

void TBrowserTabPage::SendOpenNewTab(int32_t aType, bool aClosePresentTab) {
    if (TBrowserTabBody* body = BrowserTabBody())
        body->SendOpenNewTab(aType, aClosePresentTab);
}

void TBrowserTabPage::ShowPageIDTab(int32_t aPageID) {
    if (TBrowserTabBody* body = BrowserTabBody())
        body->ShowPageIDTab(aPageID);
}

bool TBrowserTabPage::RequestNewTab_Web(int32_t aPageType, const QString& aURI, const QString& aReferer,
                                        const QString& aFrameName, bool aBkgTab, bool aAsk, bool aDelayed) {
    TBrowserTabBody* body = BrowserTabBody();
    return body != nullptr &&
           body->RequestNewTab_Web(aPageType, aURI, aReferer, aFrameName, aBkgTab, aAsk, aDelayed, -1);
}

void TBrowserTabPage::RememberClosedTab(int32_t aPageType, const QString& aURI, uint32_t aColor) {
    if (TBrowserTabBody* body = BrowserTabBody())
        body->RememberClosedTab(aPageType, aURI, aColor);
}

void TBrowserTabPage::ResetBrowserStatus() {
    if (TBrowserTabBody* body = BrowserTabBody())
        body->ResetBrowserStatus();
}

QString TBrowserTabPage::GetParameters(int32_t aIndex) const {
    const TBrowserTabBody* body = BrowserTabBody();
    return body != nullptr ? body->GetParameters(aIndex) : QString();
}

int32_t TBrowserTabPage::ParameterCount() const {
    const TBrowserTabBody* body = BrowserTabBody();
    return body != nullptr ? body->ParameterCount() : 0;
}

bool TBrowserTabPage::UsedParameters() const {
    const TBrowserTabBody* body = BrowserTabBody();
    return body != nullptr && body->UsedParameters();
}

void TBrowserTabPage::SetUsedParameters(bool aValue) {
    if (TBrowserTabBody* body = BrowserTabBody())
        body->SetUsedParameters(aValue);
}
