#pragma once

#include <QString>

#include "core/text/DateTime.h"
#include "mail/workers/IMAPSearchRecord.h"

// What the custom download dialog shows checked and typed, and the download it stands for.
struct TIMAPCustomDownloadChoice {
    bool All {false};
    bool NewMessages {false};
    bool Recent {false};
    int32_t RecentAmount {5};
    bool SentSince {false};
    bool SentBefore {false};
    bool SentOn {false};
    bool ReceivedSince {false};
    bool ReceivedBefore {false};
    TDateTime SentSinceDate {0};
    TDateTime SentBeforeDate {0};
    TDateTime SentOnDate {0};
    TDateTime ReceivedSinceDate {0};
    TDateTime ReceivedBeforeDate {0};
    bool Text {false};
    bool Subject {false};
    bool To {false};
    bool From {false};
    QString TextValue;
    QString SubjectValue;
    QString ToValue;
    QString FromValue;
    // 0 headers only, 1 whole messages.
    int32_t DownloadType {0};

    // Whether the choice names something to download: a text criterion counts only with a text
    // that is not blank.
    [[nodiscard]] bool Complete() const;
    // The download in standard search keys, or for a server with Gmail's extensions with the text
    // and sent-date criteria in one Gmail raw query.
    [[nodiscard]] TIMAPCustomDownload Download(bool aGmail) const;
};
