#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "core/MessageConfigRecords.h"
#include "core/text/DateTime.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/messages/NNTPDBThread.h"
#include "storage/messages/NewsStoreRecords.h"

class TNNTPArticleResourceElement;
class TNNTPHeadersResourceElement;
class TNNTPListResourceElement;

// A local article as the store keeps it: the message, its flags and the newsgroup address it was
// written for.
struct TNewsLocalArticle {
    QByteArray Article;
    int32_t Flags = 0;
    QString Address;
};

// What a news tab's worker needs of the hub: its news requests, which answer the worker's thread
// later, and the news store, whose calls run at once on the worker's thread. Every call answers
// false (0 for an id) when the hub or the store cannot be reached.
class TNewsWorkerHub {
public:
    virtual ~TNewsWorkerHub() = default;

    // Requests. The address carries the login; the request is the caller's, kept until its answer.
    [[nodiscard]] virtual uint32_t NextResourceID() = 0;
    [[nodiscard]] virtual bool LoadNewsgroups(const QString& aAddress, TNNTPListResourceElement* aRequest,
                                              const QDateTime& aListDate) = 0;
    [[nodiscard]] virtual bool LoadHeaders(const QString& aAddress, TNNTPHeadersResourceElement* aRequest,
                                           int32_t aNewsgroupID, bool aRefresh) = 0;
    [[nodiscard]] virtual bool LoadArticle(const QString& aAddress, TNNTPArticleResourceElement* aRequest,
                                           int32_t aNewsgroupID) = 0;
    virtual void RemoveFromPending(uint32_t aRequestID) = 0;

    // Servers: the row of the host, made when new, given the connection values.
    [[nodiscard]] virtual int32_t StoreServer(const QString& aHost, int32_t aPort, const QString& aUsername,
                                              const QString& aPassword) = 0;
    [[nodiscard]] virtual bool UpdateServer(int32_t aServerID, int32_t aPort, const QString& aHost,
                                            const QString& aUsername, const QString& aPassword) = 0;
    // UTC; aDate 0 when the server was never listed.
    [[nodiscard]] virtual bool GetServerDate(const QString& aHost, TDateTime& aDate) = 0;
    // Keeps the newly listed groups; aGroups then holds the server's whole list, sorted by name.
    [[nodiscard]] virtual bool UpdateServerDate(const QString& aHost, TDateTime aPrevDate,
                                                std::vector<TNewsgroupInfo>& aGroups) = 0;

    // Newsgroups: -1 for an unknown one.
    [[nodiscard]] virtual int32_t FindNewsgroup(const QString& aHost, const QString& aNewsgroup) = 0;
    [[nodiscard]] virtual bool SetSubscribed(int32_t aNewsgroupID, bool aSubscribed) = 0;
    // True with an empty list when nothing is subscribed.
    [[nodiscard]] virtual bool GetSubscriptions(std::vector<TNNTPSubscriptionInfo>& aSubscriptions) = 0;
    // A newsgroup's check interval and announcer, read and saved on the store's thread, which answers
    // aAnswerTo with NNTPDB_GROUP_SETTINGS and NNTPDB_GROUP_SETTINGS_SET; saving also (un)registers
    // the group's periodic check. False when the store cannot be asked.
    [[nodiscard]] virtual bool PostGetGroupSettings(int32_t aNewsgroupID, plat::HWND aAnswerTo) = 0;
    [[nodiscard]] virtual bool PostSetGroupSettings(int32_t aNewsgroupID,
                                                    const TNNTPDBThread::TGroupSettings& aSettings,
                                                    plat::HWND aAnswerTo) = 0;
    // Local folders' headers and articles.
    [[nodiscard]] virtual bool GetFolderHeaders(int32_t aFolderID, int32_t aOrder,
                                                std::vector<TNNTPArticleHeader>& aHeaders) = 0;
    [[nodiscard]] virtual bool GetLocalArticle(int32_t aArticleID, TNewsLocalArticle& aArticle) = 0;
    [[nodiscard]] virtual bool SetLocalArticleRead(int32_t aArticleID) = 0;
    // Asks the store to remove the stored articles of every newsgroup not subscribed, on its own
    // thread; it answers aAnswerTo with NNTPDB_UNSUBSCRIBED_DELETED (wParam 1 when done). False when
    // the store cannot be asked.
    [[nodiscard]] virtual bool PostDeleteUnsubscribedArticles(plat::HWND aAnswerTo) = 0;
    [[nodiscard]] virtual bool GetLocalFolders(std::vector<TNNTPLocalFolderInfo>& aFolders) = 0;

    // Headers and articles of a stored group.
    [[nodiscard]] virtual bool GetHeaders(int32_t aNewsgroupID, std::vector<TNNTPArticleHeader>& aHeaders,
                                          int32_t aOrder) = 0;
    [[nodiscard]] virtual bool GetArticle(int32_t aNewsgroupID, const QString& aMessageID,
                                          QByteArray& aArticle) = 0;
    // Keeps a downloaded article over its header, marked read.
    [[nodiscard]] virtual bool StoreArticle(int32_t aNewsgroupID, const QString& aMessageID,
                                            const QByteArray& aArticle) = 0;
    [[nodiscard]] virtual bool SetArticleRead(int32_t aNewsgroupID, const QString& aMessageID) = 0;

    // Local folders: aParentID 0 is the top level. A folder deleted goes with what it holds.
    [[nodiscard]] virtual bool AddLocalFolder(int32_t aParentID, const QString& aName) = 0;
    [[nodiscard]] virtual bool RenameFolder(int32_t aFolderID, const QString& aName) = 0;
    // Refused below the folder itself.
    [[nodiscard]] virtual bool MoveFolder(int32_t aFolderID, int32_t aParentID) = 0;
    [[nodiscard]] virtual bool TrashLocalFolder(int32_t aFolderID) = 0;
    [[nodiscard]] virtual bool DeleteLocalFolder(int32_t aFolderID) = 0;
    [[nodiscard]] virtual bool EmptyTrash() = 0;
    // Local articles by their store ids, all or none; false for none given.
    [[nodiscard]] virtual bool MoveLocalArticles(const std::vector<int32_t>& aArticleIDs,
                                                 int32_t aFolderID) = 0;
    [[nodiscard]] virtual bool TrashLocalArticles(const std::vector<int32_t>& aArticleIDs) = 0;
    [[nodiscard]] virtual bool DeleteLocalArticles(const std::vector<int32_t>& aArticleIDs) = 0;
    // Copies of the stored articles of a newsgroup into a local folder; false, copying none, when one
    // of them is not stored whole.
    [[nodiscard]] virtual bool CopyToFolder(int32_t aNewsgroupID, const std::vector<QString>& aMessageIDs,
                                            int32_t aFolderID) = 0;

    // The label rules.
    [[nodiscard]] virtual bool GetLabels(TArticlesFlagsCfgArray& aLabels) = 0;
    [[nodiscard]] virtual bool SetLabels(const TArticlesFlagsCfgArray& aLabels) = 0;
    // The program's signatures, read and saved as one list.
    [[nodiscard]] virtual bool GetSignatures(TSignatureInfoArray& aSignatures) = 0;
    [[nodiscard]] virtual bool SetSignatures(const TSignatureInfoArray& aSignatures) = 0;
    // Flips aFlags on every article of aArticleIDs (local articles when aLocal), all or none.
    [[nodiscard]] virtual bool ToggleFlags(int32_t aFlags, const std::vector<int32_t>& aArticleIDs,
                                           bool aLocal) = 0;
};
