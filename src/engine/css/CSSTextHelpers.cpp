/*
 * Searches, replaces, trims and decodes CSS text. The escape-aware searches share one forward scan
 * that steps over an escape as a unit; its 0-based index becomes the 1-based answer through ToPos.
 * Helpers that must also respect strings and url groups feed each character outside escapes to a
 * small state machine, in order from the start of the text. Comment removal keeps its own quote
 * state, as it also closes strings at line breaks. No state outlives a call.
 */
#include "engine/css/CSSTextHelpers.h"

#include <QtGlobal>

#include "core/EngineMessagePacking.h"
#include "core/text/TextHelpers.h"

namespace {

bool IsHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// Expects a character that IsHexDigit accepts. Setting bit 0x20 folds upper case onto lower, so F
// (0x46) becomes f (0x66) and gives 5 + 10 = 15.
int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u <= '9')
        return u - '0';
    return (u | 0x20) - 'a' + 10;
}

} // namespace

qsizetype CSSEscapeLength(QStringView aText, qsizetype aIndex) {
    const qsizetype size = aText.size();
    qsizetype digits = 0;
    // An escape takes six digits at most: in \0000411 the last 1 is ordinary text.
    while (digits < 6 && aIndex + 1 + digits < size && IsHexDigit(aText[aIndex + 1 + digits]))
        ++digits;
    // The result is never below 1, even for a lone backslash at the end, so loops that add it
    // always move forward.
    if (digits == 0)
        return aIndex + 1 < size ? 2 : 1;
    qsizetype length = 1 + digits;
    // For "\41 B" the length is 4: backslash, two digits and one space. A second space would be
    // ordinary text.
    if (aIndex + length < size && aText[aIndex + length] == u' ')
        ++length;
    return length;
}

namespace {

// Calls aVisit(index) for every character outside escapes; stops when it answers true.
template <class TVisit> qsizetype ScanOutsideEscapes(QStringView aText, qsizetype aFrom, TVisit&& aVisit) {
    // aFrom must not point inside an escape, or the tail of the escape would be read as ordinary
    // text. A negative start counts as 0, so a 1-based start of 0 works like 1.
    qsizetype i = qMax<qsizetype>(aFrom, 0);
    while (i < aText.size()) {
        if (aText[i] == u'\\') {
            i += CSSEscapeLength(aText, i);
            continue;
        }
        if (aVisit(i))
            return i;
        ++i;
    }
    return -1;
}

int32_t ToPos(qsizetype aIndex) {
    return aIndex < 0 ? 0 : static_cast<int32_t>(aIndex + 1);
}

} // namespace

int32_t CSSCharPos(QChar c, QStringView aText) {
    return CSSCharPosFrom(c, aText, 1);
}

int32_t CSSCharPosFrom(QChar c, QStringView aText, int32_t aStart) {
    return ToPos(ScanOutsideEscapes(aText, aStart - 1, [&](qsizetype i) { return aText[i] == c; }));
}

int32_t CSSCharPos2From(QChar c1, QChar c2, QStringView aText, int32_t aStart) {
    return ToPos(
        ScanOutsideEscapes(aText, aStart - 1, [&](qsizetype i) { return aText[i] == c1 || aText[i] == c2; }));
}

int32_t CSSLastCharPos3(QChar c1, QChar c2, QChar c3, QStringView aText) {
    qsizetype last = -1;
    // The visitor answers false to keep the scan running to the end. The last match is sought
    // forwards because an escape can only be recognised from its backslash; read backwards, the x
    // in \x would look like ordinary text.
    static_cast<void>(ScanOutsideEscapes(aText, 0, [&](qsizetype i) {
        if (aText[i] == c1 || aText[i] == c2 || aText[i] == c3)
            last = i;
        return false;
    }));
    return ToPos(last);
}

int32_t CSSLastCharPos(QChar c, QStringView aText) {
    return CSSLastCharPos3(c, c, c, aText);
}

int32_t CSSLastCharPos2(QChar c1, QChar c2, QStringView aText) {
    return CSSLastCharPos3(c1, c2, c2, aText);
}

