/*
 * Runs the contacts store on a SQLite file in a temporary directory and talks to it as a window
 * does. A test starts the store and waits for its ready report, hands data in with a Copy or Set
 * call, sends a request to the store's thread and waits for the answer message. It then copies the
 * result out or reads the tables with SQL. The order matters: a request works on what was handed
 * in before it, and a result can be copied only after its request was answered. The fixture holds
 * the hub, the store and the reply window that the steps share.
 */
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "i18n/TranslationsEx.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/contacts/ContactsDBThread.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "storage/contacts/VCardParser.h"

using namespace Qt::StringLiterals;

namespace {

using TStore = TStoreUnderTest<TContactsDBThread>;
// The hub's message that shows "Creating database...".
constexpr uint32_t CreatingDatabase = 0x8387;

// aExtra has to bring its own line end, because END:VCARD follows it directly. The text ends
// without a line break, so callers that write several cards to one file add one after each.
QString Card(const QString& aName, const QStringList& aEmails = {}, const QString& aExtra = {}) {
    QString text = u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:"_s + aName + u"\r\n"_s;
    for (const QString& email : aEmails)
        text += u"EMAIL:"_s + email + u"\r\n"_s;
    return text + aExtra + u"END:VCARD"_s;
}

// The new mark is set once the text is loaded. Together with the deleted mark it means a card that
// is never stored.
std::unique_ptr<TVCard> NewCard(const QString& aName, const QStringList& aEmails = {}) {
    auto card = std::make_unique<TVCard>();
    EXPECT_TRUE(card->LoadFromString(Card(aName, aEmails)));
    card->SetNew(true);
    return card;
}

// Members are destroyed in reverse order, so the store goes before the hub it was given a plain
// pointer to, and before the directory that holds its file.
class ContactsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    [[nodiscard]] QString File() const { return FDir.filePath(TContactsDBThread::FileName()); }
    // Can be called again within a test: the file stays in FDir, so the second store opens what
    // the first one left. The old store is released first, since it was given a pointer to the hub
    // that the next line replaces.
    bool Start() {
        Store.reset();
        Hub = std::make_unique<TFakeDownloadManager>();
        Store = std::make_unique<TStore>(Hub.get(), File());
        Store->SetOnContactDeleted([this](int32_t aID) { Released.push_back(aID); });
        Store->Start();
        const auto report = Hub->WaitForStatus();
        // No report, a failed one and one for another bit all count as not started.
        return report.has_value() && report->OK && report->Bit == TContactsDBThread::READY_BIT;
    }
    // The message must be the expected one in either case; the result only tells whether the store
    // reported success with 1. A refused request is therefore answered too, and tests can expect
    // false without a wrong message going unnoticed.
    bool Ask(plat::UINT aRequest, plat::UINT aAnswer, plat::LPARAM aLParam = 0) {
        const TReplyWindow::TReply reply = Window.Ask(Store->ThreadID(), aRequest, aLParam);
        EXPECT_EQ(reply.Msg, aAnswer);
        return reply.WParam == 1;
    }
    // The stored tree as the windows get it.
    TContactFolder Load() {
        TContactFolder root;
        EXPECT_TRUE(Ask(CDBM_SELECT_ALL, CDBM_SELECTED_ALL));
        EXPECT_TRUE(Store->CopyToContacts(root));
        return root;
    }
    // The tree is handed in before the request, because the message itself carries no data.
    bool Save(const TContactFolder& aRoot) {
        EXPECT_TRUE(Store->CopyFromContacts(&aRoot));
        return Ask(CDBM_SAVE_ALL, CDBM_SAVED_ALL);
    }
    int64_t Count(const QString& aSQL) {
        // A query without rows gives -1, which keeps it apart from a real count of 0.
        const QStringList values = Store->Column(aSQL);
        return values.isEmpty() ? -1 : values.first().toLongLong();
    }
    QStringList Rows(const QString& aSQL) { return Store->Column(aSQL); }

    QTemporaryDir FDir;
    std::unique_ptr<TFakeDownloadManager> Hub;
    std::unique_ptr<TStore> Store;
    TReplyWindow Window;
    // Ids the store reported as deleted, in the order of the reports.
    std::vector<int32_t> Released;
};

} // namespace

