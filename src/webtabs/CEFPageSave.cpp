/*
 * Completes the file name from the save dialog according to its filter, and writes a page's text
 * with uniform line ends through a temporary file.
 */
#include "webtabs/CEFPageSave.h"

#include <QSaveFile>

QString TCEFPageSave::FileNameFor(const QString& aFileName, int32_t aFilterIndex) {
    const auto endsWith = [&aFileName](const char* aSuffix) {
        return aFileName.endsWith(QLatin1String(aSuffix), Qt::CaseInsensitive);
    };
    switch (aFilterIndex) {
    case FilterWebPage:
        return endsWith(".htm") || endsWith(".html") ? aFileName : aFileName + QStringLiteral(".htm");
    case FilterShortcut:
        return endsWith(".url") ? aFileName : aFileName + QStringLiteral(".url");
    default:
        return QString();
    }
}

bool TCEFPageSave::WriteHTML(const QString& aFileName, const QString& aText) {
    if (aFileName.isEmpty())
        return false;
    QString text = aText;
    // Pairs go first, or the next step would turn each CR LF into two breaks. "a\r\nb\rc" becomes
    // "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A break at the end ends the last line; it starts no empty one.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QString lines;
    // Exact for text without a final break: "one\ntwo" needs 7 + 1 + 2 = 10 characters.
    lines.reserve(text.size() + text.count(QLatin1Char('\n')) + 2);
    const QList<QStringView> pieces =
        text.isEmpty() ? QList<QStringView>() : QStringView(text).split(QLatin1Char('\n'));
    for (const QStringView line : pieces) {
        lines += line;
        lines += QStringLiteral("\r\n");
    }
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = lines.toUtf8();
    // Without commit, QSaveFile discards what was written, so a short write leaves the target
    // untouched.
    return file.write(bytes) == bytes.size() && file.commit();
}
