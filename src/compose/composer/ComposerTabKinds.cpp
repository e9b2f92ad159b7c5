/*
 * Connects the composers to the shell: registration gives the page registry a factory for each
 * composer's page type, and the two open functions create such a tab and fill its panel.
 * RegisterComposerTabKinds has to run before a composer tab is opened, as the tab's panel comes
 * from those factories.
 */
#include "compose/composer/ComposerTabKinds.h"

#include "compose/composer/EmailMsgEditorPanel.h"
#include "compose/composer/EngineHTMLToRTF.h"
#include "compose/composer/NNTPMsgEditorPanel.h"
#include "compose/composer/ReplyBuilder.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

void RegisterComposerTabKinds() {
    // Mail bodies come into the editors through the own engine.
    THTMLToRTF::Register(std::make_unique<TEngineHTMLToRTF>());
    TPageKindRegistry::Global().Register(PageType::EmailMsgEditor,
                                         [](QWidget* aParent) { return new TEmailMsgEditorPanel(aParent); });
    TPageKindRegistry::Global().Register(PageType::NNTPMsgEditor,
                                         [](QWidget* aParent) { return new TNNTPMsgEditorPanel(aParent); });
}

namespace {

// The panel of a new tab of aPageType beside aFrom's; nullptr when none opened.
template <typename TPanel> TPanel* OpenComposerTab(TTabContentsPanel& aFrom, int32_t aPageType) {
    int32_t id = -1;
    int32_t index = -1;
    TBrowserTabBody* body = nullptr;
    // The tab body is looked up among the ancestors first, so that no tab is opened when aFrom is
    // not inside one.
    for (QWidget* w = aFrom.parentWidget(); w != nullptr && body == nullptr; w = w->parentWidget())
        body = qobject_cast<TBrowserTabBody*>(w);
    if (body == nullptr || !aFrom.OpenNewTab(id, index, true, aPageType))
        return nullptr;
    auto* page = qobject_cast<TBrowserTabPage*>(body->PageOfID(id));
    return page != nullptr ? qobject_cast<TPanel*>(page->Panel()) : nullptr;
}

} // namespace

bool OpenMailComposerTab(TTabContentsPanel& aFrom, int32_t aAccountID, int32_t aAction, int32_t aMessageID) {
    auto* composer = OpenComposerTab<TEmailMsgEditorPanel>(aFrom, PageType::EmailMsgEditor);
    if (composer == nullptr)
        return false;
    composer->ChooseSender(aAccountID);
    // An id of 0 or less means a new message, and the chosen sender is then all that is set.
    return aMessageID <= 0 || composer->OpenFromStoredMessage(aAction, aMessageID);
}

bool OpenNewsComposerTab(TTabContentsPanel& aFrom, const QString& aAddress, int32_t aAction,
                         const TArticle* aArticle, int32_t aArticleID) {
    auto* composer = OpenComposerTab<TNNTPMsgEditorPanel>(aFrom, PageType::NNTPMsgEditor);
    if (composer == nullptr)
        return false;
    composer->SetURI(aAddress);
    // The group address is set before the article is opened; without an article the work ends
    // there.
    return aArticle == nullptr || composer->OpenFromArticle(aAction, *aArticle, aArticleID);
}
