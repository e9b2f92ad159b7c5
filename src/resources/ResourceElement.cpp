/*
 * Keeps the state of one requested resource: its address, status, owners, raw bytes, content type
 * and caching dates. CheckIdleStatus moves it from IDLE to LOADING, EndProcessing settles it, and
 * a later CheckStatus or CheckDownloadStatus turns an aborted one back to IDLE. Owners join
 * through the Add methods and hear of the result through NotifyOwners; removing the last one stops
 * the element's threads. Status, owners, bytes and the two thread links have separate locks. Where
 * they nest, a thread link's lock comes before the status lock, and the status lock before the
 * owner lock and the raw data lock.
 */
#include "resources/ResourceElement.h"

#include <algorithm>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QStringList>

#include "core/ContentType.h"
#include "core/FormDataSetList.h"
#include "core/URI.h"
#include "core/StatusNames.h"
#include "core/UITextSource.h"
#include "core/text/TextHelpers.h"
#include "core/tables/CharSetList.h"
#include "core/tables/ExtensionContentTypes.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/Compression.h"
#include "core/text/DateUtils.h"
#include "core/text/Encodings.h"
#include "resources/CacheControl.h"
#include "resources/CacheFreshness.h"
#include "core/CriticalSectionLock.h"
#include "resources/OwnerInfo.h"
#include "resources/ResourceFetchWorker.h"
#include "resources/ResourceOwner.h"
#include "resources/ResourceTaskQueue.h"
#include "resources/ZIPExtractor.h"
#include "core/tables/NameTableNumbers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t CodePageUTF8 = 65001;
constexpr int32_t TextFile = 2;

// The states that StopThreadUsage may turn into ABORTED and in which CheckDownloadStatus still
// accepts a document. Finished and failed states must stay out, or a late stop would overwrite a
// result.
[[nodiscard]] bool Unfinished(uint8_t aStatus) {
    return aStatus == TResourceElement::IDLE || aStatus == TResourceElement::LOADING ||
           aStatus == TResourceElement::PROCESSING;
}

// Quotes inside the text are doubled so that they differ from the closing one: it's becomes
// 'it''s'.
[[nodiscard]] QString QuotedStr(const QString& aText) {
    QString doubled = aText;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

// A name taken from an address may hold anything once decoded; only its last path component is a
// file name, and control characters never reach the file system.
[[nodiscard]] QString SafeFileName(const QString& aName) {
    // Both searches give -1 when there is no separator, so mid starts at 0 and keeps the whole
    // name; "a/b\c" leaves "c".
    QString name = aName.mid(std::max(aName.lastIndexOf(u'/'), aName.lastIndexOf(u'\\')) + 1);
    for (QChar& c : name)
        if (c.unicode() < u' ')
            c = u'_';
    return name;
}

[[nodiscard]] bool OnlyDots(const QString& aName) {
    // True for an empty name as well, since all_of finds no character that fails.
    return std::all_of(aName.begin(), aName.end(), [](QChar c) { return c == u'.'; });
}

[[nodiscard]] bool WriteFile(const QString& aFileName, const QByteArray& aBytes) {
    QFile file(aFileName);
    // An existing file is emptied here, so the caller must mean to replace it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write, as on a full disk, removes the file rather than leave a part that looks
    // complete.
    if (file.write(aBytes) != aBytes.size()) {
        file.close();
        file.remove();
        return false;
    }
    return true;
}

// Text of a form in the document's code page; UTF-8 when it has none or the conversion fails.
[[nodiscard]] QByteArray FormBytes(const QString& aText, int32_t aCodePage) {
    QByteArray bytes;
    if (aText.isEmpty())
        return bytes;
    // 0xFFFF is the value CopyFormDataSetList starts from before a document supplies its code
    // page, so it goes to UTF-8 just as 0 and negative numbers do.
    if (aCodePage > 0 && aCodePage != 0xFFFF &&
        StringToCodePageByteArray(aText, static_cast<uint32_t>(aCodePage), bytes, 0))
        return bytes;
    return aText.toUtf8();
}

// A name or file name inside a quoted Content-Disposition parameter: a quote or a line break
// would end the parameter or the header, so they travel percent-encoded as browsers send them.
[[nodiscard]] QString DispositionText(const QString& aText) {
    QString text = aText;
    // A name such as a"b is sent as a%22b. The percent sign itself is left alone.
    text.replace(u'"', u"%22"_s).replace(u'\r', u"%0D"_s).replace(u'\n', u"%0A"_s);
    return text;
}

[[nodiscard]] QByteArray NewFormBoundary() {
    static constexpr char Letters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QByteArray boundary("----CorvaluneFormBoundary");
    // sizeof counts the closing zero, so one is taken off: the 62 letters have indexes 0 to 61,
    // and bounded() stays below its argument. BuildMultipartFormData still checks the result
    // against the parts.
    for (int i = 0; i < 24; ++i)
        boundary += Letters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof(Letters) - 1))];
    return boundary;
}

// The labels that browsers read as windows-1252 (the Encoding standard's list): pages declared
// ISO-8859-1 or ASCII use the 0x80-0x9F bytes for quotes, dashes and the euro sign.
bool IsWindows1252Label(const QString& aName) {
    static const QStringList Labels {
        u"ansi_x3.4-1968"_s, u"ascii"_s,           u"cp1252"_s,     u"cp819"_s,     u"csisolatin1"_s,
        u"ibm819"_s,         u"iso-8859-1"_s,      u"iso-ir-100"_s, u"iso8859-1"_s, u"iso88591"_s,
        u"iso_8859-1"_s,     u"iso_8859-1:1987"_s, u"l1"_s,         u"latin1"_s,    u"us-ascii"_s,
        u"windows-1252"_s,   u"x-cp1252"_s,
    };
    // The comparison is case-sensitive and the labels are lower case, so the caller must pass a
    // lower-case name, as SetCharSet does.
    return Labels.contains(aName);
}

} // namespace

TResourceElement::TResourceElement(uint32_t aID) : FID(aID) {}

TResourceElement::~TResourceElement() {
    {
        const TCriticalSectionLock lock(RawDataStreamCS);
        RawDataStream.reset();
    }
    {
        const TCriticalSectionLock lock(OwnerInfoListCS);
        OwnerInfoList.Clear();
    }
}

bool TResourceElement::LocalResourceAllowed(const TURI& aResourceURI, const TURI* aDocumentURI) {
    return aResourceURI.Scheme() != SchemeNumber::File || aDocumentURI == nullptr ||
           aDocumentURI->Scheme() == SchemeNumber::File;
}

QString TResourceElement::DefaultExtension() const {
    return FContentType.DefaultExtension();
}

QString TResourceElement::DisplayCaption() const {
    const QString caption = UIText(TextFile);
    return caption.isEmpty() ? QStringLiteral("File") : caption;
}

