#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/cef/CefTypes.h"

namespace plat {

// A request as the browser events see it: what Qt WebEngine tells of a navigation or of a
// resource request, and the changes an event makes to it. Qt lets a resource request's headers be
// set but not read, so the changes are kept here and applied by the layer after the event; a
// navigation's request is read only and ignores them.
class TCefRequest {
public:
    // The runtime's referrer policy that sends no referrer.
    static constexpr int32_t REFERRER_POLICY_NO_REFERRER = 7;

    TCefRequest(const QString& aUrl, const QByteArray& aMethod, TCefResourceType aType,
                uint32_t aTransitionType, bool aReadOnly);

    [[nodiscard]] bool IsReadOnly() const { return FReadOnly; }
    [[nodiscard]] const QString& GetUrl() const { return FUrl; }
    [[nodiscard]] QString GetMethod() const { return QString::fromLatin1(FMethod); }
    [[nodiscard]] TCefResourceType GetResourceType() const { return FResourceType; }
    [[nodiscard]] uint32_t GetTransitionType() const { return FTransitionType; }
    [[nodiscard]] const QString& GetFirstPartyForCookies() const { return FFirstParty; }
    void SetFirstPartyForCookies(const QString& aUrl) { FFirstParty = aUrl; }
    [[nodiscard]] uint64_t GetIdentifier() const { return FIdentifier; }

    // Adds a header of that name; with aOverwrite it replaces one the request already carries.
    // Qt cannot send two headers of one name, so the last value set wins either way.
    void SetHeaderByName(const QString& aName, const QString& aValue, bool aOverwrite);
    // The address the request goes to instead; the runtime redirects it there.
    void SetUrl(const QString& aUrl);
    [[nodiscard]] bool UrlChanged() const { return FUrlChanged; }
    // An empty address with REFERRER_POLICY_NO_REFERRER sends no referrer.
    void SetReferrer(const QString& aReferrerUrl, int32_t aPolicy);

    // The headers set by SetHeaderByName, in order.
    [[nodiscard]] const std::vector<std::pair<QByteArray, QByteArray>>& AddedHeaders() const {
        return FAddedHeaders;
    }
    [[nodiscard]] bool ReferrerSet() const { return FReferrerSet; }
    [[nodiscard]] const QString& ReferrerUrl() const { return FReferrerUrl; }
    [[nodiscard]] int32_t ReferrerPolicy() const { return FReferrerPolicy; }

private:
    QString FUrl;
    QByteArray FMethod;
    TCefResourceType FResourceType;
    uint32_t FTransitionType;
    bool FReadOnly;
    bool FUrlChanged {false};
    QString FFirstParty;
    uint64_t FIdentifier;
    std::vector<std::pair<QByteArray, QByteArray>> FAddedHeaders;
    bool FReferrerSet {false};
    QString FReferrerUrl;
    int32_t FReferrerPolicy {0};
};

using ICefRequest = std::shared_ptr<TCefRequest>;

} // namespace plat
