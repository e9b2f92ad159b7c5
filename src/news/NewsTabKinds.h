#pragma once

// Registers the news tab's panel with the page-kind registry.
void RegisterNewsTabKinds();