QString TResourceElement::GetInfoString() const {
    QStringList docIDs;
    {
        // The lock covers only the collecting of the numbers. Status() below takes the status
        // lock, which comes before the owner lock, so the owner lock must be free by then.
        const TCriticalSectionLock lock(OwnerInfoListCS);
        if (lock.Owned())
            for (const TOwnerInfo& owner : OwnerInfoList.NewestFirst())
                docIDs << QString::number(owner.DocID());
    }
    QString info = u"ID:"_s + QString::number(FID) + u", DocIDs:"_s + docIDs.join(u", "_s) + u", Status:"_s +
                   ResourceStatusToStr(Status()) + u", Priority:"_s + PriorityToStr(FDownloadPriority) +
                   u", ContentType:"_s + QuotedStr(ContentType()) + u", Size:"_s +
                   QString::number(StreamSize());
    if (FOldResElement != nullptr)
        info += u", OldResource.ID:"_s + QString::number(FOldResElement->ID());
    if (const TResourceFetchWorker* worker = DownloaderThread(); worker != nullptr)
        info += u", DownloaderThread.ThreadID:"_s + QString::number(worker->ThreadID());
    const QString base = BaseURIStr();
    if (!base.isEmpty()) {
        // Long addresses, such as data ones, are cut for display: one of 41 characters shows 40
        // and three dots. The hash after it is still that of the whole address.
        const QString shown = base.size() > 40 ? base.left(40) + u"..."_s : base;
        info += u", BaseURI:"_s + QuotedStr(shown) + u", Hash:"_s + QString::number(BaseURI().Hash());
    }
    return info;
}

// Address.

void TResourceElement::SetURI(const TURI& aURI) {
    FURI = aURI.ReadBack();
    // Derived here so that it follows the address; IsCacheableOnDisk relies on it to keep secure
    // answers off the disk.
    FSecureProtocol = FURI.Scheme() == SchemeNumber::Https;
}

void TResourceElement::SetURI(const QString& aURI) {
    TURI uri;
    uri.SetURI(aURI);
    SetURI(uri);
}

void TResourceElement::SetRedirectedURI(const QString& aRedirectedURI) {
    auto uri = std::make_unique<TURI>();
    uri->SetURI(aRedirectedURI);
    // A relative target is completed from the element's own address before it is stored, so
    // BaseURI never hands out a bare path from here.
    uri->MergeBaseURI(&FURI);
    FRedirectedURI = std::move(uri);
    FRedirected = true;
    ++FRedirectCount;
}

const TURI& TResourceElement::BaseURI() const {
    // Both are tested because CopyResource copies the flag without the address; a copy of a
    // redirected element therefore answers with FURI instead of following a null pointer.
    return FRedirected && FRedirectedURI != nullptr ? *FRedirectedURI : FURI;
}

QString TResourceElement::DecodedBaseURIStr() const {
    QString decoded;
    UnescapePercentText(BaseURIStr(), decoded);
    return decoded;
}

// Status.

uint8_t TResourceElement::Status() const {
    const TCriticalSectionLock lock(StatusCS);
    return FStatus;
}

void TResourceElement::SetStatus(uint8_t aValue) {
    const TCriticalSectionLock lock(StatusCS);
    if (lock.Owned())
        FStatus = aValue;
}

bool TResourceElement::ErrorStatus() const {
    const uint8_t status = Status();
    // The test relies on the numeric order of the status constants: whatever lies from
    // DOWNLOAD_ERROR to ABORTED counts as an error, so a new constant must be numbered with this
    // range in mind.
    return status >= DOWNLOAD_ERROR && status <= ABORTED;
}

bool TResourceElement::CheckIdleStatus() {
    // Test and change happen under one lock, so when two threads try to start the same element
    // only one gets true and fetches it.
    const TCriticalSectionLock lock(StatusCS);
    if (!lock.Owned() || FStatus != IDLE)
        return false;
    FStatus = LOADING;
    return true;
}

uint8_t TResourceElement::CheckStatus() {
    const TCriticalSectionLock lock(StatusCS);
    const uint8_t status = FStatus;
    // The caller gets the status from before the revival: the first call on an aborted element
    // answers ABORTED and leaves it IDLE, the next call answers IDLE.
    if (lock.Owned() && status == ABORTED)
        Revive();
    return status;
}

void TResourceElement::Revive() {
    // The caller must hold the status lock, since the field is written directly. SetStopping then
    // takes the raw data lock inside it, so code that holds the raw data lock must not wait for
    // the status lock.
    FStatus = IDLE;
    // The abort stopped its notices too; fetched again, it tells its new owners when it is done.
    SetStopping(false);
}

uint8_t TResourceElement::CheckDownloadStatus(TResourceOwner* aDocument) {
    // Held until the document is in the list. Were it released after the test, the element could
    // finish and send its notices in between, and the new owner would wait for a message that had
    // already gone out.
    const TCriticalSectionLock lock(StatusCS);
    const uint8_t status = FStatus;
    if (!lock.Owned())
        return status;
    // A finished or failed element takes no new owner here; the caller reads the outcome from the
    // returned status.
    if (Unfinished(status) || status == ABORTED) {
        if (status == ABORTED)
            Revive();
        static_cast<void>(AddDocument(aDocument));
    }
    return status;
}

uint8_t TResourceElement::JoinAsPending(TResourceOwner* aDocument,
                                        void (TResourceOwner::*aRegister)(uint32_t)) {
    // The qualified name calls this class's version even when a subclass overrides it, so an
    // override can use this method without calling itself again.
    const uint8_t status = TResourceElement::CheckDownloadStatus(aDocument);
    if ((status == IDLE || status == LOADING || status == PROCESSING) && aDocument != nullptr &&
        aDocument->IsOwnerClass(TResourceOwner::TOwnerClass::Document))
        (aDocument->*aRegister)(ID());
    return status;
}

void TResourceElement::SetDownloadPriority(uint8_t aValue) {
    // The priority can only rise here: after 3, a request for 2 changes nothing, so a less urgent
    // owner cannot slow down a more urgent one.
    if (aValue > FDownloadPriority)
        FDownloadPriority = aValue;
}

bool TResourceElement::Stopping() const {
    // The flag shares the raw data lock; there is no lock of its own. Callers that already hold
    // the owner lock would nest the two, so NotifyOwners and VisitOwners ask before they take it.
    const TCriticalSectionLock lock(RawDataStreamCS);
    return FStopping;
}

void TResourceElement::SetStopping(bool aValue) {
    const TCriticalSectionLock lock(RawDataStreamCS);
    if (lock.Owned())
        FStopping = aValue;
}

void TResourceElement::StopThreadUsage(bool aSoftStop) {
    // The order matters. With the flag up first, NotifyOwners and VisitOwners fall silent before
    // the threads are detached, so owners hear nothing from a request that is being taken apart.
    // The status follows last, once both links have been dealt with.
    SetStopping(true);
    RemoveDownloaderThreadInfo(aSoftStop);
    RemoveTaskThreadInfo();
    // The status is read again under its lock so that an element finished meanwhile stays finished.
    const TCriticalSectionLock lock(StatusCS);
    if (lock.Owned() && Unfinished(FStatus))
        FStatus = ABORTED;
}

// Thread links.

TResourceFetchWorker* TResourceElement::DownloaderThread() const {
    // An atomic read without the lock: the link may change right after, so callers read it once
    // and keep the pointer.
    return FDownloaderThread.load();
}

void TResourceElement::SetDownloaderThread(TResourceFetchWorker* aValue) {
    const TCriticalSectionLock lock(DownloaderThreadCS);
    if (lock.Owned())
        FDownloaderThread = aValue;
}

