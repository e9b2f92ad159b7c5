#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include <QString>

#include "core/StoredPassword.h"
#include "storage/messages/MessageStoreThread.h"
#include "storage/messages/NewsStoreRecords.h"

class TArticle;
class TStoreJobScheduler;

// The news store ("newsgroups.db"): the servers met, each server's group list with the user's
// subscriptions and group settings, the headers and articles of the subscribed groups, the local
// folders with their articles, and the label rules. Public methods run on the caller's thread under
// the store's named mutex; a change of several rows commits whole or not at all. The thread serves
// the group settings, the removal of unsubscribed groups' articles and the periodic checks' registration.
class TNNTPDBThread : public TMessageStoreThread {
public:
    static constexpr uint32_t READY_BIT = 256;

    // Local folder kinds.
    static constexpr int32_t FolderOwn = 0;
    static constexpr int32_t FolderSent = 2;
    static constexpr int32_t FolderDraft = 3;
    static constexpr int32_t FolderTemplate = 4;
    static constexpr int32_t FolderTrash = 5;

    static constexpr int32_t FlagRead = 0x20;

    // The settings word of a group: colour in bits 0-23, minutes in 24-29, announcer type in 30-31.
    struct TGroupSettings {
        uint32_t Color {0};
        int32_t Minutes {0};
        uint8_t AnnType {0};
        bool operator==(const TGroupSettings&) const = default;
    };
    [[nodiscard]] static uint32_t PackSettings(const TGroupSettings& aSettings);
    [[nodiscard]] static TGroupSettings UnpackSettings(uint32_t aWord);