TEST_F(ContactsStoreTest, ANewFileGetsItsTablesTriggersAndOneRootOnce) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Rows(u"SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;"_s),
              (QStringList {u"contacts"_s, u"emails"_s, u"folders"_s}));
    EXPECT_EQ(Rows(u"SELECT name FROM sqlite_master WHERE type='trigger' ORDER BY name;"_s),
              (QStringList {u"contacts_bef_del"_s, u"folders_bef_del"_s}));
    EXPECT_EQ(Rows(u"SELECT cfld_name FROM folders WHERE cfld_folderid=-1;"_s),
              QStringList {GlobalTranslations().GetItem(329)});
    EXPECT_EQ(Hub->Messages(),
              (std::vector<uint32_t> {CreatingDatabase, CreatingDatabase, CreatingDatabase}));

    // The second start finds the tables in place: still one root folder, and no creation message.
    // The hub is new as well, so its list holds only messages of this start.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders;"_s), 1);
    EXPECT_TRUE(Hub->Messages().empty());
}

// Every status a window can give a contact or a folder, in one tree saved at once, and what the
// file holds afterwards.
TEST_F(ContactsStoreTest, ASavedTreeWritesEachStatusAsItSays) {
    ASSERT_TRUE(Start());
    {
        // This tree is dropped after the save. Its cards were never given ids, so the steps below
        // work on a fresh load, where each node has the id from the file.
        TContactFolder root = Load();
        root.FContacts.push_back(NewCard(u"Kept"_s, {u"kept@x.org"_s}));
        root.FContacts.push_back(NewCard(u"Gone"_s, {u"gone@x.org"_s}));
        root.FContacts.push_back(NewCard(u"Edited"_s, {u"old@x.org"_s, u"older@x.org"_s}));
        root.FContacts.push_back(NewCard(u"Moved"_s));
        for (const QString& name : {u"Renamed"_s, u"Dropped"_s}) {
            auto folder = std::make_unique<TContactFolder>();
            folder->FName = name;
            folder->FStatus = TVCard::StatusNew;
            folder->FContacts.push_back(NewCard(name + u" inside"_s, {name + u"@x.org"_s}));
            root.FSubFolders.push_back(std::move(folder));
        }
        ASSERT_TRUE(Save(root));
    }
    TContactFolder root = Load();
    ASSERT_EQ(root.FContacts.size(), 4u);
    ASSERT_EQ(root.FSubFolders.size(), 2u);
    // Sorted by name: Edited, Gone, Kept, Moved; Dropped, Renamed.
    TVCard& edited = *root.FContacts[0];
    // These references are to the objects behind the pointers, not to slots of the vectors, so
    // they stay valid while pointers are moved and vectors grow below.
    TVCard& gone = *root.FContacts[1];
    TVCard& moved = *root.FContacts[3];
    TContactFolder& dropped = *root.FSubFolders[0];
    TContactFolder& renamed = *root.FSubFolders[1];
    // Noted before the save, to be compared with the ids the store reports as deleted.
    const int32_t goneID = gone.FID;
    const int32_t droppedContactID = dropped.FContacts.front()->FID;

    ASSERT_TRUE(edited.LoadFromString(Card(u"Edited"_s, {u"new@x.org"_s})));
    edited.SetModified(true);
    gone.SetDeleted(true);
    // Only the folder is marked. The contact in it must vanish along with its address, and be
    // reported, without a mark of its own.
    dropped.FStatus |= TVCard::StatusDeleted;
    renamed.FName = u"Renamed again"_s;
    renamed.FStatus |= TVCard::StatusModified;
    // Moved into the renamed folder and marked modified, so its update moves it.
    moved.SetModified(true);
    // Moving the pointer out leaves an empty one in the last slot, which pop_back removes at once.
    // This has to come before the next push_back, or the empty pointer would stay in the middle of
    // the list and be saved with it.
    renamed.FContacts.push_back(std::move(root.FContacts[3]));
    root.FContacts.pop_back();
    // New and deleted at the same time: a contact added and removed again before any save. It must
    // neither reach the file nor be reported as deleted.
    auto never = NewCard(u"Never"_s, {u"never@x.org"_s});
    never->SetDeleted(true);
    root.FContacts.push_back(std::move(never));
    auto both = std::make_unique<TContactFolder>();
    both->FName = u"Never folder"_s;
    both->FStatus = TVCard::StatusNew | TVCard::StatusDeleted;
    root.FSubFolders.push_back(std::move(both));
    ASSERT_TRUE(Save(root));

    EXPECT_EQ(Rows(u"SELECT con_name FROM contacts ORDER BY con_name;"_s),
              (QStringList {u"Edited"_s, u"Kept"_s, u"Moved"_s, u"Renamed inside"_s}));
    EXPECT_EQ(Rows(u"SELECT cem_email FROM emails ORDER BY cem_email;"_s),
              (QStringList {u"Renamed@x.org"_s, u"kept@x.org"_s, u"new@x.org"_s}));
    // The root is the folder whose parent is -1; it is left out here.
    EXPECT_EQ(Rows(u"SELECT cfld_name FROM folders WHERE cfld_folderid<>-1 ORDER BY cfld_name;"_s),
              QStringList {u"Renamed again"_s});
    // The contact's name alone would not show the move, so its folder is looked up through the id
    // stored with it.
    EXPECT_EQ(Rows(u"SELECT f.cfld_name FROM contacts c JOIN folders f ON f.id=c.con_folderid "
                   u"WHERE c.con_name='Moved';"_s),
              QStringList {u"Renamed again"_s});
    // The contact marked by itself comes first, then the one lost with its folder. "Never" had no
    // row and is missing here.
    EXPECT_EQ(Released, (std::vector<int32_t> {goneID, droppedContactID}));
}

