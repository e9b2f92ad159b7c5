// The warning a web panel shows in place of a listed page: its texts, Close, and Ignore, which
// allows the address for the run and opens it.

#include <memory>

#include <gtest/gtest.h>

#include "RecordingWebPanel.h"
#include "StoreHub.h"
#include "broker/addresses/AllowedAddresses.h"
#include "broker/hub/DownloadManager.h"
#include "core/URI.h"
#include "shell/SafeBrowsingWarning.h"
#include "support/Printers.h"
#include "ui/WarningPanel.h"

using namespace Qt::StringLiterals;

namespace {

const QString ListedURI = u"http://listed.example/login?step=1"_s;

class SafeBrowsingWarningTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FStoreHub = new TStoreHub({});
        ASSERT_TRUE(FStoreHub->Ready());
    }
    static void TearDownTestSuite() {
        delete FStoreHub;
        FStoreHub = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(FStoreHub, nullptr);
        FPanel = std::make_unique<TRecordingEngine>();
        FPanel->resize(1200, 800);
        FPanel->SetDownloadManager(Hub());
        FPanel->AfterCreation();
        FPanel->show();
    }
    void TearDown() override { FPanel.reset(); }

    static TDownloadManager* Hub() { return FStoreHub->Hub(); }

    [[nodiscard]] TSafeBrowsingWarning* Warning() const {
        return FPanel->findChild<TSafeBrowsingWarning*>(u"SafeBrowsingWarning"_s);
    }

    // What the phishing list says when it names every address.
    [[nodiscard]] static TAddressVerdict VerdictWhenListed(const QString& aAddress) {
        const TAddressLookups lookups {.UsePhishTank = true,
                                       .PhishingListed = [](const TURI&) { return true; }};
        QStringList hashes;
        return Hub()->HTTP_AllowedURI(aAddress, lookups, hashes);
    }

    static TStoreHub* FStoreHub;
    std::unique_ptr<TRecordingEngine> FPanel;
};

TStoreHub* SafeBrowsingWarningTest::FStoreHub = nullptr;

TEST_F(SafeBrowsingWarningTest, CoversThePageWithTheAddressAndTheListThatNamedIt) {
    struct TCase {
        int32_t Kind;
        QString Footer;
    };
    const TCase cases[] = {{TSafeBrowsingWarning::KindPhishingList, u"Advisory provided by PhishTank"_s},
                           {TSafeBrowsingWarning::KindSafeBrowsing, u"Advisory provided by Safe Browsing"_s}};
    for (const TCase& c : cases) {
        FPanel->ShowWarning(ListedURI, c.Kind);
        ASSERT_NE(Warning(), nullptr);
        EXPECT_TRUE(FPanel->WarningVisible());
        EXPECT_EQ(FPanel->WarningType(), c.Kind);
        EXPECT_EQ(Warning()->geometry(), FPanel->BrowserRect()) << "the page area below the button bar";
        const TWarningPanel* panel = Warning()->Panel();
        EXPECT_EQ(panel->Title(), u"Security warning"_s);
        EXPECT_TRUE(panel->MessageText1().startsWith(u"Corvalune has identified "_s + ListedURI +
                                                     u" as a possible"_s))
            << panel->MessageText1().toStdString();
        EXPECT_EQ(panel->Footer(), c.Footer);
        EXPECT_EQ(panel->IgnoreText(), u"Ignore"_s);
        EXPECT_EQ(panel->CloseText(), u"Close"_s);
        EXPECT_TRUE(panel->LinkText1().isEmpty() && panel->MessageText2().isEmpty()) << "no advisory links";
    }
}

TEST_F(SafeBrowsingWarningTest, CloseKeepsThePageBackAndIgnoreAllowsAndOpensIt) {
    FPanel->ShowWarning(ListedURI, TSafeBrowsingWarning::KindSafeBrowsing);
    ASSERT_NE(Warning(), nullptr);
    Warning()->Panel()->CloseButton()->click();
    EXPECT_FALSE(FPanel->WarningVisible());
    EXPECT_TRUE(FPanel->Opened.empty()) << "closing opens nothing";
    EXPECT_EQ(VerdictWhenListed(ListedURI), TAddressVerdict::PhishingListed);

    FPanel->ShowWarning(ListedURI, TSafeBrowsingWarning::KindSafeBrowsing);
    Warning()->Panel()->IgnoreButton()->click();
    EXPECT_FALSE(FPanel->WarningVisible());
    ASSERT_EQ(FPanel->Opened.size(), 1U);
    EXPECT_EQ(FPanel->Opened.front(), (TRecordingEngine::TOpened {ListedURI, true}));
    EXPECT_EQ(VerdictWhenListed(ListedURI), TAddressVerdict::Load) << "allowed for the rest of the run";
    EXPECT_EQ(VerdictWhenListed(u"http://listed.example/other"_s), TAddressVerdict::PhishingListed)
        << "only that address";
}

TEST_F(SafeBrowsingWarningTest, APageWhoseVerdictsCannotBeAskedStaysHeldBack) {
    // The hub of the test names no safe-browsing service: the page is not opened unchecked.
    FPanel->HoldForFullHashes(ListedURI, {QString(64, u'A')});
    EXPECT_TRUE(FPanel->WarningVisible());
    EXPECT_EQ(FPanel->BlockedURI(), ListedURI);
    EXPECT_EQ(FPanel->WarningType(), TSafeBrowsingWarning::KindSafeBrowsing);
    EXPECT_TRUE(FPanel->Opened.empty());
}

} // namespace
