#include "webtabs/own/OwnTabKinds.h"

#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"
#include "webtabs/own/HTTPPanel.h"

void RegisterOwnTabKinds() {
    TPageKindRegistry::Global().Register(PageType::HTTP,
                                         [](QWidget* aParent) { return new THTTPPanel(aParent); });
}
