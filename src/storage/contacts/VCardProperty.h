#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/text/DateTime.h"
#include "storage/contacts/DetailedDateTime.h"
#include "storage/contacts/VCardParameter.h"
#include "storage/contacts/VCardPropertyList.h"

// One content line of a card: group, name as written, parameters and the value in its written
// form (escaped, and quoted-printable where its line said so), so a card is written back without
// loss. The typed readings (preference, types, dates, the components of a structured value) are
// worked out from that text and its parameters; the typed writes rebuild the value text.
class TVCardProperty {
public:
    // The preference of a property without one.
    static constexpr int32_t NoPreference = 101;
    // GENDER codes: none, M, F, O, N, U.
    static constexpr int32_t GenderCount = 6;
    // VERSION codes.
    static constexpr int32_t Version21 = 1;
    static constexpr int32_t Version30 = 2;
    static constexpr int32_t Version40 = 3;
    static constexpr int32_t VersionOther = 4;

    QString Group;
    QString Name;
    int32_t Code = VCardPropertyList::Unknown;
    std::vector<TVCardParameter> Parameters;
    QString Value;
    // The property's id within its card; -1 until the card gives one.
    int32_t ID = -1;
    // Deleted from its card: emptied, and left out of writing and copying.
    bool Deleted = false;

    TVCardProperty() = default;
    // A property of that code with the table's name.
    explicit TVCardProperty(int32_t aCode);

    // Parameters from their text (without the leading ";"): split at semicolons outside double
    // quotes; a piece without "=" stays a bare parameter. An empty text removes them all.
    void SetParameters(const QString& aText);
    // ";" before each parameter; empty without any.
    [[nodiscard]] QString ParametersText() const;
    [[nodiscard]] int32_t ParameterCount() const { return static_cast<int32_t>(Parameters.size()); }
    int32_t AddParameter(const QString& aName, const QString& aValue);
    // Every parameter of that code; -1 removes all.
    void RemoveParameter(int32_t aCode);
    [[nodiscard]] int32_t IndexOfParameter(int32_t aCode) const;
    // Empties the property: parameters and value.
    void Initialize();

    // Parameter accessors. A write removes every parameter of that code and adds one when the
    // new value asks for it.
    // The first PREF, or 1 for a vCard 3.0 "pref" type or a bare 2.1 PREF; NoPreference without.
    [[nodiscard]] int32_t PreferredParam() const;
    // 1 to 99 write a PREF; anything else leaves none.
    void SetPreferredParam(int32_t aPref);
    // The union of the bits of every TYPE item (and bare 2.1 type) this property knows.
    [[nodiscard]] uint32_t TypeParam() const;
    void SetTypeParam(uint32_t aBits);
    [[nodiscard]] bool TypeHome() const { return (TypeParam() & VCardType::Home) != 0; }
    [[nodiscard]] bool TypeWork() const { return (TypeParam() & VCardType::Work) != 0; }
    [[nodiscard]] int32_t ValueParam() const;
    void SetValueParam(int32_t aCode);
    [[nodiscard]] int32_t EncodingParam() const;
    void SetEncodingParam(int32_t aEncoding);
    [[nodiscard]] QString Charset() const;
    void SetCharset(const QString& aCharset);
    [[nodiscard]] QString LabelParam() const;
    void SetLabelParam(const QString& aLabel);
    [[nodiscard]] QString GeoParam() const;
    void SetGeoParam(const QString& aURI);
    [[nodiscard]] int32_t TZOffsetParam() const;
    void SetTZOffsetParam(int32_t aMinutes);
    [[nodiscard]] int32_t AltIDParam() const;
    void SetAltIDParam(int32_t aAltID);
    // The LEVEL of HOBBY, INTEREST and EXPERTISE, in this property's words.
    [[nodiscard]] int32_t Level() const;
    void SetLevel(int32_t aLevel);

    // The TYPE words this property reads: every one "home" and "work", TEL the telephone kinds,
    // RELATED the relations.
    [[nodiscard]] uint32_t StrToType(const QString& aText) const;
    [[nodiscard]] QString TypeToStr(uint32_t aBit) const;
    [[nodiscard]] int32_t StrToLevel(const QString& aText) const;
    [[nodiscard]] QString LevelToStr(int32_t aLevel) const;

    // The content line, unfolded.
    [[nodiscard]] QString AsString() const;
    // The value with quoted-printable (in its CHARSET) undone, its escapes still in place.
    [[nodiscard]] QString DecodedValue() const;
    // The value as text: decoded and unescaped, lines joined by CR LF, trimmed.
    [[nodiscard]] QString UnEscapedValue() const;
    // Whether writing the property says anything.
    [[nodiscard]] bool HasContents() const;

    // Properties that may hold an address: whether this one holds text instead.
    [[nodiscard]] bool TextValue() const;
    // The address of an address-valued property; empty for a text value.
    [[nodiscard]] QString URI() const;
    // Sets the address; a text value is left unchanged.
    void SetURI(const QString& aURI);
    // The address's path with its percent escapes undone (a telephone address's number).
    [[nodiscard]] QString DecodedURIPath() const;

    // ADR and N: the components at ";", each a list at ","; ORG: one list at ";"; NICKNAME and
    // CATEGORIES: one list at ",". Items keep their escapes.
    [[nodiscard]] std::vector<QStringList> Components() const;
    void SetComponents(const std::vector<QStringList>& aComponents);

    // BDAY, ANNIVERSARY, DEATHDATE and REV.
    [[nodiscard]] TDetailedDateTime DetailedDateTime() const;
    // 0 for a text value or one that is no complete date and time.
    [[nodiscard]] TDateTime DateTimeValue() const;
    void SetDateTimeValue(TDateTime aValue);

    // GENDER's code and comment; KIND's code (1 individual to 5 application); VERSION's code.
    [[nodiscard]] int32_t Gender() const;
    [[nodiscard]] QString GenderText() const;
    void SetGender(int32_t aGender, const QString& aText);
    [[nodiscard]] int32_t Kind() const;
    void SetKind(int32_t aKind);
    [[nodiscard]] int32_t Version() const;

    // BEGIN and END become "VCARD" without parameters, VERSION "4.0"; true for the others.
    bool CheckIntegrity();
    // Rewrites a property read from a vCard 2.1 or 3.0 text in the forms of 4.0, keeping what it
    // says: quoted-printable decoded, bare types and "pref" moved into TYPE and PREF, inline data
    // into a data address, extended dates into basic ones, properties 4.0 lacks renamed X-.
    void ConvertToVersion4(int32_t aFromVersion);

    [[nodiscard]] bool operator==(const TVCardProperty&) const = default;

private:
    [[nodiscard]] bool IsURIValued() const;
    [[nodiscard]] bool IsDateValued() const;
    [[nodiscard]] const TVCardParameter* FirstParameter(int32_t aCode) const;
    TVCardParameter& AddTypedParameter(int32_t aCode, const QString& aPlaceholder);
};
