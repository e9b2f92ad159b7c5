#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/ContentType.h"
#include "core/CriticalSectionWrapper.h"
#include "core/URI.h"
#include "core/text/DateTime.h"
#include "resources/OwnerInfoList.h"
#include "platform/base/WinTypes.h"

class QIODevice;
class TCacheControl;
struct TCacheFreshness;
class TFormDataSetList;
class TResourceFetchWorker;
class TResourceOwner;
class TResourceTaskQueue;

// One request of the hub: its number, address, status, priority and owners, the answer's raw bytes,
// content type and HTTP caching data. Each kind of resource is a subclass. The element is shared by
// the GUI thread, engine threads, the hub's dispatchers, fetch workers and task threads; each group
// of fields has its own re-entrant lock, taken in this order: status, then owners; an element's own
// owner lock before another element's; the raw data lock of a source before its target's.
class TResourceElement {
public:
    // Statuses.
    static constexpr uint8_t IDLE = 0;
    static constexpr uint8_t LOADING = 1;
    static constexpr uint8_t PROCESSING = 2;
    static constexpr uint8_t OK = 3;
    static constexpr uint8_t DOWNLOAD_ERROR = 4;
    static constexpr uint8_t DOWNLOAD_CANCELLED = 5;
    static constexpr uint8_t PROCESSING_ERROR = 6;
    static constexpr uint8_t ABORTED = 7;

    // Priorities.
    static constexpr uint8_t PriorityLowest = 0;
    static constexpr uint8_t PriorityNormal = 2;
    static constexpr uint8_t PriorityHighest = 4;

    static constexpr uint8_t MethodGET = 1;
    static constexpr uint8_t MethodPOST = 2;

    // The fetch worker's status for an answer the user handles outside the page: its body is not
    // fetched and it is kept neither in memory nor on disk.
    static constexpr uint32_t ThreadStatusUseMediaPlayer = 11;
    // The same for an answer that went to the downloads instead (to be opened once it is in).
    static constexpr uint32_t ThreadStatusUseDownloader = 7;
    static constexpr uint32_t ThreadStatusAutoExecute = 8;

    // What every job-serving kind sends a thread owner when a request ends.
    static constexpr plat::UINT JobRequestFinishedMsg = plat::WM_APP + 0x1B0;

    // The size from which raw data is never handed out as one buffer.
    static constexpr int64_t MaxBufferSize = 1000000000;

    explicit TResourceElement(uint32_t aID);
    virtual ~TResourceElement();
    TResourceElement(const TResourceElement&) = delete;
    TResourceElement& operator=(const TResourceElement&) = delete;

    [[nodiscard]] uint32_t ID() const { return FID; }

    // Whether a page at aDocumentURI may load aResourceURI. Local files are read only for local
    // documents, so that a remote page cannot probe or embed the user's files; a request without a
    // document (typed by the user, or made by a worker) may load them.
    [[nodiscard]] static bool LocalResourceAllowed(const TURI& aResourceURI, const TURI* aDocumentURI);

    // The kind: 0 for the base, then each kind's own number; each kind answers true to one test.
    [[nodiscard]] virtual int32_t ResourceType() const { return 0; }
    [[nodiscard]] virtual bool IsText() const { return false; }
    [[nodiscard]] virtual bool IsImage() const { return false; }
    [[nodiscard]] virtual bool IsStyle() const { return false; }
    [[nodiscard]] virtual bool IsFeed() const { return false; }
    [[nodiscard]] virtual bool IsNNTPList() const { return false; }
    [[nodiscard]] virtual bool IsNNTPHeaders() const { return false; }
    [[nodiscard]] virtual bool IsNNTPArticle() const { return false; }
    [[nodiscard]] virtual bool IsNNTPPost() const { return false; }
    [[nodiscard]] virtual bool IsPOPCheck() const { return false; }
    [[nodiscard]] virtual bool IsSMTPPost() const { return false; }
    [[nodiscard]] virtual bool IsIMAPCheck() const { return false; }
    [[nodiscard]] virtual bool IsFile() const { return false; }
    [[nodiscard]] virtual bool IsVersion() const { return false; }
    [[nodiscard]] virtual bool IsAutocomplete() const { return false; }
    [[nodiscard]] virtual bool IsFavIcon() const { return false; }
    // Only the image kind keeps the mark.
    virtual void SetIsFavIcon(bool aValue) { static_cast<void>(aValue); }
    [[nodiscard]] virtual bool IsEmailCfgCheck() const { return false; }
    [[nodiscard]] virtual bool IsSNTP() const { return false; }
    [[nodiscard]] virtual bool IsJSON() const { return false; }
    [[nodiscard]] virtual bool IsYandexSB() const { return false; }
    [[nodiscard]] virtual bool IsSafeBrowsing() const { return false; }
    [[nodiscard]] virtual bool IsExternalIPQuery() const { return false; }

