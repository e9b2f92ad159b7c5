/*
 * Builds, repairs and queries one contact held as a single ordered list of properties.
 * AddContentLine, the helpers that add one kind of line, KeepOne and LoadFromString put their
 * properties in through AddProperty, which hands out ids, applies the line cap and places new
 * lines before a live END. Deleting only marks an entry, so the lookups by code test Deleted as
 * they walk the list, and CopyToVCard leaves marked entries out. CheckIntegrity rewrites the list
 * towards 4.0, while the const getters read it as it stands. The decoded image in FPhoto is kept
 * apart from the PHOTO properties: setting it changes no PHOTO line.
 */
#include "storage/contacts/VCard.h"

#include <algorithm>

#include <QBuffer>
#include <QRegularExpression>

#include "storage/contacts/VCardParser.h"
#include "storage/contacts/VCardValue.h"

namespace {

using namespace VCardPropertyList;

// Tells the two kinds of PHOTO apart: InlinePhotoData takes the lines this accepts, PhotoURIs
// those it refuses.
bool IsBase64(const TVCardProperty& aProperty) {
    return aProperty.EncodingParam() == TVCardParameter::EncodingBase64;
}

} // namespace

// Clears one bit before setting the other and leaves the remaining bits alone: a new, modified
// card (2 + 4 = 6) becomes old and modified (1 + 4 = 5) on SetNew(false).
void TVCard::SetNew(bool aValue) {
    if (aValue)
        FStatus = (FStatus & ~StatusOld) | StatusNew;
    else
        FStatus = (FStatus & ~StatusNew) | StatusOld;
}

bool TVCard::AddContentLine(const QString& aGroup, const QString& aName, int32_t aCode, const QString& aValue,
                            const QString& aParameters) {
    if (aValue.size() > MaxValueLength || aName.isEmpty())
        return false;
    TVCardProperty property(aCode);
    // A code outside the known range is stored as Unknown; the line's own name is kept in Name, so
    // it is not lost.
    property.Code = aCode >= 0 && aCode < Unknown ? aCode : Unknown;
    property.Group = aGroup;
    property.Name = aName;
    property.SetParameters(aParameters);
    property.Value = aValue;
    return AddProperty(std::move(property));
}

// Inserting may move the whole list in memory, so pointers got earlier from SearchProperty or
// SearchPropertyCode must not be used after this call.
bool TVCard::AddProperty(TVCardProperty aProperty) {
    // Entries marked deleted still count towards the cap, as they stay in the list.
    if (PropertyCount() >= MaxProperties)
        return false;
    // An id already set is kept, which lets AddEmptyProperty draw one beforehand; a negative id
    // asks for a fresh one.
    if (aProperty.ID < 0)
        aProperty.ID = GenerateID();
    // A property added to a finished card goes before its END: the card's text ends there, and
    // whatever follows it would be lost when the text is read again.
    const auto end =
        aProperty.Code == End
            ? FProperties.end()
            : std::find_if(FProperties.begin(), FProperties.end(),
                           [](const TVCardProperty& aItem) { return aItem.Code == End && !aItem.Deleted; });
    FProperties.insert(end, std::move(aProperty));
    return true;
}

// Meant for a card that is still empty: AddProperty never puts a line at the front, so BEGIN and
// VERSION come first only when they are added first.
bool TVCard::AddHeaderProperties() {
    TVCardProperty begin(Begin);
    begin.Value = QStringLiteral("VCARD");
    TVCardProperty version(Version);
    version.Value = QStringLiteral("4.0");
    return AddProperty(std::move(begin)) && AddProperty(std::move(version));
}

bool TVCard::AddFooterProperties() {
    TVCardProperty end(End);
    end.Value = QStringLiteral("VCARD");
    return AddProperty(std::move(end));
}

bool TVCard::AddFullNameProperty(const QString& aFullName) {
    TVCardProperty name(FullName);
    name.Value = aFullName;
    return AddProperty(std::move(name));
}

bool TVCard::AddEmailProperty(const QString& aEmail) {
    TVCardProperty email(Email);
    email.Value = aEmail;
    return AddProperty(std::move(email));
}

