/*
 * Shows and hides a web tab's bookmark explorer and passes the addresses picked in it to the
 * host's callbacks. The explorer and its dock are built on the first button press; until then the
 * other methods do nothing, answer 0 or -1, or remember a value that the building or the first
 * showing uses. The page area and the add permission are kept this way.
 */
#include "shell/WebBookmarks.h"

#include <optional>
#include <variant>

#include <QWidget>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/BookmarkAccess.h"
#include "shell/BookmarkExplorer.h"
#include "shell/BookmarkExplorerDock.h"
#include "shell/WebBookmarkExplorerSource.h"
#include "shell/WebBookmarkManager.h"
#include "storage/Bookmark.h"

namespace {

// Empty when the row is not a TBookmark; the click handlers take an empty address as nothing to
// open.
QString AddressOf(const TCommonBookmark& aBookmark) {
    const auto* page = dynamic_cast<const TBookmark*>(&aBookmark);
    return page != nullptr ? page->URI() : QString();
}

} // namespace

TWebBookmarks::TWebBookmarks(QWidget& aPanel, THubAccess& aHub, THost aHost)
    : QObject(&aPanel), FPanel(aPanel), FHub(aHub), FHost(std::move(aHost)) {}

TWebBookmarks::~TWebBookmarks() = default;

// Runs its body once: later calls return at the FExplorer check, so the handlers are set a single
// time.
void TWebBookmarks::Create() {
    if (FExplorer != nullptr)
        return;
    FExplorer =
        new TBookmarkExplorer(std::make_unique<TWebBookmarkExplorerSource>(FHub.Bookmarks()), &FPanel);
    FExplorer->setObjectName(QStringLiteral("webBookmarkExplorer"));
    FExplorer->hide();
    FExplorer->SetOpensOnDoubleClick(true);
    FExplorer->SetCanAddItem(FCanAddPage);
    FDock = new TBookmarkExplorerDock(*FExplorer);
    FExplorer->OnItemClick = [this](const TCommonBookmark& aBookmark) {
        const QString address = AddressOf(aBookmark);
        HideDropDown();
        if (!address.isEmpty() && FHost.Open)
            FHost.Open(address);
    };
    // Unlike a plain click, this leaves a drop-down open, so several bookmarks can be opened in a
    // row.
    FExplorer->OnItemMiddleClick = [this](const TCommonBookmark& aBookmark) {
        const QString address = AddressOf(aBookmark);
        if (!address.isEmpty() && FHost.OpenInNewTab)
            FHost.OpenInNewTab(address);
    };
    // OpenInPrivateTab is tested here once, which is why the handler calls it without a check of
    // its own.
    if (FHost.HasPrivateMode && FHost.HasPrivateMode() && FHost.OpenInPrivateTab)
        FExplorer->OnItemOpenPrivate = [this](const TCommonBookmark& aBookmark) {
            const QString address = AddressOf(aBookmark);
            HideDropDown();
            if (!address.isEmpty())
                FHost.OpenInPrivateTab(address);
        };
    FExplorer->OnAddItem = [this] {
        if (FHost.AddPage)
            FHost.AddPage();
    };
    FExplorer->OnManageBookmarks = [this] {
        HideDropDown();
        if (TWebBookmarkManagerViewer::Execute(FHub.Bookmarks(), FPanel.window(), &FHub.SpeedDial()))
            Refresh();
    };
    FExplorer->AfterCreation();
}

// A missing value or one that is not a bool counts as false, which gives the drop-down.
bool TWebBookmarks::DockedSetting() const {
    const std::optional<TSettingValue> value = FHub.Settings().Value(u"DockedBookmarks");
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

void TWebBookmarks::ButtonClicked(const QPoint& aTopLeft) {
    Create();
    if (FDock->Showing()) {
        FDock->Hide(true);
    } else if (DockedSetting()) {
        // Uses the area last given to Place, so Place has to come before the first docked showing.
        FDock->ShowDocked(FPageArea, TBookmarkExplorerDock::DefaultDockedWidth);
    } else {
        FDock->ShowDropDown(aTopLeft);
    }
    Refresh();
    if (FHost.LayoutChanged)
        FHost.LayoutChanged();
}

void TWebBookmarks::DockingChanged() {
    if (FDock == nullptr || !FDock->Showing())
        return;
    // Only hides; the next ButtonClicked reads the setting again and shows the explorer the new
    // way.
    FDock->Hide(true);
    if (FHost.LayoutChanged)
        FHost.LayoutChanged();
}

void TWebBookmarks::HideDropDown() {
    if (FDock != nullptr && !FDock->Docked() && FDock->Showing())
        FDock->Hide(true);
}

int TWebBookmarks::DockedWidth() const {
    return FDock != nullptr && FDock->Docked() && FDock->Showing() ? FExplorer->width() : 0;
}

void TWebBookmarks::Place(const QRect& aPageArea) {
    // Stored even while nothing is docked, because ButtonClicked needs it later.
    FPageArea = aPageArea;
    if (FDock != nullptr && FDock->Docked() && FDock->Showing())
        FDock->ShowDocked(aPageArea, TBookmarkExplorerDock::DefaultDockedWidth);
}

void TWebBookmarks::Refresh() {
    if (FExplorer != nullptr && FExplorer->DisplayedFolder() != nullptr)
        FExplorer->Refresh();
}

void TWebBookmarks::SetCanAddPage(bool aValue) {
    FCanAddPage = aValue;
    if (FExplorer != nullptr)
        FExplorer->SetCanAddItem(aValue);
}

int32_t TWebBookmarks::ShownFolderID() const {
    return FExplorer != nullptr && FExplorer->DisplayedFolder() != nullptr ? FExplorer->DisplayedFolder()->FID
                                                                           : -1;
}
