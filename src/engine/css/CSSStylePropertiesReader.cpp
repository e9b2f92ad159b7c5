/*
 * Turns the text of a declaration block into typed declarations kept in ascending property number.
 * ReadProperties cuts the text into name and value and passes each known property to
 * ReadDeclaration, which selects a parser from the property table or by number. Properties with
 * one value go through ReadSingle; shorthands go through ReadShorthand, or ReadFont, and set
 * several longhands together. A value that cannot be read leaves the list as it was. A later
 * declaration overwrites an earlier one in place, except that a normal one does not displace an
 * important one; scores are stored but not compared here.
 */
#include "engine/css/CSSStylePropertiesReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <QStringList>

#include "core/text/TextHelpers.h"
#include "engine/css/CSSDeclarationFactory.h"
#include "engine/css/CSSKeywordMappers.h"
#include "engine/css/CSSOwnerDocument.h"
#include "engine/css/CSSStyleColorProperty.h"
#include "engine/css/CSSStyleDoubleDoubleTypeProperty.h"
#include "engine/css/CSSStyleDoubleTypeProperty.h"
#include "engine/css/CSSStyleNumberProperty.h"
#include "engine/css/CSSStyleStringTypeProperty.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/css/CSSValueReaders.h"
#include "engine/css/PropertiesArray.h"
#include "engine/css/PropertyTable.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/CSSPorpertiesList.h"
#include "engine/dom/CSSSystemFontList.h"

// What the parsers need besides the text. It lives for one ReadProperties call and holds a
// reference and a borrowed pointer; lambdas may capture it by reference because they run before
// that call returns.
struct TCSSStylePropertiesReader::TReadContext {
    const TCSSOwnerDocument& Document;
    const TURI* BaseURI = nullptr;
    // Asked of the document once per block and passed along. In loose mode rules such as the ban
    // on numbers without a unit are relaxed.
    bool Loose = false;
};

// The declarations of a shorthand's longhands, found by property number.
class TCSSStylePropertiesReader::TLonghands {
public:
    // The numbers must be the same list, in the same order, as the one given to CollectLonghands
    // for this table, since entry k of one is matched with entry k of the other.
    TLonghands(std::initializer_list<uint8_t> aNumbers, const TPropertiesArray& aTable) : FNumbers(aNumbers) {
        // Copies plain pointers. The objects are owned by the table or, when they existed before,
        // by PropList, so this helper must not be used after either has let them go.
        for (int32_t k = 0; k < aTable.Count(); ++k)
            FProperties.push_back(aTable.GetProperties(k));
    }
    // The lookup is by number, so a parser need not know the order in which the longhands were
    // collected.
    template <class TProp> [[nodiscard]] TProp* Get(uint8_t aNumber) const {
        for (size_t k = 0; k < FNumbers.size(); ++k)
            if (FNumbers[k] == aNumber)
                return dynamic_cast<TProp*>(FProperties[k]);
        // Null means that the number is not part of this shorthand or that its declaration has
        // another class. WriteTo accepts null, so the write is then skipped.
        return nullptr;
    }
    // For the steps that treat all longhands alike: inherit flag, importance and score.
    [[nodiscard]] const std::vector<TCSSStyleProperty*>& All() const { return FProperties; }

private:
    std::vector<uint8_t> FNumbers;
    std::vector<TCSSStyleProperty*> FProperties;
};

