#include "ftp/telnet/TelnetTabKinds.h"

#include "ftp/telnet/TelnetPanel.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

void RegisterTelnetTabKinds() {
    TPageKindRegistry::Global().Register(PageType::Telnet,
                                         [](QWidget* aParent) { return new TTelnetPanel(aParent); });
}
