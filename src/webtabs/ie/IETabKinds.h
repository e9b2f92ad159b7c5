#pragma once

// Makes the third engine's tab the panel of its page kinds (ordinary and private), so that the
// shell opens it without including this library. Called once at start-up, before the first tab.
void RegisterIETabKinds();
