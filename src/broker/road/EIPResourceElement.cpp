#include "broker/road/EIPResourceElement.h"

#include <arpa/inet.h>

#include <array>
#include <utility>

#include "resources/OwnerInfo.h"
#include "resources/ResourceOwner.h"

namespace {

// Longer than any written address; a longer answer is no address.
constexpr qsizetype MaxAddressLength = 64;

} // namespace

TEIPResourceElement::TEIPResourceElement(uint32_t aID) : TTextResourceElement(aID) {
    SetRsltCompMsg(AddressReadyMsg);
    SetSaveResults(true);
    SetIgnoreContentType(true);
    SetSaveToCache(false);
}

void TEIPResourceElement::SetRemoveCall(TRemoveRequest aRemove) {
    FRemove = std::move(aRemove);
}

QString TEIPResourceElement::AddressFromAnswer(const QString& aAnswer) {
    const QString text = aAnswer.trimmed();
    if (text.isEmpty() || text.size() > MaxAddressLength)
        return {};
    const QByteArray latin = text.toLatin1();
    // inet_pton reads exactly one address: four decimal parts for IPv4, no zone for IPv6.
    std::array<unsigned char, 16> binary {};
    std::array<char, INET6_ADDRSTRLEN> written {};
    const int family = text.contains(u':') ? AF_INET6 : AF_INET;
    if (inet_pton(family, latin.constData(), binary.data()) != 1 ||
        inet_ntop(family, binary.data(), written.data(), written.size()) == nullptr)
        return {};
    return QString::fromLatin1(written.data());
}

void TEIPResourceElement::ProcessElement() {
    SetIsCacheCopy(false);
    FAddress.clear();
    if (ContentTypeFits() && DecodeText())
        FAddress = AddressFromAnswer(TextString());
    EndProcessing(!FAddress.isEmpty());
    OwnerSetCompleted();
}

void TEIPResourceElement::OwnerSetCompleted() {
    const uint8_t status = Status();
    const auto id = static_cast<plat::WPARAM>(ID());
    // The panel gets the address alone, never the rest of what the service sent.
    const QString address = status == OK ? FAddress : QString();
    VisitOwners([&](const TOwnerInfo& aOwner) {
        if (aOwner.OwnerType() != TOwnerInfo::otHTMLPanel)
            return;
        if (aOwner.ResOwner() != nullptr &&
            aOwner.ResOwner()->IsOwnerClass(TResourceOwner::TOwnerClass::TabContentsPanel))
            aOwner.ResOwner()->SetResponseText(address);
        static_cast<void>(aOwner.SendCompMessage(AddressReadyMsg, id,
                                                 (static_cast<plat::LPARAM>(aOwner.PageID()) << 8) | status));
    });
    // Also after a failed fetch, which never reaches processing: nothing else would free the element.
    if (FRemove)
        FRemove(ID());
}
