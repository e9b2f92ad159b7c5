/*
 * Keeps a settings text in memory as two parallel lists, names and values, and moves it to and
 * from a file. Loading decodes the bytes, splits them into lines and trims both sides of each "=";
 * saving turns the pairs back into UTF-8 lines and hands them to WriteFileWhole in one piece. The
 * typed writers all end in WriteString, which appends, and the typed readers all go through
 * FindValue, which takes the first match. A second write of a name therefore does not change what
 * is read back while the earlier pair is still in the list.
 */
#include "core/ConfigFile.h"

#include <QFile>
#include <QStringDecoder>

#include "core/text/DateUtils.h"
#include "core/text/SystemHelpers.h"

namespace {

// Covers code 0x20 and everything below it, so tabs and NUL characters count as well as the space.
bool IsTrimmed(QChar aChar) {
    return aChar.unicode() <= 0x20;
}

// Strips control characters and spaces only, not every Unicode space (a no-break space stays).
QString TrimControls(QStringView aText) {
    qsizetype first = 0;
    qsizetype last = aText.size();
    while (first < last && IsTrimmed(aText[first])) {
        ++first;
    }
    while (last > first && IsTrimmed(aText[last - 1])) {
        --last;
    }
    return aText.mid(first, last - first).toString();
}

char16_t AsciiLower(char16_t aChar) {
    return (aChar >= u'A' && aChar <= u'Z') ? char16_t(aChar + (u'a' - u'A')) : aChar;
}

// Only ASCII letters fold; every other character must match exactly.
bool SameTextAscii(QStringView aLeft, QStringView aRight) {
    if (aLeft.size() != aRight.size()) {
        return false;
    }
    for (qsizetype i = 0; i < aLeft.size(); ++i) {
        if (AsciiLower(aLeft[i].unicode()) != AsciiLower(aRight[i].unicode())) {
            return false;
        }
    }
    return true;
}

// ASCII digits only: ReadInteger subtracts '0' from the character, which would give nonsense for
// the digits of other scripts.
bool IsDigit(QChar aChar) {
    return aChar >= u'0' && aChar <= u'9';
}

bool IsHexDigit(QChar aChar) {
    return IsDigit(aChar) || (aChar >= u'A' && aChar <= u'F') || (aChar >= u'a' && aChar <= u'f');
}

// A byte-order mark decides UTF-8 or UTF-16; without one the text is the system's code page (UTF-8).
QString DecodeFileText(const QByteArray& aBytes) {
    if (aBytes.startsWith("\xEF\xBB\xBF")) {
        return QString::fromUtf8(aBytes.constData() + 3, aBytes.size() - 3);
    }
    if (aBytes.startsWith("\xFF\xFE")) {
        // The byte order is named outright because the mark itself is cut off before decoding.
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder(aBytes.sliced(2));
    }
    if (aBytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder(aBytes.sliced(2));
    }
    return QString::fromUtf8(aBytes);
}

// CR LF, a lone CR and a lone LF each end a line; a last line without an end still counts.
QList<QStringView> SplitLines(QStringView aText) {
    // The entries are views into aText, not copies, so the caller must keep that text alive while
    // it uses them.
    QList<QStringView> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < aText.size()) {
        const QChar c = aText[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(aText.mid(start, i - start));
            // CR LF is stepped over as one end; "a\r\nb" gives "a" and "b", with no empty line
            // between them.
            i += (c == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < aText.size()) {
        lines.append(aText.mid(start));
    }
    return lines;
}

bool HoldsLineBreak(const QString& aText) {
    return aText.contains(u'\r') || aText.contains(u'\n');
}

} // namespace

bool TConfigFile::LoadFromFile(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.exists()) {
        return false;
    }
    // Cleared only once the file is known to exist. A file that exists but cannot be opened
    // therefore leaves the object empty.
    FNames.clear();
    FValues.clear();
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QString text = DecodeFileText(file.readAll());
    for (const QStringView rawLine : SplitLines(text)) {
        const QString line = TrimControls(rawLine);
        // The first "=" separates, so a value may hold more of them: "a=b=c" is the name "a" with
        // the value "b=c".
        const qsizetype equals = line.indexOf(u'=');
        if (line.isEmpty() || equals < 0) {
            continue;
        }
        FNames.append(TrimControls(QStringView(line).left(equals)));
        FValues.append(TrimControls(QStringView(line).mid(equals + 1)));
    }
    return !FValues.isEmpty();
}

