/*
 * Implements the parts of a request element that need more than a plain getter or setter: parsing
 * the content type with its charset, and access to the raw bytes. Each method that touches the
 * bytes enters their lock first, gives up when it can't, and leaves it on its single way out after
 * that.
 */
#include "storage/ResourceElement.h"

#include <QStringList>

#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "storage/CacheControl.h"

TResourceElement::TResourceElement(uint32_t aID)
    : FCacheControl(std::make_unique<TCacheControl>()), FID(aID) {}

// Defined here, where TCacheControl is a complete type, because the unique_ptr has to be able to
// delete it.
TResourceElement::~TResourceElement() = default;

void TResourceElement::SetContentType(const QString& aValue) {
    if (aValue.isEmpty())
        return;
    // For "text/html; Charset=UTF-8; x=1" the type is "text/html", the parameter name matches in
    // any case, and CharSet becomes "UTF-8".
    const QStringList parts = aValue.split(u';');
    FContentType.SetAsString(parts.first().trimmed());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString parameter = parts.at(i).trimmed();
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals < 0)
            continue;
        if (parameter.left(equals).trimmed().toLower() == u"charset") {
            SetCharSet(parameter.mid(equals + 1).trimmed());
            break;
        }
    }
}

void TResourceElement::SetCharSet(const QString& aValue) {
    FCharSet = aValue.trimmed();
    if (FCharSet.isEmpty())
        return;
    const TCharSetList* table = CharSetList();
    // The name is looked up in lower case while CharSet keeps its spelling. Without a table the
    // number is Unknown.
    FCharSetValue = table != nullptr ? table->GetCharSetByName(FCharSet.toLower()) : TCharSetList::Unknown;
}

bool TResourceElement::LoadFromStream(const QByteArray& aStream) {
    if (!RawDataStreamCS.Enter())
        return false;
    RawDataStream = aStream;
    // Tells loaded but empty data from none: after loading an empty array SaveToStream succeeds,
    // while CopyToBuffer returns false.
    FHasRawData = true;
    RawDataStreamCS.Leave();
    return true;
}

bool TResourceElement::SaveToStream(QByteArray& aStream) const {
    if (!RawDataStreamCS.Enter())
        return false;
    const bool has = FHasRawData;
    if (has)
        aStream = RawDataStream;
    RawDataStreamCS.Leave();
    return has;
}

bool TResourceElement::CopyToBuffer(QByteArray& aDstBuffer) const {
    if (!RawDataStreamCS.Enter())
        return false;
    const bool copied = FHasRawData && !RawDataStream.isEmpty() && RawDataStream.size() < MaxBufferSize;
    if (copied)
        aDstBuffer = RawDataStream;
    RawDataStreamCS.Leave();
    return copied;
}

int64_t TResourceElement::StreamSize() const {
    if (!RawDataStreamCS.Enter())
        return 0;
    // Data that was never loaded counts as 0 bytes, the same as empty data.
    const int64_t size = RawDataStream.size();
    RawDataStreamCS.Leave();
    return size;
}
