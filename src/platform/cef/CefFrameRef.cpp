/*
 * Turns calls on a browser's main frame into actions, loads and scripts of its web page. The page
 * is held through a QPointer, which Qt clears when the page is destroyed, so methods that use the
 * page directly test it first and otherwise do nothing or answer an empty value. Deletion, Eval
 * and the DOM visit go through TCefPageScript instead, which gets the pointer as it stands.
 */
#include "platform/cef/CefFrameRef.h"

#include <QUrl>
#include <QWebEngineView>

#include "platform/cef/CefBrowserRef.h"
#include "platform/cef/CefPageScript.h"
#include "platform/cef/CefWebPage.h"

namespace plat {

// The identifier is copied here, so GetIdentifier still answers it after the page is destroyed; a
// null page gives 0.
TCefFrameRef::TCefFrameRef(TCefWebPage* aPage)
    : FPage(aPage), FIdentifier(aPage != nullptr ? aPage->Identifier() : 0) {}

ICefFrame TCefFrameRef::MainOf(const ICefBrowser& aBrowser) {
    return aBrowser != nullptr ? std::make_shared<TCefFrameRef>(aBrowser->Page()) : nullptr;
}

// Focus belongs to the view, not the page, so the view is looked up at each call; a page shown in
// no view counts as not focused.
bool TCefFrameRef::IsFocused() const {
    const QWebEngineView* view = FPage != nullptr ? QWebEngineView::forPage(FPage) : nullptr;
    return view != nullptr && view->hasFocus();
}

QString TCefFrameRef::GetUrl() const {
    return FPage != nullptr ? FPage->url().toString() : QString();
}

void TCefFrameRef::Undo() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::Undo);
}

void TCefFrameRef::Redo() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::Redo);
}

void TCefFrameRef::Cut() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::Cut);
}

void TCefFrameRef::Copy() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::Copy);
}

void TCefFrameRef::Paste() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::Paste);
}

void TCefFrameRef::Del() {
    // Qt has no delete action; the editing command does what the key would.
    TCefPageScript::Run(FPage, QStringLiteral("function () { document.execCommand('delete'); }"));
}

void TCefFrameRef::SelectAll() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::SelectAll);
}

void TCefFrameRef::ViewSource() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::ViewSource);
}

// An empty function is dropped here, so the page never gets a callback it cannot call.
void TCefFrameRef::GetSource(const std::function<void(const QString&)>& aVisit) {
    if (FPage != nullptr && aVisit)
        FPage->toHtml(aVisit);
}

void TCefFrameRef::GetText(const std::function<void(const QString&)>& aVisit) {
    if (FPage != nullptr && aVisit)
        FPage->toPlainText(aVisit);
}

void TCefFrameRef::LoadUrl(const QString& aUrl) {
    if (FPage != nullptr)
        FPage->load(QUrl(aUrl));
}

void TCefFrameRef::ExecuteJavaScript(const QString& aCode) {
    if (FPage != nullptr)
        FPage->runJavaScript(aCode);
}

void TCefFrameRef::Eval(const QString& aFunction, const QJsonArray& aArguments,
                        const std::function<void(const QVariant&)>& aResult) {
    TCefPageScript::Run(FPage, aFunction, aArguments, aResult);
}

void TCefFrameRef::VisitDom(const std::function<void(const TCefDomDocument&)>& aVisit) {
    if (!aVisit)
        return;
    // The lambda keeps its own copy of aVisit, because the answer comes after this method has
    // returned and a reference would dangle by then.
    TCefPageScript::Run(FPage, TCefDomDocument::VisitFunction(), {}, [aVisit](const QVariant& aValue) {
        if (const std::optional<TCefDomDocument> document = TCefDomDocument::FromScriptValue(aValue))
            aVisit(*document);
    });
}

} // namespace plat