// A save that cannot write one row writes none: the book stays as it was.
TEST_F(ContactsStoreTest, ASaveThatFailsPartWayLeavesTheBookAsItWas) {
    ASSERT_TRUE(Start());
    // The trigger refuses just one address. ABORT undoes only the statement that failed, so the
    // rows written earlier in the save disappear only if the whole save is one transaction that is
    // rolled back.
    ASSERT_TRUE(Store->Exec(u"CREATE TRIGGER refuse BEFORE INSERT ON emails WHEN NEW.cem_email='bad@x.org' "
                            u"BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s));
    TContactFolder root = Load();
    // Good stands ahead of Bad in the tree, so there is valid work to undo when Bad is refused.
    root.FContacts.push_back(NewCard(u"Good"_s, {u"good@x.org"_s}));
    root.FContacts.push_back(NewCard(u"Bad"_s, {u"bad@x.org"_s}));
    // The folder's own row must keep its old name too, which the last check reads back.
    root.FName = u"Renamed root"_s;
    EXPECT_FALSE(Save(root));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM contacts;"_s), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM emails;"_s), 0);
    EXPECT_EQ(Rows(u"SELECT cfld_name FROM folders;"_s), QStringList {GlobalTranslations().GetItem(329)});
}

// Answers carry the contact they belong to: a window copies out only the answer to its own request.
TEST_F(ContactsStoreTest, AnAnswerToAnotherRequestIsNotCopiedOut) {
    ASSERT_TRUE(Start());
    TVCard ann;
    ASSERT_TRUE(ann.LoadFromString(Card(u"Ann"_s, {u"ann@x.org"_s})));
    // The contact is handed in first, and the request then names the folder it goes into.
    ASSERT_TRUE(Store->CopyContact(&ann));
    // A new file has the root as its only folder, so the query needs no condition.
    const int32_t root = static_cast<int32_t>(Count(u"SELECT id FROM folders;"_s));
    ASSERT_TRUE(Ask(CDBM_SAVE_CONTACT, CDBM_SAVED_CONTACT, root));
    TVCard bob;
    ASSERT_TRUE(bob.LoadFromString(Card(u"Bob"_s)));
    ASSERT_TRUE(Store->CopyContact(&bob));
    ASSERT_TRUE(Ask(CDBM_SAVE_CONTACT, CDBM_SAVED_CONTACT, root));
    // Nothing handed in: refused.
    EXPECT_FALSE(Ask(CDBM_SAVE_CONTACT, CDBM_SAVED_CONTACT, root));
    const int32_t annID = static_cast<int32_t>(Count(u"SELECT id FROM contacts WHERE con_name='Ann';"_s));
    const int32_t bobID = static_cast<int32_t>(Count(u"SELECT id FROM contacts WHERE con_name='Bob';"_s));
    EXPECT_EQ(Rows(u"SELECT cem_email FROM emails;"_s), QStringList {u"ann@x.org"_s});

    // Both requests are answered before anything is copied, so the answer for Bob has replaced the
    // one for Ann. Asking for Ann's name now must fail and leave the caller's string alone.
    ASSERT_TRUE(Ask(CDBM_GET_FULL_NAME, CDBM_GOT_FULL_NAME, annID));
    ASSERT_TRUE(Ask(CDBM_GET_FULL_NAME, CDBM_GOT_FULL_NAME, bobID));
    QString name = u"untouched"_s;
    EXPECT_FALSE(Store->CopyFullName(annID, name));
    EXPECT_EQ(name, u"untouched"_s);
    EXPECT_TRUE(Store->CopyFullName(bobID, name));
    EXPECT_EQ(name, u"Bob"_s);
    // An id without a contact is still answered, but with a result other than 1.
    EXPECT_FALSE(Ask(CDBM_GET_VCARD, CDBM_GOT_VCARD, 99999));
    ASSERT_TRUE(Ask(CDBM_GET_VCARD, CDBM_GOT_VCARD, annID));
    QString text;
    EXPECT_FALSE(Store->CopyVCard(99999, text));
    EXPECT_TRUE(Store->CopyVCard(annID, text));
    // The stored text comes back exactly as it was loaded, VERSION:3.0 included.
    EXPECT_EQ(text, Card(u"Ann"_s, {u"ann@x.org"_s}));
}

