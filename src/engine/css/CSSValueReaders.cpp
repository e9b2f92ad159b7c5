/*
 * Turns the text of single CSS values into kinds, unit codes, numbers and addresses. A refused
 * value shows as false or as a code or kind of 0, so callers have to test the result before using
 * the outputs. ExtractImportant cuts the flag off the text and therefore has to run before a
 * reader that expects the bare value, such as IsInherit, which compares the whole text.
 * CutFrontToken serves lists of values by taking one token at a time off the front of the text it
 * is given.
 */
#include "engine/css/CSSValueReaders.h"

#include <cmath>

#include <QStringList>

#include "core/URI.h"
#include "core/text/TextHelpers.h"
#include "engine/css/CSSKeywordMappers.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"

namespace {

// Numbers this close to 0 count as zero, which is accepted without a unit in strict mode too.
constexpr float kTolerance = 0.015f;

// Tells which axis a word can serve: Vert and Horz fix it, Length and Center fit either, and
// Unknown is no part of a position.
enum class TPositionClass { Unknown, Length, Vert, Horz, Center };

struct TPositionWord {
    TPositionClass Class = TPositionClass::Unknown;
    float Value = 0;
    uint8_t Code = 0;
};

// False when the word is a number without unit that the mode refuses.
bool ClassifyPositionWord(const QString& aWord, bool aLooseMode, TPositionWord& aResult) {
    // Reset first, because an unknown word also returns true and is recognised only by its Class
    // still being Unknown.
    aResult = TPositionWord();
    uint8_t code = 0;
    float value = 0;
    StrToLength(aWord, code, value);
    if (code != UnitCode::None) {
        // A bare 0 passes in both modes, a bare 10 only in loose mode.
        if (code == UnitCode::Number && std::fabs(value) > kTolerance && !aLooseMode)
            return false;
        aResult = {TPositionClass::Length, value, code};
        return true;
    }
    const uint8_t horz = StrToHorzPosition(aWord);
    if (horz == 51 || horz == 53) {
        aResult = {TPositionClass::Horz, PositionKeywordToPercent(horz), UnitCode::Percent};
        return true;
    }
    if (horz == 52) {
        aResult = {TPositionClass::Center, 50, UnitCode::Percent};
        return true;
    }
    const uint8_t vert = StrToVertPosition(aWord);
    if (vert == 56 || vert == 54)
        aResult = {TPositionClass::Vert, PositionKeywordToPercent(vert), UnitCode::Percent};
    return true;
}

// The index of the last "!" outside quoted strings and parentheses; -1 when there is none. A "!"
// inside "Hi!" or url(a!b.png) belongs to the value.
qsizetype LastBangOutsideGroups(QStringView aValue) {
    qsizetype last = -1;
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < aValue.size(); ++i) {
        const QChar c = aValue[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // A stray ) must not take the depth below 0, or the flag in "red) !important" would no
            // longer stand at depth 0 and would be missed.
            depth = qMax(depth - 1, 0);
        } else if (c == u'!' && depth == 0) {
            last = i;
        }
    }
    return last;
}

// Whether text follows the ")" that closes a url group, given the group's text after "url(": the
// first ")" of an unquoted address, the one after the closing quote of a quoted one. Such a value
// is no image, and the address must not take in what follows it.
bool HasTextAfterUrlGroup(QStringView aInner) {
    const QStringView inner = TrimControl(aInner);
    if (inner.startsWith(u'"') || inner.startsWith(u'\'')) {
        // The search starts at position 2, just behind the opening quote. The 1-based position
        // found is also the 0-based index right after the closing quote, which is where the slice
        // below begins.
        const int32_t quote = CSSCharPosFrom(inner.front(), inner, 2);
        if (quote == 0)
            return false; // never closed: the rest is the address
        const QStringView rest = TrimControl(inner.sliced(quote));
        return !rest.isEmpty() && rest != u")";
    }
    const int32_t close = CSSCharPos(u')', inner);
    // For "a.png) x" close is 6 and the size 8, so text follows. Without a ) close is 0 and the
    // address simply runs to the end.
    return close > 0 && close < inner.size();
}

} // namespace

