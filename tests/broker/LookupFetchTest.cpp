#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>

#include <gtest/gtest.h>

#include "FakeFetchWorkerServices.h"
#include "broker/fetch/DNSResolver.h"
#include "broker/fetch/DownloadManagerChildThread.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateTime.h"
#include "i18n/BuiltInTexts.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/ScopedUITextSource.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int EndLimitMs = 60000;
constexpr int32_t KindText = 2;

// The expected rows are spelled out in English, so the texts come from the built-in English table
// whatever language is otherwise in use.
class TEnglishTexts final : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        return BuiltInText(BuiltInEnglishCode, aIndex);
    }
};

// dnsmasq with the test zone, and the test peer's time servers.
class LookupFetch : public ::testing::Test {
protected:
    // The statics are shared with LookupFetchPage, which derives from this class, and googletest
    // runs this once for each of the two suites. A failure to start is only stored here: the
    // second peer is not started after the first has failed, so PeerError keeps the first reason.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        UseTexts.emplace(&Texts);
        Zone = std::make_unique<TPeerProcess>();
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Zone->Start(TestPath(DNSMASQ_PEER_SCRIPT));
        if (PeerError.isEmpty())
            PeerError = Peer->Start(TestPath(LOOKUP_PEER_SCRIPT));
    }
    static void TearDownTestSuite() {
        // The resets leave the pointers empty, so the next suite can build its own set. UseTexts
        // goes before the tables, and the Texts object it refers to is a static that outlives it.
        Zone.reset();
        Peer.reset();
        UseTexts.reset();
        Tables.reset();
    }
    static inline std::unique_ptr<TScopedLookupLists> Tables;
    // A fatal failure in SetUp makes googletest skip the test body, so no test asks for the port
    // of a peer that failed to start.
    void SetUp() override { ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString(); }

    // The element is held through a unique_ptr, so the returned reference stays valid when a later
    // call makes the vector grow. IDs follow the count: the first element gets 1, the second 2.
    TFakeFetchElement& Fetch(const QString& aURL) {
        Elements.push_back(std::make_unique<TFakeFetchElement>(static_cast<uint32_t>(Elements.size() + 1),
                                                               KindText, aURL, Hub));
        TFakeFetchElement& element = *Elements.back();
        element.SetDownloaderThread(Worker.get());
        Worker->AddResource(&element);
        // A test may fetch more than once with the same worker; only the first call starts it,
        // with the element already queued.
        if (!Worker->Started())
            Worker->Start();
        // ASSERT macros need a function returning void, so a timeout is only recorded here and the
        // caller still gets the element, whose status it then checks.
        EXPECT_TRUE(Hub.WaitUntil([&] { return element.Ends() > 0; }, EndLimitMs));
        return element;
    }

    static QString DNSAddress(const QString& aDomain) {
        return u"dns://127.0.0.1:%1/%2"_s.arg(Zone->Port(u"dns"_s)).arg(aDomain);
    }

    static inline TEnglishTexts Texts;
    static inline std::optional<TScopedUITextSource> UseTexts;
    static inline std::unique_ptr<TPeerProcess> Zone;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString PeerError;

    TFakeFetchWorkerServices Hub;
    std::vector<std::unique_ptr<TFakeFetchElement>> Elements;
    // Declared last so that it is destroyed first: the worker holds a pointer to Hub and was given
    // pointers to the elements, and both must still exist while it is torn down.
    std::unique_ptr<TDownloadManagerChildThread> Worker =
        std::make_unique<TDownloadManagerChildThread>(&Hub, 1);
};

// Must match the page's markup character for character, since rows are found by plain text search.
// The word "silver" also matters: the page test tells header rows from value rows by it.
QString Header(const QString& aText) {
    return u"<tr style=\"background-color:silver; font-size:12px\"><td>"_s + aText +
           u"</td><td></td><td></td></tr>"_s;
}

