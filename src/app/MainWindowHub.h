#pragma once

// What the main window core asks of the hub about the main window. The hub proper belongs to the
// download manager; until it joins the program this one takes every size.
class TMainWindowHub {
public:
    [[nodiscard]] bool MainFormCanResize(int aNewWidth, int aNewHeight) const;
};