bool TConfigFile::SaveToFile(const QString& aFileName) const {
    if (FValues.isEmpty() || FNames.size() != FValues.size()) {
        return false;
    }
    QByteArray content;
    for (qsizetype i = 0; i < FNames.size(); ++i) {
        // A line such as "=x" loads with an empty name, which FindValue cannot look up; it is
        // dropped here.
        if (FNames[i].isEmpty()) {
            continue;
        }
        content += FNames[i].toUtf8();
        content += '=';
        content += FValues[i].toUtf8();
        content += "\r\n";
    }
    // Reached when every name was empty; returning now keeps an existing file from being replaced
    // by an empty one.
    if (content.isEmpty()) {
        return false;
    }
    return WriteFileWhole(aFileName, content);
}

void TConfigFile::WriteString(const QString& aName, const QString& aValue) {
    // "=" is refused in the name only, because loading splits at the first one. The caller gets no
    // sign that the pair was left out.
    if (HoldsLineBreak(aName) || HoldsLineBreak(aValue) || aName.contains(u'=')) {
        return;
    }
    FNames.append(aName);
    FValues.append(aValue);
}

void TConfigFile::WriteBool(const QString& aName, bool aValue) {
    WriteString(aName, aValue ? QStringLiteral("True") : QStringLiteral("False"));
}

void TConfigFile::WriteInteger(const QString& aName, int32_t aValue) {
    WriteString(aName, QString::number(aValue));
}

void TConfigFile::WriteDateTime(const QString& aName, TDateTime aValue) {
    WriteString(aName, DateTimeToHexDate(aValue));
}

QString TConfigFile::ReadString(const QString& aName, const QString& aDefValue) const {
    QString value;
    if (FindValue(aName, value) && !value.isEmpty()) {
        return value;
    }
    return aDefValue;
}

bool TConfigFile::ReadBool(const QString& aName, bool aDefValue) const {
    QString value;
    if (!FindValue(aName, value)) {
        return aDefValue;
    }
    // Just these two words convert, in any ASCII case; "1" or "yes" gives the default.
    if (SameTextAscii(value, u"true")) {
        return true;
    }
    if (SameTextAscii(value, u"false")) {
        return false;
    }
    return aDefValue;
}

int32_t TConfigFile::ReadInteger(const QString& aName, int32_t aDefValue) const {
    QString value;
    if (!FindValue(aName, value) || value.isEmpty()) {
        return aDefValue;
    }
    const QChar first = value[0];
    if (first != u'+' && first != u'-' && !IsDigit(first)) {
        return aDefValue;
    }
    const bool negative = first == u'-';
    const qsizetype digitsFrom = IsDigit(first) ? 0 : 1;
    // A sign with no digit after it is not a number.
    if (digitsFrom == value.size()) {
        return aDefValue;
    }
    // Accumulates as a magnitude so that the lowest 32-bit number, whose magnitude is one more than
    // the highest, still converts.
    const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : int64_t(INT32_MAX);
    int64_t magnitude = 0;
    for (qsizetype i = digitsFrom; i < value.size(); ++i) {
        if (!IsDigit(value[i])) {
            return aDefValue;
        }
        magnitude = magnitude * 10 + (value[i].unicode() - u'0');
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is. "-2147483648" just reaches its limit and converts; "2147483648" is one past the
        // positive limit and gives the default.
        if (magnitude > limit) {
            return aDefValue;
        }
    }
    return int32_t(negative ? -magnitude : magnitude);
}

TDateTime TConfigFile::ReadDateTime(const QString& aName, TDateTime aDefValue) const {
    QString value;
    if (!FindValue(aName, value)) {
        return aDefValue;
    }
    for (const QChar c : value) {
        // One character that is not a hex digit rejects the whole value before it reaches the
        // conversion.
        if (!IsHexDigit(c)) {
            return aDefValue;
        }
    }
    return HexDateToDateTime(value);
}

// Scans from the front and stops at the first match. A stored empty value still counts as found,
// and each reader decides what that means; aValue is empty whenever the answer is false.
bool TConfigFile::FindValue(const QString& aName, QString& aValue) const {
    aValue.clear();
    if (aName.isEmpty() || FValues.isEmpty() || FNames.size() != FValues.size()) {
        return false;
    }
    for (qsizetype i = 0; i < FNames.size(); ++i) {
        if (SameTextAscii(FNames[i], aName)) {
            aValue = FValues[i];
            return true;
        }
    }
    return false;
}
