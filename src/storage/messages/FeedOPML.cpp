/*
 * Turns the bytes of an OPML document into a folder tree in one forward pass over the XML, without
 * recursion. Open outlines are tracked on two stacks: a flag for each open outline, and a folder
 * under construction for each flag that is true. A start tag adds a subscription to the innermost
 * open folder or opens a new one, and the matching end tag moves the finished folder into its
 * parent. The tree grows in a local root that reaches the caller only once the document has parsed
 * to its end and given a feed.
 */
#include "storage/messages/FeedOPML.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace {

// Deeper nesting is no subscription list a person keeps; it is refused, not walked.
constexpr int MaxDepth = 32;
// Counts folders, feeds and left-out links alike. The 100000th outline is still read; the next one
// fails the whole import.
constexpr int MaxOutlines = 100000;
// Minutes between updates of an imported feed, as the feed editor proposes.
constexpr uint32_t DefaultUpdate = 30;

// A blank "text" counts as missing and gives way to "title". When both are blank the result is
// empty: a feed then takes its link as name, a folder stays unnamed.
QString OutlineName(const QXmlStreamAttributes& aAttributes) {
    const QString text = aAttributes.value(QLatin1String("text")).toString().trimmed();
    return text.isEmpty() ? aAttributes.value(QLatin1String("title")).toString().trimmed() : text;
}

} // namespace

bool ReadOPMLFeedTree(const QByteArray& aBytes, const QString& aName, TDateTime aNow, TFeedFolder& aFolder) {
    QXmlStreamReader reader(aBytes);
    TFeedFolder root;
    root.FName = aName;
    root.FDate = aNow;
    root.FNew = true;
    // The open folders, innermost last; an outline that is a feed pushes nothing.
    std::vector<TFeedFolder> stack;
    std::vector<bool> isFolder;
    bool inBody = false;
    bool sawOPML = false;
    int outlines = 0;
    int feeds = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = reader.name();
            if (name == u"opml") {
                sawOPML = true;
            } else if (name == u"body" && sawOPML) {
                inBody = true;
            } else if (name == u"outline" && inBody) {
                // Tested before anything is pushed, so the stack never holds more than 32 folders.
                // With 32 open, even a feed outline is refused.
                if (++outlines > MaxOutlines || static_cast<int>(stack.size()) >= MaxDepth)
                    return false;
                const QXmlStreamAttributes attributes = reader.attributes();
                const QString link = attributes.value(QLatin1String("xmlUrl")).toString().trimmed();
                TFeedFolder& parent = stack.empty() ? root : stack.back();
                if (!link.isEmpty()) {
                    const QUrl url(link, QUrl::StrictMode);
                    const QString scheme = url.scheme().toLower();
                    if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty()) {
                        TFeedSubscription s;
                        s.id = -1;
                        s.FolderID = -1;
                        s.Link = link;
                        s.name = OutlineName(attributes);
                        if (s.name.isEmpty())
                            s.name = link;
                        s.update = DefaultUpdate;
                        parent.FSubscriptions.push_back(std::move(s));
                        ++feeds;
                    }
                    // Pushed for a left-out link too, because its end tag pops a flag all the
                    // same.
                    isFolder.push_back(false);
                } else {
                    TFeedFolder folder;
                    folder.FName = OutlineName(attributes);
                    folder.FDate = aNow;
                    folder.FNew = true;
                    stack.push_back(std::move(folder));
                    isFolder.push_back(true);
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == u"outline" && !isFolder.empty()) {
                if (isFolder.back()) {
                    // The folder is moved out before the pop, since afterwards back() is its
                    // parent, or the stack is empty and root takes it.
                    TFeedFolder done = std::move(stack.back());
                    stack.pop_back();
                    (stack.empty() ? root : stack.back()).FSubFolders.push_back(std::move(done));
                }
                isFolder.pop_back();
            } else if (reader.name() == u"body") {
                inBody = false;
            }
        }
    }
    // The loop also ends on malformed or cut-off XML, which only hasError() tells apart from a
    // proper end.
    if (reader.hasError() || !sawOPML || feeds == 0)
        return false;
    aFolder = std::move(root);
    return true;
}
