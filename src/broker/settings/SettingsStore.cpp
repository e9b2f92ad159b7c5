/*
 * Loads and saves the hub's settings by walking the rows of the settings table, against registry
 * instances or one configuration file as the source says. A load starts from the defaults in
 * aValues, passes what it reads through Admit before a row's Set, lets AfterRead work on the
 * values now in place and runs ApplyFixUps once the ordinary rows are in. A save walks the table
 * in writing order and turns texts into their stored form. It takes effect in its last step: the
 * instance number in the registry, SaveToFile for the file.
 */
#include "broker/settings/SettingsStore.h"

#include <algorithm>
#include <utility>

#include <QStringList>

#include "broker/hub/BrokerLog.h"
#include "broker/settings/HubSettingValues.h"
#include "broker/settings/SettingsEnvironment.h"
#include "broker/settings/SettingsTable.h"
#include "core/BrowserConfigRecords.h"
#include "core/ConfigFile.h"
#include "core/UserAgent.h"
#include "platform/base/Registry.h"
#include "platform/base/SwallowedError.h"

namespace {

// Stands directly under the product key, beside the instance keys, and is written as the last step
// of a registry save.
const QString ConfigurationInstanceName = QStringLiteral("ConfigurationInstance");

// The load rule's test and change of a value read; false when the value is not taken.
bool Admit(const TSettingRow& aRow, TSettingValue& aValue, const TSettingsEnvironment& aEnvironment,
           bool aFromFile) {
    // The limits concern integers alone, and std::get below would throw on another kind. Rules on
    // text and boolean rows do their work in AfterRead and LoadConfigFile.
    if (aRow.Kind != TSettingKind::Integer)
        return true;
    int32_t& value = std::get<int32_t>(aValue);
    switch (aRow.Rule) {
    case TLoadRule::Clamp:
        // Pulls a value to the nearest limit: CEFplugins with 0 to 2 takes a stored 7 as 2.
        value = std::clamp(value, aRow.Min, aRow.Max);
        return true;
    case TLoadRule::Range:
        // Refuses instead of bending: a Proxy_Port of 70000 fails 0 to 65535, the caller skips Set
        // and the port keeps its default.
        return value >= aRow.Min && value <= aRow.Max;
    case TLoadRule::AtLeast:
        value = std::max(value, aRow.Min);
        return true;
    case TLoadRule::WindowWidth:
        value = std::max(value, aEnvironment.FormMinWidth);
        return true;
    case TLoadRule::WindowHeight:
        value = std::max(value, aEnvironment.FormMinHeight);
        return true;
    case TLoadRule::FileEngineChoice:
        // The IE engine does not exist for a portable copy moved between systems.
        if (aFromFile && value == 1)
            value = 2;
        return true;
    default:
        return true;
    }
}

// What a rule does once its value is in place (whether or not one was stored).
void AfterRead(const TSettingRow& aRow, THubSettingValues& aValues, const TSettingsEnvironment& aEnvironment,
               TDateTime aNow) {
    switch (aRow.Rule) {
    case TLoadRule::StyleNames:
        // The rows fill the Next names, and this copies them into the names in use. After the
        // substitutes below are chosen they go back into the Next names, which are the ones a save
        // writes.
        aValues.VisualStyleName = aValues.NextVisualStyleName;
        aValues.ImageStyleName = aValues.NextImageStyleName;
        if (!aEnvironment.UseThemedStyle)
            aValues.VisualStyleName = QStringLiteral("Windows");
        else if (aValues.VisualStyleName.isEmpty())
            aValues.VisualStyleName = QStringLiteral("Onyx Blue");
        if (aValues.ImageStyleName.isEmpty())
            aValues.ImageStyleName = aEnvironment.IconSetName;
        aValues.NextVisualStyleName = aValues.VisualStyleName;
        aValues.NextImageStyleName = aValues.ImageStyleName;
        break;
    case TLoadRule::CacheClearOnZero:
        // Runs before the row of AutomaticCacheClearDate is read, so a stored date still replaces
        // this stamp.
        if (aValues.MaxDatabaseSize == 0)
            aValues.AutomaticCacheClearDate = aNow;
        break;
    default:
        break;
    }
}

void ApplyFixUps(THubSettingValues& aValues, TDateTime aNow) {
    // A stored user agent counts only while its index chooses it.
    if (aValues.IE.UserAgentIdx == 0)
        aValues.IE.UserAgent = GetUserAgentString(1);
    if (aValues.Config.HTTP_cfg.UserAgentIdx == 0)
        aValues.Config.HTTP_cfg.UserAgent = GetUserAgentString(0);
    aValues.SelectedSearchEngine = aValues.DefaultSearchEngine;
    // One-shot requests, carried out at start-up before the hub exists.
    if (aValues.CEF.DeleteCache) {
        // Cleared together with its time stamp so that the request is not met again at the next
        // load. Modified marks that aValues now differs from the store.
        aValues.CEF.DeleteCache = false;
        aValues.CEF.LastDeleteCache = aNow;
        aValues.Config.Modified = true;
    }
    if (aValues.CEF.DeleteCookies) {
        aValues.CEF.DeleteCookies = false;
        aValues.CEF.LastDeleteCookies = aNow;
        aValues.Config.Modified = true;
    }
}

TSettingsLoadResult WrongKind(const TSettingRow& aRow) {
    TSettingsLoadResult result;
    result.Outcome = TSettingsLoadResult::TOutcome::WrongKind;
    result.ValueName = aRow.Name.toString();
    // Pointer subtraction gives the row's place, so aRow must be an element of the table and not a
    // copy. The first row answers 0 + 1 = 1.
    result.Position = static_cast<int32_t>(&aRow - SettingsTable().data()) + 1;
    return result;
}

} // namespace

