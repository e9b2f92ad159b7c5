#pragma once

#include <QByteArray>
#include <QString>

#include "app/ProgramStoreThread.h"
#include "broker/fetch/FetchNewsStore.h"
#include "core/StoredPassword.h"
#include "storage/messages/NNTPDBThread.h"

// The program's news store ("newsgroups.db" of the data folder) as the hub's news fetches file into
// it. Until the store has opened its file (and after it failed to) nothing is stored and every
// look-up finds none.
class TProgramNewsStore final : public TFetchNewsStore {
public:
    TProgramNewsStore(const QString& aPath, const TStoredPasswordKeys& aKeys);

    // The running store, for the news tab; only while Ready().
    [[nodiscard]] bool Ready() const { return FThread.Ready(); }
    [[nodiscard]] TNNTPDBThread& Store() const { return FThread.Store(); }

    [[nodiscard]] int32_t NNTP_StoreServer(const QString& aHost) override;
    [[nodiscard]] int32_t NNTP_GetNewsgroupID(int32_t aServerID, const QString& aGroup) override;
    [[nodiscard]] int64_t NNTP_MaxArticleNumber(int32_t aGroupID) override;
    [[nodiscard]] bool NNTP_DeleteArticles(int32_t aGroupID, int64_t aNumber) override;
    [[nodiscard]] bool NNTP_DeleteArticlesByDate(int32_t aGroupID, const QDateTime& aBefore) override;
    [[nodiscard]] bool NNTP_StoreHeaders(int32_t aGroupID, std::span<const TNNTPHeaderInfo> aHeaders,
                                         int64_t aKnownMax, int64_t aUpper, int64_t aLower) override;
    [[nodiscard]] bool NNTP_SetNewsgroupDate(int32_t aGroupID, const QDateTime& aDate) override;
    // Keeps a downloaded article with its header, read, with the flags of its body.
    [[nodiscard]] bool NNTP_StoreArticle(int32_t aGroupID, const QString& aMessageID,
                                         const QByteArray& aArticle);

private:
    TProgramStoreThread<TNNTPDBThread> FThread;
};
