#pragma once

#include <cstdint>

#include <QStringList>

#include "shell/BrowserTabPage.h"

// A web tab on one of the three engines: the own HTML engine (type 1), IE (22, private 23) or
// Chromium (24, private 25). The private flag is set before the page is made and picks the private
// type; the panel learns it, and whether it shows its button bar, before its AfterCreation.
class TWebTabPage : public TBrowserTabPage {
    Q_OBJECT

public:
    TWebTabPage(int32_t aPageType, QWidget* aParent);

    [[nodiscard]] bool PrivateMode() const { return FPrivateMode; }
    // Turns an IE or Chromium page into its private or ordinary type; the Chromium panel follows.
    void SetPrivateMode(bool aValue);
    [[nodiscard]] bool VisibleButtons() const { return FVisibleButtons; }
    void SetVisibleButtons(bool aValue);
    [[nodiscard]] bool CanShowDevTools() const;
    [[nodiscard]] bool CanZoom() const { return CanShowDevTools(); }

    // The IE page opens an address it is handed; the others take it with a page ID only.
    [[nodiscard]] bool OpenURI(const QString& aURI) override;
    [[nodiscard]] bool OpenURI(int32_t aPageID, const QString& aURI, const QString& aReferer, bool aBkgTab,
                               bool aDelayed) override;
    // The IE panel loads the address it was handed delayed; the other engines hold none.
    void OpenDelayedURI();
    // A tab per address, each of aPageType; nothing for a null list.
    void RequestNewTabs_Web(int32_t aPageType, const QStringList* aURIs);

protected:
    void SetUpPanel() override;

private:
    [[nodiscard]] bool IsIE() const;
    [[nodiscard]] bool IsCEF() const;

    bool FVisibleButtons = true;
    bool FPrivateMode = false;
};
