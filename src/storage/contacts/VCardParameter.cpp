/*
 * Splits the text of one content-line parameter into items, derives typed readings from them and
 * turns typed values back into text. The item list is the only store of the value: readings parse
 * it anew at each call, and typed writes replace item 0, or the whole list for TYPE words. Reading
 * strips quotes first and resolves carets second, while writing does the two in reverse. The name
 * tables are indexed by the header's codes and bit numbers, so their order must match those
 * constants.
 */
#include "storage/contacts/VCardParameter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <QRegularExpression>

#include "storage/contacts/DetailedDateTime.h"

namespace {

// The position is the code, and the binary search in GetValueByName needs the names sorted. A name
// too many does not compile; one too few leaves an empty view at the end, which the assertion
// below rejects.
constexpr std::array<std::u16string_view, VCardParameterList::Unknown> ParameterNames = {
    u"ALTID", u"CALSCALE",  u"CHARSET", u"ENCODING", u"GEO",     u"INDEX", u"LABEL", u"LANGUAGE",
    u"LEVEL", u"MEDIATYPE", u"PID",     u"PREF",     u"SORT-AS", u"TYPE",  u"TZ",    u"VALUE"};
static_assert(std::is_sorted(ParameterNames.begin(), ParameterNames.end()));

// The position is the bit number: "cell" stands at 5, so its bit is 1 << 5 = 0x20. Moving a word
// would also shift the type masks in VCardProperty.cpp.
constexpr std::array<const char*, VCardType::Count> TypeNames = {
    "home",      "work",       "text",         "voice",   "fax",      "cell",      "video",     "pager",
    "textphone", "contact",    "acquaintance", "friend",  "met",      "co-worker", "colleague", "co-resident",
    "neighbor",  "child",      "parent",       "sibling", "spouse",   "kin",       "muse",      "crush",
    "date",      "sweetheart", "me",           "agent",   "emergency"};

// The position is the VALUE code, with 0 kept for none: "uri" is 2 and "utc-offset" 11, as in the
// class constants.
constexpr std::array<const char*, 13> ValueNames = {
    "",          "text",    "uri",     "date",  "time",       "date-time",   "date-and-or-time",
    "timestamp", "boolean", "integer", "float", "utc-offset", "language-tag"};

// Decimal digits with one optional leading sign; 0 for any other text.
int32_t ToInteger(const QString& aText) {
    // Nine digits at most keep the number within int32_t, whose maximum has ten; a longer number
    // therefore reads as 0.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    return integer.match(aText).hasMatch() ? aText.toInt() : 0;
}

} // namespace

namespace VCardParameterList {

int32_t GetValueByName(const QString& aName) {
    // A view of the string's own UTF-16 units, without a copy; it is valid only while aName is
    // unchanged.
    const std::u16string_view name(reinterpret_cast<const char16_t*>(aName.utf16()), aName.size());
    // The search yields the first name not below the one asked for, so equality must still be
    // tested: "PHOTO" lands on "PID" and comes out as Unknown.
    const auto found = std::lower_bound(ParameterNames.begin(), ParameterNames.end(), name);
    return found != ParameterNames.end() && *found == name
               ? static_cast<int32_t>(found - ParameterNames.begin())
               : Unknown;
}

QString GetNameByValue(int32_t aCode) {
    if (aCode < 0 || aCode >= Unknown)
        return {};
    const std::u16string_view name = ParameterNames[static_cast<size_t>(aCode)];
    return QString(reinterpret_cast<const QChar*>(name.data()), static_cast<qsizetype>(name.size()));
}

} // namespace VCardParameterList

namespace VCardType {

QString Name(int32_t aBit) {
    return aBit >= 0 && aBit < Count ? QString::fromLatin1(TypeNames[static_cast<size_t>(aBit)]) : QString();
}

// With 29 words the highest result is 1 << 28, which fits the 32-bit mask.
uint32_t FromName(const QString& aName) {
    for (int32_t bit = 0; bit < Count; ++bit)
        if (aName.compare(QLatin1String(TypeNames[static_cast<size_t>(bit)]), Qt::CaseInsensitive) == 0)
            return 1u << bit;
    return 0;
}

} // namespace VCardType

TVCardParameter::TVCardParameter(const QString& aName, const QString& aValue) {
    SetName(aName);
    SetValue(aValue);
}

