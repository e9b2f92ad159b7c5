#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include <QByteArray>
#include <QList>
#include <QString>

#include "core/EmailConfig.h"
#include "core/MessageConfigRecords.h"
#include "platform/net/ProtocolAccount.h"

class TFetchMailServices;
namespace plat {
class TIMAPClient;
struct TIMAPFolder;
} // namespace plat

// The mail fetches of a fetch worker: downloads an account's POP3 messages into the mail store,
// filing each by the account's filters; mirrors an IMAP account's mailboxes into the store and
// fetches their new messages; makes a change of a stored IMAP message on the server, then in the
// store; sends one message by SMTP. Each fetch connects, works and ends the session politely; a connection
// lives for one element only. Runs on the worker's thread.
class TFetchWorkerMail {
public:
    // The worker's copy of a mail account, as the element carries it.
    using TAccount = TEmailConfig;

    // The flag a stored message of a download gets beside its label rules.
    static constexpr uint32_t DownloadedFlag = 0x80;
    // The bit of the first label rule; rule i sets this bit shifted left by i.
    static constexpr uint32_t FirstLabelFlag = 0x1000;

    // aServices is not owned. aConnection carries time-outs and the certificate settings.
    TFetchWorkerMail(TFetchMailServices* aServices, const plat::TProtocolAccount& aConnection)
        : FServices(aServices), FConnection(aConnection) {}

    // The client settings for a server of an account: TLS and login by the account's numbers.
    [[nodiscard]] plat::TProtocolAccount ServerAccount(const TEmailServerConfig& aServer,
                                                       bool aAllowPlainText, bool aSMTP) const;

    [[nodiscard]] bool FetchPOP3Messages(const TAccount& aAccount);
    // Lists the mailboxes into the store's folders, then fetches each selectable mailbox's messages
    // that the store lacks, as far as its search type asks.
    [[nodiscard]] bool CheckIMAPAccount(const TAccount& aAccount);
    // Makes aChange on the server; only when the server took it, in the store too. Refused for a
    // message or destination that is no mailbox of the account.
    [[nodiscard]] bool ChangeIMAPMessage(const TAccount& aAccount, const TIMAPMessageChange& aChange);
    // Sends aMessage from aFrom to aRecipients, telling progress in steps of ten points or more.
    [[nodiscard]] bool SendSMTPMessage(const TAccount& aAccount, const QByteArray& aFrom,
                                       const QList<QByteArray>& aRecipients, const QByteArray& aMessage);
    // Connects and (POP3, IMAP) logs in, then ends the session: an account check.
    [[nodiscard]] bool CheckAccount(const TAccount& aAccount, int32_t aScheme);

    // The folder of the first filter that matches aMessage's header; 0 when none does.
    [[nodiscard]] static int32_t ApplyMailFilters(const QList<TFilterItem>& aFilters,
                                                  const QByteArray& aMessage);
    // The label bits of aMessage: 0x1000 shifted by the index of every rule that matches its header,
    // with the same fields and the same case-sensitive test as the filters.
    [[nodiscard]] static uint32_t LabelFlags(const TArticlesFlagsCfgArray& aRules,
                                             const QByteArray& aMessage);
    // The store's flag bits of IMAP flags, and the IMAP flags the server keeps for such bits.
    [[nodiscard]] static int32_t IMAPFlagBits(const QList<QByteArray>& aFlags);
    [[nodiscard]] static QList<QByteArray> IMAPFlagNames(int32_t aBits);
    // The store's number of the first mailbox attribute it knows: 1 \Noinferiors, 2 \Noselect,
    // 3 \Marked, 4 \Unmarked; 0 for none.
    [[nodiscard]] static int32_t IMAPAttribute(const QList<QByteArray>& aAttributes);
    // The value of header aName in the header of aMessage, unfolded; empty when absent.
    [[nodiscard]] static QByteArray HeaderValue(const QByteArray& aMessage, const QByteArray& aName);

    [[nodiscard]] const QString& LastErrorMessage() const { return FLastErrorMessage; }

    // From any thread: ends the session in progress at once, so that a fetch blocked on the server
    // fails; nothing between sessions.
    void Abort();

private:
    // Whether header field aField (1 From, 2 To, 3 Subject; others never) of aMessage holds aSearch,
    // letter case counting; an empty aSearch never matches.
    [[nodiscard]] static bool FieldMatches(int32_t aField, const QString& aSearch,
                                           const QByteArray& aMessage);

    // Makes Abort reach a client while it lives.
    class TActiveSession {
    public:
        TActiveSession(TFetchWorkerMail& aFetch, std::function<void()> aAbort);
        ~TActiveSession();
        TActiveSession(const TActiveSession&) = delete;
        TActiveSession& operator=(const TActiveSession&) = delete;

    private:
        TFetchWorkerMail& FFetch;
    };

    void AppendError(const QString& aText);
    // Connects and logs in to the account's IMAP server; false (with the error) when that failed.
    [[nodiscard]] bool ConnectIMAP(plat::TIMAPClient& aClient, const TAccount& aAccount);
    // The server's hierarchy separator and mailboxes; false when the list failed.
    [[nodiscard]] bool ListMailBoxes(plat::TIMAPClient& aClient, QString& aSeparator,
                                     QList<plat::TIMAPFolder>& aFolders);
    // Fetches the messages of one mailbox the store lacks into its folder; aFresh counts them.
    [[nodiscard]] bool SyncMailBox(plat::TIMAPClient& aClient, const TAccount& aAccount,
                                   const QString& aSeparator, const plat::TIMAPFolder& aMailBox,
                                   int32_t& aFresh);
    // Carries out what the filters decided for the INBOX's new messages, which is selected: those
    // of aToMailboxes (target folder, UIDs) move on the server, those of aOffServer (stored in a
    // local folder) leave it. Both are emptied.
    [[nodiscard]] bool FileFiltered(plat::TIMAPClient& aClient, const TAccount& aAccount,
                                    const QString& aSeparator,
                                    std::map<int32_t, QList<uint32_t>>& aToMailboxes,
                                    QList<uint32_t>& aOffServer);
    // Where a stored message lies on the server; false when in no mailbox of the account.
    [[nodiscard]] bool MailBoxOf(int32_t aAccountID, int32_t aFolderID, const QString& aSeparator,
                                 QByteArray& aMailBox);
    [[nodiscard]] bool ApplyIMAPChange(plat::TIMAPClient& aClient, const TAccount& aAccount,
                                       const QString& aSeparator, const TIMAPMessageChange& aChange);

    TFetchMailServices* FServices = nullptr;
    plat::TProtocolAccount FConnection;
    QString FLastErrorMessage;
    std::mutex FActiveLock;
    std::function<void()> FAbortActive;
};
