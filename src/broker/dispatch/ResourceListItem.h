#pragma once

#include <atomic>
#include <cstdint>

#include <QtContainerFwd>

#include "core/CriticalSectionWrapper.h"
#include "core/text/DateTime.h"
#include "core/text/MyHashedString.h"

class QByteArray;
class QString;
class QDateTime;
class TChildThreadServices;
class TContentType;
class TResourceElement;
class TURI;
struct TEmailConfig;
struct TIMAPMessageChange;
struct TNNTPGroupItem;
struct THTTPResourceInfo;

// One entry in a child thread's queue: it stands between the thread and the element it carries.
// Every access to the element goes through the entry under StoppingCS and only while the entry is
// neither stopping nor marked for removal, so no result reaches an element after its entry was
// stopped. The entry never frees its element. The string value is the element's address when the
// entry was made. Given a load counter, the entry keeps its download priority added to it while it
// is not finished, so that the queue's load needs no walk over the queue.
class TResourceListItem : public TMyHashedString {
public:
    // Queue statuses.
    static constexpr uint8_t Queued = 0;
    static constexpr uint8_t RetryAfterDecompressionFailure = 1;
    static constexpr uint8_t RetryAfterTimeout = 2;
    static constexpr uint8_t Taken = 3;
    static constexpr uint8_t WaitingForLogin = 4;
    static constexpr uint8_t Finished = 5;

    // Redirects one element may follow.
    static constexpr int32_t MaxRedirects = 10;

    // aLoad, when given, must outlive the entry.
    TResourceListItem(TResourceElement* aResourceObject, int32_t aID, std::atomic<uint32_t>* aLoad = nullptr);
    ~TResourceListItem() override;
    TResourceListItem(const TResourceListItem&) = delete;
    TResourceListItem& operator=(const TResourceListItem&) = delete;

    [[nodiscard]] int32_t ID() const { return FID; }
    [[nodiscard]] int32_t ResourceID() const { return FResourceID; }
    [[nodiscard]] int32_t ResourceType() const { return FResourceType; }
    [[nodiscard]] uint8_t DownloadPriority() const { return FDownloadPriority; }
    [[nodiscard]] bool RetryCompr() const;
    [[nodiscard]] bool RetryTimeout() const;
    [[nodiscard]] uint8_t Status() const;
    void SetStatus(uint8_t aValue);
    [[nodiscard]] bool Stopping() const;
    // Waits for a running processing step or hand-back to end.
    void SetStopping(bool aValue);
    [[nodiscard]] bool RemovalMark() const { return FRemovalMark; }
    void SetRemovalMark(bool aValue) { FRemovalMark = aValue; }

    // Takes the entry for work: queued, retried or login-answered entries become Taken (a retry
    // also sets its flag) and the answer is true; a taken or finished entry answers false.
    [[nodiscard]] bool CheckStatus();
    // Runs the element's processing step unless the entry is stopping or removed; the entry is
    // finished in every case.
    void ProcessResource();
    // Fails an element that is still waiting for its fetch, for a thread that ends before it got to
    // it: the owners are told instead of waiting for ever. The entry is finished.
    void FailUnfinishedFetch();

    // Hand-back of results. Each touches the element only while the entry is wanted, and sets the
    // entry's status to aListStatus in every case.
    void SetResourceInfo(const QString& aResponseText, uint8_t aResStatus, uint8_t aListStatus);
    void SetResourceInfo(const QByteArray& aStream, TChildThreadServices* aDownloadManagerObj,
                         uint8_t aResStatus, uint8_t aListStatus, const QString& aContenType);
    void SetResourceInfo(TChildThreadServices* aDownloadManagerObj, uint8_t aResStatus, uint8_t aListStatus);
    // An answer without HTTP headers; aReplace: the kept copy still holds.
    void SetResourceInfo(const QByteArray& aStream, TChildThreadServices* aDownloadManagerObj,
                         uint8_t aListStatus, bool aReplace);
    // An HTTP answer; aReplace: the server said the kept copy is still valid.
    void SetResourceInfo(const QByteArray& aStream, TChildThreadServices* aDownloadManagerObj,
                         uint8_t aListStatus, bool aReplace, bool aAlreadyDecoded,
                         const THTTPResourceInfo& aHTTPResourceInfo);

