/*
 * Keeps the editor's address in the tab itself, so URI answers under the lock without touching the
 * panel.
 */
#include "shell/MsgEditorTabPage.h"

#include "platform/base/SwallowedError.h"
#include "shell/PageContents.h"
#include "shell/ShellLog.h"

QString TMsgEditorTabPage::URI() const {
    const std::lock_guard lock(FURICS);
    return FURI;
}

void TMsgEditorTabPage::SetURI(const QString& aValue) {
    const std::lock_guard lock(FURICS);
    FURI = aValue;
    // The lock is still held here and is not recursive, so the panel must not call URI or SetURI
    // of this tab from its own SetURI.
    if (TPageContents* contents = Contents())
        contents->SetURI(aValue);
}

bool TMsgEditorTabPage::SetMailToURI(const QString& aURI) {
    TPageContents* contents = Contents();
    return contents != nullptr && contents->SetMailToURI(aURI);
}