    // The extension, with its dot, of the element's content type; empty when it has none.
    [[nodiscard]] virtual QString DefaultExtension() const;
    // The request body of kinds that send one.
    [[nodiscard]] virtual QByteArray POSTData() const { return {}; }
    // The name a resource without a file name is saved under: user-interface text 2 ("File").
    [[nodiscard]] virtual QString DisplayCaption() const;
    // Whether the element goes to the disk cache even when its caching data forbid it.
    [[nodiscard]] virtual bool AlwaysStore() const { return false; }
    virtual void OwnersLoaded() {}
    // Whether the received content type suits the kind.
    [[nodiscard]] virtual bool ContentTypeFits() const { return true; }
    // Called after every owner that is added, and when the owner list becomes empty.
    virtual void StartAnimating() {}
    virtual void StopAnimating() {}
    // Each kind notifies its owners here, usually through NotifyOwners.
    virtual void OwnerSetCompleted() {}
    // Kinds that report progress do it here.
    virtual void OwnerSendStatus(uint8_t aStatus) { static_cast<void>(aStatus); }
    // The kind's processing step, run once the answer is in: on a task thread, or on the fetch worker
    // for a small page.
    virtual void ProcessElement() {}
    // One line for the threads view; kinds append their own items.
    [[nodiscard]] virtual QString GetInfoString() const;

    // Address. Setting it keeps the user information and the raw path; SecureProtocol follows the
    // scheme. A redirect resolves against the requested address and leaves SecureProtocol alone.
    [[nodiscard]] const TURI& URI() const { return FURI; }
    void SetURI(const TURI& aURI);
    void SetURI(const QString& aURI);
    [[nodiscard]] const TURI* RedirectedURI() const { return FRedirectedURI.get(); }
    void SetRedirectedURI(const QString& aRedirectedURI);
    // The redirected address after a redirect, else the requested one.
    [[nodiscard]] const TURI& BaseURI() const;
    [[nodiscard]] QString BaseURIStr() const { return BaseURI().URI(); }
    [[nodiscard]] QString DecodedBaseURIStr() const;
    [[nodiscard]] int32_t Scheme() const { return BaseURI().Scheme(); }
    [[nodiscard]] QString Host() const { return BaseURI().Host(); }
    [[nodiscard]] bool SecureProtocol() const { return FSecureProtocol; }
    [[nodiscard]] bool Redirected() const { return FRedirected; }
    [[nodiscard]] int32_t RedirectCount() const { return FRedirectCount; }

    // Status, read and written under its lock. ErrorStatus: a download error, a cancellation, a
    // processing error or an abort.
    [[nodiscard]] uint8_t Status() const;
    void SetStatus(uint8_t aValue);
    [[nodiscard]] bool ErrorStatus() const;
    // The dispatcher's claim: IDLE becomes LOADING and the answer is true, once.
    [[nodiscard]] bool CheckIdleStatus();
    // The status; an ABORTED element is revived to IDLE (the answer is still ABORTED).
    uint8_t CheckStatus();
    // The status; an unfinished element (IDLE, LOADING, PROCESSING or ABORTED, which is revived)
    // also takes aDocument as an owner, a finished one does not.
    virtual uint8_t CheckDownloadStatus(TResourceOwner* aDocument);

    // Writing only ever raises the priority.
    [[nodiscard]] uint8_t DownloadPriority() const { return FDownloadPriority; }
    void SetDownloadPriority(uint8_t aValue);
    // Whether the element waits in the hub's pending list; read and written only under that list's
    // lock.
    [[nodiscard]] bool Pending() const { return FPending; }
    void SetPending(bool aValue) { FPending = aValue; }

    [[nodiscard]] bool Stopping() const;
    void SetStopping(bool aValue);
    // Marks the element as stopping, takes it off its threads and aborts it when unfinished.
    void StopThreadUsage(bool aSoftStop);