bool TResourceElement::ReleaseDownloaderThread(const TResourceFetchWorker* aThread) {
    TResourceFetchWorker* expected = const_cast<TResourceFetchWorker*>(aThread);
    // Clears the link only if it still names aThread, so a worker that lets go late cannot wipe
    // out its successor's link. No lock is taken, so a call made under a worker's queue lock does
    // not reverse the order described in StopDownload. The const_cast serves the comparison alone;
    // the worker is not changed.
    return aThread != nullptr && FDownloaderThread.compare_exchange_strong(expected, nullptr);
}

TResourceTaskQueue* TResourceElement::TaskThread() const {
    const TCriticalSectionLock lock(TaskThreadCS);
    return FTaskThread;
}

void TResourceElement::SetTaskThread(TResourceTaskQueue* aValue) {
    const TCriticalSectionLock lock(TaskThreadCS);
    if (lock.Owned())
        FTaskThread = aValue;
}

void TResourceElement::RemoveDownloaderThreadInfo(bool aSoftStop) {
    const TCriticalSectionLock lock(DownloaderThreadCS);
    TResourceFetchWorker* worker = FDownloaderThread.load();
    // The worker is called with the link's lock held, so SetDownloaderThread cannot put in another
    // worker meanwhile. The link itself is not cleared here.
    if (lock.Owned() && worker != nullptr)
        worker->StopResourceDownload(this, aSoftStop);
}

void TResourceElement::StopDownload(bool aSoftStop) {
    // One order on every stop chain: the thread link's lock, the worker's queue lock, the status
    // lock. The status lock is left before the worker is called, which takes its queue lock; the
    // worker checks under that lock that the element is still the one in flight.
    const TCriticalSectionLock threadLock(DownloaderThreadCS);
    // The worker may have let the element go meanwhile; the link is read once.
    TResourceFetchWorker* worker = FDownloaderThread.load();
    if (!threadLock.Owned() || worker == nullptr)
        return;
    if (Status() == LOADING)
        worker->StopDownload(FID, aSoftStop);
    // Runs in any status, so a request that is merely queued leaves the worker too. The link is
    // cleared only afterwards, still under its lock.
    worker->RemoveResource(FID);
    FDownloaderThread = nullptr;
}

void TResourceElement::RemoveTaskThreadInfo() {
    const TCriticalSectionLock lock(TaskThreadCS);
    if (!lock.Owned())
        return;
    // The queue forgets the element and the link is cleared under one lock, so no other thread can
    // reach the queue through a link that the queue has already dropped.
    if (FTaskThread != nullptr)
        FTaskThread->RemoveResource(FID);
    FTaskThread = nullptr;
}

bool TResourceElement::CheckAndRemoveDownloaderThread(const TResourceFetchWorker* aThread) {
    const TCriticalSectionLock lock(DownloaderThreadCS);
    TResourceFetchWorker* expected = const_cast<TResourceFetchWorker*>(aThread);
    // Like ReleaseDownloaderThread, but it first waits for the link's lock, so it cannot clear the
    // link in the middle of a StopDownload. False means that the element now belongs to another
    // worker or to none.
    return lock.Owned() && aThread != nullptr && FDownloaderThread.compare_exchange_strong(expected, nullptr);
}

// Owners.

bool TResourceElement::AddOwner(const TOwnerInfo& aOwner) {
    {
        const TCriticalSectionLock lock(OwnerInfoListCS);
        if (!lock.Owned())
            return false;
        // Nothing is compared here, so the same owner can be listed twice; callers that want it
        // once must look first while holding the lock.
        OwnerInfoList.Add(aOwner);
    }
    // Called once for each added owner. AddDocumentsFromResource, which fills the list without
    // this method, repeats the call to match.
    StartAnimating();
    return true;
}

bool TResourceElement::AddDocument(TResourceOwner* aDocument) {
    if (aDocument == nullptr || !aDocument->IsOwnerClass(TResourceOwner::TOwnerClass::Document))
        return false;
    const TCriticalSectionLock lock(OwnerInfoListCS);
    // Search and insertion share one hold of the lock, so two threads cannot both add the same
    // document page. AddOwner enters the lock again on this thread, which needs a lock that lets
    // its holder in twice. False also means that the document was already listed.
    if (!lock.Owned() || OwnerInfoList.HasDocumentOwner(aDocument->DocID(), aDocument->PageID()))
        return false;
    TOwnerInfo owner;
    owner.SetResOwner(aDocument);
    owner.SetOwnerType(TOwnerInfo::otDocument);
    owner.SetDocID(aDocument->DocID());
    owner.SetPageID(aDocument->PageID());
    owner.SetThreadID(aDocument->OwnerThreadID());
    // A snapshot: GetDocIsReloading later reads this copy and not the document's present state.
    owner.SetIsReloading(aDocument->IsReloading());
    return AddOwner(owner);
}

bool TResourceElement::AddTabContentsPanel(TResourceOwner* aPanelObj, int32_t aOwnerType) {
    if (aPanelObj == nullptr || !aPanelObj->IsOwnerClass(TResourceOwner::TOwnerClass::TabContentsPanel))
        return false;
    const TCriticalSectionLock lock(OwnerInfoListCS);
    // Panels keep document number 0, so the page number alone tells them apart. With a panel of
    // page 7 listed, a second one of page 7 is refused even under another aOwnerType.
    if (!lock.Owned() || OwnerInfoList.HasDocumentOwner(0, aPanelObj->PageID()))
        return false;
    TOwnerInfo owner;
    owner.SetResOwner(aPanelObj);
    owner.SetOwnerType(aOwnerType);
    owner.SetPageID(aPanelObj->PageID());
    // With a thread number set, NotifyOwners prefers the thread for the composer, news and mail
    // kinds, and the window is not used.
    owner.SetThreadID(aPanelObj->OwnerThreadID());
    owner.SetHandle(aPanelObj->OwnerHandle());
    return AddOwner(owner);
}

bool TResourceElement::AddVCardChildPanel(TResourceOwner* aPanelObj) {
    if (aPanelObj == nullptr || !aPanelObj->IsOwnerClass(TResourceOwner::TOwnerClass::WinControl))
        return false;
    const TCriticalSectionLock lock(OwnerInfoListCS);
    if (!lock.Owned() || OwnerInfoList.HasDocumentOwner(0, aPanelObj->PageID()))
        return false;
    TOwnerInfo owner;
    owner.SetResOwner(aPanelObj);
    owner.SetOwnerType(TOwnerInfo::otVCardChildPanel);
    owner.SetPageID(aPanelObj->PageID());
    // No thread number is stored: this kind falls to the default branch of NotifyOwners, which
    // posts to the window.
    owner.SetHandle(aPanelObj->OwnerHandle());
    return AddOwner(owner);
}

namespace {

// The owner record of an object of aClass; none when the object is missing or of another class.
[[nodiscard]] std::optional<TOwnerInfo> ObjectOwner(TResourceOwner* aObject,
                                                    TResourceOwner::TOwnerClass aClass, int32_t aOwnerType,
                                                    int32_t aPageID = 0) {
    if (aObject == nullptr || !aObject->IsOwnerClass(aClass))
        return std::nullopt;
    TOwnerInfo owner;
    owner.SetResOwner(aObject);
    owner.SetOwnerType(aOwnerType);
    owner.SetPageID(aPageID);
    // The thread number stays 0, so an owner of the composer, news or mail kind made here is
    // reached by its window in NotifyOwners.
    owner.SetHandle(aObject->OwnerHandle());
    return owner;
}

} // namespace

