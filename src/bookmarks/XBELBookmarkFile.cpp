/*
 * Reads and writes bookmark trees and speed dial lists as XBEL, and supplies the opening and
 * wrapping of a document that these formats share. A read goes through OpenXBELDocument, which
 * checks size, declarations and root element, then walks the child elements, skips those it does
 * not know and tests the reader for errors at the end. Folders and bookmarks go into a
 * TBookmarkFileBuilder, which hands out the ids. A write passes a callback to WriteXBELDocument,
 * which puts the callback's elements inside xbel.
 */
#include "bookmarks/XBELBookmarkFile.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "bookmarks/BookmarkFileBuilder.h"
#include "bookmarks/BookmarkFileWalk.h"
#include "bookmarks/XMLText.h"

namespace {

bool Is(const QXmlStreamReader& aReader, const char* aName) {
    return aReader.name().compare(QLatin1StringView(aName), Qt::CaseInsensitive) == 0;
}

int64_t ReadDate(const QXmlStreamReader& aReader, const char* aName) {
    const QDateTime date =
        QDateTime::fromString(aReader.attributes().value(QLatin1StringView(aName)).toString(), Qt::ISODate);
    // A missing or unreadable date becomes 0, which the writer takes as unknown and leaves out.
    // One day after the epoch in UTC reads as 86400; a date without a zone is taken as local time.
    return date.isValid() ? date.toSecsSinceEpoch() : 0;
}

QString WrittenDate(int64_t aSeconds) {
    return QDateTime::fromSecsSinceEpoch(aSeconds, Qt::UTC).toString(Qt::ISODate);
}

class TXBELReader {
public:
    TXBELReader(QXmlStreamReader& aReader, TBookmarkFileBuilder& aBuilder)
        : FReader(aReader), FBuilder(aBuilder) {}

    // Reads the children of the element just started, up to its end.
    void ReadChildren(int32_t aParentID, int aDepth) {
        while (FReader.readNextStartElement()) {
            // A folder nested deeper than the limit fails this test and falls to the last branch,
            // which skips it with all its contents; this also bounds the recursion.
            if (Is(FReader, "folder") && aDepth < MaxBookmarkFolderDepth)
                ReadFolder(aParentID, aDepth + 1);
            else if (Is(FReader, "bookmark"))
                ReadBookmark(aParentID);
            else
                FReader.skipCurrentElement();
        }
    }

private:
    // The folder is numbered before its contents; its first "title" names it, "folder" without one.
    void ReadFolder(int32_t aParentID, int aDepth) {
        const int64_t added = ReadDate(FReader, "added");
        const int32_t id = FBuilder.AddFolder(aParentID, QString(), added);
        TBookmarkFileNodes& nodes = FNodes();
        // The index of the new node is kept and not a reference to it, because reading the
        // contents adds nodes and may move the stored ones. This relies on AddFolder putting the
        // new node last.
        const size_t index = nodes.size() - 1;
        bool titled = false;
        while (FReader.readNextStartElement()) {
            if (Is(FReader, "title") && !titled) {
                const QString title = FReader.readElementText(QXmlStreamReader::IncludeChildElements);
                FNodes()[index].Title = title;
                titled = true;
            } else if (Is(FReader, "folder") && aDepth < MaxBookmarkFolderDepth) {
                ReadFolder(id, aDepth + 1);
            } else if (Is(FReader, "bookmark")) {
                ReadBookmark(id);
            } else {
                FReader.skipCurrentElement();
            }
        }
        // An empty title element still counts as a title; only a folder with none gets this name.
        if (!titled)
            FNodes()[index].Title = QStringLiteral("folder");
    }

    void ReadBookmark(int32_t aParentID) {
        // The attributes are taken first because the reader no longer holds them once it moves on
        // to the children.
        const QString address = FReader.attributes().value(QLatin1StringView("href")).toString();
        const int64_t added = ReadDate(FReader, "added");
        const int64_t modified = ReadDate(FReader, "modified");
        QString title;
        bool titled = false;
        while (FReader.readNextStartElement()) {
            if (Is(FReader, "title") && !titled) {
                title = FReader.readElementText(QXmlStreamReader::IncludeChildElements);
                titled = true;
            } else {
                FReader.skipCurrentElement();
            }
        }
        FBuilder.AddBookmark(aParentID, title, address, added, modified);
    }

    TBookmarkFileNodes& FNodes() { return FBuilder.Nodes(); }

    QXmlStreamReader& FReader;
    TBookmarkFileBuilder& FBuilder;
};

} // namespace

