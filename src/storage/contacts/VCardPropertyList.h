#pragma once

#include <cstdint>

#include <QString>

// The names of the vCard properties as codes: a name's code is its place in the sorted table.
namespace VCardPropertyList {

inline constexpr int32_t Adr = 0;
inline constexpr int32_t Agent = 1;
inline constexpr int32_t Anniversary = 2;
inline constexpr int32_t BDay = 3;
inline constexpr int32_t Begin = 4;
inline constexpr int32_t Birthplace = 5;
inline constexpr int32_t CaladrURI = 6;
inline constexpr int32_t CalURI = 7;
inline constexpr int32_t Categories = 8;
inline constexpr int32_t Class = 9;
inline constexpr int32_t ClientPIDMap = 10;
inline constexpr int32_t Deathdate = 11;
inline constexpr int32_t Deathplace = 12;
inline constexpr int32_t Email = 13;
inline constexpr int32_t End = 14;
inline constexpr int32_t Expertise = 15;
inline constexpr int32_t FBURL = 16;
inline constexpr int32_t FullName = 17;
inline constexpr int32_t Gender = 18;
inline constexpr int32_t Geo = 19;
inline constexpr int32_t Hobby = 20;
inline constexpr int32_t IMPP = 21;
inline constexpr int32_t Interest = 22;
inline constexpr int32_t Key = 23;
inline constexpr int32_t Kind = 24;
inline constexpr int32_t Label = 25;
inline constexpr int32_t Lang = 26;
inline constexpr int32_t Logo = 27;
inline constexpr int32_t Mailer = 28;
inline constexpr int32_t Member = 29;
inline constexpr int32_t Name = 30;
inline constexpr int32_t OldName = 31;
inline constexpr int32_t Nickname = 32;
inline constexpr int32_t Note = 33;
inline constexpr int32_t Org = 34;
inline constexpr int32_t OrgDirectory = 35;
inline constexpr int32_t Photo = 36;
inline constexpr int32_t ProdID = 37;
inline constexpr int32_t Profile = 38;
inline constexpr int32_t Related = 39;
inline constexpr int32_t Rev = 40;
inline constexpr int32_t Role = 41;
inline constexpr int32_t Sound = 42;
inline constexpr int32_t Source = 43;
inline constexpr int32_t Tel = 44;
inline constexpr int32_t Title = 45;
inline constexpr int32_t TZ = 46;
inline constexpr int32_t UID = 47;
inline constexpr int32_t URL = 48;
inline constexpr int32_t Version = 49;
inline constexpr int32_t XML = 50;
inline constexpr int32_t Unknown = 51;

// The code of an upper-case name; Unknown for a name the table does not hold.
[[nodiscard]] int32_t GetValueByName(const QString& aName);
// Empty for a code outside 0 to 50.
[[nodiscard]] QString GetNameByValue(int32_t aCode);
// The properties of vCard 2.1 and 3.0 that 4.0 no longer has.
[[nodiscard]] bool IsOldVersionOnly(int32_t aCode);

} // namespace VCardPropertyList
