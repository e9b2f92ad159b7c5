#include "shell/LoaderTabPage.h"

#include "platform/base/SwallowedError.h"
#include "shell/PageContents.h"
#include "shell/PageKinds.h"
#include "shell/ShellLog.h"

TLoaderTabPage::TLoaderTabPage(QWidget* aParent) : TBrowserTabPage(PageType::Loader, aParent) {
    setObjectName(QStringLiteral("Corvalune"));
}

void TLoaderTabPage::UpdateProgressBar(int32_t aValue) {
    try {
        if (TPageContents* contents = Contents())
            contents->UpdateProgressBar(aValue);
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
}

void TLoaderTabPage::ShowLoaderText(const QString& aText) {
    try {
        if (TPageContents* contents = Contents())
            contents->ShowLoaderText(aText);
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
}
