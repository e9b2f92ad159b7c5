// The real program under a private X server, started with a "mailto:" address as the desktop starts
// its mail handler: the composer opens with the address's To, CC and BCC rows, subject and body, and
// Send hands the message to the SMTP sink through the account's outgoing server. It arrives once,
// for every recipient, with the BCC address in the envelope only, and a copy is kept in Sent.
// Typing into an empty recipient cell offers the matching contacts of the address book, and the
// address picker over an address book of a thousand cards adds a contact under the header chosen
// there; the signature selector changes the signature that is sent. A word misspelt in the body is
// marked as it is typed, and its context menu replaces it. Reply on a message shown in the mail tab opens the
// composer on "Re: <subject>", and the sent answer names the answered message in In-Reply-To; New message and
// Forward there open composers whose messages arrive, the forward on "Fwd: <subject>" with the text quoted;
// a draft opened there, saved, closed and reopened keeps its own picture. The mail tab's configuration menu
// adds a spelling language from a local dictionary pair. Files dragged from another program's window onto the
// attachment list are attached and arrive byte-equal.

#include <algorithm>
#include <memory>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/ProgramStoreThread.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/ContactsDBThread.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/contacts/VCard.h"
#include "ProgramProcessTest.h"
#include "storage/messages/Article.h"
#include "storage/messages/ArticleInfo.h"
#include "storage/messages/EmailDBThread.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "XServer.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = u"Corvalune"_s;

class MailComposerProgramTest : public TProgramProcessTest {
protected:
    MailComposerProgramTest()
        : TProgramProcessTest({.LoggingRules =
                                   u"corvalune.app.debug=true\ncorvalune.compose.composer.debug=true\n"
                                   "corvalune.compose.editor.debug=true\ncorvalune.mail.tab.debug=true\n"
                                   "corvalune.mail.view.debug=true\ncorvalune.mail.dialogs.debug=true"_s}) {}

    [[nodiscard]] QString StorePath() const {
        return QDir(FEnvironment.value(u"XDG_DATA_HOME"_s))
            .filePath(u"Corvalune/"_s + TEmailDBThread::FileName());
    }
    [[nodiscard]] TStoredPasswordKeys Keys() const {
        TStoredPasswordKeys keys;
        keys.ProtectionKeyFile = FHome.filePath(u"test.key"_s);
        return keys;
    }

    // The account as the account editor stores it: the sink as its outgoing server, no login, so
    // that no password is kept.
    [[nodiscard]] int32_t StoreAccount(int aSMTPPort, int32_t aSignatureID = 0, int32_t aVCardID = 0) {
        if (!QDir().mkpath(QFileInfo(StorePath()).path()))
            return 0;
        TProgramStoreThread<TEmailDBThread> editor(StorePath(), Keys());
        if (!SpinUntil([&] { return editor.Ready(); }))
            return 0;
        std::vector<TMailAccount> accounts(1);
        accounts[0].Config.Name = u"Me"_s;
        accounts[0].Config.Address = u"me@example.test"_s;
        accounts[0].DefaultCfg = true;
        accounts[0].SignatureID = aSignatureID;
        accounts[0].VCardID = aVCardID;
        accounts[0].Config.Outgoing = {.user = {},
                                       .password = {},
                                       .host = u"127.0.0.1"_s,
                                       .port = aSMTPPort,
                                       .acctype = TEmailConfig::AccountSMTP,
                                       .secauth = 0,
                                       .usetls = 0};
        return editor.Store().SetAccounts(accounts) ? accounts[0].Config.ID : 0;
    }

    // A signature saved beside the stored ones as the settings dialog saves one from the signature
    // editor; its id, 0 on failure.
    [[nodiscard]] int32_t StoreSignature(const QString& aName, const QString& aFragment) {
        if (!QDir().mkpath(QFileInfo(StorePath()).path()))
            return 0;
        TProgramStoreThread<TSignatureDBThread> store(
            QDir(FEnvironment.value(u"XDG_DATA_HOME"_s))
                .filePath(u"Corvalune/"_s + TSignatureDBThread::FileName()));
        TSignatureInfoArray signatures;
        if (!SpinUntil([&] { return store.Ready(); }) || !store.Store().GetSignatureInfoArray(signatures))
            return 0;
        signatures.push_back({.id = 0, .name = aName, .contents = aFragment, .modified = true});
        if (!store.Store().SetSignatureInfoArray(signatures))
            return 0;
        // The store appends what it reads.
        signatures.clear();
        if (!store.Store().GetSignatureInfoArray(signatures))
            return 0;
        const auto saved =
            std::find_if(signatures.begin(), signatures.end(),
                         [&](const TSignatureInfo& aSignature) { return aSignature.name == aName; });
        return saved != signatures.end() ? saved->id : 0;
    }

    // A received message put into the account's inbox as a check stores it.
    [[nodiscard]] bool StoreReceived(int32_t aAccount, const QByteArray& aMessage) {
        TProgramStoreThread<TEmailDBThread> store(StorePath(), Keys());
        if (!SpinUntil([&] { return store.Ready(); }))
            return false;
        TArticle article;
        bool exists = false;
        const int32_t inbox = store.Store().GetFolderID(aAccount, TEmailDBThread::FolderInbox);
        return inbox > 0 && article.LoadFromBytes(aMessage) &&
               store.Store().InsertMessage(article, inbox, 0, 0, false, exists) && !exists;
    }

    // A draft in the account's Draft folder whose page shows a picture of its own; its id, 0 on failure.
    [[nodiscard]] int32_t StoreDraftWithPicture(int32_t aAccount, const QByteArray& aPicture) {
        TAttachmentItem logo;
        logo.SetFileName(u"logo.png"_s);
        logo.FContentType = u"image/png"_s;
        logo.FContentID = u"logo@example.test"_s;
        logo.FData = aPicture;
        return StoreDraft(aAccount, u"Pictures"_s, u"Our logo"_s,
                          u"<html><body><p>Our logo <img src=\"cid:logo@example.test\"></p></body></html>"_s,
                          {logo});
    }

    // A draft to bob, with its texts and the pictures its HTML shows.
    [[nodiscard]] int32_t StoreDraft(int32_t aAccount, const QString& aSubject, const QString& aText,
                                     const QString& aHTML, const QList<TAttachmentItem>& aPictures) {
        TProgramStoreThread<TEmailDBThread> store(StorePath(), Keys());
        if (!SpinUntil([&] { return store.Ready(); }))
            return 0;
        TArticleInfo info;
        info.FFromAddress = u"me@example.test"_s;
        info.FSubject = aSubject;
        info.FRecipients = {
            {.FKind = TRecipientItem::KindTo, .FName = {}, .FAddress = u"bob@example.test"_s}};
        info.FText = aText;
        info.FHTML = aHTML;
        info.FRelAttachments = aPictures;
        TArticle draft;
        bool exists = false;
        int32_t id = 0;
        const int32_t folder = store.Store().GetFolderID(aAccount, TEmailDBThread::FolderDraft);
        return folder > 0 && draft.CopyFromInfo(info, false) &&
                       store.Store().InsertMessage(draft, folder, TEmailDBThread::FlagRead, 0, false, exists,
                                                   &id)
                   ? id
                   : 0;
    }

    // A contact saved into the program's address book as the contacts window saves one.
    [[nodiscard]] bool StoreContact(const QString& aVCard) { return StoreContacts({aVCard}); }
    // Contacts saved in order into the program's address book, as the contacts window saves them.
    [[nodiscard]] bool StoreContacts(const QStringList& aVCards) {
        TProgramStoreThread<TContactsDBThread> store(
            QDir(FEnvironment.value(u"XDG_DATA_HOME"_s))
                .filePath(u"Corvalune/"_s + TContactsDBThread::FileName()));
        if (!SpinUntil([&] { return store.Ready(); }))
            return false;
        std::vector<plat::WPARAM> answers;
        plat::TMessageReceiver window([&](plat::UINT, plat::WPARAM aWParam, plat::LPARAM) {
            answers.push_back(aWParam);
            return plat::LRESULT(0);
        });
        auto ask = [&](plat::UINT aMsg, plat::LPARAM aLParam) {
            const size_t before = answers.size();
            return plat::PostThreadMessage(store.Store().ThreadID(), aMsg,
                                           static_cast<plat::WPARAM>(window.Handle()), aLParam) &&
                   SpinUntil([&] { return answers.size() > before; }) && answers.back() == 1;
        };
        TContactFolder root;
        if (!ask(CDBM_SELECT_ALL, 0) || !store.Store().CopyToContacts(root))
            return false;
        for (const QString& vcard : aVCards) {
            TVCard card;
            if (!card.LoadFromString(vcard) || !store.Store().CopyContact(&card) ||
                !ask(CDBM_SAVE_CONTACT, root.FID))
                return false;
        }
        return true;
    }

