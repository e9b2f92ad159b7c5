#pragma once

#include <cstdint>

#include <QString>

#include "shell/BrowserTabPage.h"

// A WHOIS (type 5) or DNS (type 6) tab: the domain it looks up reaches its panel. Such a tab is
// saved without an address, and opening an address on it does nothing.
class TLookupTabPage : public TBrowserTabPage {
    Q_OBJECT

public:
    using TBrowserTabPage::TBrowserTabPage;

    [[nodiscard]] QString Domain() const;
    void SetDomain(const QString& aValue);
    void QueryDomain();
};
