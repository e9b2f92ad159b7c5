#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>

#include "core/CriticalSectionWrapper.h"
#include "core/text/DateTime.h"
#include "storage/BookmarkACData.h"
#include "storage/CommonBookmarksDBThread.h"
#include "storage/FavIconItem.h"

class TBookmark;
class TBookmarkList;
class TSpeedDialItem;

// The store of web bookmarks in "bookmarks.db": the bookmark tree with the favicons of bookmarked
// pages (kept in the file's cache table under the hash of the favicon's address), the speed-dial
// tiles, and the auto-complete search of the address bar.
class TBookmarksDBThread : public TCommonBookmarksDBThread {
public:
    static constexpr uint32_t READY_BIT = 0x10;

    // The speed dial as the store and its callers exchange it; empty means no tiles.
    using TSpeedDialList = std::vector<std::unique_ptr<TSpeedDialItem>>;

    // The interface texts a new file is seeded with; the hub sets them in the user's language.
    struct TSeedTexts {
        QString Shopping = QStringLiteral("Shopping");
        QString SearchEngines = QStringLiteral("Search engines");
        QString Forum = QStringLiteral("Forum");
        QString Help = QStringLiteral("Help");
    };

    // aDBPath: DatabasePath(data folder, FileName()).
    TBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath);
    ~TBookmarksDBThread() override;

    [[nodiscard]] static QString FileName() { return QStringLiteral("bookmarks.db"); }

    // Before Start.
    void SetSeedTexts(const TSeedTexts& aTexts) { FSeedTexts = aTexts; }

    // Queues a new bookmark, written by the store thread after its siblings. An empty name takes the
    // address; a negative parent stands for the root; an empty address queues nothing.
    void StoreBookmark(const QString& aURI, const QString& aName, int32_t aType, int32_t aParentID,
                       int32_t aPosition, uint64_t aHash, TDateTime aLastModified);
    // Adds a bookmark at the end of its folder on the caller's thread; sets its FID and FPosition.
    [[nodiscard]] bool InsertBookmark(TBookmark& aBookmark);
    // Renames the row aBookmark.FID on the caller's thread.
    [[nodiscard]] bool UpdateBookmarkName(const TBookmark& aBookmark);
    // Appends the root and every folder, in parent and position order; the caller owns them.
    [[nodiscard]] bool SelectAllFolders(TBookmarkList& aBookmarkList);
    // Whether a row has exactly this address (letter case and trailing slashes count).
    [[nodiscard]] bool CheckURI(const QString& aURI);

    // Replaces the store's tiles by copies of aSrcList, written over the table by BMM_SAVE_SPEEDDIAL.
    // Pictures that reached the table after the caller last copied the tiles out are kept: a stale
    // copy never brings an older picture back.
    [[nodiscard]] bool CopyFromSpeedDial(const TSpeedDialList& aSrcList);
    // Replaces aDstList by copies of the store's tiles.
    [[nodiscard]] bool CopyToSpeedDial(TSpeedDialList& aDstList);
    // Writes a BMP picture into every tile whose address equals either address, on the caller's
    // thread; false for an empty picture.
    [[nodiscard]] bool UpdateFavIcon(const QString& aCurrentURI, const QString& aInitialURI,
                                     const QByteArray& aFavIcon);
    [[nodiscard]] bool UpdateSnapshot(const QString& aCurrentURI, const QString& aInitialURI,
                                      const QByteArray& aSnapshot);

    // Queues the link between a page address and the hash of its favicon's address; one
    // BMM_SAVE_FAVICON_LINKS writes every link queued before the store thread takes it.
    void UpdateFavIconHash(const QString& aURI, uint64_t aHash);
    // Takes a new auto-complete request (its id and text); the previous matches go.
    [[nodiscard]] bool CopyFromACData(const TBookmarkACData& aSrcACData);
    // Replaces the caller's matches by copies of the store's, when the ids agree.
    [[nodiscard]] bool CopyToACData(TBookmarkACData& aDstACData);

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    [[nodiscard]] bool OpenDatabase(bool aCheckIntegrity) override;
    [[nodiscard]] bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    bool HandleRequest(const plat::MSG& aMsg) override;

    [[nodiscard]] const TStatements& Statements() const override;
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override;
    [[nodiscard]] int BindBookmark(const TSQLiteStatement& aStatement, const TCommonBookmark& aBookmark,
                                   std::optional<int32_t> aNewParentID) const override;
    [[nodiscard]] std::unique_ptr<TCommonBookmark>
    ReadBookmark(const TSQLiteStatement& aStatement) const override;
    [[nodiscard]] bool UpdateNeedsContent() const override { return false; }
    [[nodiscard]] bool EmptyFolderIsFound() const override { return true; }

