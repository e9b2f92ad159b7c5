#pragma once

#include <QPointer>
#include <QString>

#include "broker/settings/ChromiumConfigTarget.h"
#include "platform/cef/ChromiumOptions.h"
#include "platform/cef/ChromiumPreferences.h"
#include "platform/cef/ChromiumProfileConfig.h"
#include "platform/cef/ChromiumProxy.h"

class QWebEngineProfile;
namespace plat {
class TChromium;
}

// The hub's Chromium settings as the engine takes them.
struct TCEFEngineConfig {
    plat::TChromiumProfileConfig Profile;
    plat::TChromiumProxyConfig Proxy;
    // Answer a fixed proxy's log-in.
    QString ProxyUsername;
    QString ProxyPassword;
    bool SendReferrer {true};
    bool HyperlinkAuditing {false};
    bool DoNotTrack {false};
    // "DNT" and "1" while Do-Not-Track is on, else empty.
    QString CustomHeaderName;
    QString CustomHeaderValue;
    QString SpellCheckerDicts;
    QString AcceptLanguageList;
    plat::TCefWebRTCHandlingPolicy WebRTCIPHandlingPolicy {plat::TCefWebRTCHandlingPolicy::hpDefault};
    // The paper, margins and orientation of printing to PDF.
    plat::TPDFPrintOptions PDF;

    // Proxy type 100 browses through the program's own tor: SOCKS5 on 127.0.0.1 at its port
    // (TorSocksPort), whatever server, port and log-in the settings name. The user agent follows the
    // settings' choice: 0 the Chromium-style agent with the product token, 1 the settings' own text, else
    // Chromium's own.
    [[nodiscard]] static TCEFEngineConfig FromSettings(const TCEFBrowserCfg& aConfig,
                                                       const QString& aDefaultEncoding);
};

// Where the hub's configuration copy puts the Chromium settings: the request rules and the proxy
// of every profile, the page options of aProfile (the tab's; none leaves the profiles as they are)
// and the options of aBrowser (none for the program-wide copy). With aUpdate the browser applies its
// preferences at once. A proxy Qt WebEngine cannot take while it runs is logged as waiting for the
// next start, when the program's start-up passes it to Chromium. GUI thread.
class TCEFEngineConfigTarget final : public TChromiumConfigTarget {
public:
    TCEFEngineConfigTarget(plat::TChromium* aBrowser, QWebEngineProfile* aProfile);

    void TakeBrowserConfig(const TCEFBrowserCfg& aConfig, const QString& aDefaultEncoding,
                           bool aUpdate) override;

private:
    plat::TChromium* FBrowser;
    QPointer<QWebEngineProfile> FProfile;
};
