#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

class TURLRequest;
class TURLRequestClient;

// One page-resource fetch of the tab's request queue: what to fetch, for which document, its
// request number and the body received so far. Its identity towards the client is a new GUID sent
// as the "X-Request-ID" header, so two fetches of one address stay apart. Not locked: the queue
// guards every entry with its own lock.
class TPendingURLRequestItem {
public:
    enum TStatus : int32_t { rsWaiting = 0, rsWorking = 1, rsCancelled = 2, rsCompleted = 3, rsFailed = 4 };
    enum TRequestType : int32_t { rtFavIcon = 1, rtSpeedDialIcon = 2 };

    static inline const QString XRequestIDHeader = QStringLiteral("X-Request-ID");

    TPendingURLRequestItem() = default;
    // Cancels a fetch still working.
    ~TPendingURLRequestItem();
    TPendingURLRequestItem(const TPendingURLRequestItem&) = delete;
    TPendingURLRequestItem& operator=(const TPendingURLRequestItem&) = delete;

    // Starts the fetch with that request number: only for a waiting entry and with a client. True
    // when the client started it (the entry is then working); a refused start leaves it waiting.
    [[nodiscard]] bool CreateURLRequest(int32_t aRequestID, TURLRequestClient* aClient);
    // Whether aRequest was made with this entry's "X-Request-ID" (compared case-sensitively).
    [[nodiscard]] bool SameAs(const TURLRequest* aRequest) const;
    // Appends a piece of the body of this working entry's fetch.
    [[nodiscard]] bool AddData(const TURLRequest* aRequest, const char* aData, int64_t aLength);
    // Ends this working entry's fetch: completed on success, failed otherwise.
    [[nodiscard]] bool RequestComplete(const TURLRequest* aRequest);
    // Stops a working fetch; true when one was stopped.
    [[nodiscard]] bool CancelRequest();

    [[nodiscard]] const QString& RequestURI() const { return FRequestURI; }
    void SetRequestURI(const QString& aValue) { FRequestURI = aValue; }
    [[nodiscard]] const QString& CurrentDocURI() const { return FCurrentDocURI; }
    void SetCurrentDocURI(const QString& aValue) { FCurrentDocURI = aValue; }
    [[nodiscard]] const QString& InitialDocURI() const { return FInitialDocURI; }
    void SetInitialDocURI(const QString& aValue) { FInitialDocURI = aValue; }
    [[nodiscard]] int32_t DocID() const { return FDocID; }
    void SetDocID(int32_t aValue) { FDocID = aValue; }
    [[nodiscard]] int32_t RequestType() const { return FRequestType; }
    void SetRequestType(int32_t aValue) { FRequestType = aValue; }
    // 0 until the fetch is started.
    [[nodiscard]] int32_t RequestID() const { return FRequestID; }
    [[nodiscard]] TStatus Status() const { return FStatus; }
    [[nodiscard]] const QString& XRequestID() const { return FXRequestID; }
    [[nodiscard]] const QByteArray& Stream() const { return FStream; }

private:
    QString FRequestURI;
    QString FCurrentDocURI;
    QString FInitialDocURI;
    int32_t FRequestID = 0;
    int32_t FDocID = 0;
    int32_t FRequestType = 0;
    TStatus FStatus = rsWaiting;
    std::shared_ptr<TURLRequest> FURLRequest;
    QByteArray FStream;
    QString FXRequestID;
};
