#include "broker/fetch/FetchWorkerMail.h"

#include "broker/fetch/FetchMailServices.h"
#include "broker/fetch/ProgressSteps.h"
#include "core/MailValueHelpers.h"
#include "core/tables/NameTableNumbers.h"
#include "platform/net/IMAPClient.h"
#include "platform/net/POP3Client.h"
#include "platform/net/SMTPClient.h"

namespace {

constexpr int32_t InboxFolderFlag = 1;
// A head read to find a Message-ID is small; a larger one is not worth keeping.
constexpr int64_t MaxHeadSize = 256 * 1024;
constexpr int64_t ClientMaxMessageSize = int64_t {64} * 1024 * 1024;

} // namespace

TFetchWorkerMail::TActiveSession::TActiveSession(TFetchWorkerMail& aFetch, std::function<void()> aAbort)
    : FFetch(aFetch) {
    const std::lock_guard lock(FFetch.FActiveLock);
    FFetch.FAbortActive = std::move(aAbort);
}

TFetchWorkerMail::TActiveSession::~TActiveSession() {
    const std::lock_guard lock(FFetch.FActiveLock);
    FFetch.FAbortActive = nullptr;
}

void TFetchWorkerMail::Abort() {
    const std::lock_guard lock(FActiveLock);
    if (FAbortActive)
        FAbortActive();
}

void TFetchWorkerMail::AppendError(const QString& aText) {
    if (!FLastErrorMessage.isEmpty())
        FLastErrorMessage += u' ';
    FLastErrorMessage += aText;
}

plat::TProtocolAccount TFetchWorkerMail::ServerAccount(const TEmailServerConfig& aServer,
                                                       bool aAllowPlainText, bool aSMTP) const {
    plat::TProtocolAccount account = FConnection;
    account.Host = aServer.host;
    account.Port = static_cast<uint16_t>(aServer.port);
    account.User = aServer.user;
    account.Password = aServer.password;
    account.AllowPlainTextPassword = aAllowPlainText;
    switch (aServer.usetls) {
    case 1:
        account.TLS = plat::TTLSUse::Implicit;
        break;
    case 2:
        account.TLS = plat::TTLSUse::Required;
        break;
    case 3:
        account.TLS = plat::TTLSUse::WhenOffered;
        break;
    default:
        account.TLS = plat::TTLSUse::Plain;
        break;
    }
    switch (aServer.secauth) {
    case 1:
        // APOP is POP3's; IMAP and SMTP keep their default.
        account.Auth = plat::TAuthMethod::APOP;
        break;
    case 2:
        account.Auth = plat::TAuthMethod::CRAMMD5;
        break;
    case 3:
        account.Auth = plat::TAuthMethod::Login;
        break;
    case 4:
        account.Auth = aSMTP ? plat::TAuthMethod::None : plat::TAuthMethod::Default;
        break;
    default:
        account.Auth = plat::TAuthMethod::Default;
        break;
    }
    return account;
}

