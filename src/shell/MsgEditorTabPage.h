#pragma once

#include <cstdint>
#include <mutex>

#include <QString>

#include "shell/BrowserTabPage.h"

// A news article (type 9) or mail message (type 10) editor. It keeps the address it was opened for
// under a lock of its own, and its tab closes only when the panel agrees or the close is forced.
class TMsgEditorTabPage : public TBrowserTabPage {
    Q_OBJECT

public:
    using TBrowserTabPage::TBrowserTabPage;

    // Any thread.
    [[nodiscard]] QString URI() const override;
    void SetURI(const QString& aValue);
    [[nodiscard]] bool SetMailToURI(const QString& aURI);

private:
    mutable std::mutex FURICS;
    QString FURI;
};
