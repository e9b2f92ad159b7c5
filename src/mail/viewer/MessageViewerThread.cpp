#include "mail/viewer/MessageViewerThread.h"

#include <QMetaObject>

#include "storage/messages/Article.h"

TMessageViewerThread::TMessageViewerThread(QObject* aParent)
    : QObject(aParent), FContext(std::make_unique<QObject>()) {
    FThread.setObjectName(QStringLiteral("MessageViewer"));
    FContext->moveToThread(&FThread);
    FThread.start();
}

TMessageViewerThread::~TMessageViewerThread() {
    FThread.quit();
    FThread.wait();
    // The context belongs to the stopped thread; it is deleted here, where nothing runs on it.
    FContext.reset();
}

uint64_t TMessageViewerThread::Parse(const QByteArray& aBytes, bool aCompressed) {
    const uint64_t request = ++FLastRequest;
    QMetaObject::invokeMethod(
        FContext.get(),
        [this, request, aBytes, aCompressed] {
            auto article = std::make_unique<TArticle>();
            const bool parsed =
                aCompressed ? article->LoadFromCompressedStream(aBytes) : article->LoadFromBytes(aBytes);
            Finish(request, parsed ? std::move(article) : nullptr);
        },
        Qt::QueuedConnection);
    return request;
}

void TMessageViewerThread::Finish(uint64_t aRequest, std::unique_ptr<TArticle> aArticle) {
    const bool parsed = aArticle != nullptr;
    {
        const std::lock_guard lock(FResultLock);
        FResultRequest = aRequest;
        FResult = std::move(aArticle);
    }
    // Delivered on the viewer's thread; dropped when the worker is gone by then.
    QMetaObject::invokeMethod(
        this, [this, aRequest, parsed] { Q_EMIT Parsed(aRequest, parsed); }, Qt::QueuedConnection);
}

std::unique_ptr<TArticle> TMessageViewerThread::TakeArticle(uint64_t aRequest) {
    const std::lock_guard lock(FResultLock);
    if (FResultRequest != aRequest)
        return nullptr;
    return std::move(FResult);
}
