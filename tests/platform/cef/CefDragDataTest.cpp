/*
 * Checks drag data in both directions and the handler that shows it to its owner. FromMimeData()
 * turns another program's formats into read-only drag data, ToMimeData() turns the page's data
 * into formats to offer, and the outgoing test sends its result back through the first. Formats
 * are compared byte for byte, since other programs read them. The handler test runs a drag through
 * the owner's callback, which answers whether to refuse it.
 */
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include "platform/cef/CefDragData.h"
#include "platform/cef/ChromiumCore.h"
#include "platform/cef/CustomDragHandler.h"

using namespace Qt::StringLiterals;
using plat::ICefDragData;
using plat::TCefDragData;

namespace {

// Raw UTF-16 in the machine's byte order, two bytes a unit, with no byte order mark or terminator,
// as text/x-moz-url carries it.
QByteArray Utf16(const QString& aText) {
    return QByteArray(reinterpret_cast<const char*>(aText.utf16()), aText.size() * 2);
}

TEST(CefDragData, DataFromAnotherProgramTakesItsFirstUsableFormat) {
    struct TCase {
        const char* Name;
        // Formats in the drag's order.
        QList<QPair<QString, QByteArray>> Formats;
        // Fields left empty in a case are compared too: they must come back empty, which shows
        // that the other formats were not mixed in.
        QString Text;
        QString Html;
        QString LinkUrl;
        QString LinkTitle;
        QStringList Files;
    };
    // The file list case: two file addresses become plain paths, with %20 decoded to a space, and
    // the web address between them is dropped. Only when the list has no file does its first
    // address become the link, with the comment line skipped.
    const TCase cases[] = {
        {"text before a link gives the text only",
         {{u"text/plain"_s, "words"}, {u"text/x-moz-url"_s, Utf16(u"https://a.test/\nA"_s)}},
         u"words"_s,
         {},
         {},
         {},
         {}},
        {"a link with a title after a line feed",
         {{u"text/x-moz-url"_s, Utf16(u"https://a.test/x\nThe title"_s)}, {u"text/plain"_s, "words"}},
         {},
         {},
         u"https://a.test/x"_s,
         u"The title"_s,
         {}},
        {"a Windows writer's carriage return and NUL",
         {{u"text/x-moz-url"_s, Utf16(u"https://a.test/\r\nT\u0000"_s)}},
         {},
         {},
         u"https://a.test/"_s,
         u"T"_s,
         {}},
        {"a link without a title is its own title",
         {{u"text/x-moz-url"_s, Utf16(u"https://a.test/"_s)}},
         {},
         {},
         u"https://a.test/"_s,
         u"https://a.test/"_s,
         {}},
        {"an empty format is passed over",
         {{u"text/plain"_s, ""}, {u"text/html"_s, "<b>x</b>"}},
         {},
         u"<b>x</b>"_s,
         {},
         {},
         {}},
        {"local files of an address list",
         {{u"text/uri-list"_s, "file:///tmp/a%20b.txt\r\nhttps://a.test/\r\nfile:///tmp/c\r\n"}},
         {},
         {},
         {},
         {},
         {u"/tmp/a b.txt"_s, u"/tmp/c"_s}},
        {"an address list without files gives its first address as the link",
         {{u"text/uri-list"_s, "# comment\r\nhttps://a.test/one\r\nhttps://a.test/two\r\n"}},
         {},
         {},
         u"https://a.test/one"_s,
         {},
         {}},
        {"no format of a drag", {{u"image/png"_s, "\x89PNG"}}, {}, {}, {}, {}, {}},
    };
    for (const TCase& c : cases) {
        QMimeData mime;
        // Added in the case's order, because the first usable format wins.
        for (const auto& [type, bytes] : c.Formats)
            mime.setData(type, bytes);
        const ICefDragData data = TCefDragData::FromMimeData(&mime);
        // A drag with no known format still gives an object, only an empty one.
        ASSERT_NE(data, nullptr) << c.Name;
        EXPECT_EQ(data->GetFragmentText(), c.Text) << c.Name;
        EXPECT_EQ(data->GetFragmentHtml(), c.Html) << c.Name;
        EXPECT_EQ(data->GetLinkUrl(), c.LinkUrl) << c.Name;
        EXPECT_EQ(data->GetLinkTitle(), c.LinkTitle) << c.Name;
        QStringList files;
        EXPECT_EQ(data->GetFileNames(files), c.Files.size()) << c.Name;
        EXPECT_EQ(files, c.Files) << c.Name;
        EXPECT_TRUE(data->IsReadOnly()) << c.Name;
        // On read-only data the setter is ignored without an error, so the text has to be
        // unchanged.
        data->SetFragmentText(u"changed"_s);
        EXPECT_EQ(data->GetFragmentText(), c.Text) << c.Name << ": read-only data changed";
    }
    // No mime data at all is accepted as well and gives empty drag data, not null.
    const ICefDragData none = TCefDragData::FromMimeData(nullptr);
    EXPECT_FALSE(none->IsLink() || none->IsFragment() || none->IsFile());
}

TEST(CefDragData, ADragOutOfThePageOffersItsFormats) {
    // The length is given because the data starts with a NUL, where a plain C string would end. It
    // counts the literal's 14 bytes and its closing NUL, so a conversion through text would show
    // as a difference.
    const QByteArray bytes = QByteArray("\x00\x01\x02 file bytes", 15) + QByteArray(40, 'x');
    struct TCase {
        const char* Name;
        std::function<void(TCefDragData&)> Fill;
        // Formats and their exact bytes; nothing for a drag that is not offered.
        QList<QPair<QString, QByteArray>> Expected;
    };
    // Contents need a name, because the offered type follows from it: picture.png gives image/png.
    // Without one, or with only an image, there is nothing to offer.
    const TCase cases[] = {
        {"a link without a title: its address alone, no NUL",
         [](TCefDragData& aData) { aData.SetLinkUrl(u"https://a.test/x"_s); },
         {{u"text/x-moz-url"_s, Utf16(u"https://a.test/x"_s)}, {u"text/uri-list"_s, "https://a.test/x\r\n"}}},
        {"a link with a title",
         [](TCefDragData& aData) {
             aData.SetLinkUrl(u"https://a.test/x"_s);
             aData.SetLinkTitle(u"T\u00e9"_s);
         },
         {{u"text/x-moz-url"_s, Utf16(u"https://a.test/x\nT\u00e9"_s)}}},
        {"text and markup",
         [](TCefDragData& aData) {
             // Text and markup leave as UTF-8, so the accented letter becomes the bytes c3 a9,
             // whereas a link's title goes out as UTF-16.
             aData.SetFragmentText(u"caf\u00e9"_s);
             aData.SetFragmentHtml(u"<i>caf\u00e9</i>"_s);
         },
         {{u"text/plain"_s, "caf\xc3\xa9"}, {u"text/html"_s, "<i>caf\xc3\xa9</i>"}}},
        {"a file's contents, exactly its bytes, under its name's type",
         [&](TCefDragData& aData) { aData.SetFileContents(u"picture.png"_s, bytes); },
         {{u"image/png"_s, bytes}}},
        {"contents without a name are not offered",
         [&](TCefDragData& aData) { aData.SetFileContents(QString(), bytes); },
         {}},
        {"an image alone is not offered",
         [](TCefDragData& aData) { aData.SetImage(QImage(4, 4, QImage::Format_ARGB32), QPoint(1, 1)); },
         {}},
    };
    for (const TCase& c : cases) {
        const ICefDragData data = TCefDragData::New();
        c.Fill(*data);
        const std::unique_ptr<QMimeData> mime = data->ToMimeData();
        // An empty list stands for a drag that must not start, for which ToMimeData() returns
        // null.
        if (c.Expected.isEmpty()) {
            EXPECT_EQ(mime, nullptr) << c.Name;
            continue;
        }
        ASSERT_NE(mime, nullptr) << c.Name;
        // Only the listed formats are compared; a case may offer more, as the titled link does not
        // list text/uri-list.
        for (const auto& [type, expected] : c.Expected)
            EXPECT_EQ(mime->data(type), expected) << c.Name << ": " << type.toStdString();
        // What another program reads back is what was dragged.
        const ICefDragData back = TCefDragData::FromMimeData(mime.get());
        EXPECT_TRUE(back->GetLinkUrl() == data->GetLinkUrl() ||
                    back->GetFragmentText() == data->GetFragmentText())
            << c.Name;
    }
}

TEST(CefDragData, CopiesFilesAndContents) {
    const ICefDragData data = TCefDragData::New();
    QStringList names {u"kept"_s};
    // With no file the count is 0 and the caller's list is left alone, although it already holds a
    // name.
    EXPECT_EQ(data->GetFileNames(names), 0) << "no file";
    EXPECT_EQ(names, QStringList {u"kept"_s});
    data->AddFile(u"/tmp/a"_s, u"a"_s);
    data->SetFileContents(u"a"_s, "abc");
    EXPECT_EQ(data->GetFileNames(names), 2);
    // Without a writer the call only tells the size.
    EXPECT_EQ(data->GetFileContents(nullptr), 3U);
    const ICefDragData copy = data->Clone();
    // Emptying the clone must leave the original's three bytes in place, so the contents are not
    // shared.
    copy->ResetFileContents();
    EXPECT_EQ(copy->GetFileContents(nullptr), 0U);
    EXPECT_EQ(data->GetFileContents(nullptr), 3U) << "a clone is a copy";
    // The clone still counts as a file through the path added before, even with its contents gone.
    EXPECT_TRUE(copy->IsFile() && copy->CanStartDrag());
    auto handler = std::make_shared<plat::TCefBytesWriteHandler>(1);
    // With a writer the same call also writes the contents out and returns how many bytes went.
    EXPECT_EQ(data->GetFileContents(plat::TCefStreamWriter::CreateForHandler(handler)), 3U);
    EXPECT_EQ(handler->GetData(), QByteArray("abc"));
}

TEST(CustomDragHandler, TheOwnerSeesTheDragAndMayRefuseIt) {
    plat::TChromiumCore core;
    ICefDragData seen;
    uint32_t seenMask = 0;
    bool refuse = false;
    // The callback reads the test's variable through a reference each time it runs, so the loop
    // below can change the answer without setting a new callback.
    core.OnDragEnter = [&](plat::TChromiumCore*, const plat::ICefBrowser&, const ICefDragData& aData,
                           uint32_t aMask, bool& aRefuse) {
        seen = aData;
        seenMask = aMask;
        aRefuse = refuse;
    };
    // Setting OnDragEnter is what makes a drag handler necessary; the bare core at the end of the
    // test needs none.
    EXPECT_TRUE(core.MustCreateDragHandler());
    plat::TCustomDragHandler handler(&core, nullptr, nullptr);
    QMimeData mime;
    mime.setUrls({QUrl(u"file:///tmp/f.txt"_s)});
    struct TCase {
        Qt::DropActions Actions;
        bool Refuse;
        // The mask uses CEF's operation numbers, not Qt's: copy 1, link 2 and move 16 make 19,
        // where Qt's own flags would add up to 7. No action at all gives 0, and the owner is asked
        // even then.
        uint32_t Mask;
    };
    const TCase cases[] = {
        {Qt::CopyAction, false, 1},
        {Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, true, 19},
        {Qt::IgnoreAction, true, 0},
    };
    for (const TCase& c : cases) {
        refuse = c.Refuse;
        EXPECT_EQ(handler.RefusesDrag(&mime, c.Actions), c.Refuse);
        EXPECT_EQ(seenMask, c.Mask);
        ASSERT_NE(seen, nullptr);
        // value(0) gives an empty pair when there is no file, so a missing file fails the check
        // instead of reading past the list.
        EXPECT_EQ(seen->Files().value(0).first, u"/tmp/f.txt"_s);
    }
    // The last case left the answer at "refuse", so the false below can only come from the handler
    // having let go of its owner.
    handler.RemoveReferences();
    EXPECT_FALSE(handler.RefusesDrag(&mime, Qt::CopyAction)) << "without its owner nothing is refused";
    EXPECT_FALSE(plat::TChromiumCore().MustCreateDragHandler());
}

} // namespace
