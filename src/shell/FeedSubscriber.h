#pragma once

#include <QString>

class QWidget;
class THubAccess;

// How a web tab subscribes to a feed its page announces: the feeds library asks where the new
// subscription goes and stores it. The program registers its subscriber at start-up; without one
// the web tab opens the feed's address instead.
class TFeedSubscriber {
public:
    // True once the subscription was stored.
    [[nodiscard]] virtual bool SubscribeToFeed(THubAccess& aHub, const QString& aName, const QString& aURI,
                                               QWidget* aParent) = 0;

protected:
    ~TFeedSubscriber() = default;
};

// The program's subscriber, or nullptr.
inline TFeedSubscriber*& ProgramFeedSubscriber() {
    static TFeedSubscriber* subscriber = nullptr;
    return subscriber;
}
