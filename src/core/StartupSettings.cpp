/*
 * Reads single settings by name from one of two stores: "settings.cfg" in portable mode, the
 * registry file otherwise. The named settings go through the ReadStartup methods, which choose the
 * store; the registry and config-file methods below them go to their own store whatever the mode.
 * Nothing is cached: each read opens its store again, so a changed value is seen by the next read.
 * A store that cannot be opened gives 0, false or an empty text instead of an error. The free
 * functions at the end do the same with a source taken from the process at each call.
 */
#include "core/StartupSettings.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/text/DateUtils.h"
#include "platform/base/Registry.h"

namespace {

// Ends with a backslash, so that a subkey's name can be appended directly.
const QString ProductKey = QStringLiteral("\\Software\\Corvalune\\");

// Opens the key afresh and hands it to aRead; nothing when the key cannot be opened.
template <typename TRead>
auto ReadRegistryKey(const QString& aFile, const QString& aKey, TRead aRead)
    -> std::invoke_result_t<TRead, const plat::TRegistry&> {
    // aRead has to return an optional, since the same return type also carries "nothing" for a key
    // that did not open. The registry object lives only for this call, so aRead must not hand out
    // references into it.
    plat::TRegistry registry(aFile);
    if (aFile.isEmpty() || !registry.OpenKeyReadOnly(aKey))
        return std::nullopt;
    return aRead(registry);
}

// Loads "settings.cfg" afresh; nothing when there is no file or no pair in it.
[[nodiscard]] std::optional<TConfigFile> LoadConfigFile(const QString& aFile) {
    TConfigFile file;
    if (aFile.isEmpty() || !file.LoadFromFile(aFile))
        return std::nullopt;
    return file;
}

} // namespace

TStartupSettingsSource TStartupSettingsSource::FromProcess() {
    TStartupSettingsSource source;
    const TDataFolder& folder = GlobalDataFolder();
    source.PortableMode = folder.PortableMode();
    source.DataFolderWritable = folder.DataFolderWritable();
    source.RegistryFile = plat::TRegistry::DefaultFileName();
    // The file name is appended without a separator, so the program folder has to end with one.
    // With no program folder the path stays empty, and every config-file read then gives its empty
    // result.
    if (!folder.GetProgramFolder().isEmpty())
        source.ConfigFile = folder.GetProgramFolder() + QStringLiteral("settings.cfg");
    return source;
}

TStartupSettings::TStartupSettings(TStartupSettingsSource aSource) : FSource(std::move(aSource)) {}

uint8_t TStartupSettings::GetConfigurationInstance() const {
    const auto instance =
        ReadRegistryKey(FSource.RegistryFile, ProductKey, [](const plat::TRegistry& aRegistry) {
            return aRegistry.ReadInteger(QStringLiteral("ConfigurationInstance"));
        });
    // Only the low byte counts: 257 becomes 1 and 256 becomes 0. Without a stored number the
    // instance is 1.
    return instance ? static_cast<uint8_t>(*instance & 0xFF) : 1;
}

// The number is looked up again at each call, so one registry read opens the registry file twice:
// once for the instance, once for the value. With nothing stored the key is
// "\Software\Corvalune\instance1\".
QString TStartupSettings::InstanceKey() const {
    return ProductKey + QStringLiteral("instance") + QString::number(GetConfigurationInstance()) +
           QLatin1Char('\\');
}

// A missing file, key or value ends as 0, which a caller cannot tell from a stored 0. The three
// readers below work the same way with their own empty values.
int32_t TStartupSettings::ReadRegistryInteger(const QString& aName) const {
    return ReadRegistryKey(FSource.RegistryFile, InstanceKey(),
                           [&](const plat::TRegistry& aRegistry) { return aRegistry.ReadInteger(aName); })
        .value_or(0);
}

// An absent date reads as 0.0, the zero point of TDateTime.
TDateTime TStartupSettings::ReadRegistryDateTime(const QString& aName) const {
    return ReadRegistryKey(FSource.RegistryFile, InstanceKey(),
                           [&](const plat::TRegistry& aRegistry) { return aRegistry.ReadDateTime(aName); })
        .value_or(0.0);
}

