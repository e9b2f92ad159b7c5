#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>
#include <QString>
#include <QTimer>

class QByteArray;
class QImage;
class QWidget;
class THubAccess;
class TSpeedDialAccess;

// The speed dial's pictures of pages, taken from what a web tab shows: the shown page scaled to
// the tiles' width, kept as a tile's snapshot. Private tabs keep no pictures. GUI thread.
class TSpeedDialSnapshot {
public:
    // The BMP file of aShot scaled to aWidth, its proportions kept; empty for no picture.
    [[nodiscard]] static QByteArray Thumbnail(const QImage& aShot, int32_t aWidth);
    // The width of the hub's speed-dial tiles, in logical pixels.
    [[nodiscard]] static int32_t TileWidth(THubAccess& aHub);
    // The tile at aPosition, just given the page a tab shows, keeps aShot as its picture and shows
    // it; its address, title and other pictures stay. False without a tile there or a picture.
    [[nodiscard]] static bool KeepPicture(THubAccess& aHub, int32_t aPosition, const QImage& aShot);
    // The positions of the tiles that hold aCurrentURI or aInitialURI.
    [[nodiscard]] static std::vector<int32_t> TilesOf(TSpeedDialAccess& aDial, const QString& aCurrentURI,
                                                      const QString& aInitialURI);
    // Whether a tile holds aCurrentURI or aInitialURI.
    [[nodiscard]] static bool OnATile(THubAccess& aHub, const QString& aCurrentURI,
                                      const QString& aInitialURI);
    // Every tile holding aCurrentURI or aInitialURI takes aShot as its picture; which picture it
    // shows, its title and its other pictures stay. The number of tiles given it.
    static int32_t RenewPictures(THubAccess& aHub, const QString& aCurrentURI, const QString& aInitialURI,
                                 const QImage& aShot);
};

// Renews the pictures of the tiles that hold a tab's page when the page is visited again: about
// 1.5 s after its load ended, once the tab is shown (a tab loaded in the background waits until
// it is), the page as shown becomes those tiles' picture. A private tab leaves none. GUI thread.
class TSpeedDialPictureRenewal final : public QObject {
public:
    struct THooks {
        std::function<THubAccess*()> Hub;
        std::function<QString()> CurrentURI;
        std::function<QString()> InitialURI;
        std::function<bool()> PrivateMode;
        // The page as the tab shows it; null when it cannot be taken.
        std::function<QImage()> Shot;
        // Tiles took a new picture: the speed dial is to show them.
        std::function<void()> Renewed;
    };
    static constexpr int DelayMs = 1500;

    // Watches aTab's showing; aTab outlives it (a child or member of the tab).
    TSpeedDialPictureRenewal(QWidget& aTab, THooks aHooks);

    // The tab's page finished loading, or another one began: a renewal waiting for the earlier
    // page is dropped.
    void LoadFinished();
    void LoadStarted();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Due();

    QWidget& FTab;
    THooks FHooks;
    QTimer FTimer;
    bool FPending {false};
};
