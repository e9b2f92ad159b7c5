/*
 * Turns a page type number into a newly allocated page, trying the tests in a fixed order: known
 * kind, web kind, then the kinds with a page class of their own. A known kind that matches none of
 * these gets a plain TBrowserTabPage.
 */
#include "shell/PageFactory.h"

#include "shell/BrowserTabPage.h"
#include "shell/LoaderTabPage.h"
#include "shell/LookupTabPage.h"
#include "shell/MsgEditorTabPage.h"
#include "shell/PageKinds.h"
#include "shell/TextTabPage.h"
#include "shell/WebTabPage.h"

TBrowserTabPage* NewPageOfType(int32_t aPageType, QWidget* aParent) {
    // Has to come first: the default case below would otherwise build a page for a number such as
    // 255.
    if (PageKindOf(aPageType) == nullptr)
        return nullptr;
    if (IsWebPageType(aPageType))
        return new TWebTabPage(aPageType, aParent);
    switch (aPageType) {
    case PageType::Whois:
    case PageType::DNS:
        return new TLookupTabPage(aPageType, aParent);
    case PageType::NNTPMsgEditor:
    case PageType::EmailMsgEditor:
        return new TMsgEditorTabPage(aPageType, aParent);
    case PageType::Text:
        return new TTextTabPage(aParent);
    case PageType::Loader:
        return new TLoaderTabPage(aParent);
    default:
        return new TBrowserTabPage(aPageType, aParent);
    }
}
