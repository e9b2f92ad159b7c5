// The rows with controls of their own: the time-zone picker's reading of typed offsets and the
// system's zones, and the picture row's size limit.

#include <QBuffer>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QImage>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "contacts/ContactsImageLink.h"
#include "contacts/DateVCardChildPanel.h"
#include "contacts/ImageURIChildPanel.h"
#include "contacts/TimeZonePicker.h"
#include "contacts/TimeZonesDlg.h"
#include "contacts/VCardEditor.h"
#include "contacts/VCardPanelManager.h"
#include "contacts/VCardScrollBox.h"
#include "platform/base/Messages.h"
#include "resources/ImageResourceElement.h"
#include "storage/contacts/VCard.h"

namespace {

TEST(TimeZonePickerTest, TypedOffsetsAreReadOnlyAsTimesOfDay) {
    struct TCase {
        const char* Text;
        bool Read;
        int32_t Minutes;
    };
    const TCase cases[] = {{"+05:30", true, 330}, {"-00:45", true, -45}, {"-10:00", true, -600},
                           {"+00:00", true, 0},   {"+12:75", false, 0},  {"+24:00", false, 0},
                           {"+1_:__", false, 0},  {"", false, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        int32_t minutes = 0;
        EXPECT_EQ(TTimeZonePicker::ParseOffset(QString::fromLatin1(c.Text), minutes), c.Read);
        EXPECT_EQ(minutes, c.Minutes);
    }
}

TEST(TimeZonePickerTest, AnOffsetOutOfRangeLeavesTheValueAndReportsNothing) {
    TTimeZonePicker picker;
    int changes = 0;
    picker.OnChange = [&] { ++changes; };
    picker.SetOffset(-30);
    EXPECT_EQ(picker.Edit()->text(), QStringLiteral("-00:30"));
    EXPECT_EQ(changes, 0); // still initializing
    picker.SetInitializing(false);
    picker.Edit()->setText(QStringLiteral("+12:75"));
    EXPECT_EQ(picker.Offset(), -30);
    EXPECT_EQ(changes, 0);
    picker.Edit()->setText(QStringLiteral("+05:30"));
    EXPECT_EQ(picker.Offset(), 330);
    EXPECT_EQ(changes, 1);
}

TEST(TimeZonePickerTest, TheSystemZonesGoFromEastToWest) {
    const std::vector<TTimeZonesDlg::TZone> zones = TTimeZonesDlg::SystemZones();
    ASSERT_GT(zones.size(), 100U);
    EXPECT_GE(zones.front().Offset, 12 * 60);
    EXPECT_LE(zones.back().Offset, -10 * 60);
    for (size_t i = 1; i < zones.size(); ++i)
        ASSERT_GE(zones[i - 1].Offset, zones[i].Offset) << zones[i].Display.toStdString();
}

// A PNG file of exactly aSize bytes: a picture with padding after its end.
// A 4 by 4 PNG of that colour, padded with zero bytes after its end to aSize bytes.
QByteArray PngBytes(qint64 aSize, Qt::GlobalColor aColour = Qt::red) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes.append(QByteArray(aSize - bytes.size(), '\0'));
    return bytes;
}

QString PngFile(const QTemporaryDir& aFolder, qint64 aSize) {
    const QByteArray bytes = PngBytes(aSize);
    const QString name = aFolder.filePath(QStringLiteral("photo-%1.png").arg(aSize));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != aSize)
        return {};
    return name;
}

// An editor showing a card with the lines aLines, the card its owner stores at every commit, and
// the first row of its photo group.
class TPhotoEditor {
public:
    explicit TPhotoEditor(const QString& aLines, TContactsImageLink* aLink = nullptr) {
        EXPECT_TRUE(FSource.LoadFromString(QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\r\n") + aLines +
                                           QStringLiteral("END:VCARD\r\n")));
        FEditor.SetImageLink(aLink);
        FEditor.OnModified = [this] {
            EXPECT_TRUE(FEditor.SaveToVcard(FStored));
            FEditor.SetModified(false);
        };
        FEditor.LoadFromVcard(&FSource);
        EXPECT_TRUE(FEditor.ShowInfo());
        for (TVCardPanelManager* manager : FEditor.Page(0)->Managers())
            if (manager->PanelType() == VCardPropertyList::Photo)
                FRow = dynamic_cast<TImageURIChildPanel*>(manager->Row(0));
    }

