#pragma once

// Registers the mail tab's panel with the page-kind registry.
void RegisterMailTabKinds();
