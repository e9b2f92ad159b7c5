/*
 * Holds one download's state and turns stop, cancel, pause and resume into calls on whichever side
 * does the fetching: the worker in Thread for an own download, the callback in CEFCallBack for one
 * of the web engine. SetStatus moves the status, Downloading and Completed together under one
 * lock. Cancelling an own download only signals its worker; StopThread, which the destructor runs,
 * also waits for the worker and frees it.
 */
#include "broker/downloads/FileDownloaderThreadListItem.h"

#include "broker/downloads/CEFDownloadCallback.h"
#include "broker/downloads/FileDownloaderChildThread.h"

TFileDownloaderThreadListItem::TFileDownloaderThreadListItem() = default;

TFileDownloaderThreadListItem::~TFileDownloaderThreadListItem() {
    StopThread();
}

int32_t TFileDownloaderThreadListItem::Status() const {
    const std::lock_guard lock(StatusCS);
    return FStatus;
}

void TFileDownloaderThreadListItem::SetStatus(int32_t aValue) {
    const std::lock_guard lock(StatusCS);
    // Only the step out of an active status counts: DOWNLOADING (1) to FINISHED (3) sets
    // FCompleted, FAILED (4) to FINISHED does not.
    if (FStatus < FINISHED && aValue == FINISHED)
        FCompleted = true;
    FStatus = aValue;
    if (aValue > WAITING)
        FDownloading = false;
}

bool TFileDownloaderThreadListItem::Downloading() const {
    const std::lock_guard lock(StatusCS);
    return FDownloading;
}

bool TFileDownloaderThreadListItem::Completed() const {
    const std::lock_guard lock(StatusCS);
    return FCompleted;
}

void TFileDownloaderThreadListItem::StopAndDisconnect() {
    if (!Thread)
        return;
    Thread->StopDownload();
    Thread->Terminate();
}

void TFileDownloaderThreadListItem::StopThread() {
    if (IsEngineDownload() && CEFCallBack) {
        CEFCallBack->Cancel();
        CEFCallBack.reset();
    }
    if (!Thread)
        return;
    StopAndDisconnect();
    // Waiting comes before the reset so that the thread cannot run on in a freed object.
    static_cast<void>(Thread->WaitFor());
    Thread.reset();
}

void TFileDownloaderThreadListItem::CopyLastErrorMessage() {
    if (ItemType != OWN_WORKER || !Thread)
        return;
    FLastErrorMessage = Thread->LastErrorMessage();
    const QString path = Thread->Path();
    // An empty path keeps the target recorded earlier. "/home/a/b.pdf" gives the name "b.pdf";
    // without a slash the index is -1 and the whole path is the name.
    if (!path.isEmpty() && path != FullPath) {
        FullPath = path;
        FileName = path.mid(path.lastIndexOf(u'/') + 1);
    }
}

void TFileDownloaderThreadListItem::Cancel() {
    if (ItemType == OWN_WORKER) {
        StopAndDisconnect();
        return;
    }
    if (!CEFCallBack)
        return;
    CEFCallBack->Cancel();
    CEFCallBack.reset();
    SetStatus(CANCELLED);
}

void TFileDownloaderThreadListItem::Pause() {
    if (!IsEngineDownload() || !CEFCallBack)
        return;
    CEFCallBack->Pause();
    SetDownloading(false);
}

void TFileDownloaderThreadListItem::Resume() {
    if (!IsEngineDownload() || !CEFCallBack)
        return;
    CEFCallBack->Resume();
    SetDownloading(true);
}

void TFileDownloaderThreadListItem::SetDownloading(bool aValue) {
    const std::lock_guard lock(StatusCS);
    FDownloading = aValue;
}

bool TFileDownloaderThreadListItem::CheckURL(const QString& aURL) const {
    // CEFOriginalURI can be empty, and an empty aURL would match it without the first test.
    return !aURL.isEmpty() && (URI == aURL || CEFOriginalURI == aURL);
}

TDownloaderThreadInfo TFileDownloaderThreadListItem::Info() const {
    TDownloaderThreadInfo info;
    info.WorkCount = WorkCount;
    info.WorkCountMax = WorkCountMax;
    info.URI = URI;
    info.FileName = FileName;
    info.FullPath = FullPath;
    info.Directory = Directory;
    info.LastError = FLastErrorMessage;
    info.ThreadCounter = ThreadCounter;
    info.StartTime = StartTime;
    info.Status = Status();
    info.ItemType = ItemType;
    info.CEFSpeed = CEFSpeed;
    info.Downloading = Downloading();
    return info;
}