int32_t CSSTextPos(QStringView aSub, QStringView aText) {
    if (aSub.isEmpty() || aText.isEmpty() || aSub.size() > aText.size())
        return 0;
    qsizetype matched = 0;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < aText.size()) {
        if (aText[i] == u'\\') {
            // A match cannot continue across an escape, even when the text on both sides of it
            // would fit together.
            matched = 0;
            i += CSSEscapeLength(aText, i);
            continue;
        }
        // matched is below aSub.size() here, since a complete match returns at once, so the index
        // is in range.
        if (aText[i] == aSub[matched]) {
            if (matched == 0)
                start = i;
            if (++matched == aSub.size())
                return ToPos(start);
            ++i;
        } else if (matched > 0) {
            matched = 0; // the failed character is tried again as a first one
        } else {
            ++i;
        }
    }
    return 0;
}

QString ReplaceCSSChar(const QString& aText, QChar c, QChar aBy) {
    QString result = aText;
    // The scan reads the unchanged aText and writes to the copy. One character replaces one, so an
    // index means the same place in both.
    static_cast<void>(ScanOutsideEscapes(aText, 0, [&](qsizetype i) {
        if (aText[i] == c)
            result[i] = aBy;
        return false;
    }));
    return result;
}

namespace {

// The state of a scan through strings and url groups; Step answers whether the character at
// aIndex (outside escapes) lies outside both.
class TStringScan {
public:
    // Must be called once for each character outside escapes, in order, because each call updates
    // the state the next one relies on. The quotes that open and close a string answer false, as
    // does the ) that ends a url group; the u that starts the group still answers true.
    [[nodiscard]] bool Step(QStringView aText, qsizetype aIndex) {
        const QChar ch = aText[aIndex];
        // Tested before the quotes, so the apostrophe in url(it's.png) opens no string.
        if (FInUrl) {
            FInUrl = ch != u')';
        } else if (ch == u'"' && !FInSingle) {
            FInDouble = !FInDouble;
        } else if (ch == u'\'' && !FInDouble) {
            FInSingle = !FInSingle;
        } else if (!FInDouble && !FInSingle) {
            if ((ch == u'u' || ch == u'U') && StartsTextAscii(aText.mid(aIndex), u"url("))
                FInUrl = true;
            return true;
        }
        return false;
    }
    [[nodiscard]] bool InString() const { return FInDouble || FInSingle; }

private:
    bool FInDouble = false;
    bool FInSingle = false;
    bool FInUrl = false;
};

} // namespace

std::vector<qsizetype> CSSCharIndexesOutsideStrings(QStringView aText, QChar c) {
    std::vector<qsizetype> indexes;
    TStringScan scan;
    static_cast<void>(ScanOutsideEscapes(aText, 0, [&](qsizetype i) {
        // Step has to stay on the left of the &&, so that it runs for every visited character and
        // not just for matches. For a comma in a,"b,c",url(d,e) the indexes are 1 and 7.
        if (scan.Step(aText, i) && aText[i] == c)
            indexes.push_back(i);
        return false;
    }));
    return indexes;
}

QString CollapseSpacesOutsideStrings(const QString& aText) {
    if (!aText.contains(u"  "))
        return aText; // shared, not copied
    QString result;
    result.reserve(aText.size());
    TStringScan scan;
    qsizetype i = 0;
    while (i < aText.size()) {
        if (aText[i] == u'\\') {
            const qsizetype length = CSSEscapeLength(aText, i);
            // The escape is copied whole and never shown to the scan, so an escaped quote neither
            // opens nor closes a string.
            result.append(QStringView(aText).mid(i, length));
            i += length;
            continue;
        }
        const QChar ch = aText[i++];
        const bool wasInString = scan.InString();
        // i already stands on the next character, hence i - 1. The step comes before the test that
        // may drop a space, so the scan sees dropped characters too.
        static_cast<void>(scan.Step(aText, i - 1));
        if (ch == u' ' && !wasInString && !result.isEmpty() && result.back() == u' ')
            continue;
        result.append(ch);
    }
    return result;
}