    // Accessors for the fetch worker: each leaves its outputs as they were, and answers false where
    // it answers, when the entry is stopping, removed or without element.
    [[nodiscard]] bool GetResourceBaseURI(QString& aBaseURI);
    // The address as the element holds it, parsed: a copy costs less than reading its text again.
    [[nodiscard]] bool GetResourceBaseURI(TURI& aBaseURI);
    [[nodiscard]] bool GetResourceScheme(int32_t& aScheme);
    [[nodiscard]] bool GetResourceHost(QString& aHost);
    // The address with its user name and password, for a login; never for a view or a log.
    [[nodiscard]] bool GetResourceLoginURI(QString& aURI);
    [[nodiscard]] bool GetCurrentResourceType(int32_t& aResourceType);
    // What an HTTP request carries: the path of the base address, the referrer and the kind; with an
    // old copy its last-modified date and entity tag and whether an owning document reloads (without
    // one 0, empty and false); for a POST the form body and its content type (else both empty).
    [[nodiscard]] bool GetResourceHTTPInfo(QString& aBaseURIPath, QString& aReferer, QString& aETag,
                                           TDateTime& aLastModified, int32_t& aResourceType,
                                           bool& aDocIsReloading, bool& aHasOldResElement,
                                           QByteArray& aSource, QString& aSourceContentType);
    [[nodiscard]] bool GetResourceFILEInfo(QString& aFilePath);
    [[nodiscard]] bool GetResourceFTPInfo(bool& aHasOldResElement, TDateTime& aOldResLastModified);
    [[nodiscard]] bool GetResourceCIDInfo(QByteArray& aStream);
    // Writes the header value aContentType into the element (so its charset is taken too), then
    // gives back the type the element parsed, whether the element is a text, and whether a reader
    // of playlists asked for it.
    [[nodiscard]] bool GetResourceHTTPOnHeadersAvailableInfo(const QString& aContentType,
                                                             TContentType& aParsed, bool& aIsText,
                                                             bool& aForPlaylistReader);
    // A page's body as far as it has come, handed to its text element for its documents.
    void SetResourceArrivedText(const QByteArray& aBytes);
    [[nodiscard]] bool GetResourceHTTPOnGetCookiesInfo(QStringList& aDocHosts);
    [[nodiscard]] bool GetResourceSSLIOHandlerCertVerifyInfo(bool& aIsText);
    // Follows a redirect unless the element has followed MaxRedirects already or aDest is the
    // address of one of its owning documents' parents (a loop). aAsGet asks for the target with a
    // GET that carries no body.
    [[nodiscard]] bool IncResourceRedirectCount(const QString& aDest, bool aAsGet);
    void SetResourceTime(TDateTime aRequestTime, TDateTime aResponseTime);
    void SetResourceLastModified(TDateTime aLastModified);
    // A time server's time (UTC), kept as the element's date.
    void SetResourceDateTime(TDateTime aDateTime);
    void SetResourceContentType(const QString& aContentType);
    // Tells the element's owners why its body never came (a status of the fetch worker).
    void SetResourceThreadStatus(uint32_t aThreadStatus);
    void SetResourceAuthRequired(bool aAuthRequired);
    void SendResourceStatus(uint8_t aStatus);
    // Whether the job scheduler owns the element: nobody at the screen waits for it.
    [[nodiscard]] bool ResourceForScheduledJob();

    // Mail requests: a copy of the account, whether the request only tests it, and the message a
    // send request carries with its envelope (false without one).
    [[nodiscard]] bool GetResourceEmailConfig(TEmailConfig& aConfig);
    [[nodiscard]] bool GetResourceEmailConfigCheck(bool& aConfigCheck);
    // False when the element is no mail request or makes no IMAP change.
    [[nodiscard]] bool GetResourceIMAPChange(TIMAPMessageChange& aChange);
    [[nodiscard]] bool CopyResourceMessage(QByteArray& aFrom, QList<QByteArray>& aRecipients,
                                           QByteArray& aMessage);
    void SendPanelTotalMsg(int32_t aCounter);
    void SendPanelNewMsgAvailable(int32_t aCounter, int32_t aFolderID);
    void SendPanelCheckedAccount();

    // News requests: what each kind asks for. The headers info serves every news kind; the
    // must-refresh flag is only a headers request's.
    [[nodiscard]] bool GetResourceNNTPNewsgroupsListInfo(QDateTime& aListDate);
    [[nodiscard]] bool GetResourceNNTPHeadersInfo(QString& aHost, QString& aNewsgroup, int32_t& aNewsgroupID,
                                                  bool& aMustRefresh);
    [[nodiscard]] bool GetResourceNNTPArticleInfo(QString& aHost, QString& aNewsgroup, QString& aMessageID,
                                                  int64_t& aMessageNumber);
    [[nodiscard]] bool GetResourceNNTPPostArticleInfo(QString& aHost, QString& aNewsgroup);
    [[nodiscard]] bool CopyResourceArticle(QByteArray& aArticle);
    void SetResourceNewsgroupsList(const QList<TNNTPGroupItem>& aGroups);
    void SetResourceArticle(const QByteArray& aArticle);
    void SendNNTPHeadersAvailable(int32_t aPosition);

    // The count of a mail or newsgroup check.
    void SetResourceNewItems(int64_t aNewItems);

private:
    // Runs aWork on the element under StoppingCS while the entry is wanted; false otherwise.
    template <typename TWork> bool WithElement(TWork&& aWork);
    // The same for an element of the kind TKind only.
    template <typename TKind, typename TWork> bool WithKind(TWork&& aWork);
    void ApplyHTTPResourceInfo(const THTTPResourceInfo& aInfo);
    void QueueProcessing(TChildThreadServices* aDownloadManagerObj);
    // Moves the priority in or out of the load as the entry opens or finishes; StatusCS held.
    void ChangeStatus(uint8_t aValue);

    mutable TCriticalSectionWrapper StatusCS;
    mutable TCriticalSectionWrapper StoppingCS;
    TResourceElement* FResourceObject = nullptr;
    std::atomic<uint32_t>* FLoad = nullptr;
    int32_t FResourceID = 0;
    int32_t FID = 0;
    int32_t FResourceType = 0;
    uint8_t FStatus = Queued;
    uint8_t FDownloadPriority = 0;
    // Set by other threads without a lock, so it is atomic.
    std::atomic<bool> FRemovalMark = false;
    bool FStopping = false;
    bool FRetryCompr = false;
    bool FRetryTimeout = false;
};
