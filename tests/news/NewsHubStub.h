#pragma once

#include <map>
#include <mutex>
#include <vector>

#include <QString>

#include "news/NewsWorkerHub.h"
#include "platform/base/Messages.h"
#include "resources/NNTPArticleResourceElement.h"
#include "resources/NNTPHeadersResourceElement.h"
#include "resources/NNTPListResourceElement.h"
#include "storage/messages/NewsStoreMessages.h"

// A hub and news store in memory for the news worker's tests: it keeps the requests it was handed,
// which the test then answers as the hub's threads would, and the values it was given. The worker
// may call it from its own thread: every call takes the stub's lock, and a test on another thread
// reads and sets the values through Locked().
class TStubHub : public TNewsWorkerHub {
public:
    // The stub, locked against the worker's calls for as long as the view lives (a full expression
    // when used as FHub->Locked()->FHeaders).
    class TLockedView {
    public:
        explicit TLockedView(TStubHub& aHub) : FGuard(aHub.FLock), FHub(aHub) {}
        TStubHub* operator->() const { return &FHub; }

    private:
        std::unique_lock<std::recursive_mutex> FGuard;
        TStubHub& FHub;
    };
    [[nodiscard]] TLockedView Locked() { return TLockedView(*this); }

    uint32_t NextResourceID() override {
        const std::scoped_lock guard(FLock);
        return ++FLastID;
    }
    bool LoadNewsgroups(const QString& aAddress, TNNTPListResourceElement* aRequest,
                        const QDateTime&) override {
        const std::scoped_lock guard(FLock);
        FAddresses.push_back(aAddress);
        aRequest->SetURI(aAddress);
        FLists.push_back(aRequest);
        FLastList = aRequest;
        return FAccept;
    }
    bool LoadHeaders(const QString& aAddress, TNNTPHeadersResourceElement* aRequest, int32_t, bool) override {
        const std::scoped_lock guard(FLock);
        FAddresses.push_back(aAddress);
        aRequest->SetURI(aAddress);
        FHeaders.push_back(aRequest);
        return FAccept;
    }
    bool LoadArticle(const QString& aAddress, TNNTPArticleResourceElement* aRequest, int32_t aID) override {
        const std::scoped_lock guard(FLock);
        FAddresses.push_back(aAddress);
        aRequest->SetURI(aAddress);
        aRequest->SetNewsgroupID(aID);
        FArticles.push_back(aRequest);
        return FAccept;
    }
    void RemoveFromPending(uint32_t aRequestID) override {
        const std::scoped_lock guard(FLock);
        FRemoved.push_back(aRequestID);
    }
    int32_t StoreServer(const QString&, int32_t aPort, const QString&, const QString&) override {
        const std::scoped_lock guard(FLock);
        FStoredPort = aPort;
        ++FServersStored;
        return 1;
    }
    bool UpdateServer(int32_t aServerID, int32_t aPort, const QString&, const QString& aUsername,
                      const QString&) override {
        const std::scoped_lock guard(FLock);
        FUpdatedServer = aServerID;
        FStoredPort = aPort;
        FStoredUsername = aUsername;
        return FStoreWorks;
    }
    bool GetServerDate(const QString&, TDateTime& aDate) override {
        const std::scoped_lock guard(FLock);
        aDate = 0;
        return true;
    }
    bool UpdateServerDate(const QString&, TDateTime, std::vector<TNewsgroupInfo>& aGroups) override {
        const std::scoped_lock guard(FLock);
        for (TNewsgroupInfo& group : aGroups)
            group.FID = ++FLastGroupID;
        return FStoreWorks;
    }
    int32_t FindNewsgroup(const QString&, const QString& aNewsgroup) override {
        const std::scoped_lock guard(FLock);
        return aNewsgroup.isEmpty() ? -1 : 7;
    }
    bool SetSubscribed(int32_t aID, bool aSubscribed) override {
        const std::scoped_lock guard(FLock);
        FSubscribed[aID] = aSubscribed;
        return FStoreWorks;
    }
    bool GetSubscriptions(std::vector<TNNTPSubscriptionInfo>& aSubscriptions) override {
        const std::scoped_lock guard(FLock);
        aSubscriptions = FSubscriptions;
        return FStoreWorks;
    }
    // Answers as the store's thread does, by a posted message.
    bool PostGetGroupSettings(int32_t aID, plat::HWND aAnswerTo) override {
        const std::scoped_lock guard(FLock);
        const auto found = FGroupSettings.find(aID);
        return found == FGroupSettings.end()
                   ? plat::PostMessage(aAnswerTo, NNTPDB_GROUP_SETTINGS, 0, 0)
                   : plat::PostMessage(aAnswerTo, NNTPDB_GROUP_SETTINGS,
                                       TNNTPDBThread::PackSettings(found->second), 1);
    }
    bool PostSetGroupSettings(int32_t aID, const TNNTPDBThread::TGroupSettings& aSettings,
                              plat::HWND aAnswerTo) override {
        const std::scoped_lock guard(FLock);
        if (FStoreWorks)
            FGroupSettings[aID] = aSettings;
        return plat::PostMessage(aAnswerTo, NNTPDB_GROUP_SETTINGS_SET, FStoreWorks ? 1 : 0, 0);
    }
    bool GetFolderHeaders(int32_t aFolderID, int32_t, std::vector<TNNTPArticleHeader>& aHeaders) override {
        const std::scoped_lock guard(FLock);
        const auto found = FFolderHeaders.find(aFolderID);
        if (found == FFolderHeaders.end())
            return false;
        aHeaders = found->second;
        return true;
    }
    bool GetLocalArticle(int32_t aArticleID, TNewsLocalArticle& aArticle) override {
        const std::scoped_lock guard(FLock);
        const auto found = FLocalArticles.find(aArticleID);
        if (found == FLocalArticles.end())
            return false;
        aArticle.Article = found->second;
        aArticle.Flags = 0x80;
        aArticle.Address = QStringLiteral("nntp://news.example.test/local.group");
        return true;
    }
    bool SetLocalArticleRead(int32_t aArticleID) override {
        const std::scoped_lock guard(FLock);
        FReadLocalArticles.push_back(aArticleID);
        return FStoreWorks;
    }
    bool PostDeleteUnsubscribedArticles(plat::HWND aAnswerTo) override {
        const std::scoped_lock guard(FLock);
        return plat::PostMessage(aAnswerTo, NNTPDB_UNSUBSCRIBED_DELETED, FStoreWorks ? 1 : 0, 0);
    }
    bool GetLocalFolders(std::vector<TNNTPLocalFolderInfo>& aFolders) override {
        const std::scoped_lock guard(FLock);
        aFolders = FFolders;
        return FStoreWorks;
    }
    bool GetHeaders(int32_t, std::vector<TNNTPArticleHeader>& aHeaders, int32_t) override {
        const std::scoped_lock guard(FLock);
        ++FHeaderReads;
        aHeaders = FStoredHeaders;
        return FStoreWorks;
    }
    bool GetArticle(int32_t, const QString& aMessageID, QByteArray& aArticle) override {
        const std::scoped_lock guard(FLock);
        const auto found = FStoredArticles.find(aMessageID);
        if (found == FStoredArticles.end())
            return false;
        aArticle = found->second;
        return true;
    }
    bool StoreArticle(int32_t, const QString& aMessageID, const QByteArray& aArticle) override {
        const std::scoped_lock guard(FLock);
        FStoredArticles[aMessageID] = aArticle;
        return FStoreWorks;
    }
    bool SetArticleRead(int32_t, const QString& aMessageID) override {
        const std::scoped_lock guard(FLock);
        FRead.push_back(aMessageID);
        return FStoreWorks;
    }
    bool GetLabels(TArticlesFlagsCfgArray& aLabels) override {
        const std::scoped_lock guard(FLock);
        aLabels = FLabels;
        return FStoreWorks;
    }
    bool SetLabels(const TArticlesFlagsCfgArray& aLabels) override {
        const std::scoped_lock guard(FLock);
        if (FStoreWorks)
            FLabels = aLabels;
        return FStoreWorks;
    }
    bool GetSignatures(TSignatureInfoArray& aSignatures) override {
        const std::scoped_lock guard(FLock);
        aSignatures = FSignatures;
        return FStoreWorks;
    }
    bool SetSignatures(const TSignatureInfoArray& aSignatures) override {
        const std::scoped_lock guard(FLock);
        if (FStoreWorks)
            FSignatures = aSignatures;
        return FStoreWorks;
    }
    bool ToggleFlags(int32_t aFlags, const std::vector<int32_t>& aArticleIDs, bool aLocal) override {
        const std::scoped_lock guard(FLock);
        FToggled.push_back({aFlags, aArticleIDs, aLocal});
        return FStoreWorks;
    }

