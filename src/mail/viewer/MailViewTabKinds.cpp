/*
 * Registers a factory that makes a TMessageViewer, child of the given widget, for
 * PageType::MessageViewer.
 */
#include "mail/viewer/MailViewTabKinds.h"

#include "mail/viewer/MessageViewer.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

void RegisterMailViewTabKinds() {
    TPageKindRegistry::Global().Register(PageType::MessageViewer,
                                         [](QWidget* aParent) { return new TMessageViewer(aParent); });
}