TEST_F(ContactsStoreTest, TheRootDateTellsWhetherSomebodyElseSaved) {
    ASSERT_TRUE(Start());
    TContactFolder mine = Load();
    // Hands in the root date this window knows. The check succeeds while the file still holds that
    // date.
    Store->SetFolderDate(mine.FDate);
    EXPECT_TRUE(Ask(CDBM_CHECK_ROOT_DATE, CDBM_CHECKED_ROOT_DATE));
    TContactFolder theirs = Load();
    // A second tree with a later root date is saved while the date handed in stays the same, so
    // the next check has to fail.
    theirs.FDate = mine.FDate + 2 * Second;
    ASSERT_TRUE(Save(theirs));
    EXPECT_FALSE(Ask(CDBM_CHECK_ROOT_DATE, CDBM_CHECKED_ROOT_DATE));
}

// Each contact goes into its own numbered file, skipping the numbers already taken, in UTF-8 so
// that no character is lost.
TEST_F(ContactsStoreTest, ExportNumbersTheFilesPastTakenNames) {
    ASSERT_TRUE(Start());
    TContactFolder root = Load();
    // The names are in code point order, Latin before Cyrillic before Chinese, and the files are
    // numbered in that order. This lets the list below tell which name went into which file.
    for (const QString& name : {u"Ann"_s, u"\u0416\u0435\u043D\u044F"_s, u"\u674E\u96F7"_s})
        root.FContacts.push_back(NewCard(name));
    ASSERT_TRUE(Save(root));
    QTemporaryDir out;
    // With 1 and 3 taken, the three contacts go to 2, 4 and 5: each number is tested anew, not
    // just the first.
    for (const char* taken : {"1.vcf", "3.vcf"}) {
        QFile file(out.filePath(QString::fromLatin1(taken)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("taken");
    }
    Store->SetWorkDir(out.path());
    ASSERT_TRUE(Ask(CDBM_EXPORT, CDBM_EXPORTED, 0));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files, QDir::Name),
              (QStringList {u"1.vcf"_s, u"2.vcf"_s, u"3.vcf"_s, u"4.vcf"_s, u"5.vcf"_s}));
    QStringList names;
    for (const char* written : {"2.vcf", "4.vcf", "5.vcf"}) {
        TVCardParser parser;
        ASSERT_TRUE(parser.LoadFromFile(out.filePath(QString::fromLatin1(written))));
        names.push_back(parser.Cards().front()->PreferredFullName());
    }
    EXPECT_EQ(names, (QStringList {u"Ann"_s, u"\u0416\u0435\u043D\u044F"_s, u"\u674E\u96F7"_s}));
    // The existing file must be skipped and not overwritten, so its content is read as well.
    QFile first(out.filePath(u"1.vcf"_s));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "taken");

    // A directory that does not exist gives a failed answer, not a missing one.
    Store->SetWorkDir(out.filePath(u"missing"_s));
    EXPECT_FALSE(Ask(CDBM_EXPORT, CDBM_EXPORTED, 1));
}

