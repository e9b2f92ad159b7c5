/*
 * Models one content line as group, name, parameters and raw value text, and works out typed
 * readings from these at each call. The property code decides which readings apply: it selects the
 * type words, the level words, how the value splits into components, and whether it is text, a URI
 * or a date. Parameter setters share one pattern: remove the old parameters of that code, then
 * append a new one if the value is worth writing. VALUE matters to other methods, since TextValue,
 * the URI methods and the date methods consult it, so it has to be set before them.
 */
#include "storage/contacts/VCardProperty.h"

#include <algorithm>
#include <array>

#include <QUrl>

#include "storage/contacts/VCardValue.h"

namespace {

using namespace VCardPropertyList;

// The position is the gender code; 0 stands for no letter.
constexpr std::array<const char*, TVCardProperty::GenderCount> GenderLetters = {"", "M", "F", "O", "N", "U"};
// The standard's word, and the misspelling some writers use, read as the same kind.
constexpr std::array<const char*, 6> KindNames = {"",    "individual", "group",
                                                  "org", "location",   "application"};
constexpr std::array<const char*, 4> Levels = {"", "low", "medium", "high"};
// Takes the place of Levels for the Expertise property, so level 3 is "expert" there and "high"
// elsewhere.
constexpr std::array<const char*, 4> ExpertiseLevels = {"", "beginner", "average", "expert"};

// TEL reads "home" to "textphone", RELATED "home", "work" and "contact" to "emergency".
constexpr uint32_t TelTypes = 0x1FF;
// Bits 0 and 1 plus bits 9 to 28: the 29 known bits, 0x1FFFFFFF, without 0x1FC, which are the
// telephone words and "text".
constexpr uint32_t RelatedTypes = 0x1FFFFE03;
constexpr uint32_t BaseTypes = 0x3;

// These are the codes for which Components returns lists; HasContents relies on the two agreeing,
// because it judges such a property by its components alone.
bool IsStructured(int32_t aCode) {
    return aCode == Adr || aCode == VCardPropertyList::Name || aCode == Org || aCode == Nickname ||
           aCode == Categories;
}

} // namespace

// A code without a name turns into Unknown, so Code and Name never disagree after construction.
TVCardProperty::TVCardProperty(int32_t aCode) : Name(GetNameByValue(aCode)), Code(aCode) {
    if (Name.isEmpty())
        Code = Unknown;
}

// Expects the text without a leading ";". TYPE="a;b";HOME gives a TYPE parameter whose quoted
// semicolon survives, and a bare HOME. The old parameters go even when the text is empty.
void TVCardProperty::SetParameters(const QString& aText) {
    Parameters.clear();
    if (aText.isEmpty())
        return;
    // Starts with one empty piece, so that back() is valid for the first character.
    QStringList pieces(1);
    bool quoted = false;
    for (const QChar c : aText) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted)
            pieces.push_back({});
        else
            pieces.back() += c;
    }
    for (const QString& piece : pieces) {
        // Only the first "=" separates name and value; later ones belong to the value.
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        if (equals < 0)
            Parameters.push_back(TVCardParameter::Bare(piece));
        else
            Parameters.emplace_back(piece.left(equals), piece.mid(equals + 1));
    }
}

// Each parameter brings its own leading ";", so AsString can put the result straight after the
// name, and no parameters add nothing.
QString TVCardProperty::ParametersText() const {
    QString text;
    for (const TVCardParameter& parameter : Parameters)
        text += QLatin1Char(';') + parameter.AsString();
    return text;
}

// Appends without looking for a parameter of the same name, so repeated ones can stand side by
// side. The result is the index of the new one.
int32_t TVCardProperty::AddParameter(const QString& aName, const QString& aValue) {
    Parameters.emplace_back(aName, aValue);
    return ParameterCount() - 1;
}

// -1 removes every parameter. Bare type words such as HOME have the code Unknown, so asking for
// Type leaves them; SetTypeParam removes those itself.
void TVCardProperty::RemoveParameter(int32_t aCode) {
    std::erase_if(Parameters, [aCode](const TVCardParameter& aParameter) {
        return aCode == -1 || aParameter.NameCode() == aCode;
    });
}

