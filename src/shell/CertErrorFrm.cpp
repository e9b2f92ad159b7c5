#include "shell/CertErrorFrm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "broker/logins/CertificateDetails.h"
#include "core/ProcessHelpers.h"
#include "shell/CertificateViewFrm.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int FoldedHeight = 170;

QLabel* PlainLabel(QWidget* aParent, const char* aName) {
    auto* label = new QLabel(aParent);
    label->setObjectName(QLatin1String(aName));
    // Addresses and names come from the server: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

TCertErrorFrm::TCertErrorFrm(const TCEFCertErrorInfo& aInfo, QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint), FCertErrorInfo(aInfo) {
    // The browser's callback stays with the caller.
    FCertErrorInfo.CallBack.reset();
    setObjectName(QStringLiteral("CertErrorFrm"));
    CreateControls();
    // Folded until the user asks for the details.
    FDetailsPnl->hide();
    FDetailsPnl->setEnabled(false);
    setFixedSize(500, FoldedHeight);
}

void TCertErrorFrm::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("MainPnl"));
    auto* mainLayout = new QVBoxLayout(main);
    FMessage1Lbl = PlainLabel(main, "Message1Lbl");
    FURLLbl = PlainLabel(main, "URLLbl");
    FMessage2Lbl = PlainLabel(main, "Message2Lbl");
    mainLayout->addWidget(FMessage1Lbl);
    mainLayout->addWidget(FURLLbl);
    mainLayout->addWidget(FMessage2Lbl);
    layout->addWidget(main);

    FDetailsPnl = new QWidget(this);
    FDetailsPnl->setObjectName(QStringLiteral("DetailsPnl"));
    FDetailsPnl->setFixedHeight(DetailsHeight);
    auto* details = new QVBoxLayout(FDetailsPnl);
    FErrorsLbl = PlainLabel(FDetailsPnl, "ErrorsLbl");
    FErrorsLb = new QListWidget(FDetailsPnl);
    FErrorsLb->setObjectName(QStringLiteral("ErrorsLb"));
    FChainLbl = PlainLabel(FDetailsPnl, "ChainLbl");
    FChainTv = new QTreeWidget(FDetailsPnl);
    FChainTv->setObjectName(QStringLiteral("ChainTv"));
    FChainTv->header()->hide();
    connect(FChainTv, &QTreeWidget::itemDoubleClicked, this, [this] { ShowSelectedCertificate(); });
    FDetailsBtn = new QPushButton(FDetailsPnl);
    FDetailsBtn->setObjectName(QStringLiteral("DetailsBtn"));
    connect(FDetailsBtn, &QPushButton::clicked, this, [this] { ShowSelectedCertificate(); });
    details->addWidget(FErrorsLbl);
    details->addWidget(FErrorsLb);
    details->addWidget(FChainLbl);
    auto* chain = new QHBoxLayout();
    chain->addWidget(FChainTv, 1);
    chain->addWidget(FDetailsBtn, 0, Qt::AlignTop);
    details->addLayout(chain);
    layout->addWidget(FDetailsPnl);

    auto* buttons = new QHBoxLayout();
    FMoreBtn = new QPushButton(this);
    FMoreBtn->setObjectName(QStringLiteral("MoreBtn"));
    connect(FMoreBtn, &QPushButton::clicked, this, &TCertErrorFrm::MoreBtnClick);
    FOkBtn = new QPushButton(this);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    connect(FOkBtn, &QPushButton::clicked, this, &QDialog::accept);
    FCancelBtn = new QPushButton(this);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    FCancelBtn->setDefault(true);
    connect(FCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(FMoreBtn);
    buttons->addStretch(1);
    buttons->addWidget(FOkBtn);
    buttons->addWidget(FCancelBtn);
    layout->addLayout(buttons);
}

void TCertErrorFrm::UpdateTranslation() {
    setWindowTitle(DialogText(1429, "Certificate security error"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    FMessage1Lbl->setText(DialogText(1427, "There is a problem with the certificate of this website :"));
    FMessage2Lbl->setText(DialogText(1428, "Do you want to continue?"));
    FMoreBtn->setText(DialogText(1449, "More details"));
    FErrorsLbl->setText(DialogText(1447, "Errors"));
    FChainLbl->setText(DialogText(1450, "Certificate chain"));
    FDetailsBtn->setText(DialogText(194, "Details"));
    FURLLbl->setText(FCertErrorInfo.URL);
}

void TCertErrorFrm::showEvent(QShowEvent* aEvent) {
    UpdateTranslation();
    if (!FFilled) {
        FFilled = true;
        FillErrors();
        FillChain();
    }
    TChildForm::showEvent(aEvent);
}

void TCertErrorFrm::FillErrors() {
    FErrorsLb->clear();
    const QStringList lines = CertStatusToText(static_cast<uint32_t>(FCertErrorInfo.Status))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    FErrorsLb->addItems(lines);
}

void TCertErrorFrm::FillChain() {
    FChainTv->clear();
    QTreeWidgetItem* parent = nullptr;
    const auto add = [&](const QString& aName, int aData) {
        auto* node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FChainTv);
        node->setText(0, aName);
        node->setData(0, Qt::UserRole, aData);
        parent = node;
    };
    // From the outermost issuer down to the site.
    for (auto index = FCertErrorInfo.CertChain.size() - 1; index >= 0; --index) {
        QString name;
        if (!GetCertSimpleName(FCertErrorInfo.CertChain.at(index), name))
            name = DialogText(1451, "Unknown certificate");
        add(name, static_cast<int>(index));
    }
    add(FCertErrorInfo.Subject, SiteNode);
    FChainTv->expandAll();
    FChainTv->setCurrentItem(FChainTv->topLevelItem(0));
}

bool TCertErrorFrm::ShowSelectedCertificate() {
    const QTreeWidgetItem* node = FChainTv->currentItem();
    if (node == nullptr)
        return false;
    const int data = node->data(0, Qt::UserRole).toInt();
    const QByteArray der =
        data == SiteNode ? FCertErrorInfo.Certificate : FCertErrorInfo.CertChain.value(data);
    return ShowCertificateDialog(der, this);
}

void TCertErrorFrm::MoreBtnClick() {
    FDetailsPnl->setEnabled(true);
    FDetailsPnl->show();
    setFixedSize(width(), height() + DetailsHeight);
    if (const QScreen* screen = this->screen())
        move(x(), (screen->availableGeometry().height() - height()) / 2);
    // The details cannot be folded again.
    FMoreBtn->setEnabled(false);
}
