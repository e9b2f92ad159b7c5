/*
 * Turns a list of server bookmarks into XBEL and back, leaving what differs between kinds of
 * server to a TServerBookmarkXBELKind. Writing walks the flat list recursively from a root id and
 * sends the elements through WriteXBELDocument. Reading starts with OpenXBELDocument and then
 * moves one shared stream reader forward; each method that reads an element has to leave the
 * reader on that element's end, or its caller loses its place. Items gather in a separate vector
 * and reach the caller's list only after the read has succeeded.
 */
#include "bookmarks/ServerBookmarkXBEL.h"

#include <QDateTime>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "bookmarks/BookmarkFileNode.h"
#include "bookmarks/XBELBookmarkFile.h"
#include "core/text/DateTime.h"
#include "storage/BookmarkList.h"
#include "storage/CommonBookmark.h"

namespace {

// Each call scans the whole list for the direct children of aParentID and calls itself for the
// folders among them, so elements nest as the ids do and siblings keep their list order.
void WriteItems(QXmlStreamWriter& aWriter, const TServerBookmarkXBELKind& aKind, const TBookmarkList& aList,
                int32_t aParentID, bool aWithPasswords, int aDepth) {
    // A tree whose ids loop would never end.
    if (aDepth > MaxBookmarkFolderDepth)
        return;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        const TCommonBookmark* entry = aList.Items[static_cast<size_t>(i)];
        // An entry that names itself as parent would nest in itself down to the depth limit, so it
        // is passed over; longer loops of ids are ended by the depth check.
        if (entry == nullptr || entry->FParentID != aParentID || entry->FID == aParentID)
            continue;
        if (entry->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER) {
            aWriter.writeStartElement(QStringLiteral("folder"));
            aWriter.writeTextElement(QStringLiteral("title"), entry->FName);
            WriteItems(aWriter, aKind, aList, entry->FID, aWithPasswords, aDepth + 1);
            aWriter.writeEndElement();
            continue;
        }
        // The kind returns an empty host for an entry that is not its own, so such entries are
        // dropped together with types that are neither folder nor item.
        const QString host = aKind.Host(*entry);
        if (entry->FBookmarkType != TCommonBookmark::BOOKMARK_ITEM || host.isEmpty())
            continue;
        // Only scheme and host go into the address, so any other setting has to come from Metadata
        // to survive a round trip.
        QUrl address;
        address.setScheme(aKind.Scheme());
        address.setHost(host);
        aWriter.writeStartElement(QStringLiteral("bookmark"));
        aWriter.writeAttribute(QStringLiteral("href"), address.toString(QUrl::FullyEncoded));
        aWriter.writeTextElement(QStringLiteral("title"), entry->FName);
        aWriter.writeStartElement(QStringLiteral("info"));
        aWriter.writeStartElement(QStringLiteral("metadata"));
        aWriter.writeAttribute(QStringLiteral("owner"), aKind.Owner());
        for (const auto& [name, text] : aKind.Metadata(*entry, aWithPasswords))
            aWriter.writeTextElement(name, text);
        aWriter.writeEndElement();
        aWriter.writeEndElement();
        aWriter.writeEndElement();
    }
}

bool Is(const QXmlStreamReader& aReader, const char* aName) {
    return aReader.name().compare(QLatin1StringView(aName), Qt::CaseInsensitive) == 0;
}

class TXBELReader {
public:
    TXBELReader(const TServerBookmarkXBELKind& aKind, const QByteArray& aXBEL,
                std::vector<std::unique_ptr<TCommonBookmark>>& aItems)
        : FKind(aKind), FXBEL(aXBEL), FItems(aItems) {}

    [[nodiscard]] bool Read(const QString& aRootName) {
        if (!OpenXBELDocument(FReader, FXBEL))
            return false;
        std::unique_ptr<TCommonBookmark> root = FKind.NewBookmark();
        root->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
        root->FName = aRootName;
        root->FID = FNextID++;
        root->FParentID = -1;
        root->FLastModified = NowUTC();
        const int32_t rootID = root->FID;
        FItems.push_back(std::move(root));
        // No folder object is passed for the root, so a title directly below xbel is skipped and
        // the root keeps aRootName.
        ReadChildren(nullptr, rootID, 0);
        // readNextStartElement returns false on an error just as at an element's end, so the loops
        // stop quietly and a malformed file shows only here.
        return !FReader.hasError();
    }

private:
    static TDateTime NowUTC() { return QDateTimeToDateTime(QDateTime::currentDateTimeUtc()); }

