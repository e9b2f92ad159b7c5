/*
 * Drives a visible TMessageViewer against a document hub that is started once for the whole suite.
 * A test writes a message file or hands over bytes, waits for MessageShown, and then looks at the
 * rows, tabs, attachments and buttons. Loading, decoding and printing finish later through the
 * event loop, so results are awaited with SpinUntil. The hub's settings and contacts and the
 * viewer's static callbacks outlive a single test, so whatever a test changes in the settings and
 * callbacks it puts back, even when it fails.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolButton>

#include "MailMessages.h"
#include "broker/settings/HubSettings.h"
#include "broker/settings/SettingsTable.h"
#include "broker/stores/HubContacts.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/document/Document.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/view/DocPanel.h"
#include "mail/viewer/MessageViewer.h"
#include "mail/viewer/ViewerTabStrip.h"
#include "storage/messages/Article.h"
#include "support/DocumentHubRun.h"
#include "support/SpinUntil.h"
#include "viewers/ImageViewerPanel.h"
#include "viewers/TextViewer.h"

namespace {

// The limit for the hub's start and for every wait below, in milliseconds.
constexpr int LimitMs = 60000;
// Keys for HeaderRow. They have gaps, so they are not positions on the screen.
constexpr int RowFrom = 92;
constexpr int RowTo = 95;
constexpr int RowCc = 96;
constexpr int RowSubject = 98;

// PNG keeps colours without loss, so a test can look for exactly aColor in what the viewer draws.
QByteArray PNGOf(const QColor& aColor, int aSize) {
    QImage image(aSize, aSize, QImage::Format_RGB32);
    image.fill(aColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A zero byte, a CRLF and bytes above 0x7f in the middle: a save that stops at zero, changes line
// ends or goes through text would not give the same bytes back.
const QByteArray PDFBytes = QByteArray("%PDF-1.4\r\n") + QByteArray::fromHex("00ff0d0a7f80") + "%%EOF";

// A message as a mail program sends it: an HTML body showing its own picture beside a text
// alternative, and a forwarded message, a photo, a contact card and a document attached.
QByteArray FullMessage() {
    // The picture has a content ID and no file name, so it belongs to the HTML and adds no row to
    // the attachment list.
    const TMailPart body = MultipartPart(
        {MultipartPart({TextPart("plain", "Figures attached."),
                        MultipartPart({TextPart("html", "<html><body><p>Figures attached.</p>"
                                                        "<img src=\"cid:chart@corvalune\" width=\"80\" "
                                                        "height=\"80\"></body></html>"),
                                       FilePart("image/png", {}, PNGOf(Qt::red, 8), "chart@corvalune")},
                                      "related")},
                       "alternative")},
        "mixed");
    // The order matters to the tests: the attachments become rows 0 to 3, with figures.pdf in row
    // 3. Three of them have a tab; the PDF has none.
    return MultipartMessage(
        MailHeaders,
        {body, MessagePart("From: Eve <eve@example.org>\r\nSubject: Inner news\r\n\r\nforwarded text\r\n"),
         FilePart("image/png", "photo.png", PNGOf(Qt::blue, 16)),
         FilePart("text/vcard", "ann.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Smith\r\nEND:VCARD\r\n"),
         FilePart("application/pdf", "figures.pdf", PDFBytes)});
}

// Answers the next file dialog that opens with aPath, as a user picking it would.
void AnswerNextFileDialog(QObject* aContext, const QString& aPath) {
    // Call this before the command that opens the dialog: a modal dialog holds up the test's own
    // code while its event loop still runs the timer. The timer belongs to aContext and goes with
    // it if no dialog ever opens.
    auto* poll = new QTimer(aContext);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, aPath] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Stopped before the dialog is accepted, so that one call answers one dialog. The timer is
        // inside its own signal here, so it may only be deleted later.
        poll->stop();
        poll->deleteLater();
        dialog->selectFile(aPath);
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the file
        // dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    poll->start(10);
}

class MessageViewerTest : public ::testing::Test {
protected:
    // The lookup lists come first, the hub after them. A failed start is kept as text, and SetUp
    // then fails each test with it.
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
        Run = std::make_unique<TDocumentHubRun>();
        StartError = Run->Start(LimitMs);
    }
    static void TearDownTestSuite() {
        // Undoes the setup in reverse: the hub ends while the lists still exist.
        Run.reset();
        FreeGlobalLookupLists();
    }

    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString();
        Viewer = std::make_unique<TMessageViewer>();
        // The viewer gets its hub before AfterCreation, and both come before it is shown.
        Viewer->SetDownloadManager(Run->Hub.get());
        Viewer->AfterCreation();
        Viewer->resize(800, 700);
        Viewer->show();
        // With the viewer as context the connection ends together with it. Each signal adds one
        // entry, so a test that loads a second message has to clear Shown first.
        QObject::connect(Viewer.get(), &TMessageViewer::MessageShown, Viewer.get(),
                         [this](bool aShown) { Shown.append(aShown); });
    }

    // The file closes when the function returns, so the bytes are written out before a caller
    // loads the path. The folder is new for each test, so names can repeat between tests.
    [[nodiscard]] QString WriteFile(const QString& aName, const QByteArray& aBytes) {
        const QString path = Folder.filePath(aName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
        return path;
    }

    // True when the file was accepted and the first MessageShown said true. Shown must be empty
    // beforehand: an entry left from an earlier message would end the wait at once and be taken
    // for this one's answer.
    [[nodiscard]] bool OpenFullMessage() {
        return Viewer->LoadFromFile(WriteFile(QStringLiteral("message.eml"), FullMessage())) &&
               SpinUntil([&] { return !Shown.isEmpty(); }, LimitMs) && Shown.front();
    }

    [[nodiscard]] THTMLDocPanel* Body() const { return Viewer->TabStrip()->BodyPanel(); }

    // The body's document once it has finished loading; nullptr when it never did.
    [[nodiscard]] TDocument* FinishedBody() const {
        // Both conditions are needed: before loading starts there may be no document, and one that
        // exists may still be incomplete.
        const bool done =
            SpinUntil([&] { return Body()->Document() != nullptr && !Body()->Loading(); }, LimitMs);
        return done ? Body()->Document() : nullptr;
    }

    // Finds a tab by its caption, the first one if several match. nullptr means that there is no
    // such tab or that its page is not a TPage, so a test for nullptr also checks the viewer's
    // kind.
    template <typename TPage> [[nodiscard]] TPage* Tab(const QString& aCaption) const {
        TViewerTabStrip* tabs = Viewer->TabStrip();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == aCaption)
                return qobject_cast<TPage*>(tabs->widget(i));
        return nullptr;
    }

    // Shared by all tests of the suite, as starting a hub for each would be slow; contacts and
    // settings therefore carry over.
    static inline std::unique_ptr<TDocumentHubRun> Run;
    static inline QString StartError;
    // Declared before Viewer and so destroyed after it: the files a message came from last as long
    // as the viewer.
    QTemporaryDir Folder;
    std::unique_ptr<TMessageViewer> Viewer;
    QList<bool> Shown;
};

TEST_F(MessageViewerTest, AMessageFileShowsItsRowsItsBodyAndATabPerViewableAttachment) {
    ASSERT_TRUE(OpenFullMessage());
    EXPECT_EQ(Viewer->HeaderRow(RowFrom)->text(), QStringLiteral("Ann Smith <ann@example.org>"));
    EXPECT_EQ(Viewer->HeaderRow(RowTo)->text(), QStringLiteral("Bob <bob@example.org>, carl@example.org"));
    EXPECT_EQ(Viewer->HeaderRow(RowCc)->text(), QStringLiteral("Dora <dora@example.org>"));
    EXPECT_EQ(Viewer->HeaderRow(RowSubject)->text(), QStringLiteral("Quarterly figures"));
    EXPECT_EQ(Viewer->MsgID(), QStringLiteral("m1@example.org"));

    // Collected in list order, so the comparison covers order and number too. The attached message
    // has no file name and is called after its subject; the embedded picture must not appear.
    QStringList listed;
    for (int i = 0; i < Viewer->AttachmentList()->count(); ++i)
        listed.append(Viewer->AttachmentList()->item(i)->text());
    EXPECT_EQ(listed, QStringList({QStringLiteral("Inner news.eml"), QStringLiteral("photo.png"),
                                   QStringLiteral("ann.vcf"), QStringLiteral("figures.pdf")}));

    TDocument* document = FinishedBody();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->HTMLSource().contains(QStringLiteral("Figures attached.")));
    // The body is what shows first; the strip shows because attachments have tabs.
    EXPECT_EQ(Viewer->TabStrip()->currentWidget(), Body());
    // The body, the attached message, the photo and the contact card.
    EXPECT_EQ(Viewer->TabStrip()->count(), 4);

    auto* photo = Tab<TImageViewerPanel>(QStringLiteral("photo.png"));
    ASSERT_NE(photo, nullptr);
    // 16 is the side given to PNGOf for the photo, so the size shows that the real picture arrived
    // and not a placeholder.
    EXPECT_TRUE(SpinUntil([&] { return photo->ImageSize() == QSize(16, 16); }, LimitMs))
        << "the picture is decoded in the image viewer";
    auto* card = Tab<TTextViewer>(QStringLiteral("ann.vcf"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Editor()->toPlainText().contains(QStringLiteral("FN:Ann Smith")));

    // An attached message gets a fixed caption, unlike the other tabs, which carry the file name.
    // Its page is a second TMessageViewer.
    auto* inner = Tab<TMessageViewer>(QStringLiteral("Attached message"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->MessageViewerParent(), Viewer.get());
    // The inner viewer loads its message on its own, later than the outer one, so its rows are
    // awaited before the sender is compared.
    ASSERT_TRUE(SpinUntil(
        [&] { return inner->HeaderRow(RowSubject)->text() == QStringLiteral("Inner news"); }, LimitMs));
    EXPECT_EQ(inner->HeaderRow(RowFrom)->text(), QStringLiteral("Eve <eve@example.org>"));
}

TEST_F(MessageViewerTest, TheMessagesOwnPictureShowsWhileOutsideResourcesStayOff) {
    ASSERT_TRUE(OpenFullMessage());
    TDocument* document = FinishedBody();
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->LoadExternalLinks());
    // The 8 px red picture is drawn at 80 px: some pixel of the page turns red.
    const bool red = SpinUntil(
        [&] {
            // A fresh snapshot on each try, since the picture may be drawn after the document has
            // finished loading.
            const QImage shot = Body()->Snapshot();
            // Every fourth pixel is enough: a square of 80 pixels cannot fall between the samples.
            for (int y = 0; y < shot.height(); y += 4)
                for (int x = 0; x < shot.width(); x += 4)
                    if (shot.pixelColor(x, y) == QColor(Qt::red))
                        return true;
            return false;
        },
        LimitMs);
    EXPECT_TRUE(red);

    // The button fetches from outside for this message once; then it has done its work.
    ASSERT_TRUE(Viewer->LoadExternalButton()->isEnabled());
    Viewer->LoadExternalButton()->click();
    // Loading again makes a new document, and the changed pointer is the sign of it. The old
    // pointer is just compared from here on, not followed, as its document may be gone.
    ASSERT_TRUE(
        SpinUntil([&] { return Body()->Document() != nullptr && Body()->Document() != document; }, LimitMs));
    EXPECT_TRUE(Body()->Document()->LoadExternalLinks());
    EXPECT_TRUE(Viewer->LoadedExternalLinks());
    EXPECT_FALSE(Viewer->LoadExternalButton()->isEnabled());
}

// "Download external resources" in the mail settings: every body fetches from outside at once, and
// the button has nothing left to do.
TEST_F(MessageViewerTest, TheMailSettingLoadsOutsideResourcesAtOnce) {
    ASSERT_TRUE(Run->Hub->Settings().SetValue(u"LoadExternalLinks", TSettingValue(true)));
    // Results go into local variables until the setting is back at false. An ASSERT before that
    // would leave the function and pass the changed setting on to the tests that follow.
    const bool opened = OpenFullMessage();
    TDocument* document = opened ? FinishedBody() : nullptr;
    const bool loads = document != nullptr && document->LoadExternalLinks();
    const bool buttonEnabled = Viewer->LoadExternalButton()->isEnabled();
    ASSERT_TRUE(Run->Hub->Settings().SetValue(u"LoadExternalLinks", TSettingValue(false)));
    ASSERT_TRUE(opened);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(loads);
    EXPECT_FALSE(buttonEnabled);
}

// A newsletter whose pictures live on its sender's server: the viewer says they were held back
// and its button loads them; a message carrying its own pictures, or a reader who loads them
// always, sees no such notice.
TEST_F(MessageViewerTest, PicturesHeldBackAreToldUntilLoaded) {
    // The picture's URL points to this machine, so the test asks no outside server. There is no
    // cid reference, so the picture counts as an outside one.
    const QByteArray newsletter = MultipartMessage(
        MailHeaders, {TextPart("html", "<html><body><p>Spring sale</p>"
                                       "<img src=\"http://127.0.0.1:9/banner.png\"></body></html>")});
    ASSERT_TRUE(Viewer->LoadFromFile(WriteFile(QStringLiteral("newsletter.eml"), newsletter)));
    ASSERT_TRUE(SpinUntil([&] { return !Shown.isEmpty(); }, LimitMs));
    TDocument* document = FinishedBody();
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->LoadExternalLinks());
    // Found by object name, as the viewer's notice has no accessor used here; renaming the widgets
    // breaks these lookups.
    auto* notice = Viewer->findChild<QWidget*>(QStringLiteral("PicturesNotice"));
    auto* load = Viewer->findChild<QPushButton*>(QStringLiteral("LoadPicturesBtn"));
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(Viewer->findChild<QLabel*>(QStringLiteral("PicturesNoticeLbl"))->text().isEmpty());
    EXPECT_EQ(load->text(), QStringLiteral("Download external resources"));
    // The notice takes its room above the rows, which keep theirs.
    EXPECT_GE(Viewer->TabStrip()->mapTo(Viewer.get(), QPoint(0, 0)).y(), notice->geometry().bottom());

    load->click();
    // The notice's button has the same effect as the viewer's own: a new document that may load
    // from outside.
    ASSERT_TRUE(
        SpinUntil([&] { return Body()->Document() != nullptr && Body()->Document() != document; }, LimitMs));
    EXPECT_TRUE(Body()->Document()->LoadExternalLinks());
    EXPECT_FALSE(notice->isVisible());

    // Otherwise the newsletter's entry would end the next wait before the second message is shown.
    Shown.clear();
    ASSERT_TRUE(OpenFullMessage());
    EXPECT_FALSE(notice->isVisible()) << "the message's own picture is no outside one";

    ASSERT_TRUE(Run->Hub->Settings().SetValue(u"LoadExternalLinks", TSettingValue(true)));
    Shown.clear();
    const bool opened = Viewer->LoadFromFile(WriteFile(QStringLiteral("again.eml"), newsletter)) &&
                        SpinUntil([&] { return !Shown.isEmpty(); }, LimitMs);
    // Read before the setting is put back, for the same reason as the results above: the
    // assertions follow the cleanup.
    const bool told = notice->isVisible();
    ASSERT_TRUE(Run->Hub->Settings().SetValue(u"LoadExternalLinks", TSettingValue(false)));
    ASSERT_TRUE(opened);
    EXPECT_FALSE(told) << "pictures loaded at once are not held back";
}

// The mail settings' default font is the font of a body whose message names none.
TEST_F(MessageViewerTest, TheDefaultFontOfTheMailSettingsSetsTheBody) {
    // The font in force is remembered rather than assumed, so the suite goes on with whatever it
    // started with.
    const QString before = Run->Hub->Settings().Values().DefaultViewerFont;
    ASSERT_TRUE(
        Run->Hub->Settings().SetValue(u"DefaultViewerFont", TSettingValue(QStringLiteral("DejaVu Serif"))));
    const bool opened = OpenFullMessage();
    TDocument* document = opened ? FinishedBody() : nullptr;
    // The body's panel hands its font to every document it loads.
    const QString font = document != nullptr ? Body()->Config().DefaultFont : QString();
    ASSERT_TRUE(Run->Hub->Settings().SetValue(u"DefaultViewerFont", TSettingValue(before)));
    ASSERT_TRUE(opened);
    EXPECT_EQ(font, QStringLiteral("DejaVu Serif"));
}

// When the tab reads the settings again (after the mail or news settings dialog), the message shown
// follows a new default font and "Download external resources"; unchanged settings leave it be.
TEST_F(MessageViewerTest, TheShownMessageFollowsTheReadingSettingsWhenTheTabReadsThemAgain) {
    const QString font = Run->Hub->Settings().Values().DefaultViewerFont;
    // Runs on every way out, including the return inside a failing ASSERT, so this test may assert
    // while the settings are changed.
    const auto restore = qScopeGuard([&] {
        static_cast<void>(Run->Hub->Settings().SetValue(u"DefaultViewerFont", TSettingValue(font)));
        static_cast<void>(Run->Hub->Settings().SetValue(u"LoadExternalLinks", TSettingValue(false)));
    });
    ASSERT_TRUE(OpenFullMessage());
    TDocument* first = FinishedBody();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->LoadExternalLinks());
    // With equal settings the document must be the same object; loading again would make another
    // one and lose the reader's place in the page.
    Viewer->UpdateCfg();
    EXPECT_EQ(Body()->Document(), first) << "nothing changed, nothing loaded again";

    ASSERT_TRUE(Run->Hub->Settings().SetValue(u"LoadExternalLinks", TSettingValue(true)));
    ASSERT_TRUE(
        Run->Hub->Settings().SetValue(u"DefaultViewerFont", TSettingValue(QStringLiteral("DejaVu Serif"))));
    // Both settings have changed before this one call, and a single new document has to reflect
    // the two of them.
    Viewer->UpdateCfg();
    ASSERT_TRUE(
        SpinUntil([&] { return Body()->Document() != nullptr && Body()->Document() != first; }, LimitMs));
    EXPECT_TRUE(Body()->Document()->LoadExternalLinks());
    EXPECT_EQ(Body()->Config().DefaultFont, QStringLiteral("DejaVu Serif"));
    EXPECT_FALSE(Viewer->LoadExternalButton()->isEnabled());
}

// A double click on an attached PDF hands a copy of it to the desktop's viewer.
TEST_F(MessageViewerTest, APDFAttachmentOpensInTheDesktopsViewer) {
    QStringList opened;
    // The opener is static and serves all viewers. The one set here records the path in place of
    // starting a program, and holds a reference to the local list.
    TMessageViewer::SetDocumentOpener([&](const QString& aPath) {
        opened.append(aPath);
        return true;
    });
    const bool shown = OpenFullMessage();
    QListWidgetItem* pdf = nullptr;
    for (int i = 0; shown && i < Viewer->AttachmentList()->count(); ++i)
        if (Viewer->AttachmentList()->item(i)->text() == QStringLiteral("figures.pdf"))
            pdf = Viewer->AttachmentList()->item(i);
    // Raises the list's signal directly instead of sending mouse events; without a message or a
    // PDF row the step is skipped and the assertions below report it.
    if (pdf != nullptr)
        Q_EMIT Viewer->AttachmentList()->itemActivated(pdf);
    // Taken out before the first ASSERT, as an early return would leave the static opener with a
    // reference to a dead list.
    TMessageViewer::SetDocumentOpener({});
    ASSERT_TRUE(shown);
    ASSERT_NE(pdf, nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened.front()).fileName(), QStringLiteral("figures.pdf"));
    // The path handed over must still be readable after the opener has returned, since a real
    // viewer reads the file later.
    QFile copy(opened.front());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), PDFBytes);
}

TEST_F(MessageViewerTest, SavingAnAttachmentWritesItsExactBytesAndAsksBeforeReplacing) {
    ASSERT_TRUE(OpenFullMessage());
    QTemporaryDir target;
    QStringList asked;
    bool replace = false;
    // Stands in for the question box. replace is captured by reference, so the test can change the
    // answer between two saves.
    Viewer->SetReplaceQuestion([&](const QString& aPath) {
        asked.append(aPath);
        return replace;
    });
    const int pdfRow = 3;
    // The folder is empty, so nothing is asked; asked having just one entry after the second save
    // proves it.
    ASSERT_TRUE(Viewer->SaveAttachmentTo(pdfRow, target.path()));
    const QString path = target.filePath(QStringLiteral("figures.pdf"));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), PDFBytes);
    saved.close();

    // Now the file exists and the answer is no, so the save reports false.
    EXPECT_FALSE(Viewer->SaveAttachmentTo(pdfRow, target.path()));
    EXPECT_EQ(asked, QStringList({path}));
    replace = true;
    // Counts all four files: the PDF is replaced after a yes, the other three are new.
    EXPECT_EQ(Viewer->SaveAllAttachmentsTo(target.path()), 4);
    EXPECT_TRUE(QFile::exists(target.filePath(QStringLiteral("Inner news.eml"))));
}

TEST_F(MessageViewerTest, TheSaveCommandsWriteWhatTheUserPicksInTheirDialogs) {
    ASSERT_TRUE(OpenFullMessage());
    QTemporaryDir target;
    QListWidget* list = Viewer->AttachmentList();
    // The save action works on the current row, which is figures.pdf.
    list->setCurrentRow(3);
    // The answer here is a folder, and the file keeps the attachment's name inside it. It is
    // arranged before the trigger, because the dialog opens within that call.
    AnswerNextFileDialog(Viewer.get(), target.path());
    list->findChild<QAction*>(QStringLiteral("SaveAttachmentAct"))->trigger();
    QFile attachment(target.filePath(QStringLiteral("figures.pdf")));
    ASSERT_TRUE(attachment.open(QIODevice::ReadOnly));
    EXPECT_EQ(attachment.readAll(), PDFBytes);

    // Picked without an ending; the file must be found under kept.eml.
    const QString message = target.filePath(QStringLiteral("kept"));
    AnswerNextFileDialog(Viewer.get(), message);
    Viewer->SaveButton()->click();
    // Reads the saved file back as an article, so that the check covers a whole message with its
    // attachments and not just a file's existence.
    TArticle saved;
    ASSERT_TRUE(saved.LoadFromFile(message + QStringLiteral(".eml")));
    EXPECT_EQ(saved.Subject(), QStringLiteral("Quarterly figures"));
    EXPECT_TRUE(saved.HasAttachments());
}

TEST_F(MessageViewerTest, OnlyExistingEmlFilesAreOpened) {
    // A message that would load, so the first refusal can rest on the ending .txt alone.
    const QByteArray message = MailHeaders + "\r\nplain body\r\n";
    EXPECT_FALSE(Viewer->LoadFromFile(WriteFile(QStringLiteral("message.txt"), message)));
    EXPECT_FALSE(Viewer->LoadFromFile(Folder.filePath(QStringLiteral("missing.eml"))));
    // The ending counts in upper case too.
    EXPECT_TRUE(Viewer->LoadFromFile(WriteFile(QStringLiteral("UPPER.EML"), message)));
    ASSERT_TRUE(SpinUntil([&] { return !Shown.isEmpty(); }, LimitMs));
    EXPECT_TRUE(
        Viewer->OpenURI(QUrl::fromLocalFile(Folder.filePath(QStringLiteral("UPPER.EML"))).toString(), false));
    // The path ends in .eml, yet a web address is refused; a local file URL is what OpenURI takes.
    EXPECT_FALSE(Viewer->OpenURI(QStringLiteral("https://example.org/message.eml"), false));
}

TEST_F(MessageViewerTest, AnUnknownSenderCanBeAddedAndThenShowsTheirPhoto) {
    const QString address = QStringLiteral("zoe@example.org");
    const QByteArray message = "From: Zoe Quinn <zoe@example.org>\r\nTo: bob@example.org\r\n"
                               "Subject: Hello\r\n\r\nplain body\r\n";
    QStringList offered;
    // The adder is static like the document opener. It stands in for the contact dialog, notes the
    // name and address offered, and imports a card through the hub.
    TMessageViewer::SetContactAdder(
        [&](QWidget*, THubAccess& aHub, const QString& aName, const QString& aAddress) {
            offered.append(aName + QLatin1Char('|') + aAddress);
            // What the address book saves: the person's card with a photo.
            QTemporaryDir cards;
            QFile card(cards.filePath(QStringLiteral("zoe.vcf")));
            EXPECT_TRUE(card.open(QIODevice::WriteOnly));
            card.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoe Quinn\r\nEMAIL:zoe@example.org\r\n"
                       "PHOTO;ENCODING=b;TYPE=PNG:" +
                       PNGOf(Qt::green, 12).toBase64() + "\r\nEND:VCARD\r\n");
            card.close();
            // The import goes on after the call returns, so the address is searched for until it
            // is found. Returning earlier could let the viewer look for the photo too soon, and
            // would remove the folder under the import.
            return aHub.Contacts().Contacts_Import(0, cards.path()) &&
                   SpinUntil([&] { return aHub.Contacts().Contacts_SearchEmail(aAddress) >= 1; }, LimitMs);
        });
    ASSERT_TRUE(Viewer->LoadFromFile(WriteFile(QStringLiteral("zoe.eml"), message)));
    ASSERT_TRUE(SpinUntil([&] { return !Shown.isEmpty(); }, LimitMs));
    // -1 means that no contact has the address. Without this check a contact left over in the
    // shared hub would make the rest meaningless.
    ASSERT_EQ(Run->Hub->Contacts().Contacts_SearchEmail(address), -1);
    EXPECT_FALSE(Viewer->AddContactButton()->isHidden());
    // Compared before the click, so that the green seen afterwards must come from the card's
    // photo.
    EXPECT_NE(Viewer->SenderPicture().pixelColor(2, 2), QColor(Qt::green));

    Viewer->AddContactButton()->click();
    // One entry: the click called the adder once, with the sender's name and address split apart.
    EXPECT_EQ(offered, QStringList({QStringLiteral("Zoe Quinn|zoe@example.org")}));
    EXPECT_TRUE(Viewer->AddContactButton()->isHidden());
    EXPECT_EQ(Viewer->SenderPicture().pixelColor(2, 2), QColor(Qt::green));

    // A known sender gets no button, and neither does a message without a sender address.
    struct TCase {
        const char* Name;
        QByteArray Message;
    };
    // The first message is the same one as before, and now its sender is in the address book.
    const TCase cases[] = {
        {"known sender", message},
        {"no sender", "To: bob@example.org\r\nSubject: Anonymous\r\n\r\nbody\r\n"},
    };
    for (const TCase& entry : cases) {
        SCOPED_TRACE(entry.Name);
        Shown.clear();
        ASSERT_TRUE(Viewer->LoadFromBytes(entry.Message, false));
        ASSERT_TRUE(SpinUntil([&] { return !Shown.isEmpty(); }, LimitMs));
        EXPECT_TRUE(Viewer->AddContactButton()->isHidden());
    }
    // Also needed because the adder refers to the local list offered.
    TMessageViewer::SetContactAdder({});
    // Without an address book to open, no button is offered at all.
    Shown.clear();
    // The sender here is not the one added above, so it is the missing adder that hides the
    // button.
    ASSERT_TRUE(Viewer->LoadFromBytes(MailHeaders + "\r\nbody\r\n", false));
    ASSERT_TRUE(SpinUntil([&] { return !Shown.isEmpty(); }, LimitMs));
    EXPECT_TRUE(Viewer->AddContactButton()->isHidden());
}

TEST_F(MessageViewerTest, TheRawHeaderLinesLieBelowTheRowsTheAreaShows) {
    ASSERT_TRUE(OpenFullMessage());
    const QString raw = Viewer->RawHeadersRow()->toPlainText();
    EXPECT_TRUE(raw.contains(QStringLiteral("Message-ID: <m1@example.org>"))) << raw.toStdString();
    // The body's text must not follow the headers into the raw view.
    EXPECT_FALSE(raw.contains(QStringLiteral("Figures attached.")));
    auto* splitter = Viewer->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    // The splitter has no sizes until it is laid out, so the first pane's height is awaited before
    // it is compared.
    ASSERT_TRUE(SpinUntil([&] { return splitter->sizes().value(0) > 0; }, LimitMs));
    EXPECT_EQ(splitter->sizes().front(), Viewer->HeaderAreaHeight());
    // The attachments row shows; the raw lines start below the area and are reached by scrolling.
    EXPECT_LT(Viewer->AttachmentList()->geometry().bottom(), Viewer->HeaderAreaHeight());
    EXPECT_GE(Viewer->RawHeadersRow()->geometry().top(), Viewer->HeaderAreaHeight() - 3);
}

TEST_F(MessageViewerTest, PrintingWritesTheBodyAsAPDFFile) {
    ASSERT_TRUE(OpenFullMessage());
    ASSERT_NE(FinishedBody(), nullptr);
    EXPECT_TRUE(Viewer->PrintButton()->isEnabled());
    QList<bool> printed;
    QObject::connect(Viewer.get(), &TMessageViewer::Printed, Viewer.get(),
                     [&](bool aPrinted) { printed.append(aPrinted); });
    const QString path = Folder.filePath(QStringLiteral("message.pdf"));
    // True means that printing has begun; Printed tells later how it ended.
    ASSERT_TRUE(Viewer->PrintToPDF(path));
    ASSERT_TRUE(SpinUntil([&] { return !printed.isEmpty(); }, LimitMs));
    // Exactly one report, and a good one.
    EXPECT_EQ(printed, QList<bool>({true}));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Looks at the file itself: the PDF signature and a size beyond an almost empty file.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 1000);

    // Without a message there is nothing to print: the button goes grey, and a direct call is
    // refused as well.
    Viewer->ClearMessage();
    EXPECT_FALSE(Viewer->PrintButton()->isEnabled());
    EXPECT_FALSE(Viewer->PrintToPDF(Folder.filePath(QStringLiteral("empty.pdf"))));
}

TEST_F(MessageViewerTest, TheOwnersButtonsShowWhenAskedTellTheOwnerAndTheRowFollowsThem) {
    using TButton = TMessageViewer::TButton;
    // The owner's buttons wait hidden: nothing would answer them.
    for (const TButton button :
         {TButton::Compose, TButton::Reply, TButton::Forward, TButton::Delete, TButton::Archive})
        EXPECT_FALSE(Viewer->ButtonVisible(button));
    QStringList told;
    QObject::connect(Viewer.get(), &TMessageViewer::ReplyClicked,
                     [&] { told.append(QStringLiteral("reply")); });
    QObject::connect(Viewer.get(), &TMessageViewer::ForwardClicked,
                     [&] { told.append(QStringLiteral("forward")); });
    QObject::connect(Viewer.get(), &TMessageViewer::ArchiveClicked,
                     [&] { told.append(QStringLiteral("archive")); });
    // Made visible before the message is loaded, so that loading has to set their enabled state by
    // itself.
    Viewer->SetButtonVisible(TButton::Reply, true);
    Viewer->SetButtonVisible(TButton::Forward, true);
    Viewer->SetButtonVisible(TButton::Archive, true);
    ASSERT_TRUE(OpenFullMessage());
    // Reply follows the message; Archive is the owner's to enable.
    EXPECT_TRUE(Viewer->Button(TButton::Reply)->isEnabled());
    // The message is open and Archive is still off, until SetButtonEnabled is called for it.
    EXPECT_FALSE(Viewer->Button(TButton::Archive)->isEnabled());
    Viewer->SetButtonEnabled(TButton::Archive, true);
    Viewer->Button(TButton::Reply)->click();
    Viewer->Button(TButton::Forward)->click();
    Viewer->Button(TButton::Archive)->click();
    EXPECT_EQ(told,
              QStringList({QStringLiteral("reply"), QStringLiteral("forward"), QStringLiteral("archive")}));

    // Hiding Reply moves Forward left into its place.
    QCoreApplication::processEvents();
    const int replyX = Viewer->Button(TButton::Reply)->x();
    Viewer->SetButtonVisible(TButton::Reply, false);
    ASSERT_TRUE(SpinUntil([&] { return Viewer->Button(TButton::Forward)->x() == replyX; }, LimitMs));

    // With no button visible the row takes no room; one button brings it back.
    auto* splitter = Viewer->findChild<QSplitter*>();
    // Runs over the enum's values as 0 to ButtonCount - 1, so the values must stay without gaps.
    for (size_t i = 0; i < TMessageViewer::ButtonCount; ++i)
        Viewer->SetButtonVisible(static_cast<TButton>(i), false);
    // At the top edge of the viewer, which means that the button row has no height left.
    EXPECT_EQ(splitter->y(), 0);
    Viewer->SetButtonVisible(TButton::Save, true);
    EXPECT_GT(splitter->y(), 0);
    // Forward is hidden by now, yet its enabled state still follows the message.
    Viewer->ClearMessage();
    EXPECT_FALSE(Viewer->Button(TButton::Forward)->isEnabled());
}

TEST_F(MessageViewerTest, ClearingLeavesNoMessageAndOnlyTheBodyTab) {
    ASSERT_TRUE(OpenFullMessage());
    Viewer->ClearMessage();
    EXPECT_FALSE(Viewer->HasContents());
    EXPECT_FALSE(Viewer->HasAttachments());
    EXPECT_TRUE(Viewer->MsgID().isEmpty());
    EXPECT_TRUE(Viewer->HeaderRow(RowFrom)->text().isEmpty());
    // The three attachment tabs are gone; the body's tab stays even without a message.
    EXPECT_EQ(Viewer->TabStrip()->count(), 1);
    EXPECT_FALSE(Viewer->SaveButton()->isEnabled());
}

} // namespace
