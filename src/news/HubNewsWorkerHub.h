#pragma once

#include "news/NewsWorkerHub.h"

class TDownloadManager;

// A news tab's worker on the program's hub and its news store.
class THubNewsWorkerHub final : public TNewsWorkerHub {
public:
    explicit THubNewsWorkerHub(TDownloadManager& aHub) : FHub(aHub) {}

    [[nodiscard]] uint32_t NextResourceID() override;
    [[nodiscard]] bool LoadNewsgroups(const QString& aAddress, TNNTPListResourceElement* aRequest,
                                      const QDateTime& aListDate) override;
    [[nodiscard]] bool LoadHeaders(const QString& aAddress, TNNTPHeadersResourceElement* aRequest,
                                   int32_t aNewsgroupID, bool aRefresh) override;
    [[nodiscard]] bool LoadArticle(const QString& aAddress, TNNTPArticleResourceElement* aRequest,
                                   int32_t aNewsgroupID) override;
    void RemoveFromPending(uint32_t aRequestID) override;
    [[nodiscard]] int32_t StoreServer(const QString& aHost, int32_t aPort, const QString& aUsername,
                                      const QString& aPassword) override;
    [[nodiscard]] bool UpdateServer(int32_t aServerID, int32_t aPort, const QString& aHost,
                                    const QString& aUsername, const QString& aPassword) override;
    [[nodiscard]] bool GetServerDate(const QString& aHost, TDateTime& aDate) override;
    [[nodiscard]] bool UpdateServerDate(const QString& aHost, TDateTime aPrevDate,
                                        std::vector<TNewsgroupInfo>& aGroups) override;
    [[nodiscard]] int32_t FindNewsgroup(const QString& aHost, const QString& aNewsgroup) override;
    [[nodiscard]] bool SetSubscribed(int32_t aNewsgroupID, bool aSubscribed) override;
    [[nodiscard]] bool GetSubscriptions(std::vector<TNNTPSubscriptionInfo>& aSubscriptions) override;
    [[nodiscard]] bool PostGetGroupSettings(int32_t aNewsgroupID, plat::HWND aAnswerTo) override;
    [[nodiscard]] bool PostSetGroupSettings(int32_t aNewsgroupID,
                                            const TNNTPDBThread::TGroupSettings& aSettings,
                                            plat::HWND aAnswerTo) override;
    [[nodiscard]] bool GetFolderHeaders(int32_t aFolderID, int32_t aOrder,
                                        std::vector<TNNTPArticleHeader>& aHeaders) override;
    [[nodiscard]] bool GetLocalArticle(int32_t aArticleID, TNewsLocalArticle& aArticle) override;
    [[nodiscard]] bool SetLocalArticleRead(int32_t aArticleID) override;
    [[nodiscard]] bool PostDeleteUnsubscribedArticles(plat::HWND aAnswerTo) override;
    [[nodiscard]] bool GetLocalFolders(std::vector<TNNTPLocalFolderInfo>& aFolders) override;
    [[nodiscard]] bool GetHeaders(int32_t aNewsgroupID, std::vector<TNNTPArticleHeader>& aHeaders,
                                  int32_t aOrder) override;
    [[nodiscard]] bool GetArticle(int32_t aNewsgroupID, const QString& aMessageID,
                                  QByteArray& aArticle) override;
    [[nodiscard]] bool StoreArticle(int32_t aNewsgroupID, const QString& aMessageID,
                                    const QByteArray& aArticle) override;
    [[nodiscard]] bool SetArticleRead(int32_t aNewsgroupID, const QString& aMessageID) override;
    [[nodiscard]] bool AddLocalFolder(int32_t aParentID, const QString& aName) override;
    [[nodiscard]] bool RenameFolder(int32_t aFolderID, const QString& aName) override;
    [[nodiscard]] bool MoveFolder(int32_t aFolderID, int32_t aParentID) override;
    [[nodiscard]] bool TrashLocalFolder(int32_t aFolderID) override;
    [[nodiscard]] bool DeleteLocalFolder(int32_t aFolderID) override;
    [[nodiscard]] bool EmptyTrash() override;
    [[nodiscard]] bool MoveLocalArticles(const std::vector<int32_t>& aArticleIDs, int32_t aFolderID) override;
    [[nodiscard]] bool TrashLocalArticles(const std::vector<int32_t>& aArticleIDs) override;
    [[nodiscard]] bool DeleteLocalArticles(const std::vector<int32_t>& aArticleIDs) override;
    [[nodiscard]] bool CopyToFolder(int32_t aNewsgroupID, const std::vector<QString>& aMessageIDs,
                                    int32_t aFolderID) override;
    [[nodiscard]] bool GetLabels(TArticlesFlagsCfgArray& aLabels) override;
    [[nodiscard]] bool SetLabels(const TArticlesFlagsCfgArray& aLabels) override;
    [[nodiscard]] bool GetSignatures(TSignatureInfoArray& aSignatures) override;
    [[nodiscard]] bool SetSignatures(const TSignatureInfoArray& aSignatures) override;
    [[nodiscard]] bool ToggleFlags(int32_t aFlags, const std::vector<int32_t>& aArticleIDs,
                                   bool aLocal) override;

private:
    TDownloadManager& FHub;
};
