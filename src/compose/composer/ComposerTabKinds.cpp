#include "compose/composer/ComposerTabKinds.h"

#include "compose/composer/EmailMsgEditorPanel.h"
#include "compose/composer/ReplyBuilder.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

void RegisterComposerTabKinds() {
    TPageKindRegistry::Global().Register(PageType::EmailMsgEditor,
                                         [](QWidget* aParent) { return new TEmailMsgEditorPanel(aParent); });
}

bool OpenMailComposerTab(TTabContentsPanel& aFrom, int32_t aAction, int32_t aMessageID) {
    int32_t id = -1;
    int32_t index = -1;
    TBrowserTabBody* body = nullptr;
    for (QWidget* w = aFrom.parentWidget(); w != nullptr && body == nullptr; w = w->parentWidget())
        body = qobject_cast<TBrowserTabBody*>(w);
    if (body == nullptr || !aFrom.OpenNewTab(id, index, true, PageType::EmailMsgEditor))
        return false;
    auto* page = qobject_cast<TBrowserTabPage*>(body->PageOfID(id));
    auto* composer = page != nullptr ? qobject_cast<TEmailMsgEditorPanel*>(page->Panel()) : nullptr;
    if (composer == nullptr)
        return false;
    return aMessageID <= 0 || composer->OpenFromStoredMessage(aAction, aMessageID);
}