    bool AddLocalFolder(int32_t aParentID, const QString& aName) override {
        const std::scoped_lock guard(FLock);
        return Called(QStringLiteral("add %1 %2").arg(aParentID).arg(aName));
    }
    bool RenameFolder(int32_t aFolderID, const QString& aName) override {
        const std::scoped_lock guard(FLock);
        return Called(QStringLiteral("rename %1 %2").arg(aFolderID).arg(aName));
    }
    bool MoveFolder(int32_t aFolderID, int32_t aParentID) override {
        const std::scoped_lock guard(FLock);
        return Called(QStringLiteral("move folder %1 to %2").arg(aFolderID).arg(aParentID));
    }
    bool TrashLocalFolder(int32_t aFolderID) override {
        const std::scoped_lock guard(FLock);
        return Called(QStringLiteral("trash folder %1").arg(aFolderID));
    }
    bool DeleteLocalFolder(int32_t aFolderID) override {
        const std::scoped_lock guard(FLock);
        return Called(QStringLiteral("delete folder %1").arg(aFolderID));
    }
    bool EmptyTrash() override {
        const std::scoped_lock guard(FLock);
        return Called(QStringLiteral("empty trash"));
    }
    bool MoveLocalArticles(const std::vector<int32_t>& aIDs, int32_t aFolderID) override {
        const std::scoped_lock guard(FLock);
        return Called(QStringLiteral("move %1 to %2").arg(Joined(aIDs)).arg(aFolderID));
    }
    bool TrashLocalArticles(const std::vector<int32_t>& aIDs) override {
        const std::scoped_lock guard(FLock);
        return Called(QStringLiteral("trash %1").arg(Joined(aIDs)));
    }
    bool DeleteLocalArticles(const std::vector<int32_t>& aIDs) override {
        const std::scoped_lock guard(FLock);
        return Called(QStringLiteral("delete %1").arg(Joined(aIDs)));
    }
    bool CopyToFolder(int32_t aNewsgroupID, const std::vector<QString>& aMessageIDs,
                      int32_t aFolderID) override {
        const std::scoped_lock guard(FLock);
        return Called(QStringLiteral("copy %1 of %2 to %3")
                          .arg(QStringList(aMessageIDs.begin(), aMessageIDs.end()).join(u','))
                          .arg(aNewsgroupID)
                          .arg(aFolderID));
    }

private:
    // Called with the lock taken.
    bool Called(const QString& aCall) {
        FCalls.push_back(aCall);
        return FStoreWorks;
    }
    static QString Joined(const std::vector<int32_t>& aIDs) {
        QStringList ids;
        for (const int32_t id : aIDs)
            ids.append(QString::number(id));
        return ids.join(u',');
    }

public:
    struct TToggle {
        int32_t Flags;
        std::vector<int32_t> Articles;
        bool Local;
        bool operator==(const TToggle&) const = default;
    };

