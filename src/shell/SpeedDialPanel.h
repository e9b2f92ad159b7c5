#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>

#include "ui/BackBufferPanel.h"
#include "ui/Colors.h"

class QAction;
class QPoint;
class THubAccess;
class TGDISpeedDialItem;
class TImgLibrary;
class TPopupMenuEx;

// The speed dial: a grid of tiles, one per speed-dial entry of the hub, that a web panel shows in
// place of a page. Each tile shows its entry's title and picture (favicon, snapshot or custom image,
// as the entry chooses); an empty tile shows a plus sign and adds an entry when clicked. Everything
// is drawn into the back buffer over a background colour or picture from the hub's settings.
//
// The panel reaches its web panel only through events: a left click on a tile with an entry raises
// OnOpenSpeedDialURI with the entry's address, and a change the panel made to the entries raises
// OnRequestSpeedDialRefresh (without a handler the panel refreshes itself). The middle button opens
// an entry in a new tab (OnOpenNewTab); the right button opens the menu of entry commands, each of
// which raises its event with the tile last clicked; dragging a tile onto another moves its entry.
//
// Two-stage creation: set the hub (and the icon library), call AfterCreation, then ShowSpeedDial.
// The hub must outlive the panel or be set back to nullptr first. GUI thread.
class TSpeedDialPanel : public TBackBufferPanel {
    Q_OBJECT

public:
    // aPosition is the tile's index, which is also its entry's position in the hub; -1 for none.
    using TOnSpeedDialItemEvent = std::function<void(TSpeedDialPanel* aSender, int32_t aPosition)>;
    using TOnOpenSpeedDialURIEvent =
        std::function<void(TSpeedDialPanel* aSender, int32_t aPosition, const QString& aURI)>;
    using TNotifyEvent = std::function<void(TSpeedDialPanel* aSender)>;

    // The generic picture of entries without one of their own: this icon at this size.
    static constexpr int32_t WebPageIcon = 29;
    static constexpr int32_t WebPagePictureWidth = 256;
    static constexpr int32_t WebPagePictureHeight = 193;

    enum class TBookmarkResult { Stored, InvalidURI, Refused };

    explicit TSpeedDialPanel(QWidget* aParent = nullptr);
    ~TSpeedDialPanel() override;

    [[nodiscard]] THubAccess* DownloadManager() const { return FDownloadManager; }
    // Also chooses the panel colour: the themed panel colour when the hub does not draw in the
    // default style and a themed style is in use, else white.
    void SetDownloadManager(THubAccess* aValue);
    // Where the generic web-page picture comes from; observed, may be nullptr (no such picture).
    void SetImgLibrary(const TImgLibrary* aValue) { FImgLibrary = aValue; }
    // The font of the contents panel the speed dial lies in, else "Arial".
    [[nodiscard]] QString ParentFontName() const;

    // The web-page picture, the menu and the tiles (none without a hub), all still empty.
    void AfterCreation();
    // Loads the background and every tile's entry and arranges the tiles.
    void ShowSpeedDial();
    // As ShowSpeedDial, but makes the tiles anew first: the grid, tile size, colours or quality may
    // have changed.
    void RefreshSpeedDial();
    // Drops the background picture; the tiles keep theirs.
    void HideSpeedDial();
    // Redraws the buffer, then repaints at once or later.
    void PaintAndInvalidate(bool aRefreshNow);

    // The first tile in index order under aPoint (client coordinates); -1 for none.
    [[nodiscard]] int32_t FindItem(const QPoint& aPoint) const;
    [[nodiscard]] bool ItemHasInfo(int32_t aPosition) const;
    // The highlighted tile becomes the one under the mouse cursor or the point; true when it changed.
    bool UpdateHightlightedItem();
    bool UpdateHightlightedItem(int32_t aX, int32_t aY);
    bool UpdateHightlightedItem(const QPoint& aPoint);
    // The tool tip shows the highlighted tile's caption when it has an entry; none otherwise.
    void UpdateHint();
    // The tile being dragged becomes the one under the mouse cursor or the point.
    void UpdateDraggedItemIndex();
    void UpdateDraggedItemIndex(int32_t aX, int32_t aY);
    void UpdateDraggedItemIndex(const QPoint& aPoint);
    // No tile is dragged any more; highlight, hint and cursor follow the mouse cursor again.
    void ResetDraggedItem();

