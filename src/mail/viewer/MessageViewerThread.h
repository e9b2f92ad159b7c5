#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include <QByteArray>
#include <QObject>
#include <QThread>

class TArticle;

// The viewer's worker: parses message bytes (zlib-compressed ones inflated first, within the
// decompression limit) on a thread of its own, one request after the other, and tells the viewer
// on the viewer's thread. Each request brings its own bytes, so nothing of an earlier, longer
// message can follow a later one.
class TMessageViewerThread : public QObject {
    Q_OBJECT

public:
    explicit TMessageViewerThread(QObject* aParent = nullptr);
    // Waits for the request under way; queued ones are dropped.
    ~TMessageViewerThread() override;

    // Queues a parse; Parsed follows with the number answered here.
    uint64_t Parse(const QByteArray& aBytes, bool aCompressed);
    // The message of the request aRequest, taken; nullptr when it failed, was taken or a later
    // request has finished since.
    [[nodiscard]] std::unique_ptr<TArticle> TakeArticle(uint64_t aRequest);

Q_SIGNALS:
    void Parsed(quint64 aRequest, bool aParsed);

private:
    void Finish(uint64_t aRequest, std::unique_ptr<TArticle> aArticle);

    QThread FThread;
    // Lives on FThread; requests run as its queued calls.
    std::unique_ptr<QObject> FContext;
    std::mutex FResultLock;
    uint64_t FResultRequest = 0;
    std::unique_ptr<TArticle> FResult;
    uint64_t FLastRequest = 0;
};
