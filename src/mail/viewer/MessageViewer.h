#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTimer>

#include "mail/viewer/MessageDisplay.h"
#include "shell/TabContentsPanel.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolButton;
class TBrowserTabPage;
class TArticle;
class THubAccess;
class TDocumentHubLink;
class TMessageViewerThread;
class TViewerTabStrip;

// One mail or news message in a tab: a row of buttons, the header rows (From, To, CC, Subject,
// Date, Newsgroup, Attachments, and the raw header lines below them, reached by scrolling) beside
// the sender's picture, and below a splitter the tab strip whose first tab shows the body
// through the own HTML engine and whose further tabs show the attachments that can be viewed. The
// body fetches nothing from outside until the user asks for it for this message; the images the
// message carries show at once. Attachments are saved under a safe name of their own, never over
// a file without asking. A viewer inside another viewer's tab opens its attachment tabs in the
// outermost one. GUI thread; message bytes are parsed on the viewer's worker.
class TMessageViewer : public TTabContentsPanel {
    Q_OBJECT

public:
    // The tool buttons, in the order the row shows them. Compose, Reply, Forward, Delete and
    // Archive only tell their owner (the signals below) and stay hidden until the owner shows them.
    enum class TButton : uint8_t { Compose, Reply, Forward, Print, Delete, Save, LoadExternal, Archive };
    static constexpr size_t ButtonCount = 8;

    // Opens the address book on a new contact of that name and address over aParent; true when the
    // user saved it. The program sets it once at start; without it no add-contact button shows.
    using TContactAdder = std::function<bool(QWidget* aParent, THubAccess& aHub, const QString& aName,
                                             const QString& aAddress)>;
    static void SetContactAdder(TContactAdder aAdder);
    // Makes the page of an attached contact card from its bytes; null when they hold no card.
    // Without it, or when it gives null, the card shows as text.
    using TContactViewerMaker =
        std::function<QWidget*(QWidget* aParent, THubAccess* aHub, const QByteArray& aBytes)>;
    static void SetContactViewerMaker(TContactViewerMaker aMaker);
    // Hands a written attachment to the desktop's viewer for its kind; true when one started.
    // Without it the desktop opens the file (ShellOpen).
    using TDocumentOpener = std::function<bool(const QString& aPath)>;
    static void SetDocumentOpener(TDocumentOpener aOpener);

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
    [[nodiscard]] QToolButton* Button(TButton aButton) const {
        return FButtons.at(static_cast<size_t>(aButton));
    }
    [[nodiscard]] QToolButton* SaveButton() const { return Button(TButton::Save); }
    [[nodiscard]] QToolButton* LoadExternalButton() const { return Button(TButton::LoadExternal); }
    [[nodiscard]] QToolButton* PrintButton() const { return Button(TButton::Print); }
    // The row of buttons takes no room while none of them is visible.
    void SetButtonVisible(TButton aButton, bool aVisible);
    [[nodiscard]] bool ButtonVisible(TButton aButton) const;
    // Archive's state is the owner's; the others follow the shown message.
    void SetButtonEnabled(TButton aButton, bool aEnabled);
    // Beside the sender: shown while the sender's address is not in the contacts store.
    [[nodiscard]] QToolButton* AddContactButton() const { return FAddContactBtn; }
    [[nodiscard]] QPlainTextEdit* RawHeadersRow() const { return FRawHeadersEdt; }
    // The sender's photo from the contacts store, else the plain user picture, as drawn.
    [[nodiscard]] QImage SenderPicture() const { return FSenderPicture; }
    // The header area's height that shows the rows down to the last one not kept below.
    [[nodiscard]] int HeaderAreaHeight() const;

    // The body printed as a PDF file; Printed tells the end. False when no run starts.
    bool PrintToPDF(const QString& aFileName);

    // Saves the listed attachment at aRow into aFolder (see AttachmentSaving.h); false unless written.
    bool SaveAttachmentTo(int aRow, const QString& aFolder);
    // Every listed attachment into aFolder; the number written.
    int SaveAllAttachmentsTo(const QString& aFolder);
    // Asked with the path before a file is replaced; the default asks the user.
    void SetReplaceQuestion(std::function<bool(const QString& aPath)> aQuestion);
    // The body again, allowed to fetch images and style sheets from outside.
    void LoadExternalResources();
    // The shown message in a viewer tab of its own, beside the tab holding this viewer; false
    // without a message or a tab page.
    bool OpenInItsOwnTab();

