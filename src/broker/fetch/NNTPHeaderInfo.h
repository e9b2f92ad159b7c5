#pragma once

#include <cstdint>

#include <QDateTime>
#include <QString>

// One entry of a header fetch's table: the header fields of one article number.
struct TNNTPHeaderInfo {
    QString Subject;
    QString From_name;
    QString From_address;
    // Local time.
    QDateTime Date;
    QString MessageID;
    int32_t Flags {0};
    // The entry holds a complete header.
    bool Used {false};
    int64_t Number {0};
};