bool TResourceElement::AddWinControl(TResourceOwner* aObject, int32_t aPageID, int32_t aOwnerType) {
    const auto owner = ObjectOwner(aObject, TResourceOwner::TOwnerClass::WinControl, aOwnerType, aPageID);
    // Unlike AddTabContentsPanel, no earlier record is looked for: two calls for one control list
    // it twice, and it is then told twice. An empty optional gives false without touching the
    // list.
    return owner && AddOwner(*owner);
}

bool TResourceElement::AddForm(TResourceOwner* aObject, int32_t aOwnerType) {
    const auto owner = ObjectOwner(aObject, TResourceOwner::TOwnerClass::Form, aOwnerType);
    return owner && AddOwner(*owner);
}

bool TResourceElement::AddMultiMediaPlayer(TResourceOwner* aPlayerObj) {
    const auto owner =
        ObjectOwner(aPlayerObj, TResourceOwner::TOwnerClass::MediaPlayer, TOwnerInfo::otMediaPlayer);
    return owner && AddOwner(*owner);
}

bool TResourceElement::AddHTMLPanel(TResourceOwner* aPanelObj) {
    const auto owner =
        ObjectOwner(aPanelObj, TResourceOwner::TOwnerClass::TabContentsPanel, TOwnerInfo::otHTMLPanel);
    // A panel added twice has two records; RemoveHTMLPanel takes out both in one call because it
    // matches on the window.
    return owner && AddOwner(*owner);
}

bool TResourceElement::AddThreadID(plat::DWORD aThreadID, int32_t aJobID, uint8_t aJobType) {
    TOwnerInfo owner;
    owner.SetOwnerType(TOwnerInfo::otThread);
    owner.SetThreadID(aThreadID);
    // Number and type of the job come back to the thread in the completion message, which is how
    // it can tell its jobs apart. There is no object, so searches for documents pass this record
    // by.
    owner.SetJobID(aJobID);
    owner.SetJobType(aJobType);
    return AddOwner(owner);
}

bool TResourceElement::AddDict(TResourceOwner* aFormObj, plat::DWORD aThreadID, int32_t aJobID,
                               uint8_t aJobType) {
    if (aFormObj == nullptr || !aFormObj->IsOwnerClass(TResourceOwner::TOwnerClass::Form))
        return false;
    // The form serves only for the class check and its window handle; the object is not kept in
    // the record. Thread and window are both set, and NotifyOwners posts to both.
    TOwnerInfo owner;
    owner.SetOwnerType(TOwnerInfo::otDictionary);
    owner.SetThreadID(aThreadID);
    owner.SetJobID(aJobID);
    owner.SetJobType(aJobType);
    owner.SetHandle(aFormObj->OwnerHandle());
    return AddOwner(owner);
}

bool TResourceElement::AddDocumentsFromResource(TResourceElement* aResourceElement) {
    // An element has nothing to gain from its own list, and the copying loop must not append to
    // the vector it is reading.
    if (aResourceElement == nullptr || aResourceElement == this)
        return false;
    int32_t added = 0;
    {
        const TCriticalSectionLock lock(OwnerInfoListCS);
        // Both lists stay locked through the copy, so no document can join or leave halfway.
        const TCriticalSectionLock otherLock(aResourceElement->OwnerInfoListCS);
        if (!lock.Owned() || !otherLock.Owned())
            return false;
        added = OwnerInfoList.AddMissingDocuments(aResourceElement->OwnerInfoList);
    }
    // Runs after both locks are released, once for each copied document, as if each had come
    // through AddOwner.
    for (int32_t i = 0; i < added; ++i)
        StartAnimating();
    return added > 0;
}

bool TResourceElement::OwnerListEmptied() {
    StopAnimating();
    StopThreadUsage(false);
    // A constant true, so that the callers can return it directly: their own true means that the
    // last owner has gone, not merely that one was removed.
    return true;
}

bool TResourceElement::RemoveDocID(int32_t aDocID) {
    bool empty = false;
    {
        const TCriticalSectionLock lock(OwnerInfoListCS);
        if (!lock.Owned())
            return false;
        // Takes out one record per call. If document 5 is listed twice and nobody else is, the
        // first call removes the newer record and answers false, the second empties the list,
        // stops the element and answers true.
        if (!OwnerInfoList.RemoveNewestDocID(aDocID))
            return false;
        empty = OwnerInfoList.Empty();
    }
    // Stopping takes the status lock, which comes before the owner lock, so it runs after release.
    return empty && OwnerListEmptied();
}

bool TResourceElement::RemoveHTMLPanel(plat::HWND aHandle) {
    bool empty = false;
    {
        const TCriticalSectionLock lock(OwnerInfoListCS);
        if (!lock.Owned())
            return false;
        const int32_t removed = OwnerInfoList.RemoveHTMLPanels(aHandle);
        // Nothing removed ends the call here, so a list that was empty from the start does not
        // trigger a stop.
        if (removed == 0)
            return false;
        empty = OwnerInfoList.Empty();
    }
    return empty && OwnerListEmptied();
}

int32_t TResourceElement::OwnerInfoListCount() const {
    const TCriticalSectionLock lock(OwnerInfoListCS);
    return lock.Owned() ? OwnerInfoList.Count() : 0;
}

bool TResourceElement::ExistsDocID(int32_t aDocID) const {
    const TCriticalSectionLock lock(OwnerInfoListCS);
    return lock.Owned() && OwnerInfoList.ExistsDocID(aDocID);
}

bool TResourceElement::GetDocIsReloading() const {
    const TCriticalSectionLock lock(OwnerInfoListCS);
    return lock.Owned() && OwnerInfoList.AnyReloading();
}

uint32_t TResourceElement::GetTickCount(int32_t aDocID) const {
    const TCriticalSectionLock lock(OwnerInfoListCS);
    return lock.Owned() ? OwnerInfoList.TickCount(aDocID) : 0;
}

void TResourceElement::SetTickCount() {
    const TCriticalSectionLock lock(OwnerInfoListCS);
    if (lock.Owned())
        OwnerInfoList.RefreshTickCounts();
}

void TResourceElement::EndProcessing(bool aDone) {
    if (aDone)
        SetTickCount();
    SetStatus(aDone ? OK : PROCESSING_ERROR);
    SetHasContents(aDone);
}

bool TResourceElement::GetDocHosts(QStringList& aDocHosts) const {
    aDocHosts.clear();
    const TCriticalSectionLock lock(OwnerInfoListCS);
    if (!lock.Owned())
        return false;
    for (const TOwnerInfo& owner : OwnerInfoList.NewestFirst())
        if (owner.IsDocument())
            aDocHosts << owner.ResOwner()->BaseURIHost();
    // True with an empty list means that no owner is a document; false means that the lock was not
    // obtained. Documents of the same host each add an entry.
    return true;
}

