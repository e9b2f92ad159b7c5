// The IMAP steps of the mail fetches: mirroring an account's mailboxes into the mail store, and
// making a change of a stored message on the server before the store.
#include "broker/fetch/FetchWorkerMail.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "broker/fetch/FetchMailServices.h"
#include "platform/net/IMAPClient.h"

namespace {

struct TFlagName {
    int32_t Bit;
    const char* Name;
};
// The flags the server keeps; \Recent only the server sets.
constexpr std::array<TFlagName, 5> KeptFlags {
    {{0x1, "\\Answered"}, {0x2, "\\Flagged"}, {0x4, "\\Deleted"}, {0x8, "\\Draft"}, {0x20, "\\Seen"}}};
constexpr int32_t RecentBit = 0x10;
// The flags a change sends: a message is deleted by its own change, not by a flag.
constexpr int32_t ChangedFlags = 0x1 | 0x2 | 0x8 | 0x20;
// Messages fetched with one command: their answers are read one by one, so this only bounds how
// many UIDs one command line names.
constexpr qsizetype FetchBatch = 100;
// Fetched messages waiting for the store are stored once they hold this much.
constexpr int64_t MaxPendingBytes = int64_t {16} * 1024 * 1024;
constexpr int64_t ClientMaxMessageSize = int64_t {64} * 1024 * 1024;
constexpr int32_t InboxFolderFlag = 1;

using TFetchedMessage = TFetchMailStore::TFetchedMessage;

} // namespace

int32_t TFetchWorkerMail::IMAPFlagBits(const QList<QByteArray>& aFlags) {
    int32_t bits = 0;
    for (const QByteArray& flag : aFlags) {
        if (flag.compare("\\Recent", Qt::CaseInsensitive) == 0)
            bits |= RecentBit;
        for (const TFlagName& kept : KeptFlags)
            if (flag.compare(kept.Name, Qt::CaseInsensitive) == 0)
                bits |= kept.Bit;
    }
    return bits;
}

QList<QByteArray> TFetchWorkerMail::IMAPFlagNames(int32_t aBits) {
    QList<QByteArray> names;
    for (const TFlagName& kept : KeptFlags)
        if ((aBits & kept.Bit) != 0)
            names.append(kept.Name);
    return names;
}

int32_t TFetchWorkerMail::IMAPAttribute(const QList<QByteArray>& aAttributes) {
    static const std::array<const char*, 4> known {"\\Noinferiors", "\\Noselect", "\\Marked", "\\Unmarked"};
    for (const QByteArray& attribute : aAttributes)
        for (size_t i = 0; i < known.size(); ++i)
            if (attribute.compare(known.at(i), Qt::CaseInsensitive) == 0)
                return static_cast<int32_t>(i) + 1;
    return 0;
}

bool TFetchWorkerMail::ConnectIMAP(plat::TIMAPClient& aClient, const TAccount& aAccount) {
    plat::TProtocolAccount server = ServerAccount(aAccount.Incoming, aAccount.AllowPlainTextPassword, false);
    if (server.Auth == plat::TAuthMethod::APOP)
        server.Auth = plat::TAuthMethod::Default;
    aClient.SetMaxMessageSize(aAccount.MaxMessageSize > 0 ? aAccount.MaxMessageSize : ClientMaxMessageSize);
    if (aClient.Connect(server) == plat::TNetError::None)
        return true;
    AppendError(aClient.LastError());
    return false;
}

bool TFetchWorkerMail::ListMailBoxes(plat::TIMAPClient& aClient, QString& aSeparator,
                                     QList<plat::TIMAPFolder>& aFolders) {
    if (aClient.ListFolders(aFolders) != plat::TNetError::None) {
        AppendError(aClient.LastError());
        return false;
    }
    aSeparator.clear();
    for (const plat::TIMAPFolder& folder : aFolders)
        if (!folder.Delimiter.isEmpty()) {
            aSeparator = QString::fromUtf8(folder.Delimiter);
            break;
        }
    return true;
}

