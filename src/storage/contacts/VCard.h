#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

class QIODevice;

// One content line of a card as the file gave it: the value stays in its written form (escaped,
// and quoted-printable where the file said so), so a card is written back without loss.
struct TVCardProperty {
    QString Group;
    QString Name;
    int32_t Code = 0;
    QStringList Parameters;
    QString Value;
};

// One contact: its content lines in file order, its place in the contact tree and the preferred
// photo decoded into an image.
class TVCard {
public:
    // Status bits.
    static constexpr uint32_t StatusOld = 1;
    static constexpr uint32_t StatusNew = 2;
    static constexpr uint32_t StatusModified = 4;
    static constexpr uint32_t StatusDeleted = 8;
    // The preference of an address without one.
    static constexpr int32_t NoPreference = 101;
    // A card takes at most this many lines, each value at most MaxValueLength characters: a file
    // from outside cannot make a card without end.
    static constexpr int32_t MaxProperties = 4096;
    static constexpr int32_t MaxValueLength = 16 * 1024 * 1024;

    int32_t FID = -1;
    int32_t FParentFolderID = -1;

    [[nodiscard]] bool IsOld() const { return (FStatus & StatusOld) != 0; }
    [[nodiscard]] bool IsNew() const { return (FStatus & StatusNew) != 0; }
    [[nodiscard]] bool IsModified() const { return (FStatus & StatusModified) != 0; }
    [[nodiscard]] bool IsDeleted() const { return (FStatus & StatusDeleted) != 0; }
    // New and old exclude each other.
    void SetNew(bool aValue);
    void SetModified(bool aValue) { SetBit(StatusModified, aValue); }
    void SetDeleted(bool aValue) { SetBit(StatusDeleted, aValue); }
    [[nodiscard]] uint32_t Status() const { return FStatus; }
    void SetStatus(uint32_t aStatus) { FStatus = aStatus; }

    // Takes one content line; false, and nothing taken, when the card is full or the value too long.
    [[nodiscard]] bool AddContentLine(const QString& aGroup, const QString& aName, int32_t aCode,
                                      const QString& aValue, const QStringList& aParameters);
    [[nodiscard]] int32_t PropertyCount() const { return static_cast<int32_t>(FProperties.size()); }
    [[nodiscard]] const TVCardProperty& GetPropertyItem(int32_t aIndex) const {
        return FProperties.at(aIndex);
    }

    // Appends the card's lines.
    void SaveToStrings(QStringList& aLines) const;
    // The lines joined by CR LF.
    [[nodiscard]] QString AsString() const;
    // Reads one card's text (the card's lines replace what it held); false when it holds no
    // complete card.
    [[nodiscard]] bool LoadFromString(const QString& aText);

    // The non-blank FN value with the best preference; the N value's given and family names
    // without one.
    [[nodiscard]] QString PreferredFullName() const;
    [[nodiscard]] int32_t EmailCount() const;
    // The address and preference of the aIndex-th EMAIL line.
    [[nodiscard]] bool GetEmailInfo(int32_t aIndex, QString& aAddress, int32_t& aPreference) const;

    [[nodiscard]] bool HasPhotoProperty() const;
    // The addresses of the PHOTO lines whose value is an address (not inline data).
    [[nodiscard]] QStringList PhotoURIs() const;
    // The data of the PHOTO lines given inline in base64 (vCard 2.1 and 3.0), in card order.
    [[nodiscard]] std::vector<QByteArray> InlinePhotoData() const;
    [[nodiscard]] bool HasPreferredPhotoBitmap() const { return !FPhoto.isNull(); }
    [[nodiscard]] const QImage& PreferredPhotoBitmap() const { return FPhoto; }
    // A null image clears the photo; any other becomes a 24-bit copy.
    void SetPreferredPhotoBitmap(const QImage& aImage);
    // The photo as a Windows bitmap file image; empty without one.
    [[nodiscard]] QByteArray PreferredPhotoBitmapBytes() const;
    [[nodiscard]] bool LoadPreferredPhotoBitmapFromBytes(const QByteArray& aBytes);

    // Replaces aTarget's lines, ids, status and photo by this card's.
    void CopyToVCard(TVCard& aTarget) const;

private:
    void SetBit(uint32_t aBit, bool aValue) { FStatus = aValue ? FStatus | aBit : FStatus & ~aBit; }
    // The value as the reader means it: quoted-printable and backslash escapes undone.
    [[nodiscard]] static QString PlainValue(const TVCardProperty& aProperty);
    // The value with quoted-printable undone, its backslash escapes still in place.
    [[nodiscard]] static QString DecodedValue(const TVCardProperty& aProperty);
    [[nodiscard]] static int32_t Preference(const TVCardProperty& aProperty);

    uint32_t FStatus = StatusOld;
    std::vector<TVCardProperty> FProperties;
    QImage FPhoto;
};
