#pragma once

#include <cstdint>

#include <QString>

#include "core/MessageConfigRecords.h"
#include "core/text/DateTime.h"

// One article of a feed as the parser builds it for the feeds store. The "_raw" texts and Contents
// are HTML as the feed gave it (plain text escaped into HTML); the feed view sanitises what it shows.
// The plain fields hold the text without markup.
struct TFeedItem {
    QString Title_raw;
    QString Title;
    QString Description_raw;
    QString Description;
    QString Subtitle_raw;
    QString Subtitle;
    QString Contents;
    QString Link;
    QString guid;
    // UTC.
    TDateTime Date = 0;
    TFeedImgInfo ImgInfo;
    int32_t SubscriptionID = -1;
    uint64_t Hash = 0;
};
