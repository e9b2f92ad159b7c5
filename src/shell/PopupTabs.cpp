/*
 * Finds the TPopupTabs interface by run-time type, first on the object itself, then on its direct
 * children in order.
 */
#include "shell/PopupTabs.h"

#include <QObject>

TPopupTabs* TPopupTabs::Of(const QObject* aOwner) {
    if (aOwner == nullptr)
        return nullptr;
    if (auto* tabs = dynamic_cast<TPopupTabs*>(const_cast<QObject*>(aOwner)))
        return tabs;
    for (QObject* child : aOwner->children()) {
        if (auto* tabs = dynamic_cast<TPopupTabs*>(child))
            return tabs;
    }
    return nullptr;
}
