// A mail composer that stores drafts in the program's real mail store: a draft's own pictures are
// shown while it is edited and stay with it when it is saved again; a save while a spelling answer
// is still out keeps the text; a draft asked for is kept when the composer closes before the
// answer; picked files of 10 MiB or more are attached only after a yes.
#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "ComposerStoreFixture.h"

#include "compose/composer/EmailMsgEditorPanel.h"
#include "compose/composer/ReplyBuilder.h"
#include "compose/editor/LiveSpelling.h"
#include "compose/editor/MsgEditorPanel.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"

namespace {

// A small picture of one colour, as PNG bytes.
QByteArray Picture(QRgb aColor) {
    // The reopening test expects this 4 by 3 size, so change both together. One colour gives the
    // same bytes each time, which lets that test compare stored pictures byte for byte.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(aColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TAttachmentItem InlinePicture(const QString& aContentID, QRgb aColor) {
    TAttachmentItem picture;
    picture.SetFileName(aContentID.section(u'@', 0, 0) + u".png"_s);
    picture.FContentType = u"image/png"_s;
    picture.FContentID = aContentID;
    picture.FData = Picture(aColor);
    return picture;
}

// StoreDraft and Stored go to the mail store directly, past the composer, so a test sees what was
// really written and not what an editor still holds. SaveDraft is the step between them that uses
// the composer.
class ComposerDraftTest : public TComposerStoreFixture {
protected:
    // A draft of the account with a page that shows two pictures of its own; its id, 0 on failure.
    int32_t StoreDraft(int32_t aAccountID) {
        TArticleInfo info;
        info.FEditorAction = TArticleInfo::ActionNew;
        info.FFromAddress = u"me@example.test"_s;
        info.FSubject = u"Pictures"_s;
        info.FRecipients = {{TRecipientItem::KindTo, u"Bob"_s, u"bob@example.test"_s}};
        info.FText = u"Logo and photo"_s;
        info.FHTML = u"<html><body><p>Logo <img src=\"cid:logo@example.test\"> and photo "
                     u"<img src=\"cid:photo@example.test\"></p></body></html>"_s;
        // These IDs must match the cid: references in the page above, since they tie each picture
        // to its place.
        info.FRelAttachments = {InlinePicture(u"logo@example.test"_s, qRgb(200, 0, 0)),
                                InlinePicture(u"photo@example.test"_s, qRgb(0, 0, 200))};
        TArticle draft;
        int32_t id = 0;
        bool exists = false;
        // Each step runs only if the one before it succeeded: the message is built, the draft
        // folder is found with an ID above 0, then the message is inserted and its ID written to
        // id.
        const bool stored =
            draft.CopyFromInfo(info, false) &&
            FHub->MessageStores().WithMail(false, [&](TEmailDBThread& aStore) {
                const int32_t folder = aStore.GetFolderID(aAccountID, TEmailDBThread::FolderDraft);
                return folder > 0 &&
                       aStore.InsertMessage(draft, folder, TEmailDBThread::FlagRead, 0, false, exists, &id);
            });
        return stored ? id : 0;
    }

    // The stored message as a composer record; empty when it cannot be read.
    TArticleInfo Stored(int32_t aID) {
        TArticle message;
        int32_t signature = 0;
        TArticleInfo info;
        // The message is converted only after a successful read. A failure yields a blank record,
        // which the callers notice through their checks on text, subject or picture count.
        if (!FHub->MessageStores().WithMail(
                false,
                [&](TEmailDBThread& aStore) { return aStore.GetMessage(aID, message, false, signature); }) ||
            !message.CopyToInfo(info, true))
            return {};
        return info;
    }