int32_t TVCardProperty::IndexOfParameter(int32_t aCode) const {
    for (int32_t i = 0; i < ParameterCount(); ++i)
        if (Parameters[static_cast<size_t>(i)].NameCode() == aCode)
            return i;
    return -1;
}

// The pointer leads into Parameters, so it must not be kept across a call that adds or removes
// one.
const TVCardParameter* TVCardProperty::FirstParameter(int32_t aCode) const {
    const int32_t index = IndexOfParameter(aCode);
    return index < 0 ? nullptr : &Parameters[static_cast<size_t>(index)];
}

// The placeholder is the value until a typed write replaces it, and it remains if that write
// refuses its argument. Callers therefore check the range first. The returned reference is for
// immediate use, as adding another parameter can invalidate it.
TVCardParameter& TVCardProperty::AddTypedParameter(int32_t aCode, const QString& aPlaceholder) {
    return Parameters.emplace_back(VCardParameterList::GetNameByValue(aCode), aPlaceholder);
}

// Group, name and code stay, so the object is still the same kind of property, only empty.
void TVCardProperty::Initialize() {
    Parameters.clear();
    Value.clear();
}

// A PREF parameter decides alone, even when its number is unreadable and reads as 100; the "pref"
// type word is looked for only when there is none.
int32_t TVCardProperty::PreferredParam() const {
    if (const TVCardParameter* pref = FirstParameter(VCardParameterList::Pref))
        return pref->Pref();
    // vCard 3.0 marks the preferred one with the type "pref", in any of its TYPE parameters.
    for (const TVCardParameter& parameter : Parameters) {
        if (parameter.NameCode() != VCardParameterList::Type)
            continue;
        // A quoted item can hold several words, such as "home,pref", so it is unquoted and split
        // again.
        for (const QString& item : parameter.Items())
            for (const QString& word : TVCardParameter::UnquoteValue(item).split(QLatin1Char(',')))
                if (word.trimmed().compare(QLatin1String("pref"), Qt::CaseInsensitive) == 0)
                    return 1;
    }
    return NoPreference;
}

void TVCardProperty::SetPreferredParam(int32_t aPref) {
    RemoveParameter(VCardParameterList::Pref);
    // 100 is what a PREF without a usable number reads as, so it is not written; it and numbers
    // out of range only remove the old parameter.
    if (aPref >= 1 && aPref <= 99)
        AddTypedParameter(VCardParameterList::Pref, QStringLiteral("100")).SetPref(aPref);
}

// Collects the words of all TYPE parameters and the bare ones into one mask. On a TEL,
// TYPE="work,voice" gives 0x2 | 0x8 = 0xA, and a bare HOME beside it makes 0xB. Words this
// property does not know add nothing.
uint32_t TVCardProperty::TypeParam() const {
    uint32_t bits = 0;
    for (const TVCardParameter& parameter : Parameters) {
        if (parameter.NameCode() == VCardParameterList::Type)
            // A quoted item is itself a list: TYPE="work,voice".
            for (const QString& item : parameter.Items())
                for (const QString& word : TVCardParameter::UnquoteValue(item).split(QLatin1Char(',')))
                    bits |= StrToType(word);
        // vCard 2.1 writes its types bare (TEL;HOME;VOICE).
        else if (parameter.IsBare())
            bits |= StrToType(parameter.Name());
    }
    return bits;
}

void TVCardProperty::SetTypeParam(uint32_t aBits) {
    RemoveParameter(VCardParameterList::Type);
    // Bare type words would otherwise still be read by TypeParam and mix with the new bits. Other
    // bare parameters, such as BASE64, have no type bit and stay.
    std::erase_if(Parameters, [this](const TVCardParameter& aParameter) {
        return aParameter.IsBare() && StrToType(aParameter.Name()) != 0;
    });
    if (aBits != 0)
        AddTypedParameter(VCardParameterList::Type, {}).SetTypeBits(aBits);
}

int32_t TVCardProperty::ValueParam() const {
    const TVCardParameter* value = FirstParameter(VCardParameterList::Value);
    return value ? value->ValueCode() : 0;
}

