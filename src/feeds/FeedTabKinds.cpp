/*
 * Makes feed pages open as a TFeedPanel and hands the program one feed subscriber, a static object
 * that outlives this call.
 */
#include "feeds/FeedTabKinds.h"

#include "feeds/FeedFolderSelectorLauncher.h"
#include "feeds/FeedPanel.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

void RegisterFeedTabKinds() {
    TPageKindRegistry::Global().Register(PageType::Feed,
                                         [](QWidget* aParent) { return new TFeedPanel(aParent); });
    static TFeedFolderSelectorLauncher subscriber;
    ProgramFeedSubscriber() = &subscriber;
}