TSettingsStore::TSettingsStore(TStartupSettingsSource aSource, TStoredPasswordKeys aKeys)
    : FSource(std::move(aSource)), FKeys(std::move(aKeys)) {}

QString TSettingsStore::ProductKey() {
    return QStringLiteral("\\Software\\Corvalune\\");
}

// The number 3 gives the product key followed by "instance3\". Loads and saves both build the key
// here, so they agree on it.
QString TSettingsStore::InstanceKey(uint8_t aInstance) {
    return ProductKey() + QStringLiteral("instance") + QString::number(aInstance) + QLatin1Char('\\');
}

std::optional<QString> TSettingsStore::TextToStore(const TSettingRow& aRow, const QString& aText) const {
    return SettingValueToStore(aRow.Name, aText, FKeys);
}

QString TSettingsStore::TextFromStore(const TSettingRow& aRow, const QString& aStored) const {
    return SettingValueFromStore(aRow.Name, aStored, FKeys);
}

TSettingsLoadResult TSettingsStore::Load(THubSettingValues& aValues, const TSettingsEnvironment& aEnvironment,
                                         TDateTime aNow) const {
    return FSource.PortableMode ? LoadConfigFile(aValues, aEnvironment, aNow)
                                : LoadRegistry(aValues, aEnvironment, aNow);
}

