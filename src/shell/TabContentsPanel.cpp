/*
 * Keeps a tab panel's status, delayed flag and response text behind two locks and turns the status
 * into a tab icon and a screen cursor. AfterCreation must run first: it makes the locks, loads the
 * pictures and sets the status to idle, and until then the locked accessors give neutral values.
 * Questions about the tab and requests to it travel up the widget parents to the page, its body or
 * its header, with a neutral answer when a link is missing. The search engine table, the icon
 * source and the busy cursor are shared by all panels in the process.
 */
#include "shell/TabContentsPanel.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

#include <QMessageBox>
#include <QMouseEvent>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "core/CriticalSectionLock.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "shell/PanelIconSource.h"
#include "shell/ShellLog.h"
#include "ui/DrawingRoutines.h"
#include "ui/SearchEngineTable.h"
#include "ui/TabBody.h"
#include "ui/TabHeader.h"
#include "ui/TabPage.h"
#include "ui/BusyCursor.h"

namespace {

constexpr int32_t IconSize = 16;

// Icon numbers of the wait frames and the progress steps, in order.
constexpr std::array<int32_t, TTabContentsPanel::WaitFrameCount> StatusIcons = {202, 64, 65, 66,
                                                                                67,  68, 69, 112};
constexpr std::array<int32_t, TTabContentsPanel::ProgressStepCount> ProgressIcons = {39,  180, 144, 38, 70,
                                                                                     159, 88,  52,  2};

// Guards the table below. It is not recursive, so a function that holds it must not call another
// that takes it.
std::mutex& SearchEnginesLock() {
    static std::mutex lock;
    return lock;
}

// The hosts are process-wide settings of every panel.
TSearchEngineTable& SearchEngines() {
    static TSearchEngineTable engines;
    return engines;
}

// Observed, not owned: a source must stay alive for as long as it is set here and a panel may load
// icons from it.
std::atomic<const TPanelIconSource*> IconSource {nullptr};

// The program's busy cursor while a panel is busy; panels share one screen cursor.
std::optional<TBusyCursor>& ScreenBusyCursor() {
    // Holding a value means the busy cursor is up; empty means it is not.
    static std::optional<TBusyCursor> cursor;
    return cursor;
}

} // namespace

TTabContentsPanel::TTabContentsPanel(QWidget* aParent) : TWinControlEx(aParent) {
    // Qt then sends move events with no button pressed too, which mouseMoveEvent needs to keep the
    // cursor up to date.
    setMouseTracking(true);
}

TTabContentsPanel::~TTabContentsPanel() {
    // In a destructor the call reaches this class's own DestroyObjects, not an override in a panel
    // kind, so such a kind must release its own things in its own destructor.
    DestroyObjects();
}

void TTabContentsPanel::AfterCreation() {
    // The locks come first because UpdateStatus returns at once without the status lock, and the
    // panel would then stay at StatusInitializing. These calls are virtual, which is why they are
    // not in the constructor, where overrides would not be reached.
    CreateObjects();
    LoadImages();
    UpdateStatus(true);
}

void TTabContentsPanel::CreateObjects() {
    FStatusCS = std::make_unique<TCriticalSectionWrapper>();
    FResponseTextCS = std::make_unique<TCriticalSectionWrapper>();
}

// Null checks let this run when AfterCreation never did, and run twice. Afterwards the accessors
// fall back to their neutral values, as before creation.
void TTabContentsPanel::DestroyObjects() {
    for (QImage& picture : StatusPics)
        picture = QImage();
    for (QImage& picture : ProgressStatusPics)
        picture = QImage();
    // Made unusable before they go, so a worker still writing gets false instead of a freed lock.
    if (FResponseTextCS) {
        FResponseTextCS->Destroy();
        FResponseTextCS.reset();
    }
    if (FStatusCS) {
        FStatusCS->Destroy();
        FStatusCS.reset();
    }
}

void TTabContentsPanel::SetIconSource(const TPanelIconSource* aSource) {
    IconSource.store(aSource);
}

const TPanelIconSource* TTabContentsPanel::CurrentIconSource() {
    return IconSource.load();
}