namespace {

constexpr float kTolerance = 0.015f;

// Code is a unit or a keyword; for a keyword Value stays 0. In the default state both are 0, which
// ReadFont uses as the sign that nothing was set.
struct TLength {
    float Value = 0;
    uint8_t Code = 0;
};

// Kind says what Value is. Referer is a borrowed pointer to the base URI and is passed on to the
// property with the text.
struct TText {
    QString Value;
    uint8_t Kind = 0;
    const TURI* Referer = nullptr;
};

// A type of its own, so that a bare integer cannot be handed to the colour overload of Write by
// mistake.
struct TColor {
    int32_t Value = 0;
};

// The Write overloads store a parsed value and nothing else. ReadSingle, ReadShorthand and
// ReadFont set the inherit flag, importance and score afterwards, so a new overload should leave
// those alone.
void Write(TCSSStyleByteProperty& aProperty, uint8_t aValue) {
    aProperty.SetValue(aValue);
}

void Write(TCSSStyleIntegerProperty& aProperty, int32_t aValue) {
    aProperty.SetValue(aValue);
}

void Write(TCSSStyleDoubleTypeProperty& aProperty, TLength aValue) {
    aProperty.SetValue(aValue.Value);
    aProperty.SetValueType(aValue.Code);
}

void Write(TCSSStyleColorProperty& aProperty, TColor aValue) {
    aProperty.SetValue(aValue.Value);
    // Each colour gets the type 1, which is also what the user-agent helpers store.
    aProperty.SetValueType(1);
}

// Used for the background position and also for border spacing, where the horizontal part is the
// distance across and the vertical part the distance down.
void Write(TCSSStyleDoubleDoubleTypeProperty& aProperty, const TBackgroundPosition& aValue) {
    aProperty.SetValueH(aValue.ValueH);
    aProperty.SetValueHType(aValue.TypeH);
    aProperty.SetValueV(aValue.ValueV);
    aProperty.SetValueVType(aValue.TypeV);
}

void Write(TCSSStyleStringTypeProperty& aProperty, const TText& aValue) {
    aProperty.SetValue(aValue.Value);
    aProperty.SetValueType(aValue.Kind);
    // Passed on even when the text is empty, so the property knows its base URI whatever the kind.
    aProperty.SetReferer(aValue.Referer);
}

// Lets a parser write the result of TLonghands::Get without testing it. The overload of Write is
// chosen from the pair of property class and value type.
template <class TProp, class TValue> void WriteTo(TProp* aProperty, const TValue& aValue) {
    if (aProperty != nullptr)
        Write(*aProperty, aValue);
}

// Scores stay within 32 bits whatever a caller passes.
int32_t AddImportance(int32_t aScore) {
    // The addition is done in 64 bits because int32_t could overflow before the cap is applied. A
    // score of 10 gives 10 plus ImportantBonus; one close to INT32_MAX gives INT32_MAX.
    return static_cast<int32_t>(std::min<int64_t>(int64_t(aScore) + CSSScore::ImportantBonus, INT32_MAX));
}

bool IsNegative(float aValue) {
    return aValue < -kTolerance;
}

bool IsNonZero(float aValue) {
    return std::fabs(aValue) > kTolerance;
}

using PropertyTable::TLengthKeywords;
using PropertyTable::TLengthParser;
using PropertyTable::TLengthRule;

// Reads one length by the rules of one property: first its keywords, then the general length
// parser, then the checks. No result means that the value is refused. A keyword returns at once,
// so the checks apply to lengths only.
std::optional<TLength> ReadLength(const QString& aValue, const TLengthRule& aRule, bool aLooseMode) {
    switch (aRule.Keywords) {
    case TLengthKeywords::BorderWidth:
        if (const uint8_t code = StrToBorderWidthKeyword(aValue))
            return TLength {0, code};
        // A word that is not a border width keyword may still be a length, so control goes on to
        // the parser below. The other keyword cases do the same.
        break;
    case TLengthKeywords::Normal:
        if (SameTextAscii(aValue, u"normal"))
            return TLength {0, UnitCode::Normal};
        break;
    case TLengthKeywords::VerticalAlign:
        if (const uint8_t code = StrToVerticalAlign(aValue))
            return TLength {0, code};
        break;
    case TLengthKeywords::None:
        break;
    }
    TLength length;
    // The rule decides whether "auto" or "none" is accepted next to a length. The parser reports
    // either through the code, so the checks below see them like a unit.
    if (aRule.Parser == TLengthParser::OrAuto)
        StrToLengthOrAuto(aValue, length.Code, length.Value);
    else if (aRule.Parser == TLengthParser::OrNone)
        StrToLengthOrNone(aValue, length.Code, length.Value);
    else
        StrToLength(aValue, length.Code, length.Value);
    if (length.Code == UnitCode::None)
        return std::nullopt;
    // A number without a unit is accepted only if it is zero: "0" passes and "5" is refused, but
    // in loose mode "5" passes as well.
    if (aRule.NumberRule && length.Code == UnitCode::Number && IsNonZero(length.Value) && !aLooseMode)
        return std::nullopt;
    // Uses the tolerance, so a tiny negative value such as -0.01 is still taken.
    if (aRule.SignRule && IsNegative(length.Value))
        return std::nullopt;
    // A set PercentRule means that percentages are refused.
    if (aRule.PercentRule && length.Code == UnitCode::Percent)
        return std::nullopt;
    return length;
}

// A flex factor (not negative) or an order (a whole number).
std::optional<float> ReadFlexNumber(const QString& aText, bool aWhole) {
    // Reuses the length parser and insists on the plain number code, so "2" is read while "2px" or
    // "50%" is refused.
    uint8_t code = 0;
    float value = 0;
    StrToLength(aText, code, value);
    // Infinity and NaN are refused first, since neither could be judged properly by the
    // comparisons that follow.
    if (code != UnitCode::Number || !std::isfinite(value))
        return std::nullopt;
    // A whole number may be negative: -1 passes, 1.5 is refused as it lies 0.5 from the nearest
    // integer. A factor may have a fraction but no minus sign. The value is returned as read, not
    // rounded.
    if (aWhole ? std::fabs(value - std::round(value)) > kTolerance : IsNegative(value))
        return std::nullopt;
    return value;
}

// The keyword readers report an unknown word as 0. Turning that into an empty optional gives them
// the same contract as the other parsers passed to ReadSingle.
std::optional<uint8_t> Keyword(uint8_t aCode) {
    return aCode == 0 ? std::nullopt : std::optional<uint8_t>(aCode);
}

// Parses one image value. Kind 0 is a refusal, and only kind 2 carries an address, which is
// resolved against the base URI; for other kinds the text is left empty.
std::optional<TText> ReadImage(const QString& aValue, const TURI* aBaseURI) {
    QString value = aValue;
    QString address;
    uint8_t kind = 0;
    ParseCSSImageValue(value, address, kind);
    if (kind == 0)
        return std::nullopt;
    return TText {kind == 2 ? ResolveCSSURI(address, aBaseURI) : QString(), kind, aBaseURI};
}

// The words of a value cut at single spaces; none for the empty value.
QStringList Words(const QString& aValue) {
    // The test for empty is needed because split returns one empty word for an empty string, which
    // the parsers would try to read. Cutting at single spaces relies on ReadProperties having
    // collapsed the runs of spaces.
    return aValue.isEmpty() ? QStringList() : aValue.split(u' ');
}

// The four sides top, right, bottom, left from one to four values given.
template <class T> std::vector<T> FillSides(std::vector<T> aGiven) {
    // One value serves all sides. Two are vertical and horizontal. With three, left copies right:
    // "1px 2px 3px" gives top 1, right 2, bottom 3, left 2.
    if (aGiven.size() == 1)
        return {aGiven[0], aGiven[0], aGiven[0], aGiven[0]};
    if (aGiven.size() == 2)
        return {aGiven[0], aGiven[1], aGiven[0], aGiven[1]};
    if (aGiven.size() == 3)
        return {aGiven[0], aGiven[1], aGiven[2], aGiven[1]};
    // Values after the fourth are cut off. An empty list would become four default values, but the
    // callers handle that case themselves before calling.
    aGiven.resize(4);
    return aGiven;
}

} // namespace

void TCSSStylePropertiesReader::ReadProperties(const QString& StyleInfoStr, const TURI* aBaseURI,
                                               int32_t NewScore, const TCSSOwnerDocument& aOwnerDocument) {
    // Built on the first call and shared by later ones, so the name table is not set up again for
    // each block.
    static const TCSSPorpertiesList properties;
    const TReadContext context {aOwnerDocument, aBaseURI, aOwnerDocument.IsDocModeLoose()};
    // Must stay a named variable: text and the pieces cut from it are views into this string and
    // would dangle if it were a temporary.
    const QString collapsed = CollapseSpacesOutsideStrings(StyleInfoStr);
    const QStringView text(collapsed);
    // Declarations end at a ";" outside strings, url groups and escapes, and at a carriage return.
    std::vector<qsizetype> ends = CSSCharIndexesOutsideStrings(text, u';');
    // The end of the text counts as one more separator, so a last declaration without a ";" is
    // read too. For an empty block this gives a single empty piece, which is skipped below.
    ends.push_back(text.size());
    qsizetype start = 0;
    for (const qsizetype end : ends) {
        // The text between two separators may still hold carriage returns, and each part between
        // them is handled as a declaration of its own.
        for (const QStringView piece : text.mid(start, end - start).tokenize(u'\r')) {
            // The position counts from 1. In "color:red" it is 6, so mid(6) is "red" and left(5)
            // is "color". Without a colon the whole piece becomes the value and the name stays
            // empty.
            const int32_t colon = CSSCharPos(u':', piece);
            // Escapes are decoded after the text has been cut, so a ";" or ":" that comes out of
            // an escape is part of the value and does not separate anything.
            const QString value = UnescapeCSSHex(TrimControl(colon > 0 ? piece.mid(colon) : piece));
            if (value.isEmpty())
                continue;
            const QStringView name = colon > 0 ? TrimControl(piece.left(colon - 1)) : QStringView();
            // A shortcut for the usual case: a name without capitals or backslashes is looked up
            // as a view. Only the others, such as "COLOR", are copied, lowered and unescaped.
            const bool plainName = std::none_of(
                name.begin(), name.end(), [](QChar c) { return c == u'\\' || (c >= u'A' && c <= u'Z'); });
            const int32_t number =
                plainName ? properties.GetPropertyByName(name)
                          : properties.GetPropertyByName(UnescapeCSSHex(AsciiLower(name.toString())));
            // Names without a known number are skipped silently and the rest of the block is still
            // read. The range test comes before the cast to a byte, which would otherwise turn a
            // negative result into some other property's number.
            if (number >= 0 && number < TCSSPorpertiesList::FUnknown)
                ReadDeclaration(static_cast<uint8_t>(number), value, NewScore, context);
        }
        // Steps over the ";" itself.
        start = end + 1;
    }
}

// For callers that only want to know where a property is; the insert position is thrown away.
int32_t TCSSStylePropertiesReader::SearchProperty(uint8_t aPropertyNumber) const {
    int32_t insertIdx = 0;
    return SearchPropertyEx(aPropertyNumber, insertIdx);
}

