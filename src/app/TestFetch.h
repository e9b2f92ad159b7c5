#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QString>

#include "broker/hub/HubDocument.h"
#include "core/URI.h"
#include "platform/base/WinTypes.h"

class THubAccess;
class TResourceElement;

// One page that an end-to-end test asks the running program to fetch through the hub, named by the
// environment variable CORVALUNE_TEST_FETCH when the program starts. It exists because only the
// real program shows that the hub, its threads and its stores work together once the main window
// core owns them; it takes plain http and https addresses only, loads each as a text resource once,
// and shows nothing to the user.
class TTestFetch final : public THubDocument {
public:
    // Posted to the core's window when the hub has finished the page: wParam the resource number.
    static constexpr plat::UINT DoneMsg = 0x8390;

    // Nothing when the variable is unset or empty.
    [[nodiscard]] static std::unique_ptr<TTestFetch> FromEnvironment(plat::HWND aNotifyWindow);

    TTestFetch(const QString& aAddress, plat::HWND aNotifyWindow);

    // Asks the hub for the page. False when the address is not a web address or the hub refused;
    // a page the hub had complete already is reported at once.
    [[nodiscard]] bool Start(THubAccess& aHub);
    // The line that reports the outcome: "test fetch: status=S length=N" with the element's status
    // and the length of its text, or "test fetch: refused".
    [[nodiscard]] QString Outcome() const;
    [[nodiscard]] bool Finished() const;

    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::Document;
    }
    [[nodiscard]] int32_t DocID() const override { return FDocID; }
    [[nodiscard]] QString BaseURIHost() const override { return FAddress.Host(); }
    [[nodiscard]] bool StopProcessing() const override { return false; }
    [[nodiscard]] bool IsPrinting() const override { return false; }
    [[nodiscard]] bool LoadExternalLinks() const override { return false; }
    [[nodiscard]] bool HasFormDataToSubmit() const override { return false; }
    [[nodiscard]] std::optional<TURI> DocumentURI() const override { return FAddress; }
    [[nodiscard]] std::optional<TURI> ParentDocumentURI() const override { return std::nullopt; }
    void AddText(uint32_t) override {}
    void AddImage(uint32_t) override {}
    void AddStyle(uint32_t) override {}
    void SetCanChangeCodePage(bool) override {}
    // Called on a task thread: only passes the news to the core's window.
    [[nodiscard]] bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam,
                                           plat::LPARAM aLParam) override;

private:
    QString FAddressText;
    TURI FAddress;
    plat::HWND FNotifyWindow = 0;
    int32_t FDocID = 0;
    bool FRefused = false;
    // Owned by the hub, which keeps it while the hub lives.
    TResourceElement* FElement = nullptr;
};