// Leaves the item list empty, so ValueCount is 0 and Text is empty; readers that accept bare
// parameters look at the name instead.
TVCardParameter TVCardParameter::Bare(const QString& aName) {
    TVCardParameter parameter;
    parameter.SetName(aName);
    parameter.FBare = true;
    return parameter;
}

// The spelling is kept for writing back, while the code comes from the trimmed upper-case form:
// "type" stays "type" but has the code Type.
void TVCardParameter::SetName(const QString& aName) {
    if (aName.isEmpty())
        return;
    FName = aName;
    FNameCode = VCardParameterList::GetValueByName(aName.trimmed().toUpper());
}

// For "a,b",c with the first two letters inside double quotes, the items are "a,b" (quotes kept)
// and c. A quote that is never closed makes the rest of the text one item.
void TVCardParameter::SetValue(const QString& aValue) {
    FValueList.clear();
    FBare = false;
    QString item;
    bool quoted = false;
    for (const QChar c : aValue) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted) {
            FValueList.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // The last piece has no comma after it. Storing it even when empty gives an empty value one
    // item, and "a," two.
    FValueList.push_back(item);
}

QString TVCardParameter::AsString() const {
    return FBare ? FName : FName + QLatin1Char('=') + Value();
}

// Unquoting must come first: ^'a^' decodes to a text that begins and ends with a double quote, and
// unquoting afterwards would strip characters that belong to the value.
QString TVCardParameter::Text() const {
    return DecodeCarets(UnquoteValue(GetValueItem(0)));
}

int32_t TVCardParameter::Integer() const {
    return ToInteger(Text());
}

int32_t TVCardParameter::Pref() const {
    // A bare PREF (vCard 2.1) marks the preferred one.
    if (FBare)
        return 1;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString item = Text();
    if (!digits.match(item).hasMatch())
        return DefaultPref;
    // Numbers above 100 count as not given: "150" reads as 100, as does text that is no number.
    const int32_t value = item.toInt();
    return value <= 100 ? value : DefaultPref;
}

int32_t TVCardParameter::Encoding() const {
    // A bare parameter has no items, so its name is the encoding: a lone BASE64 reads like
    // ENCODING=BASE64.
    const QString text = (FBare ? FName : Text()).trimmed();
    if (text.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("BASE64"), Qt::CaseInsensitive) == 0)
        return EncodingBase64;
    if (text.compare(QLatin1String("Q"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0)
        return EncodingQuotedPrintable;
    return EncodingNone;
}

int32_t TVCardParameter::ValueCode() const {
    const QString text = Text().trimmed();
    // "url" is accepted as another spelling of "uri"; the table holds only the latter, so
    // SetValueCode writes "uri".
    if (text.compare(QLatin1String("url"), Qt::CaseInsensitive) == 0)
        return ValueURI;
    for (size_t code = 1; code < ValueNames.size(); ++code)
        if (text.compare(QLatin1String(ValueNames[code]), Qt::CaseInsensitive) == 0)
            return static_cast<int32_t>(code);
    return 0;
}

int32_t TVCardParameter::Offset() const {
    TDetailedDateTime zone;
    qsizetype at = 0;
    // The success flag is dropped; the result is whatever offset the zone holds after the attempt.
    static_cast<void>(zone.ParseOffset(Text(), at));
    return zone.Offset();
}

// For "text/plain;charset=utf-8" this gives "text/plain" and ContentTypeParams gives
// ";charset=utf-8", so the two joined are Text() again.
QString TVCardParameter::ContentType() const {
    const QString text = Text();
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? text : text.left(semicolon);
}

QString TVCardParameter::ContentTypeParams() const {
    const QString text = Text();
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? QString() : text.mid(semicolon);
}

std::vector<float> TVCardParameter::PIDArray() const {
    static const QRegularExpression number(QStringLiteral("^[0-9+.-]+$"));
    std::vector<float> array;
    for (const QString& item : FValueList) {
        bool ok = false;
        const float value = item.toFloat(&ok);
        // One number goes in per item, so positions match the items. The pattern bars forms
        // toFloat would accept, such as "1e3" or "inf"; these and negative numbers become 0.
        array.push_back(number.match(item).hasMatch() && ok && value >= 0 ? value : 0.0F);
    }
    return array;
}

// Items after the first stay as they are. Clearing the bare flag makes AsString write the "=" and
// the value from now on.
void TVCardParameter::SetFirstItem(const QString& aItem) {
    FBare = false;
    if (FValueList.isEmpty())
        FValueList.push_back(aItem);
    else
        FValueList[0] = aItem;
}

void TVCardParameter::SetPref(int32_t aPref) {
    if (aPref >= 1 && aPref <= 100)
        SetFirstItem(QString::number(aPref));
}

void TVCardParameter::SetEncoding(int32_t aEncoding) {
    // EncodingNone, like an unknown code, empties the item but does not remove the parameter.
    SetFirstItem(aEncoding == EncodingBase64            ? QStringLiteral("B")
                 : aEncoding == EncodingQuotedPrintable ? QStringLiteral("Q")
                                                        : QString());
}

void TVCardParameter::SetValueCode(int32_t aCode) {
    if (aCode >= 1 && aCode < static_cast<int32_t>(ValueNames.size()))
        SetFirstItem(QString::fromLatin1(ValueNames[static_cast<size_t>(aCode)]));
}

void TVCardParameter::SetOffset(int32_t aMinutes) {
    TDetailedDateTime zone;
    zone.SetOffset(aMinutes);
    SetFirstItem(zone.AsOffsetString());
}

void TVCardParameter::SetInteger(int32_t aValue) {
    SetFirstItem(QString::number(aValue));
}

void TVCardParameter::SetText(const QString& aText) {
    // Encoding first turns inner double quotes into ^', so the only real quotes in the item are
    // the outer pair. The text a,"b" becomes a,^'b^' and is then quoted for its comma.
    const QString text = EncodeCarets(aText);
    SetFirstItem(NeedsQuotes(text) ? QuoteValue(text) : text);
}

void TVCardParameter::SetQuotedText(const QString& aText) {
    SetFirstItem(QuoteValue(EncodeCarets(aText)));
}

QString TVCardParameter::DecodeCarets(const QString& aText) {
    if (!aText.contains(QLatin1Char('^')))
        return aText;
    QString out;
    out.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        // Past the end this is a null character, which matches none of the escapes, so a caret in
        // last place is kept.
        const QChar next = i + 1 < aText.size() ? aText.at(i + 1) : QChar();
        if (aText.at(i) != QLatin1Char('^') ||
            (next != QLatin1Char('n') && next != QLatin1Char('^') && next != QLatin1Char('\''))) {
            // Any other caret is the character itself.
            out += aText.at(i);
            continue;
        }
        out += next == QLatin1Char('n')   ? QLatin1Char('\n')
               : next == QLatin1Char('^') ? next
                                          : QLatin1Char('"');
        // Skips the second character of the pair, so that it cannot start another escape: ^^n
        // becomes ^n and not a line break.
        ++i;
    }
    return out;
}