QString TStartupSettings::ReadRegistryString(const QString& aName) const {
    return ReadRegistryKey(FSource.RegistryFile, InstanceKey(),
                           [&](const plat::TRegistry& aRegistry) { return aRegistry.ReadString(aName); })
        .value_or(QString());
}

bool TStartupSettings::ReadRegistryBool(const QString& aName) const {
    return ReadRegistryKey(FSource.RegistryFile, InstanceKey(),
                           [&](const plat::TRegistry& aRegistry) { return aRegistry.ReadBool(aName); })
        .value_or(false);
}

int32_t TStartupSettings::ReadConfigFileInteger(const QString& aName) const {
    const auto file = LoadConfigFile(FSource.ConfigFile);
    return file ? file->ReadInteger(aName, 0) : 0;
}

// aDefValue is used only once the file has loaded. With no file, or a file without pairs, the
// result is an empty text even when a default was given.
QString TStartupSettings::ReadConfigFileString(const QString& aName, const QString& aDefValue) const {
    const auto file = LoadConfigFile(FSource.ConfigFile);
    return file ? file->ReadString(aName, aDefValue) : QString();
}

bool TStartupSettings::ReadConfigFileBool(const QString& aName) const {
    const auto file = LoadConfigFile(FSource.ConfigFile);
    return file ? file->ReadBool(aName, false) : false;
}

// The mode alone decides; a name absent from the chosen store is not looked for in the other one.
int32_t TStartupSettings::ReadStartupInteger(const QString& aName) const {
    return FSource.PortableMode ? ReadConfigFileInteger(aName) : ReadRegistryInteger(aName);
}

TDateTime TStartupSettings::ReadStartupDateTime(const QString& aName) const {
    // The config file keeps a date as hexadecimal text, while the registry has a date type of its
    // own. A missing name passes an empty text to the conversion.
    if (FSource.PortableMode)
        return HexDateToDateTime(ReadConfigFileString(aName, QString()));
    return ReadRegistryDateTime(aName);
}

QString TStartupSettings::ReadStartupString(const QString& aName) const {
    return FSource.PortableMode ? ReadConfigFileString(aName, QString()) : ReadRegistryString(aName);
}

bool TStartupSettings::ReadStartupBool(const QString& aName) const {
    return FSource.PortableMode ? ReadConfigFileBool(aName) : ReadRegistryBool(aName);
}

QString TStartupSettings::VisualStyleName() const {
    return ReadStartupString(QStringLiteral("VisualStyleName"));
}

// An index that was never stored reads as 0, the same as a stored 0.
int32_t TStartupSettings::CEFUserAgentIdx() const {
    return ReadStartupInteger(QStringLiteral("CEFUserAgentIdx"));
}

QString TStartupSettings::CEFUserAgent() const {
    return ReadStartupString(QStringLiteral("CEFUserAgent"));
}

int32_t TStartupSettings::CEFDeleteCacheFreq() const {
    return ReadStartupInteger(QStringLiteral("CEFDeleteCacheFreq"));
}

TDateTime TStartupSettings::CEFLastDeleteCache() const {
    return ReadStartupDateTime(QStringLiteral("CEFLastDeleteCache"));
}

bool TStartupSettings::CEFDeleteCache() const {
    return ReadStartupBool(QStringLiteral("CEFDeleteCache"));
}

bool TStartupSettings::CEFDeleteCookies() const {
    return ReadStartupBool(QStringLiteral("CEFDeleteCookies"));
}

int32_t TStartupSettings::CEFSmoothScrolling() const {
    return ReadStartupInteger(QStringLiteral("CEFSmoothScrolling"));
}

int32_t TStartupSettings::CEFAutoplayPolicy() const {
    const int32_t policy = ReadStartupInteger(QStringLiteral("CEFAutoplayPolicy"));
    // Values outside 1 to 3 fall back to 0, so a stored 4 or -1 reads like an unset policy.
    return policy >= 1 && policy <= 3 ? policy : 0;
}

bool TStartupSettings::CEFFlashEnabled() const {
    // The folder test comes first: with a data folder that is not writable the answer is false and
    // the stored value is not even read.
    return FSource.DataFolderWritable && ReadStartupBool(QStringLiteral("CEFFlashEnabled"));
}

