#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "broker/hub/MainWindowCoreServices.h"
#include "platform/base/MessageReceiver.h"

// Stands in for the main window core: records, on the test's thread, the messages the hub posts to
// its window.
class TFakeMainWindowCore final : public TMainWindowCoreServices {
public:
    struct TMessage {
        plat::UINT Msg = 0;
        plat::WPARAM WParam = 0;
    };
    struct TBalloon {
        QString Title;
        QString Text;
        uint32_t TimeoutMs = 0;
    };

    TFakeMainWindowCore();
    ~TFakeMainWindowCore() override = default;

    [[nodiscard]] plat::HWND CoreWindowHandle() const override { return FWindow.Handle(); }
    [[nodiscard]] bool DestroyingBrowser() const override { return false; }
    void ReleaseDownloadManager() override { FReleased = true; }
    [[nodiscard]] bool PostBrowserTabBodyMessage(plat::UINT aMsg, plat::WPARAM aWParam,
                                                 plat::LPARAM) override {
        FTabBodyMessages.push_back({aMsg, aWParam});
        return true;
    }
    bool StartDownload(const QString& aURL) override {
        FDownloads.append(aURL);
        return FTakesDownloads;
    }
    QString AskDownloadPath(const QString& aDirectory, const QString& aFileName) override {
        FPathQuestions.append(aDirectory + u'|' + aFileName);
        return FDownloadPathAnswer;
    }
    void ShowBalloon(const QString& aTitle, const QString& aText, uint32_t aTimeoutMs) override {
        FBalloons.push_back({aTitle, aText, aTimeoutMs});
    }
    void OfferToOpenDownload(const QString& aPath) override { FOpenOffers.append(aPath); }
    // Wakes the test's thread, whose test answers through the hub.
    void QuestionsPending() override;

    // Handles every message posted to this thread before the call, and whatever those post in
    // turn to the hub's window and from there to this core.
    [[nodiscard]] bool Flush();
    [[nodiscard]] int Count(plat::UINT aMsg) const;
    // Waits for the first message aMsg; false when none came.
    [[nodiscard]] bool WaitFor(plat::UINT aMsg);
    [[nodiscard]] const std::vector<TMessage>& Messages() const { return FMessages; }
    [[nodiscard]] bool Released() const { return FReleased; }
    // What the hub handed over on the test's thread.
    [[nodiscard]] const std::vector<TMessage>& TabBodyMessages() const { return FTabBodyMessages; }
    [[nodiscard]] const QStringList& Downloads() const { return FDownloads; }
    [[nodiscard]] const QStringList& OpenOffers() const { return FOpenOffers; }
    [[nodiscard]] const std::vector<TBalloon>& Balloons() const { return FBalloons; }
    // Whether StartDownload answers that a background browser took the download.
    void SetTakesDownloads(bool aValue) { FTakesDownloads = aValue; }
    // What the user answers where to save; empty is a cancel. Each question is recorded as the
    // folder, "|" and the proposed name.
    void SetDownloadPathAnswer(const QString& aPath) { FDownloadPathAnswer = aPath; }
    [[nodiscard]] const QStringList& PathQuestions() const { return FPathQuestions; }

private:
    plat::LRESULT Record(plat::UINT aMsg, plat::WPARAM aWParam);

    std::vector<TMessage> FMessages;
    std::vector<TMessage> FTabBodyMessages;
    QStringList FDownloads;
    QStringList FOpenOffers;
    QStringList FPathQuestions;
    QString FDownloadPathAnswer;
    bool FTakesDownloads = true;
    std::vector<TBalloon> FBalloons;
    int FFlushesSeen = 0;
    bool FReleased = false;
    plat::TMessageReceiver FWindow;
};
