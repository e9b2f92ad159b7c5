#include "irc/IRCBookmarkXBEL.h"

#include <memory>
#include <vector>

#include <QDateTime>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "bookmarks/XBELBookmarkFile.h"
#include "core/text/DateTime.h"
#include "storage/BookmarkList.h"
#include "storage/IRCBookmark.h"

namespace {

const QString Owner = QString::fromLatin1(IRCXBELOwner);

void WriteItems(QXmlStreamWriter& aWriter, const TBookmarkList& aList, int32_t aParentID, bool aWithPasswords,
                int aDepth) {
    // A tree whose ids loop would never end; no real tree is this deep.
    if (aDepth > 256)
        return;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        const TCommonBookmark* entry = aList.Items[static_cast<size_t>(i)];
        if (entry == nullptr || entry->FParentID != aParentID || entry->FID == aParentID)
            continue;
        if (entry->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER) {
            aWriter.writeStartElement(QStringLiteral("folder"));
            aWriter.writeTextElement(QStringLiteral("title"), entry->FName);
            WriteItems(aWriter, aList, entry->FID, aWithPasswords, aDepth + 1);
            aWriter.writeEndElement();
            continue;
        }
        const auto* bookmark = dynamic_cast<const TIRCBookmark*>(entry);
        if (entry->FBookmarkType != TCommonBookmark::BOOKMARK_ITEM || bookmark == nullptr)
            continue;
        QUrl address;
        address.setScheme(QStringLiteral("irc"));
        address.setHost(bookmark->FHost);
        aWriter.writeStartElement(QStringLiteral("bookmark"));
        aWriter.writeAttribute(QStringLiteral("href"), address.toString(QUrl::FullyEncoded));
        aWriter.writeTextElement(QStringLiteral("title"), bookmark->FName);
        aWriter.writeStartElement(QStringLiteral("info"));
        aWriter.writeStartElement(QStringLiteral("metadata"));
        aWriter.writeAttribute(QStringLiteral("owner"), Owner);
        aWriter.writeTextElement(QStringLiteral("username"), bookmark->FUsername);
        aWriter.writeTextElement(QStringLiteral("password"),
                                 aWithPasswords ? bookmark->FPassword : QString());
        aWriter.writeTextElement(QStringLiteral("nickname"), bookmark->FNickname);
        aWriter.writeTextElement(QStringLiteral("altnickname"), bookmark->FAltNickname);
        aWriter.writeTextElement(QStringLiteral("realname"), bookmark->FRealname);
        aWriter.writeTextElement(QStringLiteral("usetls"),
                                 bookmark->FUseTLS ? QStringLiteral("1") : QStringLiteral("0"));
        aWriter.writeTextElement(QStringLiteral("port"), QString::number(bookmark->FPort));
        aWriter.writeEndElement();
        aWriter.writeEndElement();
        aWriter.writeEndElement();
    }
}