    // Thread links, not owned. The fetch-worker link's lock is held while the linked worker is
    // called, so a worker is not retired under a running stop; reading the link takes no lock.
    [[nodiscard]] TResourceFetchWorker* DownloaderThread() const;
    void SetDownloaderThread(TResourceFetchWorker* aValue);
    // For a worker that hands the element back while it holds its queue lock: clears the link when
    // it still points to aThread, without the link's lock, which a stop holds while it waits for
    // that queue lock. Clearing a link frees nothing, so a stop that still calls aThread is safe.
    bool ReleaseDownloaderThread(const TResourceFetchWorker* aThread);
    [[nodiscard]] TResourceTaskQueue* TaskThread() const;
    void SetTaskThread(TResourceTaskQueue* aValue);
    // Asks the fetch worker, if any, to stop this element.
    void RemoveDownloaderThreadInfo(bool aSoftStop);
    // Stops a running transfer, takes the element off the worker's queue and clears the link.
    void StopDownload(bool aSoftStop);
    // Takes the element off its task thread's queue and clears the link.
    void RemoveTaskThreadInfo();
    // Clears the fetch-worker link when it points to aThread.
    [[nodiscard]] bool CheckAndRemoveDownloaderThread(const TResourceFetchWorker* aThread);

    // Owners. Each add answers false, and changes nothing, when the object is not of the class it
    // needs; StartAnimating follows every add.
    [[nodiscard]] virtual bool AddDocument(TResourceOwner* aDocument);
    [[nodiscard]] bool AddTabContentsPanel(TResourceOwner* aPanelObj, int32_t aOwnerType);
    [[nodiscard]] bool AddVCardChildPanel(TResourceOwner* aPanelObj);
    [[nodiscard]] bool AddWinControl(TResourceOwner* aObject, int32_t aPageID, int32_t aOwnerType);
    [[nodiscard]] bool AddForm(TResourceOwner* aObject, int32_t aOwnerType);
    [[nodiscard]] bool AddMultiMediaPlayer(TResourceOwner* aPlayerObj);
    [[nodiscard]] bool AddHTMLPanel(TResourceOwner* aPanelObj);
    [[nodiscard]] bool AddThreadID(plat::DWORD aThreadID, int32_t aJobID, uint8_t aJobType);
    [[nodiscard]] bool AddDict(TResourceOwner* aFormObj, plat::DWORD aThreadID, int32_t aJobID,
                               uint8_t aJobType);
    // Copies the document owners of aResourceElement that this element lacks.
    [[nodiscard]] bool AddDocumentsFromResource(TResourceElement* aResourceElement);
    // Removes the newest owner with that document number. True when the list is then empty, after
    // the element stopped its thread usage.
    virtual bool RemoveDocID(int32_t aDocID);
    // Removes every HTML panel owner with that window; the answer as for RemoveDocID.
    bool RemoveHTMLPanel(plat::HWND aHandle);
    [[nodiscard]] int32_t OwnerInfoListCount() const;
    [[nodiscard]] bool ExistsDocID(int32_t aDocID) const;
    [[nodiscard]] bool GetDocIsReloading() const;
    // The newest owner's tick with that document number; 0 for none.
    [[nodiscard]] uint32_t GetTickCount(int32_t aDocID) const;
    void SetTickCount();
    // Ends processing: done stamps the owners and leaves the element OK with contents; otherwise it
    // is a processing error without contents.
    void EndProcessing(bool aDone);
    // The host of every document owner, newest first.
    [[nodiscard]] bool GetDocHosts(QStringList& aDocHosts) const;
    void SetPanelResponseText(const QString& aResponseText);
    // For a cid address: the message part the first document owner (newest first) can give.
    [[nodiscard]] bool CopyCIDToStream(QByteArray& aStream);
    // Whether a document owner already descends from that address (a redirect loop).
    [[nodiscard]] bool RecursiveURI(const QString& aURI) const;
    // A copy of the owner records, newest last.
    [[nodiscard]] std::vector<TOwnerInfo> Owners() const;

    // Sends a completion to every owner, newest first, in the way that suits its kind: documents
    // through their engine thread, panels with a worker thread to that thread, other window owners
    // to their window. Thread owners of jobs get JobRequestFinishedMsg with their job type and the
    // low 24 bits of ID instead, and a dictionary owner gets it at its thread and at its window.
    // Nothing is sent while the element is stopping. The answer counts the posts delivered.
    int32_t NotifyOwners(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);

