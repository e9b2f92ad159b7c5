/*
 * Registers a factory for PageType::Email that makes a new TEmailPanel under the parent it is
 * given.
 */
#include "mail/tab/MailTabKinds.h"

#include "mail/tab/EmailPanel.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

void RegisterMailTabKinds() {
    TPageKindRegistry::Global().Register(PageType::Email,
                                         [](QWidget* aParent) { return new TEmailPanel(aParent); });
}