TSettingsLoadResult TSettingsStore::LoadRegistry(THubSettingValues& aValues,
                                                 const TSettingsEnvironment& aEnvironment,
                                                 TDateTime aNow) const {
    // Set before the store is opened, because the next save counts on from this number even when
    // nothing could be read.
    aValues.Config.ConfigInstance = TStartupSettings(FSource).GetConfigurationInstance();
    plat::TRegistry registry(FSource.RegistryFile);
    if (FSource.RegistryFile.isEmpty() ||
        !registry.OpenKeyReadOnly(InstanceKey(aValues.Config.ConfigInstance)))
        return {};
    const auto readRow = [&](const TSettingRow& aRow) {
        const QString name = aRow.Name.toString();
        // A missing value is no failure: the default stays, and the caller still runs AfterRead on
        // it.
        if (!registry.ValueExists(name))
            return true;
        std::optional<TSettingValue> value;
        switch (aRow.Kind) {
        case TSettingKind::Integer:
            if (const auto read = registry.ReadInteger(name))
                value = *read;
            break;
        case TSettingKind::Boolean:
            if (const auto read = registry.ReadBool(name))
                value = *read;
            break;
        case TSettingKind::Text:
            if (const auto read = registry.ReadString(name))
                value = TextFromStore(aRow, *read);
            break;
        case TSettingKind::DateTime:
            if (const auto read = registry.ReadDateTime(name))
                value = *read;
            break;
        }
        // The value exists but could not be read as its row's kind, which ends the load. A value
        // that Admit refuses below is merely skipped.
        if (!value)
            return false;
        if (Admit(aRow, *value, aEnvironment, false))
            aRow.Set(aValues, *value);
        return true;
    };
    for (const TSettingRow* row : SettingsReadingOrder()) {
        if (row->ReadAfterFixUps)
            continue;
        if (!readRow(*row))
            return WrongKind(*row);
        AfterRead(*row, aValues, aEnvironment, aNow);
    }
    ApplyFixUps(aValues, aNow);
    // The second pass takes the rows the first one left out; AfterRead is not called for them.
    for (const TSettingRow* row : SettingsReadingOrder()) {
        if (row->ReadAfterFixUps && !readRow(*row))
            return WrongKind(*row);
    }
    TSettingsLoadResult result;
    result.Outcome = TSettingsLoadResult::TOutcome::Loaded;
    return result;
}

TSettingsLoadResult TSettingsStore::LoadConfigFile(THubSettingValues& aValues,
                                                   const TSettingsEnvironment& aEnvironment,
                                                   TDateTime aNow) const {
    TConfigFile file;
    TSettingsLoadResult result;
    // Without a readable file the defaults still get the fix-ups, and the outcome stays
    // NothingStored.
    if (FSource.ConfigFile.isEmpty() || !file.LoadFromFile(FSource.ConfigFile)) {
        ApplyFixUps(aValues, aNow);
        return result;
    }
    for (const TSettingRow* row : SettingsReadingOrder()) {
        const QString name = row->Name.toString();
        TSettingValue value = row->Get(aValues);
        switch (row->Kind) {
        case TSettingKind::Integer: {
            // A value outside the range must fail the range test, not pass as the default.
            const int32_t fallback = row->Rule == TLoadRule::Range ? row->Min - 1 : std::get<int32_t>(value);
            // For a Range row the fallback lies one below the range: MinimumFontHeight, 7 to 20,
            // falls back to 6, Admit refuses it and the default stays.
            value = file.ReadInteger(name, fallback);
            break;
        }
        case TSettingKind::Boolean:
            // With a data folder that cannot be written the answer is false, whatever the file
            // holds.
            value = row->Rule == TLoadRule::FileFlashWritable && !FSource.DataFolderWritable
                        ? false
                        : file.ReadBool(name, std::get<bool>(value));
            break;
        case TSettingKind::Text:
            if (IsStoredPasswordSetting(row->Name)) {
                const QString stored = file.ReadString(name, QString());
                // An empty or missing field leaves the password already in aValues.
                if (!stored.isEmpty())
                    value = TextFromStore(*row, stored);
                // A field of the earlier form is written again, in the present one, at the next save.
                if (IsEarlierStoredForm(stored, FKeys))
                    aValues.Config.Modified = true;
            } else {
                value = file.ReadString(name, std::get<QString>(value));
            }
            break;
        case TSettingKind::DateTime:
            value = file.ReadDateTime(name, std::get<TDateTime>(value));
            break;
        }
        if (Admit(*row, value, aEnvironment, true))
            row->Set(aValues, value);
        AfterRead(*row, aValues, aEnvironment, aNow);
    }
    ApplyFixUps(aValues, aNow);
    result.Outcome = TSettingsLoadResult::TOutcome::Loaded;
    return result;
}

bool TSettingsStore::Save(THubSettingValues& aValues) const {
    if (!Writable())
        return false;
    return FSource.PortableMode ? SaveConfigFile(aValues) : SaveRegistry(aValues);
}

