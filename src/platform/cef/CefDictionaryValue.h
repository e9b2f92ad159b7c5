#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include <QString>
#include <QStringList>

#include "platform/cef/CefValueTypes.h"

namespace plat {

// Values by key, the keys in sorted order. A getter for a missing key answers its kind's empty
// value.
class TCefDictionaryValue {
public:
    [[nodiscard]] static ICefDictionaryValue New();

    [[nodiscard]] bool IsValid() const { return true; }
    [[nodiscard]] bool IsOwned() const { return FOwned; }
    [[nodiscard]] bool IsReadOnly() const { return false; }
    [[nodiscard]] bool IsSame(const ICefDictionaryValue& aThat) const { return aThat.get() == this; }
    [[nodiscard]] bool IsEqual(const ICefDictionaryValue& aThat) const;
    // A deep copy; with aExcludeEmptyChildren without the dictionaries and lists that are empty (or
    // become so).
    [[nodiscard]] ICefDictionaryValue Copy(bool aExcludeEmptyChildren) const;
    [[nodiscard]] size_t GetSize() const { return FValues.size(); }
    bool Clear();
    [[nodiscard]] bool HasKey(const QString& aKey) const { return FValues.count(aKey) != 0; }
    // Appends the keys to aKeys; false for a null list.
    bool GetKeys(QStringList* aKeys) const;
    bool Remove(const QString& aKey) { return FValues.erase(aKey) != 0; }
    [[nodiscard]] TCefValueType GetType(const QString& aKey) const;
    // The value held under aKey (changes through it show here), or nullptr.
    [[nodiscard]] ICefValue GetValue(const QString& aKey) const;
    [[nodiscard]] bool GetBool(const QString& aKey) const;
    [[nodiscard]] int32_t GetInt(const QString& aKey) const;
    [[nodiscard]] double GetDouble(const QString& aKey) const;
    [[nodiscard]] QString GetString(const QString& aKey) const;
    [[nodiscard]] ICefBinaryValue GetBinary(const QString& aKey) const;
    [[nodiscard]] ICefDictionaryValue GetDictionary(const QString& aKey) const;
    [[nodiscard]] ICefListValue GetList(const QString& aKey) const;
    // A copy of aValue; false for nullptr.
    bool SetValue(const QString& aKey, const ICefValue& aValue);
    bool SetNull(const QString& aKey);
    bool SetBool(const QString& aKey, bool aValue);
    bool SetInt(const QString& aKey, int32_t aValue);
    bool SetDouble(const QString& aKey, double aValue);
    bool SetString(const QString& aKey, const QString& aValue);
    bool SetBinary(const QString& aKey, const ICefBinaryValue& aValue);
    bool SetDictionary(const QString& aKey, const ICefDictionaryValue& aValue);
    bool SetList(const QString& aKey, const ICefListValue& aValue);

    void SetOwned() { FOwned = true; }

private:
    [[nodiscard]] TCefValue& At(const QString& aKey);

    std::map<QString, ICefValue> FValues;
    bool FOwned {false};
};

} // namespace plat
