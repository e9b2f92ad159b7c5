/*
 * Shows the certificates of an NSS database in a two-column list and lets the user import or
 * delete them. Refresh reads the database into FCertificates and adds one row for each entry in
 * the same order, so a row number is also an index into that vector. Import and delete change the
 * database, report a failure through ShowError and then call Refresh, so the list follows the
 * database and not an assumed result. Questions and messages go to the callbacks when they are set
 * and to Qt's own dialogs otherwise.
 */
#include "shell/settings/CertificatesPage.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "i18n/TranslationsEx.h"

namespace {

using TCertificate = TNSSCertificateDatabase::TCertificate;

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

constexpr int32_t TextCertificates = 864;
constexpr int32_t TextName = 104;
constexpr int32_t TextDelete = 665;

// The private key is tested first, so a certificate with a key counts as the user's own whatever
// its trust says. Without a key, "CT,C,C" has the first field "CT" and gives Authority, while
// "P,," has "P" and gives "Other (P,,)".
QString KindOf(const TCertificate& aCertificate) {
    if (aCertificate.HasKey())
        return QStringLiteral("Your certificate");
    // The first field is the trust for web sites: C trusted, c valid authority.
    if (aCertificate.Trust.section(u',', 0, 0).contains(u'C', Qt::CaseInsensitive))
        return QStringLiteral("Authority");
    return QStringLiteral("Other (%1)").arg(aCertificate.Trust);
}

// Decides by the last suffix alone, in any letter case: "me.P12" is PKCS#12. The contents are not
// looked at, so a file with another ending is imported as an authority.
bool IsPKCS12(const QString& aFileName) {
    const QString suffix = QFileInfo(aFileName).suffix().toLower();
    return suffix == u"p12" || suffix == u"pfx";
}

} // namespace

TCertificatesPage::TCertificatesPage(QWidget* aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("CertificatesPage"));
    CertificatesLv = new QTreeWidget(this);
    CertificatesLv->setObjectName(QStringLiteral("CertificatesLv"));
    CertificatesLv->setColumnCount(2);
    CertificatesLv->setRootIsDecorated(false);
    CertificatesLv->setSelectionMode(QAbstractItemView::SingleSelection);
    CertificatesLv->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    CertificatesLv->header()->setStretchLastSection(false);
    ImportBtn = new QPushButton(this);
    ImportBtn->setObjectName(QStringLiteral("ImportBtn"));
    DeleteBtn = new QPushButton(this);
    DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    // Nothing is selected yet; SelectionChanged enables the button later.
    DeleteBtn->setEnabled(false);
    ErrorLbl = new QLabel(this);
    ErrorLbl->setWordWrap(true);
    // Lets the user copy the error text out of the label.
    ErrorLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ErrorLbl->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ImportBtn);
    buttons->addWidget(DeleteBtn);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CertificatesLv, 1);
    layout->addWidget(ErrorLbl);
    layout->addLayout(buttons);
    connect(ImportBtn, &QPushButton::clicked, this, &TCertificatesPage::ImportBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TCertificatesPage::DeleteBtnClick);
    connect(CertificatesLv, &QTreeWidget::itemSelectionChanged, this, &TCertificatesPage::SelectionChanged);
    UpdateTranslation();
}