bool TFetchWorkerMail::CheckIMAPAccount(const TAccount& aAccount) {
    FLastErrorMessage.clear();
    if (FServices->CheckStopProcessing())
        return false;
    plat::TIMAPClient client;
    const TActiveSession active(*this, [&client] { client.Abort(); });
    if (!ConnectIMAP(client, aAccount))
        return false;
    QString separator;
    QList<plat::TIMAPFolder> folders;
    bool ok = ListMailBoxes(client, separator, folders);
    if (ok) {
        QStringList names;
        for (const plat::TIMAPFolder& folder : folders)
            names.append(plat::DecodeMailboxName(folder.Name));
        ok = FServices->EMAIL_StoreIMAPFolders(aAccount.ID, separator, names);
        if (!ok)
            AppendError(QStringLiteral("The folders of the account could not be stored."));
    }
    int32_t fresh = 0;
    for (const plat::TIMAPFolder& folder : folders) {
        ok = ok && !FServices->CheckStopProcessing();
        if (!ok)
            break;
        // A \Noselect mailbox is a name in the hierarchy only.
        const bool selectable =
            std::none_of(folder.Attributes.begin(), folder.Attributes.end(), [](const QByteArray& a) {
                return a.compare("\\Noselect", Qt::CaseInsensitive) == 0;
            });
        if (selectable)
            ok = SyncMailBox(client, aAccount, separator, folder, fresh);
    }
    FServices->SetResourceNewItems(fresh);
    if (client.Connected() && client.Logout() != plat::TNetError::None && ok) {
        AppendError(client.LastError());
        ok = false;
    }
    return ok;
}

bool TFetchWorkerMail::SyncMailBox(plat::TIMAPClient& aClient, const TAccount& aAccount,
                                   const QString& aSeparator, const plat::TIMAPFolder& aMailBox,
                                   int32_t& aFresh) {
    const QString name = plat::DecodeMailboxName(aMailBox.Name);
    plat::TIMAPMailbox box;
    QList<uint32_t> unseen;
    // Selected, not examined: the store keeps whether the mailbox itself is read-only, and which
    // flags may be changed in it. The fetch peeks and changes no flag.
    if (aClient.Select(aMailBox.Name, box) != plat::TNetError::None ||
        aClient.UIDSearch("UNSEEN", unseen) != plat::TNetError::None) {
        AppendError(aClient.LastError());
        return false;
    }
    TIMAPMailBoxStatus status;
    status.Attribute = IMAPAttribute(aMailBox.Attributes);
    status.ChangeableFlags = IMAPFlagBits(box.PermanentFlags);
    status.Flags = IMAPFlagBits(box.Flags);
    status.ReadOnly = box.ReadOnly;
    status.UIDValidity = box.UIDValidity != 0 ? QString::number(box.UIDValidity) : QString();
    status.UIDNext = box.UIDNext != 0 ? QString::number(box.UIDNext) : QString();
    status.Recent = static_cast<int32_t>(std::max<int64_t>(box.Recent, 0));
    status.Total = static_cast<int32_t>(std::max<int64_t>(box.Exists, 0));
    status.Unseen = static_cast<int32_t>(unseen.size());

    // The UIDNEXT stored before this check: the messages that arrived since lie from it on.
    QString storedValidity;
    QString storedNext;
    const int32_t known = FServices->EMAIL_GetIMAPSubFolderID(aAccount.ID, name, aSeparator);
    if (known > 0)
        static_cast<void>(FServices->EMAIL_GetUIDValidatyNext(known, storedValidity, storedNext));
    uint8_t searchType = 2;
    const int32_t folder =
        FServices->EMAIL_CreateIMAPSubFolder(aAccount.ID, name, aSeparator, status, searchType);
    if (folder <= 0) {
        AppendError(QStringLiteral("The folder of mailbox %1 could not be stored.").arg(name));
        return false;
    }
    if (searchType == 1 || status.Total == 0)
        return true;
    const uint32_t from = searchType == 0 ? storedNext.toUInt() : 0;
    QList<uint32_t> uids;
    if (aClient.UIDSearch(from > 0 ? "UID " + QByteArray::number(from) + ":*" : QByteArray("ALL"), uids) !=
        plat::TNetError::None) {
        AppendError(aClient.LastError());
        return false;
    }
    QList<uint32_t> missing;
    for (const uint32_t uid : uids)
        if (!FServices->EMAIL_MessageInFolder(aAccount.ID, folder, QString::number(uid)))
            missing.append(uid);
    // The account's filters file the new mail of the INBOX; its Inbox folder, where the mailboxes
    // are mirrored, leaves a message in the INBOX.
    const bool filtering = name.compare(u"INBOX", Qt::CaseInsensitive) == 0 && !aAccount.Filters.isEmpty();
    const int32_t accountInbox = filtering ? FServices->EMAIL_GetFolderID(aAccount.ID, InboxFolderFlag) : 0;
    std::map<int32_t, QList<uint32_t>> toMailboxes;
    QList<uint32_t> offServer;
    // The fetched messages are stored together, in one transaction, at the end of the mailbox or
    // once they hold MaxPendingBytes: one transaction for each message cost more than its storing.
    std::vector<TFetchedMessage> pending;
    int64_t pendingBytes = 0;
    const auto storePending = [&] {
        const size_t kept = pending.empty() ? 0 : FServices->EMAIL_InsertMessages(aAccount.ID, pending);
        std::set<int32_t> targets;
        for (size_t i = 0; i < kept; ++i) {
            const TFetchedMessage& message = pending.at(i);
            if (message.FolderID != folder)
                offServer.append(message.UID.toUInt());
            targets.insert(message.FolderID);
        }
        aFresh += static_cast<int32_t>(kept);
        for (const int32_t target : targets)
            FServices->SendPanelNewMsgAvailable(aFresh, target);
        const bool all = kept == pending.size();
        if (!all)
            AppendError(
                QStringLiteral("Message %1 of %2 could not be stored.").arg(pending.at(kept).UID, name));
        pending.clear();
        pendingBytes = 0;
        return all;
    };
    bool stored = true;
    bool stopped = false;
    for (qsizetype first = 0; stored && !stopped && first < missing.size(); first += FetchBatch) {
        const plat::TNetError error = aClient.UIDFetch(
            plat::TIMAPClient::UIDSet(missing.mid(first, FetchBatch)), true,
            [&](const plat::TIMAPMessage& aMessage) {
                if (aMessage.TooLarge || aMessage.Content.isEmpty())
                    return true; // left on the server for a client without the limit
                int32_t target = folder;
                if (filtering)
                    if (const int32_t filed = ApplyMailFilters(aAccount.Filters, aMessage.Content);
                        filed > 0 && filed != accountInbox && filed != folder)
                        target = filed;
                if (target != folder && FServices->EMAIL_FolderIsRemote(target)) {
                    // Moved on the server; the target mailbox's download brings it.
                    toMailboxes[target].append(aMessage.UID);
                    return true;
                }
                const uint32_t flags = DownloadedFlag | LabelFlags(aAccount.FlagsCfg, aMessage.Content) |
                                       static_cast<uint32_t>(IMAPFlagBits(aMessage.Flags));
                pending.push_back(
                    {aMessage.Content, QString::number(aMessage.UID), aMessage.Size, target, flags});
                pendingBytes += aMessage.Content.size();
                if (pendingBytes >= MaxPendingBytes)
                    stored = storePending();
                stopped = FServices->CheckStopProcessing();
                return stored && !stopped;
            });
        if (error != plat::TNetError::None) {
            // What was fetched whole before the failure is kept.
            static_cast<void>(storePending());
            AppendError(aClient.LastError());
            return false;
        }
        const bool last = !stored || stopped || first + FetchBatch >= missing.size();
        if (last)
            stored = storePending() && stored;
        if (!FileFiltered(aClient, aAccount, aSeparator, toMailboxes, offServer))
            return false;
    }
    return stored && !stopped;
}

