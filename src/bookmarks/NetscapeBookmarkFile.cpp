#include "bookmarks/NetscapeBookmarkFile.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <QStringConverter>
#include <QStringDecoder>

#include "bookmarks/BookmarkFileBuilder.h"
#include "bookmarks/BookmarkFileWalk.h"
#include "core/tables/EntitiesList.h"

namespace {

// The charset a META element of the file's head names (http-equiv's content or HTML5's charset
// attribute); empty when none does. Browsers write it before the first list, so only the head is
// searched.
QByteArray DeclaredCharset(const QByteArray& aFile) {
    const QByteArray head = aFile.left(4096).toLower();
    qsizetype meta = head.indexOf("<meta");
    while (meta >= 0) {
        const qsizetype end = head.indexOf('>', meta);
        const QByteArray tag = head.mid(meta, end < 0 ? -1 : end - meta);
        if (const qsizetype at = tag.indexOf("charset="); at >= 0) {
            qsizetype start = at + 8;
            while (start < tag.size() && (tag.at(start) == '"' || tag.at(start) == '\''))
                ++start;
            qsizetype stop = start;
            while (stop < tag.size() &&
                   (std::isalnum(static_cast<unsigned char>(tag.at(stop))) != 0 || tag.at(stop) == '-' ||
                    tag.at(stop) == '_' || tag.at(stop) == ':' || tag.at(stop) == '.'))
                ++stop;
            if (stop > start)
                return tag.mid(start, stop - start);
        }
        meta = end < 0 ? -1 : head.indexOf("<meta", end);
    }
    return {};
}

QString Decode(const QByteArray& aFile) {
    if (const std::optional<QStringConverter::Encoding> byBOM = QStringConverter::encodingForData(aFile)) {
        QStringDecoder decoder(*byBOM, QStringConverter::Flag::ConvertInvalidToNull);
        QString text = decoder.decode(aFile);
        if (!text.isEmpty() && text.front() == QChar(0xFEFF))
            text.remove(0, 1);
        return text;
    }
    // Older browsers wrote the file in the system's code page and said so in a META element.
    if (const QByteArray charset = DeclaredCharset(aFile); !charset.isEmpty()) {
        QStringDecoder declared(charset.constData(), QStringConverter::Flag::Stateless);
        if (declared.isValid()) {
            QString text = declared.decode(aFile);
            if (!declared.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(aFile);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(aFile);
}

// Character references: the named ones of HTML 4 (and "apos"), and numeric ones. Unknown names stay.
QString DecodeReferences(QStringView aText) {
    QString out;
    out.reserve(aText.size());
    qsizetype i = 0;
    while (i < aText.size()) {
        if (aText[i] != u'&') {
            out.append(aText[i++]);
            continue;
        }
        // Only a short window is searched, so that a text of ampersands stays linear.
        const qsizetype semicolon =
            aText.sliced(i, std::min<qsizetype>(13, aText.size() - i)).indexOf(u';') + i;
        if (semicolon < i + 1) {
            out.append(aText[i++]);
            continue;
        }
        const QStringView name = aText.sliced(i + 1, semicolon - i - 1);
        char32_t code = 0;
        if (name == u"amp")
            code = u'&';
        else if (name == u"lt")
            code = u'<';
        else if (name == u"gt")
            code = u'>';
        else if (name == u"quot")
            code = u'"';
        else if (name == u"apos")
            code = u'\'';
        else if (name.size() > 1 && name[0] == u'#') {
            bool ok = false;
            const bool hex = name[1] == u'x' || name[1] == u'X';
            const uint value = hex ? name.sliced(2).toUInt(&ok, 16) : name.sliced(1).toUInt(&ok, 10);
            if (ok)
                code =
                    value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) ? 0xFFFD : value;
        }
        static const TEntitiesList entities;
        if (QChar named; code == 0 && entities.GetEntity(name, named))
            code = named.unicode();
        if (code == 0) {
            out.append(aText[i++]);
            continue;
        }
        out.append(QString::fromUcs4(&code, 1));
        i = semicolon + 1;
    }
    return out;
}

struct TTag {
    QString Name; // lower case
    bool End = false;
    QStringView Attributes;
};

QString Attribute(QStringView aAttributes, QLatin1StringView aName) {
    qsizetype i = 0;
    const qsizetype n = aAttributes.size();
    while (i < n) {
        while (i < n && (aAttributes[i].isSpace() || aAttributes[i] == u'/'))
            ++i;
        const qsizetype nameStart = i;
        while (i < n && !aAttributes[i].isSpace() && aAttributes[i] != u'=' && aAttributes[i] != u'/')
            ++i;
        const QStringView name = aAttributes.sliced(nameStart, i - nameStart);
        while (i < n && aAttributes[i].isSpace())
            ++i;
        QStringView value;
        if (i < n && aAttributes[i] == u'=') {
            ++i;
            while (i < n && aAttributes[i].isSpace())
                ++i;
            if (i < n && (aAttributes[i] == u'"' || aAttributes[i] == u'\'')) {
                const QChar quote = aAttributes[i++];
                const qsizetype end = aAttributes.indexOf(quote, i);
                const qsizetype stop = end < 0 ? n : end;
                value = aAttributes.sliced(i, stop - i);
                i = end < 0 ? n : end + 1;
            } else {
                const qsizetype start = i;
                while (i < n && !aAttributes[i].isSpace())
                    ++i;
                value = aAttributes.sliced(start, i - start);
            }
        }
        if (name.isEmpty() && i == nameStart)
            ++i;
        if (name.compare(aName, Qt::CaseInsensitive) == 0)
            return DecodeReferences(value);
    }
    return {};
}

int64_t DateAttribute(QStringView aAttributes, QLatin1StringView aName) {
    bool ok = false;
    const int64_t value = Attribute(aAttributes, aName).trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

class TNetscapeReader {
public:
    TNetscapeReader(const QString& aText, TBookmarkFileBuilder& aBuilder) : FText(aText), FBuilder(aBuilder) {
        FParents.push_back({TBookmarkFileBuilder::ImportFolderID(), 0});
    }

    void Read() {
        qsizetype i = 0;
        const qsizetype n = FText.size();
        while (i < n) {
            const qsizetype open = FText.indexOf(u'<', i);
            const qsizetype textEnd = open < 0 ? n : open;
            if (FCapturing)
                FCaptured.append(QStringView(FText).sliced(i, textEnd - i));
            if (open < 0)
                break;
            i = ReadMarkup(open);
        }
        FinishEntry();
    }

private:
    enum class TEntry { None, Folder, Bookmark };

    // Handles the markup starting at aStart ('<'); the index after it.
    qsizetype ReadMarkup(qsizetype aStart) {
        const QStringView rest = QStringView(FText).sliced(aStart);
        if (rest.startsWith(u"<!--")) {
            const qsizetype end = FText.indexOf(u"-->", aStart + 4);
            return end < 0 ? FText.size() : end + 3;
        }
        const bool endTag = rest.size() > 1 && rest[1] == u'/';
        const bool declaration = rest.startsWith(u"<!") || rest.startsWith(u"<?");
        const qsizetype nameStart = aStart + (endTag ? 2 : 1);
        qsizetype nameEnd = nameStart;
        while (nameEnd < FText.size() && FText[nameEnd].isLetterOrNumber())
            ++nameEnd;
        if (nameEnd == nameStart && !declaration) {
            // A lone '<' is text; deciding so before looking for '>' keeps a text of them linear.
            if (FCapturing)
                FCaptured.append(u'<');
            return aStart + 1;
        }
        const qsizetype close = FText.indexOf(u'>', nameEnd);
        const qsizetype end = close < 0 ? FText.size() : close;
        if (declaration)
            return end + 1;
        const QString name = FText.sliced(nameStart, nameEnd - nameStart).toLower();
        const QStringView attributes = QStringView(FText).sliced(nameEnd, end - nameEnd);
        if (!endTag && (name == u"script" || name == u"style" || name == u"title")) {
            const qsizetype closing = FText.indexOf(QStringLiteral("</") + name, end, Qt::CaseInsensitive);
            if (closing < 0)
                return FText.size();
            const qsizetype after = FText.indexOf(u'>', closing);
            return after < 0 ? FText.size() : after + 1;
        }
        if (endTag)
            EndTag(name);
        else
            StartTag(name, attributes);
        return end + 1;
    }

    void StartTag(const QString& aName, QStringView aAttributes) {
        if (aName == u"dt") {
            FinishEntry();
            FInEntry = true;
            FPendingFolder = 0;
        } else if (aName == u"dl") {
            FinishEntry();
            if (FSkippedLists > 0 || FPendingFolder < 0)
                ++FSkippedLists;
            else
                FParents.push_back(FPendingFolder > 0 ? TOpenList {FPendingFolder, FParents.back().Depth + 1}
                                                      : FParents.back());
            FPendingFolder = 0;
            FInEntry = false;
        } else if ((aName == u"a" || aName == u"h3") && FInEntry && !FCapturing) {
            FInEntry = false;
            FCapturing = true;
            FCaptured.clear();
            FEntry = aName == u"a" ? TEntry::Bookmark : TEntry::Folder;
            FAddress = Attribute(aAttributes, QLatin1StringView("href"));
            FAdded = DateAttribute(aAttributes, QLatin1StringView("add_date"));
            FModified = DateAttribute(aAttributes, QLatin1StringView("last_modified"));
        }
    }

    void EndTag(const QString& aName) {
        if (aName == u"a" || aName == u"h3") {
            if (FCapturing && (aName == u"a") == (FEntry == TEntry::Bookmark))
                FinishEntry();
        } else if (aName == u"dl") {
            FinishEntry();
            FInEntry = false;
            FPendingFolder = 0;
            if (FSkippedLists > 0)
                --FSkippedLists;
            else if (FParents.size() > 1)
                FParents.pop_back();
        }
    }

    void FinishEntry() {
        if (!FCapturing)
            return;
        FCapturing = false;
        const QString title = DecodeReferences(FCaptured).simplified();
        if (FSkippedLists > 0)
            return;
        if (FEntry == TEntry::Bookmark) {
            FBuilder.AddBookmark(FParents.back().FolderID, title, FAddress, FAdded, FModified);
        } else if (FParents.back().Depth >= MaxBookmarkFolderDepth) {
            // Too deep: the folder and the list that follows are left out.
            FPendingFolder = -1;
        } else {
            FPendingFolder = FBuilder.AddFolder(FParents.back().FolderID, title, FAdded, FModified);
        }
    }

    const QString& FText;
    TBookmarkFileBuilder& FBuilder;
    struct TOpenList {
        int32_t FolderID;
        // Of the folder: 0 for the import folder.
        int Depth;
    };
    // The lists open, each with the folder it fills; the import folder's at the bottom.
    std::vector<TOpenList> FParents;
    // Lists opened inside a list that is left out.
    int FSkippedLists = 0;
    // The folder whose contents the next list holds: 0 none, -1 a folder left out.
    int32_t FPendingFolder = 0;
    // Inside a DT that has not yet named its folder or bookmark.
    bool FInEntry = false;
    bool FCapturing = false;
    TEntry FEntry = TEntry::None;
    QString FCaptured;
    QString FAddress;
    int64_t FAdded = 0;
    int64_t FModified = 0;
};

QString Escaped(const QString& aText) {
    QString out = aText.toHtmlEscaped();
    out.replace(u'\'', QStringLiteral("&#39;"));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

} // namespace

std::optional<TBookmarkFileNodes> ReadNetscapeBookmarks(const QByteArray& aFile,
                                                        const QString& aImportFolderName) {
    if (aFile.size() > MaxBookmarkFileSize)
        return std::nullopt;
    const QString text = Decode(aFile).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    TBookmarkFileBuilder builder(aImportFolderName);
    TNetscapeReader(text, builder).Read();
    return builder.Take();
}

QByteArray WriteNetscapeBookmarks(const TBookmarkFileNodes& aNodes, int32_t aRootID) {
    QString text =
        QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
                       "<!-- This is an automatically generated file.\r\n"
                       "     It will be read and overwritten.\r\n"
                       "     DO NOT EDIT! -->\r\n"
                       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
                       "<TITLE>Bookmarks</TITLE>\r\n"
                       "<H1>Bookmarks</H1>\r\n"
                       "<DL><p>\r\n");
    for (const TBookmarkFileStep& step : WalkBookmarkFileTree(aNodes, aRootID)) {
        const QString indent(2 * (step.Depth + 1), u' ');
        switch (step.Kind) {
        case TBookmarkFileStep::TKind::OpenFolder:
            text += indent +
                    QStringLiteral("<DT><H3 ADD_DATE=\"%1\" LAST_MODIFIED=\"%2\">")
                        .arg(step.Node->Added)
                        .arg(step.Node->Modified) +
                    Escaped(step.Node->Title) + QStringLiteral("</H3>\r\n") + indent +
                    QStringLiteral("<DL><p>\r\n");
            break;
        case TBookmarkFileStep::TKind::Bookmark:
            text +=
                indent + QStringLiteral("<DT><A HREF=\"") + Escaped(step.Node->Address) +
                QStringLiteral("\" ADD_DATE=\"%1\"").arg(step.Node->Added) +
                (step.Node->Modified > 0 ? QStringLiteral(" LAST_MODIFIED=\"%1\"").arg(step.Node->Modified)
                                         : QString()) +
                QStringLiteral(">") + Escaped(step.Node->Title) + QStringLiteral("</A>\r\n");
            break;
        case TBookmarkFileStep::TKind::CloseFolder:
            text += indent + QStringLiteral("</DL><p>\r\n");
            break;
        }
    }
    text += QStringLiteral("</DL><p>\r\n");
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
