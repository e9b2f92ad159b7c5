#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <QPointer>
#include <QString>

#include "compose/composer/ComposerWorkerPanel.h"
#include "shell/PageContents.h"
#include "shell/TabContentsPanel.h"
#include "storage/messages/ArticleInfo.h"
#include "storage/messages/MailAccount.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class TArticle;
class TProgressPanel;
class TDownloadManager;
class TDragDropListView;
class TMsgEditorPanel;
class TMsgEditorThread;
class TSyntaxRichEdit;

namespace plat {
class TMessageReceiver;
}

// What the mail and news composers share, as the contents of a tab: a bar with Send and Save as
// draft; the composer's own rows above the sender (chosen from the mail accounts), the subject and
// the attachment list that takes dropped and picked files; and the message editor with its
// formatting bar, checked for spelling as the user types. It holds the message being written and asks before
// a tab with unsaved changes closes. Reading the accounts, the signatures and a stored message,
// sending and keeping the message run on the composer's own worker thread, which lives as long as
// the composer's window; its answers come back to that window, and the composer shows what they
// bring. A draft the user asked for is kept even when the composer closes before the answer. GUI
// thread, apart from the worker's calls (TComposerWorkerPanel).
class TInternetMsgEditorPanel : public TTabContentsPanel, public TPageContents, public TComposerWorkerPanel {
    Q_OBJECT

public:
    // At or above this sum of picked files' sizes the user is asked first.
    static constexpr qint64 LargeAttachmentBytes = 10 * 1024 * 1024;

    explicit TInternetMsgEditorPanel(QWidget* aParent = nullptr);
    ~TInternetMsgEditorPanel() override;

    // The message as the controls hold it.
    [[nodiscard]] TArticleInfo ArticleInfo() const;
    [[nodiscard]] int32_t StoredMessageID() const { return FInfo.FID; }
    // Adds the file as an attachment; false when it cannot be read.
    bool AddFileAttachment(const QString& aFilePath);
    // Whether picked files of this size may be attached: below the limit, or the user agrees.
    [[nodiscard]] bool CheckAttachmentsSize(const QStringList& aFiles);
    // Sends when ReadyToSend; otherwise warns. False when nothing was handed on.
    bool DoSend();
    // Keeps the message as a draft or a template in the store; the tab closes once it is kept.
    bool DoSaveDraft();
    bool DoSaveTemplate();
    // Asks for an ".eml" file name (in the downloads folder at first) and saves the message there;
    // the tab stays. Warns when not ReadyToSend.
    bool DoSaveFile();
    // The same for a name at hand: asks before replacing a file there.
    bool SaveToFile(const QString& aFileName);
    // The message goes from this account (the one chosen where the composer was asked for) unless the
    // user chooses another; an unknown one leaves the default account.
    void ChooseSender(int32_t aAccountID) { SelectAccount(aAccountID); }
    // The spell-check dialog over the marked words; says so when none is left.
    void CheckSpelling();

    // TPageContents.
    [[nodiscard]] QString URI() const override { return FInfo.FURI; }
    [[nodiscard]] bool CanClose() override;
    // TTabContentsPanel. The accounts and the spelling follow the hub, whenever it comes.
    void SetDownloadManager(THubAccess* aValue) override;
    void UpdateTranslation() override;
    void SetFocusedComponent() override;

    // TComposerWorkerPanel.
    [[nodiscard]] plat::HWND WindowHandle() const override { return FWindowHandle.load(); }
    [[nodiscard]] int32_t RequestPageID() const override { return PageID(); }
    [[nodiscard]] bool CopyOutgoing(TComposerOutgoing& aOutgoing) const override;
    void SetStoredID(int32_t aID) override;
    void SetWorkerResponse(const QString& aText) override { SetResponseText(aText); }
    void SetNewsTargets(const QList<TNewsTarget>& /*aTargets*/) override {}
    void SetMailSettings(TComposerMailSettings aSettings) override;
    void SetOpenedMessage(std::unique_ptr<TArticle> aMessage, int32_t aAccountID) override;

Q_SIGNALS:
    // The worker kept the message as a draft (true) or could not.
    void DraftSaved(bool aSaved);
    // The sender list and the signature selector show what the worker read.
    void AccountsShown();
    // The message the composer was opened with is shown (true), or could not be read or built.
    void MessageShown(bool aOpened);

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    // The Delete key in the attachment list removes the selected attachments.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

