#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QTimer>

#include "mail/viewer/MessageDisplay.h"
#include "shell/TabContentsPanel.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QToolButton;
class TArticle;
class TDocumentHubLink;
class TMessageViewerThread;
class TViewerTabStrip;

// One mail or news message in a tab: a row of buttons, the header rows (From, To, CC, Subject,
// Date, Newsgroup, Attachments), and below a splitter the tab strip whose first tab shows the body
// through the own HTML engine and whose further tabs show the attachments that can be viewed. The
// body fetches nothing from outside until the user asks for it for this message; the images the
// message carries show at once. Attachments are saved under a safe name of their own, never over
// a file without asking. A viewer inside another viewer's tab opens its attachment tabs in the
// outermost one. GUI thread; message bytes are parsed on the viewer's worker.
class TMessageViewer : public TTabContentsPanel {
    Q_OBJECT

public:
    explicit TMessageViewer(QWidget* aParent = nullptr);
    ~TMessageViewer() override;

    // An existing file with the extension ".eml" (any case), parsed on the worker; false otherwise.
    [[nodiscard]] bool LoadFromFile(const QString& aFileName);
    // Message bytes, zlib-compressed with aCompressed, parsed on the worker and then shown.
    [[nodiscard]] bool LoadFromBytes(const QByteArray& aBytes, bool aCompressed);
    // Takes a message parsed already; ShowMessageInfo shows it.
    void ReplaceMessage(std::unique_ptr<TArticle> aMessage);
    // Fills the rows, the body and the attachment tabs from the held message; false without one.
    bool ShowMessageInfo();
    // Empties the rows and the body, closes the attachment tabs and lets the message go.
    void ClearMessage();

    [[nodiscard]] bool HasContents() const;
    [[nodiscard]] bool HasAttachments() const;
    [[nodiscard]] QString MsgID() const;
    [[nodiscard]] bool LoadedExternalLinks() const { return FLoadedExternalLinks; }
    // What the rows and tabs show; empty before a message is shown.
    [[nodiscard]] const TMessageDisplay& Display() const { return FDisplay; }
    // The nearest viewer up the parent chain; nullptr when this one is outermost.
    [[nodiscard]] TMessageViewer* MessageViewerParent() const;
    [[nodiscard]] TViewerTabStrip* TabStrip() const { return FTabs; }
    // The row's edit by its caption's text number (92 From, 95 To, 96 CC, 98 Subject, 99 Date,
    // 1012 Newsgroup); nullptr for another number.
    [[nodiscard]] QLineEdit* HeaderRow(int32_t aTextNumber) const;
    [[nodiscard]] QListWidget* AttachmentList() const { return FAttachmentList; }
    [[nodiscard]] QToolButton* SaveButton() const { return FSaveBtn; }
    [[nodiscard]] QToolButton* LoadExternalButton() const { return FLoadExternalBtn; }

    // Saves the listed attachment at aRow into aFolder (see AttachmentSaving.h); false unless written.
    bool SaveAttachmentTo(int aRow, const QString& aFolder);
    // Every listed attachment into aFolder; the number written.
    int SaveAllAttachmentsTo(const QString& aFolder);
    // Asked with the path before a file is replaced; the default asks the user.
    void SetReplaceQuestion(std::function<bool(const QString& aPath)> aQuestion);
    // The body again, allowed to fetch images and style sheets from outside.
    void LoadExternalResources();

    // TTabContentsPanel.
    void CheckParameters() override;
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void UpdateTranslation() override;
    void SetFocusedComponent() override;

Q_SIGNALS:
    // A message was parsed and shown, or its bytes could not be parsed.
    void MessageShown(bool aShown);

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void CreateHeaderRows(QWidget* aParent);
    void BindBody();
    void WorkerParsed(quint64 aRequest, bool aParsed);
    // The body into the engine once the hub is ready; retried until then.
    void LoadBody();
    void ShowAttachments();
    // Opens aAttachment's tab in the outermost viewer; false when it opens none.
    bool OpenAttachmentTab(const TShownAttachment& aAttachment);
    void UpdateButtonStates();
    void AskAndSaveMessage();
    void AskAndSaveAttachments(bool aAll);
    [[nodiscard]] QString DownloadsDir() const;
    [[nodiscard]] bool AskReplace(const QString& aPath);
    void OpenLinkInNewTab(const QString& aURI);
    [[nodiscard]] const TShownAttachment* ListedAttachment(int aRow) const;

    std::unique_ptr<TMessageViewerThread> FThread;
    std::unique_ptr<TArticle> FMessage;
    std::unique_ptr<TDocumentHubLink> FHubLink;
    TMessageDisplay FDisplay;
    uint64_t FPendingRequest = 0;
    bool FLoadedExternalLinks = false;
    bool FBodyPending = false;
    QTimer FBodyRetry;
    std::function<bool(const QString&)> FReplaceQuestion;

    QWidget* FButtonPanel = nullptr;
    QToolButton* FSaveBtn = nullptr;
    QToolButton* FLoadExternalBtn = nullptr;
    QSplitter* FSplitter = nullptr;
    QWidget* FHeaderInfo = nullptr;
    QLineEdit* FFromEdt = nullptr;
    QLineEdit* FToEdt = nullptr;
    QLineEdit* FCcEdt = nullptr;
    QLineEdit* FSubjectEdt = nullptr;
    QLineEdit* FDateEdt = nullptr;
    QLineEdit* FNewsgroupEdt = nullptr;
    QListWidget* FAttachmentList = nullptr;
    TViewerTabStrip* FTabs = nullptr;
};
