#pragma once

// Registers the media player tab with the table of page kinds.
void RegisterMediaTabKinds();
