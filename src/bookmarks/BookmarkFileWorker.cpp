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
        FSucceeded = false;
    }
    if (!FSucceeded && FJob.Kind == TBookmarkFileJob::TKind::Import)
        FJob.Nodes.clear();
}

bool TBookmarkFileWorker::Import() {
    FJob.Nodes.clear();
    QFile file(FJob.Path);
    if (FJob.Path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxBookmarkFileSize)
        return false;
    const QByteArray bytes = file.read(MaxBookmarkFileSize + 1);
    if (Terminated())
        return false;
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
    }
    if (!nodes)
        return false;
    FJob.Nodes = std::move(*nodes);
    return true;
}

bool TBookmarkFileWorker::Export() const {
    if (FJob.Path.isEmpty() || FJob.Nodes.empty() || FJob.Format == TBookmarkFileFormat::FirefoxJSON)
        return false;
    const QByteArray bytes = FJob.Format == TBookmarkFileFormat::XBEL
                                 ? WriteXBELBookmarks(FJob.Nodes, FJob.RootID)
                                 : WriteNetscapeBookmarks(FJob.Nodes, FJob.RootID);
    if (Terminated())
        return false;
    QSaveFile file(FJob.Path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