// Binary search over PropList, which must be in ascending property number. Returns the index or
// -1, and in InsertIdx the place where the number is or has to be inserted. In a list of 3, 33, 48
// a search for 42 moves low to 0 and then to 1, stops at 48 and returns -1 with an insert position
// of 2.
int32_t TCSSStylePropertiesReader::SearchPropertyEx(uint8_t aPropertyNumber, int32_t& InsertIdx) const {
    int32_t high = static_cast<int32_t>(PropList.size()) - 1;
    // Entries up to low are known to be smaller. It starts at -1, before the first entry; as the
    // loop runs only while high is at least 1 in that case, middle never becomes negative.
    int32_t low = -1;
    while (high - low > 1) {
        const int32_t middle = (high + low) / 2;
        const uint8_t number = PropList[static_cast<size_t>(middle)]->PropertyNumber();
        if (number == aPropertyNumber) {
            InsertIdx = middle;
            return middle;
        }
        if (aPropertyNumber < number)
            high = middle;
        else
            low = middle;
    }
    // Happens only for an empty list, and must be tested before the entry at high is read.
    if (high < 0) {
        InsertIdx = 0;
        return -1;
    }
    // The loop stops with low just below high and has not ruled out the entry at high, so that one
    // is compared here. In a list of one entry this is the only comparison.
    const uint8_t number = PropList[static_cast<size_t>(high)]->PropertyNumber();
    if (number == aPropertyNumber) {
        InsertIdx = high;
        return high;
    }
    // The position after high is reached only when the last entry is smaller than the number
    // looked for. In the list 3, 33, 48 the number 50 goes to 3, the end.
    InsertIdx = number < aPropertyNumber ? high + 1 : high;
    return -1;
}

// Reads a property that has one declaration. aParse receives the value without its importance mark
// and returns an empty optional to refuse it. Nothing in the list changes before the value has
// been accepted.
template <class TProp, class TParse>
void TCSSStylePropertiesReader::ReadSingle(uint8_t aNumber, QString aValue, int32_t aScore, TParse&& aParse) {
    bool invalid = false;
    // aValue is a copy of the caller's string, as the importance mark is cut from it before the
    // value is parsed. A malformed mark drops the whole declaration.
    const bool important = ExtractImportant(aValue, invalid);
    if (invalid)
        return;
    int32_t insertIdx = 0;
    const int32_t found = SearchPropertyEx(aNumber, insertIdx);
    const int32_t score = important ? AddImportance(aScore) : aScore;
    std::unique_ptr<TProp> fresh;
    TProp* target = nullptr;
    if (found < 0) {
        // A new declaration stays in this local pointer until the value has been read, so each
        // early return below frees it and leaves no half-filled entry in the list.
        fresh = std::make_unique<TProp>(aNumber);
        target = fresh.get();
    } else {
        // An important entry holds against a later normal one. In the other cases the later
        // declaration wins, whatever the stored scores are.
        TCSSStyleProperty* existing = PropList[static_cast<size_t>(found)].get();
        if (existing->Important() && !important)
            return;
        // An entry of another class under the same number cannot take this value; the new
        // declaration is then dropped and the entry stays.
        target = dynamic_cast<TProp*>(existing);
        if (target == nullptr)
            return;
    }
    // Tested before the parser runs, so the parsers need not know the word "inherit".
    if (IsInherit(aValue)) {
        // The old value is reset first, so that an entry that is reused does not carry it along
        // beside the inherit flag.
        target->initialize();
        target->SetInherit(true);
    } else {
        const auto parsed = aParse(aValue);
        if (!parsed)
            return;
        // Written only after a successful parse, because target may be an entry in the list whose
        // value must survive a bad later declaration.
        Write(*target, *parsed);
        // Needed when the entry is reused: an earlier "inherit" would otherwise remain in force
        // over the new value.
        target->SetInherit(false);
    }
    target->SetImportant(important);
    target->SetScore(score);
    if (fresh != nullptr) {
        // insertIdx is still valid because the list has not been touched since the search.
        // Inserting there keeps the ascending order that the next search depends on.
        if (insertIdx < static_cast<int32_t>(PropList.size()))
            PropList.insert(PropList.begin() + insertIdx, std::move(fresh));
        else
            PropList.push_back(std::move(fresh));
    }
}

// Prepares the table for a shorthand: each longhand is either the entry already in PropList or a
// new declaration held by the table. PropList itself is not changed. The callers pass the numbers
// in ascending order.
void TCSSStylePropertiesReader::CollectLonghands(std::initializer_list<uint8_t> aNumbers,
                                                 TPropertiesArray& aTable) {
    int32_t k = 0;
    for (const uint8_t number : aNumbers) {
        int32_t insertIdx = 0;
        // Positions are found for all longhands before any is inserted, so the insert positions
        // all refer to the same, unchanged list.
        aTable.SetPropertyIdx(k, SearchPropertyEx(number, insertIdx));
        aTable.SetInsertIdx(k, insertIdx);
        ++k;
    }
    // Has to follow the first loop, whose indexes show which longhands are missing, and precede
    // the second, which asks GetAddProperty for each of them.
    aTable.SetAllAddProperties();
    k = 0;
    for (const uint8_t number : aNumbers) {
        if (aTable.GetAddProperty(k))
            aTable.SetNewProperties(k, CreateDeclaration(number));
        else
            aTable.SetProperties(k, PropList[static_cast<size_t>(aTable.GetPropertyIdx(k))].get());
        ++k;
    }
}

// Reads a shorthand into its longhands. aParse must check the entire value before it writes
// anything and return false if it refuses it: longhands that already exist are changed in place
// and could not be restored. aInheritReferer is needed only for shorthands with an image.
template <class TParse>
void TCSSStylePropertiesReader::ReadShorthand(std::initializer_list<uint8_t> aNumbers, QString aValue,
                                              int32_t aScore, TParse&& aParse, const TURI* aInheritReferer) {
    bool invalid = false;
    const bool important = ExtractImportant(aValue, invalid);
    if (invalid)
        return;
    const int32_t score = important ? AddImportance(aScore) : aScore;
    TPropertiesArray table(static_cast<int32_t>(aNumbers.size()));
    CollectLonghands(aNumbers, table);
    // A normal shorthand gives way as a whole here once the table reports important declarations.
    // The new longhands are then given up and never reach PropList.
    if (!important && table.ImportantProperties()) {
        table.FinalizeAddedProperties();
        return;
    }
    // Built after CollectLonghands, as it copies the pointers that the table holds at this moment.
    const TLonghands longhands(aNumbers, table);
    if (IsInherit(aValue)) {
        // "inherit" applies to all longhands of the shorthand, and each is reset first, as in
        // ReadSingle.
        for (TCSSStyleProperty* property : longhands.All()) {
            property->initialize();
            property->SetInherit(true);
            // Only declarations with text and kind have a referer; the others fail the cast and
            // are passed over. The referer is set after initialize so that the reset cannot undo
            // it.
            if (auto* text = dynamic_cast<TCSSStyleStringTypeProperty*>(property); text && aInheritReferer)
                text->SetReferer(aInheritReferer);
        }
    } else if (!aParse(aValue, longhands)) {
        table.FinalizeAddedProperties();
        return;
    } else {
        // Clears the flag on reused longhands that an earlier "inherit" may have set. Longhands
        // the shorthand did not name are included, since the parsers write a default to those.
        for (TCSSStyleProperty* property : longhands.All())
            property->SetInherit(false);
    }
    // Reached only for an accepted value. Importance and score are the same for all longhands,
    // also for those that were only reset to their default.
    for (TCSSStyleProperty* property : longhands.All()) {
        property->SetImportant(important);
        property->SetScore(score);
    }
    // Comes last, when the new longhands are complete; this is the step that puts them into
    // PropList.
    table.AddProperties(PropList);
}

