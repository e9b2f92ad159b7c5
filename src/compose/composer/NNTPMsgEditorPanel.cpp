#include "compose/composer/NNTPMsgEditorPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "broker/hub/DownloadManager.h"
#include "compose/composer/ComposerLog.h"
#include "compose/composer/NewsPostRequest.h"
#include "compose/composer/ReplyBuilder.h"
#include "broker/settings/HubSettingValues.h"
#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "platform/gui/GuiHelpers.h"
#include "storage/messages/Article.h"
#include "storage/messages/NNTPDBThread.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

TNNTPMsgEditorPanel::TNNTPMsgEditorPanel(QWidget* aParent) : TInternetMsgEditorPanel(aParent) {}

TNNTPMsgEditorPanel::~TNNTPMsgEditorPanel() {
    TNNTPMsgEditorPanel::DestroyObjects();
}

void TNNTPMsgEditorPanel::DestroyObjects() {
    ReleaseRequest();
    TInternetMsgEditorPanel::DestroyObjects();
    FNewsgroupCb = nullptr;
    FNewsgroupLbl = nullptr;
}

int TNNTPMsgEditorPanel::CreateOwnRows(QGridLayout* aGrid, QWidget* aParent) {
    FNewsgroupLbl = new QLabel(aParent);
    FNewsgroupCb = new QComboBox(aParent);
    FNewsgroupCb->setObjectName(QStringLiteral("NewsgroupCb"));
    aGrid->addWidget(FNewsgroupLbl, 0, 0);
    aGrid->addWidget(FNewsgroupCb, 0, 1);
    LoadTargets();
    return 1;
}

void TNNTPMsgEditorPanel::UpdateOwnTranslation() {
    FNewsgroupLbl->setText(Text(1012));
}

QWidget* TNNTPMsgEditorPanel::FirstEmptyControl() const {
    return SelectedTarget() == nullptr ? FNewsgroupCb : nullptr;
}

void TNNTPMsgEditorPanel::LoadTargets() {
    TDownloadManager* hub = Hub();
    if (hub == nullptr || FNewsgroupCb == nullptr)
        return;
    if (!NewsComposerStore::Targets(*hub, FTargets))
        qCWarning(lcComposer) << "no subscribed newsgroup to post to";
    const QSignalBlocker block(FNewsgroupCb);
    FNewsgroupCb->clear();
    for (const TNewsTarget& target : FTargets)
        FNewsgroupCb->addItem(QStringLiteral("%1 (%2)").arg(target.Newsgroup, target.Host));
    ShowOwnInfo();
}

void TNNTPMsgEditorPanel::SetDownloadManager(THubAccess* aValue) {
    TInternetMsgEditorPanel::SetDownloadManager(aValue);
    LoadTargets();
}

bool TNNTPMsgEditorPanel::OpenFromArticle(int32_t aAction, const TArticle& aArticle, int32_t aArticleID) {
    if (aAction != ComposeAction::Reply && aAction != ComposeAction::Edit)
        return false;
    TDownloadManager* hub = Hub();
    const int32_t received = hub != nullptr && aAction == ComposeAction::Reply
                                 ? hub->Settings().Values().NNTPReplyOptions
                                 : ReceivedAttachment::None;
    const TMailAccount* account = SelectedAccount();
    TArticleInfo info;
    if (!BuildComposerInfo(aAction, aArticle, aArticleID,
                           account != nullptr ? account->Config.Address : QString(), received, info))
        return false;
    // The group keeps the address the tab was opened for.
    info.FURI = FInfo.FURI;
    info.FRecipients.clear();
    FInfo = info;
    ShowArticleInfo();
    return true;
}

void TNNTPMsgEditorPanel::SetURI(const QString& aURI) {
    FInfo.FURI = aURI;
    ShowOwnInfo();
}

void TNNTPMsgEditorPanel::ShowOwnInfo() {
    if (FNewsgroupCb == nullptr)
        return;
    int selected = -1;
    for (int i = 0; i < FTargets.size() && selected < 0; ++i)
        if (FTargets.at(i).Matches(FInfo.FURI))
            selected = i;
    FNewsgroupCb->setCurrentIndex(selected);
}

const TNewsTarget* TNNTPMsgEditorPanel::SelectedTarget() const {
    const int index = FNewsgroupCb != nullptr ? FNewsgroupCb->currentIndex() : -1;
    return index >= 0 && index < FTargets.size() ? &FTargets.at(index) : nullptr;
}

void TNNTPMsgEditorPanel::FillOwnInfo(TArticleInfo& aInfo) const {
    const TNewsTarget* target = SelectedTarget();
    aInfo.FNewsgroups = target != nullptr ? target->Newsgroup : QString();
    aInfo.FRecipients.clear();
    if (target != nullptr)
        aInfo.FURI = target->Address();
}

