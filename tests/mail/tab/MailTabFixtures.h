#pragma once

#include <vector>

#include "core/EmailConfig.h"
#include "storage/messages/MailAccount.h"

// Mail accounts and folders as the store hands them to the tab.
inline TMailAccount TabAccount(int32_t aID, int32_t aType, const QString& aName) {
    TMailAccount account;
    account.Config.ID = aID;
    account.Config.Name = aName;
    account.Config.Incoming.acctype = aType;
    return account;
}

inline TEmailFolder TabFolder(int32_t aID, int32_t aAccount, int32_t aParent, int32_t aType,
                              const QString& aName = {}) {
    TEmailFolder folder;
    folder.id = aID;
    folder.accountid = aAccount;
    folder.parentid = aParent;
    folder.FldrType = aType;
    folder.name = aName;
    return folder;
}

// A POP3 account 1 (root 10: inbox 11, sent 12, trash 13 holding "Old" 14, user folders "Work" 15
// with "Work" 16 inside it and "Play" 17) and an IMAP account 2 (root 20: remote folders 21 with the
// mailboxes "inbox" 22 and "Lists" 23, trash 24).
inline std::vector<TEmailFolder> TabFolders() {
    return {
        TabFolder(10, 1, 0, 7),
        TabFolder(11, 1, 10, 1),
        TabFolder(12, 1, 10, 2),
        TabFolder(13, 1, 10, 5),
        TabFolder(14, 1, 13, 0, QStringLiteral("Old")),
        TabFolder(15, 1, 10, 0, QStringLiteral("Work")),
        TabFolder(16, 1, 15, 0, QStringLiteral("Work")),
        TabFolder(17, 1, 10, 0, QStringLiteral("Play")),
        TabFolder(20, 2, 0, 7),
        TabFolder(21, 2, 20, 1),
        TabFolder(22, 2, 21, 0, QStringLiteral("inbox")),
        TabFolder(23, 2, 21, 0, QStringLiteral("Lists")),
        TabFolder(24, 2, 20, 5),
        TabFolder(30, 1, 99, 0, QStringLiteral("Orphan")),
        TabFolder(31, 1, 10, 6, QStringLiteral("Hidden")),
    };
}

inline std::vector<TMailAccount> TabAccounts() {
    return {TabAccount(1, TEmailConfig::AccountPOP3, QStringLiteral("Home")),
            TabAccount(2, TEmailConfig::AccountIMAP, QStringLiteral("Work"))};
}
