#include "core/BrowserConfigRecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Positional initialisers below must name every field: a field added to a record and forgotten
// here would otherwise keep its default and hide a copy that drops it.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"

// Every field differs from its default.
THTTPConfig FilledHTTP() {
    return {false,   false,   true,    true,    7,       1500,       u"at"_s, u"as"_s,
            u"ai"_s, u"ao"_s, u"ac"_s, u"al"_s, u"cs"_s, u"close"_s, u"ua"_s, 1};
}

THTTPProxyConfig FilledProxy() {
    return {u"proxy.example"_s, u"pu"_s, u"pp"_s, 3128, 7, true, true};
}

TDMConfig FilledDM() {
    return {u"/home/u/dl"_s, 11, 12, 13, 14, 15, 9, FilledHTTP(), FilledProxy(), 4, true, true, false, true};
}

TCEFBrowserCfg FilledCEF() {
    return {1,       u"cua"_s, false, false, true,  u"f1"_s,    u"f2"_s, u"f3"_s, u"f4"_s, u"f5"_s,
            u"f6"_s, 16,       13,    9,     6,     3,          1,       2,       1,       2,
            1,       u"de"_s,  9,     10,    11,    12,         13,      2,       150,     true,
            true,    true,     100,   8080,  2,     u"cs"_s,    u"cu"_s, u"cp"_s, 3,       2,
            true,    false,    false, true,  false, true,       true,    true,    false,   45000.5,
            45001.5, 3,        1,     2,     2,     u"en_GB"_s, 3,       1,       false,   0};
}

TIEWebBrowserCfg FilledIE() {
    return {1, u"iua"_s, true, false, true, 8081, u"is"_s, u"iu"_s, u"ip"_s};
}

TTorControllerCfg FilledTor() {
    return {1080, 2, u"ts"_s, u"tu"_s, u"tp"_s, u"obfs4 1.2.3.4:443"_s, u"80,443"_s};
}

// The defaults as the settings tables give them; the hub fills the machine-dependent texts later.
const THTTPConfig ExpectedHTTP {true,
                                true,
                                false,
                                false,
                                30,
                                3000,
                                u"text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"_s,
                                u"text/css, */*"_s,
                                u"*/*"_s,
                                u"*/*"_s,
                                u"ISO-8859-1,utf-8;q=0.7,*;q=0.3"_s,
                                QString(),
                                QString(),
                                u"keep-alive"_s,
                                QString(),
                                0};

const THTTPProxyConfig ExpectedProxy {QString(), QString(), QString(), 0, 0, false, false};

const TDMConfig ExpectedDM {
    QString(), 0,     0,     0,    0,    static_cast<int32_t>(0x80000000U), 3, ExpectedHTTP, ExpectedProxy,
    0,         false, false, true, false};

const TCEFBrowserCfg ExpectedCEF {
    0,         QString(), true,  true,  false, QString(), QString(), QString(), QString(), QString(),
    QString(), 0,         0,     0,     0,     0,         0,         0,         0,         0,
    0,         QString(), 0,     0,     0,     0,         0,         0,         100,       false,
    false,     false,     2,     80,    0,     QString(), QString(), QString(), 0,         0,
    false,     false,     false, false, false, false,     false,     false,     false,     0,
    0,         0,         0,     0,     1,     QString(), 0,         2,         true,      1};

const TIEWebBrowserCfg ExpectedIE {0, QString(), false, true, false, 80, QString(), QString(), QString()};

const TTorControllerCfg ExpectedTor {80, 0, QString(), QString(), QString(), QString(), QString()};

#pragma GCC diagnostic pop

TEST(BrowserConfigRecords, FreshRecordsHoldTheirDefaults) {
    EXPECT_TRUE(THTTPConfig {} == ExpectedHTTP);
    EXPECT_TRUE(THTTPProxyConfig {} == ExpectedProxy);
    EXPECT_TRUE(TDMConfig {} == ExpectedDM);
    EXPECT_TRUE(TCEFBrowserCfg {} == ExpectedCEF);
    EXPECT_TRUE(TIEWebBrowserCfg {} == ExpectedIE);
    EXPECT_TRUE(TTorControllerCfg {} == ExpectedTor);
}