// Every card of every ".vcf" file goes into a new folder below the root; an inline PNG photo
// becomes the stored photo, a photo address is kept and never fetched.
TEST_F(ContactsStoreTest, ImportReadsEveryCardIntoANewFolderWithInlinePhotos) {
    ASSERT_TRUE(Start());
    // Width and height differ, so swapped sides would show. PNG is lossless, so the colour can be
    // compared exactly later.
    QImage png(3, 2, QImage::Format_RGB32);
    png.fill(qRgb(0x12, 0x34, 0x56));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && png.save(&buffer, "PNG"));
    QTemporaryDir in;
    QFile many(in.filePath(u"many.vcf"_s));
    ASSERT_TRUE(many.open(QIODevice::WriteOnly));
    // Three cards in one file, each followed by the line break that Card leaves out. The first has
    // its picture inline, the second only an address for one, the third none.
    many.write((Card(u"Pictured"_s, {u"p@x.org"_s},
                     u"PHOTO;VALUE=uri:data:image/png;base64,"_s + QString::fromLatin1(bytes.toBase64()) +
                         u"\r\n"_s) +
                u"\r\n"_s + Card(u"Linked"_s, {}, u"PHOTO;VALUE=uri:http://192.0.2.1/face.png\r\n"_s) +
                u"\r\n"_s + Card(u"Plain"_s, {u"a@x.org"_s, u"b@x.org"_s}) + u"\r\n"_s)
                   .toUtf8());
    // Closing writes out what is still buffered, so the store reads the whole file.
    many.close();
    QFile other(in.filePath(u"other.vcf"_s));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(Card(u"Other"_s).toUtf8());
    other.close();
    // The content is a valid card, so only the file's extension can keep it out of the import.
    QFile notCards(in.filePath(u"notes.txt"_s));
    ASSERT_TRUE(notCards.open(QIODevice::WriteOnly));
    notCards.write(Card(u"Not read"_s).toUtf8());
    notCards.close();

    Store->SetWorkDir(in.path());
    ASSERT_TRUE(Ask(CDBM_IMPORT, CDBM_IMPORTED));
    const TContactFolder root = Load();
    ASSERT_EQ(root.FSubFolders.size(), 1u);
    const TContactFolder& imported = *root.FSubFolders.front();
    EXPECT_EQ(imported.FName, GlobalTranslations().GetItem(381));
    QStringList names;
    for (const auto& card : imported.FContacts)
        names.push_back(card->PreferredFullName());
    // The contacts of both files are sorted together by name, which puts Linked at 0 and Pictured
    // at 2 for the checks below.
    EXPECT_EQ(names, (QStringList {u"Linked"_s, u"Other"_s, u"Pictured"_s, u"Plain"_s}));
    const TVCard& pictured = *imported.FContacts[2];
    ASSERT_TRUE(pictured.HasPreferredPhotoBitmap());
    EXPECT_EQ(pictured.PreferredPhotoBitmap().size(), QSize(3, 2));
    // The mask drops the alpha byte and leaves red, green and blue.
    EXPECT_EQ(pictured.PreferredPhotoBitmap().pixel(1, 1) & 0xFFFFFF, 0x123456u);
    EXPECT_FALSE(imported.FContacts[0]->HasPreferredPhotoBitmap());
    EXPECT_EQ(imported.FContacts[0]->PhotoURIs(), QStringList {u"http://192.0.2.1/face.png"_s});
    // One address from Pictured and two from Plain; Linked and Other have none.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM emails;"_s), 3);
    QImage found;
    // The photo is found through an address of its contact.
    ASSERT_TRUE(Store->SearchContactPhoto(u"p@x.org"_s, found));
    EXPECT_EQ(found.size(), QSize(3, 2));

    // Each further import gets the next free name; a folder without cards still gets one.
    QTemporaryDir empty;
    Store->SetWorkDir(empty.path());
    ASSERT_TRUE(Ask(CDBM_IMPORT, CDBM_IMPORTED));
    ASSERT_TRUE(Ask(CDBM_IMPORT, CDBM_IMPORTED));
    const QString base = GlobalTranslations().GetItem(381);
    // Ordering by id lists the folders as they were created: the plain name first, then (1) and
    // (2).
    EXPECT_EQ(Rows(u"SELECT cfld_name FROM folders WHERE cfld_folderid<>-1 ORDER BY id;"_s),
              (QStringList {base, base + u" (1)"_s, base + u" (2)"_s}));
    Store->SetWorkDir(in.filePath(u"missing"_s));
    EXPECT_FALSE(Ask(CDBM_IMPORT, CDBM_IMPORTED));
}

