#pragma once

// Makes the own-engine tab the panel of page type 1, so that the shell opens it without including
// this library. Called once at start-up, before the first tab.
void RegisterOwnTabKinds();
