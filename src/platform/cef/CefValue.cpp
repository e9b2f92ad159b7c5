#include "platform/cef/CefValue.h"

#include "platform/cef/CefBinaryValue.h"
#include "platform/cef/CefDictionaryValue.h"
#include "platform/cef/CefListValue.h"

namespace plat {

ICefValue TCefValue::New() {
    return std::make_shared<TCefValue>();
}

void TCefValue::Reset(TCefValueType aType) {
    FType = aType;
    FBool = false;
    FInt = 0;
    FDouble = 0.0;
    FString.clear();
    FBinary.reset();
    FDictionary.reset();
    FList.reset();
}

bool TCefValue::IsEqual(const ICefValue& aThat) const {
    if (!aThat || aThat->FType != FType)
        return false;
    switch (FType) {
    case TCefValueType::VTYPE_BOOL:
        return FBool == aThat->FBool;
    case TCefValueType::VTYPE_INT:
        return FInt == aThat->FInt;
    case TCefValueType::VTYPE_DOUBLE:
        return FDouble == aThat->FDouble;
    case TCefValueType::VTYPE_STRING:
        return FString == aThat->FString;
    case TCefValueType::VTYPE_BINARY:
        return FBinary->IsEqual(aThat->FBinary);
    case TCefValueType::VTYPE_DICTIONARY:
        return FDictionary->IsEqual(aThat->FDictionary);
    case TCefValueType::VTYPE_LIST:
        return FList->IsEqual(aThat->FList);
    case TCefValueType::VTYPE_INVALID:
    case TCefValueType::VTYPE_NULL:
        break;
    }
    return true;
}

ICefValue TCefValue::Copy() const {
    ICefValue copy = New();
    switch (FType) {
    case TCefValueType::VTYPE_BINARY:
        copy->SetBinary(FBinary);
        break;
    case TCefValueType::VTYPE_DICTIONARY:
        copy->SetDictionary(FDictionary);
        break;
    case TCefValueType::VTYPE_LIST:
        copy->SetList(FList);
        break;
    default:
        copy->FType = FType;
        copy->FBool = FBool;
        copy->FInt = FInt;
        copy->FDouble = FDouble;
        copy->FString = FString;
        break;
    }
    return copy;
}

bool TCefValue::GetBool() const {
    return FType == TCefValueType::VTYPE_BOOL && FBool;
}

int32_t TCefValue::GetInt() const {
    return FType == TCefValueType::VTYPE_INT ? FInt : 0;
}

double TCefValue::GetDouble() const {
    if (FType == TCefValueType::VTYPE_INT)
        return FInt;
    return FType == TCefValueType::VTYPE_DOUBLE ? FDouble : 0.0;
}

QString TCefValue::GetString() const {
    return FType == TCefValueType::VTYPE_STRING ? FString : QString();
}

ICefBinaryValue TCefValue::GetBinary() const {
    return FBinary;
}

ICefDictionaryValue TCefValue::GetDictionary() const {
    return FDictionary;
}

ICefListValue TCefValue::GetList() const {
    return FList;
}

bool TCefValue::SetNull() {
    Reset(TCefValueType::VTYPE_NULL);
    return true;
}

bool TCefValue::SetBool(bool aValue) {
    Reset(TCefValueType::VTYPE_BOOL);
    FBool = aValue;
    return true;
}

bool TCefValue::SetInt(int32_t aValue) {
    Reset(TCefValueType::VTYPE_INT);
    FInt = aValue;
    return true;
}

bool TCefValue::SetDouble(double aValue) {
    Reset(TCefValueType::VTYPE_DOUBLE);
    FDouble = aValue;
    return true;
}

bool TCefValue::SetString(const QString& aValue) {
    Reset(TCefValueType::VTYPE_STRING);
    FString = aValue;
    return true;
}

bool TCefValue::SetBinary(const ICefBinaryValue& aValue) {
    if (!aValue)
        return false;
    ICefBinaryValue copy = aValue->Copy();
    Reset(TCefValueType::VTYPE_BINARY);
    FBinary = std::move(copy);
    FBinary->SetOwned();
    return true;
}

bool TCefValue::SetDictionary(const ICefDictionaryValue& aValue) {
    if (!aValue)
        return false;
    ICefDictionaryValue copy = aValue->Copy(false);
    Reset(TCefValueType::VTYPE_DICTIONARY);
    FDictionary = std::move(copy);
    FDictionary->SetOwned();
    return true;
}

bool TCefValue::SetList(const ICefListValue& aValue) {
    if (!aValue)
        return false;
    ICefListValue copy = aValue->Copy();
    Reset(TCefValueType::VTYPE_LIST);
    FList = std::move(copy);
    FList->SetOwned();
    return true;
}

} // namespace plat
