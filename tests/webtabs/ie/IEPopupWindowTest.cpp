// The third engine's pop-up window against the loopback HTTP peer on plain HTTP and on HTTPS with
// the test certificates: the padlock on its address line only for a page loaded over HTTPS without
// a certificate error (a self-signed or expired certificate is refused, never accepted), and its
// status bar: the link under the mouse, a window the pop-up blocker refused, the blocker's icon
// changing the hub's mode, which the next window follows, and no connection button. The NSS
// database of the test's private home, which Chromium reads on Linux, trusts the test CA; each test
// runs in a process of its own, so the engine reads it when it starts.

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include <gtest/gtest.h>

#include "../SettingsHub.h"
#include "broker/settings/HubSettings.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"
#include "webtabs/ie/IEPopupWindow.h"
#include "webtabs/ie/IEProfiles.h"
#include "webtabs/ie/IEStatusBar.h"
#include "webtabs/ie/WebBrowserEx2.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int PopupLimitMs = 60000;

// Runs a tool to its end; empty when it succeeded, otherwise what it said.
QString RunCertTool(const QString& aTool, const QStringList& aArguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStandardPaths::findExecutable(aTool), aArguments);
    if (!process.waitForFinished(PopupLimitMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return aTool + u" failed: "_s + QString::fromLocal8Bit(process.readAll());
    return {};
}

class IEPopupWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString made = Certificates.Make();
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        // The user's NSS database as Chromium finds it, trusting the test CA for servers.
        const QString folder = QDir(QString::fromLocal8Bit(qgetenv("HOME"))).filePath(u".pki/nssdb"_s);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString database = u"sql:"_s + folder;
        for (const QStringList& step :
             {QStringList {u"-N"_s, u"-d"_s, database, u"--empty-password"_s},
              QStringList {u"-A"_s, u"-d"_s, database, u"-n"_s, u"Corvalune Test CA"_s, u"-t"_s, u"C,,"_s,
                           u"-i"_s, Certificates.CAFile()}}) {
            const QString error = RunCertTool(u"certutil"_s, step);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        }
        const QString error = Peer.Start(TestPath(HTTP_PEER_SCRIPT), Certificates.TLSArguments());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        Popup = new TIEPopupWindow(&Parent, TIEProfiles::Global().Profile(false), false);
        QObject::connect(Popup->WebBrowser()->page(), &QWebEnginePage::loadFinished,
                         [this](bool aOk) { Loads.push_back(aOk); });
        Popup->ShowAt({});
    }
    void TearDown() override { delete Popup; }

    [[nodiscard]] QString Address(const QString& aPort, const QString& aBody) const {
        return u"%1://127.0.0.1:%2/html?b=%3"_s.arg(aPort == u"http"_s ? u"http"_s : u"https"_s)
            .arg(Peer.Port(aPort))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(aBody)));
    }
    // Loads aAddress in the pop-up; whether the load ended well.
    [[nodiscard]] bool Load(const QString& aAddress) {
        const size_t before = Loads.size();
        Popup->WebBrowser()->load(QUrl(aAddress));
        return SpinUntil([&] { return Loads.size() > before; }, PopupLimitMs) && Loads.back();
    }

    TScopedLookupLists Lists;
    TTestCertificates Certificates;
    TPeerProcess Peer;
    QWidget Parent;
    TIEPopupWindow* Popup {nullptr};
    std::vector<bool> Loads;
};

TEST_F(IEPopupWindowTest, ThePadlockShowsOnlyForAPageLoadedOverHttpsWithoutCertificateErrors) {
    struct TCase {
        const char* Port;
        bool Loaded;
        bool Lock;
    };
    // Each after another in one window: the padlock goes with the page that earned it.
    const TCase cases[] = {
        {"http", true, false},   {"trusted", true, true},   {"selfsigned", false, false},
        {"trusted", true, true}, {"expired", false, false}, {"http", true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Port);
        EXPECT_EQ(Load(Address(QString::fromLatin1(c.Port), u"<title>t</title>page"_s)), c.Loaded)
            << "a certificate error is refused";
        EXPECT_EQ(Popup->LockShown(), c.Lock);
    }
}

TEST_F(IEPopupWindowTest, TheStatusBarTellsTheLinkARefusedWindowAndChangesTheHubsMode) {
    TSettingsHub settings;
    ASSERT_TRUE(settings.Ready());
    THubAccess* hub = settings.Hub();
    Popup->SetHub([hub] { return hub; });
    TIEStatusBar* bar = Popup->StatusBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->ConnectionButton()->isVisible()) << "a pop-up has no connection information";

    Q_EMIT Popup->WebBrowser()->page()->linkHovered(u"http://example.org/next"_s);
    EXPECT_EQ(bar->StatusBarText(), u"http://example.org/next"_s);

    // "Block all popup windows": the page's window is refused and named.
    ASSERT_TRUE(hub->Settings().SetValue(u"PopUpBlocker", TSettingValue(int32_t {0})));
    const QString opener =
        Address(u"http"_s, u"<title>o</title><script>window.open('http://127.0.0.1:%1/html?b=w',"
                           u"'','width=300,height=200')</script>"_s.arg(Peer.Port(u"http"_s)));
    ASSERT_TRUE(Load(opener));
    ASSERT_TRUE(SpinUntil(
        [&] { return bar->StatusBarText().startsWith(u"Blocked popup window : http://127.0.0.1"_s); },
        PopupLimitMs))
        << bar->StatusBarText().toStdString();
    EXPECT_TRUE(Parent.findChildren<TIEPopupWindow*>().size() == 1);

    // The icon moves the hub on to "Allow all popup windows": the next window opens.
    bar->PopUpBlockerButton()->click();
    EXPECT_EQ(hub->Settings().Values().PopUpBlocker, 1);
    EXPECT_TRUE(bar->PopUpBlockerButton()->toolTip().endsWith(u"Allow all popup windows"_s));
    ASSERT_TRUE(Load(opener));
    EXPECT_TRUE(SpinUntil([&] { return Parent.findChildren<TIEPopupWindow*>().size() == 2; }, PopupLimitMs));
    for (TIEPopupWindow* window : Parent.findChildren<TIEPopupWindow*>())
        if (window != Popup)
            delete window;
}

} // namespace
