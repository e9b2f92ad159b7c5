/*
 * Keeps a web tab's page type, private flag and contents panel in step and passes addresses to the
 * engine behind it. Both flags live in the page, so they can be set while there is no panel;
 * SetUpPanel hands them over once one exists. RequestNewTabs_Web asks for delayed tabs only from
 * an IE page, then starts their loads together.
 */
#include "shell/WebTabPage.h"

#include "platform/base/SwallowedError.h"
#include "shell/BrowserTabBody.h"
#include "shell/PageContents.h"
#include "shell/PageKinds.h"
#include "shell/ShellLog.h"

TWebTabPage::TWebTabPage(int32_t aPageType, QWidget* aParent) : TBrowserTabPage(aPageType, aParent) {
    FPrivateMode = IsPrivatePageType(aPageType);
}

bool TWebTabPage::IsIE() const {
    return PageType() == PageType::HTTPIE || PageType() == PageType::HTTPIEPrivate;
}

bool TWebTabPage::IsCEF() const {
    return PageType() == PageType::HTTPCEF || PageType() == PageType::HTTPCEFPrivate;
}

void TWebTabPage::SetPrivateMode(bool aValue) {
    FPrivateMode = aValue;
    // A page of the own engine matches neither branch: it stores the flag and keeps its type.
    if (IsIE())
        SetPageTypeValue(aValue ? PageType::HTTPIEPrivate : PageType::HTTPIE);
    else if (IsCEF())
        SetPageTypeValue(aValue ? PageType::HTTPCEFPrivate : PageType::HTTPCEF);
    if (TPageContents* contents = Contents(); contents != nullptr && IsCEF())
        contents->SetPrivateMode(aValue);
}

void TWebTabPage::SetVisibleButtons(bool aValue) {
    FVisibleButtons = aValue;
    if (TPageContents* contents = Contents())
        contents->SetVisibleButtons(aValue);
}

bool TWebTabPage::CanShowDevTools() const {
    return IsCEF();
}

void TWebTabPage::SetUpPanel() {
    TPageContents* contents = Contents();
    if (contents == nullptr)
        return;
    contents->SetVisibleButtons(FVisibleButtons);
    // An IE panel learns the flag here only, since SetPrivateMode tells a Chromium panel alone.
    if (PageType() != PageType::HTTP)
        contents->SetPrivateMode(FPrivateMode);
}

bool TWebTabPage::OpenURI(const QString& aURI) {
    return IsIE() && TBrowserTabPage::OpenURI(aURI);
}

bool TWebTabPage::OpenURI(int32_t aPageID, const QString& aURI, const QString& aReferer, bool aBkgTab,
                          bool aDelayed) {
    TPageContents* contents = Contents();
    return contents != nullptr && contents->OpenWebURI(aPageID, aURI, aReferer, aBkgTab, aDelayed);
}

void TWebTabPage::OpenDelayedURI() {
    if (!IsIE())
        return;
    if (TPageContents* contents = Contents())
        contents->OpenDelayedURI();
}

void TWebTabPage::RequestNewTabs_Web(int32_t aPageType, const QStringList* aURIs) {
    TBrowserTabBody* body = BrowserTabBody();
    if (aURIs == nullptr || body == nullptr)
        return;
    // The IE engine starts its tabs together once all exist; the others start each at once.
    const bool delayed = IsIE();
    // The delay follows this page's type, not aPageType. Results are dropped, so one refused tab
    // does not stop the rest.
    for (const QString& address : *aURIs)
        static_cast<void>(RequestNewTab_Web(aPageType, address, QString(), QString(), true, false, delayed));
    if (delayed) {
        body->RefreshTabs();
        body->OpenAllDelayedURIs();
    }
}
