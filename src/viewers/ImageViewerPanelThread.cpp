/*
 * Decodes an image, turns it and steps through its frames on a thread of its own, for a panel that
 * lives in another. The Request methods only post calls, which the thread's event loop runs one at
 * a time in the order given. Those calls lead to RenderLocked, which leaves one finished bitmap in
 * FBitmap, and a signal then tells the panel to fetch it with CopyBitmap. FLock guards the bytes,
 * frames, rotation and bitmap that both threads reach. LoadFromBytes has to come before the decode
 * request, and nothing runs until Start.
 */
#include "viewers/ImageViewerPanelThread.h"

#include <QMutexLocker>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include "core/images/ImageDecoder.h"
#include "core/images/ImageFileType.h"
#include "core/images/ImageFrame.h"
#include "core/images/ImageResource.h"
#include "viewers/ViewerLog.h"

namespace {

// The image formats a content type names; an unknown or empty type names none.
TImageContentType ContentTypeFlags(const QString& aContentType) {
    // Parameters and letter case are dropped, so "Image/PNG; name=a" becomes "image/png".
    const QString type = aContentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    TImageContentType flags;
    flags.JPEG = type == QLatin1String("image/jpeg") || type == QLatin1String("image/pjpeg");
    flags.PNG = type == QLatin1String("image/png");
    flags.GIF = type == QLatin1String("image/gif");
    flags.BMP = type == QLatin1String("image/bmp");
    flags.ICO = type == QLatin1String("image/x-icon") || type == QLatin1String("image/vnd.microsoft.icon");
    flags.WebP = type == QLatin1String("image/webp");
    flags.SVG = type == QLatin1String("image/svg+xml");
    return flags;
}

QImage Turned(const TImageFrame& aFrame, int aRotation) {
    // The frame turns counter-clockwise; the rotation counts quarter turns clockwise.
    switch (aRotation) {
    case 1:
        return aFrame.Rotate270ToBitmap();
    case 2:
        return aFrame.Rotate180ToBitmap();
    case 3:
        return aFrame.Rotate90ToBitmap();
    default:
        return aFrame.Rotate0ToBitmap();
    }
}

// Transparent areas show white.
QImage OnWhite(const QImage& aPicture) {
    QImage bitmap(aPicture.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, aPicture);
    painter.end();
    return bitmap;
}

} // namespace

TImageViewerPanelThread::TImageViewerPanelThread() : FThread(std::make_unique<QThread>()) {
    FThread->setObjectName(QStringLiteral("ImageViewer"));
    // From here on, queued calls to this object run in the worker's thread; those posted before
    // Start wait until it runs.
    moveToThread(FThread.get());
}

TImageViewerPanelThread::~TImageViewerPanelThread() {
    // A blocking call to a thread that is not running would never return, hence the check. The
    // call waits behind a decode already in progress, so destruction can take that long.
    if (FThread->isRunning()) {
        // The frame timer belongs to the worker's thread and is stopped there.
        QMetaObject::invokeMethod(
            this,
            [this] {
                delete FFrameTimer;
                FFrameTimer = nullptr;
            },
            Qt::BlockingQueuedConnection);
        FThread->quit();
        FThread->wait();
    }
}

void TImageViewerPanelThread::Start() {
    FThread->start();
}

void TImageViewerPanelThread::LoadFromBytes(const QByteArray& aBytes, const QString& aContentType,
                                            const QString& aFileName) {
    const QMutexLocker lock(&FLock);
    FBytes = aBytes;
    FContentType = aContentType;
    FFileName = aFileName;
}

QByteArray TImageViewerPanelThread::Bytes() const {
    const QMutexLocker lock(&FLock);
    return FBytes;
}

void TImageViewerPanelThread::RequestDecode() {
    QMetaObject::invokeMethod(this, &TImageViewerPanelThread::Decode, Qt::QueuedConnection);
}

void TImageViewerPanelThread::RequestRotate(int aDirection) {
    QMetaObject::invokeMethod(
        this, [this, aDirection] { Rotate(aDirection); }, Qt::QueuedConnection);
}

void TImageViewerPanelThread::RequestStartAnimation() {
    QMetaObject::invokeMethod(this, &TImageViewerPanelThread::StartAnimation, Qt::QueuedConnection);
}

