/*
 * Registers a factory that makes a TChatPanel, under the given parent, for PageType::Chat.
 */
#include "irc/ChatTabKinds.h"

#include "irc/ChatPanel.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

void RegisterChatTabKinds() {
    TPageKindRegistry::Global().Register(PageType::Chat,
                                         [](QWidget* aParent) { return new TChatPanel(aParent); });
}
