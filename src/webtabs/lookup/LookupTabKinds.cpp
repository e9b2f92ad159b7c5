/*
 * Registers a factory for each of the two lookup page types; the registry calls it with the parent
 * widget that the new panel gets.
 */
#include "webtabs/lookup/LookupTabKinds.h"

#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"
#include "webtabs/lookup/DNSPanel.h"
#include "webtabs/lookup/WhoIsPanel.h"

void RegisterLookupTabKinds() {
    TPageKindRegistry::Global().Register(PageType::Whois,
                                         [](QWidget* aParent) { return new TWhoIsPanel(aParent); });
    TPageKindRegistry::Global().Register(PageType::DNS,
                                         [](QWidget* aParent) { return new TDNSPanel(aParent); });
}
