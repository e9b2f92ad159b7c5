// Links dragged onto the tab strip from other programs: the three formats read in the drag's own
// order, and data: addresses that never open.

#include <QMimeData>

#include <gtest/gtest.h>

#include "shell/StripDropLink.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// The text's raw UTF-16 bytes in the machine's own byte order, with no byte order mark or closing
// zero. Each QChar is two bytes, so "ab" gives four.
QByteArray Utf16(const QString& aText) {
    return {reinterpret_cast<const char*>(aText.utf16()), aText.size() * 2};
}

struct TFormat {
    const char* Name;
    QByteArray Bytes;
};

// Accepted and URI keep their defaults in the refused cases, which therefore expect false and an
// empty address.
struct TDropCase {
    const char* Name;
    // In the order the drag offers them.
    std::vector<TFormat> Formats;
    bool Accepted = false;
    QString URI;
};

TEST(StripDropLinkTest, TheDragsFirstLinkFormatIsRead) {
    const TDropCase cases[] = {
        {.Name = "MozURLWithTitle",
         .Formats = {{"text/x-moz-url", Utf16(u"https://example.org/a\nExample page"_s)}},
         .Accepted = true,
         .URI = u"https://example.org/a"_s},
        {.Name = "MozURLBeforeTheLastCR",
         .Formats = {{"text/x-moz-url", Utf16(u"https://example.org/b\r\nTitle"_s)}},
         .Accepted = true,
         .URI = u"https://example.org/b"_s},
        {.Name = "MozURLWithoutTitle",
         .Formats = {{"text/x-moz-url", Utf16(u"ftp://example.org/file"_s)}},
         .Accepted = true,
         .URI = u"ftp://example.org/file"_s},
        {.Name = "MozURLEndingInZero",
         .Formats = {{"text/x-moz-url", Utf16(QString(u"https://example.org/c\nT"_s) + QChar(0))}},
         .Accepted = true,
         .URI = u"https://example.org/c"_s},
        {.Name = "MozURLFirstWins",
         .Formats = {{"text/x-moz-url", Utf16(u"https://moz.example/\nm"_s)},
                     {"text/uri-list", "https://list.example/\r\n"}},
         .Accepted = true,
         .URI = u"https://moz.example/"_s},
        {.Name = "UriListFirstWins",
         .Formats = {{"text/uri-list", "https://list.example/\r\n"},
                     {"text/x-moz-url", Utf16(u"https://moz.example/\nm"_s)}},
         .Accepted = true,
         .URI = u"https://list.example/"_s},
        {.Name = "PlainTextAfterAnImage",
         .Formats = {{"image/png", QByteArray("\x89PNG", 4)}, {"text/plain", "https://text.example/"}},
         .Accepted = true,
         .URI = u"https://text.example/"_s},
        {.Name = "MozURLDataAddressRefused",
         .Formats = {{"text/x-moz-url", Utf16(u"Data:text/html,<b>x</b>\ntitle"_s)},
                     {"text/uri-list", "https://list.example/\r\n"}}},
        {.Name = "UriListDataAddressRefused", .Formats = {{"text/uri-list", "data:text/html,x\r\n"}}},
        {.Name = "EmptyMozURL", .Formats = {{"text/x-moz-url", Utf16(u"\n"_s)}}},
    };
    for (const TDropCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh for each case, with the formats set in the listed order, since that order decides
        // which one is read.
        QMimeData data;
        for (const TFormat& format : c.Formats)
            data.setData(QString::fromLatin1(format.Name), format.Bytes);
        // True for the refused cases as well: Acceptable goes by the formats on offer, and the
        // address itself is judged only in Extract.
        EXPECT_TRUE(TStripDropLink::Acceptable(&data));
        // Starts with other text to show that Extract empties the address when it refuses, and
        // leaves no earlier value for the caller.
        QString uri = u"left over"_s;
        EXPECT_EQ(TStripDropLink::Extract(&data, uri), c.Accepted);
        EXPECT_EQ(uri, c.URI);
    }
}

TEST(StripDropLinkTest, DragsWithoutALinkFormatAreRefused) {
    QMimeData image;
    image.setData(u"image/png"_s, QByteArray("\x89PNG", 4));
    EXPECT_FALSE(TStripDropLink::Acceptable(&image));
    EXPECT_FALSE(TStripDropLink::Acceptable(nullptr));
    QString uri;
    // Extract has to refuse these on its own, without a prior call of Acceptable, and null counts
    // as a drag without a link.
    EXPECT_FALSE(TStripDropLink::Extract(&image, uri));
    EXPECT_FALSE(TStripDropLink::Extract(nullptr, uri));
}

} // namespace