void TTabContentsPanel::LoadImages() {
    // A picture is replaced only after a successful load, so a number the source lacks leaves its
    // slot as it was: empty at first, the old picture on a reload. The slot index is the wait
    // frame or progress step that the drawing methods look up.
    QImage scratch;
    for (size_t i = 0; i < StatusIcons.size(); ++i) {
        if (LoadTabIcon(StatusIcons[i], scratch))
            StatusPics[i] = scratch;
    }
    for (size_t i = 0; i < ProgressIcons.size(); ++i) {
        if (LoadTabIcon(ProgressIcons[i], scratch))
            ProgressStatusPics[i] = scratch;
    }
}

bool TTabContentsPanel::LoadTabIcon(int32_t aNumber, QImage& aImage) const {
    const TPanelIconSource* source = IconSource.load();
    if (source == nullptr)
        return false;
    // The icon is blended for the button face only when the themed style is on and a hub is
    // already set; otherwise for white. Pictures loaded before the hub is set therefore get white.
    const uint32_t background =
        UseThemedStyle() && FDownloadManager != nullptr ? uint32_t(ColorToRGB(clBtnFace)) : uint32_t(clWhite);
    return source->LoadIcon(aNumber, IconSize, background, aImage);
}

int32_t TTabContentsPanel::Status() const {
    if (!FStatusCS)
        return StatusIdle;
    const TCriticalSectionLock lock(*FStatusCS);
    // A lock that could not be taken reads as idle, so callers need no separate failure path.
    return lock.Owned() ? FStatus : StatusIdle;
}

// Changes the value only. The tab icon and the cursor follow at the next redraw, UpdateStatus or
// SetScreenCursor.
void TTabContentsPanel::SetStatus(int32_t aValue) {
    if (!FStatusCS)
        return;
    const TCriticalSectionLock lock(*FStatusCS);
    if (lock.Owned())
        FStatus = aValue;
}

bool TTabContentsPanel::Delayed() const {
    if (!FStatusCS)
        return false;
    const TCriticalSectionLock lock(*FStatusCS);
    return lock.Owned() && FDelayed;
}

void TTabContentsPanel::SetDelayed(bool aValue) {
    if (!FStatusCS)
        return;
    const TCriticalSectionLock lock(*FStatusCS);
    if (lock.Owned())
        FDelayed = aValue;
}

void TTabContentsPanel::SetDownloadManager(THubAccess* aValue) {
    FDownloadManager = aValue;
    // The base implementation returns the panel to idle here, whatever its status was.
    UpdateStatus(false);
}

QString TTabContentsPanel::ResponseText() {
    if (!FResponseTextCS)
        return QString();
    const TCriticalSectionLock lock(*FResponseTextCS);
    if (!lock.Owned())
        return QString();
    QString text;
    // Swapping with an empty string hands the text out and leaves the slot empty under the same
    // lock, so two readers cannot both get one response.
    text.swap(FResponseText);
    return text;
}

// There is one slot and no queue: a response nobody has taken yet is overwritten.
void TTabContentsPanel::SetResponseText(const QString& aValue) {
    if (!FResponseTextCS)
        return;
    const TCriticalSectionLock lock(*FResponseTextCS);
    if (lock.Owned())
        FResponseText = aValue;
}

// Looks at the direct parent only. A panel nested deeper inside a page gets nullptr, and with it
// the neutral values of the methods below that ask this one.
TTabPage* TTabContentsPanel::ParentPage() const {
    return qobject_cast<TTabPage*>(parentWidget());
}

int32_t TTabContentsPanel::PageID() const {
    const TTabPage* page = ParentPage();
    // -1 stands for no page, since 0 could be taken for a real number.
    return page != nullptr ? page->PageID() : -1;
}

int32_t TTabContentsPanel::PageIndex() const {
    const TTabPage* page = ParentPage();
    return page != nullptr ? page->PageIndex() : -1;
}

bool TTabContentsPanel::HasMultiplePageIDs() const {
    const TTabPage* page = ParentPage();
    return page != nullptr && page->HasMultiplePageIDs();
}

bool TTabContentsPanel::SelectedPage() const {
    const TTabPage* page = ParentPage();
    return page != nullptr && page->SelectedPage();
}

int32_t TTabContentsPanel::SelectedPageID() const {
    // Walks up the whole chain, unlike PageID, so a panel nested inside another panel still learns
    // which page is selected.
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (const auto* page = qobject_cast<TTabPage*>(w))
            return page->SelectedPageID();
    }
    return 0;
}