// Chooses the parser. The table is asked first for a keyword reader, then for a length rule, then
// for a colour; only properties with none of these reach the switch. A number that gets a keyword
// reader or length rule in the table is therefore no longer handled by its case below.
void TCSSStylePropertiesReader::ReadDeclaration(uint8_t aNumber, const QString& aValue, int32_t aScore,
                                                const TReadContext& aContext) {
    const PropertyTable::TRow& row = PropertyTable::Row(aNumber);
    if (const PropertyTable::TKeywordReader read = row.Keywords) {
        // The reader function is captured by value and wrapped in Keyword, so that its 0 for an
        // unknown word becomes a refusal.
        ReadSingle<TCSSStyleByteProperty>(aNumber, aValue, aScore,
                                          [read](const QString& aText) { return Keyword(read(aText)); });
        return;
    }
    if (const TLengthRule* rule = row.Length) {
        ReadSingle<TCSSStyleDoubleTypeProperty>(
            aNumber, aValue, aScore,
            [rule, &aContext](const QString& aText) { return ReadLength(aText, *rule, aContext.Loose); });
        return;
    }
    const TCSSOwnerDocument& document = aContext.Document;
    if (row.Kind == PropertyTable::TKind::Color) {
        // Only outline-color takes "invert".
        ReadSingle<TCSSStyleColorProperty>(
            aNumber, aValue, aScore, [aNumber, &document](const QString& aText) {
                const int32_t color = document.StrToColor(aText);
                // "invert" is a valid colour code to the document but is accepted here for one
                // property only; for the others it is refused like an unknown colour.
                if (color == ColorCode::NoColor || (color == ColorCode::Invert && aNumber != 72))
                    return std::optional<TColor>();
                return std::optional<TColor>(TColor {color});
            });
        return;
    }
    switch (aNumber) {
    case 75:
        // One keyword sets both axes. The values are written only after the code is known to be
        // valid.
        ReadShorthand({76, 77}, aValue, aScore, [](const QString& aText, const TLonghands& aLonghands) {
            const uint8_t code = StrToOverflow(aText);
            if (code == 0)
                return false;
            WriteTo(aLonghands.Get<TCSSStyleByteProperty>(76), code);
            WriteTo(aLonghands.Get<TCSSStyleByteProperty>(77), code);
            return true;
        });
        break;
    case 69:
        ReadSingle<TCSSStyleDoubleTypeProperty>(aNumber, aValue, aScore, [](const QString& aText) {
            TLength length;
            StrToLength(aText, length.Code, length.Value);
            if (length.Code != UnitCode::Number)
                return std::optional<TLength>();
            // A number out of range is moved to the limit and not refused: -0.5 becomes 0 and 1.5
            // becomes 1. Within the tolerance it stays as read, so 1.01 is stored as 1.01.
            // Percentages and lengths were refused above.
            if (length.Value < -kTolerance)
                length.Value = 0;
            else if (length.Value > 1 + kTolerance)
                length.Value = 1;
            return std::optional<TLength>(length);
        });
        break;
    case 126:
    case 127:
    case 131:
        // Number 131 wants a whole number and may be negative; 126 and 127 are factors, which may
        // have a fraction but not a minus sign.
        ReadSingle<TCSSStyleDoubleTypeProperty>(aNumber, aValue, aScore, [aNumber](const QString& aText) {
            const auto number = ReadFlexNumber(aText, aNumber == 131);
            return number ? std::optional<TLength>(TLength {*number, UnitCode::Number}) : std::nullopt;
        });
        break;
    case 122:
    case 125:
    case 129:
        ReadFlexShorthand(aNumber, aValue, aScore, aContext.Loose);
        break;
    case 70:
    case 114:
    case 117:
        // Three properties that take plain numbers. Number 117 also accepts "auto", 70 refuses
        // negative values, and 114 accepts neither units nor "auto".
        ReadSingle<TCSSStyleDoubleTypeProperty>(aNumber, aValue, aScore, [aNumber](const QString& aText) {
            TLength length;
            if (aNumber == 70)
                StrToLength(aText, length.Code, length.Value);
            else
                StrToLengthOrAuto(aText, length.Code, length.Value);
            const bool accepted =
                length.Code == UnitCode::Number || (aNumber == 117 && length.Code == UnitCode::Auto);
            if (!accepted || (aNumber == 70 && IsNegative(length.Value)))
                return std::optional<TLength>();
            return std::optional<TLength>(length);
        });
        break;
    case 28:
    case 60:
    case 78:
        ReadBoxShorthand(aNumber, aValue, aScore, aContext.Loose);
        break;
    case 22:
        ReadSingle<
            TCSSStyleDoubleDoubleTypeProperty>(aNumber, aValue, aScore, [&aContext](const QString& aText) {
            // With the three checks on, percentages, negative lengths and, outside loose mode,
            // non-zero numbers without a unit are refused for both directions.
            static const TLengthRule rule {TLengthKeywords::None, TLengthParser::Plain, true, true, true};
            const qsizetype space = aText.indexOf(u' ');
            const auto across =
                ReadLength(space < 0 ? aText : aText.left(space).trimmed(), rule, aContext.Loose);
            // A single length counts for both directions: "2px" gives 2 across and 2 down, "2px
            // 4px" gives 2 across and 4 down. If either one is refused, so is the whole value.
            const auto down =
                space < 0 ? across : ReadLength(aText.mid(space + 1).trimmed(), rule, aContext.Loose);
            if (!across || !down)
                return std::optional<TBackgroundPosition>();
            return std::optional<TBackgroundPosition>({across->Value, across->Code, down->Value, down->Code});
        });
        break;
    case 13:
        ReadBorderColor(aValue, aScore, document);
        break;
    case 23:
        ReadBorderStyle(aValue, aScore);
        break;
    case 7:
    case 8:
    case 14:
    case 18:
    case 24:
    case 71:
        ReadBorderShorthand(aNumber, aValue, aScore, document);
        break;
    case 1:
        ReadBackground(aValue, aScore, aContext);
        break;
    case 4:
    case 57:
        ReadSingle<TCSSStyleStringTypeProperty>(aNumber, aValue, aScore, [&aContext](const QString& aText) {
            return ReadImage(aText, aContext.BaseURI);
        });
        break;
    case 5:
        ReadSingle<TCSSStyleDoubleDoubleTypeProperty>(
            aNumber, aValue, aScore, [&aContext](const QString& aText) {
                TBackgroundPosition position;
                int32_t taken = 0;
                // A word after the position is one the reader does not understand.
                if (!ParseBackgroundPosition(aText, position, aContext.Loose, taken) || taken < aText.size())
                    return std::optional<TBackgroundPosition>();
                return std::optional<TBackgroundPosition>(position);
            });
        break;
    case 46:
        ReadFont(aValue, aScore, document);
        break;
    case 47:
        // Stores the index plus 1, so "the first font" and "no font" remain distinct. A name that
        // the document's fonts do not match refuses the declaration and leaves an earlier font in
        // place.
        ReadSingle<TCSSStyleIntegerProperty>(aNumber, aValue, aScore, [&document](const QString& aText) {
            int32_t index = 0;
            if (!document.Fonts().StrToFontName(aText, index))
                return std::optional<int32_t>();
            return std::optional<int32_t>(index + 1);
        });
        break;
    case 48:
        // Font sizes have their own parser because the size keywords and the loose mode have a say
        // in the result. A code of 0 is its refusal.
        ReadSingle<TCSSStyleDoubleTypeProperty>(aNumber, aValue, aScore, [&aContext](const QString& aText) {
            TLength length;
            StrToFontSize(aText, length.Code, aContext.Loose, length.Value);
            return length.Code == 0 ? std::optional<TLength>() : std::optional<TLength>(length);
        });
        break;
    case 34:
        ReadSingle<TCSSStyleStringTypeProperty>(aNumber, aValue, aScore, [&aContext](const QString& aText) {
            TText content;
            content.Kind = ParseContentValue(aText, content.Value);
            // Kind 4 is an address and makes no sense without one, so it is refused when empty.
            // Other kinds may have an empty text.
            if (content.Kind == 0 || (content.Kind == 4 && content.Value.isEmpty()))
                return std::optional<TText>();
            // Resolved here, while the base URI of the block is at hand.
            if (content.Kind == 4)
                content.Value = ResolveCSSURI(content.Value, aContext.BaseURI);
            content.Referer = aContext.BaseURI;
            return std::optional<TText>(content);
        });
        break;
    case 56:
        ReadListStyle(aValue, aScore, aContext.BaseURI);
        break;
    default:
        break; // a property the engine does not apply
    }
}

