#include "contacts/ContactsImageLink.h"

#include <map>
#include <mutex>

#include "broker/hub/HubAccess.h"
#include "broker/road/PanelRequestAccess.h"
#include "resources/ImageResourceElement.h"
#include "resources/ResourceOwner.h"

namespace {

// The owner the hub records for a row's request. The hub keeps its owners as long as it keeps the
// element, which may be longer than the row or the window lives; so it is handed this owner, which
// lives as long as the program, and the row's window is told by its handle alone, which goes
// quietly when the row does.
class TRowWindowOwner final : public TResourceOwner {
public:
    explicit TRowWindowOwner(plat::HWND aWindow) : FWindow(aWindow) {}

    bool IsOwnerClass(TOwnerClass aClass) const override { return aClass == TOwnerClass::WinControl; }
    plat::HWND OwnerHandle() const override { return FWindow; }

private:
    const plat::HWND FWindow;
};

class THubContactsImageLink final : public TContactsImageLink {
public:
    explicit THubContactsImageLink(THubAccess& aHub) : FHub(aHub) {}

    bool LoadImage(const QString& aURI, plat::HWND aWindow) override {
        // One owner per window, kept to the end: the hub may ask an owner it holds at any time.
        static std::mutex lock;
        static std::map<plat::HWND, std::unique_ptr<TRowWindowOwner>> owners;
        TRowWindowOwner* owner = nullptr;
        {
            const std::lock_guard guard(lock);
            std::unique_ptr<TRowWindowOwner>& kept = owners[aWindow];
            if (!kept)
                kept = std::make_unique<TRowWindowOwner>(aWindow);
            owner = kept.get();
        }
        return FHub.PanelRequests().Contacts_LoadImage(aURI, owner);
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
