#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

class QWidget;
class TTabContentsPanel;

// Where each kind of tab takes its contents panel from. The libraries of the tab kinds register a
// factory for their page types at start-up, so the shell never includes them; a kind nobody
// registered opens a plain panel that says it is not available yet. The shell's own new-tab chooser
// is registered from the start. Any thread registers; panels are made on the GUI thread.
class TPageKindRegistry {
public:
    TPageKindRegistry();

    // Makes the panel with aParent as its parent; nullptr when it could not.
    using TPanelFactory = std::function<TTabContentsPanel*(QWidget* aParent)>;

    // The program's registry.
    [[nodiscard]] static TPageKindRegistry& Global();

    // Replaces any factory of that page type; an empty factory removes it.
    void Register(int32_t aPageType, TPanelFactory aFactory);
    void Unregister(int32_t aPageType);
    [[nodiscard]] bool IsRegistered(int32_t aPageType) const;
    // The factory of that page type; empty when none is registered.
    [[nodiscard]] TPanelFactory Factory(int32_t aPageType) const;
    // The registered kind's panel, else the not-available panel; nullptr only when making it threw.
    [[nodiscard]] TTabContentsPanel* CreatePanel(int32_t aPageType, QWidget* aParent) const;

private:
    mutable std::mutex FLock;
    std::map<int32_t, TPanelFactory> FFactories;
};
