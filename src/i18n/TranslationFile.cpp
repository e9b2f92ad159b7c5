#include "i18n/TranslationFile.h"

#include <limits>

#include <QFile>

#include "core/text/SystemHelpers.h"
#include "i18n/Translations.h"

namespace {

[[nodiscard]] bool IsTrimmed(QChar aChar) {
    return aChar.unicode() <= 32;
}

[[nodiscard]] QStringView TrimControls(QStringView aText) {
    qsizetype start = 0;
    qsizetype end = aText.size();
    while (start < end && IsTrimmed(aText[start]))
        ++start;
    while (end > start && IsTrimmed(aText[end - 1]))
        --end;
    return aText.sliced(start, end - start);
}

[[nodiscard]] bool IsAsciiDigit(QChar aChar) {
    return aChar >= u'0' && aChar <= u'9';
}

// One optional sign followed by decimal digits; the sign alone also counts.
[[nodiscard]] bool IsNumberKey(QStringView aKey) {
    qsizetype i = 0;
    if (!aKey.isEmpty() && (aKey[0] == u'+' || aKey[0] == u'-'))
        i = 1;
    for (; i < aKey.size(); ++i) {
        if (!IsAsciiDigit(aKey[i]))
            return false;
    }
    return !aKey.isEmpty();
}

void ApplyLine(QStringView aLine, TTranslations& aTarget) {
    const qsizetype equals = aLine.indexOf(u'=');
    if (equals < 0)
        return;
    const QStringView key = TrimControls(aLine.first(equals));
    const QString value = TrimControls(aLine.sliced(equals + 1)).toString();
    if (key.compare(u"langname", Qt::CaseInsensitive) == 0) {
        aTarget.SetLangName(value);
    } else if (key.compare(u"langcode", Qt::CaseInsensitive) == 0) {
        aTarget.SetLangCode(ParseTranslationInteger(value));
    } else if (key.compare(u"langsubcode", Qt::CaseInsensitive) == 0) {
        aTarget.SetLangSubCode(ParseTranslationInteger(value));
    } else if (IsNumberKey(key)) {
        const int32_t number = ParseTranslationInteger(key);
        if (number >= 1 && number <= TranslationItemCount)
            aTarget.SetItem(number - 1, value);
    }
}

// A text of a file stands on one line: a line break inside it would end the text early and let
// the rest be read back as a line of its own.
[[nodiscard]] QString OneLine(QString aText) {
    aText.replace(u'\r', u' ');
    aText.replace(u'\n', u' ');
    return aText;
}

} // namespace

int32_t ParseTranslationInteger(QStringView aText) {
    qsizetype i = 0;
    bool negative = false;
    if (!aText.isEmpty() && (aText[0] == u'+' || aText[0] == u'-')) {
        negative = aText[0] == u'-';
        i = 1;
    }
    if (i == aText.size())
        return 0;
    // Accumulated as a negative number so that the smallest 32-bit value fits.
    int64_t value = 0;
    for (; i < aText.size(); ++i) {
        if (!IsAsciiDigit(aText[i]))
            return 0;
        value = value * 10 - (aText[i].unicode() - u'0');
        if (value < std::numeric_limits<int32_t>::min())
            return 0;
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int32_t>::max())
            return 0;
    }
    return static_cast<int32_t>(value);
}

void ApplyTranslationData(QByteArrayView aData, TTranslations& aTarget) {
    QString text = QString::fromUtf8(aData);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.sliced(start, end - start);
        if (!line.isEmpty())
            ApplyLine(line, aTarget);
        if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
}

bool ReadTranslationFile(const QString& aFilePath, TTranslations& aTarget) {
    QFile file(aFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read one byte past the cap: a size the file system reports is not trusted (devices, growing
    // files), only what actually arrives.
    const QByteArray data = file.read(MaxTranslationFileSize + 1);
    if (data.size() > MaxTranslationFileSize || file.error() != QFileDevice::NoError)
        return false;
    ApplyTranslationData(data, aTarget);
    return true;
}

bool WriteTranslationFile(const QString& aFilePath, const TTranslations& aSource) {
    QString text;
    text.reserve(64 * 1024);
    const QString lineEnd = QStringLiteral("\r\n");
    text += QStringLiteral("langname=") + OneLine(aSource.LangName()) + lineEnd;
    text += QStringLiteral("langcode=") + QString::number(aSource.LangCode()) + lineEnd;
    text += QStringLiteral("langsubcode=") + QString::number(aSource.LangSubCode()) + lineEnd;
    for (int32_t i = 0; i < TranslationItemCount; ++i)
        text += QString::number(i + 1) + u'=' + OneLine(aSource.GetItem(i)) + lineEnd;

    return WriteFileWhole(aFilePath, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}
