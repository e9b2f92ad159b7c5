/*
 * Implements a growing list of shared variant values. Getters fetch the entry and let it convert
 * itself, with an empty answer when there is none; most setters go through At, which grows the
 * list first, and then change the entry in place. No entry is ever a null pointer, and the code
 * relies on this by using entries without a test. Values are marked as owned before they are
 * stored.
 */
#include "platform/cef/CefListValue.h"

#include "platform/cef/CefBinaryValue.h"
#include "platform/cef/CefDictionaryValue.h"
#include "platform/cef/CefValue.h"

namespace plat {
namespace {

ICefValue OwnedNull() {
    ICefValue value = TCefValue::New();
    value->SetOwned();
    return value;
}

} // namespace

ICefListValue TCefListValue::New() {
    return std::make_shared<TCefListValue>();
}

// Compares by position and content; a null list equals nothing, not even an empty list.
bool TCefListValue::IsEqual(const ICefListValue& aThat) const {
    if (!aThat || aThat->FValues.size() != FValues.size())
        return false;
    for (size_t i = 0; i < FValues.size(); ++i) {
        if (!FValues[i]->IsEqual(aThat->FValues[i]))
            return false;
    }
    return true;
}

// Entries are copied one by one and marked as owned by the new list, while the new list itself
// starts without an owner.
ICefListValue TCefListValue::Copy() const {
    ICefListValue copy = New();
    for (const ICefValue& value : FValues) {
        ICefValue item = value->Copy();
        item->SetOwned();
        copy->FValues.push_back(std::move(item));
    }
    return copy;
}

bool TCefListValue::SetSize(size_t aSize) {
    // Filling comes before resize, which therefore only ever shrinks; growing through resize would
    // add null pointers.
    while (FValues.size() < aSize)
        FValues.push_back(OwnedNull());
    FValues.resize(aSize);
    return true;
}

bool TCefListValue::Clear() {
    FValues.clear();
    return true;
}

bool TCefListValue::Remove(size_t aIndex) {
    if (aIndex >= FValues.size())
        return false;
    // Later values move down by one index.
    FValues.erase(FValues.begin() + static_cast<std::ptrdiff_t>(aIndex));
    return true;
}

TCefValueType TCefListValue::GetType(size_t aIndex) const {
    return aIndex < FValues.size() ? FValues[aIndex]->GetType() : TCefValueType::VTYPE_INVALID;
}

ICefValue TCefListValue::GetValue(size_t aIndex) const {
    return aIndex < FValues.size() ? FValues[aIndex] : nullptr;
}

bool TCefListValue::GetBool(size_t aIndex) const {
    const ICefValue value = GetValue(aIndex);
    return value && value->GetBool();
}

int32_t TCefListValue::GetInt(size_t aIndex) const {
    const ICefValue value = GetValue(aIndex);
    return value ? value->GetInt() : 0;
}

double TCefListValue::GetDouble(size_t aIndex) const {
    const ICefValue value = GetValue(aIndex);
    return value ? value->GetDouble() : 0.0;
}

QString TCefListValue::GetString(size_t aIndex) const {
    const ICefValue value = GetValue(aIndex);
    return value ? value->GetString() : QString();
}

ICefBinaryValue TCefListValue::GetBinary(size_t aIndex) const {
    const ICefValue value = GetValue(aIndex);
    return value ? value->GetBinary() : nullptr;
}

ICefDictionaryValue TCefListValue::GetDictionary(size_t aIndex) const {
    const ICefValue value = GetValue(aIndex);
    return value ? value->GetDictionary() : nullptr;
}

ICefListValue TCefListValue::GetList(size_t aIndex) const {
    const ICefValue value = GetValue(aIndex);
    return value ? value->GetList() : nullptr;
}

// In a list of 2 values, index 4 makes the size 5, with null values at 2, 3 and 4.
TCefValue& TCefListValue::At(size_t aIndex) {
    if (aIndex >= FValues.size())
        SetSize(aIndex + 1);
    return *FValues[aIndex];
}

bool TCefListValue::SetValue(size_t aIndex, const ICefValue& aValue) {
    if (!aValue)
        return false;
    // Copied before the list grows, so aValue is read as it was at the call.
    ICefValue copy = aValue->Copy();
    copy->SetOwned();
    static_cast<void>(At(aIndex));
    // Replaces the entry itself, so a value fetched earlier with GetValue is no longer part of the
    // list; the typed setters keep the entry and work on it.
    FValues[aIndex] = std::move(copy);
    return true;
}

bool TCefListValue::SetNull(size_t aIndex) {
    return At(aIndex).SetNull();
}

bool TCefListValue::SetBool(size_t aIndex, bool aValue) {
    return At(aIndex).SetBool(aValue);
}

bool TCefListValue::SetInt(size_t aIndex, int32_t aValue) {
    return At(aIndex).SetInt(aValue);
}

bool TCefListValue::SetDouble(size_t aIndex, double aValue) {
    return At(aIndex).SetDouble(aValue);
}

bool TCefListValue::SetString(size_t aIndex, const QString& aValue) {
    return At(aIndex).SetString(aValue);
}

// A null aValue is tested before At runs, so a refused call does not lengthen the list. The
// dictionary and list setters keep the same order.
bool TCefListValue::SetBinary(size_t aIndex, const ICefBinaryValue& aValue) {
    return aValue && At(aIndex).SetBinary(aValue);
}

bool TCefListValue::SetDictionary(size_t aIndex, const ICefDictionaryValue& aValue) {
    return aValue && At(aIndex).SetDictionary(aValue);
}

bool TCefListValue::SetList(size_t aIndex, const ICefListValue& aValue) {
    return aValue && At(aIndex).SetList(aValue);
}

} // namespace plat
