#pragma once

#include <cstdint>

#include <QString>

// A text paired with its StringHash64, kept consistent on every write of the text.
class TMyHashedString {
public:
    explicit TMyHashedString(const QString& aString);
    // Derived list items may be freed through this base, as the root object class allows.
    virtual ~TMyHashedString() = default;
    TMyHashedString(const TMyHashedString&) = default;
    TMyHashedString& operator=(const TMyHashedString&) = default;
    TMyHashedString(TMyHashedString&&) = default;
    TMyHashedString& operator=(TMyHashedString&&) = default;

    [[nodiscard]] uint64_t Hash() const { return FHash; }
    [[nodiscard]] uint32_t Hash_high() const { return static_cast<uint32_t>(FHash >> 32); }
    [[nodiscard]] uint32_t Hash_low() const { return static_cast<uint32_t>(FHash); }
    [[nodiscard]] const QString& StringValue() const { return FStringValue; }
    void SetStringValue(const QString& aValue);

private:
    uint64_t FHash {0};
    QString FStringValue;
};