int32_t TVCard::AddEmptyProperty(int32_t aCode) {
    TVCardProperty property(aCode);
    property.ID = GenerateID();
    // The id is noted before the property is moved away. On a full card that id is used up
    // although nothing was added.
    const int32_t id = property.ID;
    return AddProperty(std::move(property)) ? id : -1;
}

bool TVCard::DeleteProperty(int32_t aID) {
    TVCardProperty* property = SearchProperty(aID);
    if (property == nullptr)
        return false;
    property->Initialize();
    // Set after Initialize, so that the mark holds whatever the reset does to the other fields.
    property->Deleted = true;
    return true;
}

// Matches by id alone and does not look at Deleted, unlike SearchPropertyCode. Should two entries
// share an id, the later one is found.
TVCardProperty* TVCard::SearchProperty(int32_t aID) {
    if (aID < 0)
        return nullptr;
    for (auto it = FProperties.rbegin(); it != FProperties.rend(); ++it)
        if (it->ID == aID)
            return &*it;
    return nullptr;
}

TVCardProperty* TVCard::SearchPropertyCode(int32_t aCode) {
    for (auto it = FProperties.rbegin(); it != FProperties.rend(); ++it)
        if (it->Code == aCode && !it->Deleted)
            return &*it;
    return nullptr;
}

int32_t TVCard::CountProperties(int32_t aCode) const {
    return static_cast<int32_t>(
        std::count_if(FProperties.begin(), FProperties.end(), [aCode](const auto& aProperty) {
            return aProperty.Code == aCode && !aProperty.Deleted;
        }));
}

// Walks the list once: the first live entry of the code sets kept, and later live ones are erased.
// Entries marked deleted are neither counted nor removed. False comes back only when the entry was
// missing and the card had no room for it.
bool TVCard::KeepOne(int32_t aCode, const QString& aValue) {
    bool kept = false;
    // The flag is captured by reference because the algorithm may copy the predicate; all copies
    // must share one flag, or a second entry could pass as the first.
    std::erase_if(FProperties, [&kept, aCode](const TVCardProperty& aProperty) {
        if (aProperty.Code != aCode || aProperty.Deleted)
            return false;
        if (kept)
            return true;
        kept = true;
        return false;
    });
    if (kept)
        return true;
    TVCardProperty property(aCode);
    property.Value = aValue;
    return AddProperty(std::move(property));
}

bool TVCard::CheckIntegrity() {
    // A card that names no version is read as 3.0, whose forms the others mostly share.
    const TVCardProperty* version = Last(Version);
    // Taken as a number before KeepOne runs: that call may erase the entry the pointer refers to,
    // or add a 4.0 line that would make a card without a version look converted already.
    const int32_t from = version == nullptr ? TVCardProperty::Version30 : version->Version();
    if (!KeepOne(Begin, QStringLiteral("VCARD")) || !KeepOne(End, QStringLiteral("VCARD")) ||
        !KeepOne(Version, QStringLiteral("4.0")))
        return false;
    // The added FN is empty. PreferredFullName passes over empty names, so the N property still
    // supplies the name.
    if (CountProperties(FullName) == 0 && !AddProperty(TVCardProperty(FullName)))
        return false;
    // VERSION must follow BEGIN; one added for a card that named none was put before END.
    const auto isLive = [](int32_t aCode) {
        return [aCode](const TVCardProperty& aProperty) {
            return aProperty.Code == aCode && !aProperty.Deleted;
        };
    };
    const auto beginLine = std::find_if(FProperties.begin(), FProperties.end(), isLive(Begin));
    const auto versionLine = std::find_if(FProperties.begin(), FProperties.end(), isLive(Version));
    // With BEGIN, FN, VERSION, END the rotation covers FN and VERSION and gives BEGIN, VERSION,
    // FN, END; the other lines keep their order. When VERSION already follows BEGIN directly,
    // nothing moves.
    if (beginLine != FProperties.end() && versionLine != FProperties.end() &&
        versionLine > std::next(beginLine))
        std::rotate(std::next(beginLine), versionLine, std::next(versionLine));
    for (TVCardProperty& property : FProperties) {
        if (property.Deleted)
            continue;
        // The result is dropped on purpose: what one property reports does not fail the whole
        // card.
        static_cast<void>(property.CheckIntegrity());
        if (from != TVCardProperty::Version40)
            property.ConvertToVersion4(from);
    }
    return true;
}

