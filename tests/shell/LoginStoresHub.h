#pragma once

#include <memory>

#include <QTemporaryDir>

#include "broker/hub/MainWindowCoreServices.h"
#include "platform/base/MessageReceiver.h"
#include "support/ScopedLookupLists.h"

class TDataFolder;
class TDownloadManager;

// A hub with the cookie and web stores only, on store files of its own: what the windows of saved
// cookies and logins talk to.
class TLoginStoresHub final : public TMainWindowCoreServices {
public:
    TLoginStoresHub();
    ~TLoginStoresHub() override;
    TLoginStoresHub(const TLoginStoresHub&) = delete;
    TLoginStoresHub& operator=(const TLoginStoresHub&) = delete;

    // False when the stores did not start.
    [[nodiscard]] bool Ready() const { return FReady; }
    [[nodiscard]] TDownloadManager* Hub() const { return FHub.get(); }

    [[nodiscard]] plat::HWND CoreWindowHandle() const override { return FWindow.Handle(); }
    [[nodiscard]] bool DestroyingBrowser() const override { return false; }
    void ReleaseDownloadManager() override {}
    [[nodiscard]] bool PostBrowserTabBodyMessage(plat::UINT, plat::WPARAM, plat::LPARAM) override {
        return false;
    }
    bool StartDownload(const QString&) override { return false; }
    QString AskDownloadPath(const QString&, const QString&) override { return QString(); }
    void OfferToOpenDownload(const QString&) override {}
    void ShowBalloon(const QString&, const QString&, uint32_t) override {}
    void QuestionsPending() override {}

private:
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    plat::TMessageReceiver FWindow;
    std::unique_ptr<TDownloadManager> FHub;
    bool FReady = false;
};
