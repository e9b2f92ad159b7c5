#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "compose/composer/InternetMsgEditorPanel.h"
#include "compose/composer/RecipientRows.h"

class QLabel;
class QTableWidget;
class QToolButton;
class TArticle;
class TRecipientCompletion;

// The mail composer: the composer's rows begin with the recipients (To, CC, BCC, with the name
// beside each address and an empty row to type into). Send builds the message (CC and BCC
// recipients in the envelope, BCC kept out of the headers), hands it to the hub for the account's
// outgoing server, keeps a copy in the account's Sent folder once the server took it and closes
// the tab. A draft goes to the account's Draft folder, replacing the draft it was opened from.
// Both run on the composer's worker (TEmailMsgEditorThread).
class TEmailMsgEditorPanel : public TInternetMsgEditorPanel {
    Q_OBJECT

public:
    // Run when a composer has put a message into the mail store (a sent copy, a draft, a
    // template), so that the mail tabs show it.
    using TMailStored = std::function<void()>;
    static void SetMailStoredHook(TMailStored aHook);

    explicit TEmailMsgEditorPanel(QWidget* aParent = nullptr);
    ~TEmailMsgEditorPanel() override;

    // A new message to the "mailto:" address's recipients, with its subject and body.
    bool SetMailToURI(const QString& aURI) override;
    // A stored message (draft) to edit, a reply, a reply to all or a forward of it, or a new message
    // from its account (ComposeAction). The worker reads it; the composer shows it when it arrives
    // (MessageShown). False for an unknown action or without a worker.
    bool OpenFromStoredMessage(int32_t aAction, int32_t aMessageID);

    [[nodiscard]] const TRecipientRows& RecipientRows() const { return FRows; }

    // The last "mailto:" address among the program's parameters, once.
    void CheckParameters() override;
    void GetErrorText(int32_t aCode, QString& aText) const override;
    void GetErrorCaption(int32_t aCode, QString& aText) const override;

Q_SIGNALS:
    // The server took the message (true) or refused it; the copy in Sent follows a success.
    void SendFinished(bool aSent);

protected:
    void DestroyObjects() override;
    int CreateOwnRows(QGridLayout* aGrid, QWidget* aParent) override;
    void UpdateOwnTranslation() override;
    void FillOwnInfo(TArticleInfo& aInfo) const override;
    void ShowOwnInfo() override;
    [[nodiscard]] int32_t ProgressTitle() const override { return 1852; }
    void Stored() override;
    [[nodiscard]] int32_t UnsavedQuestionCode() const override { return 6; }
    // A sender account with an address and a To address.
    [[nodiscard]] bool ReadyToSend() const override;
    // Drafts and templates go to the sender account's folders.
    [[nodiscard]] bool MayKeep() const override { return FAccountID > 0; }
    [[nodiscard]] QWidget* FirstEmptyControl() const override;
    // The sender account's signature.
    [[nodiscard]] int32_t NewMessageSignatureID() const override;
    void LogOwnPlaces() override;
    [[nodiscard]] bool FillFromMessage(int32_t aAction, const TArticle& aMessage, int32_t aMessageID,
                                       int32_t aAccountID) override;
    [[nodiscard]] std::unique_ptr<TMsgEditorThread> MakeWorker(TDownloadManager& aHub) override;
    void Delivered(bool aKept) override;
    void Refused() override;

private:
    void ShowRecipients();
    void RecipientEdited(int aRow, int aColumn);
    void TakeCompletedRows(const QList<TRecipientItem>& aRows);
    // The address picker over the address book; the contacts chosen there become rows.
    void PickRecipients();

    TRecipientRows FRows;
    bool FShowingRows = false;
    QLabel* FAddressLbl = nullptr;
    QTableWidget* FAddressTbl = nullptr;
    QToolButton* FSearchBtn = nullptr;
    TRecipientCompletion* FCompletion = nullptr;
};
