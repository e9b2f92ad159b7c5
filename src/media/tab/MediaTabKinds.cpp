/*
 * Registers the factory that makes a media player panel for its page kind, as a child of the
 * widget it is given.
 */
#include "media/tab/MediaTabKinds.h"

#include "media/tab/MediaPlayerPanel.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

void RegisterMediaTabKinds() {
    TPageKindRegistry::Global().Register(PageType::MediaPlayer,
                                         [](QWidget* aParent) { return new TMediaPlayerPanel(aParent); });
}
