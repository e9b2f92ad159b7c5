#include "platform/cef/CefDictionaryValue.h"

#include "platform/cef/CefBinaryValue.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefValue.h"

namespace plat {

ICefDictionaryValue TCefDictionaryValue::New() {
    return std::make_shared<TCefDictionaryValue>();
}

bool TCefDictionaryValue::IsEqual(const ICefDictionaryValue& aThat) const {
    if (!aThat || aThat->FValues.size() != FValues.size())
        return false;
    for (const auto& [key, value] : FValues) {
        const auto other = aThat->FValues.find(key);
        if (other == aThat->FValues.end() || !value->IsEqual(other->second))
            return false;
    }
    return true;
}

ICefDictionaryValue TCefDictionaryValue::Copy(bool aExcludeEmptyChildren) const {
    ICefDictionaryValue copy = New();
    for (const auto& [key, value] : FValues) {
        ICefValue item;
        if (aExcludeEmptyChildren && value->GetType() == TCefValueType::VTYPE_DICTIONARY) {
            ICefDictionaryValue child = value->GetDictionary()->Copy(true);
            if (child->GetSize() == 0)
                continue;
            item = TCefValue::New();
            item->SetDictionary(child);
        } else if (aExcludeEmptyChildren && value->GetType() == TCefValueType::VTYPE_LIST &&
                   value->GetList()->GetSize() == 0) {
            continue;
        } else {
            item = value->Copy();
        }
        item->SetOwned();
        copy->FValues.emplace(key, std::move(item));
    }
    return copy;
}

bool TCefDictionaryValue::Clear() {
    FValues.clear();
    return true;
}

bool TCefDictionaryValue::GetKeys(QStringList* aKeys) const {
    if (aKeys == nullptr)
        return false;
    for (const auto& entry : FValues)
        aKeys->append(entry.first);
    return true;
}

TCefValueType TCefDictionaryValue::GetType(const QString& aKey) const {
    const ICefValue value = GetValue(aKey);
    return value ? value->GetType() : TCefValueType::VTYPE_INVALID;
}

ICefValue TCefDictionaryValue::GetValue(const QString& aKey) const {
    const auto found = FValues.find(aKey);
    return found != FValues.end() ? found->second : nullptr;
}

bool TCefDictionaryValue::GetBool(const QString& aKey) const {
    const ICefValue value = GetValue(aKey);
    return value && value->GetBool();
}

int32_t TCefDictionaryValue::GetInt(const QString& aKey) const {
    const ICefValue value = GetValue(aKey);
    return value ? value->GetInt() : 0;
}

double TCefDictionaryValue::GetDouble(const QString& aKey) const {
    const ICefValue value = GetValue(aKey);
    return value ? value->GetDouble() : 0.0;
}

QString TCefDictionaryValue::GetString(const QString& aKey) const {
    const ICefValue value = GetValue(aKey);
    return value ? value->GetString() : QString();
}

ICefBinaryValue TCefDictionaryValue::GetBinary(const QString& aKey) const {
    const ICefValue value = GetValue(aKey);
    return value ? value->GetBinary() : nullptr;
}

ICefDictionaryValue TCefDictionaryValue::GetDictionary(const QString& aKey) const {
    const ICefValue value = GetValue(aKey);
    return value ? value->GetDictionary() : nullptr;
}

ICefListValue TCefDictionaryValue::GetList(const QString& aKey) const {
    const ICefValue value = GetValue(aKey);
    return value ? value->GetList() : nullptr;
}

TCefValue& TCefDictionaryValue::At(const QString& aKey) {
    ICefValue& slot = FValues[aKey];
    if (!slot) {
        slot = TCefValue::New();
        slot->SetOwned();
    }
    return *slot;
}

bool TCefDictionaryValue::SetValue(const QString& aKey, const ICefValue& aValue) {
    if (!aValue)
        return false;
    ICefValue copy = aValue->Copy();
    copy->SetOwned();
    FValues[aKey] = std::move(copy);
    return true;
}

bool TCefDictionaryValue::SetNull(const QString& aKey) {
    return At(aKey).SetNull();
}

bool TCefDictionaryValue::SetBool(const QString& aKey, bool aValue) {
    return At(aKey).SetBool(aValue);
}

bool TCefDictionaryValue::SetInt(const QString& aKey, int32_t aValue) {
    return At(aKey).SetInt(aValue);
}

bool TCefDictionaryValue::SetDouble(const QString& aKey, double aValue) {
    return At(aKey).SetDouble(aValue);
}

bool TCefDictionaryValue::SetString(const QString& aKey, const QString& aValue) {
    return At(aKey).SetString(aValue);
}

bool TCefDictionaryValue::SetBinary(const QString& aKey, const ICefBinaryValue& aValue) {
    return aValue && At(aKey).SetBinary(aValue);
}

bool TCefDictionaryValue::SetDictionary(const QString& aKey, const ICefDictionaryValue& aValue) {
    return aValue && At(aKey).SetDictionary(aValue);
}

bool TCefDictionaryValue::SetList(const QString& aKey, const ICefListValue& aValue) {
    return aValue && At(aKey).SetList(aValue);
}

} // namespace plat