    TVCard FSource;
    TVCard FStored;
    TVCardEditor FEditor;
    TImageURIChildPanel* FRow = nullptr;
};

TEST(ImageURIChildPanelTest, APictureOf2KiBIsTakenAndOneByteMoreRefused) {
    QTemporaryDir folder;
    TPhotoEditor fixture {QString()};
    TImageURIChildPanel* row = fixture.FRow;
    ASSERT_NE(row, nullptr);
    const TVCard& stored = fixture.FStored;

    QString error;
    EXPECT_FALSE(row->LoadImageFile(PngFile(folder, 2049), error));
    EXPECT_EQ(error, QStringLiteral("The image file cannot be larger than 2KiB."));
    EXPECT_TRUE(row->Image().isNull());
    EXPECT_FALSE(stored.HasPhotoProperty());

    error.clear();
    ASSERT_TRUE(row->LoadImageFile(PngFile(folder, 2048), error)) << error.toStdString();
    EXPECT_EQ(row->Image().size(), QSize(4, 4));
    EXPECT_TRUE(stored.PreferredPhotoURI().startsWith(QStringLiteral("data:image/png;base64,")));
    ASSERT_TRUE(stored.HasPreferredPhotoBitmap());
    EXPECT_EQ(stored.PreferredPhotoBitmap().size(), QSize(4, 4));
    EXPECT_EQ(fixture.FEditor.Viewer()->UserFullName(), QStringLiteral("A"));
}

// The hub as the picture row sees it: it records what was asked and hands out the bytes of one
// finished element, number 7.
class TStubImageLink final : public TContactsImageLink {
public:
    bool LoadImage(const QString& aURI, plat::HWND aWindow) override {
        Asked.append(aURI);
        Owner = aWindow;
        return true;
    }
    bool CopyImage(uint32_t aID, QByteArray& aBytes, QString& aContentType) override {
        if (aID != 7 || Bytes.isEmpty())
            return false;
        aBytes = Bytes;
        aContentType = QStringLiteral("image/png");
        return true;
    }

    QStringList Asked;
    plat::HWND Owner = 0;
    QByteArray Bytes;
};

QString DataURI(const QByteArray& aBytes) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(aBytes.toBase64());
}

struct TDownloadCase {
    const char* Name;
    plat::UINT Answer;
    qint64 Fetched; // bytes of the element the hub kept; 0 for none
    bool Taken;
    const char* Error;
};

class ImageDownloadTest : public ::testing::TestWithParam<TDownloadCase> {};

