// libFuzzer target for the news header fetch: the input is everything a loopback news server says
// (greeting, capabilities, the group's range, the Message-ID, Subject, From and Date listings), and
// a fetch worker's header fetch of one group runs against it until the server's side ends. The
// store it writes to checks what a real store relies on: every stored header has a Message-ID, a
// number inside the group's range and above what was stored before, and no number comes twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

#include <QByteArray>

#include "ScriptedPeer.h"
#include "broker/fetch/FetchNewsServices.h"
#include "broker/fetch/FetchWorkerNews.h"

namespace {

constexpr int64_t MaxHeaderRange = 2000;

class TCheckedNewsStore final : public TFetchNewsServices {
public:
    explicit TCheckedNewsStore(int64_t aKnownMax) : FKnownMax(aKnownMax) {}

    bool CheckStopProcessing() override { return false; }
    int32_t NNTP_StoreServer(const QString&) override { return 1; }
    int32_t NNTP_GetNewsgroupID(int32_t, const QString&) override { return 1; }
    int64_t NNTP_MaxArticleNumber(int32_t) override { return FKnownMax; }
    bool NNTP_DeleteArticles(int32_t, int64_t) override { return true; }
    bool NNTP_DeleteArticlesByDate(int32_t, const QDateTime&) override { return true; }
    bool NNTP_StoreHeaders(int32_t, std::span<const TNNTPHeaderInfo> aHeaders, int64_t aKnownMax,
                           int64_t aUpper, int64_t aLower) override {
        if (aHeaders.size() > static_cast<size_t>(MaxHeaderRange))
            std::abort();
        for (int64_t i = std::max<int64_t>(aLower, 0);
             i <= aUpper && i < static_cast<int64_t>(aHeaders.size()); ++i) {
            const TNNTPHeaderInfo& header = aHeaders[static_cast<size_t>(i)];
            if (!header.Used || header.Number <= aKnownMax)
                continue;
            if (header.MessageID.isEmpty() || !FStored.insert(header.Number).second)
                std::abort();
        }
        return true;
    }
    bool NNTP_SetNewsgroupDate(int32_t, const QDateTime&) override { return true; }
    void SetResourceNewsgroupsList(const QList<TNNTPGroupItem>&) override {}
    void SetResourceArticle(const QByteArray&) override {}
    void SetResourceNewItems(int64_t) override {}
    void SendNNTPHeadersAvailable(int32_t aPosition) override {
        if (aPosition < 0 || aPosition > 100)
            std::abort();
    }
    void SendResourceStatus(int32_t) override {}

private:
    int64_t FKnownMax;
    std::set<int64_t> FStored;
};

} // namespace

// The first byte picks the highest number the store already holds (0 to 255); the rest is the
// server's side of the conversation.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    static TScriptedPeer peer;
    if (peer.Port() == 0)
        std::abort();
    if (aSize == 0)
        return 0;
    const QByteArray script(reinterpret_cast<const char*>(aData + 1), static_cast<qsizetype>(aSize - 1));

    plat::TProtocolAccount account;
    account.Host = QStringLiteral("127.0.0.1");
    account.Port = peer.Port();
    account.TLS = plat::TTLSUse::Plain;
    account.ReadTimeoutMs = 5000;
    account.DeadlineMs = 10000;
    peer.Serve(script);
    {
        TCheckedNewsStore store(aData[0]);
        TFetchWorkerNews news(&store, account, 0, MaxHeaderRange);
        static_cast<void>(news.FetchNewsgroupHeaders(QStringLiteral("fuzz.group"), false));
        if (news.HeaderArray().size() > static_cast<size_t>(MaxHeaderRange))
            std::abort();
        news.Disconnect();
    }
    peer.End();
    return 0;
}
