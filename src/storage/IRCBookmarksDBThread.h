#pragma once

#include <memory>

#include <QString>

#include "storage/IRCBookmark.h"
#include "storage/ServerBookmarksDBThread.h"

// The store of IRC bookmarks in "ircbookmarks.db": one folder per network holding its servers, each
// with the identity to use there. A new file is seeded with public networks.
class TIRCBookmarksDBThread final : public TServerBookmarkStore<TIRCBookmark> {
public:
    static constexpr uint32_t READY_BIT = 0x40;

    // aDBPath: DatabasePath(data folder, FileName()).
    TIRCBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath);

    [[nodiscard]] static QString FileName() { return QStringLiteral("ircbookmarks.db"); }

private:
    void BindColumns(TRowBinder& aRow, const TIRCBookmark& aBookmark,
                     std::optional<int32_t> aNewParentID) const override;
    void ReadColumns(TRowReader& aRow, TIRCBookmark& aBookmark) const override;
    [[nodiscard]] bool SeedTable() override;
};
