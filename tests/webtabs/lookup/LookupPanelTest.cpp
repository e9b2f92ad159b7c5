// The WHOIS and DNS tabs with a real hub against loopback peers: a query runs through the hub and
// its answer is the tab's document, a failed query shows its error in the tab, and the bar's rules
// (blank domains, blank servers, surrounding blanks, addresses naming their server) hold.
#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/tables/GlobalLookupLists.h"
#include "broker/hub/DownloadManager.h"
#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/view/DocPanel.h"
#include "support/DocumentHubRun.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "webtabs/lookup/DNSPanel.h"
#include "webtabs/lookup/WhoIsPanel.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000;

class LookupPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
        Lookups = std::make_unique<TPeerProcess>();
        StartError = Lookups->Start(TestPath(LOOKUP_PEER_SCRIPT));
        Zone = std::make_unique<TPeerProcess>();
        if (StartError.isEmpty())
            StartError = Zone->Start(TestPath(DNSMASQ_PEER_SCRIPT));
        Run = std::make_unique<TDocumentHubRun>();
        if (StartError.isEmpty())
            StartError = Run->Start(LimitMs);
    }
    static void TearDownTestSuite() {
        Run.reset();
        Zone.reset();
        Lookups.reset();
        FreeGlobalLookupLists();
    }

    void SetUp() override { ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString(); }

    template <typename TPanel> std::unique_ptr<TPanel> MakePanel() {
        auto panel = std::make_unique<TPanel>();
        panel->SetDownloadManager(Run->Hub.get());
        panel->AfterCreation();
        panel->resize(640, 480);
        panel->show();
        return panel;
    }

    // The text of the document the panel shows once it has finished; empty when it never did.
    [[nodiscard]] static QString ShownText(TLookupPanel& aPanel, const QString& aAddress) {
        THTMLDocPanel* result = aPanel.ResultPanel();
        const bool done = SpinUntil(
            [&] {
                return result->DocumentURI() == aAddress && result->Document() != nullptr &&
                       !result->Loading();
            },
            LimitMs);
        return done ? result->Document()->HTMLSource() : QString();
    }

    // The error page the panel shows once its query failed; empty when none came.
    [[nodiscard]] static QString ShownError(TLookupPanel& aPanel) {
        THTMLDocPanel* result = aPanel.ResultPanel();
        const bool done = SpinUntil(
            [&] {
                return !aPanel.ErrorText().isEmpty() && result->Document() != nullptr &&
                       result->Document()->URIText().isEmpty() && !result->Loading();
            },
            LimitMs);
        return done ? result->Document()->HTMLSource() : QString();
    }

    static inline std::unique_ptr<TPeerProcess> Lookups;
    static inline std::unique_ptr<TPeerProcess> Zone;
    static inline std::unique_ptr<TDocumentHubRun> Run;
    static inline QString StartError;
};