    // The aNumber-th message the sink took, without its envelope line.
    [[nodiscard]] static bool ReadArrival(const QTemporaryDir& aSinkDir, TArticleInfo& aInfo,
                                          int aNumber = 1) {
        const QDir mail(aSinkDir.filePath(u"mail"_s));
        QFile file(mail.filePath(QString::number(aNumber) + u".eml"_s));
        if (!SpinUntil([&] { return file.exists(); }) || !file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray arrived = file.readAll();
        TArticle article;
        return article.LoadFromBytes(
                   arrived.mid(arrived.indexOf("\r\n", arrived.indexOf("X-Envelope-To:")) + 2)) &&
               article.CopyToInfo(aInfo, true);
    }

    // The sink on aSinkDir and an account sending through it that signs with Jane's signature; the
    // account's id, 0 on failure.
    [[nodiscard]] int32_t StartSinkAndSignedAccount(const QTemporaryDir& aSinkDir) {
        if (!aSinkDir.isValid() || !FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {aSinkDir.path()}).isEmpty())
            return 0;
        const int32_t signatureID =
            StoreSignature(u"Work"_s, u"<div id='MsgSig'><b>Jane Doe</b>, Corvids Ltd</div>"_s);
        return signatureID > 0 ? StoreAccount(FPeer.Port(u"smtp"_s), signatureID) : 0;
    }
    // The aNumber-th message the sink took, as it arrived.
    [[nodiscard]] static QByteArray ArrivedBytes(const QTemporaryDir& aSinkDir, int aNumber) {
        QFile file(QDir(aSinkDir.filePath(u"mail"_s)).filePath(QString::number(aNumber) + u".eml"_s));
        if (!SpinUntil([&] { return file.exists(); }) || !file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }
    // A small picture file in the home folder; its path.
    [[nodiscard]] QString PictureFile() const {
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(qRgb(30, 140, 60));
        const QString path = FHome.filePath(u"photo.png"_s);
        return image.save(path) ? path : QString();
    }
    // Clicks at the last place logged for aWhat until the program logs aAnswer: a click that comes
    // while the window is still taking the previous input can be lost on a loaded X server.
    [[nodiscard]] bool ClickUntil(const QString& aWhat, const QByteArray& aAnswer) {
        const qsizetype from = FOutput.size();
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!ClickAt(LastPlace(aWhat)))
                return false;
            const QDeadlineTimer deadline(LimitMs / 10);
            while (!Output().mid(from).contains(aAnswer) && !deadline.hasExpired() &&
                   FProcess.state() == QProcess::Running)
                FProcess.waitForReadyRead(100);
            if (Output().mid(from).contains(aAnswer))
                return true;
        }
        return false;
    }
    // Answers the dialog titled aTitle with aText.
    void AnswerDialog(const QString& aTitle, const QString& aText) {
        const std::vector<uint32_t> dialog =
            FWatcher->WaitForMapped(aTitle + u" \u2014 "_s + MainWindowTitle, 1, LimitMs);
        ASSERT_EQ(dialog.size(), 1U) << "no dialog " << qPrintable(aTitle) << "\n" << FOutput.constData();
        ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(dialog.front())}));
        ASSERT_TRUE(Xdotool({u"key"_s, u"ctrl+a"_s}));
        ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, aText}));
        ASSERT_TRUE(Xdotool({u"key"_s, u"Return"_s}));
        ASSERT_TRUE(FWatcher->WaitForUnmapped(dialog.front(), LimitMs));
    }
    // Types into the shown composer's editor: a text, a bold word, a link and a picture from its
    // file, through the editor's bar.
    void ComposeRichBody(const QString& aPicture) {
        ASSERT_FALSE(LastPlace(u"button InsertPictureBtn"_s).isNull()) << FOutput.constData();
        ASSERT_TRUE(ClickAt(LastPlace(u"message editor"_s)));
        ASSERT_TRUE(Xdotool({u"key"_s, u"ctrl+End"_s}));
        ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Hello "_s}));
        ASSERT_TRUE(ClickAt(LastPlace(u"button BoldBtn"_s)));
        ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Bob"_s}));
        ASSERT_TRUE(ClickAt(LastPlace(u"button BoldBtn"_s)));
        ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u", the plan: "_s}));
        ASSERT_TRUE(ClickUntil(u"button InsertLinkBtn"_s, "asks for a link's address"))
            << FOutput.constData();
        ASSERT_NO_FATAL_FAILURE(AnswerDialog(u"URL"_s, u"https://example.test/plan"_s));
        ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u" and us: "_s}));
        ASSERT_TRUE(ClickUntil(u"button InsertPictureBtn"_s, "asks for a picture")) << FOutput.constData();
        ASSERT_NO_FATAL_FAILURE(AnswerDialog(u"Image"_s, aPicture));
        ASSERT_TRUE(WaitForText("shows the picture", 0)) << FOutput.constData();
    }
    // The message as composed: its HTML shows the picture from a related part by its content id, the
    // link, the bold word and the signature, in no colour but black.
    static void ExpectComposed(const QByteArray& aRaw, const QString& aPicture) {
        EXPECT_TRUE(aRaw.contains("multipart/related")) << aRaw.left(3000).constData();
        TArticle article;
        ASSERT_TRUE(
            article.LoadFromBytes(aRaw.mid(aRaw.indexOf("\r\n", aRaw.indexOf("X-Envelope-To:")) + 2)));
        TArticleInfo info;
        ASSERT_TRUE(article.CopyToInfo(info, true));
        ASSERT_EQ(info.FRelAttachments.size(), 1) << qPrintable(info.FHTML);
        const TAttachmentItem& picture = info.FRelAttachments.front();
        QImage sent;
        ASSERT_TRUE(sent.loadFromData(picture.FData));
        EXPECT_EQ(sent.size(), QImage(aPicture).size());
        EXPECT_EQ(sent.pixel(0, 0), qRgb(30, 140, 60));
        EXPECT_TRUE(info.FHTML.contains(u"src=\"cid:"_s + picture.FContentID + u'"'))
            << qPrintable(info.FHTML);
        EXPECT_TRUE(info.FHTML.contains(u"href=\"https://example.test/plan\""_s)) << qPrintable(info.FHTML);
        static const QRegularExpression bold(u"<b>\\s*Bob|font-weight\\s*:\\s*(bold|[6-9]00)[^>]*>\\s*Bob"_s,
                                             QRegularExpression::CaseInsensitiveOption);
        EXPECT_TRUE(bold.match(info.FHTML).hasMatch()) << qPrintable(info.FHTML);
        EXPECT_TRUE(info.FHTML.contains(u"Jane Doe"_s)) << qPrintable(info.FHTML);
        static const QRegularExpression color(u"color\\s*[:=]\\s*['\"]?(#[0-9a-f]{6})"_s,
                                              QRegularExpression::CaseInsensitiveOption);
        auto colors = color.globalMatch(info.FHTML);
        while (colors.hasNext()) {
            const QString value = colors.next().captured(1);
            EXPECT_EQ(value.toLower(), u"#000000"_s) << qPrintable(info.FHTML);
        }
        EXPECT_TRUE(info.FText.contains(u"Hello Bob, the plan: https://example.test/plan and us:"_s))
            << qPrintable(info.FText);
        EXPECT_FALSE(info.FText.contains(QChar::ObjectReplacementCharacter));
    }
    // Sends by its key, once a click gave the composer the keyboard; the message as the sink took it.
    void SendAndReadArrival(const QByteArray& aSubject, const QTemporaryDir& aSinkDir, TArticleInfo& aInfo) {
        ASSERT_TRUE(ClickAt(AttachmentList()));
        ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
        ASSERT_TRUE(
            ReadOutputUntilText(FProcess, FOutput, "sent " + aSubject + " and kept it in Sent", LimitMs))
            << FOutput.constData();
        ASSERT_TRUE(ReadArrival(aSinkDir, aInfo));
    }
    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool ClickAt(const QPoint& aPoint) const {
        return Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(aPoint.x()), QString::number(aPoint.y()),
                        u"click"_s, u"1"_s});
    }
    [[nodiscard]] bool DoubleClickAt(const QPoint& aPoint) const {
        return Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(aPoint.x()), QString::number(aPoint.y()),
                        u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s});
    }
    // Lists the folder aFolder holding one message, aSubject, and double-clicks its row until the
    // program logs aOpened.
    void OpenFromFolder(const QString& aFolder, const QString& aSubject, const QByteArray& aOpened) {
        qsizetype mark = FOutput.size();
        ASSERT_TRUE(ClickAt(PlaceAfter(u"\"%1\""_s.arg(aFolder), 0))) << FOutput.constData();
        ASSERT_TRUE(WaitForText("with 1 headers", mark)) << FOutput.constData();
        const QPoint row = PlaceAfter(u"\"%1\""_s.arg(aSubject), mark);
        ASSERT_FALSE(row.isNull()) << FOutput.constData();
        mark = FOutput.size();
        ASSERT_TRUE(DoubleClickAt(row));
        ASSERT_TRUE(WaitForText(aOpened, mark)) << FOutput.constData();
        ASSERT_FALSE(PlaceAfter(u"save draft button"_s, mark).isNull()) << FOutput.constData();
    }
    // The last place the composer named for its attachment list.
    [[nodiscard]] QPoint AttachmentList() { return LastPlace(u"attachment list"_s); }
    // The composer logs places as "X Y", the mail tab as "X,Y".
    [[nodiscard]] QPoint LastPlace(const QString& aWhat) {
        const QRegularExpression place(QRegularExpression::escape(aWhat) + u" at (\\d+)[ ,](\\d+)"_s);
        QPoint last;
        auto matches = place.globalMatch(QString::fromUtf8(Output()));
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            last = QPoint(match.captured(1).toInt(), match.captured(2).toInt());
        }
        return last;
    }
    // Waits until a place of aWhat has been logged after aFrom; null when none came.
    [[nodiscard]] QPoint PlaceAfter(const QString& aWhat, qsizetype aFrom) {
        const QByteArray wanted = (aWhat + u" at "_s).toUtf8();
        const QDeadlineTimer deadline(LimitMs);
        while (!Output().mid(aFrom).contains(wanted) && !deadline.hasExpired() &&
               FProcess.state() == QProcess::Running)
            FProcess.waitForReadyRead(100);
        return Output().mid(aFrom).contains(wanted) ? LastPlace(aWhat) : QPoint();
    }
    [[nodiscard]] bool WaitForText(const QByteArray& aText, qsizetype aFrom) {
        const QDeadlineTimer deadline(LimitMs);
        while (!Output().mid(aFrom).contains(aText) && !deadline.hasExpired() &&
               FProcess.state() == QProcess::Running)
            FProcess.waitForReadyRead(100);
        return Output().mid(aFrom).contains(aText);
    }
    // The sink on aSinkDir, the account sending through it, and Ann's message aMessageID in its inbox.
    void StartWithPlans(const QTemporaryDir& aSinkDir, const QByteArray& aMessageID) {
        ASSERT_TRUE(aSinkDir.isValid());
        ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {aSinkDir.path()}), QString());
        const int32_t account = StoreAccount(FPeer.Port(u"smtp"_s));
        ASSERT_GT(account, 0);
        ASSERT_TRUE(StoreReceived(account, "From: Ann Lee <ann@example.test>\r\nTo: me@example.test\r\n"
                                           "Subject: Plans for Friday\r\n"
                                           "Date: Tue, 03 Mar 2026 10:20:00 +0000\r\n"
                                           "Message-ID: <" +
                                               aMessageID + ">\r\n\r\nShall we meet at noon?\r\n"));
    }
    // Shows the inbox's message of that subject in the mail tab's preview.
    void ShowInboxMessage(const QString& aSubject) {
        qsizetype mark = FOutput.size();
        ASSERT_TRUE(ClickAt(PlaceAfter(u"\"Inbox\""_s, 0))) << FOutput.constData();
        ASSERT_TRUE(WaitForText("with 1 headers", mark)) << FOutput.constData();
        const QPoint row = PlaceAfter(u"\"%1\""_s.arg(aSubject), mark);
        mark = FOutput.size();
        ASSERT_TRUE(ClickAt(row)) << FOutput.constData();
        ASSERT_TRUE(WaitForText(u"shows %1 in the tabs"_s.arg(aSubject).toUtf8(), mark))
            << FOutput.constData();
    }
    // Starts the program without parameters and opens the mail tab from the new tab's chooser: its
    // Mail button is the second of the left column of the block in the tab's middle, under the tab
    // strip. The tab has shown its one account then.
    void OpenMailTab() {
        FProcess.start(TestPath(CORVALUNE_EXE), {});
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
        ASSERT_EQ(windows.size(), 1U) << Output().constData();
        const QDeadlineTimer chooser(LimitMs);
        while (FWatcher->Title(windows.front()) != u"Select new tab - Corvalune"_s && !chooser.hasExpired())
            FWatcher->Drain(100);
        ASSERT_EQ(FWatcher->Title(windows.front()), u"Select new tab - Corvalune"_s) << Output().constData();
        ASSERT_TRUE(WaitForText("hub: ready", 0)) << FOutput.constData();
        constexpr int TabStripHeight = 28;
        const QRect window = XWindowGeometry(FEnvironment, windows.front());
        const int bodyTop = window.top() + TabStripHeight;
        ASSERT_TRUE(ClickAt(QPoint(window.left() + (window.width() - 678) / 2,
                                   bodyTop + (window.bottom() + 1 - bodyTop - 186) / 2) +
                            QPoint(6 + 165, 6 + 36 + 15)));
        ASSERT_TRUE(WaitForText("folder tree: 1 accounts", 0)) << FOutput.constData();
    }
};

