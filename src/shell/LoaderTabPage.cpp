/*
 * Passes start-up progress and text on to the tab's panel. The panel is asked for at each call,
 * and without one the value is dropped, not kept for later.
 */
#include "shell/LoaderTabPage.h"

#include "platform/base/SwallowedError.h"
#include "shell/PageContents.h"
#include "shell/PageKinds.h"
#include "shell/ShellLog.h"

TLoaderTabPage::TLoaderTabPage(QWidget* aParent) : TBrowserTabPage(PageType::Loader, aParent) {
    setObjectName(QStringLiteral("Corvalune"));
}

void TLoaderTabPage::UpdateProgressBar(int32_t aValue) {
    if (TPageContents* contents = Contents())
        contents->UpdateProgressBar(aValue);
}

void TLoaderTabPage::ShowLoaderText(const QString& aText) {
    if (TPageContents* contents = Contents())
        contents->ShowLoaderText(aText);
}
