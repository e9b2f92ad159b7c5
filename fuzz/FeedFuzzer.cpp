// libFuzzer target for the feed reader: a document's text (UTF-8) read as RSS, RDF or Atom into
// articles, with the declared encoding and the plain text of every article's contents. A
// failed read must leave no article behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "resources/FeedParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    static_cast<void>(TFeedParser::DeclaredEncoding(text));
    TFeedParser parser;
    const bool read = parser.Parse(text, QStringLiteral("http://feeds.example/a/feed.xml"), 45000.5, 7);
    if (!read) {
        if (!parser.Items().empty())
            std::abort();
        return 0;
    }
    for (const TFeedItem& item : parser.Items())
        static_cast<void>(TFeedParser::HTMLToPlainText(item.Contents));
    static_cast<void>(TFeedParser::HTMLToPlainText(parser.Channel().Desc));
    return 0;
}
