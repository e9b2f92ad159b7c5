/*
 * Asks a DNS server for several record kinds in turn and builds an XHTML page from the answers.
 * QueryDomain walks Kinds, sends one question for each through FClient and collects table rows in
 * one string, which gets its page head and foot at the end. Abort can arrive from another thread
 * during a question: FAborted, cleared at the start and read after each question, tells an abort
 * from a kind that merely failed.
 */
#include "broker/fetch/DNSResolver.h"

#include <array>

#include <QStringList>

#include "core/UITextSource.h"
#include "core/tables/EntitiesList.h"

namespace {

// These numbers select translated texts through UIText, so they have to agree with the text table.
constexpr int32_t TextDNSError = 408;
constexpr int32_t TextDay = 589;
constexpr int32_t TextHour = 590;
constexpr int32_t TextMin = 591;
constexpr int32_t TextSec = 592;
constexpr int32_t TextARecord = 593;
constexpr int32_t TextIPAddress = 594;
constexpr int32_t TextHINFORecord = 595;
constexpr int32_t TextCPU = 596;
constexpr int32_t TextOS = 597;
constexpr int32_t TextMINFORecord = 598;
constexpr int32_t TextEMail = 599;
constexpr int32_t TextMXRecord = 600;
constexpr int32_t TextMailServer = 601;
constexpr int32_t TextNAMERecord = 602;
constexpr int32_t TextNameServer = 603;
constexpr int32_t TextNSRecord = 604;
constexpr int32_t TextPTRRecord = 605;
constexpr int32_t TextSOARecord = 606;
constexpr int32_t TextPrimaryServer = 607;
constexpr int32_t TextSerial = 608;
constexpr int32_t TextRefresh = 609;
constexpr int32_t TextRetry = 610;
constexpr int32_t TextExpire = 611;
constexpr int32_t TextTextRecord = 612;

const QString DocType = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
const QString SilverStyle = QStringLiteral("style=\"background-color:silver; font-size:12px\"");
const QString WhiteStyle = QStringLiteral("style=\"background-color:white; font-size:11px\"");
const QString FontName = QStringLiteral("'ms shell dlg'");

// Type is both sent in the question and used to filter the answer; Header is the text number of
// the section's title row.
struct TKind {
    uint16_t Type;
    int32_t Header;
};

// In the order they are asked and listed.
constexpr std::array<TKind, 9> Kinds {{
    {plat::DNSType::A, TextARecord},
    {plat::DNSType::NS, TextNSRecord},
    {plat::DNSType::CNAME, TextNAMERecord},
    {plat::DNSType::SOA, TextSOARecord},
    {plat::DNSType::HINFO, TextHINFORecord},
    {plat::DNSType::TXT, TextTextRecord},
    {plat::DNSType::MX, TextMXRecord},
    {plat::DNSType::MINFO, TextMINFORecord},
    {plat::DNSType::PTR, TextPTRRecord},
}};

} // namespace

TDNSResolver::TDNSResolver() : FEntitiesList(std::make_unique<TEntitiesList>()) {}

// Defined here, where TEntitiesList is a complete type, because unique_ptr needs that to delete
// it.
TDNSResolver::~TDNSResolver() = default;

void TDNSResolver::Abort() {
    // The flag goes up before the client is stopped, so that QueryDomain finds it set when the
    // interrupted Query returns.
    FAborted = true;
    FClient.Abort();
}

// Each part is the whole count of its unit less what the larger unit already took. 93784 gives 1
// day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds.
QString TDNSResolver::SecondsToDurationText(uint32_t aSeconds) {
    const std::array<std::pair<uint32_t, int32_t>, 4> parts {{
        {aSeconds / 86400, TextDay},
        {aSeconds / 3600 % 24, TextHour},
        {aSeconds / 60 % 60, TextMin},
        {aSeconds % 60, TextSec},
    }};
    QString text;
    for (const auto& [count, name] : parts)
        if (count != 0)
            text += QStringLiteral("%1 %2 ").arg(count).arg(UIText(name));
    return text.trimmed();
}

