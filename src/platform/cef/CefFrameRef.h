#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QJsonArray>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "platform/cef/ChromiumEvents.h"
#include "platform/cef/CefDomDocument.h"

namespace plat {

class TCefWebPage;

// The main frame of a browser: Qt WebEngine 6.4 reaches a page's sub-frames from no object, so
// this is the only frame there is. Like the browser it asks the page at each call and answers
// false, nothing or empty once the page has gone; results of the page arrive later, on the GUI
// thread, and never once the page has gone. GUI thread only.
class TCefFrameRef {
public:
    explicit TCefFrameRef(TCefWebPage* aPage);
    // The main frame of aBrowser; null for a null browser.
    [[nodiscard]] static ICefFrame MainOf(const ICefBrowser& aBrowser);

    [[nodiscard]] bool IsValid() const { return FPage != nullptr; }
    [[nodiscard]] bool IsMain() const { return true; }
    [[nodiscard]] bool IsFocused() const;
    // The main frame has no name.
    [[nodiscard]] QString GetName() const { return {}; }
    // The browser's identifier, which names its main frame too.
    [[nodiscard]] int64_t GetIdentifier() const { return FIdentifier; }
    [[nodiscard]] QString GetUrl() const;

    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void Del();
    void SelectAll();
    void ViewSource();
    void GetSource(const std::function<void(const QString&)>& aVisit);
    void GetText(const std::function<void(const QString&)>& aVisit);
    void LoadUrl(const QString& aUrl);

    // Runs aCode as one of the page's own scripts, in the page's world.
    void ExecuteJavaScript(const QString& aCode);
    // Calls aFunction with aArguments in the layer's own world (TCefPageScript); aResult gets the
    // answer.
    void Eval(const QString& aFunction, const QJsonArray& aArguments,
              const std::function<void(const QVariant&)>& aResult);
    // aVisit gets a copy of the document; nothing arrives when it could not be read.
    void VisitDom(const std::function<void(const TCefDomDocument&)>& aVisit);

private:
    QPointer<TCefWebPage> FPage;
    int64_t FIdentifier;
};

} // namespace plat