// flex: none | [<grow> <shrink>? || <basis>]; flex-flow: <direction> || <wrap>; gap: <row> <column>?
void TCSSStylePropertiesReader::ReadFlexShorthand(uint8_t aNumber, const QString& aValue, int32_t aScore,
                                                  bool aLooseMode) {
    if (aNumber == 125) {
        ReadShorthand({124, 128}, aValue, aScore, [](const QString& aText, const TLonghands& aLonghands) {
            uint8_t direction = 0;
            uint8_t wrap = 0;
            for (const QString& word : Words(aText)) {
                // Each word is tried as a direction and then as a wrap mode, in any order. A
                // second word of the same kind finds its place taken, matches nothing else and
                // refuses the value.
                if (const uint8_t code = StrToFlexDirection(word); code != 0 && direction == 0)
                    direction = code;
                else if (const uint8_t wrapCode = StrToFlexWrap(word); wrapCode != 0 && wrap == 0)
                    wrap = wrapCode;
                else
                    return false;
            }
            // An empty value must be refused here; otherwise both longhands would be reset to
            // their defaults.
            if (direction == 0 && wrap == 0)
                return false;
            // A part that was left out is reset to its default: "wrap" alone also sets the
            // direction to row.
            WriteTo(aLonghands.Get<TCSSStyleByteProperty>(124), direction == 0 ? FlexCode::Row : direction);
            WriteTo(aLonghands.Get<TCSSStyleByteProperty>(128), wrap == 0 ? FlexCode::NoWrap : wrap);
            return true;
        });
        return;
    }
    if (aNumber == 129) {
        ReadShorthand(
            {121, 132}, aValue, aScore, [aLooseMode](const QString& aText, const TLonghands& aLonghands) {
                // Both parts are read by the rule of 132, so a length is accepted in the shorthand
                // just as in that longhand.
                const TLengthRule& rule = *PropertyTable::Row(132).Length;
                const QStringList words = Words(aText);
                if (words.isEmpty() || words.size() > 2)
                    return false;
                const auto row = ReadLength(words[0], rule, aLooseMode);
                // One length counts for both. With two, the first goes to 132 and the second to
                // 121: "10px 20px" gives 10 and 20.
                const auto column = words.size() == 2 ? ReadLength(words[1], rule, aLooseMode) : row;
                if (!row || !column)
                    return false;
                WriteTo(aLonghands.Get<TCSSStyleDoubleTypeProperty>(132), *row);
                WriteTo(aLonghands.Get<TCSSStyleDoubleTypeProperty>(121), *column);
                return true;
            });
        return;
    }
    ReadShorthand({123, 126, 127}, aValue, aScore,
                  [aLooseMode](const QString& aText, const TLonghands& aLonghands) {
                      const QStringList words = Words(aText);
                      // A bare number gives a basis of 0; "auto" and "none" keep the content's size.
                      TLength grow {1, UnitCode::Number};
                      // The starting values apply to what the text leaves out. "2" gives grow 2,
                      // shrink 1 and a basis of 0 percent.
                      TLength shrink {1, UnitCode::Number};
                      TLength basis {0, UnitCode::Percent};
                      // "none" and "auto" are recognised only as the single word of the value.
                      // "none" gives 0, 0 and auto; "auto" keeps the factors at 1 and 1.
                      if (words.size() == 1 && SameTextAscii(words[0], u"none")) {
                          grow.Value = shrink.Value = 0;
                          basis = {0, UnitCode::Auto};
                      } else if (words.size() == 1 && SameTextAscii(words[0], u"auto")) {
                          basis = {0, UnitCode::Auto};
                      } else {
                          if (words.isEmpty() || words.size() > 3)
                              return false;
                          int32_t numbers = 0;
                          // True only for the word directly after the grow factor, the one place
                          // where a shrink factor may stand.
                          bool afterGrow = false;
                          bool basisSeen = false;
                          for (const QString& word : words) {
                              // The factors stand together, shrink right after grow; any other 0 is a basis.
                              const auto number = ReadFlexNumber(word, false);
                              // In "1 1 0" the first two words are the factors, and the third
                              // fails this test because both are taken, so it becomes the basis.
                              // In "1 10px 2" the 2 does not follow the grow factor; as the basis
                              // is taken too, the value is refused.
                              if (number && (numbers == 0 || (numbers == 1 && afterGrow))) {
                                  (numbers == 0 ? grow : shrink).Value = *number;
                                  // True after the first factor and false after the second.
                                  afterGrow = ++numbers == 1;
                                  continue;
                              }
                              afterGrow = false;
                              const auto length =
                                  basisSeen ? std::optional<TLength>()
                                            : ReadLength(word, *PropertyTable::Row(123).Length, aLooseMode);
                              if (!length)
                                  return false;
                              // A basis given as a bare 0 is stored in pixels, so that it is a
                              // length and cannot be mistaken for a factor.
                              basis = length->Code == UnitCode::Number ? TLength {length->Value, UnitCode::Px}
                                                                       : *length;
                              basisSeen = true;
                          }
                      }
                      WriteTo(aLonghands.Get<TCSSStyleDoubleTypeProperty>(126), grow);
                      WriteTo(aLonghands.Get<TCSSStyleDoubleTypeProperty>(127), shrink);
                      WriteTo(aLonghands.Get<TCSSStyleDoubleTypeProperty>(123), basis);
                      return true;
                  });
}

