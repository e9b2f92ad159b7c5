#include "resources/FeedItem.h"

#include "core/MailValueHelpers.h"

void TFeedItem::CalculateFlags(const TArticlesFlagsCfgArray& aRules) {
    // The mail rules' fields in order: the title stands for the first, the description for the
    // second, and nothing for the third.
    Flags = MatchArticleFlagRules(Title, Description, QString(), aRules) | MessageFlagTextParts;
}
