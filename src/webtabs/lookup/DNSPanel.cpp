#include "webtabs/lookup/DNSPanel.h"

#include <QComboBox>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

QStringList TDNSPanel::NameServersOf(const QString& aResolvConf) {
    QStringList servers;
    for (const QString& line : aResolvConf.split(u'\n')) {
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 2 || words.front() != QStringLiteral("nameserver"))
            continue;
        const QHostAddress address(words.at(1));
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !servers.contains(address.toString()))
            servers.append(address.toString());
    }
    return servers;
}

void TDNSPanel::CreateBarControls(QWidget* aBar) {
    FServerLbl = new QLabel(Text(90), aBar);
    FServerCb = new QComboBox(aBar);
    FServerCb->setObjectName(QStringLiteral("ServerCb"));
    FServerCb->setEditable(true);
    QFile conf(QStringLiteral("/etc/resolv.conf"));
    FDNSServers = conf.open(QIODevice::ReadOnly) ? NameServersOf(QString::fromLocal8Bit(conf.readAll()))
                                                 : QStringList();
    FServerCb->addItems(FDNSServers);
    FServerCb->addItem(QString::fromLatin1(PublicResolver));
    FServerCb->setCurrentIndex(0);
    setTabOrder(DomainEdit(), FServerCb);
}

void TDNSPanel::LayoutBar() {
    QWidget* bar = Bar();
    if (bar == nullptr || FServerCb == nullptr || FServerLbl == nullptr || DomainLabel() == nullptr ||
        DomainEdit() == nullptr || QueryButton() == nullptr)
        return;
    FServerCb->setGeometry(bar->width() - Scaled(3) - Scaled(120), Scaled(3), Scaled(120),
                           bar->height() - Scaled(6));
    FServerLbl->adjustSize();
    FServerLbl->move(FServerCb->x() - Scaled(3) - FServerLbl->width(), Scaled(6));
    QueryButton()->setGeometry(FServerLbl->x() - Scaled(3) - Scaled(23), Scaled(2), Scaled(23), Scaled(22));
    DomainLabel()->adjustSize();
    DomainLabel()->move(Scaled(6), Scaled(6));
    const int left = DomainLabel()->geometry().right() + 1 + Scaled(3);
    DomainEdit()->setGeometry(left, Scaled(3), std::max(QueryButton()->x() - Scaled(3) - left, 1),
                              bar->height() - Scaled(6));
}

QString TDNSPanel::Server() const {
    return FServerCb != nullptr ? FServerCb->currentText() : QString();
}

void TDNSPanel::SetServer(const QString& aServer) {
    if (FServerCb != nullptr)
        FServerCb->setEditText(aServer);
}