void TCSSStylePropertiesReader::ReadBoxShorthand(uint8_t aNumber, const QString& aValue, int32_t aScore,
                                                 bool aLooseMode) {
    // Top, right, bottom, left.
    std::array<uint8_t, 4> sides {};
    // The order here is top, right, bottom, left, to match what FillSides returns. For margins
    // "1px 2px" therefore sets 64 to 1, 63 to 2, 61 to 1 and 62 to 2.
    if (aNumber == 60)
        sides = {64, 63, 61, 62};
    else if (aNumber == 78)
        sides = {82, 81, 79, 80};
    else
        sides = {27, 21, 11, 17};
    // The sides are read as their longhands are.
    const TLengthRule* rule = PropertyTable::Row(sides[0]).Length;
    // Captures local variables by reference, which is fine as ReadShorthand calls it before this
    // method returns.
    const auto parse = [&](const QString& aText, const TLonghands& aLonghands) {
        std::vector<TLength> given;
        const QStringList words = Words(aText);
        // Only the first four words are looked at; a fifth neither counts nor refuses the value.
        // The border colour and style readers, in contrast, check each one.
        for (qsizetype i = 0; i < std::min<qsizetype>(words.size(), 4); ++i) {
            const auto length = ReadLength(words[i], *rule, aLooseMode);
            if (!length)
                return false;
            given.push_back(*length);
        }
        // Without a word each side gets a value and code of 0, as FillSides is meant for one to
        // four values.
        const std::vector<TLength> values = given.empty() ? std::vector<TLength>(4) : FillSides(given);
        for (size_t side = 0; side < 4; ++side)
            WriteTo(aLonghands.Get<TCSSStyleDoubleTypeProperty>(sides[side]), values[side]);
        return true;
    };
    // The numbers are written in ascending order here, unlike in sides. The parser looks its
    // longhands up by number, so the two orders need not agree, but both must name the same four.
    if (aNumber == 60)
        ReadShorthand({61, 62, 63, 64}, aValue, aScore, parse);
    else if (aNumber == 78)
        ReadShorthand({79, 80, 81, 82}, aValue, aScore, parse);
    else
        ReadShorthand({11, 17, 21, 27}, aValue, aScore, parse);
}

void TCSSStylePropertiesReader::ReadBorderColor(const QString& aValue, int32_t aScore,
                                                const TCSSOwnerDocument& aDocument) {
    ReadShorthand(
        {9, 15, 19, 25}, aValue, aScore, [&aDocument](const QString& aText, const TLonghands& aLonghands) {
            std::vector<TColor> given;
            // A lowered copy that is consumed: each pass cuts one token from the front until
            // nothing is left.
            QString rest = aText.toLower();
            while (!rest.isEmpty()) {
                const int32_t color = aDocument.StrToColor(CutFrontToken(rest, false));
                // One unusable colour refuses the whole shorthand, and "invert" counts as unusable
                // for borders.
                if (color == ColorCode::NoColor || color == ColorCode::Invert)
                    return false;
                given.push_back(TColor {color});
            }
            const std::vector<TColor> values =
                given.empty() ? std::vector<TColor>(4, TColor {ColorCode::NoColor}) : FillSides(given);
            // Top, right, bottom, left, in the order of FillSides.
            const uint8_t sides[4] = {25, 19, 9, 15};
            for (size_t side = 0; side < 4; ++side)
                WriteTo(aLonghands.Get<TCSSStyleColorProperty>(sides[side]), values[side]);
            return true;
        });
}

void TCSSStylePropertiesReader::ReadBorderStyle(const QString& aValue, int32_t aScore) {
    ReadShorthand({10, 16, 20, 26}, aValue, aScore, [](const QString& aText, const TLonghands& aLonghands) {
        std::vector<uint8_t> given;
        for (const QString& word : Words(aText)) {
            const uint8_t style = StrToBorderStyle(word);
            // All words are checked, also those after the fourth, which FillSides then drops.
            if (style == 0)
                return false;
            given.push_back(style);
        }
        const std::vector<uint8_t> values = given.empty() ? std::vector<uint8_t>(4, 0) : FillSides(given);
        const uint8_t sides[4] = {26, 20, 10, 16};
        for (size_t side = 0; side < 4; ++side)
            WriteTo(aLonghands.Get<TCSSStyleByteProperty>(sides[side]), values[side]);
        return true;
    });
}

// Reads width, style and colour in any order and sets them on one side, on all four sides, or on
// the outline (71). Parts that are left out are reset to their defaults, so "solid" also resets
// the colour and width set before.
void TCSSStylePropertiesReader::ReadBorderShorthand(uint8_t aNumber, const QString& aValue, int32_t aScore,
                                                    const TCSSOwnerDocument& aDocument) {
    const bool outline = aNumber == 71;
    const bool loose = aDocument.IsDocModeLoose();
    // Colour, style and width longhands of each side the shorthand sets.
    std::vector<std::array<uint8_t, 3>> sides;
    switch (aNumber) {
    case 8:
        sides = {{9, 10, 11}};
        break;
    case 14:
        sides = {{15, 16, 17}};
        break;
    case 18:
        sides = {{19, 20, 21}};
        break;
    case 24:
        sides = {{25, 26, 27}};
        break;
    case 71:
        sides = {{72, 73, 74}};
        break;
    default:
        sides = {{9, 10, 11}, {15, 16, 17}, {19, 20, 21}, {25, 26, 27}};
        break;
    }
    const auto parse = [&](const QString& aText, const TLonghands& aLonghands) {
        // The values for parts that the text does not mention. Only the outline starts with the
        // inverted colour; a border starts with no colour of its own.
        TLength width {0, BorderWidthCode::Medium};
        uint8_t style = 1;
        int32_t color = outline ? ColorCode::Invert : ColorCode::NoColor;
        bool widthTaken = false;
        bool styleTaken = false;
        bool colorTaken = false;
        QString rest = aText;
        while (!rest.isEmpty()) {
            const QString token = CutFrontToken(rest, false);
            // The keyword is tried first; its code then stands in for the unit, with a value of 0.
            // Only if that fails is the token read as a length.
            TLength tokenWidth {0, StrToBorderWidthKeyword(token)};
            if (tokenWidth.Code == 0) {
                StrToLength(token, tokenWidth.Code, tokenWidth.Value);
                // Percentages and, outside loose mode, non-zero numbers without a unit refuse the
                // value at once, before the token is tried as a style or colour.
                if (tokenWidth.Code == UnitCode::Percent)
                    return false;
                if (tokenWidth.Code == UnitCode::Number && IsNonZero(tokenWidth.Value) && !loose)
                    return false;
            }
            // A negative width or a second one is not taken here but goes on to be tried as a
            // style and then as a colour, which decides whether the value is refused.
            if (tokenWidth.Code != 0 && !IsNegative(tokenWidth.Value) && !widthTaken) {
                width = tokenWidth;
                widthTaken = true;
            } else if (const uint8_t tokenStyle = StrToBorderStyle(token)) {
                if (styleTaken)
                    return false;
                style = tokenStyle;
                styleTaken = true;
            } else {
                if (colorTaken)
                    return false;
                const int32_t tokenColor = aDocument.StrToColor(token);
                // The last possibility for a token: what is not a colour either makes the whole
                // shorthand invalid.
                if (tokenColor == ColorCode::NoColor || (tokenColor == ColorCode::Invert && !outline))
                    return false;
                color = tokenColor;
                colorTaken = true;
            }
        }
        // Writing starts only now, after all tokens were accepted, so a refused value leaves the
        // existing longhands alone. Each side gets the same three values.
        for (const auto& side : sides) {
            WriteTo(aLonghands.Get<TCSSStyleColorProperty>(side[0]), TColor {color});
            WriteTo(aLonghands.Get<TCSSStyleByteProperty>(side[1]), style);
            WriteTo(aLonghands.Get<TCSSStyleDoubleTypeProperty>(side[2]), width);
        }
        return true;
    };
    // The lists repeat the numbers in sides and have to agree with them. A number that is in sides
    // but not in the list would be looked up in vain and its value silently skipped.
    switch (aNumber) {
    case 8:
        ReadShorthand({9, 10, 11}, aValue, aScore, parse);
        break;
    case 14:
        ReadShorthand({15, 16, 17}, aValue, aScore, parse);
        break;
    case 18:
        ReadShorthand({19, 20, 21}, aValue, aScore, parse);
        break;
    case 24:
        ReadShorthand({25, 26, 27}, aValue, aScore, parse);
        break;
    case 71:
        ReadShorthand({72, 73, 74}, aValue, aScore, parse);
        break;
    default:
        ReadShorthand({9, 10, 11, 15, 16, 17, 19, 20, 21, 25, 26, 27}, aValue, aScore, parse);
        break;
    }
}