    // Raw data, every operation under its lock. Loading and saving rewind both streams.
    [[nodiscard]] bool LoadFromStream(const QByteArray& aStream);
    [[nodiscard]] bool LoadFromStream(QIODevice* aStream);
    // The raw data; false when there is none.
    [[nodiscard]] bool SaveToStream(QByteArray& aStream) const;
    // Writes all of it from the start of aStream.
    [[nodiscard]] bool SaveToStream(QIODevice* aStream) const;
    // False for an empty file.
    [[nodiscard]] bool CopyFileStream(QIODevice* aSrcStream);
    [[nodiscard]] bool CopyFromBuffer(const char* aSrcBuffer, int64_t aSrcBufferLength);
    // A copy of the raw data for the caller; false, with aDstBuffer untouched, for no data, empty
    // data and data of MaxBufferSize bytes or more.
    [[nodiscard]] bool CopyToBuffer(QByteArray& aDstBuffer) const;
    [[nodiscard]] bool CopyStreamToResource(TResourceElement* aResource) const;
    void DestroyRawStream();
    [[nodiscard]] int64_t StreamSize() const;
    [[nodiscard]] int64_t GetRawStreamSize() const { return StreamSize(); }
    [[nodiscard]] bool LoadFromFile(const QString& aFileName);
    // Needs contents; the saved file is marked as downloaded from the base address.
    [[nodiscard]] bool SaveToFile(const QString& aFileName) const;
    // Saves under a free name derived from the address; aSavedName receives the path.
    [[nodiscard]] bool SaveToDirectory(const QString& aDestDirectory, QString* aSavedName = nullptr) const;
    // With aDecoded the text's UTF-16 bytes, otherwise the text in CharSetValue's code page (UTF-8
    // without one); false for an empty text.
    [[nodiscard]] bool CopyString(const QString& aString, bool aDecoded);
    // Unpacks the dictionary files of ZIP raw data into aPath (see TZIPExtractor); false when
    // nothing was unpacked or the archive was refused.
    [[nodiscard]] bool DecompressZIPStream(const QString& aPath) const;
    // Decompresses gzip or zlib raw data into a free file named after aName (".gz" cut off).
    [[nodiscard]] bool DecompressZLIBStream(const QString& aPath, const QString& aName,
                                            QString* aSavedName = nullptr) const;

    // Content type: "type/subtype" without parameters. Writing takes the type before the first ";"
    // and, of the parameters after it, the first "charset" as CharSet; an empty text changes nothing.
    [[nodiscard]] QString ContentType() const { return FContentType.AsString(); }
    void SetContentType(const QString& aValue);
    [[nodiscard]] const TContentType& ContentTypeObj() const { return FContentType; }
    [[nodiscard]] const QString& OrigContentType() const { return FOrigContentType; }
    void SetOrigContentType(const QString& aValue) { FOrigContentType = aValue; }
    [[nodiscard]] bool XHTMLMIMEType() const { return FContentType.XHTMLMIMEType(); }
    [[nodiscard]] const QString& CharSet() const { return FCharSet; }
    // Trims the name and looks its number up in the character set table; an empty name is Unknown.
    void SetCharSet(const QString& aValue);
    // The number of CharSet in the character set table; 0xFFFF for none.
    [[nodiscard]] int32_t CharSetValue() const { return FCharSetValue; }
    void SetCharSetValue(int32_t aValue) { FCharSetValue = aValue; }
    // The type and charset as SetContentType and SetCharSet left them on another element.
    void SetParsedType(const TContentType& aType, const QString& aCharSet, int32_t aCharSetValue);

    // Dates of the answer; the response and request times are UTC.
    [[nodiscard]] TDateTime LastModified() const { return FLastModified; }
    void SetLastModified(TDateTime aValue) { FLastModified = aValue; }
    [[nodiscard]] TDateTime Expires() const { return FExpires; }
    void SetExpires(TDateTime aValue) { FExpires = aValue; }
    [[nodiscard]] TDateTime Date() const { return FDate; }
    void SetDate(TDateTime aValue) { FDate = aValue; }
    [[nodiscard]] TDateTime ResponseTime() const { return FResponseTime; }
    void SetResponseTime(TDateTime aValue) { FResponseTime = aValue; }
    [[nodiscard]] TDateTime RequestTime() const { return FRequestTime; }
    void SetRequestTime(TDateTime aValue) { FRequestTime = aValue; }
    // Seconds.
    [[nodiscard]] int64_t Age() const { return FAge; }
    void SetAge(int64_t aValue) { FAge = aValue; }
    [[nodiscard]] const QString& ETag() const { return FETag; }
    void SetETag(const QString& aValue) { FETag = aValue; }
    // The directives of the answer's Cache-Control text; every directive absent when it had none.
    [[nodiscard]] const TCacheControl& CacheControl() const;
    // Parses aValue as the answer's Cache-Control text (see TCacheControl::SetRawValue).
    void SetCacheControl(const QString& aValue);