void TResourceElement::SetPanelResponseText(const QString& aResponseText) {
    const TCriticalSectionLock lock(OwnerInfoListCS);
    if (!lock.Owned())
        return;
    // Selects by the object's class and not by owner kind, so HTML panels get the text too.
    // SetResponseText runs with the owner lock held and must not wait for a thread that needs this
    // lock.
    for (const TOwnerInfo& owner : OwnerInfoList.OldestFirst())
        if (owner.ResOwner() != nullptr &&
            owner.ResOwner()->IsOwnerClass(TResourceOwner::TOwnerClass::TabContentsPanel))
            owner.ResOwner()->SetResponseText(aResponseText);
}

bool TResourceElement::CopyCIDToStream(QByteArray& aStream) {
    if (FURI.Scheme() != SchemeNumber::Cid)
        return false;
    const QString contentID = FURI.DecodedPath();
    const TCriticalSectionLock lock(OwnerInfoListCS);
    if (!lock.Owned())
        return false;
    // The newest document that holds the part wins, and the older ones are not asked.
    for (const TOwnerInfo& owner : OwnerInfoList.NewestFirst())
        if (owner.IsDocument() && owner.ResOwner()->CopyCIDToStream(contentID, aStream))
            return true;
    return false;
}

bool TResourceElement::RecursiveURI(const QString& aURI) const {
    TURI uri;
    uri.SetURI(aURI);
    // Relative addresses are completed first, since "a.html" alone could not be compared with the
    // full addresses of the parent documents.
    uri.MergeBaseURI(&FURI);
    const QString resolved = uri.URI(TUserInfo::Included);
    const TCriticalSectionLock lock(OwnerInfoListCS);
    if (!lock.Owned())
        return false;
    for (const TOwnerInfo& owner : OwnerInfoList.NewestFirst())
        if (owner.IsDocument() && owner.ResOwner()->RecursiveParentURI(resolved))
            return true;
    return false;
}

std::vector<TOwnerInfo> TResourceElement::Owners() const {
    const TCriticalSectionLock lock(OwnerInfoListCS);
    // A copy, so the caller can walk it without the lock. The records do not keep their owner
    // objects alive; the pointers in them are only as good as the objects' own lifetime.
    return lock.Owned() ? OwnerInfoList.OldestFirst() : std::vector<TOwnerInfo>();
}

void TResourceElement::VisitOwners(const std::function<void(const TOwnerInfo&)>& aVisit) const {
    if (Stopping())
        return;
    const TCriticalSectionLock lock(OwnerInfoListCS);
    if (!lock.Owned())
        return;
    // The callback runs with the owner lock held. It must not add or remove owners, since the lock
    // lets the same thread in again and the vector would change under the loop, and it must not
    // take the status lock, which comes earlier in the order.
    for (const TOwnerInfo& owner : OwnerInfoList.NewestFirst())
        aVisit(owner);
}

int32_t TResourceElement::NotifyOwners(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (Stopping())
        return 0;
    const TCriticalSectionLock lock(OwnerInfoListCS);
    if (!lock.Owned())
        return 0;
    int32_t delivered = 0;
    const auto count = [&delivered](bool aPosted) { delivered += aPosted ? 1 : 0; };
    for (const TOwnerInfo& owner : OwnerInfoList.NewestFirst()) {
        // Packs the job's type into the top byte and the low 24 bits of the element's number below
        // it: type 2 and number 5 give 0x02000005. A number above 0xFFFFFF arrives without its top
        // byte.
        const plat::WPARAM jobWParam = (static_cast<plat::WPARAM>(owner.JobType()) << 24) | (FID & 0xFFFFFF);
        switch (owner.OwnerType()) {
        case TOwnerInfo::otDocument:
            count(owner.SendEWThreadMessage(aMsg, aWParam, aLParam));
            break;
        case TOwnerInfo::otComposer:
        case TOwnerInfo::otNewsTab:
        case TOwnerInfo::otMailTab:
            // A tab talks through its worker thread; a form of the same kind has only a window.
            count(owner.ThreadID() != 0 ? owner.SendThreadMessage(aMsg, aWParam, aLParam)
                                        : owner.SendCompMessage(aMsg, aWParam, aLParam));
            break;
        case TOwnerInfo::otThread:
            // Thread owners get the completion message whatever aMsg is, with their own job number
            // in place of aLParam, so they never see the other arguments.
            count(owner.SendThreadMessage(JobRequestFinishedMsg, jobWParam, owner.JobID()));
            break;
        case TOwnerInfo::otDictionary:
            // Posts to the thread and to the window, so one such owner can add 2 to the result;
            // the answer counts posted messages and not owners.
            count(owner.SendThreadMessage(JobRequestFinishedMsg, jobWParam, owner.JobID()));
            count(owner.SendCompMessage(JobRequestFinishedMsg, jobWParam, owner.JobID()));
            break;
        default:
            count(owner.SendCompMessage(aMsg, aWParam, aLParam));
            break;
        }
    }
    // A counted message has been put in a queue; whether its receiver has handled it is not known
    // here.
    return delivered;
}

// Raw data.

bool TResourceElement::SetRawStream(const QByteArray& aBytes) {
    const TCriticalSectionLock lock(RawDataStreamCS);
    if (!lock.Owned())
        return false;
    // Replaces what was there. An empty array still counts as a stream: SaveToStream then succeeds
    // with no bytes, while CopyToBuffer and the two decompressing methods refuse it. QByteArray
    // shares its data, so the bytes are not duplicated until one side changes them.
    RawDataStream = aBytes;
    return true;
}

bool TResourceElement::LoadFromStream(const QByteArray& aStream) {
    return SetRawStream(aStream);
}

bool TResourceElement::LoadFromStream(QIODevice* aStream) {
    // Reads from the start wherever the device stood, so a device that cannot seek is refused and
    // the earlier bytes stay.
    if (aStream == nullptr || !aStream->seek(0))
        return false;
    const QByteArray bytes = aStream->readAll();
    // Rewound for the next reader. A failure is ignored because the bytes are already in hand.
    static_cast<void>(aStream->seek(0));
    return SetRawStream(bytes);
}

bool TResourceElement::SaveToStream(QByteArray& aStream) const {
    const TCriticalSectionLock lock(RawDataStreamCS);
    if (!lock.Owned() || !RawDataStream.has_value())
        return false;
    aStream = *RawDataStream;
    return true;
}

bool TResourceElement::SaveToStream(QIODevice* aStream) const {
    const TCriticalSectionLock lock(RawDataStreamCS);
    if (!lock.Owned() || !RawDataStream.has_value() || aStream == nullptr || !aStream->seek(0))
        return false;
    const bool written = aStream->write(*RawDataStream) == RawDataStream->size();
    // The seek stands first so that the device is rewound even after a short write, which then
    // still gives false.
    return aStream->seek(0) && written;
}

bool TResourceElement::CopyFileStream(QIODevice* aSrcStream) {
    // An empty device is refused here, whereas LoadFromStream would accept it and replace the
    // bytes with nothing.
    if (aSrcStream == nullptr || aSrcStream->size() <= 0)
        return false;
    return LoadFromStream(aSrcStream);
}

