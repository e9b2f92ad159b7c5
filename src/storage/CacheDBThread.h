#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <QStringList>

#include "core/CriticalSectionWrapper.h"
#include "core/text/DateTime.h"
#include "storage/CacheKeySet.h"
#include "storage/CommonCacheDBThread.h"
#include "storage/HistoryData.h"
#include "storage/LastRowType.h"
#include "storage/SQLiteConnection.h"
#include "storage/SQLiteStatement.h"

class TDataFolder;
class TFeedResourceElement;
class TImageResourceElement;
class TResourceElement;
class TStyleResourceElement;
class TTextResourceElement;
class TURI;

// The store of "cache.db": the disk cache of fetched resources, with look-ups that rebuild an
// element from its row and a size limit, and the browsing history.
//
// The file runs with a write-ahead log and normal syncs: a power cut may lose the last writes of a
// cache, never its consistency, and a write costs no sync of its own. Look-ups come from the
// threads that show and fetch pages while the store's thread may be writing, so they read through
// a second connection of their own: under the log it reads the last committed state without the
// file mutex and without meeting the writer's locks, so a look-up never waits for a write or a
// sync. The store's connection stays the only writer. Without a log (a database in memory) look-ups
// use the store's connection under the file mutex.
class TCacheDBThread : public TCommonCacheDBThread {
public:
    static constexpr uint32_t ReadinessBit = 0x8;
    // History requests; wParam is the reply window (0: none).
    static constexpr plat::UINT HISTORY_SELECT_ALL = 0x81C0;
    static constexpr plat::UINT HISTORY_SELECTED = 0x81C1;
    // lParam not 0: delete every visit; 0: delete what the longevity setting no longer keeps.
    static constexpr plat::UINT HISTORY_DELETE_OLD = 0x81C2;
    static constexpr plat::UINT HISTORY_DELETED = 0x81C3;
    static constexpr plat::UINT HISTORY_INSERT = 0x81C4;
    // Reads the hashes of the stored rows anew; posted by the store to itself.
    static constexpr plat::UINT FILL_KEYS = 0x81C5;

    using TClock = std::function<TDateTime()>;

    // aDBPath: DefaultDBPath, or a path of the caller's.
    TCacheDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath);
    ~TCacheDBThread() override;

    [[nodiscard]] static QString DefaultDBPath(const TDataFolder& aDataFolder);

    // The present UTC time of the history rules; UTCNow unless replaced. Set before Start.
    void SetUTCClock(TClock aClock) { FUTCNow = std::move(aClock); }

    // Look-ups on the caller's thread: the element rebuilt from the row of aURI, with a new ID,
    // marked as a cache copy and without an address of its own; the caller owns it. False, with
    // aResource empty, when there is no row for the address or the store is failed or terminating.
    [[nodiscard]] bool GetImageResourceElement(const TURI& aURI,
                                               std::unique_ptr<TImageResourceElement>& aResource);
    [[nodiscard]] bool GetTextResourceElement(const TURI& aURI,
                                              std::unique_ptr<TTextResourceElement>& aResource);
    [[nodiscard]] bool GetStyleResourceElement(const TURI& aURI,
                                               std::unique_ptr<TStyleResourceElement>& aResource);
    [[nodiscard]] bool GetFeedResourceElement(const TURI& aURI,
                                              std::unique_ptr<TFeedResourceElement>& aResource);

    // How many look-ups ran the look-up query; those of an address the store knows it never stored
    // run none.
    [[nodiscard]] uint64_t QueriedLookUps() const { return FQueriedLookUps.load(std::memory_order_relaxed); }
    // How many of them found their row by the number known for the address's hash, without the
    // descent of the address index.
    [[nodiscard]] uint64_t LookUpsByRow() const { return FLookUpsByRow.load(std::memory_order_relaxed); }

    // Queues a visit for the next HISTORY_INSERT. User name and password are never kept.
    void SetHistoryItemInfo(const QString& aURI, const QString& aTitle);
    // Copies the rows of the last query; true when there were any.
    [[nodiscard]] bool CopyToData(THistoryData& aHistoryData);

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    bool HandleRequest(const plat::MSG& aMsg) override;
    [[nodiscard]] bool OpenDatabase(bool aCheckIntegrity) override;
    [[nodiscard]] bool RecreateDatabase() override;
    // Write-ahead log, normal syncs.
    [[nodiscard]] int32_t JournalMode() const override { return 4; }
    [[nodiscard]] int32_t SynchronousMode() const override { return 1; }
    // Each row's hash joins the known ones before the row is written.
    [[nodiscard]] bool WritePendingRows(const TPendingBatch& aBatch) override;
    void TransactionBegun() override;
    void TransactionCommitted() override;

