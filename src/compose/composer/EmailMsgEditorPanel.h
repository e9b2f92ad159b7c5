#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QPointer>
#include <QString>

#include "compose/composer/RecipientRows.h"
#include "shell/PageContents.h"
#include "shell/TabContentsPanel.h"
#include "storage/messages/ArticleInfo.h"
#include "storage/messages/MailAccount.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QTableWidget;
class QToolButton;
class TArticle;
class TDownloadManager;
class TDragDropListView;
class TLiveSpelling;
class TMailSendRequest;
class TSyntaxRichEdit;

// The mail composer in a tab: a bar with Send and Save as draft, the recipient rows (To, CC, BCC,
// with the name beside each address and an empty row to type into), the sender chosen from the
// mail accounts, the subject, the attachment list that takes dropped and picked files, and the
// rich-text body checked for spelling as the user types. Send builds the message (CC and BCC
// recipients in the envelope, BCC kept out of the headers), hands it to the hub for the account's
// outgoing server, keeps a copy in the account's Sent folder once the server took it and closes
// the tab. A draft goes to the account's Draft folder, replacing the draft it was opened from.
// GUI thread; the hub answers on its threads and the answers come back queued.
class TEmailMsgEditorPanel : public TTabContentsPanel, public TPageContents {
    Q_OBJECT

public:
    // At or above this sum of picked files' sizes the user is asked first.
    static constexpr qint64 LargeAttachmentBytes = 10 * 1024 * 1024;

    explicit TEmailMsgEditorPanel(QWidget* aParent = nullptr);
    ~TEmailMsgEditorPanel() override;

    // A new message to the "mailto:" address's recipients, with its subject and body.
    bool SetMailToURI(const QString& aURI) override;
    // A stored message (draft) to edit, a reply, a reply to all or a forward of it, or a new message
    // from its account (TComposeAction); false when the message cannot be read.
    bool OpenFromStoredMessage(int32_t aAction, int32_t aMessageID);
    // The same from a message at hand; aAccountID chooses the sender (0: the default account).
    bool OpenFromMessage(int32_t aAction, const TArticle& aMessage, int32_t aMessageID, int32_t aAccountID);

    // The message as the controls hold it.
    [[nodiscard]] TArticleInfo ArticleInfo() const;
    [[nodiscard]] const TRecipientRows& RecipientRows() const { return FRows; }
    [[nodiscard]] int32_t StoredMessageID() const { return FInfo.FID; }
    // Adds the file as an attachment; false when it cannot be read.
    bool AddFileAttachment(const QString& aFilePath);
    // Whether picked files of this size may be attached: below the limit, or the user agrees.
    [[nodiscard]] bool CheckAttachmentsSize(const QStringList& aFiles);
    // Sends when the message has a sender and a To address; otherwise warns. False when nothing was sent.
    bool DoSend();
    bool DoSaveDraft();
    // The spell-check dialog over the marked words; says so when none is left.
    void CheckSpelling();

    // TPageContents.
    [[nodiscard]] QString URI() const override { return FInfo.FURI; }
    [[nodiscard]] bool CanClose() override;
    // TTabContentsPanel.
    // The accounts and the spelling follow the hub, whenever it comes.
    void SetDownloadManager(THubAccess* aValue) override;
    void UpdateTranslation() override;
    void SetFocusedComponent() override;
    void GetErrorText(int32_t aCode, QString& aText) const override;
    void GetErrorCaption(int32_t aCode, QString& aText) const override;

Q_SIGNALS:
    // The server took the message (true) or refused it; the copy in Sent follows a success.
    void SendFinished(bool aSent);

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;
    // The Delete key in the attachment list removes the selected attachments.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // The rows of the recipients, sender, subject and attachments, captions on the left.
    QGridLayout* CreateHeader(QWidget* aParent);
    void LoadAccounts();
    void ShowArticleInfo();
    void ShowRecipients();
    void ShowAttachments();
    void RecipientEdited(int aRow, int aColumn);
    void DeleteSelectedAttachments();
    void PickAttachmentFiles();
    [[nodiscard]] const TMailAccount* SelectedAccount() const;
    void SelectAccount(int32_t aAccountID);
    // The controls into the message: the date becomes now.
    void FillArticleInfo();
    [[nodiscard]] bool BuildMessage(TArticle& aMessage) const;
    void SendDone(uint32_t aID, bool aSent, const QString& aResponse);
    void ReleaseRequest();
    [[nodiscard]] TDownloadManager* Hub() const;
    [[nodiscard]] bool Modified() const;
    void StartSpelling();

    TArticleInfo FInfo;
    TArticleInfo FSavedInfo;
    TRecipientRows FRows;
    std::vector<TMailAccount> FAccounts;
    int32_t FAccountID = 0;
    std::unique_ptr<TMailSendRequest> FRequest;
    bool FShowingRows = false;
    bool FCloseOverride = false;

    QPointer<QWidget> FContents;
    QGridLayout* FHeaderGrid = nullptr;
    QToolButton* FSendBtn = nullptr;
    QToolButton* FSaveDraftBtn = nullptr;
    QToolButton* FSpellCheckBtn = nullptr;
    QTableWidget* FAddressTbl = nullptr;
    QComboBox* FFromCb = nullptr;
    QLineEdit* FSubjectEdt = nullptr;
    TDragDropListView* FAttachmentsLV = nullptr;
    QToolButton* FAddAttachmentBtn = nullptr;
    TSyntaxRichEdit* FEditor = nullptr;
    TLiveSpelling* FSpelling = nullptr;
};
