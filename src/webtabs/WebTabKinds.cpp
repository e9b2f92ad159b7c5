#include "webtabs/WebTabKinds.h"

#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"
#include "webtabs/HTTPCEFPanel.h"

void RegisterWebTabKinds() {
    auto& registry = TPageKindRegistry::Global();
    registry.Register(PageType::HTTPCEF, [](QWidget* aParent) { return new THTTPCEFPanel(aParent); });
    registry.Register(PageType::HTTPCEFPrivate, [](QWidget* aParent) {
        // The browser's context is chosen when it is made, so the mode comes first.
        auto* panel = new THTTPCEFPanel(aParent);
        panel->SetPrivateMode(true);
        return panel;
    });
}
