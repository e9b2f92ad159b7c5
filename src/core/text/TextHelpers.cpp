#include "core/text/TextHelpers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t Cr = u'\r';
constexpr char16_t Lf = u'\n';

bool IsAsciiDigit(QChar aChar) {
    return aChar >= u'0' && aChar <= u'9';
}

bool IsWholeNumber(QStringView aText) {
    if (aText.isEmpty()) {
        return false;
    }
    const QChar first = aText.front();
    if (first != u'+' && first != u'-' && !IsAsciiDigit(first)) {
        return false;
    }
    for (qsizetype i = 1; i < aText.size(); ++i) {
        if (!IsAsciiDigit(aText[i])) {
            return false;
        }
    }
    return true;
}

// Reads a text that passed IsWholeNumber; false for a sign alone or a value out of range.
template <typename TInt> bool ConvertWholeNumber(QStringView aText, TInt& aValue) {
    const bool negative = aText.front() == u'-';
    const qsizetype start = IsAsciiDigit(aText.front()) ? 0 : 1;
    if (start == aText.size()) {
        return false;
    }
    // Accumulate toward the sign so that the most negative value fits.
    TInt value = 0;
    for (qsizetype i = start; i < aText.size(); ++i) {
        const TInt digit = static_cast<TInt>(aText[i].unicode() - u'0');
        if (negative) {
            if (value < (std::numeric_limits<TInt>::min() + digit) / 10) {
                return false;
            }
            value = value * 10 - digit;
        } else {
            if (value > (std::numeric_limits<TInt>::max() - digit) / 10) {
                return false;
            }
            value = value * 10 + digit;
        }
    }
    aValue = value;
    return true;
}

