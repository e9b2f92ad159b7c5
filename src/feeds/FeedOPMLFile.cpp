/*
 * Turns a feed folder tree into OPML text and back. Writing recurses through the folders and fills
 * a byte array, which SaveAsFile then stores. Reading is a single pass over the XML tokens without
 * recursion: one stack holds the kind of each open outline, a second holds the folders still being
 * filled, and a folder joins its parent when its outline ends. LoadFromFile only adds the size
 * limit in front of Read.
 */
#include "feeds/FeedOPMLFile.h"

#include <vector>

#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace {

// Outlines one list may hold; more is no list a person keeps.
constexpr int MaxOutlines = 100000;

// Writes aFolder as one outline and calls itself for the sub-folders; aDepth is 0 for the folder
// the caller handed in and grows by one per level.
void WriteFolder(QXmlStreamWriter& aWriter, const TFeedFolder& aFolder, int aDepth) {
    aWriter.writeStartElement(u"outline"_s);
    aWriter.writeAttribute(u"type"_s, u"folder"_s);
    aWriter.writeAttribute(u"title"_s, aFolder.FName);
    aWriter.writeAttribute(u"text"_s, aFolder.FName);
    aWriter.writeAttribute(u"description"_s, aFolder.FName);
    // The store's trees are never this deep; a deeper one is cut rather than overflow the stack.
    if (aDepth < TFeedOPMLFile::MaxDepth)
        for (const TFeedFolder& folder : aFolder.FSubFolders)
            WriteFolder(aWriter, folder, aDepth + 1);
    for (const TFeedSubscription& subscription : aFolder.FSubscriptions) {
        aWriter.writeStartElement(u"outline"_s);
        aWriter.writeAttribute(u"type"_s, u"rss"_s);
        aWriter.writeAttribute(u"title"_s, subscription.name);
        aWriter.writeAttribute(u"text"_s, subscription.name);
        aWriter.writeAttribute(u"xmlUrl"_s, subscription.Link);
        aWriter.writeAttribute(u"htmlUrl"_s, QString());
        aWriter.writeEndElement();
    }
    aWriter.writeEndElement();
}