    // The composer's rows above the sender's, from row 0; the answer is the first row left.
    virtual int CreateOwnRows(QGridLayout* aGrid, QWidget* aParent) = 0;
    virtual void UpdateOwnTranslation() {}
    // The composer's own fields into the message and back.
    virtual void FillOwnInfo(TArticleInfo& aInfo) const = 0;
    virtual void ShowOwnInfo() {}
    // The error code whose texts ask before a changed message's tab closes.
    [[nodiscard]] virtual int32_t UnsavedQuestionCode() const = 0;
    // The message may be sent or saved as a file.
    [[nodiscard]] virtual bool ReadyToSend() const = 0;
    // ReadyToSend, or a box that says what is missing.
    [[nodiscard]] bool ReadyToSendOrSay();
    // The message may be kept as a draft or template.
    [[nodiscard]] virtual bool MayKeep() const { return true; }
    // The text number of the progress box's title while the message goes.
    [[nodiscard]] virtual int32_t ProgressTitle() const = 0;
    // Where the composer's own controls lie on the screen, in the debug log, for the program tests.
    virtual void LogOwnPlaces() {}
    // The signature a new message starts with; 0 none.
    [[nodiscard]] virtual int32_t NewMessageSignatureID() const { return 0; }
    // The control that takes the focus first while nothing is filled in.
    [[nodiscard]] virtual QWidget* FirstEmptyControl() const { return nullptr; }

    // The message into the controls, which then count as unchanged.
    void ShowArticleInfo();
    // The controls into the message, dated now.
    void FillArticleInfo();
    void MarkSaved();
    [[nodiscard]] bool Modified() const;
    // The stored signatures and accounts again, after the mail settings changed.
    void ReloadMailSettings();
    // A new message, reply or forward: it ends with the sender account's signature.
    [[nodiscard]] bool TakesSenderSignature() const;
    // Chooses the signature in the editor's selector; 0 or an unknown id for none.
    void ShowSignature(int32_t aSignatureID);
    void SelectAccount(int32_t aAccountID);
    [[nodiscard]] const TMailAccount* SelectedAccount() const;
    [[nodiscard]] TDownloadManager* Hub() const;
    // The tab closes without asking.
    void CloseSelf();

    // Asks the worker for the stored message, which then opens as aAction says (FillFromMessage);
    // false without a worker.
    bool OpenStoredMessage(int32_t aAction, int32_t aMessageID);
    // Fills the composer from aMessage now when the accounts are in (or none will come: no hub),
    // else once they are; meanwhile the composer takes no input. aAccountID > 0 chooses the sender;
    // aRepliedID > 0 is the stored message a reply answers.
    void OpenWhenAccountsIn(int32_t aAction, const TArticle& aMessage, int32_t aMessageID, int32_t aAccountID,
                            int32_t aRepliedID = 0);
    // The composer's message for aAction on aMessage; false when it cannot be made.
    [[nodiscard]] virtual bool FillFromMessage(int32_t aAction, const TArticle& aMessage, int32_t aMessageID,
                                               int32_t aAccountID) = 0;

    // The composer's worker, made once the hub is known.
    [[nodiscard]] virtual std::unique_ptr<TMsgEditorThread> MakeWorker(TDownloadManager& aHub) = 0;
    // The worker takes requests from now on.
    virtual void WorkerStarted() {}
    // The worker's answers the composer handles itself.
    virtual void OwnAnswer(plat::UINT /*aMsg*/, plat::WPARAM /*aWParam*/, plat::LPARAM /*aLParam*/) {}
    // The message went (and its copy is in Sent when aKept) or the server refused it.
    virtual void Delivered(bool aKept) = 0;
    virtual void Refused() {}
    // The worker put the message into the store (a sent copy, a draft or a template).
    virtual void Stored() {}
    // Attaches the card of the contact aVCardID once the contacts store has read it; aAsChange false
    // leaves an unchanged composer unchanged (the sender's own card).
    void LoadVCard(int32_t aVCardID, bool aAsChange);
    // The sender account's own card, for a new message, reply or forward from an account that
    // names one; once per composer.
    void AttachAccountVCard();
    // Queues the request for the worker, kept until the worker is ready; false without a worker.
    bool PostToWorker(plat::UINT aMsg, plat::WPARAM aWParam = 0);
    // The controls into the message, which the worker then sends; false when it cannot be asked.
    bool HandOnSend();
    // The same for keeping it as aRequest asks (SaveDraft, SaveTemplate, SaveFile).
    bool HandOnKeep(plat::UINT aRequest);
    [[nodiscard]] bool SendPending() const { return FSendPending; }
    // A stored message is being read or waits for the accounts.
    [[nodiscard]] bool Opening() const { return FOpening || FPendingOpen != nullptr; }

