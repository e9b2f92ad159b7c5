#pragma once

#include <cstdint>

#include <QString>

#include "platform/cef/CefValueTypes.h"

namespace plat {

// One value of any kind; a new one is null.
class TCefValue {
public:
    [[nodiscard]] static ICefValue New();

    [[nodiscard]] bool IsValid() const { return true; }
    [[nodiscard]] bool IsOwned() const { return FOwned; }
    [[nodiscard]] bool IsReadOnly() const { return false; }
    [[nodiscard]] bool IsSame(const ICefValue& aThat) const { return aThat.get() == this; }
    // Same kind and same contents, children compared all the way down.
    [[nodiscard]] bool IsEqual(const ICefValue& aThat) const;
    [[nodiscard]] ICefValue Copy() const;
    [[nodiscard]] TCefValueType GetType() const { return FType; }
    // Each answers its kind's empty value for a value of another kind; GetDouble also reads an int.
    [[nodiscard]] bool GetBool() const;
    [[nodiscard]] int32_t GetInt() const;
    [[nodiscard]] double GetDouble() const;
    [[nodiscard]] QString GetString() const;
    // The child this value holds, or nullptr.
    [[nodiscard]] ICefBinaryValue GetBinary() const;
    [[nodiscard]] ICefDictionaryValue GetDictionary() const;
    [[nodiscard]] ICefListValue GetList() const;
    bool SetNull();
    bool SetBool(bool aValue);
    bool SetInt(int32_t aValue);
    bool SetDouble(double aValue);
    bool SetString(const QString& aValue);
    // A copy of aValue; false for nullptr.
    bool SetBinary(const ICefBinaryValue& aValue);
    bool SetDictionary(const ICefDictionaryValue& aValue);
    bool SetList(const ICefListValue& aValue);

    void SetOwned() { FOwned = true; }

private:
    void Reset(TCefValueType aType);

    TCefValueType FType {TCefValueType::VTYPE_NULL};
    bool FBool {false};
    int32_t FInt {0};
    double FDouble {0.0};
    QString FString;
    ICefBinaryValue FBinary;
    ICefDictionaryValue FDictionary;
    ICefListValue FList;
    bool FOwned {false};
};

} // namespace plat