TEST_F(MailComposerProgramTest, AMailtoAddressOpensAComposerWhoseMessageReachesEveryRecipientOnce) {
    QTemporaryDir sinkDir;
    ASSERT_TRUE(sinkDir.isValid());
    ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {sinkDir.path()}), QString());
    // The account's signature ends every new message written from it.
    const int32_t signatureID =
        StoreSignature(u"Work"_s, u"<div id='MsgSig'><b>Jane Doe</b>, Corvids Ltd</div>"_s);
    ASSERT_GT(signatureID, 0);
    const int32_t account = StoreAccount(FPeer.Port(u"smtp"_s), signatureID);
    ASSERT_GT(account, 0);
    FProcess.start(TestPath(CORVALUNE_EXE),
                   {u"mailto:to@example.test?cc=copy@example.test&bcc=hidden@example.test"
                    "&subject=Trip%20plans&body=Hello%20there%2C%0D%0Asee%20the%20files."_s});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    ASSERT_TRUE(ReadOutputUntilText(
        FProcess, FOutput, "opened for to to@example.test cc copy@example.test bcc hidden@example.test",
        LimitMs))
        << FOutput.constData();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "attachment list at", LimitMs)) << FOutput.constData();

    // Send by its key, once a click gave the composer the keyboard.
    ASSERT_TRUE(ClickAt(AttachmentList()));
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "sent Trip plans and kept it in Sent", LimitMs))
        << FOutput.constData();

    // One arrival, addressed to all three, the blind copy in the envelope only.
    const QDir mail(sinkDir.filePath(u"mail"_s));
    ASSERT_TRUE(SpinUntil([&] { return mail.exists(u"1.eml"_s); }));
    QFile arrivedFile(mail.filePath(u"1.eml"_s));
    ASSERT_TRUE(arrivedFile.open(QIODevice::ReadOnly));
    const QByteArray arrived = arrivedFile.readAll();
    EXPECT_EQ(mail.entryList({u"*.eml"_s}).size(), 1);
    const QByteArray envelope = arrived.left(arrived.indexOf("\r\n", arrived.indexOf("X-Envelope-To:")));
    for (const char* address : {"to@example.test", "copy@example.test", "hidden@example.test"})
        EXPECT_EQ(envelope.count(address), 1) << address << "\n" << envelope.constData();
    const QByteArray message = arrived.mid(arrived.indexOf("\r\n", arrived.indexOf("X-Envelope-To:")) + 2);
    EXPECT_FALSE(message.contains("hidden@example.test")) << message.left(2000).constData();
    TArticle article;
    ASSERT_TRUE(article.LoadFromBytes(message));
    TArticleInfo info;
    ASSERT_TRUE(article.CopyToInfo(info, true));
    EXPECT_EQ(info.FSubject, u"Trip plans"_s);
    EXPECT_EQ(info.FFromAddress, u"me@example.test"_s);
    const QList<TRecipientItem> expected = {
        {.FKind = TRecipientItem::KindTo, .FName = {}, .FAddress = u"to@example.test"_s},
        {.FKind = TRecipientItem::KindCc, .FName = {}, .FAddress = u"copy@example.test"_s}};
    EXPECT_EQ(info.FRecipients, expected);
    EXPECT_TRUE(info.FText.contains(u"see the files."_s)) << qPrintable(info.FText);
    EXPECT_FALSE(info.FHTML.isEmpty()) << "the body goes as HTML beside its text";
    EXPECT_GT(info.FHTML.indexOf(u"<b>Jane Doe</b>, Corvids Ltd"_s), info.FHTML.indexOf(u"see the files."_s))
        << qPrintable(info.FHTML);
    EXPECT_GT(info.FText.indexOf(u"Jane Doe, Corvids Ltd"_s), info.FText.indexOf(u"see the files."_s))
        << qPrintable(info.FText);
    EXPECT_TRUE(info.FAttachments.isEmpty());

    // The copy in Sent, with its blind copy kept for the sender.
    StopProgramProcess(FProcess, LimitMs);
    TProgramStoreThread<TEmailDBThread> reader(StorePath(), Keys());
    ASSERT_TRUE(SpinUntil([&] { return reader.Ready(); }));
    const int32_t sent = reader.Store().GetFolderID(account, TEmailDBThread::FolderSent);
    std::vector<int32_t> ids;
    ASSERT_TRUE(reader.Store().GetMsgIDs(sent, ids));
    ASSERT_EQ(ids.size(), 1U);
    TArticle kept;
    int32_t signature = 0;
    ASSERT_TRUE(reader.Store().GetMessage(ids.front(), kept, false, signature));
    EXPECT_EQ(kept.Subject(), u"Trip plans"_s);
    EXPECT_EQ(signature, signatureID);
    EXPECT_TRUE(kept.EnvelopeRecipients().contains(u"hidden@example.test"_s));
}

