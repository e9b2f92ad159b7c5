#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

#include "storage/contacts/VCardProperty.h"

class QIODevice;

// One contact: its properties in the order they were read or added, its place in the contact tree,
// the status bits that tell the store what to do with it, and the preferred photo decoded into an
// image. Reads vCard 2.1, 3.0 and 4.0 and writes 4.0.
class TVCard {
public:
    // Status bits.
    static constexpr uint32_t StatusOld = 1;
    static constexpr uint32_t StatusNew = 2;
    static constexpr uint32_t StatusModified = 4;
    static constexpr uint32_t StatusDeleted = 8;
    // The preference of an address without one.
    static constexpr int32_t NoPreference = TVCardProperty::NoPreference;
    // A card takes at most this many lines, each value at most MaxValueLength characters: a file
    // from outside cannot make a card without end.
    static constexpr int32_t MaxProperties = 4096;
    static constexpr int32_t MaxValueLength = 16 * 1024 * 1024;
    // Written lines are cut into chunks of this many characters.
    static constexpr qsizetype FoldLength = 74;

    int32_t FID = -1;
    int32_t FParentFolderID = -1;

    [[nodiscard]] bool IsOld() const { return (FStatus & StatusOld) != 0; }
    [[nodiscard]] bool IsNew() const { return (FStatus & StatusNew) != 0; }
    [[nodiscard]] bool IsModified() const { return (FStatus & StatusModified) != 0; }
    [[nodiscard]] bool IsDeleted() const { return (FStatus & StatusDeleted) != 0; }
    // New and old exclude each other.
    void SetNew(bool aValue);
    void SetOld(bool aValue) { SetNew(!aValue); }
    void SetModified(bool aValue) { SetBit(StatusModified, aValue); }
    void SetDeleted(bool aValue) { SetBit(StatusDeleted, aValue); }
    [[nodiscard]] uint32_t Status() const { return FStatus; }
    void SetStatus(uint32_t aStatus) { FStatus = aStatus; }

    // The id the next property takes.
    int32_t GenerateID() { return FIDGenerator++; }
    // Takes one content line as a property of the class its code names (parameters before the
    // value, which they decide how to read); false, and nothing taken, when the card is full, the
    // value too long or the name empty.
    [[nodiscard]] bool AddContentLine(const QString& aGroup, const QString& aName, int32_t aCode,
                                      const QString& aValue, const QString& aParameters);
    // Appends a property (before the card's END), giving it an id when it has none; false when the
    // card is full.
    bool AddProperty(TVCardProperty aProperty);
    // BEGIN:VCARD and VERSION:4.0.
    bool AddHeaderProperties();
    // END:VCARD.
    bool AddFooterProperties();
    bool AddFullNameProperty(const QString& aFullName);
    bool AddEmailProperty(const QString& aEmail);
    // An empty property of that code; its id, or -1.
    int32_t AddEmptyProperty(int32_t aCode);
    // Empties the property of that id and marks it deleted; it stays in the list until the card is
    // copied or read again, but no longer counts, is chosen or written.
    bool DeleteProperty(int32_t aID);

    [[nodiscard]] int32_t PropertyCount() const { return static_cast<int32_t>(FProperties.size()); }
    [[nodiscard]] const TVCardProperty& GetPropertyItem(int32_t aIndex) const {
        return FProperties.at(static_cast<size_t>(aIndex));
    }
    // The property of that id, searched from the end; none for a negative id.
    [[nodiscard]] TVCardProperty* SearchProperty(int32_t aID);
    // The last live property of that code.
    [[nodiscard]] TVCardProperty* SearchPropertyCode(int32_t aCode);
    // Live properties of that code.
    [[nodiscard]] int32_t CountProperties(int32_t aCode) const;
    [[nodiscard]] int32_t EmailCount() const { return CountProperties(VCardPropertyList::Email); }

    // Exactly one BEGIN, END and VERSION (the first kept, set to VCARD, VCARD and 4.0), an FN, and
    // every property in the forms of 4.0.
    bool CheckIntegrity();

    // The card's lines as the store keeps them: every live property in card order, unfolded.
    void ContentLines(QStringList& aLines) const;
    // The lines joined by CR LF.
    [[nodiscard]] QString AsString() const;
    // vCard 4.0 text lines, appended: BEGIN and VERSION, every live property with contents in card
    // order, then REV and END; each line folded into chunks of FoldLength characters (a surrogate
    // pair never cut), continuations starting with a blank. False when nothing was written.
    bool SaveToStrings(QStringList& aLines) const;
    // Those lines as UTF-8 with a byte-order mark, each ended by CR LF; nothing and false when no
    // line is written.
    [[nodiscard]] bool SaveToStream(QIODevice* aStream) const;
    [[nodiscard]] bool SaveToFile(const QString& aFileName) const;
    // The stream's bytes as one zlib stream.
    [[nodiscard]] bool SaveToCompressedStream(QIODevice* aDest) const;
    // The reverse; true only when the card read.
    [[nodiscard]] bool LoadFromCompressedStream(QIODevice* aSource);

    // Reads the first complete card of a text, whose properties replace those the card held. False
    // for a text without a complete card, or one with nothing between BEGIN and END.
    [[nodiscard]] bool LoadFromString(const QString& aText);
    [[nodiscard]] bool LoadFromBytes(const QByteArray& aBytes);

    // The preferred live property of a kind: the lowest PREF, the earliest on a tie.
    // A blank FN names nobody: the N's given and family names stand in for it.
    [[nodiscard]] QString PreferredFullName() const;
    [[nodiscard]] QString PreferredEmail() const;
    // A text number as written; a telephone address's number.
    [[nodiscard]] QString PreferredTelephone() const;
    [[nodiscard]] QString PreferredPhotoURI() const;
    // The address and preference of the aIndex-th live EMAIL.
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

    // Replaces aTarget's properties by copies of this card's live ones that have contents (the
    // frame always), and its ids, status and photo by this card's.
    void CopyToVCard(TVCard& aTarget) const;

private:
    void SetBit(uint32_t aBit, bool aValue) { FStatus = aValue ? FStatus | aBit : FStatus & ~aBit; }
    [[nodiscard]] const TVCardProperty* Preferred(int32_t aCode) const;
    [[nodiscard]] const TVCardProperty* Last(int32_t aCode) const;
    // Keeps the first live property of the code (added with aValue when there is none), removes
    // the others.
    bool KeepOne(int32_t aCode, const QString& aValue);

    uint32_t FStatus = StatusOld;
    int32_t FIDGenerator = 1;
    std::vector<TVCardProperty> FProperties;
    QImage FPhoto;
};
