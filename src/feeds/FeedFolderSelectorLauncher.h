#pragma once

#include "shell/FeedSubscriber.h"

// Subscribes to a feed a web page announces: the feed folder selector over the hub's feeds store,
// then every feeds tab of the window reads its folders again. Registered as the program's feed
// subscriber by the feeds tab kinds.
class TFeedFolderSelectorLauncher final : public TFeedSubscriber {
public:
    [[nodiscard]] bool SubscribeToFeed(THubAccess& aHub, const QString& aName, const QString& aURI,
                                       QWidget* aParent) override;
};
