/*
 * Forwards the domain and the lookup to the tab's panel, which holds the domain; without a panel
 * Domain is empty and the other calls do nothing.
 */
#include "shell/LookupTabPage.h"

#include "platform/base/SwallowedError.h"
#include "shell/PageContents.h"
#include "shell/ShellLog.h"

QString TLookupTabPage::Domain() const {
    if (const TPageContents* contents = Contents())
        return contents->Domain();
    return {};
}

void TLookupTabPage::SetDomain(const QString& aValue) {
    if (TPageContents* contents = Contents())
        contents->SetDomain(aValue);
}

void TLookupTabPage::QueryDomain() {
    if (TPageContents* contents = Contents())
        contents->QueryDomain();
}