bool OpenXBELDocument(QXmlStreamReader& aReader, const QByteArray& aFile) {
    if (aFile.size() > MaxBookmarkFileSize)
        return false;
    aReader.addData(aFile);
    while (!aReader.atEnd()) {
        switch (aReader.readNext()) {
        // The DTD comes before the root element, so a refusal here happens before any entity could
        // be used in the content. A DOCTYPE that declares none passes.
        case QXmlStreamReader::DTD:
            if (!aReader.entityDeclarations().isEmpty() || !aReader.notationDeclarations().isEmpty())
                return false;
            break;
        case QXmlStreamReader::StartElement:
            // Returns with the reader on the root's start element, so the caller's first
            // readNextStartElement gives the root's first child.
            return Is(aReader, "xbel");
        default:
            break;
        }
    }
    return false;
}

QByteArray WriteXBELDocument(const std::function<void(QXmlStreamWriter&)>& aWriteContents) {
    QByteArray file;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("xbel"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // The callback has to close each element it opens; one left open would be closed by the next
    // call in place of xbel.
    aWriteContents(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return file;
}

std::optional<TBookmarkFileNodes> ReadXBELBookmarks(const QByteArray& aFile,
                                                    const QString& aImportFolderName) {
    QXmlStreamReader reader;
    if (!OpenXBELDocument(reader, aFile))
        return std::nullopt;
    TBookmarkFileBuilder builder(aImportFolderName);
    TXBELReader(reader, builder).ReadChildren(TBookmarkFileBuilder::ImportFolderID(), 0);
    // The loops also end at an error, so only this test tells a broken file from a complete one;
    // the nodes built so far are then dropped.
    if (reader.hasError())
        return std::nullopt;
    return builder.Take();
}

QByteArray WriteXBELBookmarks(const TBookmarkFileNodes& aNodes, int32_t aRootID) {
    return WriteXBELDocument([&](QXmlStreamWriter& aWriter) {
        for (const TBookmarkFileStep& step : WalkBookmarkFileTree(aNodes, aRootID)) {
            // A folder stays open until its CloseFolder step, so the steps between nest inside it;
            // a bookmark is closed as soon as its title is written.
            if (step.Kind == TBookmarkFileStep::TKind::CloseFolder) {
                aWriter.writeEndElement();
                continue;
            }
            const TBookmarkFileNode& node = *step.Node;
            const bool folder = step.Kind == TBookmarkFileStep::TKind::OpenFolder;
            aWriter.writeStartElement(folder ? QStringLiteral("folder") : QStringLiteral("bookmark"));
            // Attributes have to come before the title, as the writer takes them only right after
            // the start element.
            if (!folder)
                aWriter.writeAttribute(QStringLiteral("href"), XMLSafeText(node.Address));
            if (node.Added > 0)
                aWriter.writeAttribute(QStringLiteral("added"), WrittenDate(node.Added));
            if (!folder && node.Modified > 0)
                aWriter.writeAttribute(QStringLiteral("modified"), WrittenDate(node.Modified));
            aWriter.writeTextElement(QStringLiteral("title"), XMLSafeText(node.Title));
            if (!folder)
                aWriter.writeEndElement();
        }
    });
}

std::optional<std::vector<TSpeedDialFileEntry>> ReadSpeedDialXBEL(const QByteArray& aFile) {
    QXmlStreamReader reader;
    if (!OpenXBELDocument(reader, aFile))
        return std::nullopt;
    std::vector<TSpeedDialFileEntry> entries;
    while (reader.readNextStartElement()) {
        // Only direct children of xbel are looked at; a speeddial inside a folder is skipped with
        // it.
        if (!Is(reader, "speeddial")) {
            reader.skipCurrentElement();
            continue;
        }
        const QString address = reader.attributes().value(QLatin1StringView("href")).toString().trimmed();
        QString title;
        bool titled = false;
        while (reader.readNextStartElement()) {
            if (Is(reader, "title") && !titled) {
                title = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                titled = true;
            } else {
                reader.skipCurrentElement();
            }
        }
        // The size before the push is the position: of three entries with the second refused, the
        // others get 0 and 1. A missing title falls back to the address, an empty one stays empty.
        if (IsImportableBookmarkAddress(address))
            entries.push_back({titled ? title : address, address, static_cast<int32_t>(entries.size())});
    }
    if (reader.hasError())
        return std::nullopt;
    return entries;
}

QByteArray WriteSpeedDialXBEL(const std::vector<TSpeedDialFileEntry>& aEntries) {
    return WriteXBELDocument([&](QXmlStreamWriter& aWriter) {
        for (const TSpeedDialFileEntry& entry : aEntries) {
            aWriter.writeStartElement(QStringLiteral("speeddial"));
            aWriter.writeAttribute(QStringLiteral("href"), XMLSafeText(entry.Address));
            aWriter.writeTextElement(QStringLiteral("title"), XMLSafeText(entry.Title));
            aWriter.writeEndElement();
        }
    });
}