void TVCardProperty::SetValueParam(int32_t aCode) {
    RemoveParameter(VCardParameterList::Value);
    // 1 to 12 are the codes SetValueCode can write; with another code the property ends up without
    // a VALUE parameter.
    if (aCode >= 1 && aCode <= 12)
        AddTypedParameter(VCardParameterList::Value, {}).SetValueCode(aCode);
}

// A named ENCODING parameter decides even if its text is unknown and reads as none; bare ones are
// searched only without it.
int32_t TVCardProperty::EncodingParam() const {
    if (const TVCardParameter* encoding = FirstParameter(VCardParameterList::Encoding))
        return encoding->Encoding();
    // vCard 2.1 names the encoding bare.
    for (const TVCardParameter& parameter : Parameters)
        if (parameter.IsBare() && parameter.Encoding() != TVCardParameter::EncodingNone)
            return parameter.Encoding();
    return TVCardParameter::EncodingNone;
}

void TVCardProperty::SetEncodingParam(int32_t aEncoding) {
    RemoveParameter(VCardParameterList::Encoding);
    // Without this a bare BASE64 would outlive the change, and EncodingParam would find it again
    // after a reset to none.
    std::erase_if(Parameters, [](const TVCardParameter& aParameter) {
        return aParameter.IsBare() && aParameter.Encoding() != TVCardParameter::EncodingNone;
    });
    if (aEncoding == TVCardParameter::EncodingBase64 || aEncoding == TVCardParameter::EncodingQuotedPrintable)
        AddTypedParameter(VCardParameterList::Encoding, {}).SetEncoding(aEncoding);
}

QString TVCardProperty::Charset() const {
    const TVCardParameter* charset = FirstParameter(VCardParameterList::Charset);
    return charset ? charset->Text() : QString();
}

void TVCardProperty::SetCharset(const QString& aCharset) {
    RemoveParameter(VCardParameterList::Charset);
    if (!aCharset.isEmpty())
        AddTypedParameter(VCardParameterList::Charset, {}).SetText(aCharset);
}

QString TVCardProperty::LabelParam() const {
    const TVCardParameter* label = FirstParameter(VCardParameterList::Label);
    return label ? label->Text() : QString();
}

void TVCardProperty::SetLabelParam(const QString& aLabel) {
    RemoveParameter(VCardParameterList::Label);
    if (!aLabel.isEmpty())
        AddTypedParameter(VCardParameterList::Label, {}).SetText(aLabel);
}

QString TVCardProperty::GeoParam() const {
    const TVCardParameter* geo = FirstParameter(VCardParameterList::Geo);
    return geo ? geo->Text() : QString();
}

void TVCardProperty::SetGeoParam(const QString& aURI) {
    RemoveParameter(VCardParameterList::Geo);
    // The quotes are needed whatever the address holds, as a URI has a ":" after its scheme.
    if (!aURI.isEmpty())
        AddTypedParameter(VCardParameterList::Geo, {}).SetQuotedText(aURI);
}

int32_t TVCardProperty::TZOffsetParam() const {
    const TVCardParameter* zone = FirstParameter(VCardParameterList::TZ);
    return zone ? zone->Offset() : 0;
}

// Has no value that means "none": an offset of 0 is written as well, so the property has a TZ
// parameter after each call.
void TVCardProperty::SetTZOffsetParam(int32_t aMinutes) {
    RemoveParameter(VCardParameterList::TZ);
    AddTypedParameter(VCardParameterList::TZ, QStringLiteral("Z")).SetOffset(aMinutes);
}

int32_t TVCardProperty::AltIDParam() const {
    const TVCardParameter* altID = FirstParameter(VCardParameterList::AltID);
    return altID ? altID->Integer() : 0;
}

void TVCardProperty::SetAltIDParam(int32_t aAltID) {
    RemoveParameter(VCardParameterList::AltID);
    // AltIDParam returns 0 when there is no parameter, so 0 and negative numbers are treated as
    // "none" and only remove it.
    if (aAltID >= 1)
        AddTypedParameter(VCardParameterList::AltID, QStringLiteral("1")).SetInteger(aAltID);
}

int32_t TVCardProperty::Level() const {
    const TVCardParameter* level = FirstParameter(VCardParameterList::Level);
    return level ? StrToLevel(level->GetValueItem(0)) : 0;
}