// An optional sign and digits; anything else, blanks included, is 0.
int32_t ReadNumber(const QString& aText) {
    bool ok = false;
    const QString text = aText.startsWith(u'+') ? aText.mid(1) : aText;
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return 0;
    const int32_t value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

bool Is(const QXmlStreamReader& aReader, const char* aName) {
    return aReader.name().compare(QLatin1StringView(aName), Qt::CaseInsensitive) == 0;
}

class TXBELReader {
public:
    TXBELReader(const QByteArray& aXBEL, std::vector<std::unique_ptr<TIRCBookmark>>& aItems)
        : FXBEL(aXBEL), FItems(aItems) {}

    [[nodiscard]] bool Read(const QString& aRootName) {
        if (!OpenXBELDocument(FReader, FXBEL))
            return false;
        auto root = std::make_unique<TIRCBookmark>();
        root->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
        root->FName = aRootName;
        root->FID = FNextID++;
        root->FParentID = -1;
        root->FLastModified = NowUTC();
        const int32_t rootID = root->FID;
        FItems.push_back(std::move(root));
        ReadChildren(nullptr, rootID, 0);
        return !FReader.hasError();
    }

private:
    static TDateTime NowUTC() { return QDateTimeToDateTime(QDateTime::currentDateTimeUtc()); }

    // Reads the children of the element just started, up to its end; a folder's first "title"
    // names it.
    void ReadChildren(TIRCBookmark* aFolder, int32_t aParentID, int aDepth) {
        int32_t position = 0;
        while (FReader.readNextStartElement()) {
            if (aFolder != nullptr && Is(FReader, "title") && aFolder->FName.isEmpty()) {
                aFolder->FName = FReader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (Is(FReader, "folder") && aDepth < 256) {
                auto folder = std::make_unique<TIRCBookmark>();
                folder->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
                TIRCBookmark* made = Append(std::move(folder), aParentID, position);
                ReadChildren(made, made->FID, aDepth + 1);
            } else if (Is(FReader, "bookmark")) {
                if (auto item = ReadBookmark(); item != nullptr)
                    Append(std::move(item), aParentID, position);
            } else {
                FReader.skipCurrentElement();
            }
        }
    }

    TIRCBookmark* Append(std::unique_ptr<TIRCBookmark> aBookmark, int32_t aParentID, int32_t& aPosition) {
        aBookmark->FID = FNextID++;
        aBookmark->FParentID = aParentID;
        aBookmark->FPosition = aPosition++;
        aBookmark->FLastModified = NowUTC();
        FItems.push_back(std::move(aBookmark));
        return FItems.back().get();
    }

    std::unique_ptr<TIRCBookmark> ReadBookmark() {
        auto item = std::make_unique<TIRCBookmark>();
        item->FHost = QUrl(FReader.attributes().value(QStringLiteral("href")).toString()).host();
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
        if (item->FHost.isEmpty())
            return nullptr;
        if (!titled)
            item->FName = item->FHost;
        return item;
    }

    void ReadInfo(TIRCBookmark& aItem) {
        while (FReader.readNextStartElement()) {
            if (Is(FReader, "metadata") && FReader.attributes().value(QStringLiteral("owner")) == Owner)
                ReadMetadata(aItem);
            else
                FReader.skipCurrentElement();
        }
    }

    void ReadMetadata(TIRCBookmark& aItem) {
        while (FReader.readNextStartElement()) {
            const QString name = FReader.name().toString().toLower();
            const QString text = FReader.readElementText(QXmlStreamReader::IncludeChildElements);
            if (name == u"username")
                aItem.FUsername = text;
            else if (name == u"password")
                aItem.FPassword = text;
            else if (name == u"nickname")
                aItem.FNickname = text;
            else if (name == u"altnickname")
                aItem.FAltNickname = text;
            else if (name == u"realname")
                aItem.FRealname = text;
            else if (name == u"usetls")
                aItem.FUseTLS = ReadNumber(text) != 0;
            else if (name == u"port")
                aItem.FPort = ReadNumber(text);
        }
    }

    const QByteArray& FXBEL;
    QXmlStreamReader FReader;
    std::vector<std::unique_ptr<TIRCBookmark>>& FItems;
    int32_t FNextID = 1;
};

} // namespace

QByteArray WriteIRCBookmarksXBEL(const TBookmarkList& aList, int32_t aRootID, bool aWithPasswords) {
    QByteArray file;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("xbel"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    WriteItems(writer, aList, aRootID, aWithPasswords, 0);
    writer.writeEndElement();
    writer.writeEndDocument();
    return file;
}

bool ReadIRCBookmarksXBEL(const QByteArray& aXBEL, const QString& aRootName, TBookmarkList& aList) {
    if (aXBEL.size() > MaxXBELSize)
        return false;
    std::vector<std::unique_ptr<TIRCBookmark>> items;
    TXBELReader reader(aXBEL, items);
    if (!reader.Read(aRootName))
        return false;
    for (auto& item : items)
        aList.AddOwned(std::move(item));
    return true;
}