// "red ! important" becomes "red" and answers true, since spaces around the bang are trimmed. On
// false aValue is unchanged, and only aInvalid tells a plain value from a broken flag.
bool ExtractImportant(QString& aValue, bool& aInvalid) {
    aInvalid = false;
    const qsizetype bang = LastBangOutsideGroups(aValue);
    if (bang < 0)
        return false;
    const QStringView before = TrimControl(QStringView(aValue).left(bang));
    // A misspelt flag, text after it, or a flag with no value makes the declaration invalid.
    if (!SameTextAscii(TrimControl(QStringView(aValue).mid(bang + 1)), u"important") || before.isEmpty()) {
        aInvalid = true;
        return false;
    }
    aValue = before.toString();
    return true;
}

bool IsInherit(const QString& aValue) {
    return SameTextAscii(aValue, u"inherit");
}

QString ResolveCSSURI(const QString& aText, const TURI* aBaseURI) {
    TURI uri;
    uri.SetURI(aText);
    uri.MergeBaseURI(aBaseURI);
    return uri.URI(TUserInfo::Included);
}

// aKind stays 0 for anything but none or a url with an address, so an empty url() is refused.
// aValue is trimmed in place even then.
void ParseCSSImageValue(QString& aValue, QString& aAddress, uint8_t& aKind) {
    aValue = aValue.trimmed();
    aAddress.clear();
    aKind = 0;
    if (SameTextAscii(aValue, u"none")) {
        aKind = 1;
        return;
    }
    if (!StartsTextAscii(aValue, u"url("))
        return;
    QString address = aValue.mid(4);
    if (HasTextAfterUrlGroup(address))
        return;
    // The closing ) is optional: url(a.png and url(a.png) give the same address.
    if (address.endsWith(u')'))
        address.chop(1);
    // Trimming comes first, so that the quotes in url( "a.png" ) stand at the two ends of the
    // text.
    address = RemoveQuotes(address.trimmed());
    if (!address.isEmpty()) {
        aAddress = address;
        aKind = 2;
    }
}

bool ParseBackgroundPosition(const QString& aText, TBackgroundPosition& aPosition, bool aLooseMode,
                             int32_t& aTaken) {
    // Splitting empty text still yields one empty word, so words[0] exists. Two spaces in a row
    // yield an empty word between them.
    const QStringList words = aText.split(u' ');
    const QString& firstText = words[0];
    // Counts the characters used, with the space after each word, so a caller can cut them off:
    // "left top red" gives 4 + 1 + 3 + 1 = 9, the index of "red". A single word also counts one
    // for a space, so the result can exceed the text size by 1.
    aTaken = static_cast<int32_t>(firstText.size() + 1);
    TPositionWord first;
    // On refusal aPosition keeps its old values, while aTaken has already been set.
    if (!ClassifyPositionWord(firstText, aLooseMode, first) || first.Class == TPositionClass::Unknown)
        return false;
    TPositionWord second;
    if (words.size() > 1) {
        if (!ClassifyPositionWord(words[1], aLooseMode, second))
            return false;
        if (second.Class != TPositionClass::Unknown)
            aTaken += static_cast<int32_t>(words[1].size() + (words.size() > 2 ? 1 : 0));
    }
    const TPositionWord middle {TPositionClass::Center, 50, UnitCode::Percent};
    const TPositionWord* across = &first;
    const TPositionWord* down = &middle;
    using C = TPositionClass;
    // across and down are chosen from the classes, since keywords may come in either order. When
    // both words name the same axis, the first one wins and the other axis is centred.
    switch (second.Class) {
    case C::Unknown:
        // Only the first word counts here: "top" is centred across, while "20px" goes across and
        // is centred down.
        if (first.Class == C::Vert || first.Class == C::Center) {
            across = &middle;
            down = &first;
        }
        break;
    case C::Length:
    case C::Vert:
        // A vertical keyword claims the down axis, so in "top 20px" the length goes across.
        // Otherwise the first word is across and the second down, as in "10px 20px".
        if (first.Class == C::Vert) {
            across = second.Class == C::Vert ? &middle : &second;
            down = &first;
        } else {
            down = &second;
        }
        break;
    case C::Horz:
        if (first.Class == C::Horz) {
            down = &middle;
        } else {
            // "50% left" puts left across and 50% down, although the length was written first.
            across = &second;
            down = &first;
        }
        break;
    case C::Center:
        if (first.Class == C::Vert || first.Class == C::Center) {
            across = &second;
            down = &first;
        } else {
            down = &second;
        }
        break;
    }
    aPosition.ValueH = across->Value;
    aPosition.TypeH = across->Code;
    aPosition.ValueV = down->Value;
    aPosition.TypeV = down->Code;
    return true;
}

