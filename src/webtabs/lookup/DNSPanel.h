#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include "webtabs/lookup/LookupPanel.h"

// The DNS tab (page type 6): a domain's records, asked of the server chosen or typed in the bar's
// server box, which offers the machine's own DNS servers (as the hub read them) and one public
// resolver.
class TDNSPanel final : public TLookupPanel {
    Q_OBJECT

public:
    using TLookupPanel::TLookupPanel;

    [[nodiscard]] QComboBox* ServerBox() const { return FServerCb; }
    // The servers the box offers, the public resolver last.
    [[nodiscard]] const QStringList& DNSServers() const { return FDNSServers; }

protected:
    [[nodiscard]] QString Scheme() const override { return QStringLiteral("dns"); }
    [[nodiscard]] QString Server() const override;
    void SetServer(const QString& aServer) override;
    [[nodiscard]] int32_t ErrorTextNumber() const override { return 408; }
    void CreateBarControls(QWidget* aBar) override;
    void LayoutBar() override;

private:
    QStringList FDNSServers;
    QPointer<QLabel> FServerLbl;
    QPointer<QComboBox> FServerCb;
};
