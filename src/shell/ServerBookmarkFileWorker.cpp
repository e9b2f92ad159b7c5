/*
 * Carries out one import or export of server bookmarks on its own thread. The factories fix the
 * direction and hand over the list, which an export reads and an import fills; Execute runs Read
 * or Write and reduces the outcome to one flag. The list and the flag have no lock, so the owner
 * reads them only after waiting for the thread.
 */
#include "shell/ServerBookmarkFileWorker.h"

#include <exception>

#include <QFile>
#include <QSaveFile>

#include "bookmarks/BookmarkFileNode.h"
#include "shell/ServerBookmarkManager.h"

// The source is held by reference and must outlive the thread.
TServerBookmarkFileWorker::TServerBookmarkFileWorker(const TServerBookmarkManagerSource& aSource,
                                                     bool aImports, const QString& aPath,
                                                     std::unique_ptr<TOwnedBookmarkList> aList)
    : FSource(aSource), FImports(aImports), FPath(aPath), FList(std::move(aList)) {}

std::unique_ptr<TServerBookmarkFileWorker>
TServerBookmarkFileWorker::Import(const TServerBookmarkManagerSource& aSource, const QString& aPath,
                                  const QString& aFolderName) {
    std::unique_ptr<TServerBookmarkFileWorker> worker(
        new TServerBookmarkFileWorker(aSource, true, aPath, std::make_unique<TOwnedBookmarkList>()));
    worker->FFolderName = aFolderName;
    return worker;
}

std::unique_ptr<TServerBookmarkFileWorker>
TServerBookmarkFileWorker::Export(const TServerBookmarkManagerSource& aSource, const QString& aPath,
                                  std::unique_ptr<TOwnedBookmarkList> aTree, int32_t aRootID) {
    std::unique_ptr<TServerBookmarkFileWorker> worker(
        new TServerBookmarkFileWorker(aSource, false, aPath, std::move(aTree)));
    worker->FRootID = aRootID;
    return worker;
}

void TServerBookmarkFileWorker::Execute() {
    try {
        FSucceeded = FImports ? Read() : Write();
    } catch (const std::exception&) {
        FSucceeded = false;
    }
    // A read that fails midway may have filled part of the list, which must not pass for a result.
    if (!FSucceeded && FImports)
        FList->ClearAndFree();
}

bool TServerBookmarkFileWorker::Read() {
    QFile file(FPath);
    if (FPath.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxBookmarkFileSize)
        return false;
    // Bounds the read at one byte over the limit, even if the file has grown since its size was
    // checked.
    const QByteArray bytes = file.read(MaxBookmarkFileSize + 1);
    return !Terminated() && FSource.ReadXBEL(bytes, FFolderName, *FList);
}

bool TServerBookmarkFileWorker::Write() const {
    // The whole document is built in memory before the file is opened.
    const QByteArray bytes = FSource.WriteXBEL(*FList, FRootID);
    if (FPath.isEmpty() || Terminated())
        return false;
    QSaveFile file(FPath);
    // QSaveFile writes to a temporary file that replaces the target only on commit, so a short
    // write ends here with the target untouched.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