int32_t TTabContentsPanel::TabCount() const {
    const TTabPage* page = ParentPage();
    // Page, body and header are tested in that order, each before it is used to reach the next; a
    // gap counts as no tabs.
    return page != nullptr && page->TabBody() != nullptr && page->TabBody()->TabHeader() != nullptr
               ? page->TabBody()->TabHeader()->TabCount()
               : 0;
}

int32_t TTabContentsPanel::VisiblePageCount() const {
    const TTabPage* page = ParentPage();
    return page != nullptr && page->TabBody() != nullptr ? page->TabBody()->VisiblePageCount() : 0;
}

bool TTabContentsPanel::HiddenTabPage() const {
    const TTabPage* page = ParentPage();
    return page != nullptr && page->Hidden();
}

bool TTabContentsPanel::MustSwitch() const {
    const TTabPage* page = ParentPage();
    return page != nullptr && page->MustSwitch();
}

bool TTabContentsPanel::WaitingDestruction() const {
    const TTabPage* page = ParentPage();
    return page != nullptr && page->WaitingDestruction();
}

bool TTabContentsPanel::ClosingBrowser() const {
    const TTabPage* page = ParentPage();
    return page != nullptr && page->TabBody() != nullptr && page->TabBody()->TabHeader() != nullptr &&
           page->TabBody()->TabHeader()->ClosingBrowser();
}

bool TTabContentsPanel::DestroyingBrowser() const {
    const TTabPage* page = ParentPage();
    return page != nullptr && page->TabBody() != nullptr && page->TabBody()->DestroyingBrowser();
}

QString TTabContentsPanel::TabName() const {
    const TTabPage* page = ParentPage();
    return page != nullptr ? page->TabName() : QString();
}

int32_t TTabContentsPanel::ParentPageType() const {
    const TTabPage* page = ParentPage();
    return page != nullptr ? page->PageType() : 0;
}

int32_t TTabContentsPanel::DefaultTask() const {
    const TTabPage* page = ParentPage();
    return page != nullptr ? page->DefaultTask() : 0;
}

TTabContentsPanel* TTabContentsPanel::TabContentsParent() const {
    // Starts at the parent, so a panel is never reported as its own parent.
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* panel = qobject_cast<TTabContentsPanel*>(w))
            return panel;
    }
    return nullptr;
}

int32_t TTabContentsPanel::SelectedSearchEngine() const {
    return FDownloadManager != nullptr ? FDownloadManager->Settings().Values().SelectedSearchEngine : 0;
}

void TTabContentsPanel::RefreshTabs() {
    if (TTabPage* page = ParentPage())
        page->RefreshTabs();
}

void TTabContentsPanel::RefreshAll() {
    if (TTabPage* page = ParentPage())
        page->RefreshAll();
}

void TTabContentsPanel::CloseCurrentTab() {
    TTabPage* page = ParentPage();
    if (page != nullptr && page->TabBody() != nullptr)
        page->TabBody()->CloseCurrentTab();
}

TColor TTabContentsPanel::GetTabColor(int32_t aPageIndex) const {
    const TTabPage* page = ParentPage();
    if (page == nullptr || page->TabBody() == nullptr || page->TabBody()->TabHeader() == nullptr)
        return clNone;
    return page->TabBody()->TabHeader()->GetTabColor(aPageIndex);
}

bool TTabContentsPanel::OpenNewTab(int32_t& aNewPageID, int32_t& aNewPageIndex, bool aSwitchToNewPage,
                                   int32_t aTask) {
    // Set before the checks, so a refused request leaves -1 in both and not the caller's old
    // values.
    aNewPageID = -1;
    aNewPageIndex = -1;
    TTabPage* page = ParentPage();
    if (page == nullptr || WaitingDestruction())
        return false;
    return page->OpenNewTab(aNewPageID, aNewPageIndex, aSwitchToNewPage, aTask, 0);
}

void TTabContentsPanel::RefreshParentTabPage() {
    TTabPage* page = ParentPage();
    // Goes to the body, not just to this panel's page.
    if (page != nullptr && page->TabBody() != nullptr)
        page->TabBody()->UpdateCfg();
}

TBrowserTabBody* TTabContentsPanel::BrowserTabBodyParent() const {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* body = qobject_cast<TBrowserTabBody*>(w))
            return body;
    }
    return nullptr;
}

bool TTabContentsPanel::IsFullScreen() const {
    // Needs a browser tab page as the direct parent, while SwitchToFullScreen searches the whole
    // chain. A nested panel can thus read false here and still be able to switch.
    const auto* page = qobject_cast<const TBrowserTabPage*>(parentWidget());
    return page != nullptr && page->IsFullScreen();
}

