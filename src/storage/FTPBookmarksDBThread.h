#pragma once

#include <memory>

#include <QString>

#include "storage/FTPBookmark.h"
#include "storage/ServerBookmarksDBThread.h"

// The store of FTP bookmarks in "ftpbookmarks.db": the tree of FTP servers with every connection
// setting. A new file is seeded with public anonymous FTP archives.
class TFTPBookmarksDBThread final : public TServerBookmarkStore<TFTPBookmark> {
public:
    static constexpr uint32_t READY_BIT = 0x20;

    // aDBPath: DatabasePath(data folder, FileName()).
    TFTPBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath);

    [[nodiscard]] static QString FileName() { return QStringLiteral("ftpbookmarks.db"); }

private:
    void BindColumns(TRowBinder& aRow, const TFTPBookmark& aBookmark,
                     std::optional<int32_t> aNewParentID) const override;
    void ReadColumns(TRowReader& aRow, TFTPBookmark& aBookmark) const override;
    [[nodiscard]] bool SeedTable() override;
    [[nodiscard]] bool BringTableUpToDate() override;
    // The columns an older table lacks, in table order.
    static void BindLaterColumns(TRowBinder& aRow, const TFTPBookmark& aBookmark);
};
