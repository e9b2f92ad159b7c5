#pragma once

#include "webtabs/lookup/LookupPanel.h"

// The WHOIS tab (page type 5): who holds a domain, asked of the registry's WHOIS server, or of
// the server an opened address names; the hub follows the registry's referral.
class TWhoIsPanel final : public TLookupPanel {
    Q_OBJECT

public:
    // The registry of the generic top-level domains.
    static constexpr const char* DefaultServer = "whois.verisign-grs.com";

    using TLookupPanel::TLookupPanel;

    void UpdateTranslation() override;

protected:
    [[nodiscard]] QString Scheme() const override { return QStringLiteral("whois"); }
    [[nodiscard]] QString Server() const override { return FServer; }
    void SetServer(const QString& aServer) override { FServer = aServer; }
    [[nodiscard]] int32_t ErrorTextNumber() const override { return 407; }
    void CreateBarControls(QWidget* /*aBar*/) override {}
    void LayoutBar() override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;

private:
    QString FServer = QString::fromLatin1(DefaultServer);
};
