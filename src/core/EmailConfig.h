#pragma once

#include <cstdint>

#include <QList>
#include <QString>

#include "core/MessageConfigRecords.h"

// The requests of a mail tab that can be under way for one account; a tab sends none of them
// again while it is under way.
enum class TEmailCfgTasks : uint8_t {
    EMAIL_LOADHEADERS_TASK,
    EMAIL_REFRESHHEADERS_TASK,
    EMAIL_MESSAGE_TASK,
    EMAIL_EMPTY_FOLDER_TASK,
    EMAIL_MOVE_TASK,
    EMAIL_DELETE_TASK,
    EMAIL_TRASH_TASK,
    EMAIL_DELETE_FOLDER_TASK,
    EMAIL_TRASH_FOLDER_TASK,
    EMAIL_RENAME_FOLDER_TASK,
    EMAIL_ADD_FOLDER_TASK,
    EMAIL_MOVE_FOLDER_TASK,
    EMAIL_CHECK_ACCOUNT_TASK,
    EMAIL_IMAP_TOGGLE_CONNECTION_TASK,
    EMAIL_IMAP_GET_FOLDERS_TASK,
    EMAIL_TOGGLE_FLAG_TASK,
    EMAIL_ARCHIVE_TASK,
};
// One bit per task, bit n for the task of value n.
using TEmailCfgTasksSet = uint32_t;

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

    // Task values above 31 have no bit: they are never included.
    void IncludeTask(TEmailCfgTasks aTask);
    void ExcludeTask(TEmailCfgTasks aTask);
    [[nodiscard]] bool HasTask(TEmailCfgTasks aTask) const;
    // Adds this account's tasks to aTasks.
    void CopyTasks(TEmailCfgTasksSet& aTasks) const { aTasks |= FTasks; }
    [[nodiscard]] bool EmptyTask() const { return FTasks == 0; }
    // Makes this a copy of aSource but for the tasks under way, which stay this copy's own.
    void CopyFromEmailConfig(const TEmailConfig& aSource);
    // Whether both are the same account with the same settings: the marks of the settings
    // dialog, the check's connection state and the tasks under way are not looked at.
    [[nodiscard]] bool Compare(const TEmailConfig& aConfig) const;

    // Requests of the mail tab under way for this account; only the tab's own list keeps them.
    TEmailCfgTasksSet FTasks {0};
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
    // Of the check under way, for the tab's progress: messages on the server and handled so far
    // (never more than the total). Not stored.
    int32_t TotalMsgs {0};
    int32_t AvlblMsgs {0};
    // The IMAP account's connection is open. Not stored.
    bool Connected {false};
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
