// The pop, imap, smtp and nntp steps of the fetch worker.
#include "broker/fetch/DownloadManagerChildThread.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include "broker/fetch/FetchWorkerMail.h"
#include "broker/fetch/FetchWorkerNews.h"
#include "broker/fetch/FetchWorkerServices.h"
#include "broker/dispatch/ResourceListItem.h"
#include "broker/fetch/WorkerMailServices.h"
#include "broker/fetch/WorkerNewsServices.h"
#include "core/CriticalSectionLock.h"
#include "core/EmailConfig.h"
#include "core/MessageConfigRecords.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "platform/net/CertificateCheck.h"
#include "platform/net/ProtocolAccount.h"
#include "resources/ResourceElement.h"

namespace {

const QString NoMailStoreText =
    QStringLiteral("No mail store is open to keep the messages: the account was not checked.");
const QString NoNewsStoreText = QStringLiteral("No news store is open: the news server was not asked.");
const QString StoppedText = QStringLiteral("The request was stopped.");

// News element kinds.
constexpr int32_t NewsList = 4;
constexpr int32_t NewsHeaders = 5;
constexpr int32_t NewsArticle = 6;
constexpr int32_t NewsPost = 7;
constexpr int32_t NewsgroupCheck = 8;

} // namespace

plat::TProtocolAccount TDownloadManagerChildThread::ProtocolConnection() {
    plat::TProtocolAccount connection;
    // A mail or news command has the same deadline as a fetch, so that no server can hold the worker.
    connection.DeadlineMs = FConfig.HTTP_cfg.FetchDeadline;
    connection.OverallEnd = FetchEnd();
    connection.CertificateHook = [this](const plat::TCertificateCheck& aCheck) {
        return CheckProtocolCertificate(aCheck);
    };
    return connection;
}

std::chrono::steady_clock::time_point TDownloadManagerChildThread::FetchEnd() const {
    // Each command has the fetch deadline, and a server answering each just in time would hold the
    // fetch for ever: the whole fetch may take as long as this many commands that wait their longest.
    constexpr int64_t CommandsPerFetch = 12;
    const int64_t commandMs = FConfig.HTTP_cfg.FetchDeadline > 0 ? FConfig.HTTP_cfg.FetchDeadline
                                                                 : plat::TSocketClient::DefaultDeadlineMs;
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(commandMs * CommandsPerFetch);
}

bool TDownloadManagerChildThread::CheckProtocolCertificate(const plat::TCertificateCheck& aCheck) {
    if (Hub() == nullptr)
        return false;
    if (Hub()->CertificateAccepted(aCheck))
        return true;
    // A mail or news server is one the user named, often with a certificate of its own: the user
    // is asked once, and a yes is kept for that host, as the mail tab's IMAP connections do. A
    // scheduled check asks nobody.
    if (FMayAskCertificate && aCheck.Stage != plat::TCertificateStage::NoCertificate &&
        !aCheck.Fingerprint.isEmpty() && !StopProcessing() && !Terminated() &&
        Hub()->AskCertificate(aCheck, [this] { return StopProcessing() || Terminated(); }))
        return true;
    const QString reason =
        aCheck.Stage == plat::TCertificateStage::HostMismatch
            ? QStringLiteral("it names other hosts")
            : (aCheck.ErrorText.isEmpty() ? QStringLiteral("it could not be verified") : aCheck.ErrorText);
    FRefusedCertificate =
        QStringLiteral("The certificate of %1 was not accepted: %2.").arg(aCheck.Host, reason);
    return false;
}

void TDownloadManagerChildThread::WithCurrentEntry(
    const std::function<void(TResourceListItem& aEntry)>& aUse) {
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item != nullptr)
        aUse(*item);
}