void TCSSStylePropertiesReader::ReadBackground(const QString& aValue, int32_t aScore,
                                               const TReadContext& aContext) {
    const TCSSOwnerDocument& document = aContext.Document;
    // Tries each token as colour, image, repeat, attachment and finally position. A second one of
    // the same kind refuses the value. Longhands that are not mentioned get the starting values
    // below.
    const auto parse = [&](const QString& aText, const TLonghands& aLonghands) {
        int32_t color = ColorCode::Transparent;
        TText image {QString(), 1, aContext.BaseURI};
        uint8_t repeat = 1;
        uint8_t attachment = 0;
        TBackgroundPosition position;
        bool colorTaken = false;
        bool imageTaken = false;
        bool repeatTaken = false;
        bool attachmentTaken = false;
        bool positionTaken = false;
        QString rest = aText;
        while (!rest.isEmpty()) {
            // Kept because a position can span several tokens: the position parser needs the text
            // from the start of this token, not what is left after it was cut off.
            const QString before = rest;
            QString token = CutFrontToken(rest, true);
            const int32_t tokenColor = document.StrToColor(token);
            QString address;
            uint8_t kind = 0;
            if (tokenColor != ColorCode::NoColor) {
                if (colorTaken)
                    return false;
                colorTaken = true;
                // "invert" uses up the place of the colour without a refusal, and the background
                // stays transparent.
                if (tokenColor != ColorCode::Invert)
                    color = tokenColor;
                continue;
            }
            ParseCSSImageValue(token, address, kind);
            if (kind != 0) {
                if (imageTaken)
                    return false;
                imageTaken = true;
                image.Kind = kind;
                // Only an address, kind 2, is resolved and stored; other kinds need no text.
                image.Value = kind == 2 ? ResolveCSSURI(address, aContext.BaseURI) : QString();
                continue;
            }
            if (const uint8_t tokenRepeat = StrToBackgroundRepeat(token)) {
                if (repeatTaken)
                    return false;
                repeatTaken = true;
                repeat = tokenRepeat;
                continue;
            }
            if (const uint8_t tokenAttachment = StrToBackgroundAttachment(token)) {
                if (attachmentTaken)
                    return false;
                attachmentTaken = true;
                attachment = tokenAttachment;
                continue;
            }
            int32_t taken = 0;
            // The last possibility for a token, allowed once. That also ends the loop if the
            // parser should take no characters: the same text comes round again and is refused.
            if (positionTaken || !ParseBackgroundPosition(before, position, aContext.Loose, taken))
                return false;
            positionTaken = true;
            // Continues right after the characters that the position used, which may be more than
            // the one token cut above. What follows is read as further parts, whereas the longhand
            // (5) refuses such a rest.
            rest = before.mid(taken);
        }
        WriteTo(aLonghands.Get<TCSSStyleByteProperty>(2), attachment);
        WriteTo(aLonghands.Get<TCSSStyleColorProperty>(3), TColor {color});
        WriteTo(aLonghands.Get<TCSSStyleStringTypeProperty>(4), image);
        WriteTo(aLonghands.Get<TCSSStyleDoubleDoubleTypeProperty>(5), position);
        WriteTo(aLonghands.Get<TCSSStyleByteProperty>(6), repeat);
        return true;
    };
    // The base URI is also passed for the "inherit" case, in which the parser does not run and
    // could not set the referer of the image.
    ReadShorthand({2, 3, 4, 5, 6}, aValue, aScore, parse, aContext.BaseURI);
}

void TCSSStylePropertiesReader::ReadListStyle(const QString& aValue, int32_t aScore, const TURI* aBaseURI) {
    const auto parse = [aBaseURI](const QString& aText, const TLonghands& aLonghands) {
        // For type and position 0 means "not given yet". It detects a repeated part, and it is
        // also what is written when the part is left out.
        uint8_t type = 0;
        uint8_t position = 0;
        TText image {QString(), 1, aBaseURI};
        bool imageTaken = false;
        for (const QString& word : aText.split(u' ')) {
            // The order of the tests matters: a word that is a list type is never tried as a
            // position or an image.
            if (const uint8_t wordType = StrToCSSListStyleType(word)) {
                if (type != 0)
                    return false;
                type = wordType;
            } else if (const uint8_t wordPosition = StrToListStylePosition(word)) {
                if (position != 0)
                    return false;
                position = wordPosition;
            } else {
                const auto wordImage = ReadImage(word, aBaseURI);
                // A word that is none of the three, or a second image, refuses the whole value
                // before anything is written.
                if (!wordImage || imageTaken)
                    return false;
                image = *wordImage;
                imageTaken = true;
            }
        }
        WriteTo(aLonghands.Get<TCSSStyleStringTypeProperty>(57), image);
        WriteTo(aLonghands.Get<TCSSStyleByteProperty>(58), position);
        WriteTo(aLonghands.Get<TCSSStyleByteProperty>(59), type);
        return true;
    };
    // As with the background, the base URI is passed so that an inherited image gets its referer
    // too.
    ReadShorthand({57, 58, 59}, aValue, aScore, parse, aBaseURI);
}

