#include "core/text/MyHashedString.h"

#include "core/text/StringHash.h"

TMyHashedString::TMyHashedString(const QString& aString) {
    SetStringValue(aString);
}

void TMyHashedString::SetStringValue(const QString& aValue) {
    FStringValue = aValue;
    FHash = StringHash64(FStringValue);
}
