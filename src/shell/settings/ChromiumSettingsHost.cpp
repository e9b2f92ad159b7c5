/*
 * Turns a change of proxy type into at most one call on the host, as TorSwitchFor decides from the
 * old and the new type.
 */
#include "shell/settings/ChromiumSettingsHost.h"

#include "shell/settings/CEFConfigConversions.h"

void ApplyProxyTypeChange(TChromiumSettingsHost& aHost, int32_t aOldType, int32_t aNewType) {
    switch (CEFConfigConversions::TorSwitchFor(aOldType, aNewType)) {
    case CEFConfigConversions::TTorSwitch::Start:
        aHost.StartTor();
        break;
    case CEFConfigConversions::TTorSwitch::Shutdown:
        aHost.ShutdownTor();
        break;
    case CEFConfigConversions::TTorSwitch::None:
        break;
    }
}