// LevelToStr yields no word outside 1 to 3, so such a level only removes the old parameter. The
// word depends on Code: level 1 is "beginner" for Expertise and "low" otherwise.
void TVCardProperty::SetLevel(int32_t aLevel) {
    RemoveParameter(VCardParameterList::Level);
    const QString word = LevelToStr(aLevel);
    if (!word.isEmpty())
        AddTypedParameter(VCardParameterList::Level, word);
}

// The mask makes one word mean different things by property: "cell" is 0x20 on a TEL but 0 on an
// address, where only home and work count.
uint32_t TVCardProperty::StrToType(const QString& aText) const {
    const uint32_t known = Code == Tel ? TelTypes : Code == Related ? RelatedTypes : BaseTypes;
    return VCardType::FromName(aText.trimmed()) & known;
}

QString TVCardProperty::TypeToStr(uint32_t aBit) const {
    const uint32_t known = Code == Tel ? TelTypes : Code == Related ? RelatedTypes : BaseTypes;
    // Lets through exactly one known bit. Zero fails the first test, which also guarantees that
    // the loop below ends; a mask of several bits fails the second.
    if ((aBit & known) == 0 || (aBit & (aBit - 1)) != 0)
        return {};
    int32_t bit = 0;
    // Counts the shifts needed to bring the bit down to 1: 0x20 takes five, and word 5 is "cell".
    while ((aBit >> bit) != 1)
        ++bit;
    return VCardType::Name(bit);
}

int32_t TVCardProperty::StrToLevel(const QString& aText) const {
    const auto& words = Code == Expertise ? ExpertiseLevels : Levels;
    for (size_t level = 1; level < words.size(); ++level)
        if (aText.trimmed().compare(QLatin1String(words[level]), Qt::CaseInsensitive) == 0)
            return static_cast<int32_t>(level);
    return 0;
}

QString TVCardProperty::LevelToStr(int32_t aLevel) const {
    const auto& words = Code == Expertise ? ExpertiseLevels : Levels;
    return aLevel >= 1 && aLevel <= 3 ? QString::fromLatin1(words[static_cast<size_t>(aLevel)]) : QString();
}

// Gives the whole logical line, without folding or a line end; FoldLine adds both when the cards
// are saved.
QString TVCardProperty::AsString() const {
    QString line = Group.isEmpty() ? Name : Group + QLatin1Char('.') + Name;
    return line + ParametersText() + QLatin1Char(':') + Value;
}

// Only quoted-printable is undone here; a base64 value comes back as its encoded text. The charset
// is applied after the decoding, since it describes the decoded bytes.
QString TVCardProperty::DecodedValue() const {
    if (EncodingParam() != TVCardParameter::EncodingQuotedPrintable)
        return Value;
    return VCardValue::DecodeCharset(VCardValue::DecodeQuotedPrintable(Value), Charset());
}

// Escapes are resolved only after the transfer encoding, because a quoted-printable value can hold
// them in encoded form. A failed unescape gives an empty text.
QString TVCardProperty::UnEscapedValue() const {
    QStringList lines;
    if (!VCardValue::UnescapeValue(DecodedValue(), lines))
        return {};
    return lines.join(QStringLiteral("\r\n")).trimmed();
}

bool TVCardProperty::HasContents() const {
    // A card names its contact even when the name is blank.
    if (Code == Begin || Code == End || Code == VCardPropertyList::Version || Code == FullName)
        return true;
    // Separators alone are no contents: a name of ";;;;" has text in none of its components and
    // counts as empty, whatever parameters it has.
    if (IsStructured(Code)) {
        for (const QStringList& component : Components()) {
            QStringList lines;
            if (VCardValue::UnescapeValueList(component, lines) &&
                !lines.join(QLatin1Char('\n')).trimmed().isEmpty())
                return true;
        }
        return false;
    }
    if (Code == ClientPIDMap) {
        const QStringList pieces = VCardValue::SplitValue(Value, QLatin1Char(';'));
        bool ok = false;
        // Needs a number of at least 1 and a second piece that is not blank: "1;" has no contents.
        // Text that is no number converts to 0 and fails the first comparison.
        return pieces.size() >= 2 && pieces[0].trimmed().toInt(&ok) >= 1 && ok &&
               !pieces[1].trimmed().isEmpty();
    }
    // For other codes a parameter alone is enough, even with a blank value.
    return !Value.trimmed().isEmpty() || !Parameters.empty();
}

