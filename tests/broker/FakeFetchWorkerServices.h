#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <QString>
#include <QStringList>

#include "broker/logins/AcceptedCertificates.h"
#include "broker/cookies/CookieManagerServices.h"
#include "broker/fetch/FetchWorkerServices.h"
#include "broker/logins/HTTPLogins.h"
#include "broker/logins/UserQuestions.h"
#include "core/BrowserConfigRecords.h"
#include "core/MessageConfigRecords.h"
#include "core/UITextSource.h"
#include "resources/ResourceElement.h"

// The hub's side of the cookies: answers every request with Outgoing and keeps what it is given.
class TFakeFetchCookies final : public TCookieManagerServices {
public:
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QStringList& aDocHosts,
                                  QString& RsltCookies) override;
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QString& aDocHost, QString& RsltCookies) override;
    [[nodiscard]] bool Check3rdPtyDomain(const QString&, const QStringList&) override { return true; }
    [[nodiscard]] bool Check3rdPtyDomain(const QString&, const QString&) override { return true; }
    void StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) override;

    QString Outgoing;
    std::mutex Lock;
    // "name=value" of each cookie taken.
    QStringList Stored;
};

// Stands in for the hub of a fetch worker: hands out Config, answers the content-type actions from
// Actions, records the user downloads and wakes waiting tests on every report of an element.
class TFakeFetchWorkerServices final : public TFetchWorkerServices {
public:
    void AddResourceTask(TResourceElement* aElement) override;
    void DMWT_RequeueResource(TResourceElement* aElement) override;
    void StoreResourceElement(TResourceElement*) override {}
    [[nodiscard]] int64_t MaxDatabaseSize() override { return 0; }
    void CopyConfiguration(TDMConfig& aConfig) override { aConfig = Config; }
    [[nodiscard]] int32_t GetContentTypeAction(const TContentType& aContentType) override;
    [[nodiscard]] bool DownloaderList_AddPendingDownload(const QString& aURI, bool aAutoExecute,
                                                         int32_t aType) override;
    [[nodiscard]] bool DefaultStyle() override { return true; }
    [[nodiscard]] TCookieManagerServices* CookieServices() override { return &Cookies; }
    void ConfigureHTTPClient(plat::THTTPClient& aClient) override;
    // As the hub does, with the questions in Questions.
    [[nodiscard]] TUserAnswer AskHTTPLogin(const TUserQuestion& aQuestion,
                                           const std::function<bool()>& aStopped) override;
    [[nodiscard]] bool CertificateAccepted(const plat::TCertificateCheck& aCheck) override;
    [[nodiscard]] bool AskCertificate(const plat::TCertificateCheck& aCheck,
                                      const std::function<bool()>& aStopped) override;
    // Every question the user was asked so far, oldest first.
    [[nodiscard]] std::vector<TUserQuestion> Asked();
    [[nodiscard]] bool WithMailStore(const std::function<void(TFetchMailStore& aStore)>& aUse) override;
    [[nodiscard]] bool WithNewsStore(const std::function<void(TFetchNewsStore& aStore)>& aUse) override;
    [[nodiscard]] TNNTPConfig NNTPConfig() override { return NNTP; }

    // Wakes the waiting tests.
    void Notify();
    // Waits until aCondition holds after a report; false after aLimitMs (a broken test only).
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& aCondition, int aLimitMs = 30000);

    // Set before the worker starts.
    TDMConfig Config;
    std::map<QString, int32_t> Actions;
    QString CAFile;
    TFakeFetchCookies Cookies;
    int64_t MaxBodySize = -1;
    // The client's read time-out in milliseconds; 0 keeps the client's default.
    int ReadTimeoutMs = 0;
    // The stores the mail and news fetches file into; none by default.
    TFetchMailStore* MailStore = nullptr;
    TFetchNewsStore* NewsStore = nullptr;
    TNNTPConfig NNTP;

    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<TResourceElement*> Tasks;
    int Requeues = 0;
    // Content-type actions asked for: the answer's headers are in.
    std::atomic<int> HeadersSeen = 0;
    std::vector<std::pair<QString, bool>> Downloads;

    // While false the user refuses every question at once; while true the test answers them
    // through Questions.
    std::atomic<bool> UserAnswers = false;
    TUserQuestions Questions {[this] { QuestionQueued(); }};
    THTTPLogins Logins {Questions};
    TAcceptedCertificates Certificates;

private:
    void QuestionQueued();

    std::vector<TUserQuestion> FAsked;
};

// An element of a chosen kind that reports each end of its fetch to the fake hub.
class TFakeFetchElement final : public TResourceElement {
public:
    TFakeFetchElement(uint32_t aID, int32_t aKind, const QString& aURI, TFakeFetchWorkerServices& aHub);

    [[nodiscard]] int32_t ResourceType() const override { return FKind; }
    [[nodiscard]] bool IsImage() const override { return FKind == 1; }
    [[nodiscard]] bool IsText() const override { return FKind == 2; }
    [[nodiscard]] bool IsStyle() const override { return FKind == 3; }
    [[nodiscard]] bool IsSafeBrowsing() const override { return FKind == 22; }
    void OwnerSetCompleted() override;

    // Completions plus processing steps queued for this element.
    [[nodiscard]] int Ends() const { return FEnds; }
    void CountEnd() { ++FEnds; }
    // The raw data as bytes; empty when none.
    [[nodiscard]] QByteArray Bytes() const;
    // The raw data read as the UTF-16 text of an error page.
    [[nodiscard]] QString DecodedText() const;

private:
    int32_t FKind = 0;
    TFakeFetchWorkerServices& FHub;
    std::atomic<int> FEnds = 0;
};

// The English wording of the texts the fetch worker shows.
class TFetchTexts final : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override;
};