QString Row(const QString& aLabel, const QString& aValue) {
    return u"<tr style=\"background-color:white; font-size:11px\"><td></td><td>"_s + aLabel + u"</td><td>"_s +
           aValue + u"</td></tr>"_s;
}

// Name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct TPageCase {
    const char* Name;
    const char* Domain;
    // The rows the page must hold, in this order.
    std::vector<QString> Rows;
    // Rows whose order is the server's: only that they are there.
    std::vector<QString> AnyOrder = {};
};

// Numbers in the SOA rows are followed by the same value as a duration, even the serial:
// 2024010101 is 23426 days of 86400 seconds plus 3701, which is 1 hour 1 min 41 sec. The two mail
// servers are listed apart because their order may vary, while the MX header keeps its place among
// the ordered rows.
const TPageCase PageCases[] = {
    {"AddressAfterItsHeader",
     "www.example.test",
     {Header(u"A Record"_s), Row(u"IP address"_s, u"192.0.2.10"_s)}},
    {"AddressBehindACanonicalName",
     "alias.example.test",
     {Header(u"A Record"_s), Row(u"IP address"_s, u"192.0.2.10"_s), Header(u"NAME Record"_s),
      Row(u"Name server"_s, u"www.example.test"_s)}},
    {"ZoneApexKinds",
     "example.test",
     {Header(u"NS Record"_s), Row(u"Name server"_s, u"ns1.example.test"_s), Header(u"SOA Record"_s),
      Row(u"Primary domain server"_s, u"ns1.example.test"_s), Row(u"eMail"_s, u"hostmaster.example.test"_s),
      Row(u"Serial"_s, u"2024010101 (23426 day 1 hour 1 min 41 sec)"_s),
      Row(u"Refresh"_s, u"1200 (20 min)"_s), Row(u"Retry"_s, u"180 (3 min)"_s),
      Row(u"Expire"_s, u"1209600 (14 day)"_s), Row(u"TTL"_s, u"300 (5 min)"_s), Header(u"HINFO Record"_s),
      Row(u"CPU"_s, u"x86"_s), Row(u"OS"_s, u"Linux"_s), Header(u"Text Record"_s),
      u"<tr style=\"background-color:white; font-size:11px\"><td></td><td></td><td>v=spf1 -all</td></tr>"_s,
      Header(u"MX Record"_s), Header(u"MINFO Record"_s), Row(u"eMail"_s, u"admin.example.test"_s)},
     {Row(u"Mail server"_s, u"mail.example.test"_s), Row(u"Mail server"_s, u"backup.example.test"_s)}},
    {"PointerOfAReverseName",
     "10.2.0.192.in-addr.arpa",
     {Header(u"PTR Record"_s), Row(u"PTR"_s, u"www.example.test"_s)}},
    {"MissingNameGivesTheErrorPage",
     "nothing.example.test",
     {u"<table width=\"80%\""_s, u"<tr style=\"background-color:silver; font-size:12px\"><td>There was an "
                                 u"error retrieving the domain's dns "
                                 "information.</td></tr></table></body></html>"_s}},
};

class LookupFetchPage : public LookupFetch, public ::testing::WithParamInterface<TPageCase> {};