void TCertificatesPage::UpdateTranslation() {
    CertificatesLv->setHeaderLabels({Text(TextName), QStringLiteral("Kind")});
    ImportBtn->setText(QStringLiteral("Import..."));
    DeleteBtn->setText(Text(TextDelete));
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. Only a show made by the program reads the database again.
void TCertificatesPage::showEvent(QShowEvent* aEvent) {
    QWidget::showEvent(aEvent);
    if (!aEvent->spontaneous())
        Refresh();
}

void TCertificatesPage::Refresh() {
    // Rows and vector are emptied together and before the database is opened, so a failed read
    // leaves an empty list and not rows without a certificate behind them.
    CertificatesLv->clear();
    FCertificates.clear();
    TNSSCertificateDatabase::TResult result = FDatabase.Open();
    if (result.Ok())
        result = FDatabase.List(FCertificates);
    ErrorLbl->setText(result.Ok() ? QString()
                                  : QStringLiteral("The certificates could not be read:\n") + result.Error);
    ErrorLbl->setVisible(!result.Ok());
    // The rows keep the order of FCertificates. Sorting the tree would break DeleteBtnClick, which
    // takes the row number as the index.
    for (const TCertificate& certificate : FCertificates)
        CertificatesLv->addTopLevelItem(new QTreeWidgetItem({certificate.Nickname, KindOf(certificate)}));
    // Called directly, so that the Delete button fits the refilled list even if no selection
    // signal was sent.
    SelectionChanged();
}

void TCertificatesPage::SelectionChanged() {
    // In Qt an item can be current without being selected. DeleteBtnClick works on the current
    // item, so both are required.
    DeleteBtn->setEnabled(CertificatesLv->currentItem() != nullptr &&
                          !CertificatesLv->selectedItems().isEmpty());
}

void TCertificatesPage::ImportBtnClick() {
    const QString fileName =
        FAskFile ? FAskFile()
                 : QFileDialog::getOpenFileName(
                       this, Text(TextCertificates), QString(),
                       QStringLiteral("Certificates (*.p12 *.pfx *.pem *.crt *.cer *.der);;All files (*)"));
    if (fileName.isEmpty())
        return;
    // Returns nothing when the user cancels, which differs from an empty answer: an empty password
    // is a valid one and is passed on.
    const auto ask = [this](const QString& aQuestion, const QString& aText,
                            bool aSecret) -> std::optional<QString> {
        if (FAskLine)
            return FAskLine(aQuestion, aText, aSecret);
        bool ok = false;
        const QString answer =
            QInputDialog::getText(this, Text(TextCertificates), aQuestion,
                                  aSecret ? QLineEdit::Password : QLineEdit::Normal, aText, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };
    const QString shown = QFileInfo(fileName).fileName();
    TNSSCertificateDatabase::TResult result;
    if (IsPKCS12(fileName)) {
        const std::optional<QString> password =
            ask(QStringLiteral("Password of %1:").arg(shown), QString(), true);
        if (!password)
            return;
        result = FDatabase.Open();
        if (result.Ok())
            result = FDatabase.ImportPKCS12(fileName, *password);
    } else {
        // Proposes the file name without its last suffix: "my.root.pem" gives "my.root".
        const std::optional<QString> nickname =
            ask(QStringLiteral("Name of the certificate authority in %1:").arg(shown),
                QFileInfo(fileName).completeBaseName(), false);
        if (!nickname)
            return;
        result = FDatabase.Open();
        if (result.Ok())
            result = FDatabase.ImportAuthority(fileName, *nickname);
    }
    if (!result.Ok())
        ShowError(QStringLiteral("%1 could not be imported:\n\n%2").arg(shown, result.Error));
    Refresh();
}

void TCertificatesPage::DeleteBtnClick() {
    // Without a current item the index is -1, and the check below ends the call.
    const int32_t row = CertificatesLv->indexOfTopLevelItem(CertificatesLv->currentItem());
    if (row < 0 || row >= static_cast<int32_t>(FCertificates.size()))
        return;
    // A copy and not a reference: the question runs an event loop in which the page can be shown
    // again, and Refresh would then clear the vector while the certificate is still needed.
    const TCertificate certificate = FCertificates[static_cast<size_t>(row)];
    const QString question =
        certificate.HasKey()
            ? QStringLiteral("Delete the certificate \"%1\" and its private key?").arg(certificate.Nickname)
            : QStringLiteral("Delete the certificate \"%1\"?").arg(certificate.Nickname);
    const bool yes = FAskYesNo
                         ? FAskYesNo(question)
                         : QMessageBox::question(this, Text(TextCertificates), question) == QMessageBox::Yes;
    if (!yes)
        return;
    const TNSSCertificateDatabase::TResult result = FDatabase.Delete(certificate);
    if (!result.Ok())
        ShowError(
            QStringLiteral("\"%1\" could not be deleted:\n\n%2").arg(certificate.Nickname, result.Error));
    Refresh();
}

void TCertificatesPage::ShowError(const QString& aText) {
    if (FBox)
        FBox(true, aText);
    else
        QMessageBox::critical(this, Text(TextCertificates), aText);
}