void TImageViewerPanelThread::Decode() {
    bool decoded = false;
    try {
        // The lock is held for the whole decode, so Bytes, CopyBitmap and the other locked readers
        // wait until it ends. It is released before the signal is sent.
        const QMutexLocker lock(&FLock);
        const TImageFileType type =
            DetectImageFileType(FBytes.left(64), ContentTypeFlags(FContentType), FFileName);
        TDecodedImage image;
        if (type != TImageFileType::Unknown && DecodeImage(FBytes, type, TImageLimits {}, image)) {
            FFrames = std::move(image.Frames);
            FDelays = std::move(image.FrameDelays);
            FFrameIndex = 0;
            decoded = RenderLocked();
        }
        qCDebug(lcViewers).noquote() << "decoded" << FFileName << "as" << ImageFileTypeName(type) << "with"
                                     << FFrames.size() << "frames:" << decoded;
    } catch (const std::exception& aError) {
        qCWarning(lcViewers) << "decoding failed:" << aError.what();
        decoded = false;
    }
    Q_EMIT Decoded(decoded);
}

void TImageViewerPanelThread::Rotate(int aDirection) {
    bool rendered = false;
    {
        const QMutexLocker lock(&FLock);
        // Three clockwise quarter turns equal one counter-clockwise, and adding 3 keeps the result
        // from going negative: a left turn from 0 gives (0 + 3) % 4 = 3, and a right turn from 3
        // gives (3 + 1) % 4 = 0.
        FRotation = (FRotation + (aDirection > 0 ? 1 : 3)) % 4;
        rendered = RenderLocked();
    }
    // The lock is released by now, so a receiver that calls CopyBitmap is not held up by this
    // method.
    if (rendered)
        Q_EMIT Rendered();
}

void TImageViewerPanelThread::StartAnimation() {
    const QMutexLocker lock(&FLock);
    if (FFrames.size() < 2 || FFrameTimer != nullptr)
        return;
    // The timer is created here, in the worker's thread, because a timer has to be started and
    // stopped in the thread it belongs to.
    FFrameTimer = new QTimer(this);
    FFrameTimer->setSingleShot(true);
    connect(FFrameTimer, &QTimer::timeout, this, &TImageViewerPanelThread::NextFrame);
    ScheduleNextFrameLocked();
}

void TImageViewerPanelThread::ScheduleNextFrameLocked() {
    // Delays can differ between frames, so the single-shot timer is started anew each time with
    // the delay of the frame that is now current.
    FFrameTimer->start(static_cast<int>(ClampedFrameDelay(FDelays, static_cast<std::size_t>(FFrameIndex))));
}

void TImageViewerPanelThread::NextFrame() {
    bool rendered = false;
    {
        const QMutexLocker lock(&FLock);
        if (FFrames.empty() || FFrameTimer == nullptr)
            return;
        // A frame the panel has not taken yet stays; the animation's clock goes on regardless.
        FFrameIndex = (FFrameIndex + 1) % static_cast<int>(FFrames.size());
        rendered = RenderLocked();
        ScheduleNextFrameLocked();
    }
    if (rendered)
        Q_EMIT Rendered();
}

// The caller must hold FLock. FBitmap has room for one picture: while FCopied is false it still
// waits for the panel and is not replaced. A missing frame or a failed turn also leaves the old
// bitmap in place.
bool TImageViewerPanelThread::RenderLocked() {
    if (!FCopied || FFrames.empty())
        return false;
    const auto& frame = FFrames[static_cast<std::size_t>(FFrameIndex)];
    if (!frame)
        return false;
    QImage turned = Turned(*frame, FRotation);
    if (turned.isNull())
        return false;
    FBitmap = OnWhite(turned);
    FCopied = false;
    return true;
}

bool TImageViewerPanelThread::CopyBitmap(QImage& aBitmap) {
    const QMutexLocker lock(&FLock);
    if (FCopied || FBitmap.isNull())
        return false;
    // The two images share their pixels, but RenderLocked assigns a new image and does not paint
    // into the old one, so the panel's picture stays unchanged.
    aBitmap = FBitmap;
    FCopied = true;
    return true;
}

QImage TImageViewerPanelThread::UprightFrame() const {
    const QMutexLocker lock(&FLock);
    if (FFrames.empty() || !FFrames[static_cast<std::size_t>(FFrameIndex)])
        return {};
    // FRotation is left out here, so a printed page does not follow the turns made on screen.
    const QImage upright = FFrames[static_cast<std::size_t>(FFrameIndex)]->Rotate0ToBitmap();
    return upright.isNull() ? QImage() : OnWhite(upright);
}

int TImageViewerPanelThread::Rotation() const {
    const QMutexLocker lock(&FLock);
    return FRotation;
}

int TImageViewerPanelThread::FrameCount() const {
    const QMutexLocker lock(&FLock);
    return static_cast<int>(FFrames.size());
}

int TImageViewerPanelThread::FrameIndex() const {
    const QMutexLocker lock(&FLock);
    return FFrameIndex;
}
