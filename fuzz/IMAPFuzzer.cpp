// libFuzzer target for the IMAP client's reading of a server's answers: the input is everything a
// loopback server says (greeting, capabilities, tagged and untagged answers with literals), and
// the client runs the mail fetch's commands against it (log in, list folders, examine a mailbox,
// search, fetch with content, copy, log out) until the server's side ends. Each folder name is
// decoded, and the UID sets of the input's first line are expanded under a cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QList>

#include "ScriptedPeer.h"
#include "platform/net/IMAPClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    static TScriptedPeer peer;
    if (peer.Port() == 0)
        std::abort();
    const QByteArray script(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    constexpr int MaxUIDs = 1000;
    if (plat::TIMAPClient::ExpandUIDSet(script.left(script.indexOf('\n')), MaxUIDs).size() > MaxUIDs)
        std::abort();

    plat::TProtocolAccount account;
    account.Host = QStringLiteral("127.0.0.1");
    account.Port = peer.Port();
    account.User = QStringLiteral("user");
    account.Password = QStringLiteral("secret");
    account.TLS = plat::TTLSUse::Plain;
    account.AllowPlainTextPassword = true;
    account.ReadTimeoutMs = 5000;
    account.DeadlineMs = 10000;
    peer.Serve(script);
    plat::TIMAPClient client;
    client.SetMaxListing(100);
    client.SetMaxMessageSize(4096);
    if (client.Connect(account) == plat::TNetError::None) {
        QList<plat::TIMAPFolder> folders;
        if (client.ListFolders(folders) == plat::TNetError::None)
            for (const plat::TIMAPFolder& folder : folders)
                static_cast<void>(plat::DecodeMailboxName(folder.Name));
        plat::TIMAPMailbox mailbox;
        static_cast<void>(client.Examine("INBOX", mailbox));
        QList<uint32_t> uids;
        static_cast<void>(client.UIDSearch("ALL", uids));
        static_cast<void>(client.UIDFetch("1:*", true, [](const plat::TIMAPMessage& aMessage) {
            if (aMessage.TooLarge && !aMessage.Content.isEmpty())
                std::abort();
            return true;
        }));
        QList<uint32_t> copies;
        static_cast<void>(client.UIDCopy("2,4", "Archive", copies));
        static_cast<void>(client.Logout());
    }
    client.Disconnect();
    peer.End();
    return 0;
}
