#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include <QList>

#include "compose/composer/InternetMsgEditorPanel.h"
#include "compose/composer/NewsComposerStore.h"

class QComboBox;
class QLabel;
class TArticle;

// The news composer: the composer's rows begin with the subscribed group the article goes to,
// preselected from the address the tab was opened for. Post builds the article (Newsgroups and,
// for a reply, References), hands it to the hub for that group's server, keeps a copy in the news
// store's Sent folder once the server took it and closes the tab. A draft goes to the Draft
// folder. The subscribed groups, the post and the stores are the work of the composer's worker
// (TNNTPMsgEditorThread).
class TNNTPMsgEditorPanel : public TInternetMsgEditorPanel {
    Q_OBJECT

public:
    explicit TNNTPMsgEditorPanel(QWidget* aParent = nullptr);
    ~TNNTPMsgEditorPanel() override;

    // The group's address ("nntp://host[:port]/group") the article is for.
    void SetURI(const QString& aURI) override;
    // A reply to aArticle (ComposeAction::Reply: "Re: ", quoted, References chained), or a stored
    // draft to edit (ComposeAction::Edit, stored as aArticleID), shown once the accounts are in;
    // false for other actions.
    bool OpenFromArticle(int32_t aAction, const TArticle& aArticle, int32_t aArticleID);
    [[nodiscard]] QList<TNewsTarget> Targets() const { return FTargets; }

    void GetErrorText(int32_t aCode, QString& aText) const override;
    void GetErrorCaption(int32_t aCode, QString& aText) const override;
    // TComposerWorkerPanel.
    void SetNewsTargets(const QList<TNewsTarget>& aTargets) override;

Q_SIGNALS:
    void PostFinished(bool aPosted);

protected:
    void DestroyObjects() override;
    int CreateOwnRows(QGridLayout* aGrid, QWidget* aParent) override;
    void UpdateOwnTranslation() override;
    void FillOwnInfo(TArticleInfo& aInfo) const override;
    void ShowOwnInfo() override;
    [[nodiscard]] int32_t ProgressTitle() const override { return 1853; }
    [[nodiscard]] int32_t UnsavedQuestionCode() const override { return 7; }
    // A group and a sender account with an address.
    [[nodiscard]] bool ReadyToSend() const override;
    [[nodiscard]] QWidget* FirstEmptyControl() const override;
    [[nodiscard]] bool FillFromMessage(int32_t aAction, const TArticle& aArticle, int32_t aArticleID,
                                       int32_t aAccountID) override;
    [[nodiscard]] std::unique_ptr<TMsgEditorThread> MakeWorker(TDownloadManager& aHub) override;
    void WorkerStarted() override;
    void OwnAnswer(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;
    void Delivered(bool aKept) override;
    void Refused() override;

private:
    void ShowTargets();
    [[nodiscard]] const TNewsTarget* SelectedTarget() const;

    QList<TNewsTarget> FTargets;
    // The groups the worker read, until the composer shows them.
    mutable std::mutex FTargetsLock;
    QList<TNewsTarget> FArrivedTargets;
    QLabel* FNewsgroupLbl = nullptr;
    QComboBox* FNewsgroupCb = nullptr;
};
