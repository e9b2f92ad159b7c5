#pragma once

#include <cstdint>
#include <functional>

#include <QString>

#include "resources/ResourceOwner.h"

// A web panel as the owner of a hub request made for it (the external address): the panel's window,
// which takes the answer's message, its page, and where the answer's text goes. The text arrives on
// the hub's task thread, so the sink must be safe to call from there. The panel keeps this object
// until no request of the hub can reach it any more.
class TWebPanelResourceOwner final : public TResourceOwner {
public:
    using TTextSink = std::function<void(const QString& aText)>;

    TWebPanelResourceOwner(plat::HWND aHandle, TTextSink aSink);
    ~TWebPanelResourceOwner() override = default;

    // The page the answer's message names; set on the user-interface thread before a request.
    void SetPageID(int32_t aValue) { FPageID = aValue; }

    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override;
    [[nodiscard]] int32_t PageID() const override { return FPageID; }
    [[nodiscard]] plat::HWND OwnerHandle() const override { return FHandle; }
    void SetResponseText(const QString& aResponseText) override;

private:
    const plat::HWND FHandle;
    const TTextSink FSink;
    int32_t FPageID = 0;
};
