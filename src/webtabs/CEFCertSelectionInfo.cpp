/*
 * Holds a server's certificate request between the engine's event and the user's choice.
 * CopyFromSelectionInfo stores it, CopyToStringLists describes it for the selector, and Select
 * answers through the kept callback with a row's certificate or a null one, which stands for none.
 * Clear then empties the object for the next request.
 */
#include "webtabs/CEFCertSelectionInfo.h"

#include <utility>

#include <QLocale>

namespace {

// The display name, else the first common name.
QString NameOf(const QString& aDisplayName, const QStringList& aCommonNames) {
    return aDisplayName.isEmpty() ? aCommonNames.value(0) : aDisplayName;
}

// The date is taken after the change to local time: an expiry at 23:30 UTC shows the next day
// where clocks are an hour ahead.
QString ShortDate(const QDateTime& aTime) {
    return QLocale().toString(aTime.toLocalTime().date(), QLocale::ShortFormat);
}

} // namespace

bool TCEFCertSelectionInfo::CopyFromSelectionInfo(
    const QString& aHost, int32_t aPort, bool aProxy, const QList<QSslCertificate>& aCertificates,
    const plat::ICefSelectClientCertificateCallback& aCallBack) {
    const plat::ICefSelectClientCertificateCallback replaced = std::exchange(FCallBack, aCallBack);
    // The same callback handed in again is still to be answered by the user, so only a different
    // one is released here.
    if (replaced && replaced != aCallBack)
        replaced->Select(QSslCertificate());
    FHost = aHost;
    FPort = aPort;
    FProxy = aProxy;
    FCertificates.clear();
    // Unreadable certificates are dropped before anything is listed, so row i of the selector and
    // index i of Select mean the same certificate.
    for (const QSslCertificate& certificate : aCertificates)
        if (!certificate.isNull())
            FCertificates.append(certificate);
    return !FCertificates.isEmpty();
}

bool TCEFCertSelectionInfo::CopyToStringLists(QStringList& aNames, QStringList& aIssuers,
                                              QStringList& aValidities) const {
    if (FCertificates.isEmpty())
        return false;
    for (const QSslCertificate& certificate : FCertificates) {
        aNames.append(
            NameOf(certificate.subjectDisplayName(), certificate.subjectInfo(QSslCertificate::CommonName)));
        aIssuers.append(
            NameOf(certificate.issuerDisplayName(), certificate.issuerInfo(QSslCertificate::CommonName)));
        aValidities.append(ShortDate(certificate.effectiveDate()) + QStringLiteral(" - ") +
                           ShortDate(certificate.expiryDate()));
    }
    // The lines are appended, so the three lists must come in equally long for this to hold.
    return aNames.size() == aIssuers.size() && aNames.size() == aValidities.size();
}

bool TCEFCertSelectionInfo::Select(qsizetype aIndex) {
    if (!FCallBack || aIndex < 0 || aIndex >= FCertificates.size())
        return false;
    FCallBack->Select(FCertificates.at(aIndex));
    return true;
}

bool TCEFCertSelectionInfo::Select() {
    if (!FCallBack)
        return false;
    FCallBack->Select(QSslCertificate());
    return true;
}

void TCEFCertSelectionInfo::Clear() {
    static_cast<void>(Select());
    FCallBack.reset();
    FHost.clear();
    FPort = 0;
    FProxy = false;
    FCertificates.clear();
}
