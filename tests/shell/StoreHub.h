#pragma once

#include <cstdint>
#include <memory>

#include <QString>
#include <QTemporaryDir>

#include "broker/hub/MainWindowCoreServices.h"
#include "platform/base/MessageReceiver.h"
#include "support/ScopedLookupLists.h"

class TDataFolder;
class TDownloadManager;

// A hub with the bookmarks and cache stores only, on store files of its own filled with many rows:
// the files are made by the stores themselves, filled directly, then opened again by a new hub.
class TStoreHub final : public TMainWindowCoreServices {
public:
    struct TRows {
        int32_t Bookmarks = 0;
        int32_t History = 0;
    };
    // Bookmark i is named "Page <i>" at "https://site<i>.example/page"; history row i is
    // "https://visited<i>.example/" titled "Visit <i>". Extra bookmarks carry "%" and "_".
    static const QString PercentName;
    static const QString PercentLookAlikeName;
    static const QString UnderscoreName;
    static const QString UnderscoreLookAlikeName;

    explicit TStoreHub(TRows aRows);
    ~TStoreHub() override;
    TStoreHub(const TStoreHub&) = delete;
    TStoreHub& operator=(const TStoreHub&) = delete;

    // False when the stores did not start or the files could not be filled.
    [[nodiscard]] bool Ready() const { return FReady; }
    [[nodiscard]] TDownloadManager* Hub() const { return FHub.get(); }
    // Where the store files are, ending with "/".
    [[nodiscard]] QString DataFolder() const;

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
    [[nodiscard]] bool StartHub();
    [[nodiscard]] bool Fill(TRows aRows) const;

    // Addresses know their scheme only through the name tables, as in the program.
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    plat::TMessageReceiver FWindow;
    std::unique_ptr<TDownloadManager> FHub;
    bool FReady = false;
};