TEST(BrowserConfigRecords, DefaultSettersOverwriteEveryFieldOfAFilledRecord) {
    TCEFBrowserCfg cef = FilledCEF();
    SetCEFBrowserCfgDefaults(cef);
    EXPECT_TRUE(cef == ExpectedCEF);
    // The values the settings dialogs rely on, spelled out.
    EXPECT_EQ(cef.ProxyType, 2);
    EXPECT_EQ(cef.ProxyPort, 80);
    EXPECT_EQ(cef.scale_factor, 100);
    EXPECT_EQ(cef.SmoothScrolling, 1);
    EXPECT_EQ(cef.Autofill, 2);
    EXPECT_EQ(cef.SearchBarLayout, 1);
    EXPECT_EQ(cef.LastDeleteCache, 0.0);
    EXPECT_EQ(cef.LastDeleteCookies, 0.0);

    TIEWebBrowserCfg ie = FilledIE();
    SetIEWebBrowserCfgDefaults(ie);
    EXPECT_TRUE(ie == ExpectedIE);

    TTorControllerCfg tor = FilledTor();
    SetTorControllerCfgDefaults(tor);
    EXPECT_TRUE(tor == ExpectedTor);
}

void Append(QString& aText) {
    aText.append(u'!');
}

// Copies aFilled, checks the copy equals it, then changes the source's texts in place and
// afterwards the whole source, and checks that the copy kept every value.
template <class TRecord, class TTexts>
void ExpectIndependentCopy(const char* aName, const TRecord& aFilled, TTexts aTextsOf) {
    SCOPED_TRACE(aName);
    ASSERT_FALSE(aFilled == TRecord {}) << "the filled record must differ from the default record";
    TRecord source = aFilled;
    TRecord copy = source;
    EXPECT_TRUE(copy == aFilled);
    for (QString* text : aTextsOf(source))
        Append(*text);
    EXPECT_FALSE(source == aFilled) << "the mutation must change the source";
    EXPECT_TRUE(copy == aFilled);
    source = TRecord {};
    EXPECT_TRUE(copy == aFilled);
}

TEST(BrowserConfigRecords, CopiesAreIndependentOfTheirSource) {
    ExpectIndependentCopy("THTTPConfig", FilledHTTP(), [](THTTPConfig& r) {
        return std::vector<QString*> {&r.Accept_Text, &r.AcceptLanguage, &r.UserAgent, &r.CharSet};
    });
    ExpectIndependentCopy("THTTPProxyConfig", FilledProxy(), [](THTTPProxyConfig& r) {
        return std::vector<QString*> {&r.Server, &r.Username, &r.Password};
    });
    ExpectIndependentCopy("TDMConfig", FilledDM(), [](TDMConfig& r) {
        return std::vector<QString*> {&r.DownloadsDir, &r.HTTP_cfg.UserAgent, &r.ProxyConfig.Password};
    });
    ExpectIndependentCopy("TCEFBrowserCfg", FilledCEF(), [](TCEFBrowserCfg& r) {
        return std::vector<QString*> {&r.UserAgent,           &r.standard_font_family,
                                      &r.fantasy_font_family, &r.accept_language_list,
                                      &r.ProxyPassword,       &r.SpellCheckerDicts};
    });
    ExpectIndependentCopy("TIEWebBrowserCfg", FilledIE(), [](TIEWebBrowserCfg& r) {
        return std::vector<QString*> {&r.UserAgent, &r.ProxyServer, &r.ProxyPassword};
    });
    ExpectIndependentCopy("TTorControllerCfg", FilledTor(), [](TTorControllerCfg& r) {
        return std::vector<QString*> {&r.ProxyPassword, &r.Bridges, &r.AllowedPorts};
    });
}