// A photo given inline in base64, as vCard 2.1 and 3.0 write it, becomes the stored photo just as
// an inline data address does; data that is no image leaves the card without one.
TEST_F(ContactsStoreTest, ImportDecodesBase64PhotosOfOlderVersions) {
    struct TCase {
        const char* Name;
        // The PHOTO line with %1 where the base64 data goes.
        QString Photo;
        QSize Size;
        bool Image = true;
    };
    // Each size occurs once, so a picture that ended up with the wrong card would be noticed. In
    // the folded case the line break and one blank come before the data, and the parser has to
    // join the lines again.
    const std::vector<TCase> cases = {
        {"3.0 with ENCODING=b", u"PHOTO;ENCODING=b;TYPE=PNG:%1\r\n"_s, QSize(3, 2)},
        {"3.0 folded", u"PHOTO;TYPE=png;ENCODING=B:\r\n %1\r\n"_s, QSize(4, 5)},
        {"2.1 with ENCODING=BASE64 on indented lines", u"PHOTO;ENCODING=BASE64;TYPE=PNG:\r\n    %1\r\n\r\n"_s,
         QSize(6, 1)},
        {"2.1 with a bare BASE64", u"PHOTO;PNG;BASE64:%1\r\n\r\n"_s, QSize(2, 7)},
        {"base64 of no image", u"PHOTO;ENCODING=b;TYPE=PNG:%1\r\n"_s, QSize(5, 5), false},
    };
    ASSERT_TRUE(Start());
    QTemporaryDir in;
    QFile file(in.filePath(u"photos.vcf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const TCase& c : cases) {
        QImage png(c.Size, QImage::Format_RGB32);
        png.fill(qRgb(0x12, 0x34, 0x56));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && png.save(&buffer, "PNG"));
        // Bytes 1 to 3 of a PNG file are the letters PNG of its signature. Overwriting them keeps
        // the base64 valid but leaves data that is not recognised as an image.
        if (!c.Image)
            bytes.replace(1, 3, "XYZ");
        // 2.1 writers break the data into short indented lines.
        QString data = QString::fromLatin1(bytes.toBase64());
        for (qsizetype at = 60; c.Photo.contains(u"    %1"_s) && at < data.size(); at += 65)
            data.insert(at, u"\r\n    "_s);
        // The case's name becomes the contact's name, by which its card is found after the import.
        file.write((Card(QString::fromLatin1(c.Name), {}, c.Photo.arg(data)) + u"\r\n"_s).toUtf8());
    }
    file.close();
    Store->SetWorkDir(in.path());
    ASSERT_TRUE(Ask(CDBM_IMPORT, CDBM_IMPORTED));
    const TContactFolder root = Load();
    ASSERT_EQ(root.FSubFolders.size(), 1u);
    // The card whose photo cannot be decoded is imported as well, so no case is missing.
    ASSERT_EQ(root.FSubFolders.front()->FContacts.size(), cases.size());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto& contacts = root.FSubFolders.front()->FContacts;
        // Loaded contacts are sorted by name and not in the order of the cases, so a position
        // would not do.
        const auto card = std::find_if(contacts.begin(), contacts.end(), [&c](const auto& aCard) {
            return aCard->PreferredFullName() == QString::fromLatin1(c.Name);
        });
        ASSERT_NE(card, contacts.end());
        EXPECT_EQ((*card)->HasPreferredPhotoBitmap(), c.Image);
        // The second condition keeps the checks below from reading a picture that is missing after
        // the expectation above has failed.
        if (!c.Image || !(*card)->HasPreferredPhotoBitmap())
            continue;
        EXPECT_EQ((*card)->PreferredPhotoBitmap().size(), c.Size);
        EXPECT_EQ((*card)->PreferredPhotoBitmap().pixel(0, 0) & 0xFFFFFF, 0x123456u);
    }
}

