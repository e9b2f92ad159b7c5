/*
 * Passes the text of a hub request's answer to the panel's sink, or drops it when the sink is
 * empty.
 */
#include "shell/WebPanelResourceOwner.h"

#include <utility>

TWebPanelResourceOwner::TWebPanelResourceOwner(plat::HWND aHandle, TTextSink aSink)
    : FHandle(aHandle), FSink(std::move(aSink)) {}

bool TWebPanelResourceOwner::IsOwnerClass(TOwnerClass aClass) const {
    return aClass == TOwnerClass::TabContentsPanel;
}

void TWebPanelResourceOwner::SetResponseText(const QString& aResponseText) {
    if (FSink)
        FSink(aResponseText);
}
