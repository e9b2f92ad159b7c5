#pragma once

#include <memory>

#include <QString>

#include "storage/ServerBookmarksDBThread.h"

class TIRCBookmark;

// The store of IRC bookmarks in "ircbookmarks.db": one folder per network holding its servers, each
// with the identity to use there. A new file is seeded with public networks.
class TIRCBookmarksDBThread : public TServerBookmarksDBThread {
public:
    static constexpr uint32_t READY_BIT = 0x40;

    // aDBPath: DatabasePath(data folder, FileName()).
    TIRCBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath);

    [[nodiscard]] static QString FileName() { return QStringLiteral("ircbookmarks.db"); }

    // Queues a copy of a bookmark with a name and a host; a negative parent stands for the root.
    void StoreBookmark(const TIRCBookmark* aBookmark);

protected:
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override;
    [[nodiscard]] int BindBookmark(const TSQLiteStatement& aStatement, const TCommonBookmark& aBookmark,
                                   std::optional<int32_t> aNewParentID) const override;
    [[nodiscard]] std::unique_ptr<TCommonBookmark>
    ReadBookmark(const TSQLiteStatement& aStatement) const override;

private:
    [[nodiscard]] bool SeedTable() override;
};
