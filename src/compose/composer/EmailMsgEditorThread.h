#pragma once

#include <memory>

#include "compose/composer/ComposerWorkerPanel.h"
#include "compose/composer/MsgEditorThread.h"
#include "core/MessageConfigRecords.h"

class TArticle;

// The mail composer's worker: it reads the stored message a composer opens with, hands the message
// to the hub for the sender account's outgoing server, keeps the copy in the account's Sent folder
// once the server took it (a sent draft then leaves the Draft folder), and keeps drafts in the
// account's Draft folder.
class TEmailMsgEditorThread final : public TMsgEditorThread {
public:
    using TMsgEditorThread::TMsgEditorThread;
    ~TEmailMsgEditorThread() override;

protected:
    bool Handle(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;
    [[nodiscard]] bool BuildMessage(const TArticleInfo& aInfo, TArticle& aMessage) const override;
    [[nodiscard]] bool KeepIn(int32_t aFolder, const TComposerOutgoing& aOutgoing, const TArticle& aMessage,
                              int32_t& aID) override;
    [[nodiscard]] bool IsStoredDraft(int32_t aID) override;

private:
    void DoSend();
    void DoSent(uint32_t aRequestID);
    // Reads the stored message the composer opens with.
    void DoOpenMessage(int32_t aMessageID);

    // What was sent, for its copy in Sent.
    TComposerOutgoing FSending;
    std::unique_ptr<TArticle> FSentMessage;
    // The sending account's label rules, for its copy in Sent.
    TArticlesFlagsCfgArray FSentLabelRules;
};