// Lists the codes whose value can be a URI; for the rest TextValue is true without a look at
// VALUE.
bool TVCardProperty::IsURIValued() const {
    switch (Code) {
    case Birthplace:
    case CaladrURI:
    case CalURI:
    case Deathplace:
    case FBURL:
    case Geo:
    case IMPP:
    case Key:
    case Member:
    case OrgDirectory:
    case Related:
    case Sound:
    case Source:
    case Tel:
    case UID:
    case URL:
    case Photo:
    case Logo:
    case TZ:
        return true;
    default:
        return false;
    }
}

bool TVCardProperty::TextValue() const {
    if (!IsURIValued())
        return true;
    switch (Code) {
    case Birthplace:
    case Deathplace:
    case Key:
    case Related:
    case Tel:
        // Below ValueURI lie 0, no VALUE given, and 1, text. These five are therefore text by
        // default and become URIs only through VALUE, while UID and TZ below are URIs until VALUE
        // says otherwise.
        return ValueParam() < TVCardParameter::ValueURI;
    case UID:
        return ValueParam() == TVCardParameter::ValueText;
    case TZ:
        return ValueParam() == TVCardParameter::ValueText || ValueParam() == TVCardParameter::ValueUTCOffset;
    default:
        return false;
    }
}

QString TVCardProperty::URI() const {
    return TextValue() ? QString() : Value.trimmed();
}

// Does nothing while the value counts as text. For a TEL, SetValueParam(ValueURI) has to come
// first, or the address is dropped.
void TVCardProperty::SetURI(const QString& aURI) {
    if (!TextValue())
        Value = aURI;
}

// For "mailto:a%20b" the path is "a b". A property without a URI gives an empty address, which
// QUrl holds to be invalid, so the result is empty too.
QString TVCardProperty::DecodedURIPath() const {
    const QUrl url(URI());
    return url.isValid() ? url.path(QUrl::FullyDecoded) : QString();
}

// An address has seven lists and a name five, however many pieces the value has: "A;B" as a name
// gives two filled lists and three empty ones, and surplus pieces are left out. Callers can thus
// index them without checking. Org, Nickname and Categories give a single list, and other codes
// none.
std::vector<QStringList> TVCardProperty::Components() const {
    std::vector<QStringList> components;
    if (Code == Adr || Code == VCardPropertyList::Name) {
        const size_t count = Code == Adr ? 7 : 5;
        const QStringList pieces = VCardValue::SplitValue(Value, QLatin1Char(';'));
        for (size_t i = 0; i < count; ++i)
            components.push_back(
                i < static_cast<size_t>(pieces.size())
                    ? VCardValue::SplitValue(pieces[static_cast<qsizetype>(i)], QLatin1Char(','))
                    : QStringList());
    } else if (Code == Org) {
        components.push_back(VCardValue::SplitValue(Value, QLatin1Char(';')));
    } else if (Code == Nickname || Code == Categories) {
        components.push_back(VCardValue::SplitValue(Value, QLatin1Char(',')));
    }
    return components;
}

// Mirrors Components: missing lists become empty pieces, so a name has four semicolons and an
// address six. For the single-list codes only the first list is used, and other codes keep their
// value.
void TVCardProperty::SetComponents(const std::vector<QStringList>& aComponents) {
    if (Code == Adr || Code == VCardPropertyList::Name) {
        const size_t count = Code == Adr ? 7 : 5;
        QStringList pieces;
        for (size_t i = 0; i < count; ++i)
            pieces.push_back(i < aComponents.size() ? VCardValue::JoinValues(aComponents[i], QLatin1Char(','))
                                                    : QString());
        Value = pieces.join(QLatin1Char(';'));
    } else if (Code == Org || Code == Nickname || Code == Categories) {
        Value = aComponents.empty()
                    ? QString()
                    : VCardValue::JoinValues(aComponents.front(),
                                             Code == Org ? QLatin1Char(';') : QLatin1Char(','));
    }
}

bool TVCardProperty::IsDateValued() const {
    return Code == BDay || Code == Anniversary || Code == Deathdate || Code == Rev;
}