// What an address or a name search finds, as the message composer completes what the user types.
TEST_F(ContactsStoreTest, CompletionFindsNamesAndAddressesByAnyPart) {
    ASSERT_TRUE(Start());
    TContactFolder root = Load();
    // Two addresses under one name show the difference between the searches: an address search
    // gives only the address that matches, a name search gives both.
    root.FContacts.push_back(NewCard(u"Ann Lee"_s, {u"Ann.Lee@Example.org"_s, u"ann@home.net"_s}));
    root.FContacts.push_back(NewCard(u"\u00C5sa Berg"_s, {u"asa@berg.se"_s}));
    root.FContacts.push_back(NewCard(u"Nobody"_s));
    root.FContacts.push_back(NewCard(u"Quote's"_s, {u"q'x@y.org"_s}));
    ASSERT_TRUE(Save(root));
    struct TCase {
        const char* Name;
        QString Search;
        bool Addresses;
        QStringList Names;
        QStringList Emails;
    };
    // The two lists run in parallel, one entry per address. "lee" as a name gives Ann Lee twice,
    // once with each address, and a contact without addresses gives one entry with an empty
    // address. The other cases follow SQLite's LIKE, which ignores case for A to Z only and takes
    // an underscore as any one character, so "b_rg" finds berg.
    const std::vector<TCase> cases = {
        {"an address part in another case",
         u"example.ORG"_s,
         true,
         {u"Ann Lee"_s},
         {u"Ann.Lee@Example.org"_s}},
        {"a name part with every address of the contact",
         u"lee"_s,
         false,
         {u"Ann Lee"_s, u"Ann Lee"_s},
         {u"Ann.Lee@Example.org"_s, u"ann@home.net"_s}},
        {"a contact without addresses", u"body"_s, false, {u"Nobody"_s}, {QString()}},
        {"letters beyond A to Z match only in their case", u"\u00E5sa"_s, false, {}, {}},
        {"the same letter in its case", u"\u00C5sa"_s, false, {u"\u00C5sa Berg"_s}, {u"asa@berg.se"_s}},
        {"an underscore stands for one character", u"b_rg"_s, true, {u"\u00C5sa Berg"_s}, {u"asa@berg.se"_s}},
        {"a quote is only a character", u"q'x"_s, true, {u"Quote's"_s}, {u"q'x@y.org"_s}},
        {"nothing found", u"zzz"_s, true, {}, {}},
        {"blanks alone search nothing", u"  \t"_s, true, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Handing in a text does not answer it yet. From the second case on an earlier answer
        // exists, but for another text, so the copy below must be refused until the request has
        // run.
        ASSERT_TRUE(Store->CopySearchStr(c.Search));
        TContactACData answer;
        answer.SearchStr = c.Search;
        EXPECT_FALSE(Store->CopyToACData(answer)) << "copied before the search ran";
        // 1 searches the addresses, 0 the names. Blanks alone are answered as a success with empty
        // lists.
        EXPECT_TRUE(Ask(CDBM_SEARCH_AC_DATA, CDBM_SEARCHED_AC_DATA, c.Addresses ? 1 : 0));
        ASSERT_TRUE(Store->CopyToACData(answer));
        QStringList names = answer.NameSL;
        QStringList emails = answer.eMailSL;
        EXPECT_EQ(names, c.Names);
        EXPECT_EQ(emails, c.Emails);
    }
    // The answer to one text is not handed out for another.
    ASSERT_TRUE(Store->CopySearchStr(u"lee"_s));
    ASSERT_TRUE(Ask(CDBM_SEARCH_AC_DATA, CDBM_SEARCHED_AC_DATA, 0));
    TContactACData other;
    other.SearchStr = u"ann"_s;
    other.NameSL = QStringList {u"mine"_s};
    // The last answer was for "lee". A window that has moved on to "ann" is refused and keeps its
    // own list.
    EXPECT_FALSE(Store->CopyToACData(other));
    EXPECT_EQ(other.NameSL, QStringList {u"mine"_s});
}

// The composer's recipients with one half missing get the other half; whole or empty ones stay.
TEST_F(ContactsStoreTest, RecipientsGetTheirMissingHalf) {
    ASSERT_TRUE(Start());
    TContactFolder root = Load();
    auto ann = std::make_unique<TVCard>();
    ASSERT_TRUE(ann->LoadFromString(u"BEGIN:VCARD\r\nFN:Ann\r\nEMAIL;PREF=5:late@x.org\r\n"
                                    u"EMAIL;PREF=1:first@x.org\r\nEND:VCARD"_s));
    ann->SetNew(true);
    root.FContacts.push_back(std::move(ann));
    root.FContacts.push_back(NewCard(u"Bob"_s, {u"bob@x.org"_s}));
    ASSERT_TRUE(Save(root));
    // Bob's address gets his name and Ann's name gets her preferred address. The blank pair stays
    // blank and the unknown address stays without a name. "ann" finds nothing, since names are
    // matched here with their case, unlike in the completion. The last pair is whole, so Robert is
    // not replaced by the stored Bob.
    const TEmailHeaderLbxItemArray asked = {
        {0, u"bob@x.org"_s, QString()}, {0, QString(), u"Ann"_s}, {0, u"  "_s, u"  "_s},
        {0, u"who@x.org"_s, QString()}, {0, QString(), u"ann"_s}, {0, u"bob@x.org"_s, u"Robert"_s},
    };
    ASSERT_TRUE(Store->CopyFromAddressArray(asked));
    ASSERT_TRUE(Ask(CDBM_UPDATE_ADDRESS_ARRAY, CDBM_UPDATED_ADDRESS_ARRAY));
    // The answer keeps the order and number of the recipients, so each can be compared with the
    // one asked for.
    TEmailHeaderLbxItemArray answer;
    ASSERT_TRUE(Store->CopyToAddressArray(answer));
    std::vector<std::pair<QString, QString>> pairs;
    for (const TEmailHeaderLbxItem& item : answer)
        pairs.emplace_back(item.eMail, item.Name);
    EXPECT_EQ(pairs, (std::vector<std::pair<QString, QString>> {{u"bob@x.org"_s, u"Bob"_s},
                                                                {u"first@x.org"_s, u"Ann"_s},
                                                                {u"  "_s, u"  "_s},
                                                                {u"who@x.org"_s, QString()},
                                                                {QString(), u"ann"_s},
                                                                {u"bob@x.org"_s, u"Robert"_s}}));
    // An empty list is refused when it is handed in, before any request.
    EXPECT_FALSE(Store->CopyFromAddressArray({}));

    // These searches are called directly, with no request to send and no answer to wait for. They
    // give the contact's id, or -1 for an unknown address.
    EXPECT_EQ(Store->SearchEmail(u"bob@x.org"_s), Count(u"SELECT id FROM contacts WHERE con_name='Bob';"_s));
    EXPECT_EQ(Store->SearchEmail(u"who@x.org"_s), -1);
    QImage photo;
    // Bob is known but has no photo, which counts as not found.
    EXPECT_FALSE(Store->SearchContactPhoto(u"bob@x.org"_s, photo));
}
