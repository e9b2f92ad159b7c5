#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include <QString>

#include "storage/messages/FeedStoreRecords.h"
#include "storage/messages/MessageStoreThread.h"

class TStoreJobScheduler;

// The feed store ("feeds.db"): the folder tree under one root, the subscriptions with their periodic
// update jobs, the items downloaded (each page kept compressed) and the label rules. Public methods
// run on the caller's thread under the store's named mutex; the thread saves the subscription the
// feed editor hands over and registers the update jobs.
class TFeedsDBThread : public TMessageStoreThread {
public:
    static constexpr uint32_t READY_BIT = 4096;
    static constexpr int32_t FlagRead = 0x20;
    static constexpr int DescriptionLimit = 160;

    // aRootName names the root folder of a new file (the translated "Subscriptions").
    TFeedsDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath, QString aRootName);
    ~TFeedsDBThread() override;

    [[nodiscard]] static QString FileName() { return QStringLiteral("feeds.db"); }
    // The oldest item date (UTC) the setting keeps: 1-6 hours (24, 48, 72, 168, 336, 504), 7-11
    // calendar months (1, 2, 3, 6, 12) before aNow; 0, keeping everything, for any other setting.
    [[nodiscard]] static TDateTime AutoDeleteHorizon(uint32_t aAutoDelete, TDateTime aNow);

    // Where the update jobs are registered; without one nothing is.
    void SetJobScheduler(TStoreJobScheduler* aScheduler);
    // Registers every subscription with an address and minutes above 0.
    void RegisterPeriodicJobs();
    // The subscription the next save request takes.
    void SetFeedSubscription(const TFeedSubscription& aSubscription);

    // Folders.
    [[nodiscard]] bool GetAllFolders(TFeedFolder& aRoot, bool aGetSubscriptions);
    // Adds the tree as a new folder below the root, in one transaction, and registers the update
    // jobs of the stored subscriptions.
    [[nodiscard]] bool SetAllFolders(TFeedFolder& aFolder);
    [[nodiscard]] bool AddFolder(const QString& aName, int32_t aParentID);
    [[nodiscard]] bool EditFolder(const QString& aName, int32_t aID);
    // Refuses the root and a destination inside the folder's own subtree.
    [[nodiscard]] bool MoveFolder(int32_t aID, int32_t aDestFolderID);
    [[nodiscard]] bool DeleteFolder(int32_t aID);

    // Subscriptions.
    [[nodiscard]] bool InsertSubsciption(TFeedSubscription& aSubscription);
    [[nodiscard]] bool DeleteFeedSubscription(int32_t aID);
    [[nodiscard]] bool MoveFeed(int32_t aID, int32_t aDestFolderID);
    [[nodiscard]] bool SubscriptionExists(int32_t aID);
    [[nodiscard]] bool GetSubscriptionInfo(QString& aURI, QString& aName, uint8_t& aType, uint32_t& aColor,
                                           int32_t aID);
    [[nodiscard]] bool GetFeedSubscriptions(std::vector<TFeedSubscription>& aSubscriptions);
    [[nodiscard]] bool SaveSubscription(TFeedSubscription& aSubscription);

    // Items: those of one subscription whose hash it does not hold and not older than aHorizon (0:
    // any age) are stored, in one transaction; aNewItems counts them.
    [[nodiscard]] bool InsertFeedItemList(const std::vector<TStoredFeedItem>& aItems, int32_t& aNewItems,
                                          TDateTime aHorizon);
    // Headers only; aOrder: title bits 4-5, description 2-3, date 0-1 (1 ascending, 2 descending).
    [[nodiscard]] bool GetFeedItems(std::vector<TStoredFeedItem>& aItems, int32_t aSubscriptionID,
                                    int32_t aOrder);
    // The page; showing it marks the item read.
    [[nodiscard]] bool GetFeedItemContent(QString& aContent, int32_t aID);
    // XORs aFlags into every selected item, in one transaction: all of them or none.
    [[nodiscard]] bool ToggleMessageFlags(int32_t aFlags, const std::vector<int32_t>& aSelection);
    [[nodiscard]] bool DeleteItems(const std::vector<int32_t>& aSelection);
    [[nodiscard]] bool AutoDeleteItems(uint32_t aAutoDelete);

    // Labels: sixteen rules, written whole or not at all.
    [[nodiscard]] bool GetArtFlags(TArticlesFlagsCfgArray& aRules);
    [[nodiscard]] bool SetArtFlags(const TArticlesFlagsCfgArray& aRules);

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    [[nodiscard]] bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    bool HandleRequest(const plat::MSG& aMsg) override;

private:
    [[nodiscard]] int32_t InsertFolderRow(int32_t aParentID, const QString& aName, TDateTime aDate);
    [[nodiscard]] int32_t InsertSubscriptionRow(const TFeedSubscription& aSubscription);
    [[nodiscard]] bool ReadFolderRow(const QString& aSQL, int64_t aKey, TFeedFolder& aFolder);
    [[nodiscard]] bool LoadContents(TFeedFolder& aFolder, bool aGetSubscriptions);
    [[nodiscard]] bool InsertSubtree(TFeedFolder& aFolder);
    [[nodiscard]] bool IsBelow(int32_t aFolderID, int32_t aAncestorID);
    // Removes the second and later copies of an item and adds the key that keeps them out.
    [[nodiscard]] bool KeepEachItemOnce();
    [[nodiscard]] bool WriteItemFlags(int32_t aID, int64_t aFlags);
    [[nodiscard]] int64_t ReadItemFlags(int32_t aID);
    void RegisterJob(const TFeedSubscription& aSubscription);

    QString FRootName;
    std::atomic<TStoreJobScheduler*> FScheduler {nullptr};
    std::mutex FFeedSubscriptionLock;
    TFeedSubscription FFeedSubscription;
};
