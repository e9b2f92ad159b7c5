#pragma once

// Makes the Telnet tab the panel of page type 7, so that the shell opens it, and telnet addresses
// reach it, without including this library. Called once at start-up, before the first tab.
void RegisterTelnetTabKinds();
