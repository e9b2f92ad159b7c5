#include "news/NewsTabKinds.h"

#include "news/NNTPPanel.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

void RegisterNewsTabKinds() {
    TPageKindRegistry::Global().Register(PageType::NNTP,
                                         [](QWidget* aParent) { return new TNNTPPanel(aParent); });
}