    bool FAccept = true;
    bool FStoreWorks = true;
    uint32_t FLastID = 100;
    int32_t FLastGroupID = 0;
    int32_t FStoredPort = -1;
    int FServersStored = 0;
    int32_t FUpdatedServer = 0;
    QString FStoredUsername;
    // The newest list request.
    TNNTPListResourceElement* FLastList = nullptr;
    int32_t FHeaderReads = 0;
    std::vector<QString> FAddresses;
    std::vector<TNNTPListResourceElement*> FLists;
    std::vector<TNNTPHeadersResourceElement*> FHeaders;
    std::vector<TNNTPArticleResourceElement*> FArticles;
    std::vector<uint32_t> FRemoved;
    std::map<int32_t, bool> FSubscribed;
    std::vector<TNNTPSubscriptionInfo> FSubscriptions;
    std::vector<TNNTPArticleHeader> FStoredHeaders;
    std::map<QString, QByteArray> FStoredArticles;
    std::vector<QString> FRead;
    std::map<int32_t, TNNTPDBThread::TGroupSettings> FGroupSettings;
    std::vector<TNNTPLocalFolderInfo> FFolders;
    std::map<int32_t, std::vector<TNNTPArticleHeader>> FFolderHeaders;
    std::map<int32_t, QByteArray> FLocalArticles;
    std::vector<int32_t> FReadLocalArticles;
    TArticlesFlagsCfgArray FLabels;
    TSignatureInfoArray FSignatures;
    std::vector<TToggle> FToggled;
    // The folder and local article changes asked of the store, in words.
    std::vector<QString> FCalls;

private:
    // Recursive: one expression of a test may hold two views.
    std::recursive_mutex FLock;
};