    // aDBPath: DatabasePath(data folder, FileName()).
    TNNTPDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath,
                  TStoredPasswordKeys aKeys);
    ~TNNTPDBThread() override;

    [[nodiscard]] static QString FileName() { return QStringLiteral("newsgroups.db"); }

    // Where the periodic checks are registered; without one nothing is.
    void SetJobScheduler(TStoreJobScheduler* aScheduler);
    // The window that gets the answers of the settings requests that name none.
    void SetResultWindow(plat::HWND aWindow);
    // Registers every subscribed group with minutes above 0 as a periodic check.
    void RegisterPeriodicJobs();

    // Servers. The id of the host's row, made when new; 0 on failure.
    [[nodiscard]] int32_t StoreServer(const QString& aHost, int32_t aPort, const QString& aUsername,
                                      const QString& aPassword);
    [[nodiscard]] bool GetServers(std::vector<TNNTPServerInfo>& aServers);
    [[nodiscard]] bool UpdateServer(int32_t aServerID, int32_t aPort, const QString& aHost,
                                    const QString& aUsername, const QString& aPassword);
    // True when the host's list was stored before; aDate (UTC) 0 otherwise.
    [[nodiscard]] bool GetServerDate(const QString& aHost, TDateTime& aDate);
    // Stores the groups of the host's list received after aPrevDate was read and the new list date,
    // in one transaction: both or neither. On success aGroups holds every group of the server, with
    // ids, sorted by name. False, with nothing changed, when the stored date moved meanwhile.
    [[nodiscard]] bool UpdateServerDate(const QString& aHost, TDateTime aPrevDate,
                                        std::vector<TNewsgroupInfo>& aGroups);

    // Newsgroups. -1 unknown group; 0 for a server id not above 0 or a refused call.
    [[nodiscard]] int32_t GetNewsgroupID(int32_t aServerID, const QString& aNewsgroup);
    // By host and name: -1 when either is unknown.
    [[nodiscard]] int32_t FindNewsgroup(const QString& aHost, const QString& aNewsgroup);
    // UTC; 0 when unknown.
    [[nodiscard]] TDateTime GetNewsgroupDate(int32_t aNewsgroupID);
    [[nodiscard]] bool SetNewsgroupDate(int32_t aNewsgroupID, TDateTime aDate);
    // Unsubscribing with aDeleteMsg removes the group's articles in the same transaction.
    [[nodiscard]] bool SetNewsgroupSubscribed(int32_t aNewsgroupID, bool aSubscribed, bool aDeleteMsg);
    // Ordered by host, then group; false (aSubscriptions untouched) when none is subscribed.
    [[nodiscard]] bool GetNewsgroupSubscription(std::vector<TNNTPSubscriptionInfo>& aSubscriptions);
    // The subscribed groups; true when there is at least one.
    [[nodiscard]] bool GetSubscriptionList(std::vector<TNewsgroupInfo>& aGroups);
    // The group's connection data, the password in plain text; false for an unknown group.
    [[nodiscard]] bool GetNewsgroupInfo(int32_t aNewsgroupID, TNNTPServerInfo& aServer, QString& aName,
                                        uint32_t& aColor, uint8_t& aAnnType);
    [[nodiscard]] bool GetGroupSettings(int32_t aNewsgroupID, TGroupSettings& aSettings);
    // Also registers (or, with minutes 0, removes) the group's periodic check.
    [[nodiscard]] bool SetGroupSettings(int32_t aNewsgroupID, const TGroupSettings& aSettings);

    // Headers. Stores the used entries aMin..aMax numbered above aMaxArt, labelled by the rules,
    // in one transaction: the whole batch or none of it.
    [[nodiscard]] bool StoreHeaders(int32_t aNewsgroupID, std::vector<TNNTPArticleHeader>& aHeaders,
                                    int64_t aMin, int64_t aMax, int64_t aMaxArt);
    // aOrder: subject bits 4-5, sender 2-3, date 0-1 (1 ascending, 2 descending).
    [[nodiscard]] bool GetHeaders(int32_t aNewsgroupID, std::vector<TNNTPArticleHeader>& aHeaders,
                                  int32_t aOrder);
    [[nodiscard]] bool GetHeader(int32_t aNewsgroupID, const QString& aMessageID,
                                 TNNTPArticleHeader& aHeader);
    [[nodiscard]] int64_t MaxArticleNumber(int32_t aNewsgroupID);

    // Articles: a body is stored only over its header.
    [[nodiscard]] bool StoreArticle(int32_t aNewsgroupID, const QString& aMessageID, const TArticle& aArticle,
                                    int32_t aFlags);
    [[nodiscard]] bool GetArticle(int32_t aNewsgroupID, const QString& aMessageID, TArticle& aArticle);
    [[nodiscard]] bool SetArticleRead(int32_t aNewsgroupID, const QString& aMessageID, bool aRead);

    // Deletions: below an article number (0: every article), before a date, of unsubscribed groups.
    [[nodiscard]] bool DeleteArticles(int32_t aNewsgroupID, int64_t aArtNumber = 0);
    [[nodiscard]] bool DeleteArticlesByDate(int32_t aNewsgroupID, TDateTime aDate);
    [[nodiscard]] bool DeleteUnsubsArticles();

    // Local folders.
    [[nodiscard]] bool GetLocalFolders(std::vector<TNNTPLocalFolderInfo>& aFolders);
    // -1 when there is none of that kind.
    [[nodiscard]] int32_t GetFolderID(int32_t aFolderFlag);
    [[nodiscard]] bool AddLocalFolder(int32_t aParentFolderID, const QString& aName);
    [[nodiscard]] bool RenameFolder(int32_t aFolderID, const QString& aName);
    // Refuses a destination inside the folder's own subtree.
    [[nodiscard]] bool MoveFolder(int32_t aFolderID, int32_t aDestFolderID);
    [[nodiscard]] bool TrashLocalFolder(int32_t aFolderID);
    [[nodiscard]] bool DeleteLocalFolder(int32_t aFolderID);
    // Deletes what the trash holds; the trash stays.
    [[nodiscard]] bool EmptyTrash();
    [[nodiscard]] bool FolderHasFlagParent(int32_t aFolderID, int32_t aParentFlag);
    [[nodiscard]] bool MessageHasFlagParent(int32_t aMessageID, int32_t aParentFlag);

    // Local articles; a selection given replaces the single id.
    [[nodiscard]] bool InsertLocalArticle(const TArticle& aArticle, int32_t aFolderID, int32_t aSignatureID,
                                          int32_t aFlags, const QString& aURI, int32_t* aNewID = nullptr);
    [[nodiscard]] bool UpdateLocalArticle(const TArticle& aArticle, int32_t aArticleID, int32_t aFolderID,
                                          int32_t aSignatureID, int32_t aFlags, const QString& aURI);
    [[nodiscard]] bool GetLocalArticle(int32_t aID, TArticle& aArticle, int32_t& aSignatureID,
                                       int32_t& aFlags, QString& aURI);
    [[nodiscard]] bool MoveLocalArticle(int32_t aArticleID, int32_t aFolderID,
                                        const std::vector<int32_t>& aSelection);
    [[nodiscard]] bool TrashLocalArticle(int32_t aArticleID, const std::vector<int32_t>& aSelection);
    [[nodiscard]] bool DelLocalArticle(int32_t aID, const std::vector<int32_t>& aSelection);
    [[nodiscard]] bool SetLocalArticleRead(int32_t aArticleID, bool aRead);
    [[nodiscard]] bool GetLocalArtHeaders(int32_t aFolderID, int32_t aOrder,
                                          std::vector<TNNTPArticleHeader>& aHeaders);

    // Labels: sixteen rules, written whole or not at all.
    [[nodiscard]] bool GetArtFlags(TArticlesFlagsCfgArray& aRules);
    [[nodiscard]] bool SetArtFlags(const TArticlesFlagsCfgArray& aRules);
    // XORs aFlags into every selected article's flags, in one transaction: all of them or none.
    [[nodiscard]] bool ToggleMessageFlags(int32_t aFlags, const std::vector<int32_t>& aSelection,
                                          bool aLocalFolder);

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    [[nodiscard]] bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    bool HandleRequest(const plat::MSG& aMsg) override;

private:
    [[nodiscard]] int32_t ServerIDOf(const QString& aHost);
    [[nodiscard]] int32_t ArticleRowID(int32_t aNewsgroupID, const QString& aMessageID);
    [[nodiscard]] int32_t FolderOfKind(int32_t aFolderFlag);
    [[nodiscard]] bool IsBelow(int32_t aFolderID, int32_t aAncestorID);
    [[nodiscard]] bool ReadGroups(const QString& aSQL, const std::vector<TValue>& aValues,
                                  std::vector<TNewsgroupInfo>& aGroups);
    [[nodiscard]] bool ListHeaders(const QString& aSQL, int64_t aKey, const QString& aCountSQL,
                                   std::vector<TNNTPArticleHeader>& aHeaders, bool aLocal);
    [[nodiscard]] bool MoveLocalRows(const std::vector<int32_t>& aIDs, int32_t aFolderID);
    // Posts to aAnswerTo, or to the result window when it is 0.
    void Reply(plat::HWND aAnswerTo, plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;

    TStoredPasswordKeys FKeys;
    std::atomic<TStoreJobScheduler*> FScheduler {nullptr};
    std::atomic<plat::HWND> FResultWindow {0};
};
