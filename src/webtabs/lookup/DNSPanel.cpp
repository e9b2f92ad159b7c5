/*
 * Adds a choice of name server to the lookup bar: an editable box, filled from the hub's list,
 * whose current text is the server. Layout and the access to that text first check that the
 * controls exist, so they do nothing, or give an empty text, without them.
 */
#include "webtabs/lookup/DNSPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "broker/hub/DownloadManager.h"

void TDNSPanel::CreateBarControls(QWidget* aBar) {
    FServerLbl = new QLabel(Text(90), aBar);
    FServerCb = new QComboBox(aBar);
    FServerCb->setObjectName(QStringLiteral("ServerCb"));
    FServerCb->setEditable(true);
    // The machine's servers as the hub read them at start, then the public resolver.
    if (const auto* hub = dynamic_cast<const TDownloadManager*>(DownloadManager());
        hub == nullptr || !hub->CopyDNSServers(FDNSServers))
        FDNSServers.clear();
    // Added only when the list lacks it, so it does not appear twice and index 0 is valid even
    // without a hub.
    const QString publicResolver = QString::fromLatin1(TDownloadManager::PublicDNSResolver);
    if (!FDNSServers.contains(publicResolver))
        FDNSServers.append(publicResolver);
    FServerCb->addItems(FDNSServers);
    FServerCb->setCurrentIndex(0);
    setTabOrder(DomainEdit(), FServerCb);
}

void TDNSPanel::LayoutBar() {
    QWidget* bar = Bar();
    if (bar == nullptr || FServerCb == nullptr || FServerLbl == nullptr || DomainLabel() == nullptr ||
        DomainEdit() == nullptr || QueryButton() == nullptr)
        return;
    // Placed from right to left, each control measured from the one before; the domain box takes
    // the rest.
    FServerCb->setGeometry(bar->width() - Scaled(3) - Scaled(120), Scaled(3), Scaled(120),
                           bar->height() - Scaled(6));
    FServerLbl->adjustSize();
    FServerLbl->move(FServerCb->x() - Scaled(3) - FServerLbl->width(), Scaled(6));
    QueryButton()->setGeometry(FServerLbl->x() - Scaled(3) - Scaled(23), Scaled(2), Scaled(23), Scaled(22));
    DomainLabel()->adjustSize();
    DomainLabel()->move(Scaled(6), Scaled(6));
    // right() is the last pixel inside the label, hence the + 1.
    const int left = DomainLabel()->geometry().right() + 1 + Scaled(3);
    // At least 1 wide, even when the bar is too narrow for its fixed parts.
    DomainEdit()->setGeometry(left, Scaled(3), std::max(QueryButton()->x() - Scaled(3) - left, 1),
                              bar->height() - Scaled(6));
}

QString TDNSPanel::Server() const {
    return FServerCb != nullptr ? FServerCb->currentText() : QString();
}

void TDNSPanel::SetServer(const QString& aServer) {
    // Sets the text alone, so a server outside the list is possible.
    if (FServerCb != nullptr)
        FServerCb->setEditText(aServer);
}
