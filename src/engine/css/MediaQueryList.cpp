/*
 * Reads media query lists and tests them against a viewport and medium. The constructor splits the
 * lower-cased text at its commas, and each item becomes a query of type bits and expressions, with
 * lengths and resolutions already converted to common units. Matching then only compares numbers
 * and keywords, so one parsed list can be asked again whenever the environment changes. An item
 * that cannot be read is kept but marked invalid, and matching passes over it.
 */
#include "engine/css/MediaQueryList.h"

#include <array>
#include <cmath>

#include <QStringList>

#include "core/EngineValueParsers.h"
#include "engine/css/ValueCodes.h"

namespace {

// The number that begins aText and the rest after it (no exponents: a media value never needs
// one); false when aText begins with none.
bool LeadingNumber(QStringView aText, double& aNumber, QStringView& aRest) {
    qsizetype end = 0;
    if (end < aText.size() && (aText[end] == u'+' || aText[end] == u'-'))
        ++end;
    // At least one digit is required, so a lone sign or dot is no number.
    bool digits = false;
    while (end < aText.size() && (aText[end].isDigit() || aText[end] == u'.')) {
        digits = digits || aText[end].isDigit();
        ++end;
    }
    if (!digits)
        return false;
    bool ok = false;
    // The scan lets several dots through; "1.2.3" fails here. It stops at the first letter, so
    // "2em" gives 2 with "em" as the rest.
    aNumber = aText.first(end).toDouble(&ok);
    aRest = aText.sliced(end).trimmed();
    return ok;
}

struct TUnit {
    const char16_t* Name;
    double Factor;
};

// CSS pixels per unit; font-relative units take the initial font's 16 pixels, as media queries do.
constexpr std::array<TUnit, 10> LengthUnits = {{{u"px", 1},
                                                {u"em", 16},
                                                {u"rem", 16},
                                                {u"ex", 8},
                                                {u"ch", 8},
                                                {u"in", 96},
                                                {u"cm", 96 / 2.54},
                                                {u"mm", 96 / 25.4},
                                                {u"pt", 96.0 / 72},
                                                {u"pc", 16}}};

// Device pixels per CSS pixel for each resolution unit.
constexpr std::array<TUnit, 4> ResolutionUnits = {
    {{u"dppx", 1}, {u"x", 1}, {u"dpi", 1.0 / 96}, {u"dpcm", 2.54 / 96}}};

// Reads a non-negative number with one of the given units and scales it: "50em" becomes 50 * 16 =
// 800. On false, aValue may already hold a number that must not be used.
template <std::size_t N>
bool ReadDimension(QStringView aText, const std::array<TUnit, N>& aUnits, bool aBareZero, double& aValue) {
    QStringView unit;
    if (!LeadingNumber(aText, aValue, unit) || aValue < 0)
        return false;
    // Lengths may leave the unit off for 0 only; resolutions must always name one.
    if (unit.isEmpty())
        return aBareZero && aValue == 0;
    for (const TUnit& known : aUnits)
        if (unit == QStringView(known.Name)) {
            aValue *= known.Factor;
            return true;
        }
    return false;
}

// Decides how the text after the colon is read.
enum class TFeatureKind { Length, Ratio, Resolution, Integer, Orientation };

struct TFeature {
    const char16_t* Name;
    TFeatureKind Kind;
};

// Names are lower case and without "min-" or "max-", as the reader strips the prefix before the
// lookup. A name that is not listed makes its query invalid.
constexpr std::array<TFeature, 12> Features = {{{u"width", TFeatureKind::Length},
                                                {u"height", TFeatureKind::Length},
                                                {u"device-width", TFeatureKind::Length},
                                                {u"device-height", TFeatureKind::Length},
                                                {u"aspect-ratio", TFeatureKind::Ratio},
                                                {u"device-aspect-ratio", TFeatureKind::Ratio},
                                                {u"resolution", TFeatureKind::Resolution},
                                                {u"color", TFeatureKind::Integer},
                                                {u"color-index", TFeatureKind::Integer},
                                                {u"monochrome", TFeatureKind::Integer},
                                                {u"grid", TFeatureKind::Integer},
                                                {u"orientation", TFeatureKind::Orientation}}};

const TFeature* FeatureNamed(const QString& aName) {
    for (const TFeature& feature : Features)
        if (aName == QStringView(feature.Name))
            return &feature;
    return nullptr;
}

// The query's parts: words, and expressions with their parentheses taken off.
struct TPart {
    bool Expression = false;
    QString Text;
};

// "screen and (max-width: 800px)" gives the words "screen" and "and" and the expression
// "max-width: 800px". On false, aParts can hold the parts read so far.
bool SplitQuery(const QString& aText, std::vector<TPart>& aParts) {
    for (qsizetype i = 0; i < aText.size();) {
        const QChar c = aText[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'(') {
            // The first closing parenthesis ends the expression. Nested ones are not supported:
            // the second ")" is then met as a stray character and fails the query.
            const qsizetype close = aText.indexOf(u')', i);
            if (close < 0)
                return false;
            aParts.push_back({true, aText.mid(i + 1, close - i - 1).trimmed()});
            i = close + 1;
        } else if (c.isLetter() || c == u'-') {
            qsizetype end = i;
            // Digits may follow inside a word but cannot start one.
            while (end < aText.size() && (aText[end].isLetterOrNumber() || aText[end] == u'-'))
                ++end;
            aParts.push_back({false, aText.mid(i, end - i)});
            i = end;
        } else {
            return false;
        }
    }
    return true;
}

// The comma-separated items of a list; commas inside parentheses belong to their item.
QStringList SplitList(const QString& aText) {
    QStringList items;
    // Only commas at depth 0 separate items. A stray ")" leaves the depth at 0, so the commas
    // after it still count.
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        if (aText[i] == u'(')
            ++depth;
        else if (aText[i] == u')' && depth > 0)
            --depth;
        else if (aText[i] == u',' && depth == 0) {
            items << aText.mid(start, i - start);
            start = i + 1;
        }
    }
    // What follows the last comma is an item even when it is empty; ReadQuery marks an empty item
    // invalid.
    items << aText.mid(start);
    return items;
}

} // namespace