QString ReplaceCSSCharOutsideStrings(const QString& aText, QChar c, QChar aBy) {
    QString result = aText;
    for (const qsizetype i : CSSCharIndexesOutsideStrings(aText, c))
        result[i] = aBy;
    return result;
}

QString UnescapeCSSHex(QStringView aText) {
    if (!aText.contains(u'\\'))
        return aText.toString();
    QString result;
    result.reserve(aText.size());
    qsizetype i = 0;
    while (i < aText.size()) {
        if (aText[i] != u'\\') {
            result.append(aText[i++]);
            continue;
        }
        const qsizetype length = CSSEscapeLength(aText, i);
        // Length 1 occurs only for a backslash at the very end; past this point aText[i + 1]
        // exists.
        if (length == 1) {
            ++i;
            continue;
        }
        if (!IsHexDigit(aText[i + 1])) {
            result.append(aText[i + 1]);
            i += 2;
            continue;
        }
        // For \41 the value goes from 4 to 4 * 16 + 1 = 65, the letter A. Six digits reach
        // 0xFFFFFF at most, so the shift cannot overflow. The loop stops at the space that may end
        // the escape, and the final step over length skips it.
        char32_t value = 0;
        for (qsizetype k = i + 1; k < i + length && IsHexDigit(aText[k]); ++k)
            value = (value << 4) | static_cast<char32_t>(HexValue(aText[k]));
        // No NUL, lone surrogate or code beyond Unicode ever reaches the text.
        if (value == 0 || QChar::isSurrogate(value) || value > QChar::LastValidCodePoint)
            value = QChar::ReplacementCharacter;
        // A QChar holds 16 bits, so a code above U+FFFF takes two of them: 1F600 becomes D83D and
        // DE00.
        if (QChar::requiresSurrogates(value)) {
            result.append(QChar(QChar::highSurrogate(value)));
            result.append(QChar(QChar::lowSurrogate(value)));
        } else {
            result.append(QChar(static_cast<char16_t>(value)));
        }
        i += length;
    }
    return result;
}

namespace {

bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == u'\f';
}

} // namespace

// Appends to whatever aOut already holds. quote is the mark of the open string, or null outside
// one; it decides whether a slash and star open a comment and whether a line break ends a string.
void AppendWithoutCSSComments(const QString& aText, QString& aOut) {
    QChar quote;
    qsizetype i = 0;
    const qsizetype size = aText.size();
    aOut.reserve(aOut.size() + size);
    while (i < size) {
        const QChar ch = aText[i];
        if (ch == u'\\') {
            // Inside a string an escaped line break continues the string on the next line.
            if (!quote.isNull() && i + 1 < size && IsLineBreak(aText[i + 1])) {
                i += 2;
                continue;
            }
            const qsizetype length = CSSEscapeLength(aText, i);
            aOut.append(QStringView(aText).mid(i, length));
            i += length;
            continue;
        }
        if (quote.isNull() && ch == u'/' && i + 1 < size && aText[i + 1] == u'*') {
            // The search starts behind the opening pair, so the star of that pair cannot double as
            // the start of the closing one.
            const qsizetype end = aText.indexOf(u"*/", i + 2);
            if (end < 0)
                return;
            i = end + 2;
            continue;
        }
        if (!quote.isNull() && IsLineBreak(ch)) {
            // A string never spans lines: one left open ends at the line break, instead of taking
            // in the rules that follow.
            aOut.append(quote);
            // The added quote goes out before the line break, which is then appended below like
            // any other character.
            quote = QChar();
        } else if (ch == quote) {
            quote = QChar();
        } else if (quote.isNull() && (ch == u'"' || ch == u'\'')) {
            quote = ch;
        }
        aOut.append(ch);
        ++i;
    }
}

QString StripCSSComments(const QString& aText) {
    QString text = aText;
    // The order matters: strings are closed at line breaks, so the breaks must survive until the
    // comments are gone. Only then may control characters become spaces.
    NormalizeLineBreaksToCR(text);
    QString result;
    AppendWithoutCSSComments(text, result);
    ControlCharsToSpaces(result);
    return result;
}

