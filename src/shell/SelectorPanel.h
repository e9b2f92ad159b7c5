#pragma once

#include <array>
#include <cstdint>

#include "shell/TabContentsPanel.h"

class QToolButton;

// The contents of the new-tab chooser: ten large buttons, one per kind of tab, in two columns
// centred in the tab. A left click replaces the chooser by a new tab of the button's kind; the button
// of a kind no library provides is disabled and says that it is not available.
class TSelectorPanel : public TTabContentsPanel {
    Q_OBJECT

public:
    static constexpr int32_t ButtonCount = 10;
    // The page type of the chooser's own tab.
    static constexpr int32_t SelectorPageType = 17;

    explicit TSelectorPanel(QWidget* aParent = nullptr);

    [[nodiscard]] QString GetTabCaption(int32_t aPageID) const;
    void UpdateTranslation() override;
    void SetFocusedComponent() override;

    // In creation order: web, e-mail, news, feeds, Telnet, media player, chat, FTP, WHOIS, DNS.
    [[nodiscard]] QToolButton* Button(int32_t aIndex) const;
    // The page type a button opens.
    [[nodiscard]] int32_t ButtonPageType(int32_t aIndex) const;
    [[nodiscard]] QWidget* ButtonBlock() const { return FButtonPnl; }

protected:
    void CreateObjects() override;
    // Each button's icon from the icon library, on the button face.
    void LoadImages() override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;

private:
    void UpdateAvailability();
    void OpenKind(int32_t aPageType);
    void CentreBlock();

    QWidget* FButtonPnl = nullptr;
    std::array<QToolButton*, ButtonCount> FButtons {};
};
