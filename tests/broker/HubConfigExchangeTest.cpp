// The own engine's settings dialog exchanging its settings with the hub.
#include "broker/hub/DownloadManager.h"

#include <cstdint>
#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/settings/HTTPConfigInfo.h"
#include "core/BrowserConfigRecords.h"
#include "core/DataFolder.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"

using namespace Qt::StringLiterals;

namespace {

// Every field away from its default, each with a value of its own.
THTTPConfigInfo Edited() {
    THTTPConfigInfo info;
    info.HomePage = u"https://home.example/"_s;
    info.DownloadsDir = u"/tmp/downloads/"_s;
    info.AskForDownloadDir = true;
    info.ShowDownloadForm = false;
    info.DoNotTrack = false;
    info.AllowCookies = false;
    info.Allow3rdPtyCookies = true;
    info.SendReferer = true;
    info.ReadTimeOut = 4321;
    info.ConnectionsPerHost = 7;
    info.UseProxySettings = true;
    info.HTTP_BasicAuth = true;
    info.Server = u"proxy.example"_s;
    info.Username = u"proxy-user"_s;
    info.Password = u"proxy-secret"_s;
    info.Port = 3128;
    info.FTP_ProxyType = 4;
    info.UseGDIPlus = false;
    info.PrintBackground = false;
    info.UseCustomPPI = true;
    info.CustomPPI = 144;
    info.MaxDatabaseSize = 0x2000000;
    info.MaxCookieLifetime = 30;
    info.HistoryDepth = 6;
    info.DefaultFont = u"Default"_s;
    info.SerifFamilyFont = u"Serif"_s;
    info.SansserifFamilyFont = u"Sans"_s;
    info.CursiveFamilyFont = u"Cursive"_s;
    info.FantasyFamilyFont = u"Fantasy"_s;
    info.MonospaceFamilyFont = u"Mono"_s;
    info.ShelldlgFont = u"Dialog"_s;
    info.Shelldlg2Font = u"Dialog2"_s;
    info.SimbolFont = u"Symbols"_s;
    info.MinimumFontHeight = 11;
    info.UserAgentIdx = 1;
    info.UserAgent = u"Custom agent"_s;
    info.PrinterMarginsLeft = 11;
    info.PrinterMarginsTop = 12;
    info.PrinterMarginsRight = 13;
    info.PrinterMarginsBottom = 14;
    info.PrinterTitle = 2;
    info.PrinterTime = 4;
    info.PrinterPageNumber = 6;
    info.AcceptLanguage = u"fr-FR,fr;q=0.5"_s;
    return info;
}

class HubConfigExchange : public ::testing::Test {
protected:
    void SetUp() override {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = FData.filePath(u"protection.key"_s);
        Hub = std::make_unique<TDownloadManager>(
            &FCore,
            std::make_unique<TSelectedHubThreadFactory>(*FFolder, keys, [](THubThread) { return false; }),
            TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        // Some writers ignore changes while the hub starts.
        ASSERT_TRUE(FCore.WaitFor(TBM_READY));
    }

    THTTPConfigInfo Read() {
        THTTPConfigInfo info;
        QStringList types;
        QStringList actions;
        Hub->HTTP_GetConfigInfo(info, types, actions);
        return info;
    }

    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    TFakeMainWindowCore FCore;
    std::unique_ptr<TDownloadManager> Hub;
};

TEST_F(HubConfigExchange, WrittenSettingsAreTheHubsAndComeBackWhole) {
    THTTPConfigInfo edited = Edited();
    edited.InitialPage = u"the dialog's own"_s;
    Hub->HTTP_SetConfigInfo(edited);

    // What the hub itself goes by now.
    EXPECT_EQ(Hub->MaxCookieLifetime(), 30);
    EXPECT_TRUE(Hub->Allow3rdPtyCookies());
    EXPECT_FALSE(Hub->UseGDIPlus());
    EXPECT_EQ(Hub->MaxDatabaseSize(), 0x2000000);
    TDMConfig config;
    Hub->CopyConfiguration(config);
    EXPECT_EQ(config.DownloadsDir, u"/tmp/downloads/"_s);
    EXPECT_EQ(config.HTTP_cfg.ReadTimeOut, 4321);
    EXPECT_FALSE(config.HTTP_cfg.DoNotTrack);
    EXPECT_EQ(config.HTTP_cfg.UserAgent, u"Custom agent"_s);
    EXPECT_EQ(config.ProxyConfig.Server, u"proxy.example"_s);
    EXPECT_EQ(config.ProxyConfig.Port, 3128);
    EXPECT_EQ(config.ProxyConfig.FTP_ProxyType, 4);

    THTTPConfigInfo back;
    back.InitialPage = u"untouched"_s;
    QStringList types;
    QStringList actions;
    Hub->HTTP_GetConfigInfo(back, types, actions);
    EXPECT_EQ(back.InitialPage, u"untouched"_s) << "the hub never fills the initial page";
    back.InitialPage = edited.InitialPage;
    EXPECT_EQ(back, edited);
}

TEST_F(HubConfigExchange, TheMinimumFontHeightIsOnFromSeven) {
    struct TCase {
        const char* Name;
        int32_t Height;
        bool On;
    };
    const TCase cases[] = {
        {.Name = "Six", .Height = 6, .On = false},
        {.Name = "Seven", .Height = 7, .On = true},
        {.Name = "Twenty", .Height = 20, .On = true},
        {.Name = "BackToZero", .Height = 0, .On = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTTPConfigInfo info = Read();
        info.MinimumFontHeight = c.Height;
        Hub->HTTP_SetConfigInfo(info);
        EXPECT_EQ(Hub->UseMinimumFontHeight(), c.On);
    }
}

TEST_F(HubConfigExchange, ASizeBeyondThirtyTwoBitsReadsTruncatedAndANegativeOneWritesSignExtended) {
    Hub->SetMaxDatabaseSize(0x100000010LL);
    EXPECT_EQ(Read().MaxDatabaseSize, 0x10);
    THTTPConfigInfo info = Read();
    info.MaxDatabaseSize = -2;
    Hub->HTTP_SetConfigInfo(info);
    EXPECT_EQ(Hub->MaxDatabaseSize(), -2);
}

TEST_F(HubConfigExchange, TheContentTypeActionsAreAppendedToTheCallersLists) {
    ASSERT_TRUE(Hub->LoadContentTypeActionList());
    THTTPConfigInfo info;
    QStringList types {u"kept/type"_s};
    QStringList actions {u"kept action"_s};
    Hub->HTTP_GetConfigInfo(info, types, actions);
    ASSERT_GT(types.size(), 1);
    EXPECT_EQ(types.front(), u"kept/type"_s);
    EXPECT_EQ(actions.front(), u"kept action"_s);
    EXPECT_EQ(types.size(), actions.size());
}

TEST_F(HubConfigExchange, AWriteMarksTheSettingsModified) {
    Hub->SetConfigModified(false);
    Hub->HTTP_SetConfigInfo(Read());
    EXPECT_TRUE(Hub->ConfigModified()) << "even when nothing changed";
}

} // namespace
