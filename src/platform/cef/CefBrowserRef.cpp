/*
 * Passes browser calls on to a Qt WebEngine page through the weak pointer FPage. Navigation goes
 * through the page's web actions and state is read from the page or its history, so loading and
 * history changes take effect after the call, in the page's own time. Only the identifier and the
 * popup mark are kept here, and GetHost leads to the host side of the same page.
 */
#include "platform/cef/CefBrowserRef.h"

#include <QWebEngineHistory>

#include "platform/cef/CefBrowserHostRef.h"
#include "platform/cef/CefWebPage.h"

namespace plat {

// Both values are copied now because they must still be answered after the page has gone; without
// a page they are 0 and false.
TCefBrowserRef::TCefBrowserRef(TCefWebPage* aPage)
    : FPage(aPage), FIdentifier(aPage != nullptr ? aPage->Identifier() : 0),
      FPopup(aPage != nullptr && aPage->IsPopup()) {}

// The host gets its own weak pointer to the page, so it may outlive this object.
ICefBrowserHost TCefBrowserRef::GetHost() const {
    if (FPage == nullptr)
        return nullptr;
    return std::make_shared<TCefBrowserHostRef>(FPage.data());
}

bool TCefBrowserRef::CanGoBack() const {
    return FPage != nullptr && FPage->history()->canGoBack();
}

void TCefBrowserRef::GoBack() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::Back);
}

bool TCefBrowserRef::CanGoForward() const {
    return FPage != nullptr && FPage->history()->canGoForward();
}

void TCefBrowserRef::GoForward() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::Forward);
}

bool TCefBrowserRef::IsLoading() const {
    return FPage != nullptr && FPage->isLoading();
}

void TCefBrowserRef::Reload() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::Reload);
}

void TCefBrowserRef::ReloadIgnoreCache() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

void TCefBrowserRef::StopLoad() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::Stop);
}

bool TCefBrowserRef::IsSame(const ICefBrowser& aThat) const {
    // Identifiers are compared, not pointers, since several of these objects can stand for one
    // browser.
    return aThat != nullptr && aThat->FIdentifier == FIdentifier;
}

bool TCefBrowserRef::HasDocument() const {
    // An empty address means that nothing has been loaded yet.
    return FPage != nullptr && !FPage->url().isEmpty();
}

uint32_t TCefBrowserRef::GetFrameCount() const {
    return FPage != nullptr ? 1 : 0;
}

TCefWebPage* TCefBrowserRef::Page() const {
    return FPage.data();
}

QString TCefBrowserRef::GetUrl() const {
    return FPage != nullptr ? FPage->url().toString(QUrl::FullyEncoded) : QString();
}

} // namespace plat