TEST(BrowserConfigRecords, AWorkersCopyKeepsItsOwnHistoryDepthInstanceAndModifiedFlag) {
    const TDMConfig source = FilledDM();
    TDMConfig dest;
    dest.HistoryDepth = 5;
    dest.ConfigInstance = 2;
    dest.Modified = false;
    CopyDMConfiguration(source, dest);

    TDMConfig expected = source;
    expected.HistoryDepth = 5;
    expected.ConfigInstance = 2;
    expected.Modified = false;
    EXPECT_TRUE(dest == expected);
    EXPECT_TRUE(dest.HTTP_cfg == source.HTTP_cfg);
    EXPECT_TRUE(dest.ProxyConfig == source.ProxyConfig);
}

TEST(BrowserConfigRecords, StoredIntegersBecomeChromiumValuesAndUnknownOnesTheDefault) {
    struct Case {
        const char* Name;
        int32_t (*Convert)(int32_t);
        int32_t Value;
        int32_t Expected;
    };
    const Case cases[] = {
        {"StateEnabled", IntToCefState, 1, 1},
        {"StateDisabled", IntToCefState, 2, 2},
        {"StateThreeIsDefault", IntToCefState, 3, 0},
        {"StateNegativeIsDefault", IntToCefState, -1, 0},
        {"StateHundredIsDefault", IntToCefState, 100, 0},
        {"MarginOne", IntToPdfMarginType, 1, 1},
        {"MarginThree", IntToPdfMarginType, 3, 3},
        {"MarginFourIsDefault", IntToPdfMarginType, 4, 0},
        {"MarginNegativeIsDefault", IntToPdfMarginType, -2, 0},
        {"SchemeSocks4", IntToProxyScheme, 1, 1},
        {"SchemeSocks5", IntToProxyScheme, 2, 2},
        {"SchemeZeroIsHttp", IntToProxyScheme, 0, 0},
        {"SchemeThreeIsHttp", IntToProxyScheme, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Convert(c.Value), c.Expected);
    }
}

class ProxyPasswordSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        FKeys.Mode = TInstallationMode::Installed;
        FKeys.ProtectionKeyFile = FFolder.filePath(u"protection.key"_s);
    }

    QTemporaryDir FFolder;
    TStoredPasswordKeys FKeys;
};

TEST_F(ProxyPasswordSettingsTest, OnlyProxyPasswordsAndServiceKeysAreKeptInTheirStoredForm) {
    const QString secret = u"s3cr\u00E9t"_s;
    struct Case {
        const char* Name;
        QString Setting;
        bool Protected;
    };
    const Case cases[] = {
        {"DownloadProxy", u"Proxy_Password"_s, true},
        {"ChromiumProxy", u"CEFProxyPassword"_s, true},
        {"IEProxy", u"IEWBProxyPassword"_s, true},
        {"TorProxy", u"TorProxyPassword"_s, true},
        {"SafeBrowsingKey", u"SafeBrowsingKey"_s, true},
        {"SecondLookupKey", u"SecondLookupKey"_s, true},
        {"ServiceAddressStaysAsItIs", u"SafeBrowsingService"_s, false},
        {"UserNameStaysAsItIs", u"Proxy_Username"_s, false},
        {"OtherSettingStaysAsItIs", u"CEFUserAgent"_s, false},
        {"NameComparedExactly", u"proxy_password"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsStoredPasswordSetting(c.Setting), c.Protected);
        const std::optional<QString> stored = SettingValueToStore(c.Setting, secret, FKeys);
        ASSERT_TRUE(stored.has_value());
        if (c.Protected) {
            EXPECT_FALSE(stored->contains(secret));
        } else {
            EXPECT_EQ(*stored, secret);
        }
        EXPECT_EQ(SettingValueFromStore(c.Setting, *stored, FKeys), secret);
    }
}

TEST_F(ProxyPasswordSettingsTest, AValueThatIsNoStoredFormReadsAsNoPassword) {
    // A password written in clear by hand or by another program is not taken as the password.
    EXPECT_EQ(SettingValueFromStore(u"TorProxyPassword", u"plain"_s, FKeys), QString());
    EXPECT_EQ(SettingValueFromStore(u"Proxy_Password", QString(), FKeys), QString());
}

} // namespace