QByteArray TFetchWorkerMail::HeaderValue(const QByteArray& aMessage, const QByteArray& aName) {
    const qsizetype end = aMessage.indexOf("\r\n\r\n");
    const QByteArray head = aMessage.left(end < 0 ? aMessage.size() : end + 2);
    const QByteArray wanted = aName.toLower() + ':';
    qsizetype start = 0;
    // The next line of the head without its line end; a CR left inside would split a folded value.
    const auto nextLine = [&head, &start] {
        qsizetype lineEnd = head.indexOf('\n', start);
        if (lineEnd < 0)
            lineEnd = head.size();
        QByteArray line = head.mid(start, lineEnd - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = lineEnd + 1;
        return line;
    };
    while (start < head.size()) {
        const QByteArray line = nextLine();
        if (!line.toLower().startsWith(wanted))
            continue;
        QByteArray value = line.mid(wanted.size());
        // Folded continuation lines start with a blank.
        while (start < head.size() && (head.at(start) == ' ' || head.at(start) == '\t'))
            value += ' ' + nextLine().trimmed();
        return value.trimmed();
    }
    return {};
}

bool TFetchWorkerMail::FieldMatches(int32_t aField, const QString& aSearch, const QByteArray& aMessage) {
    QByteArray field;
    switch (aField) {
    case 1:
        field = HeaderValue(aMessage, "From");
        break;
    case 2:
        field = HeaderValue(aMessage, "To");
        break;
    case 3:
        field = HeaderValue(aMessage, "Subject");
        break;
    default:
        return false;
    }
    // Searched as the reader sees it: a name or subject beyond ASCII travels in encoded words.
    return !aSearch.isEmpty() && DecodeHeaderWords(field).contains(aSearch, Qt::CaseSensitive);
}

int32_t TFetchWorkerMail::ApplyMailFilters(const QList<TFilterItem>& aFilters, const QByteArray& aMessage) {
    for (const TFilterItem& filter : aFilters)
        if (FieldMatches(filter.Field, filter.SearchStr, aMessage))
            return filter.FolderID > 0 ? filter.FolderID : 0;
    return 0;
}

uint32_t TFetchWorkerMail::LabelFlags(const TArticlesFlagsCfgArray& aRules, const QByteArray& aMessage) {
    uint32_t flags = 0;
    for (size_t i = 0; i < aRules.size(); ++i)
        if (FieldMatches(aRules[i].Field, aRules[i].SearchStr, aMessage))
            flags |= FirstLabelFlag << i;
    return flags;
}

bool TFetchWorkerMail::FetchPOP3Messages(const TAccount& aAccount) {
    FLastErrorMessage.clear();
    if (FServices->CheckStopProcessing())
        return false;
    plat::TPOP3Client client;
    const TActiveSession active(*this, [&client] { client.Abort(); });
    if (client.Connect(ServerAccount(aAccount.Incoming, aAccount.AllowPlainTextPassword, false)) !=
        plat::TNetError::None) {
        AppendError(client.LastError());
        return false;
    }
    int count = 0;
    int64_t totalSize = 0;
    QList<int64_t> sizes;
    QList<QByteArray> ids;
    bool ok = client.Stat(count, totalSize) == plat::TNetError::None;
    if (ok)
        FServices->SendPanelTotalMsg(count);
    ok = ok && client.List(sizes) == plat::TNetError::None;
    ok = ok && (!client.HasUIDL() || client.UIDL(ids) == plat::TNetError::None);
    const int64_t maxSize = aAccount.MaxMessageSize > 0 ? aAccount.MaxMessageSize : ClientMaxMessageSize;
    int32_t fresh = 0;
    for (int number = 1; ok && number <= count; ++number) {
        const int64_t size = sizes.value(number - 1, -1);
        if (size > maxSize)
            continue; // left on the server for a client without the limit
        // Already stored: known by the server's id, or without ids by Message-ID and size.
        const QString uid = QString::fromUtf8(ids.value(number - 1));
        int32_t storedFolder = 0;
        if (!uid.isEmpty()) {
            storedFolder = FServices->EMAIL_MessagesExists(aAccount.ID, uid);
        } else if (!client.HasUIDL()) {
            QByteArray head;
            ok = client.Top(number, 0, head, MaxHeadSize) == plat::TNetError::None;
            const QString messageID = QString::fromUtf8(HeaderValue(head, "Message-ID"));
            if (ok && !messageID.isEmpty())
                storedFolder = FServices->EMAIL_MessageExistsBySize(aAccount.ID, messageID, size);
        }
        if (!ok)
            break;
        if (storedFolder > 0) {
            if (aAccount.DelMsgs)
                ok = client.Delete(number) == plat::TNetError::None;
            if (number == 1)
                FServices->SendPanelNewMsgAvailable(1, storedFolder);
            ok = ok && !FServices->CheckStopProcessing();
            continue;
        }
        QByteArray message;
        const plat::TNetError error = client.Retrieve(number, message, maxSize);
        if (error == plat::TNetError::TooLarge)
            continue; // bigger than its listed size said: left on the server as well
        ok = error == plat::TNetError::None && !FServices->CheckStopProcessing();
        if (!ok)
            break;
        int32_t folder = ApplyMailFilters(aAccount.Filters, message);
        if (folder <= 0)
            folder = FServices->EMAIL_GetFolderID(aAccount.ID, InboxFolderFlag);
        ok = folder > 0 &&
             FServices->EMAIL_InsertMessage(aAccount.ID, message, uid, size, folder,
                                            DownloadedFlag | LabelFlags(aAccount.FlagsCfg, message));
        if (!ok) {
            AppendError(QStringLiteral("Message %1 could not be stored.").arg(number));
            break;
        }
        ++fresh;
        FServices->SendPanelNewMsgAvailable(number, folder);
        if (aAccount.DelMsgs)
            ok = client.Delete(number) == plat::TNetError::None;
        ok = ok && !FServices->CheckStopProcessing();
    }
    if (!ok && !client.LastError().isEmpty())
        AppendError(client.LastError());
    FServices->SetResourceNewItems(fresh);
    // Ending politely commits the deletions of the messages stored so far.
    if (client.Connected() && client.Quit() != plat::TNetError::None) {
        AppendError(client.LastError());
        ok = false;
    }
    return ok;
}

bool TFetchWorkerMail::SendSMTPMessage(const TAccount& aAccount, const QByteArray& aFrom,
                                       const QList<QByteArray>& aRecipients, const QByteArray& aMessage) {
    FLastErrorMessage.clear();
    if (FServices->CheckStopProcessing() || aMessage.isEmpty())
        return false;
    plat::TSMTPClient client;
    const TActiveSession active(*this, [&client] { client.Abort(); });
    if (client.Connect(ServerAccount(aAccount.Outgoing, aAccount.AllowPlainTextPassword, true),
                       "localhost") != plat::TNetError::None) {
        AppendError(client.LastError());
        return false;
    }
    TProgressSteps steps;
    bool stopped = false;
    const plat::TNetError error =
        client.Send(aFrom, aRecipients, aMessage, [&](int64_t aWritten, int64_t aTotal) {
            if (FServices->CheckStopProcessing()) {
                stopped = true;
                return false;
            }
            if (const int32_t percent = steps.Next(aWritten, aTotal); percent >= 0)
                FServices->SendResourceStatus(percent);
            return true;
        });
    bool ok = error == plat::TNetError::None && !stopped;
    if (!ok)
        AppendError(client.LastError());
    if (client.Connected() && client.Quit() != plat::TNetError::None && ok) {
        AppendError(client.LastError());
        ok = false;
    }
    return ok && !FServices->CheckStopProcessing();
}

bool TFetchWorkerMail::CheckAccount(const TAccount& aAccount, int32_t aScheme) {
    FLastErrorMessage.clear();
    plat::TNetError error = plat::TNetError::None;
    if (aScheme == SchemeNumber::Pop) {
        plat::TPOP3Client client;
        const TActiveSession active(*this, [&client] { client.Abort(); });
        error = client.Connect(ServerAccount(aAccount.Incoming, aAccount.AllowPlainTextPassword, false));
        if (error == plat::TNetError::None)
            error = client.Quit();
        if (error != plat::TNetError::None)
            AppendError(client.LastError());
    } else if (aScheme == SchemeNumber::Imap) {
        plat::TIMAPClient client;
        const TActiveSession active(*this, [&client] { client.Abort(); });
        plat::TProtocolAccount server =
            ServerAccount(aAccount.Incoming, aAccount.AllowPlainTextPassword, false);
        if (server.Auth == plat::TAuthMethod::APOP)
            server.Auth = plat::TAuthMethod::Default;
        error = client.Connect(server);
        if (error == plat::TNetError::None)
            error = client.Logout();
        if (error != plat::TNetError::None)
            AppendError(client.LastError());
    } else if (aScheme == SchemeNumber::Smtp) {
        plat::TSMTPClient client;
        const TActiveSession active(*this, [&client] { client.Abort(); });
        error = client.Connect(ServerAccount(aAccount.Outgoing, aAccount.AllowPlainTextPassword, true),
                               "localhost");
        if (error == plat::TNetError::None)
            error = client.Quit();
        if (error != plat::TNetError::None)
            AppendError(client.LastError());
    } else {
        return false;
    }
    return error == plat::TNetError::None;
}
