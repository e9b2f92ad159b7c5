/*
 * Reads the group and the article's number out of the path segments of the element's address, and
 * posts messages to the news tabs among its owners by way of the base class's VisitOwners, which
 * visits nobody while the element is stopping.
 */
#include "resources/NNTPResourceElement.h"

#include "resources/OwnerInfo.h"

QString TNNTPResourceElement::NewsGroup() const {
    const TURI& uri = URI();
    return uri.Segments().isEmpty() ? QString() : uri.GetDecodedSegment(0);
}

QString TNNTPResourceElement::MessageID() const {
    const TURI& uri = URI();
    const auto count = static_cast<int32_t>(uri.Segments().size());
    // A lone segment is the group, so a count of 1 gives no Message-ID; a count of 3 reads segment
    // 2.
    return count < 2 ? QString() : uri.GetDecodedSegment(count - 1);
}

void TNNTPResourceElement::PostToNewsOwners(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    VisitOwners([&](const TOwnerInfo& aOwner) {
        if (aOwner.OwnerType() == TOwnerInfo::otNewsTab)
            static_cast<void>(aOwner.SendThreadMessage(aMsg, aWParam, aLParam));
    });
}