bool TResourceElement::CopyFromBuffer(const char* aSrcBuffer, int64_t aSrcBufferLength) {
    // The upper limit is exclusive: MaxBufferSize bytes are already too many. CopyToBuffer applies
    // the same limit on the way out.
    if (aSrcBuffer == nullptr || aSrcBufferLength <= 0 || aSrcBufferLength >= MaxBufferSize)
        return false;
    return SetRawStream(QByteArray(aSrcBuffer, static_cast<qsizetype>(aSrcBufferLength)));
}

bool TResourceElement::CopyToBuffer(QByteArray& aDstBuffer) const {
    const TCriticalSectionLock lock(RawDataStreamCS);
    if (!lock.Owned() || !RawDataStream.has_value() || RawDataStream->isEmpty() ||
        RawDataStream->size() >= MaxBufferSize)
        return false;
    aDstBuffer = *RawDataStream;
    return true;
}

bool TResourceElement::CopyStreamToResource(TResourceElement* aResource) const {
    const TCriticalSectionLock lock(RawDataStreamCS);
    if (!lock.Owned() || aResource == nullptr || !RawDataStream.has_value())
        return false;
    // This element's raw data lock stays held while the target takes its own, so the order is
    // source first, then target.
    return aResource->LoadFromStream(*RawDataStream);
}

void TResourceElement::DestroyRawStream() {
    const TCriticalSectionLock lock(RawDataStreamCS);
    if (lock.Owned())
        RawDataStream.reset();
}

int64_t TResourceElement::StreamSize() const {
    const TCriticalSectionLock lock(RawDataStreamCS);
    // 0 stands for no stream, an empty stream and a lock not obtained alike; SaveToStream tells
    // the first two apart.
    return lock.Owned() && RawDataStream.has_value() ? RawDataStream->size() : 0;
}

bool TResourceElement::LoadFromFile(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    // Unlike CopyFileStream, an empty file is accepted and leaves an empty stream.
    return SetRawStream(file.readAll());
}

bool TResourceElement::WriteRawStreamTo(const QString& aFileName) const {
    // The caller must hold the raw data lock and have checked that there is a stream, since the
    // optional is read here without a test.
    if (!WriteFile(aFileName, *RawDataStream))
        return false;
    // A file system without extended attributes keeps no mark; the file is saved all the same.
    static_cast<void>(MarkDownloadedFile(aFileName, BaseURIStr(), FReferer));
    return true;
}

bool TResourceElement::SaveToFile(const QString& aFileName) const {
    const TCriticalSectionLock lock(RawDataStreamCS);
    // Replaces an existing file of that name, unlike SaveToDirectory. Bytes alone are not enough;
    // the element must also be marked as having contents.
    return lock.Owned() && RawDataStream.has_value() && HasContents() && WriteRawStreamTo(aFileName);
}

bool TResourceElement::SaveToDirectory(const QString& aDestDirectory, QString* aSavedName) const {
    const TCriticalSectionLock lock(RawDataStreamCS);
    if (!lock.Owned() || !RawDataStream.has_value())
        return false;
    QString folder = aDestDirectory;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // The name comes from the remote address: only a sanitised base name is used.
    QString name = SanitizeFileName(SafeFileName(BaseURI().FileName()));
    QString extension;
    // A data address carries its content and no file name, so the caption and the default
    // extension of the type stand in for one.
    if (BaseURI().Scheme() == SchemeNumber::Data || name.isEmpty()) {
        name = SanitizeFileName(SafeFileName(DisplayCaption()));
        extension = SanitizeFileName(DefaultExtension());
    } else {
        // Splits at the last dot, so "a.tar.gz" becomes "a.tar" and ".gz". For ".profile" the name
        // is left empty, and the caption below fills it in while the extension stays.
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot < 0) {
            extension = SanitizeFileName(DefaultExtension());
        } else {
            extension = name.mid(dot);
            name = name.left(dot);
        }
    }
    // "." and ".." name folders, never a file to write.
    if (name.isEmpty() || OnlyDots(name))
        name = TResourceElement::DisplayCaption();
    // A free name is taken only by creating the file, so a file that appears meanwhile is never
    // overwritten.
    for (int32_t attempt = 0; attempt < 100; ++attempt) {
        const QString path = UniqueFileName(folder + name + extension);
        if (path.isEmpty())
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A file that exists now was created after UniqueFileName picked the name, so another
            // name is worth trying. Any other failure, such as a missing folder, would only repeat
            // itself.
            if (QFileInfo::exists(path))
                continue;
            return false;
        }
        if (file.write(*RawDataStream) != RawDataStream->size()) {
            file.close();
            file.remove();
            return false;
        }
        file.close();
        static_cast<void>(MarkDownloadedFile(path, BaseURIStr(), FReferer));
        if (aSavedName != nullptr)
            *aSavedName = path;
        return true;
    }
    // Reached only when each of the 100 names was taken by someone else before it could be
    // created.
    return false;
}

bool TResourceElement::CopyString(const QString& aString, bool aDecoded) {
    if (aString.isEmpty())
        return false;
    QByteArray bytes;
    if (aDecoded) {
        // Keeps the UTF-16 units as they lie in memory, two bytes each, so "ab" gives four bytes;
        // the charset plays no part in this branch.
        bytes = QByteArray(reinterpret_cast<const char*>(aString.utf16()), aString.size() * 2);
    } else {
        int32_t codePage = TCharSetList::Unknown;
        if (const TCharSetList* table = CharSetList();
            table != nullptr && FCharSetValue != TCharSetList::Unknown)
            codePage = table->GetCodePageByCharSet(FCharSetValue);
        // Covers both an element without a known charset and a charset for which the table has no
        // code page.
        if (codePage == TCharSetList::Unknown)
            codePage = CodePageUTF8;
        // A failed conversion returns before LoadFromStream, so the earlier bytes stay.
        if (!StringToCodePageByteArray(aString, static_cast<uint32_t>(codePage), bytes, 0))
            return false;
    }
    return LoadFromStream(bytes);
}

bool TResourceElement::DecompressZIPStream(const QString& aPath) const {
    QByteArray archive;
    {
        const TCriticalSectionLock lock(RawDataStreamCS);
        if (!lock.Owned() || !RawDataStream.has_value() || RawDataStream->isEmpty())
            return false;
        // Takes a shared copy and leaves the lock, so a long extraction does not hold up
        // Stopping() and the other methods that need it.
        archive = *RawDataStream;
    }
    return TZIPExtractor().Extract(archive, aPath);
}

bool TResourceElement::DecompressZLIBStream(const QString& aPath, const QString& aName,
                                            QString* aSavedName) const {
    const TCriticalSectionLock lock(RawDataStreamCS);
    if (!lock.Owned() || !RawDataStream.has_value() || RawDataStream->isEmpty())
        return false;
    QString folder = aPath;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    QString name = SafeFileName(aName);
    // "notes.txt.gz" is written as "notes.txt". A bare ".gz" leaves nothing and is refused by the
    // next test.
    if (name.endsWith(u".gz"))
        name.chop(3);
    if (name.isEmpty() || OnlyDots(name))
        return false;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    const QString stem = dot < 0 ? name : name.left(dot);
    QString path = folder + name;
    // The number goes before the extension so that the file keeps its type: with "notes.txt"
    // present the next try is "notes(1).txt".
    for (int32_t n = 1; QFileInfo::exists(path); ++n)
        path = folder + stem + u'(' + QString::number(n) + u')' + extension;
    QByteArray source = *RawDataStream;
    QBuffer input(&source);
    QFile output(path);
    // NewOnly makes the opening fail if a file of that name has appeared since the check above, so
    // it is never overwritten; the call then answers false without another try.
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // Damaged input can fail after part of the output is written, so the partial file is removed.
    if (!DecompressStream(&input, &output, DecompressZlibOrGzip)) {
        output.close();
        output.remove();
        return false;
    }
    if (aSavedName != nullptr)
        *aSavedName = path;
    return true;
}

