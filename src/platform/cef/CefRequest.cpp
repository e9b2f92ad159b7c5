/*
 * Records the changes an event makes to a request, for a later step to apply. Each request takes
 * its identifier from one atomic counter, starting at 1, and the setters here leave a read only
 * request untouched.
 */
#include "platform/cef/CefRequest.h"

#include <atomic>

namespace plat {
namespace {

std::atomic<uint64_t> LastIdentifier {0};

} // namespace

TCefRequest::TCefRequest(const QString& aUrl, const QByteArray& aMethod, TCefResourceType aType,
                         uint32_t aTransitionType, bool aReadOnly)
    : FUrl(aUrl), FMethod(aMethod), FResourceType(aType), FTransitionType(aTransitionType),
      FReadOnly(aReadOnly), FIdentifier(++LastIdentifier) {}

void TCefRequest::SetHeaderByName(const QString& aName, const QString& aValue, bool aOverwrite) {
    if (FReadOnly || aName.isEmpty())
        return;
    const QByteArray name = aName.toLatin1();
    if (aOverwrite) {
        // Header names match without regard to case, so setting x-id with aOverwrite drops an
        // earlier X-Id; without it both entries stay, in the order they were set.
        std::erase_if(FAddedHeaders, [&](const auto& aHeader) {
            return aHeader.first.compare(name, Qt::CaseInsensitive) == 0;
        });
    }
    FAddedHeaders.emplace_back(name, aValue.toUtf8());
}

void TCefRequest::SetUrl(const QString& aUrl) {
    if (FReadOnly || aUrl.isEmpty() || aUrl == FUrl)
        return;
    FUrl = aUrl;
    FUrlChanged = true;
}

void TCefRequest::SetReferrer(const QString& aReferrerUrl, int32_t aPolicy) {
    if (FReadOnly)
        return;
    FReferrerSet = true;
    FReferrerUrl = aReferrerUrl;
    FReferrerPolicy = aPolicy;
}

} // namespace plat