int32_t ClampToInt32(double aValue) {
    if (std::isnan(aValue)) {
        return 0;
    }
    if (aValue >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (aValue <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(aValue);
}

qsizetype ToIndex(int32_t aStart) {
    return aStart < 1 ? 0 : static_cast<qsizetype>(aStart) - 1;
}

int32_t ToPosition(qsizetype aIndex) {
    return aIndex < 0 ? 0 : static_cast<int32_t>(aIndex + 1);
}

bool IsForbiddenInFileName(QChar aChar) {
    if (aChar.unicode() < 32) {
        return true;
    }
    switch (aChar.unicode()) {
    case u'"':
    case u'*':
    case u'/':
    case u':':
    case u'<':
    case u'>':
    case u'?':
    case u'\\':
    case u'|':
        return true;
    default:
        return false;
    }
}

bool IsReservedDeviceName(const QString& aBaseName) {
    static const QString fixed[] = {u"CON"_s, u"PRN"_s, u"AUX"_s, u"NUL"_s};
    for (const QString& name : fixed) {
        if (aBaseName.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    if (aBaseName.size() == 4 && aBaseName[3] >= u'1' && aBaseName[3] <= u'9') {
        const QStringView stem = QStringView(aBaseName).left(3);
        return stem.compare(u"COM", Qt::CaseInsensitive) == 0 ||
               stem.compare(u"LPT", Qt::CaseInsensitive) == 0;
    }
    return false;
}

// A dangling symbolic link counts as taken: writing there would follow the link.
bool PathTaken(const QString& aPath) {
    const QFileInfo info(aPath);
    return info.exists() || info.isSymLink();
}

} // namespace

bool CharInSet(QChar aChar, const TCharSet256& aSet) {
    return aChar.unicode() < 256 && aSet.test(aChar.unicode());
}

TCharSet256 MakeCharSet(QStringView aChars) {
    TCharSet256 set;
    for (const QChar c : aChars) {
        if (c.unicode() < 256) {
            set.set(c.unicode());
        }
    }
    return set;
}

void NormalizeLineBreaksToCR(QString& aText) {
    // Built backwards in one pass, so that long documents with many breaks stay linear.
    QString reversed;
    reversed.reserve(aText.size());
    qsizetype i = aText.size() - 1;
    while (i > 0) {
        const QChar here = aText[i];
        const QChar before = aText[i - 1];
        if (here == Lf && before == Cr) {
            // The CR stays and may still pair with what precedes it.
            --i;
        } else if (here == Cr && before == Lf) {
            reversed.append(here);
            i -= 2;
        } else {
            reversed.append(here);
            --i;
        }
    }
    if (i == 0) {
        reversed.append(aText[0]);
    }
    std::reverse(reversed.begin(), reversed.end());
    aText = reversed;
}

QString RemoveCRLF(const QString& aText) {
    QString result;
    result.reserve(aText.size());
    for (const QChar c : aText) {
        if (c != Cr && c != Lf) {
            result.append(c);
        }
    }
    return result;
}

void ControlCharsToSpaces(QString& aText) {
    NormalizeLineBreaksToCR(aText);
    for (QChar& c : aText) {
        if (c == u'\t' || c == Lf || c == u'\f' || c == Cr) {
            c = u' ';
        }
    }
}

QString CollapseSpaces(const QString& aText) {
    QString result;
    result.reserve(aText.size());
    for (const QChar c : aText) {
        if (c == u' ' && !result.isEmpty() && result.back() == u' ') {
            continue;
        }
        result.append(c);
    }
    return result;
}

QString RemoveChar(const QString& aText, QChar aChar) {
    QString result = aText;
    result.remove(aChar);
    return result;
}

QString RemoveQuotes(const QString& aText) {
    if (aText.isEmpty()) {
        return aText;
    }
    const QChar first = aText.front();
    if ((first == u'"' || first == u'\'') && aText.back() == first) {
        return aText.size() < 2 ? QString() : aText.mid(1, aText.size() - 2);
    }
    return aText;
}

int32_t FindCharInSet(const TCharSet256& aSet, const QString& aText) {
    return FindCharInSetFrom(aSet, aText, 1);
}

int32_t FindCharInSetFrom(const TCharSet256& aSet, const QString& aText, int32_t aStart) {
    for (qsizetype i = ToIndex(aStart); i < aText.size(); ++i) {
        if (CharInSet(aText[i], aSet)) {
            return ToPosition(i);
        }
    }
    return 0;
}

int32_t PosOfEitherChar(QChar aA, QChar aB, const QString& aText) {
    return PosOfEitherCharFrom(aA, aB, aText, 1);
}

int32_t PosOfEitherCharFrom(QChar aA, QChar aB, const QString& aText, int32_t aStart) {
    for (qsizetype i = ToIndex(aStart); i < aText.size(); ++i) {
        if (aText[i] == aA || aText[i] == aB) {
            return ToPosition(i);
        }
    }
    return 0;
}

int32_t LastCharPos(QChar aChar, const QString& aText) {
    return ToPosition(aText.lastIndexOf(aChar));
}

void ReplaceChar(QString& aText, QChar aOld, QChar aNew) {
    aText.replace(aOld, aNew);
}

void ReplaceEitherChar(QString& aText, QChar aA, QChar aB, QChar aNew) {
    for (QChar& c : aText) {
        if (c == aA || c == aB) {
            c = aNew;
        }
    }
}

bool CharsAllInSet(const QString& aText, const TCharSet256& aSet) {
    for (const QChar c : aText) {
        if (!CharInSet(c, aSet)) {
            return false;
        }
    }
    return true;
}

int32_t CountDots(const QString& aText) {
    return static_cast<int32_t>(aText.count(u'.'));
}

int32_t BoolToInt(bool aValue) {
    return aValue ? 1 : 0;
}

bool PointerAssigned(const void* aPointer) {
    return aPointer != nullptr;
}

int32_t StrToIntOrZero(const QString& aText) {
    int32_t value = 0;
    if (!IsWholeNumber(aText) || !ConvertWholeNumber(QStringView(aText), value)) {
        return 0;
    }
    return value;
}

int64_t StrToInt64OrZero(const QString& aText) {
    int64_t value = 0;
    if (!IsWholeNumber(aText) || !ConvertWholeNumber(QStringView(aText), value)) {
        return 0;
    }
    return value;
}

bool TryStrToIntShort(const QString& aText, int32_t& aValue) {
    if (aText.size() >= 11 || !IsWholeNumber(aText)) {
        return false;
    }
    return ConvertWholeNumber(QStringView(aText), aValue);
}

bool TryDigitsToInt(const QString& aText, int32_t& aValue) {
    if (aText.isEmpty() || aText.size() > 9) {
        return false;
    }
    int32_t value = 0;
    for (const QChar c : aText) {
        if (!IsAsciiDigit(c)) {
            return false;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    aValue = value;
    return true;
}

bool StrToFloatInvariant(const QString& aText, float& aValue) {
    aValue = 0;
    // Accepted shape: an optional sign, digits with at most one ".", at least one digit.
    qsizetype i = 0;
    if (i < aText.size() && (aText[i] == u'+' || aText[i] == u'-')) {
        ++i;
    }
    bool seenDigit = false;
    bool seenDot = false;
    for (; i < aText.size(); ++i) {
        if (IsAsciiDigit(aText[i])) {
            seenDigit = true;
        } else if (aText[i] == u'.' && !seenDot) {
            seenDot = true;
        } else {
            return false;
        }
    }
    if (!seenDigit) {
        return false;
    }
    // from_chars reads "." whatever the process locale is, but takes no "+".
    const std::string ascii = aText.toStdString();
    const char* begin = ascii.data() + (ascii.front() == '+' ? 1 : 0);
    const char* end = ascii.data() + ascii.size();
    float value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return false;
    }
    aValue = value;
    return true;
}

int32_t RoundFloat(float aValue) {
    if (aValue == 0.0f) {
        return 0;
    }
    // The half is added in single precision on purpose: stored sizes were rounded that way.
    const float shifted = aValue > 0.0f ? aValue + 0.5f : aValue - 0.5f;
    return ClampToInt32(std::trunc(static_cast<double>(shifted)));
}

int32_t TruncFloat(float aValue) {
    if (aValue == 0.0f) {
        return 0;
    }
    return ClampToInt32(std::trunc(static_cast<double>(aValue)));
}

int32_t CountSetBits(uint32_t aValue) {
    return std::popcount(aValue);
}

QString IntToZeroPaddedStr(int64_t aValue, int32_t aWidth) {
    const bool negative = aValue < 0;
    // The magnitude as unsigned, so that the most negative value has one too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(aValue) : static_cast<uint64_t>(aValue);
    QString digits = QString::number(magnitude);
    const qsizetype wanted = static_cast<qsizetype>(aWidth) - (negative ? 1 : 0);
    if (digits.size() < wanted) {
        digits.prepend(QString(wanted - digits.size(), u'0'));
    }
    return negative ? u'-' + digits : digits;
}

QString StripLastExtension(const QString& aFileName) {
    const qsizetype dot = aFileName.lastIndexOf(u'.');
    return dot < 0 ? aFileName : aFileName.left(dot);
}

bool IsUnsafeArchivePath(const QString& aPath) {
    return aPath.isEmpty() || aPath.startsWith(u'/') || aPath.contains(u'\\') || aPath.contains(u':') ||
           aPath.contains(QChar(0)) || aPath.split(u'/').contains(QStringLiteral(".."));
}

QString SanitizeFileName(const QString& aFileName) {
    QString result;
    result.reserve(aFileName.size());
    for (const QChar c : aFileName) {
        if (!IsForbiddenInFileName(c)) {
            result.append(c);
        }
    }
    // "." and ".." would name a folder rather than a file.
    if (result == u"." || result == u"..") {
        return QString();
    }
    if (IsReservedDeviceName(StripLastExtension(result))) {
        return QString();
    }
    return result;
}

QString UniqueFileName(const QString& aFullFileName) {
    if (!PathTaken(aFullFileName)) {
        return aFullFileName;
    }
    const qsizetype nameStart = aFullFileName.lastIndexOf(u'/') + 1;
    qsizetype dot = aFullFileName.lastIndexOf(u'.');
    if (dot < nameStart) {
        dot = aFullFileName.size();
    }
    const QString stem = aFullFileName.left(dot);
    const QString extension = aFullFileName.mid(dot);
    for (int32_t n = 1;; ++n) {
        QString candidate = stem + u" ("_s + QString::number(n) + u')' + extension;
        if (!PathTaken(candidate)) {
            return candidate;
        }
        if (n == std::numeric_limits<int32_t>::max()) {
            return QString();
        }
    }
}

bool IsSubdomainOf(const QString& aDomain, const QString& aHost) {
    if (aHost.count(u'.') <= aDomain.count(u'.')) {
        return false;
    }
    const qsizetype tail = aDomain.size() + 1;
    if (aHost.size() < tail) {
        return false;
    }
    const QStringView end = QStringView(aHost).right(tail);
    return end.front() == u'.' && end.mid(1).compare(aDomain, Qt::CaseInsensitive) == 0;
}

QString StripIRCFormatting(const QString& aText) {
    enum class TState { Text, Foreground, AfterComma, Background };
    constexpr char16_t ColourCode = 3;
    // Most chat lines carry no codes: they are handed back shared, not copied.
    if (std::none_of(aText.begin(), aText.end(), [](QChar aChar) { return aChar.unicode() < 32; }))
        return aText;
    TState state = TState::Text;
    int digits = 0;
    QString result;
    result.reserve(aText.size());
    for (const QChar c : aText) {
        if (c == ColourCode) {
            state = TState::Foreground;
            digits = 0;
            continue;
        }
        switch (state) {
        case TState::Foreground:
        case TState::Background:
            if (IsAsciiDigit(c) && digits < 2) {
                ++digits;
                continue;
            }
            if (state == TState::Foreground && c == u',') {
                state = TState::AfterComma;
                continue;
            }
            break;
        case TState::AfterComma:
            if (IsAsciiDigit(c)) {
                state = TState::Background;
                digits = 1;
                continue;
            }
            break;
        case TState::Text:
            break;
        }
        // The character ends any colour sequence and is kept when it is printable.
        state = TState::Text;
        if (c.unicode() >= 32) {
            result.append(c);
        }
    }
    return result;
}
