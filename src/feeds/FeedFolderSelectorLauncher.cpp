#include "feeds/FeedFolderSelectorLauncher.h"

#include <algorithm>

#include <QApplication>
#include <QScreen>

#include "broker/hub/HubAccess.h"
#include "broker/stores/HubFeeds.h"
#include "feeds/FeedFolderSelector.h"
#include "feeds/FeedFolderStore.h"
#include "feeds/FeedPanel.h"
#include "storage/messages/FeedStoreRecords.h"

namespace {

// Minutes between the updates of a subscription made from a page.
constexpr uint32_t NewSubscriptionMinutes = 30;

class THubFeedFolderStore final : public TFeedFolderStore {
public:
    explicit THubFeedFolderStore(THubFeeds& aFeeds) : FFeeds(aFeeds) {}

    bool GetAllFolders(TFeedFolder& aRoot) override { return FFeeds.Feeds_GetAllFolders(aRoot, false); }
    bool AddFolder(const QString& aName, int32_t aParentID) override {
        return FFeeds.Feeds_AddFolder(aName, aParentID);
    }
    bool DeleteFolder(int32_t aID) override { return FFeeds.Feeds_DeleteFolder(aID); }
    bool InsertSubscription(TFeedSubscription& aSubscription) override {
        return FFeeds.Feeds_InsertSubsciption(aSubscription);
    }

private:
    THubFeeds& FFeeds;
};

} // namespace

bool TFeedFolderSelectorLauncher::SubscribeToFeed(THubAccess& aHub, const QString& aName, const QString& aURI,
                                                  QWidget* aParent) {
    THubFeedFolderStore store(aHub.Feeds());
    TFeedSubscription subscription;
    subscription.id = -1;
    subscription.FolderID = -1;
    subscription.update = NewSubscriptionMinutes;
    subscription.name = aName;
    subscription.Link = aURI;
    TFeedFolderSelector selector(store, subscription, aParent);
    selector.AfterConstruction();
    if (const QScreen* screen = aParent != nullptr ? aParent->screen() : QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        selector.resize(std::max(200, static_cast<int>(area.width() * 0.3)),
                        std::max(400, static_cast<int>(area.height() * 0.6)));
    }
    // The folders arrive from the selector's worker; until then, or when the store cannot give
    // them, OK stays disabled and Cancel still closes.
    const bool subscribed = selector.exec() == QDialog::Accepted;
    // Folders may have changed even when nothing was subscribed.
    if (QWidget* window = aParent != nullptr ? aParent->window() : nullptr)
        for (TFeedPanel* panel : window->findChildren<TFeedPanel*>())
            panel->UpdateFolders();
    return subscribed;
}
