/*
 * Finds the media type of a file-name extension, asking the desktop's registrations first if the
 * caller wants that, then the built-in table, and last using the caller's default. The built-in
 * rows are also handed out as views, without copying.
 */
#include "core/tables/ExtensionContentTypes.h"

#include <algorithm>

#include <QMimeDatabase>
#include <QMimeType>

#include "core/tables/NameTableRows.h"

namespace {

// Changes A to Z only, whatever the locale, to match the lower-case table: ".HTML" finds ".html".
QString AsciiLower(const QString& aText) {
    QString lower = aText;
    for (QChar& c : lower) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
    return lower;
}

// The desktop's media type for the extension, or empty when it has none.
QString SystemContentType(const QString& aExt) {
    // Only a bare extension is matched, so the text cannot reach another file name pattern.
    if (aExt.size() < 2 || !aExt.startsWith(u'.') || aExt.contains(u'/') || aExt.contains(QChar(0))) {
        return {};
    }
    // Qt matches whole file names, so ".png" is asked as "file.png".
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("file") + aExt);
    return types.isEmpty() ? QString() : types.first().name();
}

} // namespace

std::span<const TExtensionContentType> BuiltInTopLevelTypeExtensions(QStringView aType) {
    const auto& rows = NameTableRows::TopLevelTypeExtensions;
    const auto first =
        std::find_if(rows.begin(), rows.end(), [aType](const auto& row) { return row.ContentType == aType; });
    // This relies on the rows of one type standing together, as the run ends at the first other
    // type. For an unknown type both ends are rows.end(), and the span is empty.
    const auto last =
        std::find_if(first, rows.end(), [aType](const auto& row) { return row.ContentType != aType; });
    return {first, last};
}

std::span<const TExtensionContentType> BuiltInExtensionContentTypes() {
    return NameTableRows::ExtensionContentTypes;
}

QString ExtToContentType(const QString& aExt, const QString& aDefault, TSystemFileTypes aSystem) {
    if (aSystem == TSystemFileTypes::Consult) {
        const QString registered = SystemContentType(aExt);
        if (!registered.isEmpty()) {
            return registered;
        }
    }
    const auto rows = BuiltInExtensionContentTypes();
    const qsizetype row = SortedNameTable::FindSorted(
        qsizetype(rows.size()), [rows](qsizetype i) { return rows[i].Extension; }, AsciiLower(aExt));
    return row < 0 ? aDefault : SortedNameTable::NameOf(rows[row].ContentType);
}
