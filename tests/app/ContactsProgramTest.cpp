// The address book in the real program, under a private X server: opened from the main menu, a
// contact typed in with two addresses (one with its time zone), three telephones and a related
// person and saved; after a restart the contacts store holds exactly what the editor showed, and
// an edit that removes a telephone reaches it too. A contact card attached to a message shows its
// values and is added to the address book from its add-contact button. The photo row takes a
// picture file, writes it out again and deletes it.

#include <algorithm>

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "SettingsDialogProgramFixture.h"
#include "support/TestPath.h"

namespace {

const QString ContactsTitle = QStringLiteral("Contacts \u2014 Corvalune");
// The address book's entry, counted upwards from Exit at the bottom of the main menu.
constexpr int ContactsEntryFromBottom = 19;
// The window's layout: the folder column and the contact list at the left, each followed by a
// 5-pixel splitter; the editor's card header over its pages; a group's title bar.
constexpr int EditorLeft = 200 + 5 + 300 + 5;
constexpr int EditorHeader = 110;
constexpr int PageTabsHeight = 25;
constexpr int GroupTitle = 26;
// The first value control of a page's first row: grid line 2 of the row, right of its caption.
constexpr int FirstFieldTop = EditorHeader + PageTabsHeight + GroupTitle + 44 + 12;
constexpr int FirstFieldLeft = EditorLeft + 170 + 100;

// The stored vCard texts by full name, read from a copy of the store file (the program's store
// never waits for a lock).
QStringList StoredCards(const QString& aFile) {
    QStringList cards;
    QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("contacts.db"));
    if (!copyFolder.isValid() || !QFile::copy(aFile, copy))
        return cards;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT con_vcard FROM contacts ORDER BY id;", -1, &statement, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                cards.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return cards;
}

// The lines of a card that start with one of the names.
QStringList LinesOf(const QString& aCard, const QStringList& aNames) {
    QStringList lines;
    for (const QString& line : aCard.split(QStringLiteral("\r\n")))
        for (const QString& name : aNames)
            if (line.startsWith(name + u';') || line.startsWith(name + u':'))
                lines.append(line);
    return lines;
}

class ContactsProgramTest : public TSettingsDialogProgramTest {
protected:
    // The contacts tell what a card shows, the mail viewer where its tabs are.
    ContactsProgramTest()
        : TSettingsDialogProgramTest(
              ContactsEntryFromBottom,
              QStringLiteral("corvalune.contacts.debug=true\ncorvalune.mail.view.debug=true\n"
                             "corvalune.compose.composer.debug=true")) {}

    [[nodiscard]] QString StoreFile() const {
        return FHome.filePath(QStringLiteral("data/Corvalune/contacts.db"));
    }

