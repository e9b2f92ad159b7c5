/*
 * Keeps at most one unanswered certificate error, from the engine's event until the user decides
 * or the page goes. Record, Show and Clear each swap the single slot under FLock and call the
 * callback or the dialog after releasing it, so a call that comes back into this class does not
 * meet a held lock. Whichever takes the error out of the slot answers it.
 */
#include "webtabs/CEFCertErrors.h"

#include <utility>

#include <QSslCertificate>
#include <QStringList>

#include "core/text/DateTime.h"
#include "platform/cef/CefSSLStatus.h"

namespace {

// The display name, else the first common name.
QString NameOf(const QString& aDisplayName, const QStringList& aCommonNames) {
    return aDisplayName.isEmpty() ? aCommonNames.value(0) : aDisplayName;
}

TCEFCertErrorInfo ErrorInfo(const QString& aURL, int32_t aCertError, const plat::ICefSslInfo& aSslInfo) {
    TCEFCertErrorInfo info;
    info.URL = aURL;
    info.CertError = aCertError;
    info.Status = static_cast<int32_t>(plat::TCefSSLStatus::CertStatusOfError(aCertError));
    // The chain starts with the site's own certificate: of three entries the first becomes
    // Certificate and the other two CertChain. Without a readable first entry the record keeps
    // just the address, the error and its status.
    if (aSslInfo == nullptr || aSslInfo->DERChain().isEmpty())
        return info;
    const QSslCertificate site(aSslInfo->DERChain().first(), QSsl::Der);
    if (site.isNull())
        return info;
    info.Certificate = aSslInfo->DERChain().first();
    info.CertChain = aSslInfo->DERChain().mid(1);
    info.Issuer = NameOf(site.issuerDisplayName(), site.issuerInfo(QSslCertificate::CommonName));
    info.Subject = NameOf(site.subjectDisplayName(), site.subjectInfo(QSslCertificate::CommonName));
    info.ValidStart = QDateTimeToDateTime(site.effectiveDate());
    info.ValidExpiry = QDateTimeToDateTime(site.expiryDate());
    return info;
}

} // namespace

bool TCEFCertErrors::Record(const QString& aURL, int32_t aCertError, const plat::ICefSslInfo& aSslInfo,
                            const plat::ICefRequestCallback& aCallback) {
    if (!aCallback)
        return false;
    TError error {ErrorInfo(aURL, aCertError, aSslInfo), aCallback};
    plat::ICefRequestCallback replaced;
    {
        const std::lock_guard lock(FLock);
        replaced = std::exchange(FWaiting, std::move(error)).Callback;
    }
    if (replaced)
        replaced->Cancel();
    return true;
}

void TCEFCertErrors::Show(const TDialog& aDialog) {
    TError error;
    {
        const std::lock_guard lock(FLock);
        error = std::exchange(FWaiting, {});
    }
    // Two errors recorded before the first Show post two messages but leave one error, so the
    // second Show ends here.
    if (!error.Callback)
        return;
    error.Callback->Cont(aDialog(error.Info));
}

void TCEFCertErrors::Clear() {
    plat::ICefRequestCallback waiting;
    {
        const std::lock_guard lock(FLock);
        waiting = std::exchange(FWaiting, {}).Callback;
    }
    if (waiting)
        waiting->Cancel();
}
