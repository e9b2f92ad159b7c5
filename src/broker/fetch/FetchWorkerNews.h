#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "broker/fetch/NNTPHeaderInfo.h"
#include "platform/net/NNTPClient.h"
#include "platform/net/ProtocolAccount.h"

class TFetchNewsServices;

// The news fetches of a fetch worker on one server connection: the group list, the new headers of
// a group in batches, one article, a post and the count of new articles. The selected group stays
// selected between elements of the same connection. Runs on the worker's thread.
class TFetchWorkerNews {
public:
    // XHDR states.
    static constexpr int32_t StatusIdle = 1;
    static constexpr int32_t StatusCancelled = 35;
    // Article numbers a header fetch takes at most: a server claiming a larger range gets its
    // newest ones fetched, and the table is never sized by the claim.
    static constexpr int64_t DefaultMaxHeaderRange = 100000;
    // Groups a listing keeps.
    static constexpr int32_t DefaultMaxGroups = 200000;
    // The port of news over TLS from the first byte (RFC 8143).
    static constexpr uint16_t ImplicitTLSPort = 563;

    // How a server on aPort is reached: TLS from the first byte on the news-over-TLS port, else
    // STARTTLS wherever the server offers it (a password never goes unencrypted either way).
    [[nodiscard]] static plat::TTLSUse TLSForPort(uint16_t aPort) {
        return aPort == ImplicitTLSPort ? plat::TTLSUse::Implicit : plat::TTLSUse::WhenOffered;
    }

    // aServices is not owned. aAccount is the server; its user name, when given, logs in when the
    // server asks for it. aDelOldArticles is the age index of the news settings.
    TFetchWorkerNews(TFetchNewsServices* aServices, const plat::TProtocolAccount& aAccount,
                     int32_t aDelOldArticles, int64_t aMaxHeaderRange = DefaultMaxHeaderRange)
        : FServices(aServices), FAccount(aAccount), FDelOldArticles(aDelOldArticles),
          FMaxHeaderRange(aMaxHeaderRange > 0 ? aMaxHeaderRange : DefaultMaxHeaderRange) {}

    [[nodiscard]] bool ConnectNNTP();
    void Disconnect();
    // From any thread: ends the command in progress and the connection at once.
    void Abort() { FClient.Abort(); }
    // When the current element's fetch must have ended, whatever each command's deadline.
    void SetOverallEnd(std::chrono::steady_clock::time_point aEnd);

    // Kind 4: NEWGROUPS since aSince (UTC), or LIST when aSince is not valid.
    [[nodiscard]] bool FetchNewsgroupList(const QDateTime& aSince);
    // Kind 5: the headers of aGroup newer than those stored (all when aMustRefresh).
    [[nodiscard]] bool FetchNewsgroupHeaders(const QString& aGroup, bool aMustRefresh);
    // Kind 6: by Message-ID when given, else (or when that fails) by number.
    [[nodiscard]] bool FetchNewsArticle(const QString& aGroup, int64_t aNumber, const QByteArray& aMessageID);
    // Kind 7: succeeds only when the server answers 240.
    [[nodiscard]] bool PostNewsArticle(const QString& aGroup, const QByteArray& aArticle);
    // Kind 8: the server's highest article number minus the highest stored.
    [[nodiscard]] bool CheckNewsgroup(const QString& aGroup);

    // The age date of the news settings' index (UTC now minus its months); invalid for 0.
    [[nodiscard]] static QDateTime OldArticlesDate(int32_t aDelOldArticles, const QDateTime& aNowUTC);

    [[nodiscard]] int32_t Status() const { return FStatus; }
    // Only 1 ends a cancellation; any other value is taken otherwise.
    void SetStatus(int32_t aStatus);
    [[nodiscard]] const std::vector<TNNTPHeaderInfo>& HeaderArray() const { return FHeaderArray; }
    [[nodiscard]] const QString& LastErrorMessage() const { return FLastErrorMessage; }

private:
    [[nodiscard]] bool EnsureConnected();
    [[nodiscard]] bool SelectNewsgroup(const QString& aGroup, bool aForce);
    [[nodiscard]] bool XHDRPass(const QByteArray& aHeader, const QByteArray& aRange, int32_t aArriving);
    [[nodiscard]] bool StopRequested();
    void AppendError(const QString& aText);

    TFetchNewsServices* FServices = nullptr;
    plat::TProtocolAccount FAccount;
    int32_t FDelOldArticles {0};
    int64_t FMaxHeaderRange {DefaultMaxHeaderRange};
    plat::TNNTPClient FClient;
    int32_t FNNTP_ServerID {0};
    QString FNNTP_SelectedNewsGroup;
    int32_t FNNTP_SelectedNewsGroupID {0};
    int64_t FNNTP_MsgHigh {-1};
    int64_t FNNTP_MsgLow {-1};
    int64_t FNNTP_XHDRLow {0};
    int64_t FNNTP_Min_idx {0};
    int64_t FNNTP_Max_idx {0};
    int32_t FStatus {StatusIdle};
    std::vector<TNNTPHeaderInfo> FHeaderArray;
    QString FLastErrorMessage;
};