TEST_F(LookupPanelTest, AWhoisAddressRunsItsQueryAndTheAnswerIsTheTabsPage) {
    auto panel = MakePanel<TWhoIsPanel>();
    const QString server = u"127.0.0.1:%1"_s.arg(Lookups->Port(u"whois"_s));
    ASSERT_TRUE(panel->OpenURI(u"whois://%1/example.test"_s.arg(server), true));
    EXPECT_EQ(panel->Domain(), u"example.test"_s);
    const QString address = u"whois://%1/example.test"_s.arg(server);
    EXPECT_EQ(panel->QueryAddress(), address);
    const QString shown = ShownText(*panel, address);
    // The registry's answer names the registrar's server, which the hub asks in turn; the answer
    // stays, whatever the referral gives.
    EXPECT_TRUE(shown.contains(u"Domain Name: EXAMPLE.TEST"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"Registrar WHOIS Server: whois.example.test"_s)) << shown.toStdString();
    EXPECT_TRUE(panel->ErrorText().isEmpty());
    EXPECT_EQ(panel->TabCaption(0), u"example.test"_s);

    // The bar's domain, typed with blanks around it, asks the same server, trimmed.
    panel->DomainEdit()->setText(u"  nothing.test \t"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(panel->DomainEdit(), &enter);
    const QString second = u"whois://%1/nothing.test"_s.arg(server);
    EXPECT_TRUE(ShownText(*panel, second).contains(u"No match for"_s));
    EXPECT_EQ(panel->TabCaption(0), u"nothing.test"_s);
}

TEST_F(LookupPanelTest, ABlankDomainOrServerQueriesNothing) {
    auto whois = MakePanel<TWhoIsPanel>();
    whois->SetDomain(u"   "_s);
    whois->QueryButton()->click();
    EXPECT_TRUE(whois->QueryAddress().isEmpty());
    EXPECT_FALSE(whois->OpenURI(u"whois:///"_s, true));
    EXPECT_EQ(whois->ResultPanel()->Document(), nullptr);

    auto dns = MakePanel<TDNSPanel>();
    dns->ServerBox()->setEditText(u" "_s);
    dns->SetDomain(u"example.test"_s);
    dns->QueryDomain();
    EXPECT_TRUE(dns->QueryAddress().isEmpty());
    EXPECT_EQ(dns->ResultPanel()->Document(), nullptr);
}

TEST_F(LookupPanelTest, ADnsQueryShowsTheZonesRecords) {
    auto panel = MakePanel<TDNSPanel>();
    // The machine's servers as the hub read them come first, the public resolver last and once,
    // the first one chosen.
    QStringList offered;
    for (int i = 0; i < panel->ServerBox()->count(); ++i)
        offered.append(panel->ServerBox()->itemText(i));
    QStringList expected;
    ASSERT_TRUE(Run->Hub->CopyDNSServers(expected));
    const QString resolver = QString::fromLatin1(TDownloadManager::PublicDNSResolver);
    if (!expected.contains(resolver))
        expected.append(resolver);
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(offered.count(resolver), 1);
    EXPECT_EQ(panel->ServerBox()->currentIndex(), 0);

    const QString server = u"127.0.0.1:%1"_s.arg(Zone->Port(u"dns"_s));
    panel->ServerBox()->setEditText(server);
    panel->SetDomain(u" example.test "_s);
    panel->QueryButton()->click();
    const QString address = u"dns://%1/example.test"_s.arg(server);
    const QString shown = ShownText(*panel, address);
    EXPECT_TRUE(shown.contains(u"mail.example.test"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"v=spf1 -all"_s)) << shown.toStdString();
    EXPECT_EQ(panel->TabCaption(0), u"example.test"_s);
}

TEST_F(LookupPanelTest, AFailedQueryShowsItsErrorInTheTab) {
    // A WHOIS server that takes no connection fails the document: the tab's own error page.
    auto whois = MakePanel<TWhoIsPanel>();
    const QString address = u"whois://127.0.0.1:%1/example.test"_s.arg(Lookups->Port(u"sntpbad"_s));
    ASSERT_TRUE(whois->OpenURI(address, true));
    const QString shown = ShownError(*whois);
    EXPECT_TRUE(shown.contains(u"whois information"_s)) << shown.toStdString();
    // The code is the failed step's: the main text did not come.
    EXPECT_TRUE(shown.contains(u"(Error code : %1)"_s.arg(DocError::MainText))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(address)) << shown.toStdString();
    EXPECT_EQ(whois->TabCaption(0), u"example.test"_s);

    // A DNS server that answers nothing: the hub's page says so.
    auto dns = MakePanel<TDNSPanel>();
    const QString silent = u"dns://127.0.0.1:%1/example.test"_s.arg(Lookups->Port(u"whois"_s));
    ASSERT_TRUE(dns->OpenURI(silent, true));
    const QString page = ShownText(*dns, silent);
    EXPECT_TRUE(page.contains(u"dns information"_s)) << page.toStdString();
}

} // namespace
