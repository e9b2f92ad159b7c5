/*
 * Translates between a stored site and the settings the FTP worker connects with. ServerSettingsOf
 * carries a whole site over and brings doubtful numbers into range on the way, while
 * TakeServerSettings brings back only what an address can name: host, port, user, password, start
 * folder and TLS choice. The two are therefore not inverses, and fields that TakeServerSettings
 * leaves alone keep whatever the bookmark held before.
 */
#include "ftp/tab/FTPConnection.h"

#include <algorithm>

#include "storage/FTPBookmark.h"

TFTPServerSettings ServerSettingsOf(const TFTPBookmark& aBookmark) {
    TFTPServerSettings settings;
    settings.Name = aBookmark.FName;
    settings.Host = aBookmark.FHost;
    // Only the low 16 bits are kept, so 65557 becomes 21; the data ports below are clamped
    // instead, where 70000 becomes 65535.
    settings.Port = static_cast<uint32_t>(aBookmark.FPort) & 0xFFFF;
    settings.UserName = aBookmark.FUsername;
    settings.Password = aBookmark.FPassword;
    settings.UseTLS =
        aBookmark.FUseTLS >= TFTPServerSettings::NoTLS && aBookmark.FUseTLS <= TFTPServerSettings::RequireTLS
            ? aBookmark.FUseTLS
            : TFTPServerSettings::NoTLS;
    settings.Passive = aBookmark.FPassive;
    settings.UseMLSD = aBookmark.FUseMLIS;
    settings.ReadTimeout = aBookmark.FReadTimeout;
    settings.ConnectTimeout = aBookmark.FConnectTimeout;
    settings.ListenTimeout = aBookmark.FListenTimeout;
    settings.IPv6 = aBookmark.FIPVersion == 1;
    settings.Account = aBookmark.FAccount;
    settings.AuthCommand = aBookmark.FAUTHCmd;
    settings.UseHOST = aBookmark.FUseHOST;
    settings.UseExtensions = aBookmark.FUseExtensionDataPort;
    settings.UseCCC = aBookmark.FUseCCC;
    // Protection 0 ("clear") is every site's stored default, so alone it does not say that the
    // user chose clear data: that takes CCC too, the one way the connect dialog offers it.
    settings.ClearData = aBookmark.FUseCCC && aBookmark.FDataPortProtection == 0;
    const auto port = [](int32_t aValue) { return static_cast<uint16_t>(std::clamp(aValue, 0, 65535)); };
    // A range counts only when both ends are set. With 50000 and 0 the single port is used for
    // both ends, so DataPortMin and DataPortMax are then equal.
    if (aBookmark.FDataPortMin != 0 && aBookmark.FDataPortMax != 0) {
        settings.DataPortMin = port(aBookmark.FDataPortMin);
        settings.DataPortMax = port(aBookmark.FDataPortMax);
    } else {
        settings.DataPortMin = settings.DataPortMax = port(aBookmark.FDataPort);
    }
    settings.TransferTimeout = aBookmark.FTransferTimeout;
    // Unless keep-alive is on with a positive interval, KeepAliveInterval stays as the settings
    // were constructed.
    if (aBookmark.FUseKeepAlive && aBookmark.FIntervalMS > 0)
        settings.KeepAliveInterval = aBookmark.FIntervalMS;
    settings.InitialDir = aBookmark.FInitDir;
    settings.ProxyType = aBookmark.Proxy.ProxyType;
    settings.ProxyHost = aBookmark.Proxy.Host;
    settings.ProxyPort = static_cast<uint32_t>(aBookmark.Proxy.Port) & 0xFFFF;
    settings.ProxyUserName = aBookmark.Proxy.Username;
    settings.ProxyPassword = aBookmark.Proxy.Password;
    return settings;
}

void TakeServerSettings(TFTPBookmark& aBookmark, const TFTPServerSettings& aSettings) {
    aBookmark.FHost = aSettings.Host;
    // An address without a port, or with port 0, means the default one.
    aBookmark.FPort = aSettings.Port != 0 ? static_cast<int32_t>(aSettings.Port & 0xFFFF) : 21;
    aBookmark.FUsername = aSettings.UserName;
    aBookmark.FPassword = aSettings.Password;
    aBookmark.FInitDir = aSettings.InitialDir;
    aBookmark.FUseTLS = aSettings.UseTLS;
}
