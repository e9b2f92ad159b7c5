#include "shell/LookupTabPage.h"

#include "platform/base/SwallowedError.h"
#include "shell/PageContents.h"
#include "shell/ShellLog.h"

QString TLookupTabPage::Domain() const {
    try {
        if (const TPageContents* contents = Contents())
            return contents->Domain();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    return {};
}

void TLookupTabPage::SetDomain(const QString& aValue) {
    try {
        if (TPageContents* contents = Contents())
            contents->SetDomain(aValue);
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
}

void TLookupTabPage::QueryDomain() {
    try {
        if (TPageContents* contents = Contents())
            contents->QueryDomain();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
}