bool TFetchWorkerMail::FileFiltered(plat::TIMAPClient& aClient, const TAccount& aAccount,
                                    const QString& aSeparator,
                                    std::map<int32_t, QList<uint32_t>>& aToMailboxes,
                                    QList<uint32_t>& aOffServer) {
    const std::map<int32_t, QList<uint32_t>> moves = std::exchange(aToMailboxes, {});
    const QList<uint32_t> stored = std::exchange(aOffServer, {});
    for (const auto& [target, uids] : moves) {
        QByteArray mailbox;
        QList<uint32_t> newUIDs;
        if (!MailBoxOf(aAccount.ID, target, aSeparator, mailbox)) {
            AppendError(QStringLiteral("The folder of a filter is no mailbox of the account."));
            return false;
        }
        if (aClient.UIDMove(plat::TIMAPClient::UIDSet(uids), mailbox, newUIDs) != plat::TNetError::None) {
            AppendError(aClient.LastError());
            return false;
        }
    }
    // Kept whole in a local folder: only these leave the server, other clients' deletions stay. A
    // command names at most FetchBatch of them.
    for (qsizetype first = 0; first < stored.size(); first += FetchBatch) {
        const QByteArray set = plat::TIMAPClient::UIDSet(stored.mid(first, FetchBatch));
        if (aClient.UIDStore(set, true, {"\\Deleted"}) != plat::TNetError::None ||
            aClient.Expunge(set) != plat::TNetError::None) {
            AppendError(aClient.LastError());
            return false;
        }
    }
    return true;
}

