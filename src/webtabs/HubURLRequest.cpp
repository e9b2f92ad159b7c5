/*
 * The fetch thread's additions gather in FNews under FLock, and TakeNews swaps the whole batch
 * out, so several pieces can reach the client's thread through one wake. FWoken joins the two
 * sides: Wake sets it and TakeNews clears it.
 */
#include "webtabs/HubURLRequest.h"

#include <utility>

#include "platform/net/HTTPClient.h"

THubURLRequest::THubURLRequest(const QString& aURI, const QByteArray& aMethod, uint32_t aFlags,
                               const TURLRequestClient::THeaders& aHeaders)
    : FURI(aURI), FMethod(aMethod), FFlags(aFlags), FHeaders(aHeaders) {}

QString THubURLRequest::RequestHeader(const QString& aName) const {
    for (const auto& [name, value] : FHeaders)
        if (QString::fromLatin1(name).compare(aName, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(value);
    return {};
}

bool THubURLRequest::Succeeded() const {
    const std::lock_guard lock(FLock);
    return FEnded && FSuccess && !FCancelled;
}

void THubURLRequest::Cancel() {
    // Set before the lock is taken, so Cancelled() turns true even while another thread holds
    // FLock.
    FCancelled = true;
    const std::lock_guard lock(FLock);
    if (FTransfer != nullptr)
        FTransfer->Abort();
}

bool THubURLRequest::Wake() {
    return !std::exchange(FWoken, true);
}

bool THubURLRequest::AddData(const char* aData, int64_t aLength) {
    if (aData == nullptr || aLength <= 0)
        return false;
    const std::lock_guard lock(FLock);
    FNews.Data.append(aData, static_cast<qsizetype>(aLength));
    return Wake();
}

bool THubURLRequest::SetProgress(int64_t aReceived, int64_t aTotal) {
    const std::lock_guard lock(FLock);
    FNews.Progress = true;
    FNews.Received = aReceived;
    FNews.Total = aTotal;
    return Wake();
}

bool THubURLRequest::Finish(bool aSuccess) {
    const std::lock_guard lock(FLock);
    FNews.Finished = true;
    FSuccess = aSuccess;
    // Cleared under the lock that Cancel takes too, so a Cancel after the end no longer reaches
    // the transfer.
    FTransfer = nullptr;
    return Wake();
}

void THubURLRequest::SetTransfer(plat::THTTPClient* aClient) {
    const std::lock_guard lock(FLock);
    FTransfer = aClient;
}

THubURLRequest::TNews THubURLRequest::TakeNews() {
    const std::lock_guard lock(FLock);
    TNews news = std::exchange(FNews, TNews {});
    // Cleared in the same locked step as the swap: an addition made after it answers true again,
    // so its news is not left waiting.
    FWoken = false;
    if (news.Finished)
        FEnded = true;
    return news;
}