    // Ask for a title and an address and store them as a new entry or over the entry's; an address
    // that is not valid is refused with an error box. Nothing for a negative position or without a hub.
    void ShowAddBookmarkDlg(int32_t aPosition);
    void ShowEditBookmarkDlg(int32_t aPosition);
    // What the dialogs store once confirmed; a stored change asks for a refresh.
    [[nodiscard]] TBookmarkResult AddBookmark(int32_t aPosition, const QString& aTitle, const QString& aURI);
    [[nodiscard]] TBookmarkResult EditBookmark(int32_t aPosition, const QString& aTitle, const QString& aURI);
    // A drag that ends on another tile moves the dragged tile's entry there; one that ends where it
    // began is a click. Ends the drag either way.
    void DropDraggedItem(const QPoint& aPoint);

    // The menu's texts in the current language.
    void UpdateTranslation();

    [[nodiscard]] int32_t ItemCount() const { return int32_t(FSpeedDialBtnArray.size()); }
    // nullptr outside the tiles.
    [[nodiscard]] const TGDISpeedDialItem* Item(int32_t aIndex) const;
    [[nodiscard]] int32_t SelectedItem() const { return FSelectedItem; }
    [[nodiscard]] int32_t HightlightedItem() const { return FHightlightedItem; }
    [[nodiscard]] bool DraggingItems() const { return FDraggingItems; }
    [[nodiscard]] int32_t DraggedItemIdx() const { return FDraggedItemIdx; }
    // clNone: the panel colour shows.
    [[nodiscard]] TColor BkgColor() const { return FBkgColor; }
    [[nodiscard]] TColor PanelColor() const { return FPanelColor; }
    [[nodiscard]] bool HasBkgImage() const { return !FImage.isNull(); }
    [[nodiscard]] TPopupMenuEx* PopupMenu() const { return FPopupMenu; }

    void SetOnOpenSpeedDialURI(TOnOpenSpeedDialURIEvent aHandler) {
        FOnOpenSpeedDialURI = std::move(aHandler);
    }
    void SetOnRequestSpeedDialRefresh(TNotifyEvent aHandler) {
        FOnRequestSpeedDialRefresh = std::move(aHandler);
    }
    void SetOnOpen(TOnSpeedDialItemEvent aHandler) { FOnOpen = std::move(aHandler); }
    void SetOnOpenNewTab(TOnSpeedDialItemEvent aHandler) { FOnOpenNewTab = std::move(aHandler); }
    void SetOnOpenIncognitoTab(TOnSpeedDialItemEvent aHandler) { FOnOpenIncognitoTab = std::move(aHandler); }
    void SetOnEdit(TOnSpeedDialItemEvent aHandler) { FOnEdit = std::move(aHandler); }
    void SetOnAdd(TOnSpeedDialItemEvent aHandler) { FOnAdd = std::move(aHandler); }
    void SetOnDelete(TOnSpeedDialItemEvent aHandler) { FOnDelete = std::move(aHandler); }
    void SetOnUseFavIcon(TOnSpeedDialItemEvent aHandler) { FOnUseFavIcon = std::move(aHandler); }
    void SetOnUseCustomImg(TOnSpeedDialItemEvent aHandler) { FOnUseCustomImg = std::move(aHandler); }
    void SetOnSelectCustomImg(TOnSpeedDialItemEvent aHandler) { FOnSelectCustomImg = std::move(aHandler); }
    void SetOnConfiguration(TNotifyEvent aHandler) { FOnConfiguration = std::move(aHandler); }
    void SetOnBookmarksMgr(TNotifyEvent aHandler) { FOnBookmarksMgr = std::move(aHandler); }

protected:
    // The tiles draw on the new buffer.
    [[nodiscard]] bool RebuildBackBuffer(int32_t aWidth, int32_t aHeight) override;