private:
    // Fills the element aMake makes (a callable answering TResourceElement&) from the row of aURI,
    // through the look-up connection when it is open and through the store's own under the file
    // mutex otherwise; false when there is none. aMake runs only once the row is found: most look-ups
    // miss, and they make nothing. A template, not a std::function: the maker's captures would cost
    // an allocation on every look-up.
    template <typename TMake> [[nodiscard]] bool ReadCachedResource(const TURI& aURI, TMake& aMake);
    // Binds a look-up's hash and address, and the row number aRow unless it is NoRow, and steps
    // aStatement: true when it stands on the row. aAddress is bound without a copy: it must outlive
    // the statement's reset.
    [[nodiscard]] bool StepLookUp(const TSQLiteStatement& aStatement, uint64_t aHash, const QString& aAddress,
                                  int64_t aRow) const;
    // Fills the element aMake makes from the row aStatement stands on. aLastType is the type read
    // before on that connection, kept by one reader at a time.
    template <typename TMake>
    [[nodiscard]] bool ReadCachedRow(const TSQLiteStatement& aStatement, TMake& aMake,
                                     TLastRowType& aLastType) const;
    template <typename TElement, typename TMake>
    [[nodiscard]] bool LookUp(const TURI& aURI, std::unique_ptr<TElement>& aResource, TMake aMake);
    [[nodiscard]] uint32_t NewResourceID() const;
    // Opens the look-up connection when the file runs with its log; closed otherwise.
    void OpenLookUpConnection();
    void CloseLookUpConnection();

    // Posts FILL_KEYS unless one is on its way already.
    void AskForKeys();
    void FillKeys();

    void CheckCacheSize();
    [[nodiscard]] bool TrimCache();

    void InsertNextHistoryItem();
    [[nodiscard]] bool PopHistoryItemInfo(QString& aURI, QString& aTitle);
    [[nodiscard]] bool InsertHistoryRow(const QString& aURI, const QString& aTitle, TDateTime aDate);
    bool SelectAllHistory(plat::HWND aHandle);
    bool DeleteOldHistoryItems(plat::HWND aHandle, bool aClearAll);
    [[nodiscard]] bool DeleteHistory(const QString& aSQL, const QString& aCutOff);
    // False when the setting keeps every visit.
    [[nodiscard]] bool HistoryCutOff(int32_t aLongevity, TDateTime& aCutOff) const;

    TCriticalSectionWrapper HistoryDataCS;
    THistoryData FHistoryData;
    QStringList FHistoryURIs;
    QStringList FHistoryTitles;
    TClock FUTCNow;
    // One look-up at a time uses the look-up connection.
    std::mutex FLookUpLock;
    TSQLiteConnection FLookUpDB;
    // The look-up queries on FLookUpDB, by address and by row number, each prepared at its first use.
    TSQLiteStatement FLookUpStatement;
    TSQLiteStatement FLookUpByRowStatement;
    // The last type read through FLookUpDB.
    TLastRowType FLookUpType;
    // Followed while the look-up connection is open: then both connections hold the file open.
    TCacheKeySet FKeys;
    std::atomic<bool> FKeysAsked {false};
    std::atomic<uint64_t> FQueriedLookUps {0};
    std::atomic<uint64_t> FLookUpsByRow {0};
};
