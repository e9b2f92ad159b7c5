#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "core/text/DateTime.h"

// One criterion of a server search: a key with its text or date.
struct TIMAPSearchRecord {
    enum class TKey { All, Body, Subject, To, From, SentBefore, SentOn, SentSince, Since, Before, GmailRaw };
    TKey Key {TKey::All};
    QString Text;
    // Local date; only the day counts.
    TDateTime Date {0};

    bool operator==(const TIMAPSearchRecord&) const = default;
};

// What the next download of a server folder brings, as the custom download dialog chose it.
struct TIMAPCustomDownload {
    bool NewMessages {false};
    // The most recent messages, -1 for none.
    int32_t RecentAmount {-1};
    // All must match.
    std::vector<TIMAPSearchRecord> Search;
    bool HeadersOnly {true};

    [[nodiscard]] bool Pending() const { return NewMessages || RecentAmount > 0 || !Search.empty(); }
};

// The UID SEARCH criteria of aRecords: every text a quoted string with its quotes and backslashes
// escaped and line breaks dropped, so that no text can end the command or add criteria; "CHARSET
// UTF-8" first when a text is not ASCII. Empty for no record.
[[nodiscard]] QByteArray IMAPSearchCriteria(const std::vector<TIMAPSearchRecord>& aRecords);
// An IMAP search date: "5-Mar-2020".
[[nodiscard]] QByteArray IMAPSearchDate(TDateTime aDate);
// A quoted IMAP string of aText, as IMAPSearchCriteria writes it.
[[nodiscard]] QByteArray IMAPQuoted(const QString& aText);
