// The rows with controls of their own: the time-zone picker's reading of typed offsets and the
// system's zones, and the picture row's size limit.

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "contacts/ImageURIChildPanel.h"
#include "contacts/TimeZonePicker.h"
#include "contacts/TimeZonesDlg.h"
#include "contacts/VCardEditor.h"
#include "contacts/VCardPanelManager.h"
#include "contacts/VCardScrollBox.h"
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
QString PngFile(const QTemporaryDir& aFolder, qint64 aSize) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes.append(QByteArray(aSize - bytes.size(), '\0'));
    const QString name = aFolder.filePath(QStringLiteral("photo-%1.png").arg(aSize));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != aSize)
        return {};
    return name;
}

TEST(ImageURIChildPanelTest, APictureOf2KiBIsTakenAndOneByteMoreRefused) {
    QTemporaryDir folder;
    TVCard source;
    ASSERT_TRUE(source.LoadFromString(QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:A\r\nEND:VCARD\r\n")));
    TVCardEditor editor;
    TVCard stored;
    editor.OnModified = [&] {
        ASSERT_TRUE(editor.SaveToVcard(stored));
        editor.SetModified(false);
    };
    editor.LoadFromVcard(&source);
    ASSERT_TRUE(editor.ShowInfo());
    TVCardPanelManager* photos = nullptr;
    for (TVCardPanelManager* manager : editor.Page(0)->Managers())
        if (manager->PanelType() == VCardPropertyList::Photo)
            photos = manager;
    ASSERT_NE(photos, nullptr);
    auto* row = dynamic_cast<TImageURIChildPanel*>(photos->Row(0));
    ASSERT_NE(row, nullptr);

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
    EXPECT_EQ(editor.Viewer()->UserFullName(), QStringLiteral("A"));
}

} // namespace
