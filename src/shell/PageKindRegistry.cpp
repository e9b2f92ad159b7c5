/*
 * Keeps a map from page type to panel factory, guarded by one mutex, and builds panels from it.
 * CreatePanel gets its factory through Factory, which returns a copy, so the lock is already
 * released when the factory runs.
 */
#include "shell/PageKindRegistry.h"

#include <utility>

#include "platform/base/SwallowedError.h"
#include "shell/PageKinds.h"
#include "shell/SelectorPanel.h"
#include "shell/ShellLog.h"
#include "shell/UnavailablePanel.h"

TPageKindRegistry::TPageKindRegistry() {
    // The shell's own kind: the new-tab chooser needs no other library.
    FFactories[PageType::Selector] = [](QWidget* aParent) { return new TSelectorPanel(aParent); };
}

TPageKindRegistry& TPageKindRegistry::Global() {
    static TPageKindRegistry registry;
    return registry;
}

void TPageKindRegistry::Register(int32_t aPageType, TPanelFactory aFactory) {
    const std::lock_guard lock(FLock);
    // An empty factory is erased, not stored, because IsRegistered looks only for the key and
    // would report it as registered.
    if (aFactory)
        FFactories[aPageType] = std::move(aFactory);
    else
        FFactories.erase(aPageType);
}

void TPageKindRegistry::Unregister(int32_t aPageType) {
    const std::lock_guard lock(FLock);
    FFactories.erase(aPageType);
}

bool TPageKindRegistry::IsRegistered(int32_t aPageType) const {
    const std::lock_guard lock(FLock);
    return FFactories.contains(aPageType);
}

TPageKindRegistry::TPanelFactory TPageKindRegistry::Factory(int32_t aPageType) const {
    const std::lock_guard lock(FLock);
    const auto found = FFactories.find(aPageType);
    return found != FFactories.end() ? found->second : TPanelFactory();
}

TTabContentsPanel* TPageKindRegistry::CreatePanel(int32_t aPageType, QWidget* aParent) const {
    // The mutex is not recursive; a factory that called back into the registry while it was held
    // would deadlock.
    const TPanelFactory factory = Factory(aPageType);
    if (factory)
        return factory(aParent);
    return new TUnavailablePanel(aPageType, aParent);
}
