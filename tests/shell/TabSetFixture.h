#pragma once

// The main window's tab set as the shell's tests use it: a browser tab header over a browser tab
// body in an offscreen window, with a hub that runs only its settings store on a private data
// folder (so the settings, the saved tabs and the start-up pages are the real ones).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "FakePanel.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DownloadManager.h"
#include "broker/FakeMainWindowCore.h"
#include "broker/hub/HubThreads.h"
#include "core/DataFolder.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/BrowserTabPage.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "ui/TabInfo.h"

class TTestHub {
public:
    explicit TTestHub(const QString& aDataFolder) {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = aDataFolder;
        FFolder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = aDataFolder + QStringLiteral("/protection.key");
        Hub = std::make_unique<TDownloadManager>(
            &FCore,
            std::make_unique<TSelectedHubThreadFactory>(
                *FFolder, keys, [](THubThread aThread) { return aThread == THubThread::htSettingsStore; }),
            TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        Ready = FCore.WaitFor(TBM_READY);
    }
    // The folder the settings store keeps its file in.
    [[nodiscard]] QString AppDataFolder() const { return FFolder->GetAppDataFolder(); }

    QTemporaryDir FProgram;
    TFakeMainWindowCore FCore;
    std::unique_ptr<TDataFolder> FFolder;
    std::unique_ptr<TDownloadManager> Hub;
    bool Ready = false;
};

class TabSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FData.isValid());
        StartHub();
        Window.resize(1000, 400);
        auto* layout = new QVBoxLayout(&Window);
        layout->setContentsMargins(0, 0, 0, 0);
        Header = new TBrowserTabHeader(&Window);
        Header->setFixedHeight(28);
        Body = new TBrowserTabBody(&Window);
        layout->addWidget(Header);
        layout->addWidget(Body, 1);
        Header->SetTabBody(Body);
        Body->SetTabHeader(Header);
        Body->SetDestructionDelayMs(0);
        Header->SetDownloadManager(Hub());
        Body->SetDownloadManager(Hub());
        Header->OnAskOpenWarning = [this](const QString&) {
            ++Warnings;
            return WarningAnswer;
        };
        Window.show();
        Header->AfterConstruction();
        Header->AfterCreation();
        Body->AfterConstruction();
        Body->AfterCreation();
    }

    void TearDown() override {
        // Pages go before the hub they observe.
        delete Header;
        delete Body;
        Header = nullptr;
        Body = nullptr;
        FHub.reset();
    }

    // The hub stops, as at the end of a run; its stores have closed their files.
    void StopHub() {
        if (Body != nullptr)
            Body->SetDownloadManager(nullptr);
        if (Header != nullptr)
            Header->SetDownloadManager(nullptr);
        if (FHub)
            FAppDataFolder = FHub->AppDataFolder();
        FHub.reset();
    }

    // A new hub on the same data folder, as at the next start.
    void StartHub() {
        StopHub();
        FHub = std::make_unique<TTestHub>(FData.path());
        FAppDataFolder = FHub->AppDataFolder();
        ASSERT_TRUE(FHub->Ready);
        if (Body != nullptr)
            Body->SetDownloadManager(Hub());
        if (Header != nullptr)
            Header->SetDownloadManager(Hub());
    }

    [[nodiscard]] TDownloadManager* Hub() const { return FHub->Hub.get(); }

    void SetSetting(const char16_t* aName, int32_t aValue) {
        // SetValue answers false for a value that does not change; what counts is the value kept.
        (void)Hub()->Settings().SetValue(aName, aValue);
        ASSERT_EQ(Hub()->Settings().Value(aName), std::optional<TSettingValue>(aValue))
            << QString::fromUtf16(aName).toStdString();
    }

    // The visible tabs in strip order.
    [[nodiscard]] std::vector<TBrowserTabPage*> Tabs() const {
        std::vector<TBrowserTabPage*> tabs;
        for (int32_t position = 0; position <= Header->MaxPageIndex(); ++position) {
            const int32_t index = Header->SearchTabInfoIndex(position);
            if (index < 0 || !Header->TabInfo(index)->TabVisible())
                continue;
            const int32_t id = Header->TabInfo(index)->PageID();
            tabs.push_back(qobject_cast<TBrowserTabPage*>(Body->PageOfID(id)));
        }
        return tabs;
    }
    [[nodiscard]] std::vector<int32_t> TabTypes() const {
        std::vector<int32_t> types;
        for (const TBrowserTabPage* page : Tabs())
            types.push_back(page != nullptr ? page->PageType() : 0);
        return types;
    }
    [[nodiscard]] static TFakePanel* FakeOf(const TBrowserTabPage* aPage) {
        return aPage != nullptr ? dynamic_cast<TFakePanel*>(aPage->Panel()) : nullptr;
    }
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    TFakeKinds FKinds {TFakeKinds::All()};
    QTemporaryDir FData;
    QString FAppDataFolder;
    std::unique_ptr<TTestHub> FHub;
    QWidget Window;
    TBrowserTabHeader* Header = nullptr;
    TBrowserTabBody* Body = nullptr;
    int32_t Warnings = 0;
    bool WarningAnswer = true;
};
