#include "compose/composer/NNTPMsgEditorPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "broker/hub/DownloadManager.h"
#include "compose/composer/ComposerLog.h"
#include "compose/composer/ComposerMessages.h"
#include "compose/composer/NNTPMsgEditorThread.h"
#include "compose/composer/ReplyBuilder.h"
#include "broker/settings/HubSettingValues.h"
#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "platform/gui/GuiHelpers.h"
#include "storage/messages/Article.h"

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
    return 1;
}

void TNNTPMsgEditorPanel::UpdateOwnTranslation() {
    FNewsgroupLbl->setText(Text(1012));
}

QWidget* TNNTPMsgEditorPanel::FirstEmptyControl() const {
    return SelectedTarget() == nullptr ? FNewsgroupCb : nullptr;
}

std::unique_ptr<TMsgEditorThread> TNNTPMsgEditorPanel::MakeWorker(TDownloadManager& aHub) {
    return std::make_unique<TNNTPMsgEditorThread>(this, aHub);
}

void TNNTPMsgEditorPanel::WorkerStarted() {
    static_cast<void>(PostToWorker(ComposerMsg::LoadNewsgroups));
}

void TNNTPMsgEditorPanel::SetNewsTargets(const QList<TNewsTarget>& aTargets) {
    const std::lock_guard lock(FTargetsLock);
    FArrivedTargets = aTargets;
}

void TNNTPMsgEditorPanel::OwnAnswer(plat::UINT aMsg, plat::WPARAM /*aWParam*/, plat::LPARAM /*aLParam*/) {
    if (aMsg == ComposerMsg::LoadNewsgroups)
        ShowTargets();
}

void TNNTPMsgEditorPanel::ShowTargets() {
    if (FNewsgroupCb == nullptr)
        return;
    {
        const std::lock_guard lock(FTargetsLock);
        FTargets = FArrivedTargets;
    }
    // The group the tab was opened for, shown now, is no change of the user's.
    const bool unchanged = !Modified();
    const QSignalBlocker block(FNewsgroupCb);
    FNewsgroupCb->clear();
    for (const TNewsTarget& target : FTargets)
        FNewsgroupCb->addItem(QStringLiteral("%1 (%2)").arg(target.Newsgroup, target.Host));
    ShowOwnInfo();
    if (unchanged)
        MarkSaved();
    qCDebug(lcComposer) << "offers" << FTargets.size() << "newsgroups to post to";
}

bool TNNTPMsgEditorPanel::OpenFromArticle(int32_t aAction, const TArticle& aArticle, int32_t aArticleID) {
    if (aAction != ComposeAction::Reply && aAction != ComposeAction::Edit)
        return false;
    OpenWhenAccountsIn(aAction, aArticle, aArticleID, 0);
    return true;
}

bool TNNTPMsgEditorPanel::FillFromMessage(int32_t aAction, const TArticle& aArticle, int32_t aArticleID,
                                          int32_t /*aAccountID*/) {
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

bool TNNTPMsgEditorPanel::ReadyToSend() const {
    const TMailAccount* account = SelectedAccount();
    return SelectedTarget() != nullptr && account != nullptr && !account->Config.Address.isEmpty();
}

void TNNTPMsgEditorPanel::Delivered(bool aKept) {
    qCDebug(lcComposer).noquote() << "posted" << FInfo.FSubject
                                  << (aKept ? "and kept it in Sent" : "without a copy in Sent");
    Q_EMIT PostFinished(true);
}

void TNNTPMsgEditorPanel::Refused() {
    Q_EMIT PostFinished(false);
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
