#pragma once

#include <cstdint>

#include <QString>

#include "storage/ServerBookmark.h"

// The proxy an FTP connection goes through.
struct TFTPProxySettings {
    QString Host;
    QString Username;
    QString Password;
    int32_t Port = 1;
    int32_t ProxyType = 0;
};

// Every connection setting the FTP tab uses, with a new bookmark's values.
struct TFTPSettings {
    QString FAccount;
    QString FInitDir;
    QString FExternalIP;
    int32_t FUseTLS = 0;
    int32_t FPort = 21;
    int32_t FDataPortProtection = 0;
    int32_t FAUTHCmd = 0;
    int32_t FDataPort = 0;
    int32_t FDataPortMin = 0;
    int32_t FDataPortMax = 0;
    int32_t FTransferTimeout = 0;
    int32_t FListenTimeout = 10000;
    int32_t FIdleTimeMS = 15000;
    int32_t FIntervalMS = 15000;
    int32_t FReadTimeout = 60000;
    int32_t FConnectTimeout = 0;
    int32_t FIPVersion = 0;
    bool FPassive = true;
    bool FUseCCC = false;
    bool FPassiveUseControlHost = false;
    bool FUseExtensionDataPort = true;
    bool FUseMLIS = true;
    bool FTryNATFastTrack = true;
    bool FUseHOST = false;
    bool FUseKeepAlive = true;
    TFTPProxySettings Proxy;
};

// An FTP server bookmark with every connection setting the FTP tab uses.
class TFTPBookmark final : public TServerBookmark<TFTPSettings> {};
