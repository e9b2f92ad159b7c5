#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QString>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"
#include "ui/EditKeyHandlers.h"
#include "ui/URIEditAreas.h"
#include "ui/WinControlEx.h"

class TBkgTextEdt;
class TPanelEx;

// The address field of the button bar: a one-line edit in a painted frame with the page's
// favicon (or a padlock), the private-mode hat and the Tor icon on the left, and the bookmark
// star, the feed icon and a drop-down arrow on the right. Clicks on the pictures raise their
// events; the inner edit's events reach the owner under names that begin "OnEdit". Writing Text
// raises no change event. With every picture switched off it is a plain framed edit.
//
// The owner creates it, sizes it and calls AfterCreation once; then the pictures may be assigned.
// The star and the Tor icon hold a normal and a grey picture side by side. A picture's
// transparent colour is its bottom-left pixel. Sizes are logical pixels.
class TURIEditEx : public TWinControlEx {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* aSender)>;
    using TTorClickEvent = std::function<void(QObject* aSender, int aX, int aY)>;
    using TKeyEvent = TEditKeyHandlers::TKeyEvent;
    using TMouseMoveEvent =
        std::function<void(QObject* aSender, Qt::KeyboardModifiers aShift, int aX, int aY)>;
    using TMouseEvent = std::function<void(QObject* aSender, Qt::MouseButton aButton,
                                           Qt::KeyboardModifiers aShift, int aX, int aY)>;
    using TLocation = TURIEditAreas::TLocation;

    explicit TURIEditEx(QWidget* aParent = nullptr);

    void AfterCreation();
    void SetFocusedComponent();
    // A left click on the inner edit, as if the user had made it.
    void EmulatedClick();
    void SelectAll();

    [[nodiscard]] QString Text() const;
    // With the focus in the edit the caret goes after the last character.
    void SetText(const QString& aValue);
    [[nodiscard]] QString BkgText() const;
    void SetBkgText(const QString& aValue);

    [[nodiscard]] const QImage& AddBookmark() const { return FAddBookmark; }
    void SetAddBookmark(const QImage& aValue);
    [[nodiscard]] const QImage& Lock() const { return FLock; }
    void SetLock(const QImage& aValue);
    [[nodiscard]] const QImage& Hat() const { return FHat; }
    void SetHat(const QImage& aValue);
    [[nodiscard]] const QImage& Tor() const { return FTorIcon; }
    void SetTor(const QImage& aValue);
    [[nodiscard]] const QImage& Feed() const { return FFeed; }
    void SetFeed(const QImage& aValue);
    [[nodiscard]] const QImage& FavIcon() const { return FFavIcon; }
    void SetFavIcon(const QImage& aValue);

    [[nodiscard]] TColor BkgColor() const { return FBkgColor; }
    void SetBkgColor(TColor aValue);
    [[nodiscard]] TColor BtnBkgColor() const { return FBtnBkgColor; }
    void SetBtnBkgColor(TColor aValue);
    [[nodiscard]] TColor ArrowColor() const { return FArrowColor; }
    void SetArrowColor(TColor aValue) { FArrowColor = aValue; }
    [[nodiscard]] int32_t InnerPadding() const { return FInnerPadding; }
    void SetInnerPadding(int32_t aValue) { FInnerPadding = aValue; }
    [[nodiscard]] bool TryUseThemes() const { return FTryUseThemes; }
    void SetTryUseThemes(bool aValue);

    [[nodiscard]] bool ShowLock() const { return FFlags.ShowLock; }
    void SetShowLock(bool aValue);
    [[nodiscard]] bool ShowHat() const { return FFlags.ShowHat; }
    void SetShowHat(bool aValue);
    [[nodiscard]] bool ShowFeed() const { return FFlags.ShowFeed; }
    void SetShowFeed(bool aValue);
    [[nodiscard]] bool ShowFavIcon() const { return FFlags.ShowFavIcon; }
    void SetShowFavIcon(bool aValue);
    [[nodiscard]] bool ShowStar() const { return FFlags.ShowStar; }
    void SetShowStar(bool aValue);
    [[nodiscard]] bool ShowArrow() const { return FFlags.ShowArrow; }
    void SetShowArrow(bool aValue);
    [[nodiscard]] bool ShowTor() const { return FFlags.ShowTor; }
    void SetShowTor(bool aValue);
    [[nodiscard]] bool TorEnabled() const { return FTorEnabled; }
    void SetTorEnabled(bool aValue);
    [[nodiscard]] bool StarIsOn() const { return FStarIsOn; }
    void SetStarIsOn(bool aValue);

    [[nodiscard]] bool IsFocused() const { return FIsFocused; }
    void SetIsFocused(bool aValue);
    [[nodiscard]] bool IsHot() const { return FIsHot; }
    void SetIsHot(bool aValue);
    [[nodiscard]] bool IsDisabled() const { return FIsDisabled; }
    void SetIsDisabled(bool aValue);
    [[nodiscard]] TLocation Location() const { return FLocation; }
    void SetLocation(TLocation aValue);

    [[nodiscard]] plat::RECT FavIconRect() const { return Areas().FavIconRect(); }
    [[nodiscard]] plat::RECT HatRect() const { return Areas().HatRect(); }
    [[nodiscard]] plat::RECT TorRect() const { return Areas().TorRect(); }
    [[nodiscard]] plat::RECT StarRect() const { return Areas().StarRect(); }
    [[nodiscard]] plat::RECT FeedRect() const { return Areas().FeedRect(); }
    [[nodiscard]] plat::RECT ArrowRect() const { return Areas().ArrowRect(); }
    // The inner edit's bounds with inclusive right and bottom; all zero without it.
    [[nodiscard]] plat::RECT TextEdtRect() const;
    [[nodiscard]] int32_t InnerHeight() const { return height() - 2 * FInnerPadding; }

    [[nodiscard]] TBkgTextEdt* URIEdit() const { return FURIEdt; }

    void SetOnFavIconClick(TNotifyEvent aHandler) { FOnFavIconClick = std::move(aHandler); }
    void SetOnStarClick(TNotifyEvent aHandler) { FOnStarClick = std::move(aHandler); }
    void SetOnFeedClick(TNotifyEvent aHandler) { FOnFeedClick = std::move(aHandler); }
    void SetOnArrowClick(TNotifyEvent aHandler) { FOnArrowClick = std::move(aHandler); }
    void SetOnHatClick(TNotifyEvent aHandler) { FOnHatClick = std::move(aHandler); }
    // The screen point just below the Tor icon's bottom-left corner, where its menu opens.
    void SetOnTorClick(TTorClickEvent aHandler) { FOnTorClick = std::move(aHandler); }
    void SetOnEditEnter(TNotifyEvent aHandler) { FOnEditEnter = std::move(aHandler); }
    void SetOnEditExit(TNotifyEvent aHandler) { FOnEditExit = std::move(aHandler); }
    void SetOnEditChange(TNotifyEvent aHandler) { FOnEditChange = std::move(aHandler); }
    void SetOnEditKeyDown(TKeyEvent aHandler) { FKeyHandlers.OnKeyDown = std::move(aHandler); }
    void SetOnEditKeyUp(TKeyEvent aHandler) { FKeyHandlers.OnKeyUp = std::move(aHandler); }
    void SetOnEditKeyPress(TKeyEvent aHandler) { FKeyHandlers.OnKeyPress = std::move(aHandler); }
    void SetOnEditMouseMove(TMouseMoveEvent aHandler) { FOnEditMouseMove = std::move(aHandler); }
    void SetOnEditMouseEnter(TNotifyEvent aHandler) { FOnEditMouseEnter = std::move(aHandler); }
    void SetOnEditMouseLeave(TNotifyEvent aHandler) { FOnEditMouseLeave = std::move(aHandler); }
    void SetOnEditMouseDown(TMouseEvent aHandler) { FOnEditMouseDown = std::move(aHandler); }
    void SetOnEditMouseUp(TMouseEvent aHandler) { FOnEditMouseUp = std::move(aHandler); }
    void SetOnEditClick(TNotifyEvent aHandler) { FOnEditClick = std::move(aHandler); }
    void SetOnEditMouseActivate(TNotifyEvent aHandler) { FOnEditMouseActivate = std::move(aHandler); }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateComponents();
    void LayoutEdit();
    void PaintFrame(QPainter& aPainter);
    void RepaintIfThemed();
    void RepaintIfShowing();
    void MouseMoved(Qt::KeyboardModifiers aModifiers, QPoint aPosition, bool aOverFrame);
    void FrameClicked(QPoint aPosition);
    [[nodiscard]] bool FrameEvent(QEvent* aEvent);
    [[nodiscard]] bool EditEvent(QEvent* aEvent);
    [[nodiscard]] TURIEditAreas Areas() const;

    TPanelEx* FBackPnl = nullptr;
    TBkgTextEdt* FURIEdt = nullptr;
    TColor FBkgColor = 0xFFFFFF;
    TColor FBtnBkgColor = 0xC0C0C0;
    TColor FArrowColor = 0;
    QImage FAddBookmark;
    QImage FLock;
    QImage FHat;
    QImage FFeed;
    QImage FFavIcon;
    QImage FTorIcon;
    int32_t FInnerPadding = 3;
    int32_t FTextHeight = 14;
    TLocation FLocation = TLocation::None;
    TURIEditAreas::TFlags FFlags;
    TNotifyEvent FOnFavIconClick;
    TNotifyEvent FOnStarClick;
    TNotifyEvent FOnFeedClick;
    TNotifyEvent FOnArrowClick;
    TNotifyEvent FOnHatClick;
    TTorClickEvent FOnTorClick;
    TNotifyEvent FOnEditEnter;
    TNotifyEvent FOnEditExit;
    TNotifyEvent FOnEditChange;
    TEditKeyHandlers FKeyHandlers;
    TMouseMoveEvent FOnEditMouseMove;
    TNotifyEvent FOnEditMouseEnter;
    TNotifyEvent FOnEditMouseLeave;
    TMouseEvent FOnEditMouseDown;
    TMouseEvent FOnEditMouseUp;
    TNotifyEvent FOnEditClick;
    TNotifyEvent FOnEditMouseActivate;
    bool FTryUseThemes = true;
    bool FIsFocused = false;
    bool FIsHot = false;
    bool FIsDisabled = false;
    bool FUpdatingText = false;
    bool FTorEnabled = false;
    bool FStarIsOn = true;
};
