#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "core/StartupSettings.h"
#include "core/StoredPassword.h"
#include "core/text/DateTime.h"

struct THubSettingValues;
struct TSettingsEnvironment;
struct TSettingRow;
class TConfigFile;
namespace plat {
class TRegistry;
}

// How a load went.
struct TSettingsLoadResult {
    enum class TOutcome {
        // The stored settings were read (the defaults stand for those not stored).
        Loaded,
        // Nothing was stored: every setting keeps its default.
        NothingStored,
        // A value was stored with another kind than its setting has: the load stopped there, the
        // settings before it keep what was read and the others their defaults.
        WrongKind,
    };
    TOutcome Outcome {TOutcome::NothingStored};
    // With WrongKind: the value name and its 1-based position in the writing order.
    QString ValueName;
    int32_t Position {0};
};

// The two places the settings live: the registry's rotating instances in an installed copy, and
// "settings.cfg" in a portable one, both under the same value names. Passwords are kept only in
// their stored form. Every save replaces its file atomically, so a crash in the middle leaves the
// previous settings readable. Holds no state of its own beyond where to read and write; any thread.
class TSettingsStore {
public:
    TSettingsStore(TStartupSettingsSource aSource, TStoredPasswordKeys aKeys);

    [[nodiscard]] const TStartupSettingsSource& Source() const { return FSource; }
    // A read-only portable copy never writes its settings.
    [[nodiscard]] bool Writable() const { return !FSource.PortableMode || FSource.DataFolderWritable; }

    // Reads over aValues (which hold the defaults), applying the load rules and, unless the load
    // stopped at a value of the wrong kind, the fix-ups (which may mark aValues modified). aNow is
    // the UTC time the fix-ups stamp.
    [[nodiscard]] TSettingsLoadResult Load(THubSettingValues& aValues,
                                           const TSettingsEnvironment& aEnvironment, TDateTime aNow) const;
    // Writes every setting. In the registry the values go to the instance after aValues'
    // ConfigInstance, and the instance number is stored only once they are written; on success
    // ConfigInstance is advanced. False, with nothing changed in aValues, when anything could not
    // be written, or when the copy is read-only.
    [[nodiscard]] bool Save(THubSettingValues& aValues) const;

    // The registry key of instance aInstance, and the key that names the instance in force.
    [[nodiscard]] static QString InstanceKey(uint8_t aInstance);
    [[nodiscard]] static QString ProductKey();

private:
    [[nodiscard]] TSettingsLoadResult
    LoadRegistry(THubSettingValues& aValues, const TSettingsEnvironment& aEnvironment, TDateTime aNow) const;
    [[nodiscard]] TSettingsLoadResult LoadConfigFile(THubSettingValues& aValues,
                                                     const TSettingsEnvironment& aEnvironment,
                                                     TDateTime aNow) const;
    [[nodiscard]] bool SaveRegistry(THubSettingValues& aValues) const;
    [[nodiscard]] bool SaveConfigFile(const THubSettingValues& aValues) const;
    // The stored form of a text setting; empty when a password cannot be protected.
    [[nodiscard]] std::optional<QString> TextToStore(const TSettingRow& aRow, const QString& aText) const;
    [[nodiscard]] QString TextFromStore(const TSettingRow& aRow, const QString& aStored) const;

    TStartupSettingsSource FSource;
    TStoredPasswordKeys FKeys;
};