    // Saves the composer's draft and waits for the worker's answer; whether it was kept.
    static bool SaveDraft(TEmailMsgEditorPanel& aComposer) {
        // Empty means no answer yet, which a plain bool could not tell from an answer of false.
        std::optional<bool> saved;
        // Connected before the save is asked for, so that the answer cannot be missed.
        const QMetaObject::Connection answer = QObject::connect(
            &aComposer, &TInternetMsgEditorPanel::DraftSaved, [&](bool aSaved) { saved = aSaved; });
        // A refused save returns at once without waiting, and the value is read only after the
        // wait has seen one.
        const bool kept = aComposer.DoSaveDraft() && SpinUntil([&] { return saved.has_value(); }) && *saved;
        // The lambda refers to a local variable, so it must be gone before this returns: a
        // composer may save again later, as the closing test does.
        QObject::disconnect(answer);
        return kept;
    }
};

TEST_F(ComposerDraftTest, ADraftReopenedShowsAndKeepsItsOwnPictures) {
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    const int32_t id = StoreDraft(account);
    ASSERT_GT(id, 0);

    {
        // The block destroys the composer before the store is read, so the second half starts from
        // the stored draft alone.
        TEmailMsgEditorPanel composer;
        composer.AfterCreation();
        composer.SetDownloadManager(FHub.get());
        ASSERT_TRUE(MessageShownAfter(
            composer, [&] { return composer.OpenFromStoredMessage(ComposeAction::Edit, id); }));
        // The editor shows both pictures, not broken ones.
        QTextDocument* document = composer.findChild<TMsgEditorPanel*>()->Editor()->document();
        // The document knows each picture by its full cid: address. A missing one converts to a
        // null image of size 0 by 0 and fails the comparison.
        for (const char* name : {"cid:logo@example.test", "cid:photo@example.test"}) {
            const QImage shown =
                document->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name)))
                    .value<QImage>();
            EXPECT_EQ(shown.size(), QSize(4, 3)) << name;
        }
        // The added words also prove that the record read below is the new save and not the draft
        // as first stored.
        composer.findChild<TMsgEditorPanel*>()->Editor()->append(u"More text."_s);
        ASSERT_TRUE(SaveDraft(composer));
    }
    const TArticleInfo saved = Stored(id);
    EXPECT_TRUE(saved.FText.contains(u"More text."_s)) << saved.FText.toStdString();
    // Has to stop the test on a mismatch: with no pictures the loop below would pass without
    // checking anything.
    ASSERT_EQ(saved.FRelAttachments.size(), 2) << saved.FHTML.toStdString();
    for (const TAttachmentItem& picture : saved.FRelAttachments) {
        EXPECT_TRUE(saved.FHTML.contains(u"cid:"_s + picture.FContentID)) << saved.FHTML.toStdString();
        // The expected colour is chosen by content ID, so the order in which the pictures are
        // stored does not matter.
        EXPECT_EQ(picture.FData,
                  Picture(picture.FContentID.startsWith(u"logo"_s) ? qRgb(200, 0, 0) : qRgb(0, 0, 200)));
    }

    // The second save, after the user took the logo out: only the photo goes with the page.
    {
        TEmailMsgEditorPanel composer;
        composer.AfterCreation();
        composer.SetDownloadManager(FHub.get());
        ASSERT_TRUE(MessageShownAfter(
            composer, [&] { return composer.OpenFromStoredMessage(ComposeAction::Edit, id); }));
        TSyntaxRichEdit* editor = composer.findChild<TMsgEditorPanel*>()->Editor();
        QTextCursor cursor(editor->document());
        // Qt holds an inline picture as one object replacement character. The logo precedes the
        // photo, so the first hit is the logo; with the text starting at "Logo " that is position
        // 5, and deleteChar removes the character just after the cursor.
        const int logo = editor->toPlainText().indexOf(QChar::ObjectReplacementCharacter);
        ASSERT_GE(logo, 0);
        cursor.setPosition(logo);
        cursor.deleteChar();
        ASSERT_TRUE(SaveDraft(composer));
    }
    const TArticleInfo second = Stored(id);
    // With its reference gone from the page, the logo must not be stored as an attachment either.
    ASSERT_EQ(second.FRelAttachments.size(), 1) << second.FHTML.toStdString();
    EXPECT_EQ(second.FRelAttachments[0].FContentID, u"photo@example.test"_s);
    EXPECT_FALSE(second.FHTML.contains(u"cid:logo"_s)) << second.FHTML.toStdString();
}

TEST_F(ComposerDraftTest, ASaveWhileASpellingAnswerIsOutKeepsTheText) {
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    TEmailMsgEditorPanel composer;
    composer.AfterCreation();
    ASSERT_TRUE(AccountsShownAfter(composer, [&] {
        composer.SetDownloadManager(FHub.get());
        return true;
    }));
    auto* body = composer.findChild<TMsgEditorPanel*>();
    ASSERT_NE(body->Spelling(), nullptr);
    // The hub runs no spell checker here: the request this sends is never answered.
    body->Editor()->setPlainText(u"Teh meeting is at noon"_s);
    // Sent after the text is set and before the save, so the request is still open when the draft
    // is written.
    body->Spelling()->CheckNow();
    ASSERT_TRUE(SaveDraft(composer));
    // The message is new, so its ID is asked of the composer once the save has been answered.
    const TArticleInfo saved = Stored(composer.StoredMessageID());
    EXPECT_EQ(saved.FText.trimmed(), u"Teh meeting is at noon"_s);
    EXPECT_TRUE(saved.FHTML.contains(u"Teh meeting is at noon"_s)) << saved.FHTML.toStdString();
}