// Reads the font shorthand, or the name of a system font, into the numbers 47 to 51 and 55. It
// does not use ReadShorthand because single longhands can be left out at the end. Existing
// longhands are not written before size and family are both known.
void TCSSStylePropertiesReader::ReadFont(QString aValue, int32_t aScore, const TCSSOwnerDocument& aDocument) {
    // A named list, since it is used several times below; its elements live as long as this
    // variable.
    const std::initializer_list<uint8_t> numbers = {47, 48, 49, 50, 51, 55};
    bool invalid = false;
    const bool important = ExtractImportant(aValue, invalid);
    if (invalid)
        return;
    const int32_t score = important ? AddImportance(aScore) : aScore;
    TPropertiesArray table(static_cast<int32_t>(numbers.size()));
    CollectLonghands(numbers, table);
    if (!important && table.ImportantProperties())
        return; // the table frees the new declarations
    const TLonghands longhands(numbers, table);
    // "inherit" applies to all six longhands, and the rest of the method is skipped.
    if (IsInherit(aValue)) {
        for (TCSSStyleProperty* property : longhands.All()) {
            property->initialize();
            property->SetInherit(true);
            property->SetImportant(important);
            property->SetScore(score);
        }
        table.AddProperties(PropList);
        return;
    }

    const bool loose = aDocument.IsDocModeLoose();
    const TDocumentFontNames& fonts = aDocument.Fonts();
    QString family;
    TLength size;
    uint8_t style = 0;
    uint8_t variant = 0;
    uint8_t weight = 0;
    TLength lineHeight;
    // Remembers that some word fitted nowhere. Such a word is taken for an unknown font name, for
    // which the default font steps in below.
    bool unplaced = false;

    // May be null; the whole value is then read word by word.
    const TCSSSystemFontList* systemFonts = aDocument.SystemFonts();
    QString systemName;
    float systemHeight = 0;
    int32_t systemWeight = 0;
    int32_t systemStyle = 0;
    // The entire value must be the name of a system font. The system gives family, size in pixels,
    // weight and style; variant and line height get their defaults further down.
    if (systemFonts != nullptr &&
        systemFonts->GetSystemFontInfo(systemFonts->GetTagByName(aValue.trimmed().toLower()), systemName,
                                       systemHeight, systemWeight, systemStyle)) {
        family = systemName;
        size = TLength {systemHeight, UnitCode::Px};
        weight = static_cast<uint8_t>(systemWeight);
        style = static_cast<uint8_t>(systemStyle);
    } else {
        // Style, variant and weight come before the size, the family after it. sizeMet marks the
        // change from one part to the other.
        const QStringList words = aValue.split(u' ');
        bool sizeMet = false;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString& word = words[i];
            const qsizetype slash = word.indexOf(u'/');
            if (slash >= 0) {
                const QString sizePart = word.left(slash).trimmed();
                // Covers "12px/1.5" and also "12px/ 1.5", where the height is the next word; the
                // index is then moved on so that the word is not read again as a font name.
                QString heightPart = word.mid(slash + 1).trimmed();
                if (heightPart.isEmpty() && i + 1 < words.size())
                    heightPart = words[++i];
                if (SameTextAscii(heightPart, u"normal")) {
                    lineHeight = TLength {0, UnitCode::Normal};
                } else {
                    TLength height;
                    StrToLength(heightPart, height.Code, height.Value);
                    // A height that cannot be read, or a negative one, is ignored and becomes
                    // "normal" later; it does not refuse the declaration.
                    if (height.Code != UnitCode::None && !IsNegative(height.Value))
                        lineHeight = height;
                }
                TLength partSize;
                StrToFontSize(sizePart, partSize.Code, loose, partSize.Value);
                // An empty or unreadable part before the slash leaves a size that was found
                // earlier as it is.
                if (partSize.Code != 0) {
                    size = partSize;
                    sizeMet = true;
                }
                continue;
            }
            if (!sizeMet) {
                // Each part is tried only while it is still 0, and a failed attempt stores 0
                // again. A word that several of the readers accept therefore goes to the first
                // part still open, and a repeat of it to the next.
                if (style == 0 && (style = StrToFontStyle(word)) != 0)
                    continue;
                if (variant == 0 && (variant = StrToFontVariant(word)) != 0)
                    continue;
                if (weight == 0 && (weight = StrToFontWeight(word)) != 0)
                    continue;
            }
            // Tried before the family, and also after a size was met, so a later word that reads
            // as a size replaces the earlier one.
            TLength wordSize;
            StrToFontSize(word.toLower(), wordSize.Code, loose, wordSize.Value);
            if (wordSize.Code != 0) {
                size = wordSize;
                sizeMet = true;
                continue;
            }
            if (sizeMet) {
                int32_t index = 0;
                // The family is looked up from this word to the end of the value, so names with
                // spaces stay whole: in "bold 12px Times New Roman" the text tried is "Times New
                // Roman". If it is not found, the loop goes on and tries from the next word.
                if (fonts.StrToFontName(aValue.mid(aValue.indexOf(word)), index)) {
                    // Takes the spelling of the document's font list, not that of the style text,
                    // and ends the loop because the rest belonged to the family.
                    family = fonts.FontNameList()[index];
                    break;
                }
            }
            unplaced = true;
        }
    }
    // "12px" followed by an unknown name falls back to the default font. "12px" alone has no
    // unplaced word, so the family stays empty and the declaration is dropped next.
    if (unplaced && family.isEmpty())
        family = fonts.DefaultFont();
    if (size.Code == 0 || family.isEmpty())
        return; // the table frees the new declarations
    // Parts that were not given are set to their defaults and not left alone, so a font shorthand
    // also undoes an earlier weight or style.
    if (style == 0)
        style = 1;
    if (variant == 0)
        variant = 1;
    if (weight == 0)
        weight = 1;
    if (lineHeight.Code == 0)
        lineHeight = TLength {0, UnitCode::Normal};

    int32_t familyIndex = -1;
    // The family is turned back into an index, because it may also come from the system font or
    // the default font and not only from the search above.
    const bool familyFound = fonts.StrToFontName(family, familyIndex);
    int32_t k = 0;
    for (const uint8_t number : numbers) {
        TCSSStyleProperty* property = table.GetProperties(k);
        // Two reasons to leave one longhand out: it exists as important while this shorthand is
        // normal, or it is the family and has no index. The others are still written.
        const bool keep = (!table.GetAddProperty(k) && property->Important() && !important) ||
                          (number == 47 && !familyFound);
        if (keep) {
            // Without this a new longhand that was skipped would be inserted without a value. The
            // counter has to be advanced here too, as continue passes over the step at the end of
            // the loop.
            table.SetAddProperty(k, false);
            ++k;
            continue;
        }
        switch (number) {
        case 47:
            // Index plus 1, the same form as for the font family longhand.
            WriteTo(dynamic_cast<TCSSStyleIntegerProperty*>(property), familyIndex + 1);
            break;
        case 48:
            WriteTo(dynamic_cast<TCSSStyleDoubleTypeProperty*>(property), size);
            break;
        case 49:
            WriteTo(dynamic_cast<TCSSStyleByteProperty*>(property), style);
            break;
        case 50:
            WriteTo(dynamic_cast<TCSSStyleByteProperty*>(property), variant);
            break;
        case 51:
            WriteTo(dynamic_cast<TCSSStyleByteProperty*>(property), weight);
            break;
        default:
            // What remains is 55, the line height. A number added to the list above would also end
            // up here, so it would need a case of its own.
            WriteTo(dynamic_cast<TCSSStyleDoubleTypeProperty*>(property), lineHeight);
            break;
        }
        property->SetInherit(false);
        property->SetImportant(important);
        property->SetScore(score);
        ++k;
    }
    // Inserts the new longhands that are still marked for adding; the existing ones were already
    // changed in place.
    table.AddProperties(PropList);
}