bool TDNSResolver::QueryDomain(const QString& aDomain, const QString& aServer, uint16_t aPort,
                               QByteArray& aDestStream) {
    if (aDomain.isEmpty() || aServer.isEmpty())
        return false;
    // Clears the mark of an earlier aborted look-up so that the resolver can be used again.
    FAborted = false;
    const auto escaped = [this](const QString& aText) {
        return FEntitiesList->EscapeString(aText, false, false);
    };
    const auto seconds = [](uint32_t aValue) {
        return QStringLiteral("%1 (%2)").arg(aValue).arg(SecondsToDurationText(aValue));
    };
    QString rows;
    // Adds a row whose first cell stays empty, which puts label and value under the second and
    // third column. Only aValue is escaped; aLabel goes in as markup and must come from the
    // program's own texts.
    const auto valueRow = [&](const QString& aLabel, const QString& aValue) {
        rows += QStringLiteral("<tr ") + WhiteStyle + QStringLiteral("><td></td><td>") + aLabel +
                QStringLiteral("</td><td>") + escaped(aValue) + QStringLiteral("</td></tr>");
    };
    FClient.SetServer(aServer, aPort);
    for (const TKind& kind : Kinds) {
        const plat::TDNSAnswer answer = FClient.Query(aDomain, kind.Type);
        // This test has to come before the one for errors: an interrupted question may return with
        // an error, and the loop would then go on to the next kind.
        if (FAborted)
            return false;
        // A kind that fails is left out; the page says so only when every kind failed.
        if (!answer.Error.isEmpty())
            continue;
        bool headerWritten = false;
        for (const plat::TDNSRecord& record : answer.Answers) {
            // An answer can carry records of other kinds, such as the CNAME that leads to an A
            // record. They do not belong in this section and their data sits in other fields.
            if (record.Type != kind.Type)
                continue;
            // The title row waits for the first matching record, so a kind without any leaves no
            // empty section, and rows stays empty when nothing was found at all.
            if (!headerWritten) {
                rows += QStringLiteral("<tr ") + SilverStyle + QStringLiteral("><td>") + UIText(kind.Header) +
                        QStringLiteral("</td><td></td><td></td></tr>");
                headerWritten = true;
            }
            switch (kind.Type) {
            case plat::DNSType::A:
                valueRow(UIText(TextIPAddress), record.Address);
                break;
            case plat::DNSType::NS:
            // Both kinds carry a single host name and share one label.
            case plat::DNSType::CNAME:
                valueRow(UIText(TextNameServer), record.Host);
                break;
            case plat::DNSType::SOA:
                valueRow(UIText(TextPrimaryServer), record.Host);
                valueRow(UIText(TextEMail), record.Mailbox);
                valueRow(UIText(TextSerial), seconds(record.Serial));
                valueRow(UIText(TextRefresh), seconds(record.Refresh));
                valueRow(UIText(TextRetry), seconds(record.Retry));
                valueRow(UIText(TextExpire), seconds(record.Expire));
                valueRow(QStringLiteral("TTL"), seconds(record.Minimum));
                break;
            case plat::DNSType::HINFO:
                // The CPU comes first and the system second; value() gives an empty string when
                // the record holds fewer texts, where plain indexing would run past the end.
                valueRow(UIText(TextCPU), record.Texts.value(0));
                valueRow(UIText(TextOS), record.Texts.value(1));
                break;
            case plat::DNSType::TXT:
                // The strings of one record are one text.
                rows += QStringLiteral("<tr ") + WhiteStyle + QStringLiteral("><td></td><td></td><td>") +
                        escaped(record.Texts.join(QString())) + QStringLiteral("</td></tr>");
                break;
            case plat::DNSType::MX:
                valueRow(UIText(TextMailServer), record.Host);
                break;
            case plat::DNSType::MINFO:
                valueRow(UIText(TextEMail), record.Host);
                break;
            case plat::DNSType::PTR:
                valueRow(QStringLiteral("PTR"), record.Host);
                break;
            default:
                break;
            }
        }
    }
    QString page;
    // Also the case when the questions were answered but held no record of the kind asked for. The
    // error page still counts as a result, so the method returns true.
    if (rows.isEmpty()) {
        page = DocType +
               QStringLiteral(
                   "<html><head></head><body><table width=\"80%\" cellspacing=\"0\" cellpadding=\"0\" "
                   "style=\"font-family:") +
               FontName + QStringLiteral("\"><tr ") + SilverStyle + QStringLiteral("><td>") +
               UIText(TextDNSError) + QStringLiteral("</td></tr>");
    } else {
        // The three columns hold the section title, the label and the value, as the rows were
        // written above.
        page = DocType +
               QStringLiteral("<html><head></head><body><table cellspacing=\"0\" cellpadding=\"0\" "
                              "style=\"font-family:") +
               FontName + QStringLiteral("\"><col width='100'><col width='200'><col width='500'>") + rows;
    }
    page += QStringLiteral("</table></body></html>");
    aDestStream = page.toUtf8();
    return true;
}
