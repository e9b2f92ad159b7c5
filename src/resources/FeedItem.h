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
    // The item's page, made by CalculateContent.
    QString HTML;
    int32_t SubscriptionID = -1;
    uint64_t Hash = 0;
    // 0x80 (its content is present) and the label bits 0x1000 << n of CalculateFlags.
    int32_t Flags = 0;

    // Flags becomes 0x80 with the label bit of every rule whose text occurs, case-sensitively, in
    // the field it tests: 1 the title, 2 the description; rules of other fields never match.
    void CalculateFlags(const TArticlesFlagsCfgArray& aRules);
    // HTML becomes the item's page: the channel's image, title, description and link, a rule, then
    // the item's image, title, subtitle, description, contents and link, on one line. Addresses and
    // texts that go into attributes are escaped; the markup parts go in as the feed gave them, for
    // the feed view to sanitise before it shows the page.
    void CalculateContent(const TFeedChannelInfo& aChannel);
};
