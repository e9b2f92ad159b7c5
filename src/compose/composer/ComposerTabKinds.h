#pragma once

#include <cstdint>

class TTabContentsPanel;

// Registers the mail composer's panel for its page type.
void RegisterComposerTabKinds();

// Opens a mail composer in a new tab of aFrom's window: a new message (ComposeAction::New, from the
// account of aMessageID when above 0, else the default account), or an edit of the stored draft, a
// reply, a reply to all or a forward of the stored message aMessageID. False when no tab opened or
// the message could not be read (the tab then stays, empty). For the mail tab's buttons.
bool OpenMailComposerTab(TTabContentsPanel& aFrom, int32_t aAction, int32_t aMessageID);
