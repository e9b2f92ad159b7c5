#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "platform/base/WinTypes.h"
#include "resources/ResourceOwner.h"

// An owner of a resource element of the class it is made with: a document, a panel, a window
// control or form, the media player. Its answers are fields the test sets, and it keeps the last
// response text it was shown and how often. Header only, for the programs that link the resources.
class TFakeResourceOwner : public TResourceOwner {
public:
    TFakeResourceOwner(TOwnerClass aClass, int32_t aDocID, int32_t aPageID, plat::DWORD aThread = 0,
                       plat::HWND aHandle = 0)
        : FClass(aClass), FDocID(aDocID), FPageID(aPageID), FThread(aThread), FHandle(aHandle) {}
    ~TFakeResourceOwner() override = default;

    // A form is also a window control, as the owner classes say.
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == FClass || (FClass == TOwnerClass::Form && aClass == TOwnerClass::WinControl);
    }
    [[nodiscard]] int32_t DocID() const override { return FDocID; }
    [[nodiscard]] int32_t PageID() const override { return FPageID; }
    [[nodiscard]] plat::DWORD OwnerThreadID() const override { return FThread; }
    [[nodiscard]] plat::HWND OwnerHandle() const override { return FHandle; }
    [[nodiscard]] bool IsReloading() const override { return FReloading; }
    [[nodiscard]] QString BaseURIHost() const override { return FHost; }
    void SetResponseText(const QString& aResponseText) override {
        FResponseText = aResponseText;
        ++FResponseTextCalls;
    }
    void AddText(uint32_t aResourceID) override { FTexts.push_back(aResourceID); }

    TOwnerClass FClass;
    int32_t FDocID = 0;
    int32_t FPageID = 0;
    plat::DWORD FThread = 0;
    plat::HWND FHandle = 0;
    bool FReloading = false;
    QString FHost;
    QString FResponseText;
    int32_t FResponseTextCalls = 0;
    // The texts a document was told to wait for.
    std::vector<uint32_t> FTexts;
};
