#pragma once

#include <QByteArray>
#include <QString>

#include "core/text/DateTime.h"
#include "storage/messages/FeedStoreRecords.h"

// A feed folder tree as an OPML subscription list. Writing gives one folder outline per folder (its
// sub-folders first, then its subscriptions, each with "type" "rss", "title", "text", "xmlUrl" and
// an empty "htmlUrl"), without identifiers, counts or settings. Reading takes the "body" of a
// document whose root is "opml" in any letter case: an outline with an "xmlUrl", of any type but
// "folder", is a subscription (updated every 30 minutes) named by its "text", else its "title",
// else its address; one of type "folder" or without a type, with a "text" or "title" and no
// "xmlUrl", is a folder; anything else is left out with what it holds. The reader
// loads no DTD or entity (a document that declares any is refused), refuses files above
// MaxFileSize and nesting deeper than MaxDepth, and leaves out subscriptions whose address is not
// http or https. Any thread; the trees are the caller's.
class TFeedOPMLFile {
public:
    static constexpr qint64 MaxFileSize = qint64(4) * 1024 * 1024;
    static constexpr int MaxDepth = 32;
    static constexpr uint32_t DefaultUpdate = 30;

    [[nodiscard]] static QByteArray Write(const TFeedFolder& aFolder);
    // True when the whole file was written.
    [[nodiscard]] static bool SaveAsFile(const TFeedFolder& aFolder, const QString& aFileName);

    // The file's top-level subscriptions are added to aFolder's, its top-level folders to its
    // sub-folders, each new folder dated aNow. True for an OPML document whose body is not empty;
    // what was read before a failure stays in aFolder.
    [[nodiscard]] static bool Read(const QByteArray& aBytes, TDateTime aNow, TFeedFolder& aFolder);
    [[nodiscard]] static bool LoadFromFile(const QString& aFileName, TDateTime aNow, TFeedFolder& aFolder);
};