bool TTabContentsPanel::VisibleTabs() const {
    const auto* page = qobject_cast<const TBrowserTabPage*>(parentWidget());
    return page != nullptr && page->VisibleTabs();
}

void TTabContentsPanel::SetVisibleTabs(bool aValue) {
    if (auto* page = qobject_cast<TBrowserTabPage*>(parentWidget()))
        page->SetVisibleTabs(aValue);
}

bool TTabContentsPanel::SwitchToFullScreen(int32_t aAction) {
    TBrowserTabBody* body = BrowserTabBodyParent();
    return body != nullptr && body->SwitchToFullScreen(aAction);
}

// The result tells only whether the call was queued; what the switch itself returned is dropped.
// The queued call is virtual, so an override in the panel kind runs.
bool TTabContentsPanel::SendSwitchToFullScreen(int32_t aAction) {
    // Queued on the panel, so that Qt drops it with the panel.
    return QMetaObject::invokeMethod(
        this, [this, aAction] { static_cast<void>(SwitchToFullScreen(aAction)); }, Qt::QueuedConnection);
}

void TTabContentsPanel::CheckSwitchToThisPage() {
    if (TTabPage* page = ParentPage())
        page->CheckSwitchToThisPage();
}

void TTabContentsPanel::GetErrorText(int32_t /*aCode*/, QString& aText) const {
    aText.clear();
}

void TTabContentsPanel::GetErrorCaption(int32_t /*aCode*/, QString& aText) const {
    aText.clear();
}

bool TTabContentsPanel::ComposeStatusError(int32_t aCode, QString& aCaption, QString& aText) {
    aCaption.clear();
    aText.clear();
    // Leaves before ResponseText is called, so a pending response stays in its slot for a later
    // error.
    if (aCode < 0)
        return false;
    GetErrorText(aCode, aText);
    GetErrorCaption(aCode, aCaption);
    // Reading empties the slot, so the response appears in one message only. With the text
    // "Failed" and the response "Denied" the result is "Failed", an empty line, then "Denied";
    // without a text it is the response alone.
    const QString response = ResponseText();
    if (!response.isEmpty())
        aText = aText.isEmpty() ? response : aText + QStringLiteral("\r\n\r\n") + response;
    return true;
}

void TTabContentsPanel::ShowStatusError(int32_t aCode) {
    QString caption;
    QString text;
    if (!ComposeStatusError(aCode, caption, text))
        return;
    QWidget* form = window();
    // window() returns the panel itself when it has no window above it, and then no box is shown.
    // The response text has been taken by this point all the same.
    if (form != nullptr && form != this)
        ShowErrorMessageBox(form, caption, text);
}