    // Ages in whole seconds; aNowUTC defaults to the current time.
    [[nodiscard]] int64_t ApparentAge() const;
    [[nodiscard]] int64_t CorrectedReceivedAge() const;
    [[nodiscard]] int64_t ResponseDelay() const;
    [[nodiscard]] int64_t CorrectedInitialAge() const;
    [[nodiscard]] int64_t ResidentTime(std::optional<TDateTime> aNowUTC = std::nullopt) const;
    [[nodiscard]] int64_t CurrentAge(std::optional<TDateTime> aNowUTC = std::nullopt) const;
    // The lifetime the answer gives itself in a private cache: max-age, else Expires - Date; 0
    // when none is given.
    [[nodiscard]] int64_t FreshnessLifetime() const;
    [[nodiscard]] bool ResponseIsFresh(std::optional<TDateTime> aNowUTC = std::nullopt) const;
    // The answer must be checked with the server before it is reused.
    [[nodiscard]] bool MustRevalidate(std::optional<TDateTime> aNowUTC = std::nullopt) const;
    [[nodiscard]] bool IsCacheableOnRAM() const;
    [[nodiscard]] bool IsCacheableOnDisk() const;

    // The earlier element this request revalidates; its date and tag become the request's
    // conditions.
    [[nodiscard]] TResourceElement* OldResElement() const { return FOldResElement; }
    void SetOldResElement(TResourceElement* aValue);
    [[nodiscard]] TDateTime OldResLastModified() const { return FOldResLastModified; }
    [[nodiscard]] const QString& OldResETag() const { return FOldResETag; }
    [[nodiscard]] bool CheckOldResElementID(uint32_t aID) const;

    // Copies the result of SrcResource; false when SrcResource cannot stand in for a fresh answer.
    [[nodiscard]] virtual bool CopyResource(TResourceElement* SrcResource);
    // The oldest owner's form data when it is a document. The caller owns what it receives.
    [[nodiscard]] virtual bool CopyFormDataSetList(std::unique_ptr<TFormDataSetList>& aFormDataSetList,
                                                   std::unique_ptr<TContentType>& aEncType,
                                                   int32_t& aCodePage) const;
    // The owning document's form as a multipart/form-data body: aBody receives the parts and
    // aContentType "multipart/form-data; boundary=..." with a boundary that occurs in no part. Text is
    // sent in the document's code page (UTF-8 without one); a file item whose value names an existing
    // file becomes a file part with its name and the type of its extension. False, with both
    // outputs empty, when there is no form data.
    [[nodiscard]] bool CreateMultipartFormData(QByteArray& aBody, QString& aContentType) const;
    // The body of a form POST by its encoding type: multipart/form-data as below (also when no type
    // is given), any other type as application/x-www-form-urlencoded (a file item then sends its
    // file name only).
    [[nodiscard]] static bool BuildFormBody(const TFormDataSetList& aFormData, const TContentType* aEncType,
                                            int32_t aCodePage, QByteArray& aBody, QString& aContentType);
    // The same body from a copy of the form taken earlier, so files are read without the element.
    [[nodiscard]] static bool BuildMultipartFormData(const TFormDataSetList& aFormData, int32_t aCodePage,
                                                     QByteArray& aBody, QString& aContentType);

