#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>

#include "platform/base/WinTypes.h"
#include "shell/PrivDataDeletion.h"

class QWebEngineProfile;
class QWidget;
class THubAccess;

// What one "clear private data" command of a Chromium tab deletes: the button bar's commands 15
// (cache), 16 (cookies), 17 (history) and 18 (saved logins and form values) each delete their own
// kind only, in the hub's stores and in the engine's profile alike; 14, and any other command,
// deletes them all.
struct TCEFPrivateDataPlan {
    bool Cookies {false};
    bool Cache {false};
    bool History {false};
    bool Logins {false};

    [[nodiscard]] static TCEFPrivateDataPlan ForCommand(int32_t aCommand);
    bool operator==(const TCEFPrivateDataPlan&) const = default;
};

// The deletions a plan asks for. The hub's answer by posting their message to the tab's window
// (wParam not 0 for success); the engine's cookie deletion answers with EngineCookiesDeletedMsg.
// Each answers false when the deletion could not start.
class TCEFPrivateDataStores {
public:
    TCEFPrivateDataStores(const TCEFPrivateDataStores&) = delete;
    TCEFPrivateDataStores& operator=(const TCEFPrivateDataStores&) = delete;
    virtual ~TCEFPrivateDataStores() = default;

    [[nodiscard]] virtual bool DeleteHubCookies() = 0;
    [[nodiscard]] virtual bool DeleteHubCache() = 0;
    [[nodiscard]] virtual bool DeleteBookmarkCache() = 0;
    [[nodiscard]] virtual bool DeleteHistory() = 0;
    [[nodiscard]] virtual bool DeleteLogins() = 0;
    [[nodiscard]] virtual bool DeleteEngineCookies() = 0;
    // The engine's cache and its visited links answer nothing: Qt WebEngine finishes them alone.
    virtual void DeleteEngineCache() = 0;
    virtual void DeleteEngineHistory() = 0;

protected:
    TCEFPrivateDataStores() = default;
};

// The hub's stores, answering to aHandle, and the engine's profile of a tab.
class THubPrivateDataStores final : public TCEFPrivateDataStores {
public:
    THubPrivateDataStores(THubAccess& aHub, QWebEngineProfile* aProfile, plat::HWND aHandle);

    [[nodiscard]] bool DeleteHubCookies() override;
    [[nodiscard]] bool DeleteHubCache() override;
    [[nodiscard]] bool DeleteBookmarkCache() override;
    [[nodiscard]] bool DeleteHistory() override;
    [[nodiscard]] bool DeleteLogins() override;
    [[nodiscard]] bool DeleteEngineCookies() override;
    void DeleteEngineCache() override;
    void DeleteEngineHistory() override;

private:
    THubAccess& FHub;
    QPointer<QWebEngineProfile> FProfile;
    plat::HWND FHandle;
};

// One deletion of private data of a Chromium tab: starts what the plan asks for, follows the
// answers in the tab's deletion states and reports once, when none is pending any more, whether
// any failed. A deletion that could not start counts as failed at once. Window thread.
class TCEFPrivateDataDeletion {
public:
    static constexpr plat::UINT EngineCookiesDeletedMsg = 0x8364;
    using TReport = std::function<void(bool aAnyFailed)>;

    TCEFPrivateDataDeletion(TPrivDataDeletion& aStates, TReport aReport);

    void Start(const TCEFPrivateDataPlan& aPlan, TCEFPrivateDataStores& aStores);
    // True when aMsg is one of the deletions' answers (taken, whether or not it ended the deletion).
    bool TakeAnswer(plat::UINT aMsg, plat::WPARAM aWParam);

private:
    void Mark(TPrivDataDeletion::TKind aKind, bool aSuccess);

    TPrivDataDeletion& FStates;
    TReport FReport;
};

// The box that ends a deletion: "Private data cleared successfully.", or the error when a kind failed.
void ShowPrivateDataResult(QWidget* aOwner, bool aAnyFailed);
