#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

// The parameter names of a content line as codes.
namespace VCardParameterList {

inline constexpr int32_t AltID = 0;
inline constexpr int32_t CalScale = 1;
inline constexpr int32_t Charset = 2;
inline constexpr int32_t Encoding = 3;
inline constexpr int32_t Geo = 4;
inline constexpr int32_t Index = 5;
inline constexpr int32_t Label = 6;
inline constexpr int32_t Language = 7;
inline constexpr int32_t Level = 8;
inline constexpr int32_t MediaType = 9;
inline constexpr int32_t PID = 10;
inline constexpr int32_t Pref = 11;
inline constexpr int32_t SortAs = 12;
inline constexpr int32_t Type = 13;
inline constexpr int32_t TZ = 14;
inline constexpr int32_t Value = 15;
inline constexpr int32_t Unknown = 16;

// The code of an upper-case name; Unknown for any other.
[[nodiscard]] int32_t GetValueByName(const QString& aName);
// Empty for a code outside 0 to 15.
[[nodiscard]] QString GetNameByValue(int32_t aCode);

} // namespace VCardParameterList

// The TYPE words as bits; which of them a property reads depends on the property.
namespace VCardType {

inline constexpr uint32_t Home = 0x1;
inline constexpr uint32_t Work = 0x2;
inline constexpr uint32_t Voice = 0x8;
inline constexpr uint32_t Cell = 0x20;
inline constexpr int32_t Count = 29;

// The word of one bit number 0 to 28, in lower case.
[[nodiscard]] QString Name(int32_t aBit);
// The bit of a word (case ignored), 0 for none.
[[nodiscard]] uint32_t FromName(const QString& aName);

} // namespace VCardType

// One parameter of a content line: its name as written and its value items in order, exactly as
// written (double quotes included). The typed readings are worked out from the items, so a
// parameter always writes back what it read. A vCard 2.1 parameter without "=" (TEL;HOME) is kept
// bare and written back bare.
class TVCardParameter {
public:
    // Encodings.
    static constexpr int32_t EncodingNone = 0;
    static constexpr int32_t EncodingBase64 = 1;
    static constexpr int32_t EncodingQuotedPrintable = 2;
    // The preference of a parameter that gives none.
    static constexpr int32_t DefaultPref = 100;
    // VALUE types.
    static constexpr int32_t ValueText = 1;
    static constexpr int32_t ValueURI = 2;
    static constexpr int32_t ValueUTCOffset = 11;

    TVCardParameter() = default;
    TVCardParameter(const QString& aName, const QString& aValue);
    // A bare vCard 2.1 parameter.
    [[nodiscard]] static TVCardParameter Bare(const QString& aName);

    [[nodiscard]] const QString& Name() const { return FName; }
    // An empty name is ignored.
    void SetName(const QString& aName);
    [[nodiscard]] int32_t NameCode() const { return FNameCode; }
    [[nodiscard]] bool IsBare() const { return FBare; }

    // The items joined with ",".
    [[nodiscard]] QString Value() const { return FValueList.join(QLatin1Char(',')); }
    // Split at every comma outside double quotes; every piece is an item, empty ones included.
    void SetValue(const QString& aValue);
    [[nodiscard]] int32_t ValueCount() const { return static_cast<int32_t>(FValueList.size()); }
    [[nodiscard]] QString GetValueItem(int32_t aIndex) const { return FValueList.value(aIndex); }
    [[nodiscard]] const QStringList& Items() const { return FValueList; }
    // Name "=" value; a bare parameter only its name.
    [[nodiscard]] QString AsString() const;

    // Typed readings of the first item (unquoted where the value may be quoted, and the carets of
    // RFC 6868 resolved in its text: ^n a line break, ^' a double quote, ^^ a caret).
    [[nodiscard]] QString Text() const;
    [[nodiscard]] int32_t Integer() const;
    [[nodiscard]] int32_t Pref() const;
    [[nodiscard]] int32_t Encoding() const;
    [[nodiscard]] int32_t ValueCode() const;
    // Signed minutes of a TZ parameter.
    [[nodiscard]] int32_t Offset() const;
    // A MEDIATYPE's type without its parameters, and those parameters from their ";" on.
    [[nodiscard]] QString ContentType() const;
    [[nodiscard]] QString ContentTypeParams() const;
    // PID numbers, 0 for an item that is none.
    [[nodiscard]] std::vector<float> PIDArray() const;

    // Typed writes: item 0 (created when there is none) becomes the text form. Out-of-range
    // numbers change nothing.
    void SetPref(int32_t aPref);
    void SetEncoding(int32_t aEncoding);
    void SetValueCode(int32_t aCode);
    void SetOffset(int32_t aMinutes);
    void SetInteger(int32_t aValue);
    // Carets, double quotes and line breaks are written as RFC 6868's carets; the item is quoted
    // when it holds "," ":" or ";".
    void SetText(const QString& aText);
    // Always quoted (a GEO address).
    void SetQuotedText(const QString& aText);
    // The items become the names of the set bits, in bit order and lower case.
    void SetTypeBits(uint32_t aBits);

    [[nodiscard]] static bool NeedsQuotes(const QString& aText);
    [[nodiscard]] static QString QuoteValue(const QString& aText);
    [[nodiscard]] static QString UnquoteValue(const QString& aText);
    [[nodiscard]] static QString DecodeCarets(const QString& aText);
    [[nodiscard]] static QString EncodeCarets(const QString& aText);

    [[nodiscard]] bool operator==(const TVCardParameter&) const = default;

private:
    void SetFirstItem(const QString& aItem);

    QString FName;
    int32_t FNameCode = VCardParameterList::Unknown;
    QStringList FValueList;
    bool FBare = false;
};
