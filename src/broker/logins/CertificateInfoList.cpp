#include "broker/logins/CertificateInfoList.h"

#include "platform/net/CertificateCheck.h"

namespace {

// A record without fingerprint or host names nothing that an acceptance could be bound to.
bool Identifies(const plat::TCertificateCheck& aCert) {
    return !aCert.Fingerprint.isEmpty() && !aCert.Host.isEmpty();
}

} // namespace

bool TCertificateInfo::SameAs(const plat::TCertificateCheck& aCert) const {
    return Fingerprint == aCert.Fingerprint && Host.compare(aCert.Host, Qt::CaseInsensitive) == 0;
}

bool TCertificateInfoList::AddItem(const plat::TCertificateCheck& aCert) {
    if (!Identifies(aCert) || ItemExists(aCert))
        return false;
    auto info = std::make_unique<TCertificateInfo>();
    info->Fingerprint = aCert.Fingerprint;
    info->Host = aCert.Host;
    info->serialNumber = aCert.SerialNumber;
    info->issuer = aCert.Issuer;
    info->subject = aCert.Subject;
    info->Name = aCert.SubjectName;
    FItems.push_back(std::move(info));
    return true;
}

int32_t TCertificateInfoList::SearchItem(const plat::TCertificateCheck& aCert) const {
    if (!Identifies(aCert))
        return -1;
    for (int32_t i = 0; i < Count(); ++i) {
        if (FItems[static_cast<size_t>(i)]->SameAs(aCert))
            return i;
    }
    return -1;
}

bool TCertificateInfoList::ItemExists(const plat::TCertificateCheck& aCert) const {
    return SearchItem(aCert) >= 0;
}

const TCertificateInfo* TCertificateInfoList::Item(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(aIndex)].get();
}
