#pragma once

// Registers the message viewer tab with the page kind registry.
void RegisterMailViewTabKinds();