    // Opens the address book from the main menu and waits until it shows the stored tree.
    [[nodiscard]] bool OpenContacts() {
        const QRect window = XWindowGeometry(FEnvironment, FWindow);
        if (window.isEmpty() || !Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                          QString::number(window.left() + SettingsMenuButtonWidth / 2),
                                          QString::number(window.top() + SettingsTabStripHeight / 2),
                                          QStringLiteral("click"), QStringLiteral("1")}))
            return false;
        Settle();
        if (!Key(Repeat(QStringLiteral("Up"), ContactsEntryFromBottom) + QStringLiteral(" Return")))
            return false;
        return WaitForContacts();
    }
    // Waits until the address book is on the screen and takes its place.
    [[nodiscard]] bool WaitForContacts() {
        const std::vector<uint32_t> found = FWatcher->WaitForMapped(ContactsTitle, 1, SettingsDialogLimitMs);
        if (found.empty())
            return false;
        FContacts = found.front();
        Settle();
        FContactsRect = XWindowGeometry(FEnvironment, FContacts);
        return !FContactsRect.isEmpty() && Focus(FContacts);
    }
    // The screen point of the last logged line "<aWhat> at X,Y"; null when none came.
    [[nodiscard]] QPoint LastPlace(const QString& aWhat) {
        const QRegularExpression place(QRegularExpression::escape(aWhat) +
                                       QStringLiteral(" at (-?\\d+),(-?\\d+)"));
        QPoint last;
        for (auto it = place.globalMatch(QString::fromUtf8(Output())); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            last = QPoint(match.captured(1).toInt(), match.captured(2).toInt());
        }
        return last;
    }
    [[nodiscard]] bool ClickAt(const QPoint& aPlace) const {
        return !aPlace.isNull() &&
               Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(aPlace.x()),
                        QString::number(aPlace.y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    [[nodiscard]] bool Click(int aX, int aY) const {
        // No --sync: a pointer already at the place would wait for a move that never comes.
        return Xdotool({QStringLiteral("mousemove"), QString::number(FContactsRect.left() + aX),
                        QString::number(FContactsRect.top() + aY), QStringLiteral("click"),
                        QStringLiteral("1")});
    }
    // Into the first value control of the page shown, its text selected.
    [[nodiscard]] bool ClickFirstField() {
        const bool clicked = Click(FirstFieldLeft, FirstFieldTop) && Key(QStringLiteral("ctrl+a"));
        Settle(500);
        return clicked;
    }
    [[nodiscard]] bool NextPage() {
        const bool pressed = Key(QStringLiteral("ctrl+Tab"));
        Settle(700);
        return pressed;
    }
    // The editor's control that has the keyboard, as the log told it last: "<group> <row> <control>".
    [[nodiscard]] QString EditorFocus() {
        const QByteArray output = QByteArray(Output());
        const qsizetype at = output.lastIndexOf("editor focus ");
        if (at < 0)
            return {};
        const qsizetype end = output.indexOf('\n', at);
        return QString::fromUtf8(output.mid(at + 13, end < 0 ? -1 : end - at - 13)).trimmed();
    }
    // Presses aKey until the editor's control aFocus has the keyboard; false when it never came.
    [[nodiscard]] bool KeyTo(const QString& aFocus, const QString& aKey = QStringLiteral("Tab")) {
        for (int i = 0; i < 80; ++i) {
            if (EditorFocus().startsWith(aFocus))
                return true;
            const qsizetype before = QByteArray(Output()).count("editor focus ");
            if (!Key(aKey))
                return false;
            const QDeadlineTimer moved(3000);
            while (QByteArray(Output()).count("editor focus ") == before && !moved.hasExpired())
                FProcess->waitForReadyRead(50);
        }
        return EditorFocus().startsWith(aFocus);
    }
    // OK at the bottom right; waits until the store answered and the window went.
    [[nodiscard]] bool SaveContacts() {
        return Click(FContactsRect.width() - 6 - 75 - 6 - 37, FContactsRect.height() - 18) &&
               FWatcher->WaitForUnmapped(FContacts, SettingsDialogLimitMs);
    }
    [[nodiscard]] bool Restart() {
        FWatcher->Close(FWindow);
        if (!Ended())
            return false;
        Start();
        return !HasFatalFailure();
    }

    uint32_t FContacts = 0;
    QRect FContactsRect;
};

TEST_F(ContactsProgramTest, AContactTypedInIsStoredAsShownAndEditedAfterARestart) {
    Start();
    ASSERT_TRUE(OpenContacts()) << Output();
    SaveScreen(QStringLiteral("contacts-opened.png"));
    // The folder tree has the keyboard; the add contact button is just before it.
    ASSERT_TRUE(Key(QStringLiteral("shift+Tab space")));
    Settle(700);
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(Type(QStringLiteral("Ada Lovelace")));
    ASSERT_TRUE(NextPage());
    // Addresses: the first row's street, then a second row from the group's add button, back over
    // the row's language list, Work, Home, preference slider and remove button.
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(Type(QStringLiteral("12 High Street")));
    ASSERT_TRUE(Key(Repeat(QStringLiteral("shift+Tab"), 6) + QStringLiteral(" space")));
    Settle(700);
    ASSERT_TRUE(Type(QStringLiteral("3 Low Road")));
    // Down to the row's time zone, a one-line control the page keys work from: two hours east.
    ASSERT_TRUE(Key(Repeat(QStringLiteral("Tab"), 8)));
    ASSERT_TRUE(Type(QStringLiteral("+0200")));
    ASSERT_TRUE(NextPage());
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(Type(QStringLiteral("ada@example.org")));
    ASSERT_TRUE(NextPage());
    // Telephones: the first row, then two added rows.
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(Type(QStringLiteral("+44 20 7946 0001")));
    for (const char* number : {"+44 20 7946 0002", "+44 20 7946 0003"}) {
        ASSERT_TRUE(ClickFirstField());
        ASSERT_TRUE(Key(Repeat(QStringLiteral("shift+Tab"), 3) + QStringLiteral(" space")));
        Settle(700);
        ASSERT_TRUE(Type(QString::fromLatin1(number)));
    }
    // A related person: the last group of the organization page, reached from the title's field.
    ASSERT_TRUE(NextPage());
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(KeyTo(QStringLiteral("Related 0 Relationship"))) << Output();
    ASSERT_TRUE(Type(QStringLiteral("Charles Babbage")));
    Settle(500);
    SaveScreen(QStringLiteral("contacts-typed.png"));
    ASSERT_TRUE(SaveContacts()) << Output();

    ASSERT_TRUE(Restart());
    QStringList cards = StoredCards(StoreFile());
    ASSERT_EQ(cards.size(), 1) << cards.join(u'\n').toStdString();
    EXPECT_EQ(LinesOf(cards.front(), {QStringLiteral("FN"), QStringLiteral("ADR"), QStringLiteral("EMAIL"),
                                      QStringLiteral("TEL")}),
              (QStringList {QStringLiteral("FN;VALUE=text:Ada Lovelace"),
                            QStringLiteral("ADR;VALUE=text:;;12 High Street;;;;"),
                            QStringLiteral("EMAIL;VALUE=text:ada@example.org"),
                            QStringLiteral("TEL;VALUE=text:+44 20 7946 0001"),
                            QStringLiteral("ADR;VALUE=text;TZ=+0200:;;3 Low Road;;;;"),
                            QStringLiteral("TEL;VALUE=text:+44 20 7946 0002"),
                            QStringLiteral("TEL;VALUE=text:+44 20 7946 0003")}))
        << cards.front().toStdString();
    EXPECT_EQ(LinesOf(cards.front(), {QStringLiteral("RELATED")}),
              QStringList {QStringLiteral("RELATED;VALUE=text:Charles Babbage")});

    // The stored contact shows again; its name is changed and its last telephone removed.
    ASSERT_TRUE(OpenContacts()) << Output();
    // The contact list's first row: the stored contact.
    ASSERT_TRUE(Click(200 + 5 + 150, 50));
    // The card over the editor shows the stored contact's name, address and telephone.
    ASSERT_TRUE(WaitFor([&] {
        return FOutput.contains("card shows Ada Lovelace | ada@example.org | +44 20 7946 0001");
    })) << Output();
    Settle(700);
    SaveScreen(QStringLiteral("contacts-reopened.png"));
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(Type(QStringLiteral("Ada King")));
    ASSERT_TRUE(NextPage());
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(Key(Repeat(QStringLiteral("Tab"), 8)));
    ASSERT_TRUE(NextPage());
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(NextPage());
    ASSERT_TRUE(ClickFirstField());
    // Through the first row's nine kinds and the second row to the third row's remove button.
    ASSERT_TRUE(Key(Repeat(QStringLiteral("Tab"), 22) + QStringLiteral(" space")));
    Settle(1000);
    SaveScreen(QStringLiteral("contacts-row-removed.png"));
    ASSERT_TRUE(SaveContacts()) << Output();

    ASSERT_TRUE(Restart());
    cards = StoredCards(StoreFile());
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(LinesOf(cards.front(), {QStringLiteral("FN"), QStringLiteral("TEL")}),
              (QStringList {QStringLiteral("FN;VALUE=text:Ada King"),
                            QStringLiteral("TEL;VALUE=text:+44 20 7946 0001"),
                            QStringLiteral("TEL;VALUE=text:+44 20 7946 0002")}))
        << cards.front().toStdString();
    EXPECT_EQ(LinesOf(cards.front(), {QStringLiteral("RELATED")}),
              QStringList {QStringLiteral("RELATED;VALUE=text:Charles Babbage")});
    // The zone was loaded into its picker and stayed through the second save.
    EXPECT_EQ(LinesOf(cards.front(), {QStringLiteral("ADR")}),
              (QStringList {QStringLiteral("ADR;VALUE=text:;;12 High Street;;;;"),
                            QStringLiteral("ADR;VALUE=text;TZ=+0200:;;3 Low Road;;;;")}));
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
}

// A contact with a photo fetched from the web, a birthday and a time zone: a picture one byte over
// 2 KiB is refused with a message and the one of 2 KiB taken; after a restart the store holds them,
// and the composer's address completion offers the contact.
TEST_F(ContactsProgramTest, APhotoBirthdayAndZoneAreStoredAndTheComposerOffersTheContact) {
    ASSERT_EQ(FPeer.Start(TestPath(HTTP_PEER_SCRIPT)), QString());
    const QString pictures =
        QStringLiteral("http://127.0.0.1:%1/padded.png?n=").arg(FPeer.Port(QStringLiteral("http")));
    Start();
    ASSERT_TRUE(OpenContacts()) << Output();
    ASSERT_TRUE(Key(QStringLiteral("shift+Tab space")));
    Settle(700);
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(Type(QStringLiteral("Grace Hopper")));

    // The photo's address, one byte too large: the download is refused with a message.
    ASSERT_TRUE(KeyTo(QStringLiteral("Photo 0 URI"))) << Output();
    ASSERT_TRUE(Type(pictures + QStringLiteral("2049")));
    ASSERT_TRUE(Key(QStringLiteral("Tab space")));
    ASSERT_TRUE(WaitFor([&] {
        return FOutput.contains("picture refused: The image file cannot be larger than 2KiB.");
    })) << Output();
    const std::vector<uint32_t> box =
        FWatcher->WaitForMapped(QStringLiteral("Image error \u2014 Corvalune"), 1, SettingsDialogLimitMs);
    ASSERT_EQ(box.size(), 1U) << Output();
    Settle(700);
    SaveScreen(QStringLiteral("contacts-photo-refused.png"));
    ASSERT_TRUE(Focus(box.front()) && Key(QStringLiteral("Return")));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(box.front(), SettingsDialogLimitMs));
    ASSERT_TRUE(Focus(FContacts));
    Settle(700);
    // The same picture at 2048 bytes is taken.
    ASSERT_TRUE(KeyTo(QStringLiteral("Photo 0 URI"), QStringLiteral("shift+Tab"))) << Output();
    ASSERT_TRUE(Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(Type(pictures + QStringLiteral("2048")));
    ASSERT_TRUE(Key(QStringLiteral("Tab space")));
    ASSERT_TRUE(WaitFor([&] { return FOutput.contains("picture taken, 2048 bytes"); })) << Output();
    Settle(700);

    // The birthday, 1906-12-09, stepped up from the first date the field offers.
    ASSERT_TRUE(KeyTo(QStringLiteral("Birthday 0 Date"))) << Output();
    // The year first, then the month from the start of the field and the day from its end.
    ASSERT_TRUE(Key(Repeat(QStringLiteral("Page_Up"), 10) + u' ' + Repeat(QStringLiteral("Up"), 6) +
                    QStringLiteral(" Home Right Right Right Right Right ") +
                    Repeat(QStringLiteral("Up"), 11) + QStringLiteral(" End ") +
                    Repeat(QStringLiteral("Up"), 8)));
    // Out of the date's last part to the comment, which leaves the page keys to the pages.
    ASSERT_TRUE(KeyTo(QStringLiteral("Birthday 0 Comments"))) << Output();
    Settle(500);
    SaveScreen(QStringLiteral("contacts-photo-and-birthday.png"));

    // Her address on the e-mail page, and the time zone on the last page: five hours west of UTC.
    ASSERT_TRUE(NextPage());
    ASSERT_TRUE(NextPage());
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(Type(QStringLiteral("grace@example.org")));
    for (int page = 0; page < 3; ++page)
        ASSERT_TRUE(NextPage());
    ASSERT_TRUE(KeyTo(QStringLiteral("Time zone 0 Time zone/TimeZoneOffset"))) << Output();
    // As keys: a text that starts with a minus would be read as an option of the typing tool.
    ASSERT_TRUE(Key(QStringLiteral("minus 0 5 0 0")));
    Settle(500);
    SaveScreen(QStringLiteral("contacts-zone.png"));
    ASSERT_TRUE(SaveContacts()) << Output();

    // After a restart the store holds the picture of 2048 bytes, the birthday and the zone.
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    const QStringList cards = StoredCards(StoreFile());
    ASSERT_EQ(cards.size(), 1) << cards.join(u'\n').toStdString();
    const QStringList photo = LinesOf(cards.front(), {QStringLiteral("PHOTO")});
    ASSERT_EQ(photo.size(), 1) << cards.front().toStdString();
    const QString prefix = QStringLiteral("PHOTO;VALUE=uri:data:image/png;base64,");
    ASSERT_TRUE(photo.front().startsWith(prefix)) << photo.front().toStdString();
    EXPECT_EQ(QByteArray::fromBase64(photo.front().mid(prefix.size()).toLatin1()).size(), 2048);
    EXPECT_EQ(LinesOf(cards.front(), {QStringLiteral("FN"), QStringLiteral("BDAY"), QStringLiteral("EMAIL"),
                                      QStringLiteral("TZ")}),
              (QStringList {QStringLiteral("FN;VALUE=text:Grace Hopper"), QStringLiteral("BDAY:19061209"),
                            QStringLiteral("EMAIL;VALUE=text:grace@example.org"),
                            QStringLiteral("TZ;VALUE=utc-offset:-0500")}))
        << cards.front().toStdString();

    // A message to write: the first three letters of her name offer her in the recipient cell.
    Start({QStringLiteral("mailto:bob@example.org")});
    ASSERT_TRUE(WaitFor([&] { return FOutput.contains("empty address cell at"); })) << Output();
    const QRegularExpressionMatch cell =
        QRegularExpression(QStringLiteral("empty address cell at (\\d+) (\\d+)"))
            .match(QString::fromUtf8(Output()));
    ASSERT_TRUE(cell.hasMatch());
    ASSERT_TRUE(ClickAt(QPoint(cell.captured(1).toInt(), cell.captured(2).toInt())));
    ASSERT_TRUE(Xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("gra")}));
    ASSERT_TRUE(WaitFor([&] { return FOutput.contains("suggested 1 contacts for gra"); })) << Output();
    Settle(700);
    SaveScreen(QStringLiteral("contacts-offered-to-composer.png"));
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
}