TEST_F(MailComposerProgramTest, TypingIntoARecipientCellOffersTheContactsOfTheAddressBook) {
    QTemporaryDir sinkDir;
    ASSERT_TRUE(sinkDir.isValid());
    ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {sinkDir.path()}), QString());
    ASSERT_GT(StoreAccount(FPeer.Port(u"smtp"_s)), 0);
    ASSERT_TRUE(StoreContact(
        u"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nEMAIL:ann@example.test\r\nEND:VCARD\r\n"_s));
    FProcess.start(TestPath(CORVALUNE_EXE), {u"mailto:bob@example.test?subject=Lunch"_s});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "empty address cell at", LimitMs))
        << FOutput.constData();

    // Three characters bring the list, led by the text as typed; the user picks the contact.
    ASSERT_TRUE(ClickAt(LastPlace(u"empty address cell"_s)));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"80"_s, u"ann"_s}));
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "suggested 1 contacts for ann", LimitMs))
        << FOutput.constData();
    ASSERT_TRUE(Xdotool({u"key"_s, u"Down"_s, u"Return"_s}));
    // Leaving the cell accepts it, and the address book names the new recipient.
    ASSERT_TRUE(ClickAt(AttachmentList()));
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "Ann Lee <ann@example.test>", LimitMs))
        << FOutput.constData();
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "sent Lunch and kept it in Sent", LimitMs))
        << FOutput.constData();

    TArticleInfo info;
    ASSERT_TRUE(ReadArrival(sinkDir, info));
    const QList<TRecipientItem> expected = {
        {.FKind = TRecipientItem::KindTo, .FName = {}, .FAddress = u"bob@example.test"_s},
        {.FKind = TRecipientItem::KindTo, .FName = u"Ann Lee"_s, .FAddress = u"ann@example.test"_s}};
    EXPECT_EQ(info.FRecipients, expected);
}

TEST_F(MailComposerProgramTest, TheAddressPickerAndTheSignatureSelectorShapeTheSentMessage) {
    QTemporaryDir sinkDir;
    ASSERT_TRUE(sinkDir.isValid());
    ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {sinkDir.path()}), QString());
    // The account's signature first; the other one is chosen in the selector.
    const int32_t work = StoreSignature(u"Work"_s, u"<div id='MsgSig'>Jane at work</div>"_s);
    ASSERT_GT(work, 0);
    ASSERT_GT(StoreSignature(u"Home"_s, u"<div id='MsgSig'>Jane at home</div>"_s), 0);
    ASSERT_GT(StoreAccount(FPeer.Port(u"smtp"_s), work), 0);
    // An address book of a thousand cards, the one to pick first.
    QStringList cards {
        u"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nEMAIL:ann@example.test\r\nEND:VCARD\r\n"_s};
    for (int i = 1; i < 1000; ++i)
        cards.append(u"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Zoe Member %1\r\nEMAIL:member%1@example.test\r\n"
                     "END:VCARD\r\n"_s.arg(i, 3, 10, QChar(u'0')));
    ASSERT_TRUE(StoreContacts(cards));
    FProcess.start(TestPath(CORVALUNE_EXE), {u"mailto:bob@example.test?subject=Minutes"_s});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "search button at", LimitMs)) << FOutput.constData();

    // The picker lists the address book; the contact goes in as a copy.
    ASSERT_TRUE(ClickAt(LastPlace(u"search button"_s)));
    ASSERT_TRUE(
        ReadOutputUntilText(FProcess, FOutput, "ContactSelectorForm: FoldersTV item \"Ann Lee\" at", LimitMs))
        << FOutput.constData();
    ASSERT_TRUE(ClickAt(LastPlace(u"ContactSelectorForm: FoldersTV item \"Ann Lee\""_s)));
    ASSERT_TRUE(ClickAt(LastPlace(u"ContactSelectorForm: HeaderType2Rb"_s)));
    ASSERT_TRUE(ClickAt(LastPlace(u"ContactSelectorForm: AddBtn"_s)));
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "address picker: chose ann@example.test", LimitMs))
        << FOutput.constData();
    ASSERT_TRUE(ClickAt(LastPlace(u"ContactSelectorForm: OkBtn"_s)));
    ASSERT_TRUE(
        ReadOutputUntilText(FProcess, FOutput, "picked 1 recipients as CC : ann@example.test", LimitMs))
        << FOutput.constData();

    // The wheel over the signature selector moves it from the account's signature to the next one.
    const QPoint selector = LastPlace(u"signature selector"_s);
    ASSERT_TRUE(Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(selector.x()),
                         QString::number(selector.y()), u"click"_s, u"5"_s}));
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "chose the signature Home", LimitMs))
        << FOutput.constData();

    TArticleInfo info;
    ASSERT_NO_FATAL_FAILURE(SendAndReadArrival("Minutes", sinkDir, info));
    const QList<TRecipientItem> expected = {
        {.FKind = TRecipientItem::KindTo, .FName = {}, .FAddress = u"bob@example.test"_s},
        {.FKind = TRecipientItem::KindCc, .FName = u"Ann Lee"_s, .FAddress = u"ann@example.test"_s}};
    EXPECT_EQ(info.FRecipients, expected);
    for (const QString& body : {info.FHTML, info.FText}) {
        EXPECT_TRUE(body.contains(u"Jane at home"_s)) << qPrintable(body);
        EXPECT_FALSE(body.contains(u"Jane at work"_s)) << qPrintable(body);
    }
}

TEST_F(MailComposerProgramTest, AWordMisspeltInTheBodyIsMarkedAndItsContextMenuReplacesIt) {
    QTemporaryDir sinkDir;
    ASSERT_TRUE(sinkDir.isValid());
    ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {sinkDir.path()}), QString());
    ASSERT_GT(StoreAccount(FPeer.Port(u"smtp"_s)), 0);
    FProcess.start(TestPath(CORVALUNE_EXE), {u"mailto:bob@example.test?subject=Notes"_s});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "message editor at", LimitMs)) << FOutput.constData();

    ASSERT_TRUE(ClickAt(LastPlace(u"message editor"_s)));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"60"_s, u"The meeting is tomorow morning. "_s}));
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "marked tomorow the first at", LimitMs))
        << FOutput.constData();

    // The first suggestion, the menu's first entry, takes the word's place.
    ASSERT_TRUE(Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(LastPlace(u"the first"_s).x()),
                         QString::number(LastPlace(u"the first"_s).y()), u"click"_s, u"3"_s}));
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, " for tomorow", LimitMs)) << FOutput.constData();
    static const QRegularExpression offered(u"offered ([^,\\s]+)\\S* for tomorow"_s);
    const QRegularExpressionMatch suggestion = offered.match(QString::fromUtf8(Output()));
    ASSERT_TRUE(suggestion.hasMatch()) << FOutput.constData();
    ASSERT_TRUE(Xdotool({u"key"_s, u"Down"_s, u"Return"_s}));
    TArticleInfo info;
    ASSERT_NO_FATAL_FAILURE(SendAndReadArrival("Notes", sinkDir, info));
    EXPECT_TRUE(info.FText.contains(u"The meeting is "_s + suggestion.captured(1) + u" morning."_s))
        << qPrintable(info.FText);
    EXPECT_FALSE(info.FText.contains(u"tomorow"_s)) << qPrintable(info.FText);
}