// FText keeps the letter case for Text(), while the queries are read from a lower-case copy, so
// the comparisons below need no case folding.
TMediaQueryList::TMediaQueryList(const QString& aText) : FText(aText.simplified()) {
    for (const QString& item : SplitList(FText.toLower()))
        FQueries.push_back(ReadQuery(item.trimmed()));
}

bool TMediaQueryList::IsQueryText(const QString& aText) {
    if (aText.contains(u'('))
        return true;
    for (const QString& item : SplitList(aText.toLower())) {
        // Whole words are compared, so "handheld" does not count as containing "and".
        const QStringList words = item.split(u' ', Qt::SkipEmptyParts);
        if (words.contains(QStringLiteral("and")) ||
            (!words.isEmpty() && (words[0] == u"only" || words[0] == u"not")))
            return true;
    }
    return false;
}

// Reads one item by moving i over its parts: a leading "only" or "not", then a type or a first
// expression, then pairs of "and" and an expression. Example: "not screen and (min-width: 600px)"
// gives Negated, the screen bit and one expression.
TMediaQueryList::TQuery TMediaQueryList::ReadQuery(const QString& aText) {
    TQuery query;
    std::vector<TPart> parts;
    if (aText.isEmpty() || !SplitQuery(aText, parts) || parts.empty()) {
        query.Valid = false;
        return query;
    }
    std::size_t i = 0;
    // "only" changes nothing in the result except that a media type must follow.
    const bool only = !parts[0].Expression && parts[0].Text == u"only";
    if (only || (!parts[0].Expression && parts[0].Text == u"not")) {
        query.Negated = !only;
        ++i;
    }
    // "and" and an expression, as often as they come.
    const auto expression = [&]() {
        // i advances only after a successful read, and the expression is stored only then.
        TExpression read;
        if (i >= parts.size() || !parts[i].Expression || !ReadExpression(parts[i].Text, read))
            return false;
        query.Expressions.push_back(read);
        ++i;
        return true;
    };
    const auto more = [&]() {
        // The comma operator steps over "and" before the expression is read. A trailing "and"
        // fails, because no part is left for it, and so do two expressions without "and" between
        // them.
        while (i < parts.size())
            if (parts[i].Expression || parts[i].Text != u"and" || (++i, !expression()))
                return false;
        return true;
    };
    if (i < parts.size() && !parts[i].Expression) {
        query.Types = static_cast<uint32_t>(StrToMediaType(parts[i].Text));
        ++i;
        query.Valid = more();
    } else {
        // "only" asks for a media type after it; "not" may stand before expressions alone.
        query.Types = MediaCode::All;
        // The first expression follows directly, without an "and" before it.
        query.Valid = !only && expression() && more();
    }
    return query;
}