// Rev is read as a time stamp whatever its VALUE says; the other dates accept partial forms and
// are skipped when VALUE is text. The parsers' success flags are dropped, so a failed parse is not
// reported to the caller.
TDetailedDateTime TVCardProperty::DetailedDateTime() const {
    TDetailedDateTime value;
    if (Code == Rev)
        static_cast<void>(value.ParseTimeStamp(Value.trimmed()));
    else if (IsDateValued() && ValueParam() != TVCardParameter::ValueText)
        static_cast<void>(value.ParseDateAndOrTime(Value.trimmed()));
    return value;
}

TDateTime TVCardProperty::DateTimeValue() const {
    if (!IsDateValued() || (Code != Rev && ValueParam() == TVCardParameter::ValueText))
        return 0;
    // A date without a time reads as that day's midnight.
    return DetailedDateTime().AsDateTime();
}

void TVCardProperty::SetDateTimeValue(TDateTime aValue) {
    // The same test as in DateTimeValue: a date given in words under VALUE=text is left alone
    // instead of being overwritten by a time stamp.
    if (!IsDateValued() || (Code != Rev && ValueParam() == TVCardParameter::ValueText))
        return;
    // The present reading is the base, so whatever SetAsDateTime leaves alone carries over into
    // the new text.
    TDetailedDateTime value = DetailedDateTime();
    value.SetAsDateTime(aValue);
    Value = value.AsTimeStampString();
}

// Only the piece before the first ";" counts, in either case: "m;text" gives 1. A missing or
// unknown letter gives 0.
int32_t TVCardProperty::Gender() const {
    const QString letter = VCardValue::SplitValue(Value, QLatin1Char(';')).value(0).trimmed();
    for (size_t code = 1; code < GenderLetters.size(); ++code)
        if (letter.compare(QLatin1String(GenderLetters[code]), Qt::CaseInsensitive) == 0)
            return static_cast<int32_t>(code);
    return 0;
}

QString TVCardProperty::GenderText() const {
    return VCardValue::SplitValue(Value, QLatin1Char(';')).value(1);
}

void TVCardProperty::SetGender(int32_t aGender, const QString& aText) {
    if (aGender < 0 || aGender >= GenderCount)
        return;
    // The ";" is written even without a text, so code 1 alone gives "M;"; code 0 with a text
    // begins with the semicolon.
    Value = QString::fromLatin1(GenderLetters[static_cast<size_t>(aGender)]) + QLatin1Char(';') + aText;
}

int32_t TVCardProperty::Kind() const {
    const QString text = Value.trimmed();
    for (size_t code = 1; code < KindNames.size(); ++code)
        if (text.compare(QLatin1String(KindNames[code]), Qt::CaseInsensitive) == 0)
            return static_cast<int32_t>(code);
    // An old misspelling of "application".
    return text.compare(QLatin1String("aplication"), Qt::CaseInsensitive) == 0 ? 5 : 0;
}

void TVCardProperty::SetKind(int32_t aKind) {
    // A kind outside 1 to 5 empties the value, which Kind then reads as 0.
    Value = aKind >= 1 && aKind < static_cast<int32_t>(KindNames.size())
                ? QString::fromLatin1(KindNames[static_cast<size_t>(aKind)])
                : QString();
}

// 0 means that no version is given, which is kept apart from VersionOther for a text that is none
// of the three.
int32_t TVCardProperty::Version() const {
    const QString text = Value.trimmed();
    if (text.isEmpty())
        return 0;
    return text == QLatin1String("2.1")   ? Version21
           : text == QLatin1String("3.0") ? Version30
           : text == QLatin1String("4.0") ? Version40
                                          : VersionOther;
}

// Forces the fixed lines of a card into their one valid form, dropping their parameters. A VERSION
// of 2.1 or 3.0 also becomes 4.0 here, so Version must be asked before this call if the version
// read matters. The result is true in each case.
bool TVCardProperty::CheckIntegrity() {
    if (Code == Begin || Code == End) {
        Parameters.clear();
        Value = QStringLiteral("VCARD");
    } else if (Code == VCardPropertyList::Version) {
        Parameters.clear();
        Value = QStringLiteral("4.0");
    }
    return true;
}
