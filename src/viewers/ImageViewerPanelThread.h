#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QString>

class QThread;
class QTimer;
class TImageFrame;

// The image viewer's worker: decodes the bytes, turns the current frame by the rotation and runs
// the frame timer of an animation, on a thread of its own. One rendered picture is in flight at a
// time: the worker renders again only after the panel has taken the last one (CopyBitmap), so a
// busy user-interface thread skips frames instead of queuing them. Everything the panel touches is
// guarded by one lock.
class TImageViewerPanelThread : public QObject {
    Q_OBJECT

public:
    TImageViewerPanelThread();
    ~TImageViewerPanelThread() override;
    TImageViewerPanelThread(const TImageViewerPanelThread&) = delete;
    TImageViewerPanelThread& operator=(const TImageViewerPanelThread&) = delete;

    // Starts the thread; the requests below then run on it.
    void Start();

    // The bytes and their content type (may be empty) for the next Decode; aFileName helps to tell
    // the format when neither the bytes nor the type do.
    void LoadFromBytes(const QByteArray& aBytes, const QString& aContentType, const QString& aFileName);
    // The bytes as loaded, not as turned or scaled.
    [[nodiscard]] QByteArray Bytes() const;

    // Posted requests: each runs on the worker's thread.
    void RequestDecode();
    // aDirection above 0 a quarter turn right, else left.
    void RequestRotate(int aDirection);
    void RequestStartAnimation();

    // The last rendered picture with its transparent areas white, once; false when there is none
    // or it was taken already.
    [[nodiscard]] bool CopyBitmap(QImage& aBitmap);

    // The current frame upright on white, for printing; null without one.
    [[nodiscard]] QImage UprightFrame() const;

    // Quarter turns right: 0 upright, 1, 2, 3.
    [[nodiscard]] int Rotation() const;
    [[nodiscard]] int FrameCount() const;
    // The frame rendered last.
    [[nodiscard]] int FrameIndex() const;

Q_SIGNALS:
    // The bytes were decoded and the first frame rendered, or not.
    void Decoded(bool aSuccess);
    // A new rendering (next frame, turn) is ready to be taken.
    void Rendered();

private:
    void Decode();
    void Rotate(int aDirection);
    void StartAnimation();
    void NextFrame();
    // Renders the current frame turned, unless the panel has not taken the last one; under FLock.
    bool RenderLocked();
    void ScheduleNextFrameLocked();

    mutable QMutex FLock;
    std::unique_ptr<QThread> FThread;
    QTimer* FFrameTimer = nullptr;
    QByteArray FBytes;
    QString FContentType;
    QString FFileName;
    std::vector<std::shared_ptr<const TImageFrame>> FFrames;
    std::vector<uint32_t> FDelays;
    int FFrameIndex = 0;
    int FRotation = 0;
    QImage FBitmap;
    bool FCopied = true;
};
