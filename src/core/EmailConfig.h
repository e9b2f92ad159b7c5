#pragma once

#include <cstdint>

#include <QList>
#include <QString>

#include "core/MessageConfigRecords.h"

// One mail account: its identity, its incoming (POP3 or IMAP) and outgoing (SMTP) servers, how
// often it is checked, its labels and its filters. Every thread that needs an account keeps its
// own copy; a copy is a plain assignment and shares nothing with its source.
struct TEmailConfig {
    // Incoming account types of TEmailServerConfig::acctype; the outgoing server is always SMTP.
    static constexpr int32_t AccountPOP3 = 0;
    static constexpr int32_t AccountIMAP = 1;
    static constexpr int32_t AccountSMTP = 2;
    // The colour value that means "none chosen".
    static constexpr uint32_t NoColor = 0x1FFFFFFF;

    TEmailConfig();

    // The account's number in the mail store; 0 for an account not stored yet.
    int32_t ID {0};
    QString Name;
    // The sender address of the account's messages.
    QString Address;
    // Milliseconds between automatic checks; 0 checks only on request.
    int32_t KeepAlive {1800000};
    TEmailServerConfig Incoming;
    TEmailServerConfig Outgoing {.acctype = AccountSMTP};
    TArticlesFlagsCfgArray FlagsCfg;
    // Tried in order when a POP3 check stores a new message; the first that matches files it.
    QList<TFilterItem> Filters;
    // Of the new-mail announcement.
    uint32_t Color {NoColor};
    // 0 a panel of the program's own, 1 a system notification.
    uint8_t AnnType {0};
    // Delete each POP3 message from the server once it is stored.
    bool DelMsgs {true};
    // The user let this account's passwords travel without TLS.
    bool AllowPlainTextPassword {false};
    // Messages larger than this stay on the server; 0 takes no limit beyond the client's own.
    int64_t MaxMessageSize {0};
    // Marks of the settings dialog: to be deleted, changed.
    bool Deleted {false};
    bool Modified {false};
};
