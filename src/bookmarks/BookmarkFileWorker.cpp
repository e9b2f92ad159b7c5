/*
 * Runs one import or export job on the worker's thread and keeps the outcome in the job itself.
 * Import picks a reader by format and stores its result; Export has a writer build all the bytes
 * in memory before the target is opened. The job and the success flag are written without a lock,
 * so the owner may read them only after the thread has ended.
 */
#include "bookmarks/BookmarkFileWorker.h"

#include <exception>

#include <QFile>
#include <QSaveFile>

#include "bookmarks/FirefoxBookmarkFile.h"
#include "bookmarks/NetscapeBookmarkFile.h"
#include "bookmarks/XBELBookmarkFile.h"

void TBookmarkFileWorker::Execute() {
    try {
        FSucceeded = FJob.Kind == TBookmarkFileJob::TKind::Import ? Import() : Export();
    } catch (const std::exception&) {
        // An exception, such as a failed allocation, counts as a failed job instead of leaving
        // Execute.
        FSucceeded = false;
    }
    if (!FSucceeded && FJob.Kind == TBookmarkFileJob::TKind::Import) {
        FJob.Nodes.clear();
        FJob.SpeedDial.clear();
    }
}

bool TBookmarkFileWorker::Import() {
    FJob.Nodes.clear();
    FJob.SpeedDial.clear();
    QFile file(FJob.Path);
    if (FJob.Path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxBookmarkFileSize)
        return false;
    // One byte over the limit, so that a file that grew after the size check is seen as too large
    // by readers that test the length, not silently cut to fit.
    const QByteArray bytes = file.read(MaxBookmarkFileSize + 1);
    if (Terminated())
        return false;
    if (FJob.Format == TBookmarkFileFormat::SpeedDialXBEL) {
        std::optional<std::vector<TSpeedDialFileEntry>> entries = ReadSpeedDialXBEL(bytes);
        if (entries)
            FJob.SpeedDial = std::move(*entries);
        // Still true after the move: the optional keeps its moved-from vector.
        return entries.has_value();
    }
    std::optional<TBookmarkFileNodes> nodes;
    switch (FJob.Format) {
    case TBookmarkFileFormat::XBEL:
        nodes = ReadXBELBookmarks(bytes, FJob.ImportFolderName);
        break;
    case TBookmarkFileFormat::NetscapeHTML:
        nodes = ReadNetscapeBookmarks(bytes, FJob.ImportFolderName);
        break;
    case TBookmarkFileFormat::FirefoxJSON:
        nodes = ReadFirefoxBookmarks(bytes, FJob.ImportFolderName);
        break;
    case TBookmarkFileFormat::SpeedDialXBEL:
        break;
    }
    if (!nodes)
        return false;
    FJob.Nodes = std::move(*nodes);
    return true;
}

bool TBookmarkFileWorker::Export() const {
    QByteArray bytes;
    switch (FJob.Format) {
    case TBookmarkFileFormat::XBEL:
    case TBookmarkFileFormat::NetscapeHTML:
        // Having nothing to write is a failure, so an existing file is not replaced by an empty
        // one.
        if (FJob.Nodes.empty())
            return false;
        bytes = FJob.Format == TBookmarkFileFormat::XBEL ? WriteXBELBookmarks(FJob.Nodes, FJob.RootID)
                                                         : WriteNetscapeBookmarks(FJob.Nodes, FJob.RootID);
        break;
    case TBookmarkFileFormat::SpeedDialXBEL:
        if (FJob.SpeedDial.empty())
            return false;
        bytes = WriteSpeedDialXBEL(FJob.SpeedDial);
        break;
    case TBookmarkFileFormat::FirefoxJSON:
        return false;
    }
    if (FJob.Path.isEmpty() || Terminated())
        return false;
    QSaveFile file(FJob.Path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
