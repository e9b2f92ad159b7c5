// The connection icon of a Chromium tab, without the Chromium runtime: the tab body hands the
// request to the main window core's background URL requests, whose client (a fake here, the
// runtime's profile in the program) answers the hub's external-address page; the core's window
// hands the text to the page, whose connection box shows it as plain text, markup and all.
#include "app/URLRequests.h"

#include <memory>

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "../webtabs/CEFTabSet.h"
#include "../webtabs/FakeURLRequestClient.h"
#include "../webtabs/SettingsHub.h"
#include "../webtabs/ShownMessageBox.h"
#include "platform/base/MessageReceiver.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "webtabs/CEFStatusBar.h"
#include "webtabs/URLRequestClient.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t ConnectionPanel = 5;

TEST(ConnectionInfoTest, ThePeersAnswerReachesTheTabsConnectionBoxAsPlainText) {
    TJobAddresses addresses;
    addresses.ExternalIP = u"http://127.0.0.1:9"_s;
    TSettingsHub hub(addresses);
    ASSERT_TRUE(hub.Ready());

    // The core's side: its window takes the text of a finished fetch to the page it was for.
    std::unique_ptr<TURLRequests> requests;
    std::unique_ptr<TCEFTabSet> tabs;
    plat::TMessageReceiver coreWindow([&](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
        QString text;
        int32_t pageID = 0;
        if (aMsg == TURLRequests::WM_URLREQUESTDONE && requests->TakeResult(text, pageID) &&
            pageID == tabs->Page->PageID())
            tabs->Panel->ShowExternalIPInfo(text);
        requests->StartPending();
        return 0;
    });
    requests = std::make_unique<TURLRequests>(coreWindow.Handle(), [] { return false; });
    auto client = std::make_unique<TFakeURLRequestClient>();
    TFakeURLRequestClient& fetches = *client;
    requests->SetClient(std::move(client));

    tabs = std::make_unique<TCEFTabSet>(hub.Hub());
    ASSERT_NE(tabs->Panel, nullptr);
    tabs->Body()->OnRequestURL = [&](const QString& aURL, int32_t aPageID) {
        return requests->RequestURL(aURL, aPageID);
    };
    const TMessageBoxWatch watch;
    TCEFStatusBar& bar = *tabs->Panel->StatusBar();
    const QPoint at = bar.PanelRect(ConnectionPanel).center();
    QMouseEvent release(QEvent::MouseButtonRelease, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&bar, &release);
    ASSERT_TRUE(SpinUntil([&] { return !fetches.Started.empty(); }));
    const TFakeURLRequest& fetch = *fetches.Started.front();
    EXPECT_TRUE(fetch.URI.startsWith(addresses.ExternalIP)) << fetch.URI.toStdString();
    // An external-address answer that looks like markup, which must be shown as it is.
    const QByteArray body = "<b>203.0.113.9</b>\n";
    requests->OnDownloadData(fetch, body.constData(), body.size());
    requests->OnRequestComplete(fetch);
    ASSERT_TRUE(SpinUntil([&] { return watch.Shown().has_value(); }));
    EXPECT_EQ(watch.Shown()->Format, Qt::PlainText);
    EXPECT_TRUE(watch.Shown()->Text.startsWith(u"External IP : <b>203.0.113.9</b>\r\n"))
        << watch.Shown()->Text.toStdString();
    tabs.reset();
    requests.reset();
}

} // namespace