// Unlike ShowStatusError, this leaves the pending response text in its slot. No is the default
// button, so pressing Enter does not confirm by accident.
bool TTabContentsPanel::ConfirmStatusQuestion(int32_t aCode) {
    if (aCode < 0)
        return true;
    QString text;
    QString caption;
    GetErrorText(aCode, text);
    GetErrorCaption(aCode, caption);
    return QMessageBox::warning(this, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void TTabContentsPanel::UpdateStatus(bool /*aAllowBusy*/) {
    if (!FStatusCS)
        return;
    {
        // The inner block frees the lock before the tabs are refreshed and SetScreenCursor takes
        // the same lock again. Keep those calls outside it, so that foreign code does not run
        // while a worker waits for the status.
        const TCriticalSectionLock lock(*FStatusCS);
        if (!lock.Owned())
            return;
        FStatus = StatusIdle;
    }
    RefreshTabs();
    SetScreenCursor();
}

bool TTabContentsPanel::IncProgressStatus() {
    // Counts 0 to 8 and then starts again at 0, so the value stays a valid index into
    // ProgressStatusPics.
    FProgressStatus = uint8_t((FProgressStatus + 1) % ProgressStepCount);
    return true;
}

bool TTabContentsPanel::IncWaitStatus() {
    // Frame 7 is followed by 0, which keeps the index inside StatusPics.
    FWaitStatus = uint8_t((FWaitStatus + 1) % WaitFrameCount);
    return true;
}

void TTabContentsPanel::SetProgressPct(int32_t aPct) {
    // Clamped before the cast to uint8_t, where a value such as 300 would wrap to 44.
    const int32_t pct = std::clamp(aPct, 0, 100);
    FProgressStatusPct = uint8_t(pct);
    // Single precision and truncation, as the steps were always computed.
    const auto step = int32_t(float(pct) / (100.0f / 9.0f));
    // Each step spans about 11.1 %: 50 gives 4.5 and so step 4, while 11 is still step 0 and 12 is
    // step 1. 100 comes out at about 9, one past the end, and the clamp brings it back to 8.
    FProgressStatus = uint8_t(std::clamp(step, 0, ProgressStepCount - 1));
}

bool TTabContentsPanel::DrawStatusIcon(plat::TCanvas& aDC, const plat::RECT& aRect,
                                       const plat::RECT& aClipRect, int32_t aWaitStatus) {
    // The range is tested before the array is indexed. An empty picture, as when no icon source
    // was set, counts as not drawn.
    if (aWaitStatus < 0 || aWaitStatus >= WaitFrameCount || StatusPics[size_t(aWaitStatus)].isNull())
        return false;
    return DrawClippedTransparentBitmap(aDC, aRect, aClipRect, StatusPics[size_t(aWaitStatus)]);
}

bool TTabContentsPanel::DrawProgressStatusIcon(plat::TCanvas& aDC, const plat::RECT& aRect,
                                               const plat::RECT& aClipRect, int32_t aProgressStatus) {
    if (aProgressStatus < 0 || aProgressStatus >= ProgressStepCount ||
        ProgressStatusPics[size_t(aProgressStatus)].isNull())
        return false;
    return DrawClippedTransparentBitmap(aDC, aRect, aClipRect, ProgressStatusPics[size_t(aProgressStatus)]);
}

bool TTabContentsPanel::DrawIcon(plat::TCanvas& aDC, int32_t /*aPageID*/, const plat::RECT& aRect,
                                 const plat::RECT& aClipRect) {
    if (WaitingDestruction())
        return false;
    // Only StatusBusy shows the wait frame; while initialising, the page's own icon is drawn.
    if (Status() == StatusBusy)
        return DrawStatusIcon(aDC, aRect, aClipRect, FWaitStatus);
    TTabPage* page = ParentPage();
    if (page == nullptr || page->TabBitmap().isNull())
        return false;
    return DrawClippedTransparentBitmap(aDC, aRect, aClipRect, page->TabBitmap());
}

void TTabContentsPanel::SetScreenCursor() {
    if (!FStatusCS)
        return;
    bool busy = false;
    {
        // Reads the field under the lock and not through the virtual Status(), then lets go of the
        // lock before touching the cursor.
        const TCriticalSectionLock lock(*FStatusCS);
        if (!lock.Owned())
            return;
        busy = FStatus == StatusInitializing || FStatus == StatusBusy;
    }
    std::optional<TBusyCursor>& cursor = ScreenBusyCursor();
    // A second call while busy leaves the existing cursor alone, so calls do not pile up and a
    // single idle call takes it down.
    if (busy && !cursor)
        cursor.emplace();
    else if (!busy)
        cursor.reset();
}

void TTabContentsPanel::mouseMoveEvent(QMouseEvent* aEvent) {
    TWinControlEx::mouseMoveEvent(aEvent);
    // The cursor is shared, so each move sets it again to suit the panel that received the move.
    SetScreenCursor();
}

void TTabContentsPanel::SetSearchHost(int32_t aIndex, const QString& aHost) {
    const std::lock_guard lock(SearchEnginesLock());
    SearchEngines().SetHost(aIndex, aHost);
}

QString TTabContentsPanel::SearchHost(int32_t aIndex) {
    const std::lock_guard lock(SearchEnginesLock());
    // The returned string is built before the guard is released, so the table cannot change during
    // the read.
    return SearchEngines().Host(aIndex);
}

QString TTabContentsPanel::SearchQueryURL(const QString& aQuery) const {
    // The engine is looked up before SearchQueryURLOf takes the table's lock, so an override of
    // SelectedSearchEngine may itself use SearchHost without a deadlock.
    return SearchQueryURLOf(SelectedSearchEngine(), aQuery);
}

QString TTabContentsPanel::SearchQueryURLOf(int32_t aEngine, const QString& aQuery) {
    const std::lock_guard lock(SearchEnginesLock());
    return SearchEngines().SearchQueryURL(aEngine, aQuery);
}
