#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QString>

#include "platform/cef/CefValueTypes.h"

namespace plat {

// A list of values indexed from 0. A setter past the end pads the list with null values; a getter
// past the end answers its kind's empty value.
class TCefListValue {
public:
    [[nodiscard]] static ICefListValue New();

    [[nodiscard]] bool IsValid() const { return true; }
    [[nodiscard]] bool IsOwned() const { return FOwned; }
    [[nodiscard]] bool IsReadOnly() const { return false; }
    [[nodiscard]] bool IsSame(const ICefListValue& aThat) const { return aThat.get() == this; }
    [[nodiscard]] bool IsEqual(const ICefListValue& aThat) const;
    [[nodiscard]] ICefListValue Copy() const;
    bool SetSize(size_t aSize);
    [[nodiscard]] size_t GetSize() const { return FValues.size(); }
    bool Clear();
    bool Remove(size_t aIndex);
    [[nodiscard]] TCefValueType GetType(size_t aIndex) const;
    // The value held at aIndex (changes through it show here), or nullptr.
    [[nodiscard]] ICefValue GetValue(size_t aIndex) const;
    [[nodiscard]] bool GetBool(size_t aIndex) const;
    [[nodiscard]] int32_t GetInt(size_t aIndex) const;
    [[nodiscard]] double GetDouble(size_t aIndex) const;
    [[nodiscard]] QString GetString(size_t aIndex) const;
    [[nodiscard]] ICefBinaryValue GetBinary(size_t aIndex) const;
    [[nodiscard]] ICefDictionaryValue GetDictionary(size_t aIndex) const;
    [[nodiscard]] ICefListValue GetList(size_t aIndex) const;
    // A copy of aValue; false for nullptr.
    bool SetValue(size_t aIndex, const ICefValue& aValue);
    bool SetNull(size_t aIndex);
    bool SetBool(size_t aIndex, bool aValue);
    bool SetInt(size_t aIndex, int32_t aValue);
    bool SetDouble(size_t aIndex, double aValue);
    bool SetString(size_t aIndex, const QString& aValue);
    bool SetBinary(size_t aIndex, const ICefBinaryValue& aValue);
    bool SetDictionary(size_t aIndex, const ICefDictionaryValue& aValue);
    bool SetList(size_t aIndex, const ICefListValue& aValue);

    void SetOwned() { FOwned = true; }

private:
    // The value at aIndex, made (null) with the padding before it when past the end.
    [[nodiscard]] TCefValue& At(size_t aIndex);

    std::vector<ICefValue> FValues;
    bool FOwned {false};
};

} // namespace plat