bool IsWebFeedAddress(const QString& aLink) {
    // An address without a host, such as "http:feed", is refused along with other schemes.
    const QUrl url(aLink, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// What an open outline of the body is to the reader.
enum class TFrame : uint8_t { Folder, Skipped };

} // namespace

QByteArray TFeedOPMLFile::Write(const TFeedFolder& aFolder) {
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument(u"1.0"_s);
    writer.writeStartElement(u"opml"_s);
    writer.writeAttribute(u"version"_s, u"1.0"_s);
    writer.writeStartElement(u"head"_s);
    writer.writeTextElement(u"title"_s, QString());
    writer.writeEndElement();
    writer.writeStartElement(u"body"_s);
    // The given folder is itself the outermost outline, not just its contents. Read back, a named
    // folder therefore arrives as one new sub-folder of the target.
    WriteFolder(writer, aFolder, 0);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

bool TFeedOPMLFile::SaveAsFile(const TFeedFolder& aFolder, const QString& aFileName) {
    if (aFileName.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an existing list as it was.
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Write(aFolder);
    return file.write(bytes) == bytes.size() && file.commit();
}

bool TFeedOPMLFile::LoadFromFile(const QString& aFileName, TDateTime aNow, TFeedFolder& aFolder) {
    QFile file(aFileName);
    if (aFileName.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return false;
    // Asking for one byte more than the limit shows when the file holds more than its size said,
    // for instance because it grew after the test above.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    return bytes.size() <= MaxFileSize && Read(bytes, aNow, aFolder);
}

bool TFeedOPMLFile::Read(const QByteArray& aBytes, TDateTime aNow, TFeedFolder& aFolder) {
    QXmlStreamReader reader(aBytes);
    // Elements open above the reader: 0 outside the document element, 1 in it, 2 in the body.
    int depth = 0;
    bool inBody = false;
    bool bodyHasChildren = false;
    bool rootHasChildren = false;
    int outlines = 0;
    // The outlines open in the body, innermost last; the folders among them, innermost last.
    std::vector<TFrame> frames;
    std::vector<TFeedFolder> folders;
    // The folder that receives the next entry: the innermost open one, or aFolder at the top
    // level. It is worked out at each call, so it follows every push and pop.
    auto target = [&]() -> TFeedFolder& { return folders.empty() ? aFolder : folders.back(); };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return false;
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) {
                if (reader.name().compare(u"opml"_s, Qt::CaseInsensitive) != 0)
                    return false;
                continue;
            }
            if (depth == 2) {
                rootHasChildren = true;
                // Set anew for each child of the root, so whatever stands in "head" or another
                // section is passed over.
                inBody = reader.name() == u"body";
                continue;
            }
            if (!inBody)
                continue;
            if (depth == 3)
                bodyHasChildren = true;
            // The size of frames is the number of outlines already open, so with 32 of them open a
            // further nested one ends the reading.
            if (++outlines > MaxOutlines || static_cast<int>(frames.size()) >= MaxDepth)
                return false;
            if (!frames.empty() && frames.back() == TFrame::Skipped) {
                // Pushed although nothing is read from it, because its end element will pop a
                // frame; without it that pop would take the parent's.
                frames.push_back(TFrame::Skipped);
                continue;
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString type = attributes.value(u"type"_s).toString();
            // OPML asks for "text"; some readers write only "title", and newsboat leaves both empty.
            QString text = attributes.value(u"text"_s).toString().trimmed();
            if (text.isEmpty())
                text = attributes.value(u"title"_s).toString().trimmed();
            const QString link = attributes.value(u"xmlUrl"_s).toString().trimmed();
            // A feed is known by its address: Liferea writes no type, others "rss", "atom" or "link".
            if (!link.isEmpty() && type.compare(u"folder"_s, Qt::CaseInsensitive) != 0) {
                if (IsWebFeedAddress(link)) {
                    TFeedSubscription subscription;
                    subscription.name = text.isEmpty() ? link : text;
                    subscription.Link = link;
                    subscription.update = DefaultUpdate;
                    target().FSubscriptions.push_back(std::move(subscription));
                }
                // A feed's own children are not read.
                frames.push_back(TFrame::Skipped);
            } else if ((type.isEmpty() || type.compare(u"folder"_s, Qt::CaseInsensitive) == 0) &&
                       !text.isEmpty()) {
                TFeedFolder folder;
                folder.FName = text;
                folder.FDate = aNow;
                folder.FNew = true;
                // The folder stays on this stack until its end element, so its parent receives it
                // with its contents.
                folders.push_back(std::move(folder));
                frames.push_back(TFrame::Folder);
            } else {
                // Covers other types and folders without a name. Their children find Skipped on
                // top and are left out too.
                frames.push_back(TFrame::Skipped);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Here depth still counts the element that is ending, as it is lowered only
            // afterwards: 3 is an outline directly in the body, 2 the body itself.
            if (inBody && depth >= 3 && !frames.empty()) {
                if (frames.back() == TFrame::Folder) {
                    // Taken off the stack before target() is asked, or the folder would be added
                    // to itself. With News open inside Daily, popping News leaves Daily on top,
                    // and News becomes its sub-folder.
                    TFeedFolder done = std::move(folders.back());
                    folders.pop_back();
                    target().FSubFolders.push_back(std::move(done));
                }
                frames.pop_back();
            } else if (depth == 2) {
                inBody = false;
            }
            --depth;
        }
    }
    // A document cut short keeps what was complete; the open folders are added as they stand.
    while (!folders.empty()) {
        // Innermost first, so each folder is complete before it moves into the one around it.
        TFeedFolder done = std::move(folders.back());
        folders.pop_back();
        target().FSubFolders.push_back(std::move(done));
    }
    // A document cut short gives false even though its entries were added, so false does not mean
    // that aFolder is unchanged.
    return !reader.hasError() && rootHasChildren && bodyHasChildren;
}