TEST_F(MailComposerProgramTest, ReplyFromTheMailTabAnswersTheShownMessageInItsThread) {
    QTemporaryDir sinkDir;
    ASSERT_NO_FATAL_FAILURE(StartWithPlans(sinkDir, "plans-7@example.test"));
    ASSERT_NO_FATAL_FAILURE(OpenMailTab());

    // The inbox lists the message; a click shows it in the preview.
    ASSERT_NO_FATAL_FAILURE(ShowInboxMessage(u"Plans for Friday"_s));

    // Reply opens the composer addressed to the sender, on the prefixed subject.
    const QPoint reply = LastPlace(u"button ReplyBtn"_s);
    ASSERT_FALSE(reply.isNull()) << "the Reply button is not shown\n" << FOutput.constData();
    const qsizetype mark = FOutput.size();
    ASSERT_TRUE(ClickAt(reply));
    const QPoint attachments = PlaceAfter(u"attachment list"_s, mark);
    ASSERT_FALSE(attachments.isNull()) << "Reply opened no composer\n" << FOutput.constData();
    ASSERT_TRUE(ClickAt(attachments));
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    ASSERT_TRUE(WaitForText("sent Re: Plans for Friday and kept it in Sent", mark)) << FOutput.constData();

    // The answer names the answered message, in angle brackets, as its parent and thread.
    QFile arrived(QDir(sinkDir.filePath(u"mail"_s)).filePath(u"1.eml"_s));
    ASSERT_TRUE(SpinUntil([&] { return arrived.exists(); }));
    ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
    const QByteArray message = arrived.readAll();
    TArticle article;
    ASSERT_TRUE(
        article.LoadFromBytes(message.mid(message.indexOf("\r\n", message.indexOf("X-Envelope-To:")) + 2)));
    TArticleInfo info;
    ASSERT_TRUE(article.CopyToInfo(info, true));
    EXPECT_EQ(info.FSubject, u"Re: Plans for Friday"_s);
    const QList<TRecipientItem> expected = {
        {.FKind = TRecipientItem::KindTo, .FName = u"Ann Lee"_s, .FAddress = u"ann@example.test"_s}};
    EXPECT_EQ(info.FRecipients, expected);
    static const QRegularExpression inReplyTo(u"(?im)^In-Reply-To:\\s*(\\S[^\r\n]*)\r?$"_s);
    EXPECT_EQ(inReplyTo.match(QString::fromUtf8(message)).captured(1), u"<plans-7@example.test>"_s)
        << message.left(2000).constData();
    static const QRegularExpression references(u"(?im)^References:\\s*(\\S[^\r\n]*)\r?$"_s);
    EXPECT_EQ(references.match(QString::fromUtf8(message)).captured(1), u"<plans-7@example.test>"_s);

    // The answered message is marked so in the store.
    StopProgramProcess(FProcess, LimitMs);
    TProgramStoreThread<TEmailDBThread> reader(StorePath(), Keys());
    ASSERT_TRUE(SpinUntil([&] { return reader.Ready(); }));
    std::vector<TMailAccount> accounts;
    ASSERT_TRUE(reader.Store().GetAccounts(accounts));
    ASSERT_EQ(accounts.size(), 1U);
    std::vector<int32_t> ids;
    ASSERT_TRUE(reader.Store().GetMsgIDs(
        reader.Store().GetFolderID(accounts[0].Config.ID, TEmailDBThread::FolderInbox), ids));
    ASSERT_EQ(ids.size(), 1U);
    int32_t flags = 0;
    ASSERT_TRUE(reader.Store().GetMessageFlags(ids.front(), flags));
    EXPECT_NE(flags & TEmailDBThread::FlagAnswered, 0);
}

TEST_F(MailComposerProgramTest, NewMessageAndForwardFromTheMailTabReachTheirRecipients) {
    QTemporaryDir sinkDir;
    ASSERT_NO_FATAL_FAILURE(StartWithPlans(sinkDir, "plans-8@example.test"));
    ASSERT_NO_FATAL_FAILURE(OpenMailTab());

    // New message opens an empty composer from the account; its first empty cell takes the address.
    const QPoint compose = PlaceAfter(u"button ComposeBtn"_s, 0);
    ASSERT_FALSE(compose.isNull()) << "the New message button is not shown\n" << FOutput.constData();
    qsizetype mark = FOutput.size();
    ASSERT_TRUE(ClickAt(compose));
    const QPoint cell = PlaceAfter(u"empty address cell"_s, mark);
    ASSERT_FALSE(cell.isNull()) << "New message opened no composer\n" << FOutput.constData();
    ASSERT_TRUE(ClickAt(cell));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"bob@example.test"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Tab"_s, u"Tab"_s}));
    ASSERT_TRUE(ClickAt(LastPlace(u"message editor"_s)));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Hello Bob"_s}));
    ASSERT_TRUE(ClickAt(LastPlace(u"attachment list"_s)));
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    ASSERT_TRUE(WaitForText("sent  and kept it in Sent", mark)) << FOutput.constData();
    TArticleInfo fresh;
    ASSERT_TRUE(ReadArrival(sinkDir, fresh, 1));
    EXPECT_EQ(fresh.FFromAddress, u"me@example.test"_s);
    const QList<TRecipientItem> bob = {
        {.FKind = TRecipientItem::KindTo, .FName = {}, .FAddress = u"bob@example.test"_s}};
    EXPECT_EQ(fresh.FRecipients, bob);
    EXPECT_TRUE(fresh.FText.startsWith(u"Hello Bob"_s)) << qPrintable(fresh.FText);

    // Forward of the shown message: "Fwd:" before the subject, the text quoted under its author.
    ASSERT_NO_FATAL_FAILURE(ShowInboxMessage(u"Plans for Friday"_s));
    const QPoint forward = LastPlace(u"button ForwardBtn"_s);
    ASSERT_FALSE(forward.isNull()) << "the Forward button is not shown\n" << FOutput.constData();
    mark = FOutput.size();
    ASSERT_TRUE(ClickAt(forward));
    const QPoint forwardCell = PlaceAfter(u"empty address cell"_s, mark);
    ASSERT_FALSE(forwardCell.isNull()) << "Forward opened no composer\n" << FOutput.constData();
    ASSERT_TRUE(ClickAt(forwardCell));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"bob@example.test"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Tab"_s, u"Tab"_s}));
    ASSERT_TRUE(ClickAt(LastPlace(u"attachment list"_s)));
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    ASSERT_TRUE(WaitForText("sent Fwd: Plans for Friday and kept it in Sent", mark)) << FOutput.constData();
    TArticleInfo forwarded;
    ASSERT_TRUE(ReadArrival(sinkDir, forwarded, 2));
    EXPECT_EQ(forwarded.FSubject, u"Fwd: Plans for Friday"_s);
    EXPECT_EQ(forwarded.FRecipients, bob);
    EXPECT_TRUE(forwarded.FText.contains(u"Ann Lee :"_s)) << qPrintable(forwarded.FText);
    EXPECT_TRUE(forwarded.FText.contains(u"> Shall we meet at noon?"_s)) << qPrintable(forwarded.FText);
}

TEST_F(MailComposerProgramTest, ADraftSavedClosedAndReopenedKeepsItsOwnPicture) {
    QTemporaryDir sinkDir;
    ASSERT_TRUE(sinkDir.isValid());
    ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {sinkDir.path()}), QString());
    const int32_t account = StoreAccount(FPeer.Port(u"smtp"_s));
    ASSERT_GT(account, 0);
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(qRgb(30, 140, 60));
    QByteArray picture;
    QBuffer buffer(&picture);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    const int32_t draft = StoreDraftWithPicture(account, picture);
    ASSERT_GT(draft, 0);
    ASSERT_NO_FATAL_FAILURE(OpenMailTab());

    // A double click on the draft opens it in the composer, its picture shown.
    qsizetype mark = FOutput.size();
    ASSERT_TRUE(ClickAt(PlaceAfter(u"\"Draft\""_s, 0))) << FOutput.constData();
    ASSERT_TRUE(WaitForText("with 1 headers", mark)) << FOutput.constData();
    const QPoint row = PlaceAfter(u"\"Pictures\""_s, mark);
    ASSERT_FALSE(row.isNull()) << FOutput.constData();
    const auto openDraft = [&] {
        const qsizetype from = FOutput.size();
        ASSERT_TRUE(Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(row.x()), QString::number(row.y()),
                             u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s}));
        ASSERT_TRUE(WaitForText("shows 1 own pictures of Pictures", from)) << FOutput.constData();
        ASSERT_FALSE(PlaceAfter(u"save draft button"_s, from).isNull()) << FOutput.constData();
    };
    ASSERT_NO_FATAL_FAILURE(openDraft());
    mark = FOutput.size();
    ASSERT_TRUE(ClickAt(LastPlace(u"message editor"_s)));
    ASSERT_TRUE(Xdotool({u"key"_s, u"ctrl+End"_s}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u" and more"_s}));
    ASSERT_TRUE(ClickAt(LastPlace(u"save draft button"_s)));
    ASSERT_TRUE(WaitForText("saved the draft Pictures as " + QByteArray::number(draft), mark))
        << FOutput.constData();

    // Reopened, the saved draft still shows its picture.
    ASSERT_NO_FATAL_FAILURE(openDraft());
    StopProgramProcess(FProcess, LimitMs);
    TProgramStoreThread<TEmailDBThread> reader(StorePath(), Keys());
    ASSERT_TRUE(SpinUntil([&] { return reader.Ready(); }));
    TArticle kept;
    int32_t signature = 0;
    ASSERT_TRUE(reader.Store().GetMessage(draft, kept, false, signature));
    TArticleInfo info;
    ASSERT_TRUE(kept.CopyToInfo(info, true));
    EXPECT_TRUE(info.FText.contains(u"and more"_s)) << qPrintable(info.FText);
    ASSERT_EQ(info.FRelAttachments.size(), 1) << qPrintable(info.FHTML);
    EXPECT_EQ(info.FRelAttachments[0].FData, picture);
    EXPECT_TRUE(info.FHTML.contains(u"cid:logo@example.test"_s)) << qPrintable(info.FHTML);
}

