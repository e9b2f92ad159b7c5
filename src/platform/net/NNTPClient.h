#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/net/LineClient.h"
#include "platform/net/ProtocolAccount.h"

namespace plat {

// A group as GROUP or a listing gives it. The numbers are the server's claims, not sizes to trust.
struct TNNTPGroup {
    QByteArray Name;
    int64_t Count {0};
    int64_t Low {0};
    int64_t High {-1};
    QByteArray Status; // of a listing: "y", "n", "m" ...
};

// A blocking NNTP reader client for one worker thread: lists groups, selects one, reads header
// fields (XHDR), articles and heads, and posts. It logs in with AUTHINFO USER/PASS when the server
// asks for it, never sending the password without TLS unless the account allows it.
class TNNTPClient {
public:
    // Called for each entry of a listing; false drops the rest (still read to its end).
    using TGroupSink = std::function<bool(const TNNTPGroup& aGroup)>;
    using TLineSink = std::function<bool(const QByteArray& aLine)>;
    using THeaderSink = std::function<bool(int64_t aNumber, const QByteArray& aValue)>;
    // As for SMTP: the bytes of the article written so far; false stops the post.
    using TProgress = TLineClient::TProgress;

    static constexpr int64_t DefaultMaxArticleSize = int64_t {16} * 1024 * 1024;

    // Connects, upgrades to TLS as the account says and switches to reader mode. A user name, when
    // given, is used once the server asks for a login.
    [[nodiscard]] TNetError Connect(const TProtocolAccount& aAccount);
    [[nodiscard]] bool Connected() { return FLine.Socket().Connected(); }
    [[nodiscard]] bool Encrypted() { return FLine.Socket().Encrypted(); }
    [[nodiscard]] bool PostingAllowed() const { return FPostingAllowed; }
    [[nodiscard]] const QList<QByteArray>& Capabilities() const { return FCapabilities; }
    void SetMaxArticleSize(int64_t aBytes) { FMaxArticleSize = aBytes > 0 ? aBytes : DefaultMaxArticleSize; }

    // LIST (ACTIVE): every group with its range and status.
    [[nodiscard]] TNetError List(const TGroupSink& aSink);
    // NEWGROUPS since aSince.
    [[nodiscard]] TNetError NewGroups(const QDateTime& aSince, const TGroupSink& aSink);
    // NEWNEWS for the groups aWildmat since aSince: the message ids.
    [[nodiscard]] TNetError NewNews(const QByteArray& aWildmat, const QDateTime& aSince,
                                    const TLineSink& aSink);
    // GROUP: selects aName and reads its claimed count and range.
    [[nodiscard]] TNetError Group(const QByteArray& aName, TNNTPGroup& aGroup);
    // XHDR aHeader over aRange ("100-", "100-200") of the selected group.
    [[nodiscard]] TNetError XHDR(const QByteArray& aHeader, const QByteArray& aRange,
                                 const THeaderSink& aSink);
    // ARTICLE or HEAD by message id ("<...>") or by number of the selected group.
    [[nodiscard]] TNetError Article(const QByteArray& aWhich, QByteArray& aArticle);
    [[nodiscard]] TNetError Head(const QByteArray& aWhich, QByteArray& aHead);
    // POST: the server's final code is in LastCode (240 when taken).
    [[nodiscard]] TNetError Post(const QByteArray& aArticle, const TProgress& aProgress = {});
    [[nodiscard]] TNetError Quit();
    void Disconnect() { FLine.Disconnect(); }
    // No call runs past aEnd, whatever its own deadline.
    void SetOverallEnd(std::chrono::steady_clock::time_point aEnd) { FLine.Socket().SetOverallEnd(aEnd); }
    void Abort() { FLine.Socket().Abort(); }

    [[nodiscard]] int LastCode() const { return FLastCode; }
    [[nodiscard]] const QByteArray& LastReply() const { return FLastReply; }
    [[nodiscard]] const QString& LastError() const { return FLastError; }

private:
    [[nodiscard]] TNetError ReadStatus();
    // Sends aCommand and reads its status, logging in and sending it again when the server asks
    // for a login; ServerRefused when the code is not aExpected.
    [[nodiscard]] TNetError Command(const QByteArray& aCommand, int aExpected);
    [[nodiscard]] TNetError Login();
    [[nodiscard]] TNetError ReadCapabilities();
    [[nodiscard]] TNetError ListGroups(const QByteArray& aCommand, int aExpected, const TGroupSink& aSink);
    [[nodiscard]] TNetError Fail(TNetError aError, const QString& aWhat);

    TLineClient FLine;
    TProtocolAccount FAccount;
    int FLastCode {0};
    QByteArray FLastReply;
    QString FLastError;
    QList<QByteArray> FCapabilities;
    bool FPostingAllowed {false};
    int64_t FMaxArticleSize {DefaultMaxArticleSize};
};

} // namespace plat