TEST_F(ComposerDraftTest, ADraftAskedForIsKeptOnceWhenItsComposerClosesFirst) {
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    // The two cases share one account and draft folder. In the second, the closing save must
    // replace the draft already stored, where an insert would leave two.
    const struct {
        const char* Name;
        // Kept and answered once before the last save.
        bool SavedBefore;
    } cases[] = {
        {"a new message", false},
        {"a draft saved before", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // The case name serves as the subject, which later picks this case's draft out of a folder
        // that still holds the previous one.
        const QString subject = QString::fromLatin1(test.Name);
        {
            TEmailMsgEditorPanel composer;
            composer.AfterCreation();
            ASSERT_TRUE(AccountsShownAfter(composer, [&] {
                composer.SetDownloadManager(FHub.get());
                return true;
            }));
            composer.findChild<QLineEdit*>(u"SubjectEdt"_s)->setText(subject);
            TSyntaxRichEdit* editor = composer.findChild<TMsgEditorPanel*>()->Editor();
            editor->setPlainText(u"First words"_s);
            if (test.SavedBefore) {
                ASSERT_TRUE(SaveDraft(composer));
            }
            editor->setPlainText(u"Kept on closing"_s);
            // Called directly and not through SaveDraft, which would run the event loop and let
            // the answer in. True here says that the save was asked for, not that it is done.
            ASSERT_TRUE(composer.DoSaveDraft());
            // Closed at once: the worker's answer to the last save is never handled.
        }
        std::vector<int32_t> ids;
        ASSERT_TRUE(FHub->MessageStores().WithMail(false, [&](TEmailDBThread& aStore) {
            return aStore.GetMsgIDs(aStore.GetFolderID(account, TEmailDBThread::FolderDraft), ids);
        }));
        std::vector<TArticleInfo> drafts;
        // A draft that cannot be read has an empty subject and is passed over, so it shows up as a
        // wrong count.
        for (const int32_t id : ids)
            if (const TArticleInfo draft = Stored(id); draft.FSubject == subject)
                drafts.push_back(draft);
        ASSERT_EQ(drafts.size(), 1U) << "one draft, not none or two";
        EXPECT_EQ(drafts[0].FText.trimmed(), u"Kept on closing"_s);
    }
}

TEST_F(ComposerDraftTest, PickedFilesOfTenMebibytesOrMoreNeedAYes) {
    QFile small(FData.filePath(u"small.bin"_s));
    QFile large(FData.filePath(u"large.bin"_s));
    // The sizes are chosen for their sums: limit - 2 alone stays under, and adding the one-byte
    // file twice gives limit - 2 + 1 + 1, exactly the limit. No single file reaches it, so the
    // total is what counts, and a file listed twice counts twice.
    ASSERT_TRUE(small.open(QIODevice::WriteOnly) &&
                small.resize(TInternetMsgEditorPanel::LargeAttachmentBytes - 2));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(1));
    small.close();
    large.close();
    TEmailMsgEditorPanel composer;
    composer.AfterCreation();
    const QStringList justUnder {small.fileName()};
    const QStringList atTheLimit {small.fileName(), large.fileName(), large.fileName()};
    const struct {
        const char* Name;
        QStringList Files;
        QMessageBox::StandardButton Answer; // NoButton: no question comes
        bool Allowed;
    } cases[] = {
        {"just under the limit", justUnder, QMessageBox::NoButton, true},
        {"at the limit, no", atTheLimit, QMessageBox::No, false},
        {"at the limit, yes", atTheLimit, QMessageBox::Yes, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        bool asked = false;
        QTimer answer;
        answer.setInterval(10);
        // The question blocks the call under test in its own event loop, so the click has to come
        // from a timer started beforehand. If no question comes, asked stays false.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = true;
                // An unexpected question is still closed, with No, so the case fails on its checks
                // and does not hang.
                box->button(test.Answer == QMessageBox::NoButton ? QMessageBox::No : test.Answer)->click();
            }
        });
        answer.start();
        EXPECT_EQ(composer.CheckAttachmentsSize(test.Files), test.Allowed);
        EXPECT_EQ(asked, test.Answer != QMessageBox::NoButton);
    }
}

} // namespace
