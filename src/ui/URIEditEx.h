#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QRect>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"
#include "ui/FramedEditEx.h"
#include "ui/URIEditAreas.h"

// The address field of the button bar: a framed edit with the page's favicon (or a padlock), the
// private-mode hat and the Tor icon on the left, and the bookmark star, the feed icon and a
// drop-down arrow on the right. Clicks on the pictures raise their events. With every picture
// switched off it is a plain framed edit.
//
// The pictures may be assigned once AfterCreation has run. The star and the Tor icon hold a
// normal and a grey picture side by side. A picture's transparent colour is its bottom-left pixel.
class TURIEditEx : public TFramedEditEx {
    Q_OBJECT
public:
    using TTorClickEvent = std::function<void(QObject* aSender, int aX, int aY)>;
    using TLocation = TURIEditAreas::TLocation;

    explicit TURIEditEx(QWidget* aParent = nullptr);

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

    [[nodiscard]] TColor ArrowColor() const { return FArrowColor; }
    void SetArrowColor(TColor aValue) { FArrowColor = aValue; }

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

    [[nodiscard]] TLocation Location() const { return FLocation; }
    void SetLocation(TLocation aValue);

    [[nodiscard]] plat::RECT FavIconRect() const { return Areas().FavIconRect(); }
    [[nodiscard]] plat::RECT HatRect() const { return Areas().HatRect(); }
    [[nodiscard]] plat::RECT TorRect() const { return Areas().TorRect(); }
    [[nodiscard]] plat::RECT StarRect() const { return Areas().StarRect(); }
    [[nodiscard]] plat::RECT FeedRect() const { return Areas().FeedRect(); }
    [[nodiscard]] plat::RECT ArrowRect() const { return Areas().ArrowRect(); }

    [[nodiscard]] TBkgTextEdt* URIEdit() const { return InnerEdit(); }

    void SetOnFavIconClick(TNotifyEvent aHandler) { FOnFavIconClick = std::move(aHandler); }
    void SetOnStarClick(TNotifyEvent aHandler) { FOnStarClick = std::move(aHandler); }
    void SetOnFeedClick(TNotifyEvent aHandler) { FOnFeedClick = std::move(aHandler); }
    void SetOnArrowClick(TNotifyEvent aHandler) { FOnArrowClick = std::move(aHandler); }
    void SetOnHatClick(TNotifyEvent aHandler) { FOnHatClick = std::move(aHandler); }
    // The screen point just below the Tor icon's bottom-left corner, where its menu opens.
    void SetOnTorClick(TTorClickEvent aHandler) { FOnTorClick = std::move(aHandler); }

private:
    [[nodiscard]] QRect TextEdtBounds(int32_t aTextHeight) const override;
    void HoverChanged(THover aHover, QPoint aAt) override;
    void FrameClicked(QPoint aAt) override;
    void PaintPictures(TEditFramePainter& aPainter) override;
    [[nodiscard]] TURIEditAreas Areas() const;

    TColor FArrowColor = 0;
    QImage FAddBookmark;
    QImage FLock;
    QImage FHat;
    QImage FFeed;
    QImage FFavIcon;
    QImage FTorIcon;
    TLocation FLocation = TLocation::None;
    TURIEditAreas::TFlags FFlags;
    TNotifyEvent FOnFavIconClick;
    TNotifyEvent FOnStarClick;
    TNotifyEvent FOnFeedClick;
    TNotifyEvent FOnArrowClick;
    TNotifyEvent FOnHatClick;
    TTorClickEvent FOnTorClick;
    bool FTorEnabled = false;
    bool FStarIsOn = true;
    // Where the hat was last drawn, on the screen, so that the log tells each new place once.
    QRect FHatDrawnAt;
};
