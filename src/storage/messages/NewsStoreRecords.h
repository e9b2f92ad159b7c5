#pragma once

#include <cstdint>

#include <QString>

#include "core/text/DateTime.h"

// The records the news store fills and takes.

// A news server row; the password in plain text.
struct TNNTPServerInfo {
    int32_t id {0};
    QString host;
    QString username;
    QString password;
    int32_t port {0};

    bool operator==(const TNNTPServerInfo&) const = default;
};

// A subscribed group with its server's login.
struct TNNTPSubscriptionInfo {
    int32_t ServerID {0};
    QString host;
    QString username;
    QString password;
    int32_t port {0};
    QString newsgroup;
    int32_t NewsgroupID {0};

    bool operator==(const TNNTPSubscriptionInfo&) const = default;
};

// A group of a server's list; a new one is allowed, not subscribed and without colour.
struct TNewsgroupInfo {
    static constexpr uint32_t NoColor = 0x1FFFFFFF;

    int32_t FID {-1};
    int32_t FServerID {-1};
    QString FNewsgroup;
    // UTC; 0 before the first header download.
    TDateTime FDate {0};
    int64_t FHigh {0};
    int64_t FLow {-1};
    uint32_t FColor {NoColor};
    // Minutes between automatic checks; 0 none.
    int32_t FUpdate {0};
    // 0 panel, 1 balloon.
    uint8_t FAnnType {0};
    bool FAllowed {true};
    bool FSubscribed {false};
    // Passes the list's filter.
    bool FVisible {true};

    // Visible when aFilter is empty or occurs in the name, letter case as written.
    void ApplyFilter(const QString& aFilter) { FVisible = aFilter.isEmpty() || FNewsgroup.contains(aFilter); }
    // The articles the range claims, on 32 bits as the lists count them.
    [[nodiscard]] int32_t Posts() const {
        return static_cast<int32_t>(static_cast<uint32_t>(FHigh) - static_cast<uint32_t>(FLow) + 1u);
    }

    bool operator==(const TNewsgroupInfo&) const = default;
};

// One stored article header (of a group or a local folder).
struct TNNTPArticleHeader {
    QString Subject;
    QString From_name;
    QString From_address;
    // UTC.
    TDateTime Date {0};
    QString MessageID;
    int32_t Flags {0};
    // The entry holds a header to store, or a listed row.
    bool Used {false};
    int64_t Number {0};
    int32_t ID {0};

    bool operator==(const TNNTPArticleHeader&) const = default;
};

// A local folder: kind 0 the user's own, 2 sent, 3 draft, 4 template, 5 trash.
struct TNNTPLocalFolderInfo {
    int32_t ID {0};
    int32_t ParentID {0};
    int32_t Flag {0};
    QString Name;

    bool operator==(const TNNTPLocalFolderInfo&) const = default;
};
