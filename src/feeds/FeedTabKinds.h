#pragma once

// Registers the feeds tab's panel for its page type; once, at start-up.
void RegisterFeedTabKinds();
