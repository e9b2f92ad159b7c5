#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "resources/ResourceOwner.h"

class TDownloadManager;
class TEmailResourceElement;
struct TEmailConfig;
namespace plat {
class TMessageReceiver;
}

// Tests the incoming or the outgoing server of an account through the hub's mail clients: the
// hub connects, logs in and leaves, and the answer comes back on the GUI thread with the reason
// of a failure. One test of each side at a time; a new one of a side drops the one under way.
// GUI thread.
class TMailSettingsTest final : public TResourceOwner {
public:
    enum class TSide : uint8_t { Incoming, Outgoing };
    using TDone = std::function<void(TSide aSide, bool aPassed, const QString& aReason)>;

    TMailSettingsTest(TDownloadManager* aHub, TDone aDone);
    ~TMailSettingsTest() override;

    // False, with nothing under way, when there is no hub or it did not take the test.
    [[nodiscard]] bool Start(TSide aSide, const TEmailConfig& aAccount);
    [[nodiscard]] bool Running() const;

    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::Form || aClass == TOwnerClass::WinControl;
    }
    [[nodiscard]] plat::HWND OwnerHandle() const override;

private:
    struct TPending {
        std::unique_ptr<TEmailResourceElement> Request;
        uint32_t ID = 0;
    };

    void Release(TPending& aPending);
    void Answered(uint32_t aID, bool aPassed);

    TDownloadManager* FHub;
    TDone FDone;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    TPending FIncoming;
    TPending FOutgoing;
};