bool TNNTPMsgEditorPanel::DoSend() {
    if (FContents == nullptr || FRequest != nullptr)
        return false;
    const TNewsTarget* target = SelectedTarget();
    const TMailAccount* account = SelectedAccount();
    if (target == nullptr || account == nullptr || account->Config.Address.isEmpty()) {
        ShowWarningMessageBox(this, Text(342), Text(343));
        return false;
    }
    TDownloadManager* hub = Hub();
    if (hub == nullptr)
        return false;
    FillArticleInfo();
    TArticle article;
    if (!article.CopyFromInfo(FInfo, true)) {
        ShowStatusError(2);
        return false;
    }
    const QPointer<TNNTPMsgEditorPanel> self(this);
    FRequest = std::make_unique<TNewsPostRequest>(
        hub->GetNextResourceID(), [self](uint32_t aID, bool aPosted, const QString& aResponse) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, aID, aPosted, aResponse] {
                    if (self != nullptr)
                        self->PostDone(aID, aPosted, aResponse);
                },
                Qt::QueuedConnection);
        });
    FRequest->SetArticle(article.SaveToBytes());
    if (!hub->NNTP_SendArticle(target->Address(), FRequest.get())) {
        FRequest.reset();
        ShowStatusError(1);
        return false;
    }
    SetStatus(StatusBusy);
    FSendBtn->setEnabled(false);
    qCDebug(lcComposer).noquote() << "posting" << FInfo.FSubject << "to" << target->Newsgroup;
    return true;
}

void TNNTPMsgEditorPanel::ReleaseRequest() {
    if (FRequest == nullptr)
        return;
    std::unique_ptr<TNewsPostRequest> request = std::move(FRequest);
    if (TDownloadManager* hub = Hub())
        hub->RemoveResourceFromPending(request->ID());
    request->StopThreadUsage(false);
}

void TNNTPMsgEditorPanel::PostDone(uint32_t aID, bool aPosted, const QString& aResponse) {
    if (FRequest == nullptr || FRequest->ID() != aID)
        return;
    ReleaseRequest();
    SetStatus(StatusIdle);
    FSendBtn->setEnabled(true);
    if (!aPosted) {
        qCWarning(lcComposer).noquote() << "the server did not take" << FInfo.FSubject << ":" << aResponse;
        SetResponseText(aResponse);
        ShowStatusError(6);
        Q_EMIT PostFinished(false);
        return;
    }
    TArticle article;
    // A posted draft leaves the Draft folder for Sent.
    int32_t id = FInfo.FEditorAction == TArticleInfo::ActionEdit ? FInfo.FID : -1;
    TDownloadManager* hub = Hub();
    const bool kept = hub != nullptr && article.CopyFromInfo(FInfo, true) &&
                      NewsComposerStore::Store(*hub, TNNTPDBThread::FolderSent, article, FInfo.FSignatureID,
                                               FInfo.FURI, id);
    qCDebug(lcComposer).noquote() << "posted" << FInfo.FSubject
                                  << (kept ? "and kept it in Sent" : "without a copy in Sent");
    Q_EMIT PostFinished(true);
    CloseSelf();
}

bool TNNTPMsgEditorPanel::DoSaveDraft() {
    TDownloadManager* hub = Hub();
    if (FContents == nullptr || hub == nullptr)
        return false;
    FillArticleInfo();
    TArticle article;
    int32_t id = FInfo.FEditorAction == TArticleInfo::ActionEdit ? FInfo.FID : -1;
    if (!article.CopyFromInfo(FInfo, true) ||
        !NewsComposerStore::Store(*hub, TNNTPDBThread::FolderDraft, article, FInfo.FSignatureID, FInfo.FURI,
                                  id)) {
        ShowStatusError(2);
        return false;
    }
    FInfo.FID = id;
    FInfo.FEditorAction = TArticleInfo::ActionEdit;
    MarkSaved();
    CloseSelf();
    return true;
}

void TNNTPMsgEditorPanel::GetErrorText(int32_t aCode, QString& aText) const {
    if (aCode >= 1 && aCode <= 6) {
        aText = Text(300 + aCode) + QStringLiteral("\n(") + Text(200) + QStringLiteral(" : ") +
                QString::number(aCode) + u')';
        return;
    }
    aText = aCode == 7 ? Text(307) + QStringLiteral("\n\n") + Text(308) : QString();
}

void TNNTPMsgEditorPanel::GetErrorCaption(int32_t aCode, QString& aText) const {
    static constexpr int32_t captions[] = {0, 1044, 309, 310, 311, 1044, 1044, 312};
    aText = aCode >= 1 && aCode <= 7 ? Text(captions[aCode]) : QString();
}