TEST_P(LookupFetchPage, ShowsEachRecordKind) {
    const TPageCase& c = GetParam();
    TFakeFetchElement& element = Fetch(DNSAddress(QString::fromUtf8(c.Domain)));
    // A name that can't be resolved also ends in PROCESSING, because its error text is delivered
    // as a page like any other.
    ASSERT_EQ(element.Status(), TResourceElement::PROCESSING) << element.ResponseText().toStdString();
    EXPECT_TRUE(element.ContentType().startsWith(u"text/html"_s));
    const QString page = QString::fromUtf8(element.Bytes());
    EXPECT_TRUE(page.startsWith(u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\""_s));
    // Each search starts behind the row found before, which is what enforces the order. A row that
    // isn't found leaves the position alone, so the rows after it are still checked.
    qsizetype from = 0;
    for (const QString& row : c.Rows) {
        const qsizetype at = page.indexOf(row, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << row.toStdString()
                         << "\nin: " << page.toStdString();
        if (at >= 0)
            from = at + row.size();
        // Records of one kind share one header: the two mail servers must not give two MX headers.
        if (row.contains(u"silver"_s)) {
            EXPECT_EQ(page.count(row), 1) << "header written more than once: " << row.toStdString();
        }
    }
    for (const QString& row : c.AnyOrder)
        EXPECT_TRUE(page.contains(row)) << "missing: " << row.toStdString() << "\nin: " << page.toStdString();
}

// Gives readable names such as Table/LookupFetchPage.ShowsEachRecordKind/ZoneApexKinds, which can
// be used in a filter.
INSTANTIATE_TEST_SUITE_P(Table, LookupFetchPage, ::testing::ValuesIn(PageCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Asks the second peer's dns port instead of dnsmasq. The fetch must still come to an end within
// the limit and yield the error page, not a failed element.
TEST_F(LookupFetch, HostileAnswersLeaveOnlyTheErrorPage) {
    TFakeFetchElement& element = Fetch(u"dns://127.0.0.1:%1/loop.test"_s.arg(Peer->Port(u"dns"_s)));
    ASSERT_EQ(element.Status(), TResourceElement::PROCESSING);
    EXPECT_TRUE(
        QString::fromUtf8(element.Bytes()).contains(u"There was an error retrieving the domain's dns"_s));
}

struct TDurationCase {
    const char* Name;
    uint32_t Seconds;
    const char* Text;
};

// 93784 is 86400 + 2 * 3600 + 3 * 60 + 4, so all four parts show; 86401 leaves out hours and
// minutes. Units stay in the singular, and zero seconds give no text at all.
const TDurationCase DurationCases[] = {
    {"ZeroIsEmpty", 0, ""},
    {"OneHour", 3600, "1 hour"},
    {"EveryPart", 93784, "1 day 2 hour 3 min 4 sec"},
    {"ZeroPartsAreLeftOut", 86401, "1 day 1 sec"},
};

TEST_F(LookupFetch, DurationTextNamesEachPartThatIsNotZero) {
    for (const TDurationCase& c : DurationCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TDNSResolver::SecondsToDurationText(c.Seconds), QString::fromUtf8(c.Text));
    }
}

// The exact moment of the answer is unknown, so it is bracketed by the clock before and after the
// fetch. With 12:00:00 and 12:00:02, a server time from 12:59:59 to 13:00:03 passes; the extra
// second on each side leaves room for rounding.
TEST_F(LookupFetch, TimeServerGivesItsTimeToTheElement) {
    const QDateTime before = QDateTime::currentDateTimeUtc();
    TFakeFetchElement& element = Fetch(u"sntp://127.0.0.1:%1/"_s.arg(Peer->Port(u"sntp"_s)));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    ASSERT_EQ(element.Status(), TResourceElement::PROCESSING) << element.ResponseText().toStdString();
    // The peer runs an hour ahead.
    const QDateTime server = DateTimeToQDateTime(element.Date());
    EXPECT_GE(server, before.addSecs(3600 - 1));
    EXPECT_LE(server, after.addSecs(3600 + 1));
}

// Unlike a failed name lookup, this ends in DOWNLOAD_ERROR, with the reason in the response text
// and no page.
TEST_F(LookupFetch, UnsynchronisedTimeServerFailsTheElement) {
    TFakeFetchElement& element = Fetch(u"sntp://127.0.0.1:%1/"_s.arg(Peer->Port(u"sntpbad"_s)));
    EXPECT_EQ(element.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_TRUE(element.ResponseText().contains(u"not synchronised"_s))
        << element.ResponseText().toStdString();
}

} // namespace
