// Links dropped on the button bar from other programs: the formats read, and data: addresses that
// never open as a page.

#include <QMimeData>

#include <gtest/gtest.h>

#include "shell/DroppedLink.h"
#include "support/Printers.h"

namespace {

// An empty UriList or Text means that the drop lacks that format. The defaults of the last two
// members describe a refusal, so refused cases leave them out.
struct TDropCase {
    const char* Name;
    QByteArray UriList;
    QString Text;
    bool Accepted = false;
    QString URI;
};

// The address list goes before plain text, and text is used if the list holds nothing but
// comments. A data address in the list ends the search: the good address in Text is not taken
// instead. The scheme is compared without regard to case and after trimming, so " DATA:" is
// refused as well.
TEST(DroppedLinkTest, TheFirstAddressOfTheDropIsTaken) {
    const TDropCase cases[] = {
        {.Name = "UriList",
         .UriList = "https://example.org/a\r\n",
         .Accepted = true,
         .URI = QStringLiteral("https://example.org/a")},
        {.Name = "UriListCommentsSkipped",
         .UriList = "# from a file manager\r\nfile:///tmp/page.html\r\n"
                    "https://example.org/second\r\n",
         .Accepted = true,
         .URI = QStringLiteral("file:///tmp/page.html")},
        {.Name = "PlainTextTrimmed",
         .Text = QStringLiteral("  example.org/path  \nsecond line"),
         .Accepted = true,
         .URI = QStringLiteral("example.org/path")},
        {.Name = "UriListBeforePlainText",
         .UriList = "https://list.example/\r\n",
         .Text = QStringLiteral("https://text.example/"),
         .Accepted = true,
         .URI = QStringLiteral("https://list.example/")},
        {.Name = "EmptyUriListFallsBackToText",
         .UriList = "# nothing\r\n",
         .Text = QStringLiteral("https://text.example/"),
         .Accepted = true,
         .URI = QStringLiteral("https://text.example/")},
        {.Name = "DataAddressInUriListRefused",
         .UriList = "data:text/html,<script>x()</script>\r\n",
         .Text = QStringLiteral("https://text.example/")},
        {.Name = "DataAddressAsTextRefused", .Text = QStringLiteral(" DATA:text/html;base64,PGgxPg==")},
        {.Name = "BlankTextRefused", .Text = QStringLiteral(" \n ")},
    };
    for (const TDropCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QMimeData data;
        if (!c.UriList.isEmpty())
            data.setData(QStringLiteral("text/uri-list"), c.UriList);
        if (!c.Text.isEmpty())
            data.setText(c.Text);
        // Acceptable judges by the formats present and not by their contents, so it is true even
        // for the drops that Extract then refuses.
        EXPECT_TRUE(TDroppedLink::Acceptable(&data));
        // Filled beforehand to show that a refusal empties the result and leaves no old address
        // behind.
        QString uri = QStringLiteral("left over");
        EXPECT_EQ(TDroppedLink::Extract(&data, uri), c.Accepted);
        EXPECT_EQ(uri, c.URI);
    }
}

TEST(DroppedLinkTest, OtherFormatsAreNotAccepted) {
    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    EXPECT_FALSE(TDroppedLink::Acceptable(&image));
    // A missing drop is answered with false, so callers need no check of their own.
    EXPECT_FALSE(TDroppedLink::Acceptable(nullptr));
    QString uri;
    EXPECT_FALSE(TDroppedLink::Extract(&image, uri));
}

} // namespace
