/*
 * Builds a read-only form from a page's server information. The static text functions turn
 * protocol and certificate values into wording, the constructor puts the results into widgets, and
 * the getters read them back from there. The values are taken once, at construction, so a later
 * change of the server information does not show.
 */
#include "engine/view/ServerInfoDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tables/NameTableNumbers.h"
#include "core/tables/SchemeList.h"
#include "i18n/TranslationsEx.h"

namespace {

// Item numbers in the global translations; they must match the entries there.
constexpr int32_t TextVerified = 634;
constexpr int32_t TextUnverified = 635;
constexpr int32_t TextUnencrypted = 636;
constexpr int32_t TextUnknown = 637;
constexpr int32_t TextTitle = 639;
constexpr int32_t TextSoftwareName = 640;
constexpr int32_t TextResponse = 641;
constexpr int32_t TextProtocol = 642;
constexpr int32_t TextSecurity = 643;
constexpr int32_t TextOk = 187;
constexpr int32_t TextCertificateProblem = 6;

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

QLineEdit* ReadOnlyLine(const QString& aText, QWidget* aParent) {
    auto* line = new QLineEdit(aText, aParent);
    line->setReadOnly(true);
    line->setFocusPolicy(Qt::NoFocus);
    // Shows the beginning of a text too long for the field.
    line->setCursorPosition(0);
    return line;
}

} // namespace

TServerInfoDialog::TServerInfoDialog(const TPageServerInfo& aInfo, QWidget* aParent) : QDialog(aParent) {
    setWindowTitle(Text(TextTitle));
    setObjectName(QStringLiteral("ServerInformation"));
    const TServerInfo& server = aInfo.Server;
    // Blank names, also those of spaces only, show the "unknown" text, and SoftwareName() then
    // returns that text too.
    const QString software =
        server.SoftwareName.trimmed().isEmpty() ? Text(TextUnknown) : server.SoftwareName;
    FSoftwareName = ReadOnlyLine(software, this);
    FResponse = ReadOnlyLine(server.ResponseText, this);
    FProtocol = ReadOnlyLine(ProtocolText(server), this);
    FSecurity = new QPlainTextEdit(SecurityText(server), this);
    FSecurity->setReadOnly(true);
    FSecurity->setFocusPolicy(Qt::NoFocus);
    FSecurity->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FSecurity->setFixedHeight(105);

    auto* rows = new QFormLayout;
    rows->addRow(Text(TextSoftwareName), FSoftwareName);
    rows->addRow(Text(TextResponse), FResponse);
    rows->addRow(Text(TextProtocol), FProtocol);
    rows->addRow(Text(TextSecurity), FSecurity);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(TextOk));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(buttons);
    resize(512, 257);
}

QString TServerInfoDialog::SoftwareName() const {
    return FSoftwareName->text();
}

QString TServerInfoDialog::Response() const {
    return FResponse->text();
}

QString TServerInfoDialog::Protocol() const {
    return FProtocol->text();
}

// Line ends come back as "\n" from the widget, while SecurityText joins its lines with "\r\n".
QString TServerInfoDialog::Security() const {
    return FSecurity->toPlainText();
}

QString TServerInfoDialog::ProtocolText(const TServerInfo& aServer) {
    // Built on the first call and shared by later ones.
    static const TSchemeList schemes;
    QString text = schemes.GetNameByScheme(aServer.Protocol).toUpper();
    // Only 0 and 1 have a suffix: version 1 of https gives "HTTPS v1.1", while a value of 2 gives
    // just "HTTPS".
    if (aServer.ProtocolVersion == 0)
        text += QStringLiteral(" v1.0");
    else if (aServer.ProtocolVersion == 1)
        text += QStringLiteral(" v1.1");
    return text;
}

QString TServerInfoDialog::SecurityText(const TServerInfo& aServer) {
    // The certificate fields are not looked at for other protocols.
    if (aServer.Protocol != SchemeNumber::Https)
        return Text(TextUnencrypted);
    // Zero values add no line. With a custom error of 0, an error status of 32 and an info status
    // of 256, the verdict is followed by two lines ending in "(32)" and "(256)", in decimal. The
    // verdict depends on VerifiedCert alone, so a verified certificate can still list values.
    QString text = Text(aServer.VerifiedCert ? TextVerified : TextUnverified);
    // The check's own failure, the chain's trust error and the trust information, by their codes.
    for (const uint32_t value : {aServer.CertCustomError, aServer.CertErrorStatus, aServer.CertInfoStatus})
        if (value != 0)
            text +=
                QStringLiteral("\r\n") + Text(TextCertificateProblem) + QStringLiteral(" (%1)").arg(value);
    return text;
}
