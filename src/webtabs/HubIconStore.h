#pragma once

#include "webtabs/CEFIconStore.h"

class THubAccess;

// The icon store of the program: the hub's bookmark and speed-dial facades.
class THubIconStore final : public TCEFIconStore {
public:
    // aHub is observed and must outlive the store.
    explicit THubIconStore(THubAccess& aHub) : FHub(aHub) {}

    [[nodiscard]] bool UseGDIPlus() const override;
    void StoreFavIcon(const TResourceElement& aElement) override;
    void UpdateFavIconHash(const QString& aURI, uint64_t aHash) override;
    void UpdateSpeedDialIcon(const QString& aCurrentDocURI, const QString& aInitialDocURI,
                             const QByteArray& aBitmap) override;

private:
    THubAccess& FHub;
};