bool TVCard::LoadFromString(const QString& aText) {
    TVCardParser parser;
    // Up to here the card is untouched, so a text that does not parse leaves the old contents in
    // place. Any later false comes after they have been replaced.
    if (!parser.LoadFromString(aText) || parser.Cards().empty())
        return false;
    FProperties.clear();
    bool body = false;
    for (TVCardProperty property : parser.Cards().front()->FProperties) {
        body = body || (property.Code != Begin && property.Code != End);
        // Ids given by the parser's card are dropped so that AddProperty draws new ones from this
        // card's generator, which is not reset; ids from before the load are thus not handed out
        // again.
        property.ID = -1;
        if (!AddProperty(std::move(property)))
            return false;
    }
    // A BEGIN and an END with nothing between are no card.
    return body;
}

bool TVCard::LoadFromBytes(const QByteArray& aBytes) {
    return LoadFromString(TVCardDissector::DecodeText(aBytes));
}

const TVCardProperty* TVCard::Preferred(int32_t aCode) const {
    const TVCardProperty* best = nullptr;
    int32_t bestPreference = 0;
    for (const TVCardProperty& property : FProperties) {
        if (property.Code != aCode || property.Deleted)
            continue;
        const int32_t preference = property.PreferredParam();
        // The null test lets the first live entry in whatever its preference; after that only a
        // strictly lower one wins. Preferences 100, 1, 1 therefore pick the second entry.
        if (best == nullptr || preference < bestPreference) {
            best = &property;
            bestPreference = preference;
        }
    }
    return best;
}

const TVCardProperty* TVCard::Last(int32_t aCode) const {
    for (auto it = FProperties.rbegin(); it != FProperties.rend(); ++it)
        if (it->Code == aCode && !it->Deleted)
            return &*it;
    return nullptr;
}

QString TVCard::PreferredFullName() const {
    // Writers that know no full name often give a blank one: it names nobody.
    QString best;
    int32_t bestPreference = 0;
    for (const TVCardProperty& property : FProperties) {
        if (property.Code != FullName || property.Deleted)
            continue;
        const QString name = property.UnEscapedValue();
        const int32_t preference = property.PreferredParam();
        // An empty name never becomes best, even with the lowest preference. While best is empty
        // the preference is not compared, so the starting 0 cannot shut out the first real name.
        if (!name.isEmpty() && (best.isEmpty() || preference < bestPreference)) {
            best = name;
            bestPreference = preference;
        }
    }
    if (!best.isEmpty())
        return best;
    for (const TVCardProperty& property : FProperties) {
        if (property.Code != Name || property.Deleted)
            continue;
        // The family name comes first and the given name second, so "Doe;Jane" becomes "Jane Doe".
        // Splitting comes before unescaping, since an escaped semicolon would otherwise look like
        // a separator. A missing part reads as empty, and the outer trim removes the blank left
        // beside it.
        const QStringList parts = VCardValue::SplitValue(property.DecodedValue(), QLatin1Char(';'));
        QStringList given;
        QStringList family;
        static_cast<void>(VCardValue::UnescapeValue(parts.value(1), given));
        static_cast<void>(VCardValue::UnescapeValue(parts.value(0), family));
        // Returns within the first pass, so the first live N decides, even when it yields an empty
        // name.
        return (given.join(QLatin1Char(' ')).trimmed() + QLatin1Char(' ') +
                family.join(QLatin1Char(' ')).trimmed())
            .trimmed();
    }
    return {};
}

QString TVCard::PreferredEmail() const {
    const TVCardProperty* email = Preferred(Email);
    return email == nullptr ? QString() : email->UnEscapedValue();
}

QString TVCard::PreferredTelephone() const {
    const TVCardProperty* tel = Preferred(Tel);
    if (tel == nullptr)
        return {};
    return tel->TextValue() ? tel->UnEscapedValue() : tel->DecodedURIPath();
}

