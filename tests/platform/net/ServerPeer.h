#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/PeerProcess.h"

// A Debian server the mail and news tests run against (tests/peers/dovecot_peer.py, inn_peer.py,
// smtp_peer.py), started in a fresh folder under /tmp (Dovecot's socket paths must be short) and
// stopped, with the folder removed, when destroyed.
class TServerPeer {
public:
    // Starts aScript with the folder and aArguments. Empty when it runs; otherwise what went wrong.
    [[nodiscard]] QString Start(const QString& aScript, const QStringList& aArguments = {});
    [[nodiscard]] uint16_t Port(const QString& aName) const {
        return static_cast<uint16_t>(FServer.Port(aName));
    }
    [[nodiscard]] QString Path(const QString& aRelative) const { return FFolder->filePath(aRelative); }
    // The server's certificate, which the clients trust in place of the system store.
    [[nodiscard]] QString CAFile() const;

    // Puts a message into a Dovecot user's maildir: new, or with aFlags (e.g. "S") already seen;
    // into the user's mailbox aMailbox (made by AddMailbox) when not empty.
    [[nodiscard]] bool Deliver(const QString& aUser, const QString& aName, const QByteArray& aMessage,
                               const QString& aFlags = {}, const QString& aMailbox = {}) const;
    // Makes mailbox aName ("Work", "Work.2019": the separator is the full stop) of a Dovecot user,
    // owned like the user's maildir so that the server may change it.
    [[nodiscard]] bool AddMailbox(const QString& aUser, const QString& aName) const;

private:
    std::unique_ptr<QTemporaryDir> FFolder;
    // Declared last: the server stops before its folder goes.
    TPeerProcess FServer;
};
