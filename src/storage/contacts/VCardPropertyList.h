#pragma once

#include <cstdint>

#include <QString>

// The names of the vCard properties as codes.
namespace VCardPropertyList {

inline constexpr int32_t Begin = 4;
inline constexpr int32_t Email = 13;
inline constexpr int32_t End = 14;
inline constexpr int32_t FullName = 17;
inline constexpr int32_t Name = 30;
inline constexpr int32_t Photo = 36;
inline constexpr int32_t Unknown = 51;

// The code of an upper-case name; Unknown for a name the table does not hold.
[[nodiscard]] int32_t GetValueByName(const QString& aName);

} // namespace VCardPropertyList