// Content type.

void TResourceElement::SetContentType(const QString& aValue) {
    // An empty value keeps the type and charset already known.
    if (aValue.isEmpty())
        return;
    // Read in place, parameter by parameter: this runs for every answer. A type without
    // parameters is how the cache keeps it.
    const QStringView value(aValue);
    qsizetype end = value.indexOf(u';');
    if (end < 0) {
        // A type without parameters leaves the charset untouched, so a type set again from its
        // short form does not lose it.
        FContentType.SetAsString(aValue.trimmed());
        return;
    }
    FContentType.SetAsString(value.first(end).trimmed().toString());
    while (end < value.size()) {
        // For text/html; charset="utf-8" the first separator is at 9, so the parameter starts at
        // 10 and runs to the end. A trailing semicolon gives an empty parameter, which has no
        // equals sign and is skipped.
        const qsizetype start = end + 1;
        end = value.indexOf(u';', start);
        if (end < 0)
            end = value.size();
        const QStringView parameter = value.sliced(start, end - start);
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals < 0 || parameter.first(equals).trimmed().compare(u"charset", Qt::CaseInsensitive) != 0)
            continue;
        QStringView charSet = parameter.sliced(equals + 1).trimmed();
        // The length test keeps a single quote mark from counting as both the opening and the
        // closing one, which would ask for a slice of negative length.
        if (charSet.size() >= 2 && charSet.startsWith(u'"') && charSet.endsWith(u'"'))
            charSet = charSet.sliced(1, charSet.size() - 2).trimmed();
        SetCharSet(charSet.toString());
        // The first charset parameter wins; later ones are not read.
        break;
    }
}

void TResourceElement::SetCharSet(const QString& aValue) {
    FCharSet = aValue.trimmed();
    // No charset: the number of an earlier one would still decode the text.
    if (FCharSet.isEmpty()) {
        FCharSetValue = TCharSetList::Unknown;
        return;
    }
    const TCharSetList* table = CharSetList();
    const QString name = FCharSet.toLower();
    // The windows-1252 labels are tried before the table. "ISO-8859-1" is lowered, found among
    // them and given the number of windows-1252, while FCharSet keeps the spelling that was sent.
    FCharSetValue = table == nullptr           ? TCharSetList::Unknown
                    : IsWindows1252Label(name) ? table->GetCharSetByName(u"windows-1252")
                                               : table->GetCharSetByName(name);
}

void TResourceElement::SetParsedType(const TContentType& aType, const QString& aCharSet,
                                     int32_t aCharSetValue) {
    // Stores values that are already parsed, without checking them against each other: the number
    // must belong to the charset name, as SetCharSet would have set it.
    FContentType = aType;
    FCharSet = aCharSet;
    FCharSetValue = aCharSetValue;
}

// HTTP caching data.

const TCacheControl& TResourceElement::CacheControl() const {
    // One empty object serves all elements without directives, so callers can read them without a
    // null test.
    static const TCacheControl none;
    return FCacheControl != nullptr ? *FCacheControl : none;
}

void TResourceElement::SetCacheControl(const QString& aValue) {
    if (FCacheControl == nullptr) {
        // Elements that never get the header allocate nothing. Once the object exists, an empty
        // value does go through and replaces the earlier directives.
        if (aValue.isEmpty())
            return;
        FCacheControl = std::make_unique<TCacheControl>();
    }
    FCacheControl->SetRawValue(aValue);
}

TCacheFreshness TResourceElement::Freshness() const {
    // Built anew for each question from the current fields, so the age methods below cannot work
    // with outdated dates.
    return {.Date = FDate,
            .Expires = FExpires,
            .RequestTime = FRequestTime,
            .ResponseTime = FResponseTime,
            .Age = FAge,
            .MaxAge = CacheControl().cc_Max_Age()};
}

int64_t TResourceElement::ApparentAge() const {
    return Freshness().ApparentAge();
}

int64_t TResourceElement::CorrectedReceivedAge() const {
    return Freshness().CorrectedReceivedAge();
}

int64_t TResourceElement::ResponseDelay() const {
    return Freshness().ResponseDelay();
}

int64_t TResourceElement::CorrectedInitialAge() const {
    return Freshness().CorrectedInitialAge();
}

int64_t TResourceElement::ResidentTime(std::optional<TDateTime> aNowUTC) const {
    // Without an argument the present time is used. A caller that compares several answers should
    // pass one instant to all of them, or the clock moves between the calls.
    return Freshness().ResidentTime(aNowUTC.value_or(UTCNow()));
}

int64_t TResourceElement::CurrentAge(std::optional<TDateTime> aNowUTC) const {
    return Freshness().CurrentAge(aNowUTC.value_or(UTCNow()));
}

int64_t TResourceElement::FreshnessLifetime() const {
    return Freshness().FreshnessLifetime();
}

bool TResourceElement::ResponseIsFresh(std::optional<TDateTime> aNowUTC) const {
    return Freshness().IsFresh(aNowUTC.value_or(UTCNow()));
}

bool TResourceElement::MustRevalidate(std::optional<TDateTime> aNowUTC) const {
    const TCacheControl& directives = CacheControl();
    // Each of the three directives forces a check even while the response is fresh; without them
    // the age decides.
    return directives.cc_No_Cache() || directives.cc_Must_Revalidate() || directives.cc_Proxy_Revalidate() ||
           !ResponseIsFresh(aNowUTC);
}

bool TResourceElement::IsCacheableOnRAM() const {
    return !(CacheControl().cc_No_Store() || FHTTPMethod == MethodPOST ||
             FThreadStatus == ThreadStatusUseMediaPlayer);
}

bool TResourceElement::IsCacheableOnDisk() const {
    const TCacheControl& directives = CacheControl();
    // Stricter than the rule for memory: private answers stay off the disk, and so do those from a
    // secure address or behind a login unless marked public. An https answer without directives is
    // thus kept in memory only; with public it may go to disk.
    return !(directives.cc_Private() || directives.cc_No_Store() ||
             ((FSecureProtocol || FAuthRequired) && !directives.cc_Public()) || FHTTPMethod == MethodPOST ||
             FThreadStatus == ThreadStatusUseMediaPlayer);
}

void TResourceElement::SetOldResElement(TResourceElement* aValue) {
    FOldResElement = aValue;
    // The validators are copied at this moment, so later changes to the old element do not reach
    // them. Null clears them together with the link.
    FOldResLastModified = aValue != nullptr ? aValue->LastModified() : 0;
    FOldResETag = aValue != nullptr ? aValue->ETag() : QString();
}

bool TResourceElement::CheckOldResElementID(uint32_t aID) const {
    return FOldResElement != nullptr && FOldResElement->ID() == aID;
}