    TArticleInfo FInfo;
    int32_t FAccountID = 0;
    QToolButton* FSendBtn = nullptr;
    QPointer<QWidget> FContents;

private:
    QGridLayout* CreateHeader(QWidget* aParent);
    // Where the list lies on the screen, in the debug log, for the drop tests.
    void LogAttachmentListPlace();
    void ShowAttachments();
    // The message's own pictures, which its page names by "cid:" addresses, shown in the editor.
    void ShowInlinePictures();
    // The pictures put into the text since it was shown, as related parts after aPictures.
    void AddNewPictures(QList<TAttachmentItem>& aPictures) const;
    void DeleteSelectedAttachments();
    void PickAttachmentFiles();
    // The contact picker: the chosen contact's card is attached.
    void PickVCard();
    void VCardArrived(bool aRead);
    void StartSpelling();
    void StartWorker();
    void StopWorker();
    void HandOn();
    plat::LRESULT WorkerAnswer(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void SendEnded();
    // The progress box over the composer while a message goes; its cancel button stops the send.
    void ShowProgress();
    void CancelSend();
    void KeepAnswered(plat::UINT aRequest, bool aKept);
    // The sender list and the signature selector offer these.
    void FillMailSettings(const TComposerMailSettings& aSettings);
    void ShowMailSettings();
    // aHow is how the worker read it (ComposerMsg::OpenMessage).
    void OpenedMessageArrived(int32_t aMessageID, plat::LPARAM aHow);
    void SetOpening(bool aValue);
    void RunPendingOpen();

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::atomic<plat::HWND> FWindowHandle {0};
    std::unique_ptr<TMsgEditorThread> FWorker;
    bool FWorkerReady = false;
    bool FSendPending = false;
    // Requests made before the worker was ready.
    std::vector<std::pair<plat::UINT, plat::WPARAM>> FWaiting;
    // Guards what the worker reads and writes: the message handed on, the id it was kept as, and
    // what the worker read until the composer shows it.
    mutable std::mutex FWorkerLock;
    TComposerOutgoing FOutgoing;
    // The stored message the composer was opened to reply to; 0 for none.
    int32_t FRepliedID = 0;
    bool FHandedOn = false;
    int32_t FStoredID = 0;
    TComposerMailSettings FArrivedSettings;
    std::unique_ptr<TArticle> FOpenedMessage;
    int32_t FOpenedAccount = 0;
    uint32_t FHandOns = 0;
    // The keeps asked for that have no answer yet.
    std::vector<plat::UINT> FKeepsPending;
    bool FAccountsLoaded = false;
    // The action the stored message is read for, and a message waiting for the accounts.
    int32_t FOpeningAction = 0;
    bool FOpening = false;
    struct TPendingOpen {
        int32_t Action = 0;
        std::unique_ptr<TArticle> Message;
        int32_t MessageID = 0;
        int32_t AccountID = 0;
        int32_t RepliedID = 0;
    };
    std::unique_ptr<TPendingOpen> FPendingOpen;
    TArticleInfo FSavedInfo;
    std::vector<TMailAccount> FAccounts;
    bool FCloseOverride = false;
    int FFirstBaseRow = 0;
    QGridLayout* FHeaderGrid = nullptr;
    QToolButton* FSaveDraftBtn = nullptr;
    QToolButton* FSaveTemplateBtn = nullptr;
    QToolButton* FSaveFileBtn = nullptr;
    TProgressPanel* FProgressPanel = nullptr;
    QComboBox* FFromCb = nullptr;
    QLineEdit* FSubjectEdt = nullptr;
    TDragDropListView* FAttachmentsLV = nullptr;
    QToolButton* FAddAttachmentBtn = nullptr;
    QToolButton* FAddContactBtn = nullptr;
    // The contact whose card is being read, and whether attaching it counts as a change.
    int32_t FVCardID = 0;
    bool FVCardAsChange = true;
    bool FAccountVCardAsked = false;
    TSyntaxRichEdit* FEditor = nullptr;
    TMsgEditorPanel* FBody = nullptr;
};