// "min-width: 600px" becomes Bound -1, Feature "width" and Value 600. False makes the whole query
// invalid.
bool TMediaQueryList::ReadExpression(const QString& aText, TExpression& aExpression) {
    const qsizetype colon = aText.indexOf(u':');
    QString name = (colon < 0 ? aText : aText.left(colon)).trimmed();
    if (name.startsWith(u"min-") || name.startsWith(u"max-")) {
        aExpression.Bound = name.startsWith(u"min-") ? -1 : 1;
        // Both prefixes are four characters long.
        name = name.mid(4);
    }
    const TFeature* feature = FeatureNamed(name);
    if (feature == nullptr)
        return false;
    aExpression.Feature = name;
    // "(color)" may stand without a value, but "(min-width)" has nothing to compare with.
    if (colon < 0)
        return aExpression.Bound == 0;
    aExpression.HasValue = true;
    const QString value = aText.mid(colon + 1).trimmed();
    switch (feature->Kind) {
    case TFeatureKind::Length:
        return ReadDimension(value, LengthUnits, true, aExpression.Value);
    case TFeatureKind::Resolution:
        return ReadDimension(value, ResolutionUnits, false, aExpression.Value) && aExpression.Value > 0;
    case TFeatureKind::Integer: {
        bool ok = false;
        const int number = value.toInt(&ok);
        aExpression.Value = number;
        return ok && number >= 0;
    }
    case TFeatureKind::Ratio: {
        // "16/9" gives about 1.778, and a single number is taken over 1. A height of 0 is kept out
        // of the division and then refused below.
        const qsizetype slash = value.indexOf(u'/');
        bool okWide = false;
        bool okHigh = false;
        const double wide = (slash < 0 ? value : value.left(slash)).trimmed().toDouble(&okWide);
        const double high = slash < 0 ? 1 : value.mid(slash + 1).trimmed().toDouble(&okHigh);
        aExpression.Value = high > 0 ? wide / high : 0;
        return okWide && (slash < 0 || okHigh) && wide > 0 && high > 0;
    }
    case TFeatureKind::Orientation:
        aExpression.Keyword = value;
        // Orientation knows no minimum or maximum.
        return aExpression.Bound == 0 && (value == u"portrait" || value == u"landscape");
    }
    return false;
}

bool TMediaQueryList::Holds(const TExpression& aExpression, const TMediaEnvironment& aEnvironment) {
    const QString& name = aExpression.Feature;
    // The engine knows no screen apart from its viewport: the device's features are the viewport's.
    double actual = 0;
    // Orientation returns from within this chain, since it compares keywords; a square viewport
    // counts as portrait. The other features leave a number in actual for the comparison below. A
    // viewport of height 0 gets the ratio 0.
    if (name == u"width" || name == u"device-width")
        actual = aEnvironment.Width;
    else if (name == u"height" || name == u"device-height")
        actual = aEnvironment.Height;
    else if (name == u"aspect-ratio" || name == u"device-aspect-ratio")
        actual = aEnvironment.Height > 0 ? aEnvironment.Width / aEnvironment.Height : 0;
    else if (name == u"resolution")
        actual = aEnvironment.PixelRatio;
    else if (name == u"color")
        actual = 8; // bits per colour component
    else if (name == u"orientation")
        return !aExpression.HasValue ||
               (aExpression.Keyword == u"portrait") == (aEnvironment.Height >= aEnvironment.Width);
    // color-index, monochrome and grid are 0 on a colour screen.
    if (!aExpression.HasValue)
        return actual != 0;
    // Ratios and converted units are rarely exact: 1920 / 1080 in float differs slightly from 16 /
    // 9 in double, and without the margin an exact ratio query would fail.
    constexpr double Epsilon = 1e-6;
    if (aExpression.Bound < 0)
        return actual + Epsilon >= aExpression.Value;
    if (aExpression.Bound > 0)
        return actual <= aExpression.Value + Epsilon;
    return std::abs(actual - aExpression.Value) < Epsilon;
}

bool TMediaQueryList::Matches(const TMediaEnvironment& aEnvironment) const {
    for (const TQuery& query : FQueries) {
        // Has to come before the negation below, or "not" in front of an unreadable query would
        // make it hold.
        if (!query.Valid)
            continue;
        bool holds = (query.Types & aEnvironment.Type) != 0;
        for (const TExpression& expression : query.Expressions)
            holds = holds && Holds(expression, aEnvironment);
        // "not" negates type and expressions together. "not screen and (min-width: 600px)" on a
        // 500px screen: the query itself fails, so its negation holds.
        if (holds != query.Negated)
            return true;
    }
    return false;
}
