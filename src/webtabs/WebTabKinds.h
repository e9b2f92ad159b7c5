#pragma once

// Makes the Chromium tab the panel of the web page kinds (ordinary and private), so that the shell
// opens it without including this library. Called once at start-up, before the first tab.
void RegisterWebTabKinds();
