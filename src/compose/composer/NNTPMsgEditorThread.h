#pragma once

#include <memory>

#include "compose/composer/ComposerWorkerPanel.h"
#include "compose/composer/MsgEditorThread.h"

class TArticle;

// The news composer's worker: it reads the subscribed groups, hands the article to the hub for
// its group's server, keeps the copy in the news store's Sent folder once the server took it (a
// posted draft moves there), and keeps drafts in the Draft folder.
class TNNTPMsgEditorThread final : public TMsgEditorThread {
public:
    using TMsgEditorThread::TMsgEditorThread;
    ~TNNTPMsgEditorThread() override;

protected:
    bool Handle(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;
    [[nodiscard]] bool BuildMessage(const TArticleInfo& aInfo, TArticle& aMessage) const override;
    [[nodiscard]] bool KeepIn(int32_t aFolder, const TComposerOutgoing& aOutgoing, const TArticle& aMessage,
                              int32_t& aID) override;
    [[nodiscard]] bool IsStoredDraft(int32_t aID) override;

private:
    void DoLoadNewsgroups();
    void DoPost();
    void DoPosted(uint32_t aRequestID);

    // What was posted, for its copy in Sent.
    TComposerOutgoing FPosting;
    std::unique_ptr<TArticle> FPostedArticle;
};
