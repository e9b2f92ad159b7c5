#pragma once

#include <memory>

#include <QString>

#include "storage/CommonBookmarksDBThread.h"

class TFTPBookmark;

// The store of FTP bookmarks in "ftpbookmarks.db": the tree of FTP servers with every connection
// setting. A new file is seeded with public anonymous FTP archives.
class TFTPBookmarksDBThread : public TCommonBookmarksDBThread {
public:
    static constexpr uint32_t READY_BIT = 0x20;

    // aDBPath: DatabasePath(data folder, FileName()).
    TFTPBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath);

    [[nodiscard]] static QString FileName() { return QStringLiteral("ftpbookmarks.db"); }

    // Queues a copy of a bookmark with a name and a host; a negative parent stands for the root.
    void StoreBookmark(const TFTPBookmark* aBookmark);

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    [[nodiscard]] bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;

    [[nodiscard]] const TStatements& Statements() const override;
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override;
    [[nodiscard]] int BindBookmark(const TSQLiteStatement& aStatement, const TCommonBookmark& aBookmark,
                                   std::optional<int32_t> aNewParentID) const override;
    [[nodiscard]] std::unique_ptr<TCommonBookmark>
    ReadBookmark(const TSQLiteStatement& aStatement) const override;

private:
    [[nodiscard]] bool UpgradeTable();
    [[nodiscard]] bool SeedTable();
};