// The photo row's buttons: Open file takes a picture file, stored as the contact's photo; Save file
// writes the stored picture back out byte for byte; Delete takes it away, which the store keeps.
TEST_F(ContactsProgramTest, ThePhotoRowTakesAFileWritesItOutAgainAndDeletesIt) {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(qRgb(0x20, 0x80, 0xE0));
    image.setPixel(1, 2, qRgb(0xFF, 0x00, 0x00));
    QByteArray picture;
    {
        QBuffer buffer(&picture);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    }
    ASSERT_LE(picture.size(), 2048);
    const QString picked = QDir(FHome.path()).filePath(QStringLiteral("picked.png"));
    const QString written = QDir(FHome.path()).filePath(QStringLiteral("written.png"));
    QFile pickedFile(picked);
    ASSERT_TRUE(pickedFile.open(QIODevice::WriteOnly) && pickedFile.write(picture) == picture.size());
    pickedFile.close();
    const QString prefix = QStringLiteral("PHOTO;VALUE=uri:data:image/png;base64,");
    // The stored card's PHOTO lines, once the store holds a card of which aDone holds.
    const auto storedPhotos = [&](auto aDone) {
        QStringList photos;
        const bool done = WaitFor([&] {
            const QStringList cards = StoredCards(StoreFile());
            photos = cards.size() == 1 ? LinesOf(cards.front(), {QStringLiteral("PHOTO")}) : QStringList();
            return cards.size() == 1 && aDone(photos);
        });
        EXPECT_TRUE(done) << photos.join(u'\n').toStdString();
        return photos;
    };
    // The file dialog aTitle, given aPath; true once it went.
    const auto chooseFile = [&](const QString& aTitle, const QString& aPath) {
        const std::vector<uint32_t> dialog =
            FWatcher->WaitForMapped(aTitle + QStringLiteral(" \u2014 Corvalune"), 1, SettingsDialogLimitMs);
        if (dialog.size() != 1)
            return false;
        Settle(700);
        return Focus(dialog.front()) && Key(QStringLiteral("ctrl+a")) && Type(aPath) &&
               Key(QStringLiteral("Return")) &&
               FWatcher->WaitForUnmapped(dialog.front(), SettingsDialogLimitMs);
    };

    Start();
    ASSERT_TRUE(OpenContacts()) << Output();
    ASSERT_TRUE(Key(QStringLiteral("shift+Tab space")));
    Settle(700);
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(Type(QStringLiteral("Alan Turing")));
    ASSERT_TRUE(KeyTo(QStringLiteral("Photo 0 OpenFile"))) << Output();
    ASSERT_TRUE(Key(QStringLiteral("space")));
    ASSERT_TRUE(chooseFile(QStringLiteral("Open"), picked)) << Output();
    ASSERT_TRUE(WaitFor([&] {
        return FOutput.contains(QStringLiteral("picture taken, %1 bytes").arg(picture.size()).toUtf8());
    })) << Output();
    ASSERT_TRUE(Focus(FContacts));
    Settle(700);
    SaveScreen(QStringLiteral("contacts-photo-from-file.png"));
    ASSERT_TRUE(SaveContacts()) << Output();
    const QStringList photos = storedPhotos([](const QStringList& aPhotos) { return !aPhotos.isEmpty(); });
    ASSERT_EQ(photos.size(), 1);
    ASSERT_TRUE(photos.front().startsWith(prefix)) << photos.front().toStdString();
    EXPECT_EQ(QByteArray::fromBase64(photos.front().mid(prefix.size()).toLatin1()), picture);

    // The stored contact again: its picture goes out to a file, then is deleted.
    ASSERT_TRUE(OpenContacts()) << Output();
    ASSERT_TRUE(Click(200 + 5 + 150, 50));
    ASSERT_TRUE(WaitFor([&] { return FOutput.contains("card shows Alan Turing |"); })) << Output();
    Settle(700);
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(KeyTo(QStringLiteral("Photo 0 SaveFile"))) << Output();
    ASSERT_TRUE(Key(QStringLiteral("space")));
    ASSERT_TRUE(chooseFile(QStringLiteral("Save file"), written)) << Output();
    // The file comes whole, by a rename, once the dialog went.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(written); })) << Output();
    QFile writtenFile(written);
    ASSERT_TRUE(writtenFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(writtenFile.readAll(), picture);
    ASSERT_TRUE(Focus(FContacts));
    Settle(700);
    ASSERT_TRUE(KeyTo(QStringLiteral("Photo 0 DeletePicture"))) << Output();
    ASSERT_TRUE(Key(QStringLiteral("space")));
    Settle(700);
    SaveScreen(QStringLiteral("contacts-photo-deleted.png"));
    ASSERT_TRUE(SaveContacts()) << Output();
    // The row is written back without a value: no picture is left in the card.
    static_cast<void>(storedPhotos([](const QStringList& aPhotos) {
        return std::ranges::all_of(aPhotos,
                                   [](const QString& aLine) { return aLine.section(u':', 1).isEmpty(); });
    }));
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
}

// A message with a contact card attached, as another mail program sends it.
QByteArray MessageWithCard(const QByteArray& card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Grace Hopper\r\n"
                                                    "EMAIL:grace@example.org\r\nTEL:+1 202 555 0143\r\n"
                                                    "END:VCARD\r\n") {
    return "From: Grace Hopper <grace@example.org>\r\n"
           "To: Bob <bob@example.org>\r\n"
           "Subject: My card\r\n"
           "Date: Tue, 03 Mar 2026 10:20:30 +0000\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"outer\"\r\n\r\n"
           "--outer\r\n"
           "Content-Type: text/plain; charset=utf-8\r\n\r\n"
           "Here is my card.\r\n"
           "--outer\r\n"
           "Content-Type: text/vcard\r\nContent-Disposition: attachment; filename=\"grace.vcf\"\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" +
           card.toBase64() + "\r\n--outer--\r\n";
}

TEST_F(ContactsProgramTest, AnAttachedCardShowsItsValuesAndIsAddedToTheAddressBook) {
    const QString path = QDir(FHome.path()).filePath(QStringLiteral("card.eml"));
    QFile message(path);
    ASSERT_TRUE(message.open(QIODevice::WriteOnly) && message.write(MessageWithCard()) > 0);
    message.close();
    Start({path});
    // The card's tab in the message viewer, then the card itself with its add-contact button.
    ASSERT_TRUE(WaitFor([&] { return FOutput.contains("tab 1 \"grace.vcf\" at"); })) << Output();
    ASSERT_TRUE(ClickAt(LastPlace(QStringLiteral("tab 1 \"grace.vcf\""))));
    ASSERT_TRUE(WaitFor([&] {
        return FOutput.contains(
            "card shows Grace Hopper | grace@example.org | +1 202 555 0143 | add contact at");
    })) << Output();
    SaveScreen(QStringLiteral("contacts-attached-card.png"));
    ASSERT_TRUE(ClickAt(LastPlace(QStringLiteral("add contact"))));
    ASSERT_TRUE(WaitForContacts()) << Output();
    SaveScreen(QStringLiteral("contacts-card-offered.png"));
    ASSERT_TRUE(SaveContacts()) << Output();

    QStringList cards;
    ASSERT_TRUE(WaitFor([&] {
        cards = StoredCards(StoreFile());
        return !cards.isEmpty();
    })) << Output();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(LinesOf(cards.front(), {QStringLiteral("FN"), QStringLiteral("EMAIL"), QStringLiteral("TEL")}),
              (QStringList {QStringLiteral("FN:Grace Hopper"), QStringLiteral("EMAIL:grace@example.org"),
                            QStringLiteral("TEL:+1 202 555 0143")}))
        << cards.front().toStdString();
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
}

// A card as phones and address books write dates: a birthday without a year and an anniversary
// with its time and zone. Added to the address book and edited there, it keeps both.
TEST_F(ContactsProgramTest, AYearlessBirthdayAndAZonedTimeSurviveAnEdit) {
    const QString path = QDir(FHome.path()).filePath(QStringLiteral("card.eml"));
    QFile message(path);
    ASSERT_TRUE(message.open(QIODevice::WriteOnly) &&
                message.write(MessageWithCard("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Grace Hopper\r\n"
                                              "EMAIL:grace@example.org\r\nTEL:+1 202 555 0143\r\n"
                                              "BDAY:--1209\r\nANNIVERSARY:19450907T153000-0500\r\n"
                                              "END:VCARD\r\n")) > 0);
    message.close();
    Start({path});
    ASSERT_TRUE(WaitFor([&] { return FOutput.contains("tab 1 \"grace.vcf\" at"); })) << Output();
    ASSERT_TRUE(ClickAt(LastPlace(QStringLiteral("tab 1 \"grace.vcf\""))));
    ASSERT_TRUE(WaitFor([&] { return FOutput.contains("add contact at"); })) << Output();
    ASSERT_TRUE(ClickAt(LastPlace(QStringLiteral("add contact"))));
    ASSERT_TRUE(WaitForContacts()) << Output();
    Settle(700);
    ASSERT_TRUE(ClickFirstField());
    ASSERT_TRUE(Type(QStringLiteral("Grace Brewster Hopper")));
    ASSERT_TRUE(KeyTo(QStringLiteral("Birthday 0 Comments"))) << Output();
    Settle(500);
    SaveScreen(QStringLiteral("contacts-dates-kept.png"));
    ASSERT_TRUE(SaveContacts()) << Output();

    QStringList cards;
    ASSERT_TRUE(WaitFor([&] {
        cards = StoredCards(StoreFile());
        return !cards.isEmpty() && cards.front().contains(QStringLiteral("Brewster"));
    })) << Output();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(
        LinesOf(cards.front(), {QStringLiteral("FN"), QStringLiteral("BDAY"), QStringLiteral("ANNIVERSARY")}),
        (QStringList {QStringLiteral("FN;VALUE=text:Grace Brewster Hopper"), QStringLiteral("BDAY:--1209"),
                      QStringLiteral("ANNIVERSARY:19450907T153000-0500")}))
        << cards.front().toStdString();
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
}

} // namespace
