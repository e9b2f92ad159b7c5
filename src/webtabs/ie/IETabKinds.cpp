#include "webtabs/ie/IETabKinds.h"

#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"
#include "webtabs/ie/HTTPIEPanel.h"

void RegisterIETabKinds() {
    auto& registry = TPageKindRegistry::Global();
    registry.Register(PageType::HTTPIE, [](QWidget* aParent) { return new THTTPIEPanel(aParent); });
    registry.Register(PageType::HTTPIEPrivate, [](QWidget* aParent) {
        // The page's profile is chosen when it is made, so the mode comes first.
        auto* panel = new THTTPIEPanel(aParent);
        panel->SetPrivateMode(true);
        return panel;
    });
}