    // TTabContentsPanel.
    void CheckParameters() override;
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void UpdateTranslation() override;
    // The settings may have changed: a message shown with another default font or external
    // resources setting than they now give is shown again.
    void UpdateCfg() override;
    void SetFocusedComponent() override;

Q_SIGNALS:
    // A message was parsed and shown, or its bytes could not be parsed.
    void MessageShown(bool aShown);
    // A print run of the body ended, written whole or not.
    void Printed(bool aPrinted);
    // The owner's buttons were clicked.
    void ComposeClicked();
    void ReplyClicked();
    void ForwardClicked();
    void DeleteClicked();
    void ArchiveClicked();
    // The buttons took the states the shown message gives them; an owner may narrow them after.
    void ButtonStatesChanged();

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    void LoadImages() override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void CreateButtons();
    // The bar that tells of pictures held back and loads them; shown while the body holds some.
    void CreatePicturesNotice();
    void UpdatePicturesNotice();
    void ArrangeButtonBar();
    void CreateHeaderArea();
    void CreateHeaderRows(QWidget* aParent);
    [[nodiscard]] QFormLayout* Rows() const;
    // The area as high as the rows down to the last one not kept below; the rest goes to the tabs.
    void LayoutHeaderRows();
    void ShowSenderPicture(const QImage& aPicture);
    void RenewSenderPicture();
    void UpdateAddContactButton();
    void AddSenderAsContact();
    // Asks for the printer, then prints the body on it.
    void Print();
    bool PrintOn(std::unique_ptr<QPrinter> aPrinter);
    void BindBody();
    void WorkerParsed(quint64 aRequest, bool aParsed);
    // The body into the engine once the hub is ready; retried until then.
    void LoadBody();
    void ShowAttachments();
    // The add-contact button's and the listed attachments' screen places, for the debug log only.
    void LogAttachmentRows() const;
    // The address a saved attachment is marked with: the message's id as a "mid:" address.
    [[nodiscard]] QString AttachmentOrigin() const;
    // Opens aAttachment's tab in the outermost viewer; false when it opens none.
    bool OpenAttachmentTab(const TShownAttachment& aAttachment);
    // A PDF attachment at listed row aRow in the desktop's viewer (AttachmentOpening.h); false
    // for any other kind, or when it could not be written or opened.
    bool OpenInDesktopViewer(const TShownAttachment& aAttachment, int aRow);
    void UpdateButtonStates();
    void AskAndSaveMessage();
    void AskAndSaveAttachments(bool aAll);
    [[nodiscard]] QString DownloadsDir() const;
    [[nodiscard]] bool AskReplace(const QString& aPath);
    void OpenLinkInNewTab(const QString& aURI);
    // The tab page holding this viewer, however deep; nullptr outside one.
    [[nodiscard]] TBrowserTabPage* TabPage() const;
    // The user agrees to open a link of a message, when the mail settings say to ask.
    [[nodiscard]] bool MayOpenLink(const QString& aURI);
    // The mail settings load every body's external resources at once.
    [[nodiscard]] bool LoadsExternalAlways() const;
    // The mail settings' default font, trimmed; empty for the engine's own.
    [[nodiscard]] QString DefaultFont() const;
    [[nodiscard]] const TShownAttachment* ListedAttachment(int aRow) const;

    std::unique_ptr<TMessageViewerThread> FThread;
    std::unique_ptr<TArticle> FMessage;
    std::unique_ptr<TDocumentHubLink> FHubLink;
    TMessageDisplay FDisplay;
    uint64_t FPendingRequest = 0;
    bool FLoadedExternalLinks = false;
    bool FBodyPending = false;
    // What the body was last loaded with: the default font and whether outside resources came.
    QString FBodyFont;
    bool FBodyExternal = false;
    QTimer FBodyRetry;
    std::function<bool(const QString&)> FReplaceQuestion;

    QImage FUserIcon;
    QImage FSenderPicture;

    QWidget* FButtonPanel = nullptr;
    QWidget* FPicturesNotice = nullptr;
    QLabel* FPicturesNoticeLbl = nullptr;
    QPushButton* FLoadPicturesBtn = nullptr;
    std::array<QToolButton*, ButtonCount> FButtons {};
    QSplitter* FSplitter = nullptr;
    QWidget* FHeaderInfo = nullptr;
    QLabel* FImage = nullptr;
    QScrollArea* FRowsBox = nullptr;
    QWidget* FRows = nullptr;
    QLineEdit* FFromEdt = nullptr;
    QToolButton* FAddContactBtn = nullptr;
    QLineEdit* FToEdt = nullptr;
    QLineEdit* FCcEdt = nullptr;
    QLineEdit* FSubjectEdt = nullptr;
    QLineEdit* FDateEdt = nullptr;
    QLineEdit* FNewsgroupEdt = nullptr;
    QListWidget* FAttachmentList = nullptr;
    QPlainTextEdit* FRawHeadersEdt = nullptr;
    TViewerTabStrip* FTabs = nullptr;
};
