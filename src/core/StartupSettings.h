#pragma once

#include <QString>

#include <cstdint>

#include "core/text/DateTime.h"

// Where the start-up readers find the settings: the registry file of an installed copy, or the
// "settings.cfg" beside the executable of a portable one.
struct TStartupSettingsSource {
    bool PortableMode {false};
    bool DataFolderWritable {true};
    QString RegistryFile;
    QString ConfigFile;

    [[nodiscard]] static TStartupSettingsSource FromProcess();
};

// The few settings needed before the hub that holds all the others exists: the Chromium options,
// the cache-clearing schedule and the visual style. Every read opens the registry file or parses
// "settings.cfg" afresh, which suits the handful of reads at start only. Nothing here writes, and
// every failure gives the reader's default.
class TStartupSettings {
public:
    explicit TStartupSettings(TStartupSettingsSource aSource);

    // The low 8 bits of the registry's "ConfigurationInstance"; 1 when it cannot be read.
    [[nodiscard]] uint8_t GetConfigurationInstance() const;

    // Values of the current instance's registry key; a value of another kind reads as absent.
    [[nodiscard]] int32_t ReadRegistryInteger(const QString& aName) const;
    [[nodiscard]] TDateTime ReadRegistryDateTime(const QString& aName) const;
    [[nodiscard]] QString ReadRegistryString(const QString& aName) const;
    [[nodiscard]] bool ReadRegistryBool(const QString& aName) const;

    // Values of "settings.cfg". When the file cannot be loaded the text reader answers the empty
    // text, not aDefValue.
    [[nodiscard]] int32_t ReadConfigFileInteger(const QString& aName) const;
    [[nodiscard]] QString ReadConfigFileString(const QString& aName, const QString& aDefValue) const;
    [[nodiscard]] bool ReadConfigFileBool(const QString& aName) const;

    // The file in portable mode, the registry otherwise.
    [[nodiscard]] int32_t ReadStartupInteger(const QString& aName) const;
    // From "settings.cfg" a hex date stamp.
    [[nodiscard]] TDateTime ReadStartupDateTime(const QString& aName) const;
    [[nodiscard]] QString ReadStartupString(const QString& aName) const;
    [[nodiscard]] bool ReadStartupBool(const QString& aName) const;

    // One reader per start-up setting, with the setting's own name.
    [[nodiscard]] QString VisualStyleName() const;
    [[nodiscard]] int32_t CEFUserAgentIdx() const;
    [[nodiscard]] QString CEFUserAgent() const;
    [[nodiscard]] int32_t CEFDeleteCacheFreq() const;
    [[nodiscard]] TDateTime CEFLastDeleteCache() const;
    [[nodiscard]] bool CEFDeleteCache() const;
    [[nodiscard]] bool CEFDeleteCookies() const;
    [[nodiscard]] int32_t CEFSmoothScrolling() const;
    // 1, 2 or 3; 0 for anything else.
    [[nodiscard]] int32_t CEFAutoplayPolicy() const;
    // False without reading when the data folder cannot be written.
    [[nodiscard]] bool CEFFlashEnabled() const;
    [[nodiscard]] bool CEFEnableGPU() const;
    [[nodiscard]] bool CEFEnableMediaStream() const;
    [[nodiscard]] bool CEFUseFakeUIForMediaStream() const;
    [[nodiscard]] bool CEFReadingFromCanvas() const;
    // State values (1 enabled, 2 disabled, anything else the default).
    [[nodiscard]] int32_t CEFRemoteFonts() const;
    [[nodiscard]] int32_t CEFWebRTCIPHandlingPolicy() const;
    [[nodiscard]] int32_t CEFWebRTCMultipleRoutes() const;
    [[nodiscard]] int32_t CEFWebRTCNonproxiedUDP() const;
    // Only "settings.cfg" has it: empty in an installed copy, "Flash" when the file lacks it.
    [[nodiscard]] QString FlashDir() const;

private:
    [[nodiscard]] QString InstanceKey() const;

    TStartupSettingsSource FSource;
};

// The same readers on the process's own settings.
[[nodiscard]] TStartupSettings ProcessStartupSettings();
[[nodiscard]] uint8_t GetConfigurationInstance();
[[nodiscard]] int32_t ReadRegistryInteger(const QString& aName);
[[nodiscard]] TDateTime ReadRegistryDateTime(const QString& aName);
[[nodiscard]] QString ReadRegistryString(const QString& aName);
[[nodiscard]] bool ReadRegistryBool(const QString& aName);
[[nodiscard]] int32_t ReadConfigFileInteger(const QString& aName);
[[nodiscard]] QString ReadConfigFileString(const QString& aName, const QString& aDefValue);
[[nodiscard]] bool ReadConfigFileBool(const QString& aName);
[[nodiscard]] int32_t ReadStartupInteger(const QString& aName);
[[nodiscard]] TDateTime ReadStartupDateTime(const QString& aName);
[[nodiscard]] QString ReadStartupString(const QString& aName);
[[nodiscard]] bool ReadStartupBool(const QString& aName);