QString ExpandTabs(const QString& aText) {
    QString result = aText;
    result.replace(u'\t', QStringLiteral("        "));
    return result;
}

bool IsQuoted(const QString& aText) {
    if (aText.isEmpty())
        return false;
    const QChar first = aText.front();
    return (first == u'"' || first == u'\'') && aText.back() == first;
}

// Empty text answers false, and a form feed does not count as white space here.
bool IsWhiteSpaceOnly(const QString& aText) {
    if (aText.isEmpty())
        return false;
    for (const QChar c : aText)
        if (c != u'\t' && c != u'\n' && c != u'\r' && c != u' ')
            return false;
    return true;
}

bool EndsWithSpace(const QString& aText) {
    return !aText.isEmpty() && aText.back() == u' ';
}

bool EndsWithNoBreakChar(const QString& aText) {
    return !aText.isEmpty() && !IsWordBreakChar(aText.back());
}

// aStart is 1-based; values below 1 count as 1, and a start past the end answers 0. Escapes get no
// special treatment.
int32_t FindWhiteSpace(const QString& aText, int32_t aStart) {
    for (qsizetype i = qMax(aStart, 1) - 1; i < aText.size(); ++i) {
        const QChar c = aText[i];
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u' ')
            return ToPos(i);
    }
    return 0;
}

int32_t LastCharIndex(QChar c, const QString& aText) {
    return ToPos(aText.lastIndexOf(c));
}

int32_t LastIndexOfEither(QChar c1, QChar c2, const QString& aText) {
    // A missing character gives 0, which loses to any real position.
    return qMax(LastCharIndex(c1, aText), LastCharIndex(c2, aText));
}

int32_t CountChar(QChar c, const QString& aText) {
    return static_cast<int32_t>(aText.count(c));
}

int32_t CountChar2(QChar c1, QChar c2, const QString& aText) {
    // Equal characters are counted once: for a and a in "aba" the result is 2, not 4.
    return CountChar(c1, aText) + (c1 == c2 ? 0 : CountChar(c2, aText));
}

// The result points into the caller's text, which must outlive it. When nothing lies above U+0020,
// first ends one past last and the length comes to 0.
QStringView TrimControl(QStringView aText) {
    qsizetype first = 0;
    qsizetype last = aText.size() - 1;
    while (first <= last && aText[first].unicode() <= 0x20)
        ++first;
    while (last >= first && aText[last].unicode() <= 0x20)
        --last;
    return aText.mid(first, last - first + 1);
}

QString TrimControl(const QString& aText) {
    const QStringView trimmed = TrimControl(QStringView(aText));
    return trimmed.size() == aText.size() ? aText : trimmed.toString();
}

QString AsciiLower(const QString& aText) {
    qsizetype i = 0;
    // Finds the first capital, so that text without one needs no copy; otherwise the lowering
    // below starts at that position.
    while (i < aText.size() && !(aText[i].unicode() >= 'A' && aText[i].unicode() <= 'Z'))
        ++i;
    if (i == aText.size())
        return aText; // shared, not copied
    QString result = aText;
    for (; i < result.size(); ++i)
        if (result[i].unicode() >= 'A' && result[i].unicode() <= 'Z')
            result[i] = QChar(static_cast<char16_t>(result[i].unicode() + 32));
    return result;
}

// Only A to Z are folded, whatever the locale, so a look-alike such as the Kelvin sign never
// equals k.
bool SameTextAscii(QStringView aA, QStringView aB) {
    if (aA.size() != aB.size())
        return false;
    for (qsizetype i = 0; i < aA.size(); ++i) {
        char16_t a = aA[i].unicode();
        char16_t b = aB[i].unicode();
        if (a >= 'A' && a <= 'Z')
            a += 32;
        if (b >= 'A' && b <= 'Z')
            b += 32;
        if (a != b)
            return false;
    }
    return true;
}

bool StartsTextAscii(QStringView aText, QStringView aPrefix) {
    return aText.size() >= aPrefix.size() && SameTextAscii(aText.left(aPrefix.size()), aPrefix);
}
