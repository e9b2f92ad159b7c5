// The connection icon of a Chromium tab end to end, without the Chromium runtime: the tab body hands
// the request to the main window core's background URL requests, which fetch the hub's
// external-address page from the loopback HTTP peer through the hub's client; the core's window
// hands the text to the page, whose connection box shows it as plain text, markup and all.
#include "app/URLRequests.h"

#include <memory>

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "../webtabs/CEFTabSet.h"
#include "../webtabs/SettingsHub.h"
#include "../webtabs/ShownMessageBox.h"
#include "platform/base/MessageReceiver.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "webtabs/CEFStatusBar.h"
#include "webtabs/HubURLRequestClientSource.h"
#include "webtabs/URLRequestClient.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t ConnectionPanel = 5;

TEST(ConnectionInfoTest, ThePeersAnswerReachesTheTabsConnectionBoxAsPlainText) {
    TPeerProcess peer;
    const QString started = peer.Start(QStringLiteral(HTTP_PEER_SCRIPT));
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    TJobAddresses addresses;
    addresses.ExternalIP = u"http://127.0.0.1:%1"_s.arg(peer.Port(u"http"_s));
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
    THubURLRequestClientSource source(*hub.Hub());
    requests = std::make_unique<TURLRequests>(coreWindow.Handle(), [] { return false; });
    requests->SetClient(source.CreateClient(*requests, false));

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
    ASSERT_TRUE(SpinUntil([&] { return watch.Shown().has_value(); }));
    EXPECT_EQ(watch.Shown()->Format, Qt::PlainText);
    EXPECT_TRUE(watch.Shown()->Text.startsWith(u"External IP : <b>203.0.113.9</b>\r\n"))
        << watch.Shown()->Text.toStdString();
    tabs.reset();
    requests.reset();
}

} // namespace