bool TSettingsStore::SaveRegistry(THubSettingValues& aValues) const {
    if (FSource.RegistryFile.isEmpty())
        return false;
    // Five instances are used in a ring: 0 is followed by 1, and 4 gives 5, which wraps to 0. The
    // instance in force is thus not the one being overwritten.
    uint8_t instance = static_cast<uint8_t>(aValues.Config.ConfigInstance + 1);
    if (instance == 5)
        instance = 0;
    plat::TRegistry registry(FSource.RegistryFile);
    if (!registry.OpenKey(InstanceKey(instance), true))
        return false;
    for (const TSettingRow& row : SettingsTable()) {
        const QString name = row.Name.toString();
        const TSettingValue value = row.Get(aValues);
        bool written = false;
        switch (row.Kind) {
        case TSettingKind::Integer:
            written = registry.WriteInteger(name, std::get<int32_t>(value));
            break;
        case TSettingKind::Boolean:
            written = registry.WriteBool(name, std::get<bool>(value));
            break;
        case TSettingKind::Text:
            if (const auto stored = TextToStore(row, std::get<QString>(value))) {
                written = registry.WriteString(name, *stored);
            } else {
                // A password that cannot be protected is not kept at all, not even the old one.
                static_cast<void>(registry.DeleteValue(name));
                written = true;
            }
            break;
        case TSettingKind::DateTime:
            written = registry.WriteDateTime(name, std::get<TDateTime>(value));
            break;
        }
        // Leaves the target instance partly written, which does no harm to the next load: the
        // stored number and ConfigInstance still name the previous one.
        if (!written)
            return false;
    }
    // The instance is named only once its values are on disk, so an interrupted save leaves the
    // previous instance in force.
    if (!registry.Flush() || !registry.OpenKey(ProductKey(), true) ||
        !registry.WriteInteger(ConfigurationInstanceName, instance) || !registry.Flush())
        return false;
    // Advanced last, so after a failed save the next attempt writes to the same instance again.
    aValues.Config.ConfigInstance = instance;
    return true;
}

bool TSettingsStore::SaveConfigFile(const THubSettingValues& aValues) const {
    if (FSource.ConfigFile.isEmpty())
        return false;
    TConfigFile file;
    for (const TSettingRow& row : SettingsTable()) {
        const QString name = row.Name.toString();
        const TSettingValue value = row.Get(aValues);
        switch (row.Kind) {
        case TSettingKind::Integer:
            file.WriteInteger(name, std::get<int32_t>(value));
            break;
        case TSettingKind::Boolean:
            file.WriteBool(name, std::get<bool>(value));
            break;
        case TSettingKind::Text:
            // A password without a stored form is left out. The copying below skips it too, since
            // its name is a setting, so the old one goes as well.
            if (const auto stored = TextToStore(row, std::get<QString>(value)))
                file.WriteString(name, *stored);
            break;
        case TSettingKind::DateTime:
            file.WriteDateTime(name, std::get<TDateTime>(value));
            break;
        }
    }
    // Read back at start-up only; the hub keeps what the file held.
    const QString flashDir = QStringLiteral("FlashDir");
    file.WriteString(flashDir, TStartupSettings(FSource).FlashDir());
    // Pairs that are no setting of the hub (the portable pass phrase of the stored passwords among
    // them) stay as they were: losing one could make the stored passwords unreadable.
    TConfigFile previous;
    // The new file starts empty, so pairs to be kept must be copied over before SaveToFile
    // replaces the old one. On a first save there is nothing to load and this is skipped.
    if (previous.LoadFromFile(FSource.ConfigFile)) {
        QStringList kept;
        for (const QString& name : previous.Names()) {
            if (FindSetting(name) != nullptr || name.compare(flashDir, Qt::CaseInsensitive) == 0 ||
                kept.contains(name, Qt::CaseInsensitive))
                continue;
            kept.append(name);
            file.WriteString(name, previous.ReadString(name, QString()));
        }
    }
    return file.SaveToFile(FSource.ConfigFile);
}
