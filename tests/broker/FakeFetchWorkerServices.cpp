#include "FakeFetchWorkerServices.h"

#include <chrono>

#include "broker/logins/CertificateQuestion.h"
#include "core/ContentType.h"
#include "platform/net/HTTPClient.h"
#include "storage/BrowserCookie.h"

bool TFakeFetchCookies::GetCookies(const TURI&, const QStringList&, QString& RsltCookies) {
    RsltCookies = Outgoing;
    return true;
}

bool TFakeFetchCookies::GetCookies(const TURI&, const QString&, QString& RsltCookies) {
    RsltCookies = Outgoing;
    return true;
}

void TFakeFetchCookies::StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) {
    const std::lock_guard guard(Lock);
    Stored.append(aCookie->Name() + u'=' + aCookie->Value());
}

void TFakeFetchWorkerServices::AddResourceTask(TResourceElement* aElement) {
    {
        const std::lock_guard guard(Lock);
        Tasks.push_back(aElement);
    }
    if (auto* element = dynamic_cast<TFakeFetchElement*>(aElement))
        element->CountEnd();
    Notify();
}

void TFakeFetchWorkerServices::DMWT_RequeueResource(TResourceElement*) {
    {
        const std::lock_guard guard(Lock);
        ++Requeues;
    }
    Notify();
}

int32_t TFakeFetchWorkerServices::GetContentTypeAction(const TContentType& aContentType) {
    ++HeadersSeen;
    Notify();
    const auto found = Actions.find(aContentType.AsString());
    return found != Actions.end() ? found->second : 0;
}

bool TFakeFetchWorkerServices::DownloaderList_AddPendingDownload(const QString& aURI, bool aAutoExecute,
                                                                 int32_t) {
    const std::lock_guard guard(Lock);
    Downloads.emplace_back(aURI, aAutoExecute);
    return true;
}

void TFakeFetchWorkerServices::ConfigureHTTPClient(plat::THTTPClient& aClient) {
    if (!CAFile.isEmpty())
        aClient.SetCAFile(CAFile);
    if (MaxBodySize >= 0)
        aClient.SetMaxBodySize(MaxBodySize);
    if (ReadTimeoutMs > 0)
        aClient.SetReadTimeout(ReadTimeoutMs);
}

TUserAnswer TFakeFetchWorkerServices::AskHTTPLogin(const TUserQuestion& aQuestion,
                                                   const std::function<bool()>& aStopped) {
    return Logins.Ask(aQuestion, aStopped);
}

bool TFakeFetchWorkerServices::WithMailStore(const std::function<void(TFetchMailStore& aStore)>& aUse) {
    if (MailStore == nullptr)
        return false;
    aUse(*MailStore);
    return true;
}

bool TFakeFetchWorkerServices::WithNewsStore(const std::function<void(TFetchNewsStore& aStore)>& aUse) {
    if (NewsStore == nullptr)
        return false;
    aUse(*NewsStore);
    return true;
}

bool TFakeFetchWorkerServices::CertificateAccepted(const plat::TCertificateCheck& aCheck) {
    return Certificates.CheckVerified(aCheck);
}

bool TFakeFetchWorkerServices::AskCertificate(const plat::TCertificateCheck& aCheck,
                                              const std::function<bool()>& aStopped) {
    TUserQuestion question;
    question.Kind = TUserQuestion::TKind::Certificate;
    question.Host = aCheck.Host;
    question.Text = TCertificateQuestion::Text(aCheck);
    return Questions.Ask(std::move(question), aStopped).Accepted && Certificates.SetVerified(aCheck);
}

std::vector<TUserQuestion> TFakeFetchWorkerServices::Asked() {
    const std::lock_guard guard(Lock);
    return FAsked;
}

void TFakeFetchWorkerServices::QuestionQueued() {
    for (const TUserQuestion& question : Questions.Pending()) {
        {
            const std::lock_guard guard(Lock);
            if (!FAsked.empty() && FAsked.back().ID >= question.ID)
                continue;
            FAsked.push_back(question);
        }
        if (!UserAnswers)
            static_cast<void>(Questions.Answer(question.ID, {}));
    }
    Notify();
}

void TFakeFetchWorkerServices::Notify() {
    { const std::lock_guard guard(Lock); }
    Changed.notify_all();
}

bool TFakeFetchWorkerServices::WaitUntil(const std::function<bool()>& aCondition, int aLimitMs) {
    std::unique_lock guard(Lock);
    return Changed.wait_for(guard, std::chrono::milliseconds(aLimitMs), [&] {
        guard.unlock();
        const bool met = aCondition();
        guard.lock();
        return met;
    });
}

TFakeFetchElement::TFakeFetchElement(uint32_t aID, int32_t aKind, const QString& aURI,
                                     TFakeFetchWorkerServices& aHub)
    : TResourceElement(aID), FKind(aKind), FHub(aHub) {
    SetURI(aURI);
    // Claimed by the dispatcher before it is queued on a worker.
    SetStatus(LOADING);
    SetDownloadPriority(PriorityNormal);
}

void TFakeFetchElement::OwnerSetCompleted() {
    ++FEnds;
    FHub.Notify();
}

QByteArray TFakeFetchElement::Bytes() const {
    QByteArray bytes;
    static_cast<void>(SaveToStream(bytes));
    return bytes;
}

QString TFakeFetchElement::DecodedText() const {
    const QByteArray bytes = Bytes();
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

QString TFetchTexts::GetItem(int32_t aIndex) const {
    switch (aIndex) {
    case 135:
        return QStringLiteral("Canceled");
    case 411:
        return QStringLiteral("Connection error");
    case 705:
        return QStringLiteral("Not Found");
    case 1556:
        return QStringLiteral("Error code");
    default:
        return {};
    }
}