// A stored HTML body comes into the composer through the own engine and keeps its formatting
// when it is saved again.
TEST_F(MailComposerProgramTest, AFormattedDraftReopensThroughTheEngineAndKeepsItsFormatting) {
    QTemporaryDir sinkDir;
    ASSERT_TRUE(sinkDir.isValid());
    ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {sinkDir.path()}), QString());
    const int32_t account = StoreAccount(FPeer.Port(u"smtp"_s));
    ASSERT_GT(account, 0);
    const int32_t draft = StoreDraft(account, u"Formatted"_s, u"Plan"_s,
                                     u"<html><body><p>Plan <span style=\"color: #ff0000\">urgent</span> "
                                     u"<a href=\"https://example.test/plan\">details</a></p>"
                                     u"<ol><li>first</li><li>second</li></ol></body></html>"_s,
                                     {});
    ASSERT_GT(draft, 0);
    ASSERT_NO_FATAL_FAILURE(OpenMailTab());
    ASSERT_NO_FATAL_FAILURE(OpenFromFolder(u"Draft"_s, u"Formatted"_s, "through the engine"));
    qsizetype mark = FOutput.size();
    ASSERT_TRUE(ClickAt(LastPlace(u"save draft button"_s)));
    ASSERT_TRUE(WaitForText("saved the draft Formatted as " + QByteArray::number(draft), mark))
        << FOutput.constData();

    StopProgramProcess(FProcess, LimitMs);
    TProgramStoreThread<TEmailDBThread> reader(StorePath(), Keys());
    ASSERT_TRUE(SpinUntil([&] { return reader.Ready(); }));
    TArticle kept;
    int32_t signature = 0;
    ASSERT_TRUE(reader.Store().GetMessage(draft, kept, false, signature));
    TArticleInfo info;
    ASSERT_TRUE(kept.CopyToInfo(info, true));
    for (const QString& part :
         {u"#FF0000'"_s, u"href=\"https://example.test/plan\""_s, u"<ol"_s, u"first"_s, u"second"_s})
        EXPECT_TRUE(info.FHTML.contains(part, Qt::CaseInsensitive)) << qPrintable(part) << "\n"
                                                                    << qPrintable(info.FHTML);
}

TEST_F(MailComposerProgramTest, TheBarSavesTheMessageAsAFileAndThenAsATemplate) {
    QTemporaryDir sinkDir;
    ASSERT_TRUE(sinkDir.isValid());
    ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {sinkDir.path()}), QString());
    const int32_t account = StoreAccount(FPeer.Port(u"smtp"_s));
    ASSERT_GT(account, 0);
    FProcess.start(TestPath(CORVALUNE_EXE), {u"mailto:bob@example.test?subject=Agenda"_s});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "button SaveFileBtn at", LimitMs))
        << FOutput.constData();
    ASSERT_TRUE(ClickAt(LastPlace(u"message editor"_s)));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Items for Monday"_s}));

    // Save as file: the file dialog takes the name; the composer stays.
    const QString saved = sinkDir.filePath(u"agenda.eml"_s);
    qsizetype mark = FOutput.size();
    ASSERT_TRUE(ClickAt(LastPlace(u"button SaveFileBtn"_s)));
    const std::vector<uint32_t> dialog =
        FWatcher->WaitForMapped(u"Save as file... \u2014 "_s + MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(dialog.size(), 1U) << "no file dialog\n" << FOutput.constData();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(dialog.front())}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"ctrl+a"_s}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, saved}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForText(u"saved Agenda as the file %1"_s.arg(saved).toUtf8(), mark))
        << FOutput.constData();
    TArticle file;
    ASSERT_TRUE(file.LoadFromFile(saved));
    EXPECT_EQ(file.Subject(), u"Agenda"_s);
    EXPECT_TRUE(file.ViewerText().contains(u"Items for Monday"_s)) << qPrintable(file.ViewerText());
    EXPECT_TRUE(file.Recipients().contains(u"bob@example.test"_s)) << qPrintable(file.Recipients());

    // Save as template: kept in the account's Template folder, and the tab closes.
    mark = FOutput.size();
    ASSERT_TRUE(ClickAt(LastPlace(u"button SaveTemplateBtn"_s)));
    ASSERT_TRUE(WaitForText("saved the template Agenda", mark)) << FOutput.constData();
    StopProgramProcess(FProcess, LimitMs);
    TProgramStoreThread<TEmailDBThread> reader(StorePath(), Keys());
    ASSERT_TRUE(SpinUntil([&] { return reader.Ready(); }));
    std::vector<int32_t> ids;
    ASSERT_TRUE(
        reader.Store().GetMsgIDs(reader.Store().GetFolderID(account, TEmailDBThread::FolderTemplate), ids));
    ASSERT_EQ(ids.size(), 1U);
    TArticle kept;
    int32_t signature = 0;
    ASSERT_TRUE(reader.Store().GetMessage(ids.front(), kept, false, signature));
    EXPECT_EQ(kept.Subject(), u"Agenda"_s);
    EXPECT_TRUE(kept.ViewerText().contains(u"Items for Monday"_s)) << qPrintable(kept.ViewerText());
}

TEST_F(MailComposerProgramTest, CancelStopsASendTheServerNeverAnswers) {
    // An outgoing server that takes the connection and never greets.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    ASSERT_GT(StoreAccount(silent.serverPort()), 0);
    FProcess.start(TestPath(CORVALUNE_EXE), {u"mailto:bob@example.test?subject=Stuck"_s});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "message editor at", LimitMs)) << FOutput.constData();
    ASSERT_TRUE(ClickAt(LastPlace(u"message editor"_s)));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Anyone there?"_s}));
    qsizetype mark = FOutput.size();
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    const QPoint cancel = PlaceAfter(u"cancel button"_s, mark);
    ASSERT_FALSE(cancel.isNull()) << FOutput.constData();
    ASSERT_TRUE(SpinUntil([&] { return silent.hasPendingConnections(); }, LimitMs));
    ASSERT_TRUE(ClickAt(cancel));
    ASSERT_TRUE(WaitForText("cancelled sending Stuck", mark)) << FOutput.constData();
    ASSERT_TRUE(WaitForText("stops the send", mark)) << FOutput.constData();
    // The composer kept its message: the worker's next answer, a draft of it, comes with no word
    // of the stopped send before it.
    ASSERT_TRUE(ClickAt(LastPlace(u"save draft button"_s)));
    ASSERT_TRUE(WaitForText("saved the draft Stuck as", mark)) << FOutput.constData();
    const QByteArray after = Output().mid(mark);
    EXPECT_FALSE(after.contains("sent Stuck") || after.contains("did not take")) << FOutput.constData();

    // The stop was for that send only: sent again, the message reaches the server once more
    // instead of failing at once on the same worker.
    std::unique_ptr<QTcpSocket> first(silent.nextPendingConnection());
    mark = FOutput.size();
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    const QPoint again = PlaceAfter(u"cancel button"_s, mark);
    ASSERT_FALSE(again.isNull()) << FOutput.constData();
    EXPECT_TRUE(SpinUntil([&] { return silent.hasPendingConnections(); }, LimitMs))
        << "the second send never connected\n"
        << Output().mid(mark).constData();
    EXPECT_FALSE(Output().mid(mark).contains("did not take")) << FOutput.constData();
    ASSERT_TRUE(ClickAt(again));
    ASSERT_TRUE(WaitForText("cancelled sending Stuck", mark)) << FOutput.constData();
}

