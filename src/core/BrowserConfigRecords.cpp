/*
 * Copies and resets the settings records, limits stored integers to known values, and converts
 * secrets on their way to and from the settings store. Both conversions rely on
 * IsStoredPasswordSetting, so a new secret must be added to PasswordSettings or it is stored as it
 * is.
 */
#include "core/BrowserConfigRecords.h"

#include <array>

#include "core/StoredPassword.h"

namespace {

// The proxies' passwords and the look-up services' keys: secrets the settings file never holds in
// clear.
const std::array<QStringView, 6> PasswordSettings {u"Proxy_Password",    u"CEFProxyPassword",
                                                   u"IEWBProxyPassword", u"TorProxyPassword",
                                                   u"SafeBrowsingKey",   u"SecondLookupKey"};

} // namespace

void CopyDMConfiguration(const TDMConfig& aSource, TDMConfig& aDest) {
    // Saved first because assigning the whole record overwrites them. A field added to TDMConfig
    // is copied without a change here.
    const int32_t historyDepth = aDest.HistoryDepth;
    const uint8_t configInstance = aDest.ConfigInstance;
    const bool modified = aDest.Modified;
    aDest = aSource;
    aDest.HistoryDepth = historyDepth;
    aDest.ConfigInstance = configInstance;
    aDest.Modified = modified;
}

void SetCEFBrowserCfgDefaults(TCEFBrowserCfg& aCfg) {
    // A fresh record brings the defaults from the member initialisers, so there is no second list
    // to keep in step.
    aCfg = TCEFBrowserCfg {};
}

void SetIEWebBrowserCfgDefaults(TIEWebBrowserCfg& aCfg) {
    aCfg = TIEWebBrowserCfg {};
}

void SetTorControllerCfgDefaults(TTorControllerCfg& aCfg) {
    aCfg = TTorControllerCfg {};
}

int32_t IntToProxyScheme(int32_t aValue) {
    return aValue == 1 || aValue == 2 ? aValue : 0;
}

int32_t IntToCefState(int32_t aValue) {
    return aValue == 1 || aValue == 2 ? aValue : 0;
}

int32_t IntToPdfMarginType(int32_t aValue) {
    // 3 stays 3, while 4 and -1 become 0.
    return aValue >= 1 && aValue <= 3 ? aValue : 0;
}

bool IsStoredPasswordSetting(QStringView aName) {
    for (const QStringView name : PasswordSettings) {
        // Names match exactly, case included.
        if (aName == name)
            return true;
    }
    return false;
}

std::optional<QString> SettingValueToStore(QStringView aName, const QString& aValue,
                                           const TStoredPasswordKeys& aKeys) {
    if (!IsStoredPasswordSetting(aName))
        return aValue;
    return EncryptStoredPassword(aValue, aKeys);
}

QString SettingValueFromStore(QStringView aName, const QString& aStored, const TStoredPasswordKeys& aKeys) {
    if (!IsStoredPasswordSetting(aName))
        return aStored;
    return DecryptStoredPassword(aStored, aKeys);
}
