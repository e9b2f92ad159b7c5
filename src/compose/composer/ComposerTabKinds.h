#pragma once

#include <cstdint>

class QString;
class TArticle;
class TTabContentsPanel;

// Registers the mail and news composers' panels for their page types.
void RegisterComposerTabKinds();

// Opens a mail composer in a new tab of aFrom's window: a new message (ComposeAction::New) from the
// account aAccountID (the default account when it is unknown), or an edit of the stored draft (a
// template or sent message opens as a new copy), a reply, a reply to all or a forward of the stored
// message aMessageID, from the account that holds it. False when no tab opened or the message could
// not be read (the tab then stays, empty). For the mail tab's buttons.
bool OpenMailComposerTab(TTabContentsPanel& aFrom, int32_t aAccountID, int32_t aAction, int32_t aMessageID);

// Opens a news composer in a new tab of aFrom's window for the group of aAddress
// ("nntp://host[:port]/group"): a new article without aArticle, else a reply to it (ComposeAction::
// Reply) or an edit of it as the stored draft aArticleID (ComposeAction::Edit). For the news tab.
bool OpenNewsComposerTab(TTabContentsPanel& aFrom, const QString& aAddress, int32_t aAction,
                         const TArticle* aArticle, int32_t aArticleID);
