// The proxy of the Chromium profiles: which configurations Qt WebEngine takes while it runs, which
// switches the others need at start, and the application proxy the run-time ones put in force.

#include <QNetworkProxy>
#include <QNetworkProxyFactory>

#include <gtest/gtest.h>

#include "platform/cef/ChromiumProxy.h"
#include "support/Printers.h"

namespace {

using namespace Qt::StringLiterals;
using plat::TChromiumProxyConfig;
using plat::TChromiumProxyScheme;

// A Type 3 configuration with name and port filled in, so a row differs only in scheme and bypass
// list. The null default for the list matters: with it a SOCKS5 server applies at once, while a
// filled list moves the same server to the start switches.
TChromiumProxyConfig Fixed(TChromiumProxyScheme aScheme, const QString& aByPass = QString()) {
    return {.Type = 3, .Scheme = aScheme, .Server = u"proxy.example"_s, .Port = 1080, .ByPassList = aByPass};
}

// Both functions are asked about the same configuration, so a row fixes how they agree. A
// configuration that applies at once has no switches, but the reverse does not hold: the PAC
// address with a blank gives false and an empty list, so it takes neither way.
TEST(ChromiumProxy, WhatAppliesAtOnceAndTheSwitchesOfTheRest) {
    struct TCase {
        const char* Name;
        TChromiumProxyConfig Config;
        bool AtOnce;
        // Compared as a whole list, order included: the server switch comes before the bypass
        // switch, and "a.example, b.example" must come out as "a.example;b.example", without the
        // blank.
        QStringList Switches;
    };
    const TCase cases[] = {
        {"direct", {.Type = 0}, true, {}},
        {"the system's", {.Type = 2}, true, {}},
        {"an unknown type is direct", {.Type = 7}, true, {}},
        {"fixed HTTP", Fixed(TChromiumProxyScheme::HTTP), true, {}},
        {"fixed SOCKS5", Fixed(TChromiumProxyScheme::SOCKS5), true, {}},
        {"a fixed server without a name is direct", {.Type = 3, .Port = 1080}, true, {}},
        {"a fixed server on port 0 is direct", {.Type = 3, .Server = u"p"_s, .Port = 0}, true, {}},
        {"detection", {.Type = 1}, false, {u"--proxy-auto-detect"_s}},
        {"fixed SOCKS4",
         Fixed(TChromiumProxyScheme::SOCKS4),
         false,
         {u"--proxy-server=socks4://proxy.example:1080"_s}},
        {"a bypass list",
         Fixed(TChromiumProxyScheme::SOCKS5, u"a.example, b.example"_s),
         false,
         {u"--proxy-server=socks5://proxy.example:1080"_s, u"--proxy-bypass-list=a.example;b.example"_s}},
        {"a PAC script",
         {.Type = 4, .ScriptURL = u"http://wpad.example/p.pac"_s},
         false,
         {u"--proxy-pac-url=http://wpad.example/p.pac"_s}},
        {"a PAC script without an address is direct", {.Type = 4}, true, {}},
        {"a PAC address with a blank cannot pass", {.Type = 4, .ScriptURL = u"http://a b/"_s}, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(plat::ProxyAppliesAtOnce(c.Config), c.AtOnce);
        EXPECT_EQ(plat::ChromiumProxySwitches(c.Config), c.Switches);
    }
}

// The application proxy belongs to the whole process, so the steps build on one another and their
// order matters.
TEST(ChromiumProxy, TheRunTimeOnesBecomeTheApplicationProxyAndTheOthersLeaveItAsItIs) {
    ASSERT_TRUE(plat::ApplyChromiumProxy(Fixed(TChromiumProxyScheme::SOCKS5)));
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::Socks5Proxy);
    EXPECT_EQ(QNetworkProxy::applicationProxy().hostName(), u"proxy.example"_s);
    EXPECT_EQ(QNetworkProxy::applicationProxy().port(), 1080);

    // Detection needs a start switch, so the call returns false; the SOCKS5 proxy set above must
    // still be there afterwards.
    EXPECT_FALSE(plat::ApplyChromiumProxy({.Type = 1}));
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::Socks5Proxy);

    ASSERT_TRUE(plat::ApplyChromiumProxy(Fixed(TChromiumProxyScheme::HTTP)));
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::HttpProxy);

    // This comes before the direct step so that the latter has a system configuration to turn off.
    ASSERT_TRUE(plat::ApplyChromiumProxy({.Type = 2}));
    EXPECT_TRUE(QNetworkProxyFactory::usesSystemConfiguration());

    ASSERT_TRUE(plat::ApplyChromiumProxy({.Type = 0}));
    EXPECT_FALSE(QNetworkProxyFactory::usesSystemConfiguration());
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

} // namespace
