#pragma once

#include <memory>

#include <QString>

#include "storage/ServerBookmarksDBThread.h"

class TFTPBookmark;

// The store of FTP bookmarks in "ftpbookmarks.db": the tree of FTP servers with every connection
// setting. A new file is seeded with public anonymous FTP archives.
class TFTPBookmarksDBThread : public TServerBookmarksDBThread {
public:
    static constexpr uint32_t READY_BIT = 0x20;

    // aDBPath: DatabasePath(data folder, FileName()).
    TFTPBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath);

    [[nodiscard]] static QString FileName() { return QStringLiteral("ftpbookmarks.db"); }

    // Queues a copy of a bookmark with a name and a host; a negative parent stands for the root.
    void StoreBookmark(const TFTPBookmark* aBookmark);

protected:
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override;
    [[nodiscard]] int BindBookmark(const TSQLiteStatement& aStatement, const TCommonBookmark& aBookmark,
                                   std::optional<int32_t> aNewParentID) const override;
    [[nodiscard]] std::unique_ptr<TCommonBookmark>
    ReadBookmark(const TSQLiteStatement& aStatement) const override;

private:
    [[nodiscard]] bool SeedTable() override;
    [[nodiscard]] bool BringTableUpToDate() override;
    // The columns an older table lacks, in table order.
    static void BindLaterColumns(TRowBinder& aRow, const TFTPBookmark& aBookmark);
};
