#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QList>
#include <QString>

#include "compose/composer/NewsComposerStore.h"
#include "platform/base/WinTypes.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/messages/ArticleInfo.h"
#include "storage/messages/MailAccount.h"

class TArticle;

// The message a composer handed on to its worker, as its controls held it then.
struct TComposerOutgoing {
    TArticleInfo Info;
    // The sender's mail account.
    int32_t AccountID = 0;
    // Counts the hand-ons of one composer, so that the worker keeps each at most once.
    uint32_t Serial = 0;
    // The stored message this one replies to, marked answered once it is sent; 0 for none.
    int32_t RepliedID = 0;
};

// What the sender list and the signature selector offer.
struct TComposerMailSettings {
    std::vector<TMailAccount> Accounts;
    std::vector<TSignatureInfo> Signatures;
};

// The composer as its worker sees it. Each call takes the composer's own lock, so the worker makes
// them from its own thread.
class TComposerWorkerPanel {
public:
    virtual ~TComposerWorkerPanel() = default;

    // Where answers go; 0 while the composer has no window.
    [[nodiscard]] virtual plat::HWND WindowHandle() const = 0;
    // The page the composer's requests belong to.
    [[nodiscard]] virtual int32_t RequestPageID() const = 0;
    // The message last handed on; false when none was.
    [[nodiscard]] virtual bool CopyOutgoing(TComposerOutgoing& aOutgoing) const = 0;
    // The store's id of the message last kept as a draft.
    virtual void SetStoredID(int32_t aID) = 0;
    // The server's answer, shown under the next error.
    virtual void SetWorkerResponse(const QString& aText) = 0;
    // The subscribed groups a news article may go to.
    virtual void SetNewsTargets(const QList<TNewsTarget>& aTargets) = 0;
    // The accounts and signatures the worker read.
    virtual void SetMailSettings(TComposerMailSettings aSettings) = 0;
    // The stored message the composer opens with, and the account of its folder (0 unknown).
    virtual void SetOpenedMessage(std::unique_ptr<TArticle> aMessage, int32_t aAccountID) = 0;
};
