#include "storage/FTPBookmark.h"

TFTPBookmark::TFTPBookmark() {
    Initialize();
}

void TFTPBookmark::Initialize() {
    TCommonBookmark::Initialize();
    FHost.clear();
    FUsername.clear();
    FPassword.clear();
    FAccount.clear();
    FInitDir.clear();
    FExternalIP.clear();
    FPassive = true;
    FUseTLS = 0;
    FPort = 21;
    FUseCCC = false;
    FPassiveUseControlHost = false;
    FDataPortProtection = 0;
    FAUTHCmd = 0;
    FDataPort = 0;
    FDataPortMin = 0;
    FDataPortMax = 0;
    FTransferTimeout = 0;
    FListenTimeout = 10000;
    FUseExtensionDataPort = true;
    FUseMLIS = true;
    FTryNATFastTrack = true;
    FUseHOST = false;
    FUseKeepAlive = true;
    FIdleTimeMS = 15000;
    FIntervalMS = 15000;
    FReadTimeout = 60000;
    FConnectTimeout = 0;
    FIPVersion = 0;
    Proxy = TFTPProxySettings();
}

void TFTPBookmark::SetRoot() {
    TCommonBookmark::SetRoot();
    FHost = QStringLiteral("root");
}

void TFTPBookmark::CopyBookmark(const TCommonBookmark* aSrcBookmark) {
    TCommonBookmark::CopyBookmark(aSrcBookmark);
    const auto* source = dynamic_cast<const TFTPBookmark*>(aSrcBookmark);
    if (source == nullptr)
        return;
    FHost = source->FHost;
    FUsername = source->FUsername;
    FPassword = source->FPassword;
    FAccount = source->FAccount;
    FInitDir = source->FInitDir;
    FExternalIP = source->FExternalIP;
    FUseTLS = source->FUseTLS;
    FPort = source->FPort;
    FDataPortProtection = source->FDataPortProtection;
    FAUTHCmd = source->FAUTHCmd;
    FDataPort = source->FDataPort;
    FDataPortMin = source->FDataPortMin;
    FDataPortMax = source->FDataPortMax;
    FTransferTimeout = source->FTransferTimeout;
    FListenTimeout = source->FListenTimeout;
    FIdleTimeMS = source->FIdleTimeMS;
    FIntervalMS = source->FIntervalMS;
    FReadTimeout = source->FReadTimeout;
    FConnectTimeout = source->FConnectTimeout;
    FIPVersion = source->FIPVersion;
    FPassive = source->FPassive;
    FUseCCC = source->FUseCCC;
    FPassiveUseControlHost = source->FPassiveUseControlHost;
    FUseExtensionDataPort = source->FUseExtensionDataPort;
    FUseMLIS = source->FUseMLIS;
    FTryNATFastTrack = source->FTryNATFastTrack;
    FUseHOST = source->FUseHOST;
    FUseKeepAlive = source->FUseKeepAlive;
    Proxy = source->Proxy;
}

bool TFTPBookmark::HasContent() const {
    return !FName.isEmpty() && !FHost.isEmpty();
}