private:
    enum class TPicture { FavIcon, Snapshot };
    // Pictures written by UpdateFavIcon or UpdateSnapshot since the hub last copied the tiles out.
    struct TNewerPictures {
        QByteArray FavIcon;
        QByteArray Snapshot;
    };

    [[nodiscard]] bool CreateBookmarksTable();
    [[nodiscard]] bool SeedBookmarks();
    [[nodiscard]] bool CreateSpeedDialTable();
    [[nodiscard]] bool SeedSpeedDial();
    [[nodiscard]] bool InsertSpeedDialRow(const TSpeedDialItem& aItem, bool aUseTransaction);
    bool LoadSpeedDial(plat::HWND aHandle);
    [[nodiscard]] bool SaveSpeedDial();
    [[nodiscard]] bool UpdatePicture(TPicture aPicture, const QString& aCurrentURI,
                                     const QString& aInitialURI, const QByteArray& aBitmap);
    // Puts the newer pictures into the tiles of aList. Under SpeedDialCS.
    void ApplyNewerPictures(TSpeedDialList& aList) const;
    [[nodiscard]] bool SaveFavIconLinks();
    [[nodiscard]] bool SearchAutoComplete(int32_t aSearchID, bool& aFound);
    [[nodiscard]] bool RunAutoCompleteQuery();
    // What the file has been through, as far as a search can tell: equal stamps, unchanged rows.
    struct TChangeStamp {
        int64_t Changes = 0;
        int64_t DataVersion = 0;
        bool operator==(const TChangeStamp&) const = default;
    };
    // The last search that ran to its end, and the file as it was when it started.
    struct TLastSearch {
        QString Text;
        TChangeStamp Stamp;
    };
    [[nodiscard]] std::optional<TChangeStamp> ReadChangeStamp() const;
    // Fills the matches from the last search's, when the text holds the last one and the file is
    // unchanged; false when the table must be searched.
    [[nodiscard]] bool NarrowLastMatches(const TChangeStamp& aStamp);
    // The last matches not taken go to the spare objects.
    void SpareLastMatches();
    // False when the search stopped before the last row.
    [[nodiscard]] bool SearchTable();
    // Fills every field of aBookmark from the row the statement stands on.
    void ReadRow(const TSQLiteStatement& aStatement, TBookmark& aBookmark) const;

    TSeedTexts FSeedTexts;
    TCriticalSectionWrapper FavIconCS;
    TCriticalSectionWrapper ACDataCS;
    TCriticalSectionWrapper HasPendingFavIconsCS;
    TCriticalSectionWrapper SpeedDialCS;
    TSpeedDialList FSpeedDialList;
    // By tile address.
    QHash<QString, TNewerPictures> FNewerPictures;
    std::vector<TFavIconItem> FFavIconList;
    TBookmarkACData FACData;
    // The objects of matches that a new request replaced, for the next search to refill. Under
    // ACDataCS.
    std::vector<std::unique_ptr<TBookmark>> FSpareMatches;
    // The last search's matches once a new request took them from the list, in their order. Under
    // ACDataCS.
    std::vector<std::unique_ptr<TBookmark>> FLastMatches;
    std::optional<TLastSearch> FLastSearch;
    bool FHasPendingFavIcons = false;
};