bool TResourceElement::CopyResource(TResourceElement* SrcResource) {
    if (SrcResource == nullptr || SrcResource == this)
        return false;
    FLastModified = SrcResource->FLastModified;
    FExpires = SrcResource->FExpires;
    FDate = SrcResource->FDate;
    FResponseTime = SrcResource->FResponseTime;
    FRequestTime = SrcResource->FRequestTime;
    FAge = SrcResource->FAge;
    FETag = SrcResource->FETag;
    SetCacheControl(SrcResource->CacheControl().RawValue());
    SetContentType(SrcResource->ContentType());
    // The charset travels with the type, or the copied text would be decoded in another one.
    if (!SrcResource->CharSet().isEmpty())
        SetCharSet(SrcResource->CharSet());
    // Assigned directly, so unlike SetDownloadPriority this can also lower the priority.
    FDownloadPriority = SrcResource->FDownloadPriority;
    FProcessed = SrcResource->FProcessed;
    FSecureProtocol = SrcResource->FSecureProtocol;
    FRedirected = SrcResource->FRedirected;
    SetHasContents(SrcResource->HasContents());
    FIsCacheCopy = SrcResource->FIsCacheCopy;
    FAuthRequired = SrcResource->FAuthRequired;
    FSaveToCache = SrcResource->FSaveToCache;
    // False here does not mean that nothing happened: the headers and flags above have been taken
    // over, only the bytes have not.
    if (!SrcResource->HasContents() && !SrcResource->FIsCacheCopy)
        return false;
    return SrcResource->CopyStreamToResource(this);
}

bool TResourceElement::CopyFormDataSetList(std::unique_ptr<TFormDataSetList>& aFormDataSetList,
                                           std::unique_ptr<TContentType>& aEncType,
                                           int32_t& aCodePage) const {
    aEncType.reset();
    // Set before any way out, so a caller that fails still has a value that FormBytes reads as
    // UTF-8.
    aCodePage = 0xFFFF;
    const TCriticalSectionLock lock(OwnerInfoListCS);
    const TOwnerInfo* oldest = lock.Owned() ? OwnerInfoList.Oldest() : nullptr;
    // Only the oldest owner is asked. If it is not a document there is no form data, even when a
    // later owner is one.
    if (oldest == nullptr || !oldest->IsDocument())
        return false;
    // The document copies its data while the owner lock is held, so it cannot be taken off the
    // list in the middle.
    return oldest->ResOwner()->CopyFormDataSetList(aFormDataSetList, aEncType, aCodePage);
}

bool TResourceElement::CreateMultipartFormData(QByteArray& aBody, QString& aContentType) const {
    aBody.clear();
    aContentType.clear();
    std::unique_ptr<TFormDataSetList> formData;
    std::unique_ptr<TContentType> encType;
    int32_t codePage = 0xFFFF;
    // Both outputs were cleared above, so a caller that gets false does not find a body from an
    // earlier request.
    return CopyFormDataSetList(formData, encType, codePage) && formData &&
           BuildMultipartFormData(*formData, codePage, aBody, aContentType);
}

bool TResourceElement::BuildFormBody(const TFormDataSetList& aFormData, const TContentType* aEncType,
                                     int32_t aCodePage, QByteArray& aBody, QString& aContentType) {
    // A missing encoding type counts as multipart. A type other than multipart/form-data,
    // text/plain for one, is sent URL-encoded.
    if (aEncType == nullptr ||
        aEncType->AsString().compare(u"multipart/form-data"_s, Qt::CaseInsensitive) == 0)
        return BuildMultipartFormData(aFormData, aCodePage, aBody, aContentType);
    // The encoded text holds only ASCII characters.
    aBody = FormURLEncoded(aFormData, aCodePage).toLatin1();
    aContentType = u"application/x-www-form-urlencoded"_s;
    return true;
}

bool TResourceElement::BuildMultipartFormData(const TFormDataSetList& aFormData, int32_t aCodePage,
                                              QByteArray& aBody, QString& aContentType) {
    aBody.clear();
    aContentType.clear();
    // A body without parts is not built; the caller gets false and two empty outputs.
    if (aFormData.Count() == 0)
        return false;
    const int32_t codePage = aCodePage;

    // Each part's header lines and contents, before the boundary that separates them is chosen.
    std::vector<std::pair<QByteArray, QByteArray>> parts;
    for (int32_t i = 0; i < aFormData.Count(); ++i) {
        const TFormDataSetItem* item = aFormData.Items[static_cast<size_t>(i)];
        const QByteArray name = FormBytes(DispositionText(item->Name()), codePage);
        const QFileInfo file(item->Value());
        // Tested before isFile(), which is false for an empty path and would turn the field into a
        // plain text part.
        if (item->ValueType() == 1 && item->Value().isEmpty()) {
            // A file field without a chosen file still sends its part, empty and unnamed.
            parts.emplace_back("Content-Disposition: form-data; name=\"" + name +
                                   "\"; filename=\"\"\r\nContent-Type: application/octet-stream\r\n",
                               QByteArray());
            continue;
        }
        if (item->ValueType() == 1 && file.isFile()) {
            QFile source(file.absoluteFilePath());
            if (source.open(QIODevice::ReadOnly)) {
                // suffix() gives the part after the last dot without the dot, which is put back
                // for the lookup: "a.tar.gz" is looked up as ".gz". Without a suffix the lookup
                // gets an empty string.
                const QString suffix = file.suffix();
                const QString type = ExtToContentType(suffix.isEmpty() ? QString() : u'.' + suffix,
                                                      u"application/octet-stream"_s);
                parts.emplace_back("Content-Disposition: form-data; name=\"" + name + "\"; filename=\"" +
                                       FormBytes(DispositionText(file.fileName()), codePage) +
                                       "\"\r\nContent-Type: " + type.toLatin1() + "\r\n",
                                   source.readAll());
                continue;
            }
        }
        // Text parts carry no Content-Type line; their bytes are in the code page passed in.
        parts.emplace_back("Content-Disposition: form-data; name=\"" + name + "\"\r\n",
                           FormBytes(item->Value(), codePage));
    }

    QByteArray boundary;
    // Holds the boundary by reference, so it tests the latest try on each round of the loop below.
    const auto occurs = [&boundary](const std::pair<QByteArray, QByteArray>& aPart) {
        return aPart.first.contains(boundary) || aPart.second.contains(boundary);
    };
    // The receiver splits the body wherever the boundary appears, so a value that happened to
    // contain it would be cut in two. Drawing again until no header or content holds it rules this
    // out.
    do
        boundary = NewFormBoundary();
    while (std::any_of(parts.begin(), parts.end(), occurs));

    // Each header block already ends with a line break, so the one added after it makes the blank
    // line that separates headers from contents. The break after the contents belongs to the next
    // boundary and not to the value.
    for (const auto& [head, contents] : parts)
        aBody += "--" + boundary + "\r\n" + head + "\r\n" + contents + "\r\n";
    // Two hyphens after the boundary end the body. The header value below names the boundary
    // without the two leading hyphens that each line in the body adds.
    aBody += "--" + boundary + "--\r\n";
    aContentType = u"multipart/form-data; boundary="_s + QString::fromLatin1(boundary);
    return true;
}