bool TFetchWorkerMail::MailBoxOf(int32_t aAccountID, int32_t aFolderID, const QString& aSeparator,
                                 QByteArray& aMailBox) {
    QString path;
    if (aFolderID <= 0 || FServices->EMAIL_GetFolderAccountID(aFolderID) != aAccountID ||
        !FServices->EMAIL_FolderIsRemote(aFolderID) ||
        !FServices->EMAIL_GetFolderPath(aFolderID, aSeparator, path) || path.isEmpty())
        return false;
    aMailBox = plat::EncodeMailboxName(path);
    return true;
}

bool TFetchWorkerMail::ChangeIMAPMessage(const TAccount& aAccount, const TIMAPMessageChange& aChange) {
    FLastErrorMessage.clear();
    if (FServices->CheckStopProcessing())
        return false;
    plat::TIMAPClient client;
    const TActiveSession active(*this, [&client] { client.Abort(); });
    if (!ConnectIMAP(client, aAccount))
        return false;
    QString separator;
    QList<plat::TIMAPFolder> folders;
    bool ok =
        ListMailBoxes(client, separator, folders) && ApplyIMAPChange(client, aAccount, separator, aChange);
    if (client.Connected() && client.Logout() != plat::TNetError::None && ok) {
        AppendError(client.LastError());
        ok = false;
    }
    return ok;
}

bool TFetchWorkerMail::ApplyIMAPChange(plat::TIMAPClient& aClient, const TAccount& aAccount,
                                       const QString& aSeparator, const TIMAPMessageChange& aChange) {
    QString uidText;
    int32_t folder = 0;
    int32_t flags = 0;
    QByteArray mailbox;
    QByteArray destination;
    bool numeric = false;
    const uint32_t uid = FServices->EMAIL_GetMessageUID(aChange.MessageID, uidText, folder, flags)
                             ? uidText.toUInt(&numeric)
                             : 0;
    if (!numeric || uid == 0 || !MailBoxOf(aAccount.ID, folder, aSeparator, mailbox) ||
        (aChange.Kind == TIMAPMessageChange::TKind::Move &&
         !MailBoxOf(aAccount.ID, aChange.Destination, aSeparator, destination))) {
        AppendError(QStringLiteral("The message is not one of the account's IMAP mailboxes."));
        return false;
    }
    plat::TIMAPMailbox box;
    if (aClient.Select(mailbox, box) != plat::TNetError::None) {
        AppendError(aClient.LastError());
        return false;
    }
    const QByteArray set = QByteArray::number(uid);
    plat::TNetError error = plat::TNetError::None;
    QString newUID;
    switch (aChange.Kind) {
    case TIMAPMessageChange::TKind::Flags: {
        const int32_t added = aChange.Flags & ~flags & ChangedFlags;
        const int32_t removed = flags & ~aChange.Flags & ChangedFlags;
        if (added != 0)
            error = aClient.UIDStore(set, true, IMAPFlagNames(added));
        if (error == plat::TNetError::None && removed != 0)
            error = aClient.UIDStore(set, false, IMAPFlagNames(removed));
        break;
    }
    case TIMAPMessageChange::TKind::Move: {
        QList<uint32_t> moved;
        error = aClient.UIDMove(set, destination, moved);
        if (moved.size() == 1)
            newUID = QString::number(moved.first());
        break;
    }
    case TIMAPMessageChange::TKind::Delete:
        error = aClient.UIDStore(set, true, {"\\Deleted"});
        if (error == plat::TNetError::None)
            error = aClient.Expunge(set);
        break;
    }
    if (error != plat::TNetError::None) {
        AppendError(aClient.LastError());
        return false;
    }
    bool stored = false;
    switch (aChange.Kind) {
    case TIMAPMessageChange::TKind::Flags:
        stored = FServices->EMAIL_SetMessageFlags(aChange.MessageID, aChange.Flags);
        break;
    case TIMAPMessageChange::TKind::Move:
        // Without the server's new UID the stored copy could not be told from the moved message:
        // it goes, and the next check fetches the message in its new mailbox.
        stored = newUID.isEmpty()
                     ? FServices->EMAIL_DeleteMessage(aChange.MessageID)
                     : FServices->EMAIL_MoveMessage(aChange.MessageID, aChange.Destination, newUID);
        break;
    case TIMAPMessageChange::TKind::Delete:
        stored = FServices->EMAIL_DeleteMessage(aChange.MessageID);
        break;
    }
    if (!stored)
        AppendError(QStringLiteral("The server made the change, but the mail store could not."));
    return stored;
}