// CR LF counts as one break: the CR is skipped and the LF writes the ^n, so "a", CR LF, "b"
// becomes a^nb. A CR or LF alone also becomes ^n.
QString TVCardParameter::EncodeCarets(const QString& aText) {
    QString out;
    out.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (c == QLatin1Char('^'))
            out += QStringLiteral("^^");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("^'");
        else if (c == QLatin1Char('\r') && i + 1 < aText.size() && aText.at(i + 1) == QLatin1Char('\n'))
            continue;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            out += QStringLiteral("^n");
        else
            out += c;
    }
    return out;
}

// Earlier items are all dropped, including words without a bit. For 0 the list ends up empty, and
// bits above 28 are ignored.
void TVCardParameter::SetTypeBits(uint32_t aBits) {
    FBare = false;
    FValueList.clear();
    for (int32_t bit = 0; bit < VCardType::Count; ++bit)
        if ((aBits & (1u << bit)) != 0)
            FValueList.push_back(VCardType::Name(bit));
}

// Unquoted, a comma would split the item in SetValue, a semicolon would end the parameter in
// TVCardProperty::SetParameters, and a colon would end the head of the content line.
bool TVCardParameter::NeedsQuotes(const QString& aText) {
    return aText.contains(QLatin1Char(',')) || aText.contains(QLatin1Char(':')) ||
           aText.contains(QLatin1Char(';'));
}

QString TVCardParameter::QuoteValue(const QString& aText) {
    return QLatin1Char('"') + aText + QLatin1Char('"');
}

// Text without a quote at both ends is returned untouched, outer blanks included. A lone double
// quote is both start and end, hence the size test, which makes it empty.
QString TVCardParameter::UnquoteValue(const QString& aText) {
    const QString trimmed = aText.trimmed();
    if (!trimmed.isEmpty() && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"')))
        return trimmed.size() < 2 ? QString() : trimmed.mid(1, trimmed.size() - 2);
    return aText;
}