// The row's contact has a photo; the user types an address over it and downloads. Only a picture
// that came and fits replaces the photo: anything else leaves the photo stored as it was.
TEST_P(ImageDownloadTest, OnlyAPictureThatCameAndFitsReplacesThePhoto) {
    const TDownloadCase& test = GetParam();
    const QString photo = DataURI(PngBytes(120, Qt::blue));
    TStubImageLink link;
    link.Bytes = test.Fetched > 0 ? PngBytes(test.Fetched) : QByteArray();
    TPhotoEditor fixture(QStringLiteral("PHOTO:") + photo + QStringLiteral("\r\n"), &link);
    TImageURIChildPanel* row = fixture.FRow;
    ASSERT_NE(row, nullptr);
    const TVCard& stored = fixture.FStored;
    QStringList errors;
    row->OnImageError = [&](const QString& aText) { errors.append(aText); };

    const QString address = QStringLiteral("http://pictures.example.test/ada.png");
    row->Edit()->setText(address);
    ASSERT_TRUE(row->DownloadButton()->isEnabled());
    ASSERT_TRUE(row->DownloadClick());
    EXPECT_EQ(link.Asked, QStringList {address});
    EXPECT_TRUE(row->Downloading());
    EXPECT_FALSE(row->DownloadButton()->isEnabled());

    ASSERT_TRUE(plat::PostMessage(link.Owner, test.Answer, 7, 0));
    const QDeadlineTimer deadline(5000);
    while (row->Downloading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(row->Downloading());

    const QString expected = test.Taken ? DataURI(PngBytes(test.Fetched)) : photo;
    EXPECT_EQ(stored.PreferredPhotoURI(), expected);
    EXPECT_EQ(row->Text(), expected);
    ASSERT_TRUE(stored.HasPreferredPhotoBitmap());
    EXPECT_EQ(stored.PreferredPhotoBitmap().pixelColor(0, 0),
              test.Taken ? QColor(Qt::red) : QColor(Qt::blue));
    EXPECT_EQ(errors, test.Taken ? QStringList() : QStringList {QString::fromUtf8(test.Error)});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ImageDownloadTest,
    ::testing::Values(TDownloadCase {"PictureOf2048Bytes", TImageResourceElement::ImageReadyMsg, 2048, true,
                                     ""},
                      TDownloadCase {"PictureOf2049Bytes", TImageResourceElement::ImageReadyMsg, 2049, false,
                                     "The image file cannot be larger than 2KiB."},
                      TDownloadCase {"DownloadFailed", TImageResourceElement::ImageFailedMsg, 2048, false,
                                     "There was an error downloading the image."},
                      TDownloadCase {"ElementGone", TImageResourceElement::ImageReadyMsg, 0, false,
                                     "There was an error downloading the image."}),
    [](const ::testing::TestParamInfo<TDownloadCase>& aInfo) { return std::string(aInfo.param.Name); });

// Only addresses the hub fetches from outside, and data: addresses, can be downloaded: a file:
// address from a card received by mail could name any local file.
TEST(ImageURIChildPanelTest, OnlyOutsideAndDataAddressesCanBeDownloaded) {
    TStubImageLink link;
    TPhotoEditor fixture(QString(), &link);
    TImageURIChildPanel* row = fixture.FRow;
    ASSERT_NE(row, nullptr);
    QStringList errors;
    row->OnImageError = [&](const QString& aText) { errors.append(aText); };
    const struct {
        const char* Text;
        bool Valid;
    } cases[] = {{"https://example.test/a.png", true},
                 {"ftp://example.test/a.png", true},
                 {"file:///etc/passwd", false},
                 {"mailto:ada@example.test", false},
                 {"ada.png", false},
                 {"", false}};
    for (const auto& test : cases) {
        row->Edit()->setText(QString::fromUtf8(test.Text));
        EXPECT_EQ(row->HasValidURI(), test.Valid) << test.Text;
        EXPECT_EQ(row->DownloadButton()->isEnabled(), test.Valid) << test.Text;
        if (!test.Valid) {
            EXPECT_FALSE(row->DownloadClick()) << test.Text;
        }
    }
    EXPECT_TRUE(link.Asked.isEmpty());

    // A data: address is decoded in place, without the hub.
    row->Edit()->setText(DataURI(PngBytes(300)));
    ASSERT_TRUE(row->DownloadClick());
    EXPECT_FALSE(row->Downloading());
    EXPECT_EQ(row->Image().size(), QSize(4, 4));
    EXPECT_TRUE(row->SaveFileButton()->isEnabled());
    EXPECT_TRUE(link.Asked.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    // Saved as the bytes it came in.
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("saved.png"));
    ASSERT_TRUE(row->SaveImageFile(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), PngBytes(300));
}

} // namespace

namespace {

// A birthday row with no date: its calendar, opened from its arrow, shows today's month rather
// than the first month it offers; one with a date shows that date's month.
TEST(DateVCardChildPanelTest, TheCalendarOfAnEmptyDateOpensAtToday) {
    for (const QDate& date : {QDate(), QDate(1906, 12, 9)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        TDateVCardChildPanel row(nullptr);
        row.AfterCreation();
        row.SetDate(date);
        row.show();
        auto* edit = row.findChild<QDateEdit*>(QStringLiteral("Date"));
        ASSERT_NE(edit, nullptr);
        // A click on the drop-down arrow at the edit's right end.
        const QPointF arrow(edit->width() - 6, edit->height() / 2.0);
        QMouseEvent open(QEvent::MouseButtonPress, arrow, edit->mapToGlobal(arrow), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &open);
        ASSERT_NE(edit->calendarWidget(), nullptr);
        ASSERT_TRUE(edit->calendarWidget()->isVisible());
        const QDate shown = date.isValid() ? date : QDate::currentDate();
        EXPECT_EQ(edit->calendarWidget()->yearShown(), shown.year());
        EXPECT_EQ(edit->calendarWidget()->monthShown(), shown.month());
        edit->calendarWidget()->window()->hide();
    }
}

} // namespace
