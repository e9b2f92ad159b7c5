#pragma once

// Registers the feeds tab's panel for its page type and the program's feed subscriber, which the
// web tabs use for the feeds their pages announce; once, at start-up.
void RegisterFeedTabKinds();