    [[nodiscard]] const QString& ResponseText() const { return FResponseText; }
    void SetResponseText(const QString& aValue) { FResponseText = aValue; }
    [[nodiscard]] const QString& Referer() const { return FReferer; }
    void SetReferer(const QString& aValue) { FReferer = aValue; }
    [[nodiscard]] uint32_t ThreadStatus() const { return FThreadStatus; }
    void SetThreadStatus(uint32_t aValue) { FThreadStatus = aValue; }
    [[nodiscard]] bool HasContents() const { return FHasContents.load(std::memory_order_acquire); }
    void SetHasContents(bool aValue) { FHasContents.store(aValue, std::memory_order_release); }
    [[nodiscard]] uint8_t HTTPMethod() const { return FHTTPMethod; }
    void SetHTTPMethod(uint8_t aValue) { FHTTPMethod = aValue; }
    [[nodiscard]] bool Processed() const { return FProcessed; }
    void SetProcessed(bool aValue) { FProcessed = aValue; }
    [[nodiscard]] bool SaveToCache() const { return FSaveToCache; }
    void SetSaveToCache(bool aValue) { FSaveToCache = aValue; }
    [[nodiscard]] bool IsCacheCopy() const { return FIsCacheCopy; }
    void SetIsCacheCopy(bool aValue) { FIsCacheCopy = aValue; }
    [[nodiscard]] bool AuthRequired() const { return FAuthRequired; }
    void SetAuthRequired(bool aValue) { FAuthRequired = aValue; }
    // Once set it stays set.
    [[nodiscard]] bool LoadedFromObject() const { return FLoadedFromObject; }
    void SetLoadedFromObject(bool aValue) { FLoadedFromObject = FLoadedFromObject || aValue; }
    // Asked for by a reader of playlists (see THubDocument::ReadsPlaylists).
    [[nodiscard]] bool ForPlaylistReader() const { return FForPlaylistReader; }
    void SetForPlaylistReader(bool aValue) { FForPlaylistReader = FForPlaylistReader || aValue; }
    [[nodiscard]] bool AlreadyDecoded() const { return FAlreadyDecoded; }
    void SetAlreadyDecoded(bool aValue) { FAlreadyDecoded = aValue; }

protected:
    // Calls aVisit for every owner, newest first, under the owner lock; nothing while stopping.
    // For kinds that tell their owners apart in their own way.
    void VisitOwners(const std::function<void(const TOwnerInfo&)>& aVisit) const;
    // CheckDownloadStatus of a kind a document waits for: a document joining the element while it
    // is still under way also counts its number as pending by aRegister, so that it waits for the
    // completion the element will send it.
    uint8_t JoinAsPending(TResourceOwner* aDocument, void (TResourceOwner::*aRegister)(uint32_t));

private:
    [[nodiscard]] bool AddOwner(const TOwnerInfo& aOwner);
    // After a removal: an empty list stops the element.
    [[nodiscard]] bool OwnerListEmptied();
    // Under the status lock: an aborted element becomes idle and no longer stopping.
    void Revive();
    // The answer's times and max-age, for the age and freshness arithmetic.
    [[nodiscard]] TCacheFreshness Freshness() const;
    [[nodiscard]] bool WriteRawStreamTo(const QString& aFileName) const;
    [[nodiscard]] bool SetRawStream(const QByteArray& aBytes);

    // Made for the first non-empty text only, so an element whose answer has none (a request not
    // yet answered, a cache copy of such an answer) allocates nothing for it. Once made it stays,
    // so a reference a reader holds never dangles.
    std::unique_ptr<TCacheControl> FCacheControl;
    TDateTime FLastModified = 0;
    TDateTime FExpires = 0;
    TDateTime FDate = 0;
    TDateTime FResponseTime = 0;
    TDateTime FRequestTime = 0;
    int64_t FAge = 0;
    QString FResponseText;
    QString FETag;
    QString FReferer;
    QString FCharSet;
    int32_t FCharSetValue = 0xFFFF;
    uint32_t FID = 0;
    int32_t FRedirectCount = 0;
    TResourceElement* FOldResElement = nullptr;
    TDateTime FOldResLastModified = 0;
    QString FOldResETag;
    QString FOrigContentType;
    TURI FURI;
    std::unique_ptr<TURI> FRedirectedURI;
    std::atomic<TResourceFetchWorker*> FDownloaderThread = nullptr;
    TResourceTaskQueue* FTaskThread = nullptr;
    TContentType FContentType;
    mutable TCriticalSectionWrapper RawDataStreamCS;
    std::optional<QByteArray> RawDataStream;
    mutable TCriticalSectionWrapper OwnerInfoListCS;
    TOwnerInfoList OwnerInfoList;
    mutable TCriticalSectionWrapper StatusCS;
    uint32_t FThreadStatus = 1;
    uint8_t FStatus = IDLE;
    // Set by fetch and task threads, read by the document's thread.
    std::atomic<bool> FHasContents = false;
    bool FStopping = false;
    uint8_t FDownloadPriority = PriorityLowest;
    bool FPending = false;
    uint8_t FHTTPMethod = MethodGET;
    bool FProcessed = false;
    bool FSecureProtocol = false;
    bool FRedirected = false;
    bool FIsCacheCopy = false;
    bool FAuthRequired = false;
    bool FLoadedFromObject = false;
    bool FForPlaylistReader = false;
    bool FAlreadyDecoded = false;
    bool FSaveToCache = true;
    mutable TCriticalSectionWrapper DownloaderThreadCS;
    mutable TCriticalSectionWrapper TaskThreadCS;
};
