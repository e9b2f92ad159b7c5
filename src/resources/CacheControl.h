#pragma once

#include <cstdint>
#include <limits>

#include <QString>

// The directives of one HTTP Cache-Control header. The header text is what the disk cache keeps;
// the directives are parsed again from it whenever it is written.
class TCacheControl {
public:
    // The value of a numeric directive that is absent or whose value is not a number.
    static constexpr int32_t Absent = std::numeric_limits<int32_t>::min();

    TCacheControl() = default;

    // Every directive absent and the header text empty.
    void Clear();

    [[nodiscard]] const QString& RawValue() const { return FRawValue; }
    // Forgets what an earlier text gave, keeps the text and parses it.
    void SetRawValue(const QString& aValue);

    [[nodiscard]] const QString& cc_No_Cache_Field() const { return FNo_Cache_Field; }
    [[nodiscard]] const QString& cc_Private_Field() const { return FPrivate_Field; }
    // Seconds, or Absent.
    [[nodiscard]] int32_t cc_Max_Age() const { return FMax_Age; }
    [[nodiscard]] int32_t cc_Min_Fresh() const { return FMin_Fresh; }
    [[nodiscard]] int32_t cc_SMax_Age() const { return FSMax_Age; }
    [[nodiscard]] int32_t cc_Max_Stale_Value() const { return FMax_Stale_Value; }
    [[nodiscard]] bool cc_No_Cache() const { return FNo_Cache; }
    [[nodiscard]] bool cc_No_Store() const { return FNo_Store; }
    [[nodiscard]] bool cc_No_Transform() const { return FNo_Transform; }
    [[nodiscard]] bool cc_Only_If_Cached() const { return FOnly_If_Cached; }
    [[nodiscard]] bool cc_Public() const { return FPublic; }
    [[nodiscard]] bool cc_Private() const { return FPrivate; }
    [[nodiscard]] bool cc_Must_Revalidate() const { return FMust_Revalidate; }
    [[nodiscard]] bool cc_Proxy_Revalidate() const { return FProxy_Revalidate; }
    [[nodiscard]] bool cc_Max_Stale() const { return FMax_Stale; }

private:
    void Parse(const QString& aText);
    void ApplyDirective(const QString& aName, const QString& aValue);

    QString FRawValue;
    QString FNo_Cache_Field;
    QString FPrivate_Field;
    int32_t FMax_Age = Absent;
    int32_t FMin_Fresh = Absent;
    int32_t FSMax_Age = Absent;
    int32_t FMax_Stale_Value = Absent;
    bool FNo_Cache = false;
    bool FNo_Store = false;
    bool FNo_Transform = false;
    bool FOnly_If_Cached = false;
    bool FPublic = false;
    bool FPrivate = false;
    bool FMust_Revalidate = false;
    bool FProxy_Revalidate = false;
    bool FMax_Stale = false;
};