TEST_F(MailComposerProgramTest, TheMailTabsMenuAddsASpellingLanguageFromADictionaryPair) {
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QByteArray aff = "SET UTF-8\nTRY aeiou\n";
    const QByteArray dic = "2\ncroeso\nbore\n";
    const std::pair<QString, QByteArray> pair[] = {{u"cy_GB.aff"_s, aff}, {u"cy_GB.dic"_s, dic}};
    for (const auto& [name, bytes] : pair) {
        QFile file(files.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    ASSERT_GT(StoreAccount(FPeer.Port(u"smtp"_s)), 0);
    ASSERT_NO_FATAL_FAILURE(OpenMailTab());

    // The configuration menu's entry just above the settings, counted from the bottom.
    const QString title = u"Add a new language to the spell checker \u2014 "_s + MainWindowTitle;
    const size_t popups = FWatcher->WaitForPopups(0, 0).size();
    const QPoint configuration = PlaceAfter(u"button ConfigBtn"_s, 0);
    ASSERT_FALSE(configuration.isNull()) << FOutput.constData();
    ASSERT_TRUE(ClickAt(configuration));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups) << FOutput.constData();
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"100"_s, u"Up"_s, u"Up"_s, u"Return"_s}));
    const std::vector<uint32_t> dialog = FWatcher->WaitForMapped(title, 1, LimitMs);
    ASSERT_EQ(dialog.size(), 1U) << "the dialog did not open\n" << FOutput.constData();
    ASSERT_TRUE(WaitForText("AddDictionaryFrm: PickFilesBtn at", 0)) << FOutput.constData();

    // The file dialog takes both files by their paths.
    ASSERT_TRUE(ClickAt(LastPlace(u"AddDictionaryFrm: PickFilesBtn"_s)));
    const std::vector<uint32_t> both = FWatcher->WaitForMapped(title, 2, LimitMs);
    ASSERT_EQ(both.size(), 2U) << "no file dialog\n" << FOutput.constData();
    const uint32_t chooser = both.front() == dialog.front() ? both.back() : both.front();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(chooser)}));
    const qsizetype mark = FOutput.size();
    ASSERT_TRUE(
        Xdotool({u"type"_s, u"--delay"_s, u"30"_s,
                 u"\"%1\" \"%2\""_s.arg(files.filePath(pair[0].first), files.filePath(pair[1].first))}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForText("AddDictionaryFrm: OkBtn at", mark)) << FOutput.constData();
    ASSERT_TRUE(ClickAt(LastPlace(u"AddDictionaryFrm: OkBtn"_s)));
    ASSERT_TRUE(WaitForText("installed the dictionaries cy_GB", mark)) << FOutput.constData();
    ASSERT_TRUE(FWatcher->WaitForUnmapped(dialog.front(), LimitMs)) << FOutput.constData();

    // The pair sits where the checker looks for the user's dictionaries.
    const QDir installed(QDir(FEnvironment.value(u"XDG_DATA_HOME"_s)).filePath(u"Corvalune/dict"_s));
    for (const auto& [name, bytes] : pair) {
        QFile file(installed.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
        EXPECT_EQ(file.readAll(), bytes) << qPrintable(name);
    }
}

TEST_F(MailComposerProgramTest, FilesDraggedFromAnotherProgramAreAttachedAndArriveByteEqual) {
    QTemporaryDir sinkDir;
    ASSERT_TRUE(sinkDir.isValid());
    ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {sinkDir.path()}), QString());
    ASSERT_GT(StoreAccount(FPeer.Port(u"smtp"_s)), 0);
    // Every byte value, and a name with a blank.
    QByteArray binary;
    for (int i = 0; i < 3 * 256; ++i)
        binary.append(static_cast<char>(i % 256));
    const std::pair<QString, QByteArray> files[] = {{u"plan one.bin"_s, binary},
                                                    {u"notes.txt"_s, "Bring the maps.\r\n"}};
    for (const auto& [name, bytes] : files) {
        QFile file(FHome.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    FProcess.start(TestPath(CORVALUNE_EXE),
                   {u"mailto:bob@example.test?cc=copy@example.test&bcc=hidden@example.test"
                    "&subject=Files&body=See%20the%20files."_s});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "attachment list at", LimitMs)) << FOutput.constData();

    // Each file from its own window of the other program, standing over the message editor.
    const QPoint list = AttachmentList();
    const QPoint corner = list + QPoint(200, 150);
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(qPrintable(name));
        QProcess source;
        PrepareProgramProcess(source, FEnvironment);
        // It stays after the drop: the list reads the dragged addresses only then.
        source.start(TestPath(DRAG_SOURCE_PROBE_EXE), {FHome.filePath(name), QString::number(corner.x()),
                                                       QString::number(corner.y()), u"stay"_s});
        const std::vector<uint32_t> window = FWatcher->WaitForMapped(u"Drag source"_s, 1, LimitMs);
        ASSERT_EQ(window.size(), 1U);
        ASSERT_FALSE(WaitForProgramScreen(
                         source,
                         [&](const QImage& aScreen) {
                             return aScreen.pixel(corner + QPoint(50, 50)) == qRgb(0xFF, 0x00, 0xFF);
                         },
                         LimitMs)
                         .isNull())
            << "the drag source never showed";
        ASSERT_TRUE(DragWithLeftButton(FEnvironment, *FWatcher, corner + QPoint(50, 50), list));
        const QByteArray attached = u"attached %1 of %2 bytes"_s.arg(name).arg(bytes.size()).toUtf8();
        ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, attached, LimitMs)) << FOutput.constData();
        source.kill();
        ASSERT_TRUE(source.waitForFinished(LimitMs));
        ASSERT_TRUE(FWatcher->WaitForUnmapped(window.front(), LimitMs));
    }

    TArticleInfo info;
    ASSERT_NO_FATAL_FAILURE(SendAndReadArrival("Files", sinkDir, info));
    // The whole message at once: its recipients without the blind copy, the HTML body, both files.
    const QList<TRecipientItem> expected = {
        {.FKind = TRecipientItem::KindTo, .FName = {}, .FAddress = u"bob@example.test"_s},
        {.FKind = TRecipientItem::KindCc, .FName = {}, .FAddress = u"copy@example.test"_s}};
    EXPECT_EQ(info.FRecipients, expected);
    EXPECT_FALSE(info.FHTML.isEmpty());
    ASSERT_EQ(info.FAttachments.size(), 2);
    for (qsizetype i = 0; i < info.FAttachments.size(); ++i) {
        EXPECT_EQ(info.FAttachments.at(i).FileName(), files[i].first);
        EXPECT_EQ(info.FAttachments.at(i).FData, files[i].second) << qPrintable(files[i].first);
    }
}

TEST_F(MailComposerProgramTest, APictureALinkAndBoldTextArriveAsComposed) {
    QTemporaryDir sinkDir;
    ASSERT_GT(StartSinkAndSignedAccount(sinkDir), 0);
    const QString picture = PictureFile();
    ASSERT_FALSE(picture.isEmpty());
    FProcess.start(TestPath(CORVALUNE_EXE), {u"mailto:bob@example.test?subject=Rich"_s});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "button InsertPictureBtn at", LimitMs))
        << FOutput.constData();
    ASSERT_NO_FATAL_FAILURE(ComposeRichBody(picture));
    ASSERT_TRUE(ClickAt(AttachmentList()));
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "sent Rich and kept it in Sent", LimitMs))
        << FOutput.constData();
    ExpectComposed(ArrivedBytes(sinkDir, 1), picture);
}

