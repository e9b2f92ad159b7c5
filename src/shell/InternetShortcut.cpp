/*
 * Reads and writes the address of a shortcut file line by line, without an INI parser, so that
 * lines it does not know survive a save. ReadLines splits the file for both directions, and
 * SectionName and NamedValue recognise the two kinds of line that matter. No state is kept between
 * calls.
 */
#include "shell/InternetShortcut.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

constexpr QStringView Section = u"InternetShortcut";
constexpr QStringView ValueName = u"URL";
// Shortcut files seldom reach a few hundred bytes; a bigger one is not a shortcut.
constexpr qint64 MaxFileSize = 1024 * 1024;

// The section name of a "[name]" line, else nothing.
bool SectionName(QStringView aLine, QStringView& aName) {
    const QStringView line = aLine.trimmed();
    if (line.size() < 2 || !line.startsWith(u'[') || !line.endsWith(u']'))
        return false;
    // "[ InternetShortcut ]" gives "InternetShortcut"; "[]" gives an empty name, which still
    // counts as a section line and so ends the section before it.
    aName = line.mid(1, line.size() - 2).trimmed();
    return true;
}

// The value of a "name=value" line when the name is aName, else nothing.
bool NamedValue(QStringView aLine, QStringView aName, QString& aValue) {
    // The first equals sign splits the line, so an address may hold more of them: "URL=a?b=c"
    // gives "a?b=c". A line starting with one has no name and is refused.
    const qsizetype equals = aLine.indexOf(u'=');
    if (equals <= 0 || aLine.left(equals).trimmed().compare(aName, Qt::CaseInsensitive) != 0)
        return false;
    aValue = aLine.mid(equals + 1).trimmed().toString();
    return true;
}

bool ReadLines(const QString& aFileName, QStringList& aLines) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return false;
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark left in place would keep the first line from starting with "[".
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    aLines = text.split(u'\n');
    // Text ending in a line break splits into one empty string too many; without this, each save
    // would add an empty line.
    if (!aLines.isEmpty() && aLines.constLast().isEmpty())
        aLines.removeLast();
    return true;
}

} // namespace

bool TInternetShortcut::Read(const QString& aFileName, QString& aURL) {
    aURL.clear();
    if (aFileName.isEmpty() || !QFileInfo(aFileName).isFile())
        return false;
    QStringList lines;
    if (!ReadLines(aFileName, lines))
        return false;
    bool inSection = false;
    for (const QString& line : lines) {
        QStringView name;
        if (SectionName(line, name)) {
            inSection = name.compare(Section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        // The first value of that name counts, as Windows reads these files.
        if (inSection && NamedValue(line, ValueName, value)) {
            aURL = value;
            // An empty value ends the search too; a later one is not tried.
            return !aURL.isEmpty();
        }
    }
    return false;
}

bool TInternetShortcut::Save(const QString& aFileName, const QString& aURL) {
    if (aFileName.isEmpty() || aURL.trimmed().isEmpty() || aURL.contains(u'\r') || aURL.contains(u'\n'))
        return false;
    QStringList lines;
    // An existing file that cannot be read, or is too big, is refused rather than overwritten.
    if (QFileInfo::exists(aFileName) && !ReadLines(aFileName, lines))
        return false;
    const QString newLine = ValueName.toString() + u'=' + aURL.trimmed();
    qsizetype sectionStart = -1;
    qsizetype valueLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView name;
        if (SectionName(lines.at(i), name)) {
            // The next section line of whatever name ends the search, so a URL value of another
            // section is not replaced.
            if (sectionStart >= 0)
                break;
            if (name.compare(Section, Qt::CaseInsensitive) == 0)
                sectionStart = i;
            continue;
        }
        QString value;
        if (sectionStart >= 0 && valueLine < 0 && NamedValue(lines.at(i), ValueName, value))
            valueLine = i;
    }
    if (valueLine >= 0) {
        lines[valueLine] = newLine;
    } else if (sectionStart >= 0) {
        // Directly below the section line, the new value is sure to belong to that section.
        lines.insert(sectionStart + 1, newLine);
    } else {
        lines.append(u'[' + Section.toString() + u']');
        lines.append(newLine);
    }
    // QSaveFile writes to a temporary file that replaces the target at commit; returning without
    // commit drops it.
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}
