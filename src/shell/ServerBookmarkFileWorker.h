#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "core/BaseThread.h"
#include "shell/OwnedBookmarkList.h"

class TServerBookmarkManagerSource;

// Reads one XBEL file of server bookmarks, or writes one, off the window's thread, through the
// kind's XBEL form. The owner starts it, waits for it once told that it ended, then reads the
// outcome. An export replaces the file only once it is written whole, so a failed export leaves the
// old file as it was.
class TServerBookmarkFileWorker final : public TBaseThread {
public:
    // Reads aPath into a folder named aFolderName holding the file's folders and servers.
    [[nodiscard]] static std::unique_ptr<TServerBookmarkFileWorker>
    Import(const TServerBookmarkManagerSource& aSource, const QString& aPath, const QString& aFolderName);
    // Writes aTree (sorted by parent, then position) below aRootID to aPath.
    [[nodiscard]] static std::unique_ptr<TServerBookmarkFileWorker>
    Export(const TServerBookmarkManagerSource& aSource, const QString& aPath,
           std::unique_ptr<TOwnedBookmarkList> aTree, int32_t aRootID);

    [[nodiscard]] bool Imports() const { return FImports; }
    [[nodiscard]] const QString& Path() const { return FPath; }
    // Valid once the thread has finished.
    [[nodiscard]] bool Succeeded() const { return FSucceeded; }
    // What an import read, file order; empty after a failure.
    [[nodiscard]] const TBookmarkList& Imported() const { return *FList; }

protected:
    void Execute() override;

private:
    TServerBookmarkFileWorker(const TServerBookmarkManagerSource& aSource, bool aImports,
                              const QString& aPath, std::unique_ptr<TOwnedBookmarkList> aList);
    [[nodiscard]] bool Read();
    [[nodiscard]] bool Write() const;

    const TServerBookmarkManagerSource& FSource;
    const bool FImports;
    const QString FPath;
    QString FFolderName;
    int32_t FRootID = 0;
    std::unique_ptr<TOwnedBookmarkList> FList;
    bool FSucceeded = false;
};