void TDownloadManagerChildThread::AppendProtocolError(const QString& aError) {
    QString text = aError;
    if (!FRefusedCertificate.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + FRefusedCertificate;
    if (text.isEmpty())
        text = StoppedText;
    if (!FLastErrorMessage.isEmpty())
        FLastErrorMessage += QStringLiteral("\r\n");
    FLastErrorMessage += text;
}

void TDownloadManagerChildThread::ProcessMailResource(int32_t aScheme) {
    QString address;
    uint8_t priority = 0;
    if (!TakeCurrentResource(address, priority)) {
        RequestNextResource();
        return;
    }
    FResourceURIStr = address;
    SetPriorityFromResource(priority);
    // Each element connects and ends its session; the address stays for the dispatcher.
    SetCurrentURI(address);
    FConnected = false;
    FRefusedCertificate.clear();

    TEmailConfig account;
    bool hasAccount = false;
    bool configCheck = false;
    TIMAPMessageChange change;
    bool hasChange = false;
    bool scheduled = false;
    WithCurrentEntry([&](TResourceListItem& aEntry) {
        hasAccount = aEntry.GetResourceEmailConfig(account);
        static_cast<void>(aEntry.GetResourceEmailConfigCheck(configCheck));
        hasChange = aEntry.GetResourceIMAPChange(change);
        scheduled = aEntry.ResourceForScheduledJob();
    });
    const TCertificateQuestionScope questions(FMayAskCertificate, !scheduled);
    if (hasAccount)
        FEmailConfigID = account.ID;
    TWorkerMailServices services(
        Hub(), [this] { return CheckStopProcessing(); },
        [this](const std::function<void(TResourceListItem&)>& aUse) { WithCurrentEntry(aUse); });
    TFetchWorkerMail fetch(&services, ProtocolConnection());
    // A hard stop reaches the session through the worker while the fetch lives.
    struct TStoppable {
        TDownloadManagerChildThread& Worker;
        TStoppable(TDownloadManagerChildThread& aWorker, TFetchWorkerMail& aFetch) : Worker(aWorker) {
            const std::lock_guard lock(Worker.FConnectionCS);
            Worker.FMail = &aFetch;
        }
        ~TStoppable() {
            const std::lock_guard lock(Worker.FConnectionCS);
            Worker.FMail = nullptr;
        }
        TStoppable(const TStoppable&) = delete;
        TStoppable& operator=(const TStoppable&) = delete;
    } const stoppable(*this, fetch);

    const TDateTime requestTime = UTCNow();
    bool fetched = false;
    if (!hasAccount) {
        FLastErrorMessage = QStringLiteral("The request carries no mail account.");
    } else if (configCheck) {
        fetched = fetch.CheckAccount(account, aScheme);
    } else if (aScheme == SchemeNumber::Pop) {
        if (Hub() == nullptr || !Hub()->WithMailStore([](TFetchMailStore&) {}))
            FLastErrorMessage = NoMailStoreText;
        else
            fetched = fetch.FetchPOP3Messages(account);
    } else if (aScheme == SchemeNumber::Imap) {
        if (Hub() == nullptr || !Hub()->WithMailStore([](TFetchMailStore&) {}))
            FLastErrorMessage = NoMailStoreText;
        else if (hasChange)
            fetched = fetch.ChangeIMAPMessage(account, change);
        else
            fetched = fetch.CheckIMAPAccount(account);
    } else {
        QByteArray from;
        QList<QByteArray> recipients;
        QByteArray message;
        bool hasMessage = false;
        WithCurrentEntry([&](TResourceListItem& aEntry) {
            hasMessage = aEntry.CopyResourceMessage(from, recipients, message);
        });
        if (hasMessage)
            fetched = fetch.SendSMTPMessage(account, from, recipients, message);
        else
            FLastErrorMessage = QStringLiteral("The request carries no message to send.");
    }
    if (!fetched && FLastErrorMessage.isEmpty())
        AppendProtocolError(fetch.LastErrorMessage());
    const TDateTime responseTime = UTCNow();
    WithCurrentEntry([&](TResourceListItem& aEntry) {
        aEntry.SetResourceTime(requestTime, responseTime);
        // The tab ends its check of the account whatever came of it.
        if (aScheme == SchemeNumber::Pop)
            aEntry.SendPanelCheckedAccount();
    });
    if (fetched)
        SetStatusOnly(TResourceElement::PROCESSING);
    else
        SetFailure(TResourceElement::DOWNLOAD_ERROR);
    EndElement();
}

void TDownloadManagerChildThread::ProcessNNTPResource() {
    QString address;
    uint8_t priority = 0;
    if (!TakeCurrentResource(address, priority)) {
        RequestNextResource();
        return;
    }
    FResourceURIStr = address;
    SetPriorityFromResource(priority);
    FRefusedCertificate.clear();

    // The login is part of the connection: the address is taken with its user information,
    // which no view of the worker shows.
    bool scheduled = false;
    WithCurrentEntry([&](TResourceListItem& aEntry) {
        static_cast<void>(aEntry.GetResourceLoginURI(address));
        scheduled = aEntry.ResourceForScheduledJob();
    });
    const TCertificateQuestionScope questions(FMayAskCertificate, !scheduled);
    TURI uri;
    uri.SetURI(address);
    bool keep = false;
    {
        const std::lock_guard lock(FConnectionCS);
        keep = FNews && FURI && FURI->SameConnectionData(&uri);
        if (!keep && FNews) {
            FNews->Disconnect();
            FNews.reset();
        }
    }
    if (!keep) {
        SetCurrentURI(address);
        if (!FNewsServices)
            FNewsServices = std::make_unique<TWorkerNewsServices>(
                Hub(), [this] { return CheckStopProcessing(); },
                [this](const std::function<void(TResourceListItem&)>& aUse) { WithCurrentEntry(aUse); });
        plat::TProtocolAccount server = ProtocolConnection();
        server.Host = uri.DecodedHost();
        server.Port = static_cast<uint16_t>(uri.Port() != 0 ? uri.Port() : DefaultPort(SchemeNumber::Nntp));
        server.TLS = TFetchWorkerNews::TLSForPort(server.Port);
        server.User = uri.DecodedUsername();
        server.Password = uri.DecodedPassword();
        const int32_t ageIndex = Hub() != nullptr ? Hub()->NNTPConfig().DelOldArticles : 0;
        auto news = std::make_unique<TFetchWorkerNews>(FNewsServices.get(), server, ageIndex);
        const std::lock_guard lock(FConnectionCS);
        FNews = std::move(news);
    }
    // A kept connection serves this element with a deadline of its own.
    FNews->SetOverallEnd(FetchEnd());
    FConnected = true;

    int32_t kind = 0;
    const bool hasKind = CurrentResourceType(kind);
    QString host;
    QString group;
    int32_t groupID = 0;
    bool mustRefresh = false;
    WithCurrentEntry([&](TResourceListItem& aEntry) {
        static_cast<void>(aEntry.GetResourceNNTPHeadersInfo(host, group, groupID, mustRefresh));
    });
    const TDateTime requestTime = UTCNow();
    bool fetched = false;
    if (Hub() == nullptr || !Hub()->WithNewsStore([](TFetchNewsStore&) {})) {
        FLastErrorMessage = NoNewsStoreText;
    } else if (!hasKind) {
        FLastErrorMessage = StoppedText;
    } else {
        switch (kind) {
        case NewsList: {
            QDateTime since;
            WithCurrentEntry([&](TResourceListItem& aEntry) {
                static_cast<void>(aEntry.GetResourceNNTPNewsgroupsListInfo(since));
            });
            fetched = FNews->FetchNewsgroupList(since);
            break;
        }
        case NewsHeaders:
            fetched = FNews->FetchNewsgroupHeaders(group, mustRefresh);
            break;
        case NewsArticle: {
            QString messageID;
            int64_t number = 0;
            WithCurrentEntry([&](TResourceListItem& aEntry) {
                static_cast<void>(aEntry.GetResourceNNTPArticleInfo(host, group, messageID, number));
            });
            fetched = FNews->FetchNewsArticle(group, number, messageID.toUtf8());
            break;
        }
        case NewsPost: {
            QByteArray article;
            WithCurrentEntry(
                [&](TResourceListItem& aEntry) { static_cast<void>(aEntry.CopyResourceArticle(article)); });
            if (article.isEmpty())
                FLastErrorMessage = QStringLiteral("The request carries no article to post.");
            else
                fetched = FNews->PostNewsArticle(group, article);
            break;
        }
        case NewsgroupCheck:
            fetched = FNews->CheckNewsgroup(group);
            break;
        default:
            FLastErrorMessage = QStringLiteral("The news request is of no kind a news server serves.");
            break;
        }
    }
    if (!fetched && FLastErrorMessage.isEmpty())
        AppendProtocolError(FNews->LastErrorMessage());
    const TDateTime responseTime = UTCNow();
    WithCurrentEntry([&](TResourceListItem& aEntry) { aEntry.SetResourceTime(requestTime, responseTime); });
    if (fetched)
        SetStatusOnly(TResourceElement::PROCESSING);
    else
        SetFailure(TResourceElement::DOWNLOAD_ERROR);
    EndElement();
}
