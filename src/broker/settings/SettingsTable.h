#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <variant>
#include <vector>

#include <QString>
#include <QStringView>

#include "core/text/DateTime.h"

struct THubSettingValues;

// How a setting is stored: integers as 32-bit numbers, Booleans as 0/1 numbers in the registry and
// "True"/"False" in "settings.cfg", texts as they are, date-times as 8-byte doubles in the
// registry and 16-hex-digit stamps in the file.
enum class TSettingKind : uint8_t { Integer, Boolean, Text, DateTime };

// One value of a setting; the alternative matches the setting's kind.
using TSettingValue = std::variant<int32_t, bool, QString, TDateTime>;

// What a writer does with a new value:
// - Guarded: stored and marked modified only when it differs and the hub is not starting;
// - Change: stored and marked modified only when it differs;
// - Size: as Change, and a value under Min is ignored;
// - Unconditional: stored and marked modified even when it is the same;
// - Plain: stored, never marked modified (saved with the next change of another setting).
enum class TWriterFamily : uint8_t { Guarded, Change, Size, Unconditional, Plain };

// What loading does besides a plain assignment.
enum class TLoadRule : uint8_t {
    Plain,
    // Clamped to Min..Max.
    Clamp,
    // Taken only when Min..Max; otherwise the default stays.
    Range,
    // Raised to Min.
    AtLeast,
    // Raised to the main window's smallest width or height; then turned into the right or
    // bottom edge from the left or top edge just read.
    WindowWidth,
    WindowHeight,
    // In "settings.cfg" the IE engine (1) loads as Chromium (2).
    FileEngineChoice,
    // In "settings.cfg" read only when the portable folder is writable, else false.
    FileFlashWritable,
    // After the icon set name: the visual style and icon set are fixed up and become the names the
    // next start applies.
    StyleNames,
    // A size of 0 stamps the cache-clearing date with the load time (the stored date, read later,
    // replaces the stamp).
    CacheClearOnZero,
};

// One stored setting: its value name in both stores, its kind, the field it fills, its load rule
// and its writer family.
struct TSettingRow {
    QStringView Name;
    TSettingKind Kind {TSettingKind::Integer};
    std::function<TSettingValue(const THubSettingValues&)> Get;
    std::function<void(THubSettingValues&, const TSettingValue&)> Set;
    TWriterFamily Family {TWriterFamily::Change};
    TLoadRule Rule {TLoadRule::Plain};
    int32_t Min {0};
    int32_t Max {0};
    // The registry reads these after the fix-ups (the Tor settings).
    bool ReadAfterFixUps {false};
};

// Every stored setting, in writing order (the line order of "settings.cfg").
[[nodiscard]] std::span<const TSettingRow> SettingsTable();
// The same rows in the order the loaders read them.
[[nodiscard]] const std::vector<const TSettingRow*>& SettingsReadingOrder();
// The row of that value name (exact letter case); nullptr for a name that is not stored.
[[nodiscard]] const TSettingRow* FindSetting(QStringView aName);
// The value kind of the alternative aValue holds.
[[nodiscard]] TSettingKind KindOf(const TSettingValue& aValue);