void StrToFontSize(const QString& aText, uint8_t& aCode, bool aLooseMode, float& aValue) {
    aCode = 0;
    aValue = 0;
    const QString text = aText.toLower();
    if (text.isEmpty())
        return;
    static const struct {
        const char16_t* Name;
        uint8_t Code;
    } keywords[] = {{u"xx-small", 101}, {u"x-small", 102}, {u"small", 103},
                    {u"medium", 104},   {u"large", 105},   {u"x-large", 106},
                    {u"xx-large", 107}, {u"larger", 123},  {u"smaller", 124}};
    for (const auto& keyword : keywords)
        if (text == QStringView(keyword.Name)) {
            aCode = keyword.Code;
            return;
        }
    uint8_t code = 0;
    float value = 0;
    StrToLength(text, code, value);
    if (code == UnitCode::None)
        return;
    // A number without unit passes when it is about 0, or when it is positive in loose mode; a
    // negative one is refused in both modes.
    if (code == UnitCode::Number && std::fabs(value) > kTolerance && (value < -kTolerance || !aLooseMode))
        return;
    // Negative sizes with a unit are refused as well, apart from those within the tolerance of 0.
    if (code != UnitCode::Number && value < -kTolerance)
        return;
    aCode = code;
    aValue = value;
}

uint8_t ParseContentValue(const QString& aValue, QString& aText) {
    aText.clear();
    const QString lower = aValue.toLower();
    if (lower.isEmpty())
        return 0;
    if (IsQuoted(aValue)) {
        aText = RemoveQuotes(aValue);
        return 3;
    }
    // Takes the text from aStart up to the last ), or to the end when no ) follows.
    const auto inner = [&](qsizetype aStart, const QString& aFrom) {
        const qsizetype close = aFrom.lastIndexOf(u')');
        return close >= aStart ? aFrom.mid(aStart, close - aStart) : aFrom.mid(aStart);
    };
    if (lower.startsWith(u"url(")) {
        aText = RemoveQuotes(inner(4, aValue));
        return 4;
    }
    static const struct {
        const char16_t* Name;
        uint8_t Kind;
    } keywords[] = {{u"none", 1},        {u"normal", 2},        {u"open-quote", 7},
                    {u"close-quote", 8}, {u"no-open-quote", 9}, {u"no-close-quote", 10}};
    for (const auto& keyword : keywords)
        if (lower == QStringView(keyword.Name)) {
            // Both kinds yield the same plain double quote as text; the returned kind tells
            // opening from closing.
            if (keyword.Kind == 7 || keyword.Kind == 8)
                aText = QStringLiteral("\"");
            return keyword.Kind;
        }
    if (lower.startsWith(u"attr(")) {
        // Cut from the lower-cased text, so the name comes out in lower case; the url and counter
        // branches keep the case as written.
        aText = inner(5, lower);
        return 6;
    }
    if (lower.startsWith(u"counter(") || lower.startsWith(u"counters(")) {
        // The two names differ in length, so the start is taken from the first ( instead of a
        // fixed offset.
        aText = inner(aValue.indexOf(u'(') + 1, aValue);
        return 5;
    }
    return 0;
}

// Removes the token and one space behind it, so a caller can repeat until aRest is empty. Each
// extra space yields an empty token: "a  b" gives "a", "" and "b".
QString CutFrontToken(QString& aRest, bool aUrlGroups) {
    QString token;
    // Spaces inside the group do not split it: "rgb(1, 2, 3) solid" gives "rgb(1, 2, 3)" and
    // leaves "solid". A url group gets this treatment only when aUrlGroups is set.
    if (StartsTextAscii(aRest, u"rgb(") || (aUrlGroups && StartsTextAscii(aRest, u"url("))) {
        const qsizetype close = aRest.indexOf(u')');
        // A group that is never closed takes all the remaining text, which also ends a caller's
        // loop.
        if (close < 0) {
            token = aRest;
            aRest.clear();
        } else if (close + 1 < aRest.size() && aRest[close + 1] == u' ') {
            token = aRest.left(close + 1);
            aRest = aRest.mid(close + 2);
        } else {
            token = aRest.left(close);
            aRest = aRest.mid(close + 1);
        }
        return token;
    }
    const qsizetype space = aRest.indexOf(u' ');
    if (space < 0) {
        token = aRest;
        aRest.clear();
    } else {
        token = aRest.left(space);
        aRest = aRest.mid(space + 1);
    }
    return token;
}