    // Reads the children of the element just started, up to its end; a folder's first "title"
    // names it, "folder" names one without.
    void ReadChildren(TCommonBookmark* aFolder, int32_t aParentID, int aDepth) {
        int32_t position = 0;
        bool titled = false;
        while (FReader.readNextStartElement()) {
            if (aFolder != nullptr && Is(FReader, "title") && !titled) {
                aFolder->FName = FReader.readElementText(QXmlStreamReader::IncludeChildElements);
                titled = true;
            } else if (Is(FReader, "folder") && aDepth < MaxBookmarkFolderDepth) {
                std::unique_ptr<TCommonBookmark> folder = FKind.NewBookmark();
                folder->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
                // The folder is appended before its contents are read because they need its id as
                // parent. If the file starts with a folder holding one bookmark, the folder gets
                // id 2 and the bookmark id 3, each at position 0 in its own parent.
                TCommonBookmark* made = Append(std::move(folder), aParentID, position);
                ReadChildren(made, made->FID, aDepth + 1);
            } else if (Is(FReader, "bookmark")) {
                if (auto item = ReadBookmark(); item != nullptr)
                    Append(std::move(item), aParentID, position);
            } else {
                FReader.skipCurrentElement();
            }
        }
        if (aFolder != nullptr && !titled)
            aFolder->FName = QStringLiteral("folder");
    }

    TCommonBookmark* Append(std::unique_ptr<TCommonBookmark> aBookmark, int32_t aParentID,
                            int32_t& aPosition) {
        aBookmark->FID = FNextID++;
        aBookmark->FParentID = aParentID;
        aBookmark->FPosition = aPosition++;
        aBookmark->FLastModified = NowUTC();
        FItems.push_back(std::move(aBookmark));
        // The pointer stays good while the vector grows, since growing moves the unique_ptrs and
        // not the bookmarks; ReadChildren names the folder through it later.
        return FItems.back().get();
    }

    std::unique_ptr<TCommonBookmark> ReadBookmark() {
        std::unique_ptr<TCommonBookmark> item = FKind.NewBookmark();
        item->FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
        const QString host = QUrl(FReader.attributes().value(QStringLiteral("href")).toString()).host();
        FKind.SetHost(*item, host);
        bool titled = false;
        while (FReader.readNextStartElement()) {
            if (Is(FReader, "title") && !titled) {
                item->FName = FReader.readElementText(QXmlStreamReader::IncludeChildElements);
                titled = true;
            } else if (Is(FReader, "info")) {
                ReadInfo(*item);
            } else {
                FReader.skipCurrentElement();
            }
        }
        // Tested only after the children are read, so the reader stands at the bookmark's end
        // whichever way this returns. A bookmark dropped here uses up neither an id nor a
        // position.
        if (host.isEmpty())
            return nullptr;
        if (!titled)
            item->FName = host;
        return item;
    }

    void ReadInfo(TCommonBookmark& aItem) {
        while (FReader.readNextStartElement()) {
            if (Is(FReader, "metadata") &&
                FReader.attributes().value(QStringLiteral("owner")) == FKind.Owner())
                ReadMetadata(aItem);
            else
                FReader.skipCurrentElement();
        }
    }

    // The first element of each name counts.
    void ReadMetadata(TCommonBookmark& aItem) {
        QSet<QString> read;
        while (FReader.readNextStartElement()) {
            const QString name = FReader.name().toString().toLower();
            // The text is read even for a repeated name, because that is what moves the reader
            // past the element.
            const QString text = FReader.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!read.contains(name)) {
                read.insert(name);
                FKind.ReadMetadata(aItem, name, text);
            }
        }
    }

    const TServerBookmarkXBELKind& FKind;
    const QByteArray& FXBEL;
    QXmlStreamReader FReader;
    std::vector<std::unique_ptr<TCommonBookmark>>& FItems;
    int32_t FNextID = 1;
};

} // namespace

QString XBELFlag(bool aValue) {
    return aValue ? QStringLiteral("1") : QStringLiteral("0");
}

int32_t ReadXBELNumber(const QString& aText) {
    bool ok = false;
    const QString text = aText.startsWith(u'+') ? aText.mid(1) : aText;
    // toInt alone would accept blanks around the digits, so they are refused first. "+21" gives 21
    // and "-5" gives -5, while " 7", "7x" or a value beyond 32 bits gives 0.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return 0;
    const int32_t value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QByteArray WriteServerBookmarksXBEL(const TServerBookmarkXBELKind& aKind, const TBookmarkList& aList,
                                    int32_t aRootID, bool aWithPasswords) {
    return WriteXBELDocument(
        [&](QXmlStreamWriter& aWriter) { WriteItems(aWriter, aKind, aList, aRootID, aWithPasswords, 0); });
}

bool ReadServerBookmarksXBEL(const TServerBookmarkXBELKind& aKind, const QByteArray& aXBEL,
                             const QString& aRootName, TBookmarkList& aList) {
    std::vector<std::unique_ptr<TCommonBookmark>> items;
    TXBELReader reader(aKind, aXBEL, items);
    if (!reader.Read(aRootName))
        return false;
    for (auto& item : items)
        aList.AddOwned(std::move(item));
    return true;
}