    void enterEvent(QEnterEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void CreatePopupMenu();
    void SetMenuTexts();
    // Shows and checks the menu's items for the selected tile.
    void PrepareMenu();
    void CreateItems();
    void ArrangeItems(bool aForceRepaint);
    void LoadItem(int32_t aIndex);
    void LoadBkgSettings();
    void LoadBkgImage(const QString& aFileName);
    void PaintBuffer();
    void LoadWebPagePicture();
    // A click on a tile: open its entry, or add one to an empty tile.
    void ClickItem(int32_t aPosition);
    void RequestSpeedDialRefresh();
    // Repaints at once when the highlight moved; then the hint.
    void FollowCursor(bool aRefreshNow);
    // While no tile is dragged: the hand over a tile, the default cursor elsewhere.
    void UpdateCursor(const QPoint& aPoint);
    void FireItemEvent(const TOnSpeedDialItemEvent& aEvent);
    [[nodiscard]] QPoint CursorPoint() const;

    THubAccess* FDownloadManager = nullptr;
    const TImgLibrary* FImgLibrary = nullptr;
    std::vector<std::unique_ptr<TGDISpeedDialItem>> FSpeedDialBtnArray;
    QImage FWebpageSpeedDialBtn;
    QImage FImage;
    TColor FBkgColor = clNone;
    TColor FPanelColor = clWhite;
    bool FStretch = false;
    bool FProportional = true;
    bool FCenter = false;
    int32_t FImgQuality = 1;
    // The grid the tiles were made for.
    int32_t FColumns = 0;
    int32_t FRows = 0;
    int32_t FItemWidth = 0;
    int32_t FItemHeight = 0;
    int32_t FItemRadius = 0;
    int32_t FSelectedItem = -1;
    int32_t FHightlightedItem = -1;
    bool FDraggingItems = false;
    int32_t FDraggedItemIdx = -1;

    TPopupMenuEx* FPopupMenu = nullptr;
    QAction* FOpenMI = nullptr;
    QAction* FOpenNewTabMI = nullptr;
    QAction* FOpenIncognitoTabMI = nullptr;
    QAction* FHyphen1MI = nullptr;
    QAction* FEditMI = nullptr;
    QAction* FAddMI = nullptr;
    QAction* FHyphen2MI = nullptr;
    QAction* FDeleteMI = nullptr;
    QAction* FHyphen3MI = nullptr;
    QAction* FUseFavIconMI = nullptr;
    QAction* FUseCustomImgMI = nullptr;
    QAction* FSelectCustomImgMI = nullptr;
    QAction* FHyphen4MI = nullptr;
    QAction* FConfigurationMI = nullptr;
    QAction* FBookmarksMgrMI = nullptr;

    TOnOpenSpeedDialURIEvent FOnOpenSpeedDialURI;
    TNotifyEvent FOnRequestSpeedDialRefresh;
    TOnSpeedDialItemEvent FOnOpen;
    TOnSpeedDialItemEvent FOnOpenNewTab;
    TOnSpeedDialItemEvent FOnOpenIncognitoTab;
    TOnSpeedDialItemEvent FOnEdit;
    TOnSpeedDialItemEvent FOnAdd;
    TOnSpeedDialItemEvent FOnDelete;
    TOnSpeedDialItemEvent FOnUseFavIcon;
    TOnSpeedDialItemEvent FOnUseCustomImg;
    TOnSpeedDialItemEvent FOnSelectCustomImg;
    TNotifyEvent FOnConfiguration;
    TNotifyEvent FOnBookmarksMgr;
};