// A draft written in a composer from the mail tab shows in the open Draft list at once; opened
// again it keeps its picture and link, and once sent it leaves the Draft folder.
TEST_F(MailComposerProgramTest, ARichDraftShowsInTheOpenListReopensAndIsSentAsComposed) {
    QTemporaryDir sinkDir;
    const int32_t account = StartSinkAndSignedAccount(sinkDir);
    ASSERT_GT(account, 0);
    const QString picture = PictureFile();
    ASSERT_FALSE(picture.isEmpty());
    ASSERT_NO_FATAL_FAILURE(OpenMailTab());

    // The Draft folder is shown, empty, while a new message is written and kept as a draft.
    qsizetype mark = FOutput.size();
    ASSERT_TRUE(ClickAt(PlaceAfter(u"\"Draft\""_s, 0))) << FOutput.constData();
    ASSERT_TRUE(WaitForText("with 0 headers", mark)) << FOutput.constData();
    mark = FOutput.size();
    ASSERT_TRUE(ClickAt(LastPlace(u"button ComposeBtn"_s)));
    const QPoint cell = PlaceAfter(u"empty address cell"_s, mark);
    ASSERT_FALSE(cell.isNull()) << FOutput.constData();
    ASSERT_TRUE(ClickAt(cell));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"bob@example.test"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Tab"_s, u"Tab"_s}));
    ASSERT_NO_FATAL_FAILURE(ComposeRichBody(picture));
    mark = FOutput.size();
    ASSERT_TRUE(ClickUntil(u"save draft button"_s, "saved the draft  as")) << FOutput.constData();
    // No click: the open list shows the new draft.
    const QPoint row = PlaceAfter(u"list row 0 \"\""_s, mark);
    ASSERT_FALSE(row.isNull()) << "the Draft list did not show the draft\n" << FOutput.constData();
    ASSERT_TRUE(WaitForText("with 1 headers", mark)) << FOutput.constData();

    // Reopened, it shows its picture; sent, it arrives as composed.
    mark = FOutput.size();
    ASSERT_TRUE(DoubleClickAt(row));
    ASSERT_TRUE(WaitForText("shows 1 own pictures of", mark)) << FOutput.constData();
    ASSERT_FALSE(PlaceAfter(u"save draft button"_s, mark).isNull()) << FOutput.constData();
    ASSERT_TRUE(ClickAt(LastPlace(u"attachment list"_s)));
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    ASSERT_TRUE(WaitForText("sent  and kept it in Sent", mark)) << FOutput.constData();
    ExpectComposed(ArrivedBytes(sinkDir, 1), picture);
    ASSERT_TRUE(WaitForText("with 0 headers", mark)) << "the sent draft stayed in Draft\n"
                                                     << FOutput.constData();

    StopProgramProcess(FProcess, LimitMs);
    TProgramStoreThread<TEmailDBThread> reader(StorePath(), Keys());
    ASSERT_TRUE(SpinUntil([&] { return reader.Ready(); }));
    // An empty folder gives no ids (and answers false).
    std::vector<int32_t> drafts;
    static_cast<void>(
        reader.Store().GetMsgIDs(reader.Store().GetFolderID(account, TEmailDBThread::FolderDraft), drafts));
    EXPECT_TRUE(drafts.empty());
    std::vector<int32_t> sent;
    ASSERT_TRUE(
        reader.Store().GetMsgIDs(reader.Store().GetFolderID(account, TEmailDBThread::FolderSent), sent));
    EXPECT_EQ(sent.size(), 1U);
}

// The Sent folder open in the mail tab while a message goes out lists it once it is kept there,
// without a click.
TEST_F(MailComposerProgramTest, TheOpenSentListShowsASentMessageWithoutAClick) {
    QTemporaryDir sinkDir;
    ASSERT_GT(StartSinkAndSignedAccount(sinkDir), 0);
    ASSERT_NO_FATAL_FAILURE(OpenMailTab());

    qsizetype mark = FOutput.size();
    ASSERT_TRUE(ClickAt(PlaceAfter(u"\"Sent\""_s, 0))) << FOutput.constData();
    ASSERT_TRUE(WaitForText("with 0 headers", mark)) << FOutput.constData();
    mark = FOutput.size();
    ASSERT_TRUE(ClickAt(LastPlace(u"button ComposeBtn"_s)));
    const QPoint cell = PlaceAfter(u"empty address cell"_s, mark);
    ASSERT_FALSE(cell.isNull()) << FOutput.constData();
    ASSERT_TRUE(ClickAt(cell));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"bob@example.test"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Tab"_s, u"Tab"_s}));
    ASSERT_TRUE(ClickAt(LastPlace(u"message editor"_s)));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Minutes attached"_s}));
    ASSERT_TRUE(ClickAt(LastPlace(u"attachment list"_s)));
    mark = FOutput.size();
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    ASSERT_TRUE(WaitForText("sent  and kept it in Sent", mark)) << FOutput.constData();
    ASSERT_TRUE(WaitForText("with 1 headers", mark)) << "the open Sent list did not show the message\n"
                                                     << FOutput.constData();
    EXPECT_FALSE(PlaceAfter(u"list row 0 \"\""_s, mark).isNull()) << FOutput.constData();
}

// A template opened from the mail tab starts a new message: sent, it arrives, and the template
// stays for the next time.
TEST_F(MailComposerProgramTest, ATemplateOpensSendsAndStays) {
    QTemporaryDir sinkDir;
    ASSERT_TRUE(sinkDir.isValid());
    ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {sinkDir.path()}), QString());
    const int32_t account = StoreAccount(FPeer.Port(u"smtp"_s));
    ASSERT_GT(account, 0);
    const int32_t draft = StoreDraft(account, u"Weekly report"_s, u"Done this week:"_s,
                                     u"<html><body><p>Done this week:</p></body></html>"_s, {});
    ASSERT_GT(draft, 0);
    {
        // Kept as a template, as "Save as template" keeps one.
        TProgramStoreThread<TEmailDBThread> store(StorePath(), Keys());
        ASSERT_TRUE(SpinUntil([&] { return store.Ready(); }));
        TArticle kept;
        int32_t signature = 0;
        ASSERT_TRUE(store.Store().GetMessage(draft, kept, false, signature));
        ASSERT_TRUE(store.Store().UpdateMessage(
            kept, draft, store.Store().GetFolderID(account, TEmailDBThread::FolderTemplate),
            TEmailDBThread::FlagRead, 0));
    }
    ASSERT_NO_FATAL_FAILURE(OpenMailTab());
    ASSERT_NO_FATAL_FAILURE(
        OpenFromFolder(u"Template"_s, u"Weekly report"_s,
                       "opens a copy of the stored message " + QByteArray::number(draft)));
    const qsizetype mark = FOutput.size();
    ASSERT_TRUE(ClickAt(LastPlace(u"message editor"_s)));
    ASSERT_TRUE(Xdotool({u"key"_s, u"ctrl+End"_s}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"40"_s, u" the parser"_s}));
    ASSERT_TRUE(ClickAt(LastPlace(u"attachment list"_s)));
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    ASSERT_TRUE(WaitForText("sent Weekly report and kept it in Sent", mark)) << FOutput.constData();
    TArticleInfo arrived;
    ASSERT_TRUE(ReadArrival(sinkDir, arrived, 1));
    EXPECT_EQ(arrived.FSubject, u"Weekly report"_s);
    EXPECT_TRUE(arrived.FText.contains(u"Done this week: the parser"_s)) << qPrintable(arrived.FText);

    StopProgramProcess(FProcess, LimitMs);
    TProgramStoreThread<TEmailDBThread> reader(StorePath(), Keys());
    ASSERT_TRUE(SpinUntil([&] { return reader.Ready(); }));
    TArticle kept;
    int32_t signature = 0;
    ASSERT_TRUE(reader.Store().GetMessage(draft, kept, false, signature));
    EXPECT_EQ(reader.Store().GetMessageFolderID(draft),
              reader.Store().GetFolderID(account, TEmailDBThread::FolderTemplate));
    EXPECT_FALSE(kept.ViewerText().contains(u"the parser"_s)) << qPrintable(kept.ViewerText());
}

// The account's own card, chosen in the account settings, goes with every new message from it.
TEST_F(MailComposerProgramTest, TheAccountsCardIsAttachedToANewMessage) {
    QTemporaryDir sinkDir;
    ASSERT_TRUE(sinkDir.isValid());
    ASSERT_EQ(FPeer.Start(TestPath(SMTP_PEER_SCRIPT), {sinkDir.path()}), QString());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(StorePath()).path()));
    ASSERT_TRUE(StoreContact(u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane;;;\r\nFN:Jane Doe\r\n"
                             u"EMAIL;TYPE=INTERNET:me@example.test\r\nEND:VCARD\r\n"_s));
    int32_t card = 0;
    {
        TProgramStoreThread<TContactsDBThread> contacts(
            QDir(FEnvironment.value(u"XDG_DATA_HOME"_s))
                .filePath(u"Corvalune/"_s + TContactsDBThread::FileName()));
        ASSERT_TRUE(SpinUntil([&] { return contacts.Ready(); }));
        card = contacts.Store().SearchEmail(u"me@example.test"_s);
    }
    ASSERT_GT(card, 0);
    ASSERT_GT(StoreAccount(FPeer.Port(u"smtp"_s), 0, card), 0);
    FProcess.start(TestPath(CORVALUNE_EXE), {u"mailto:bob@example.test?subject=Card&body=Hello"_s});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "attached the card Jane Doe.vcf", LimitMs))
        << FOutput.constData();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "attachment list at", LimitMs)) << FOutput.constData();
    TArticleInfo info;
    ASSERT_NO_FATAL_FAILURE(SendAndReadArrival("Card", sinkDir, info));
    ASSERT_EQ(info.FAttachments.size(), 1);
    EXPECT_EQ(info.FAttachments.front().FileName(), u"Jane Doe.vcf"_s);
    EXPECT_TRUE(info.FAttachments.front().FData.contains("FN:Jane Doe"))
        << info.FAttachments.front().FData.constData();
    EXPECT_TRUE(info.FAttachments.front().FContentType.contains(u"vcard"_s))
        << qPrintable(info.FAttachments.front().FContentType);
}

} // namespace
