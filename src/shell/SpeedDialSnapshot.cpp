/*
 * Scales a picture of a web page to tile width and stores it as BMP bytes in the hub's speed-dial
 * entries. One path writes a single position and makes the tile show the snapshot; the other
 * renews the stored snapshot of each tile whose address matches the page. The renewal object times
 * the second path: a finished load marks a picture as pending, and it is taken once the timer runs
 * out with the tab visible. A new load cancels it.
 */
#include "shell/SpeedDialSnapshot.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QEvent>
#include <QImage>
#include <QString>
#include <QWidget>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/SpeedDialAccess.h"
#include "shell/SpeedDialLayout.h"
#include "storage/SpeedDialItem.h"

QByteArray TSpeedDialSnapshot::Thumbnail(const QImage& aShot, int32_t aWidth) {
    if (aShot.isNull() || aShot.width() <= 0 || aShot.height() <= 0 || aWidth <= 0)
        return {};
    // Keeps the shot's proportions: 1200 x 900 at width 256 gives 256 * 900 / 1200 = 192. The
    // product is 64-bit so that it cannot overflow, and a very flat shot that would round down to
    // 0 still gets one row.
    const int32_t height = std::max(1, int32_t(int64_t(aWidth) * aShot.height() / aShot.width()));
    const QImage scaled = aShot.scaled(aWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !scaled.save(&buffer, "BMP"))
        return {};
    return bytes;
}

int32_t TSpeedDialSnapshot::TileWidth(THubAccess& aHub) {
    return TSpeedDialLayout::ItemSize(aHub.Settings().Values().SpeedDialItemSize,
                                      TSpeedDialLayout::LogicalPixelsPerInch)
        .Width;
}

namespace {

// Tile aPosition takes aThumbnail as its picture and shows aUsedImg, or what it showed without one;
// its address, title and other pictures stay.
bool GivePicture(TSpeedDialAccess& aDial, int32_t aPosition, const QByteArray& aThumbnail,
                 std::optional<int32_t> aUsedImg) {
    // Storing replaces the whole entry, so its other values are read first and handed back. An
    // empty thumbnail ends the chain before that, which keeps the old snapshot when a shot fails.
    QString uri;
    QString title;
    QByteArray snapshot;
    QByteArray favIcon;
    QByteArray customImg;
    int32_t usedImg = TSpeedDialItem::USEDIMG_FAVICON;
    return !aThumbnail.isEmpty() &&
           aDial.GetSpeedDialInfo(aPosition, uri, title, snapshot, favIcon, customImg, usedImg) &&
           aDial.SetSpeedDialInfo(aPosition, uri, title, aThumbnail, favIcon, customImg,
                                  aUsedImg.value_or(usedImg));
}

} // namespace

bool TSpeedDialSnapshot::KeepPicture(THubAccess& aHub, int32_t aPosition, const QImage& aShot) {
    return GivePicture(aHub.SpeedDial(), aPosition, Thumbnail(aShot, TileWidth(aHub)),
                       TSpeedDialItem::USEDIMG_SNAPSHOT);
}

// Addresses must match exactly, and a page on several tiles yields them all in ascending order.
// Entries without an address are skipped, since they would otherwise match an empty aInitialURI.
std::vector<int32_t> TSpeedDialSnapshot::TilesOf(TSpeedDialAccess& aDial, const QString& aCurrentURI,
                                                 const QString& aInitialURI) {
    std::vector<int32_t> tiles;
    const int32_t count = aDial.SpeedDialRows() * aDial.SpeedDialCols();
    for (int32_t position = 0; position < count; ++position) {
        QString uri;
        QString title;
        if (aDial.GetSpeedDialInfo(position, uri, title) && !uri.isEmpty() &&
            (uri == aCurrentURI || uri == aInitialURI))
            tiles.push_back(position);
    }
    return tiles;
}

bool TSpeedDialSnapshot::OnATile(THubAccess& aHub, const QString& aCurrentURI, const QString& aInitialURI) {
    return !aCurrentURI.isEmpty() && !TilesOf(aHub.SpeedDial(), aCurrentURI, aInitialURI).empty();
}

int32_t TSpeedDialSnapshot::RenewPictures(THubAccess& aHub, const QString& aCurrentURI,
                                          const QString& aInitialURI, const QImage& aShot) {
    if (aCurrentURI.isEmpty())
        return 0;
    const QByteArray thumbnail = Thumbnail(aShot, TileWidth(aHub));
    if (thumbnail.isEmpty())
        return 0;
    TSpeedDialAccess& dial = aHub.SpeedDial();
    int32_t renewed = 0;
    // No picture kind is passed, so a tile showing its favicon goes on showing it while its stored
    // snapshot changes.
    for (const int32_t position : TilesOf(dial, aCurrentURI, aInitialURI))
        renewed += GivePicture(dial, position, thumbnail, std::nullopt) ? 1 : 0;
    return renewed;
}

// The tab owns this object as its QObject parent, so FTab needs no lifetime check.
TSpeedDialPictureRenewal::TSpeedDialPictureRenewal(QWidget& aTab, THooks aHooks)
    : QObject(&aTab), FTab(aTab), FHooks(std::move(aHooks)) {
    FTimer.setSingleShot(true);
    FTimer.setInterval(DelayMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { Due(); });
    aTab.installEventFilter(this);
}

// In a hidden tab only the mark is set; the Show event starts the timer later. A repeated call
// restarts the delay.
void TSpeedDialPictureRenewal::LoadFinished() {
    FPending = true;
    if (FTab.isVisible())
        FTimer.start();
}

void TSpeedDialPictureRenewal::LoadStarted() {
    FPending = false;
    FTimer.stop();
}

bool TSpeedDialPictureRenewal::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // A tab hidden and shown again within the delay keeps its running countdown.
    if (aWatched == &FTab && aEvent->type() == QEvent::Show && FPending && !FTimer.isActive())
        FTimer.start();
    return QObject::eventFilter(aWatched, aEvent);
}

void TSpeedDialPictureRenewal::Due() {
    // Hidden again before the time: the picture waits for the next showing.
    if (!FTab.isVisible())
        return;
    // Cleared before the checks below, so a page they turn down is not tried again until another
    // load finishes.
    FPending = false;
    THubAccess* hub = FHooks.Hub ? FHooks.Hub() : nullptr;
    if (hub == nullptr || (FHooks.PrivateMode && FHooks.PrivateMode()) || !FHooks.CurrentURI || !FHooks.Shot)
        return;
    const QString current = FHooks.CurrentURI();
    const QString initial = FHooks.InitialURI ? FHooks.InitialURI() : QString();
    // Only a page on a tile is taken a picture of.
    if (!TSpeedDialSnapshot::OnATile(*hub, current, initial))
        return;
    if (TSpeedDialSnapshot::RenewPictures(*hub, current, initial, FHooks.Shot()) > 0 && FHooks.Renewed)
        FHooks.Renewed();
}
