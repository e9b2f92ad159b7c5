#include "contacts/ContactsImageLink.h"

#include "broker/hub/HubAccess.h"
#include "broker/road/PanelRequestAccess.h"
#include "resources/ImageResourceElement.h"

namespace {

class THubContactsImageLink final : public TContactsImageLink {
public:
    explicit THubContactsImageLink(THubAccess& aHub) : FHub(aHub) {}

    bool LoadImage(const QString& aURI, TResourceOwner& aOwner) override {
        return FHub.PanelRequests().Contacts_LoadImage(aURI, &aOwner);
    }
    bool CopyImage(uint32_t aID, QByteArray& aBytes, QString& aContentType) override {
        TImageResourceElement copy(aID, false);
        if (!FHub.PanelRequests().CopyImageResource(aID, &copy) || !copy.CopyToBuffer(aBytes))
            return false;
        aContentType = copy.ContentType();
        return !aBytes.isEmpty();
    }

private:
    THubAccess& FHub;
};

} // namespace

std::unique_ptr<TContactsImageLink> MakeHubContactsImageLink(THubAccess& aHub) {
    return std::make_unique<THubContactsImageLink>(aHub);
}
