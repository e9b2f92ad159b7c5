#pragma once

#include <cstdint>

#include <QString>

#include "core/EmailConfig.h"
#include "core/text/DateTime.h"

// One row of the mail store's accounts: the account the mail clients use and the columns only the
// store and the account editor read.
struct TMailAccount {
    TEmailConfig Config;
    QString ReplyTo;
    bool DefaultCfg {false};
    // Of the signature and contacts stores; 0 none.
    int32_t SignatureID {0};
    int32_t VCardID {0};
    // UTC.
    TDateTime LastCheck {0};
    // Index of the first IMAP synchronisation's period: 0 ask, 1 everything, 2 one day ... 13 five years.
    int32_t SyncPeriod {6};
    bool DownloadHeaders {false};
};
