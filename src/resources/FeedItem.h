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
    // 0x80 (its content is present) and the label bits 0x1000 << n of CalculateFlags.
    int32_t Flags = 0;

    // Flags becomes 0x80 with the label bit of every rule whose text occurs, case-sensitively, in
    // the field it tests: 1 the title, 2 the description; rules of other fields never match.
    void CalculateFlags(const TArticlesFlagsCfgArray& aRules);
};