QString TVCard::PreferredPhotoURI() const {
    const TVCardProperty* photo = Preferred(Photo);
    return photo == nullptr ? QString() : photo->URI();
}

bool TVCard::GetEmailInfo(int32_t aIndex, QString& aAddress, int32_t& aPreference) const {
    aAddress.clear();
    aPreference = TVCardParameter::DefaultPref;
    int32_t seen = 0;
    for (const TVCardProperty& property : FProperties) {
        if (property.Code != Email || property.Deleted)
            continue;
        // Only live EMAIL entries advance the count, from 0: with a, a deleted b, and c, index 1
        // gives c. A negative index or one past the last finds nothing and leaves the empty
        // address and default preference set above.
        if (seen++ == aIndex) {
            aAddress = property.UnEscapedValue();
            aPreference = property.PreferredParam();
            return true;
        }
    }
    return false;
}

bool TVCard::HasPhotoProperty() const {
    return std::any_of(FProperties.begin(), FProperties.end(), [](const TVCardProperty& aProperty) {
        return aProperty.Code == Photo && !aProperty.Deleted;
    });
}

QStringList TVCard::PhotoURIs() const {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList uris;
    for (const TVCardProperty& property : FProperties) {
        if (property.Code != Photo || property.Deleted || IsBase64(property))
            continue;
        const QString value = property.UnEscapedValue();
        // A value without a scheme, such as a bare file name, is left out. The test is on form
        // only, so a "data:" address passes as well.
        if (scheme.match(value).hasMatch())
            uris.push_back(value);
    }
    return uris;
}

// Gives one entry for each live base64 PHOTO, even when its value decodes to no bytes, so an entry
// may be empty.
std::vector<QByteArray> TVCard::InlinePhotoData() const {
    std::vector<QByteArray> photos;
    for (const TVCardProperty& property : FProperties)
        if (property.Code == Photo && !property.Deleted && IsBase64(property))
            // The blanks that 2.1 writers indent the data's lines with are no base64.
            photos.push_back(QByteArray::fromBase64(property.Value.toLatin1()));
    return photos;
}

void TVCard::SetPreferredPhotoBitmap(const QImage& aImage) {
    // The 24-bit format has no alpha channel, so transparency is lost here.
    FPhoto = aImage.isNull() ? QImage() : aImage.convertToFormat(QImage::Format_RGB888);
}

QByteArray TVCard::PreferredPhotoBitmapBytes() const {
    QByteArray bytes;
    if (FPhoto.isNull() || FPhoto.width() < 1 || FPhoto.height() < 1)
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save may have written some bytes already; clearing them lets an empty result stand
    // for failure too.
    if (!FPhoto.save(&buffer, "BMP"))
        bytes.clear();
    return bytes;
}

bool TVCard::LoadPreferredPhotoBitmapFromBytes(const QByteArray& aBytes) {
    QImage image;
    // The image is decoded into a local first, so bytes that are no bitmap leave the present photo
    // as it was.
    if (!image.loadFromData(aBytes, "BMP"))
        return false;
    SetPreferredPhotoBitmap(image);
    return true;
}

// aTarget must be another card, because its list is cleared before this one is read.
void TVCard::CopyToVCard(TVCard& aTarget) const {
    aTarget.FProperties.clear();
    for (const TVCardProperty& property : FProperties) {
        // These four are copied even when empty, while other properties need contents; a deleted
        // one is left out in either case.
        const bool frame = property.Code == Begin || property.Code == End || property.Code == Rev ||
                           property.Code == Version;
        if (property.Deleted || (!frame && !property.HasContents()))
            continue;
        aTarget.FProperties.push_back(property);
    }
    // The copies keep their ids, so the generator goes with them: if the highest id is 5 and the
    // next is 6, a property added to the target gets 6 and not one already in use.
    aTarget.FIDGenerator = FIDGenerator;
    aTarget.FID = FID;
    aTarget.FParentFolderID = FParentFolderID;
    aTarget.FStatus = FStatus;
    aTarget.FPhoto = FPhoto;
}
