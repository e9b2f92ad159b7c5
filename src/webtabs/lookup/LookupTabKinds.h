#pragma once

// Makes the WHOIS and DNS tabs the panels of page types 5 and 6, so that the shell opens them
// without including this library. Called once at start-up, before the first tab.
void RegisterLookupTabKinds();