bool TStartupSettings::CEFEnableGPU() const {
    return ReadStartupBool(QStringLiteral("CEFEnableGPU"));
}

bool TStartupSettings::CEFEnableMediaStream() const {
    return ReadStartupBool(QStringLiteral("CEFEnableMediaStream"));
}

bool TStartupSettings::CEFUseFakeUIForMediaStream() const {
    return ReadStartupBool(QStringLiteral("CEFUseFakeUIForMediaStream"));
}

bool TStartupSettings::CEFReadingFromCanvas() const {
    return ReadStartupBool(QStringLiteral("CEFReadingFromCanvas"));
}

int32_t TStartupSettings::CEFRemoteFonts() const {
    // The stored name is spelled unlike the method. It has to stay as it is, or values already
    // stored would no longer be found.
    return ReadStartupInteger(QStringLiteral("CEFremote_fonts"));
}

int32_t TStartupSettings::CEFWebRTCIPHandlingPolicy() const {
    // Returned as stored, without a range check; IntToWebRTCIPHandlingPolicy maps numbers other
    // than 1, 2 and 3 to hpDefault.
    return ReadStartupInteger(QStringLiteral("CEFWebRTCIPHandlingPolicy"));
}

int32_t TStartupSettings::CEFWebRTCMultipleRoutes() const {
    return ReadStartupInteger(QStringLiteral("CEFWebRTCMultipleRoutes"));
}

int32_t TStartupSettings::CEFWebRTCNonproxiedUDP() const {
    return ReadStartupInteger(QStringLiteral("CEFWebRTCNonproxiedUDP"));
}

// Empty outside portable mode, whatever the registry holds. In portable mode "Flash" stands in for
// a missing name, but only if "settings.cfg" could be loaded; otherwise this is empty too.
QString TStartupSettings::FlashDir() const {
    if (!FSource.PortableMode)
        return {};
    return ReadConfigFileString(QStringLiteral("FlashDir"), QStringLiteral("Flash"));
}

// Takes the mode and the paths from the process at the moment of the call. The global data folder
// must therefore be set up before the first read, or the wrong store may be chosen.
TStartupSettings ProcessStartupSettings() {
    return TStartupSettings(TStartupSettingsSource::FromProcess());
}

// This and the functions below build a new TStartupSettings for one read. Code that needs several
// values can keep one object from ProcessStartupSettings and spare the repeated set-up; the values
// themselves are still read afresh.
uint8_t GetConfigurationInstance() {
    return ProcessStartupSettings().GetConfigurationInstance();
}

int32_t ReadRegistryInteger(const QString& aName) {
    return ProcessStartupSettings().ReadRegistryInteger(aName);
}

TDateTime ReadRegistryDateTime(const QString& aName) {
    return ProcessStartupSettings().ReadRegistryDateTime(aName);
}

QString ReadRegistryString(const QString& aName) {
    return ProcessStartupSettings().ReadRegistryString(aName);
}

bool ReadRegistryBool(const QString& aName) {
    return ProcessStartupSettings().ReadRegistryBool(aName);
}

int32_t ReadConfigFileInteger(const QString& aName) {
    return ProcessStartupSettings().ReadConfigFileInteger(aName);
}

QString ReadConfigFileString(const QString& aName, const QString& aDefValue) {
    return ProcessStartupSettings().ReadConfigFileString(aName, aDefValue);
}

bool ReadConfigFileBool(const QString& aName) {
    return ProcessStartupSettings().ReadConfigFileBool(aName);
}

int32_t ReadStartupInteger(const QString& aName) {
    return ProcessStartupSettings().ReadStartupInteger(aName);
}

TDateTime ReadStartupDateTime(const QString& aName) {
    return ProcessStartupSettings().ReadStartupDateTime(aName);
}

QString ReadStartupString(const QString& aName) {
    return ProcessStartupSettings().ReadStartupString(aName);
}

bool ReadStartupBool(const QString& aName) {
    return ProcessStartupSettings().ReadStartupBool(aName);
}
