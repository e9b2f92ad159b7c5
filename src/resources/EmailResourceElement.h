#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include <QString>

#include "core/EmailConfig.h"
#include "core/MessageConfigRecords.h"
#include "platform/base/WinTypes.h"
#include "resources/ResourceElement.h"

// The request that checks one mail account (POP3 download or IMAP mailbox fetch), makes a change
// of one stored IMAP message on the server and in the store, or only tests the account's settings. It carries
// its own copy of the account; its address names the account's server and address but never its user name or
// password. The fetch worker reports progress through it, and it tells the mail tab or the settings form that
// owns it (owner kind 4).
class TEmailResourceElement : public TResourceElement {
public:
    // Window messages to the owning tab or form.
    static constexpr plat::UINT ErrorMsg = plat::WM_APP + 0xCC;
    static constexpr plat::UINT TotalMsg = plat::WM_APP + 0xD9;
    static constexpr plat::UINT NewMsgAvailableMsg = plat::WM_APP + 0xDA;
    static constexpr plat::UINT SettingsTestedMsg = plat::WM_APP + 0xED;
    static constexpr plat::UINT CheckedAccountMsg = plat::WM_APP + 0xEF;
    // Thread message to the owning tab's worker: the request is over and may be freed.
    static constexpr plat::UINT RequestDoneMsg = plat::WM_APP + 0xDB;
    // The kind of ErrorMsg.
    static constexpr plat::WPARAM CheckFailedError = 8;

    explicit TEmailResourceElement(uint32_t aID);

    // 10 for a POP3 account, 11 for an IMAP account, 0 for any other or without one.
    [[nodiscard]] int32_t ResourceType() const override;
    [[nodiscard]] bool IsPOPCheck() const override { return true; }

    // Takes a copy of the account and addresses its server: scheme "://" host ":" port "/" address.
    void SetConfig(const TEmailConfig& aConfig);
    // A copy of the account; false without one.
    [[nodiscard]] bool CopyConfig(TEmailConfig& aConfig) const;
    // The account's number; -1 without an account.
    [[nodiscard]] int32_t ConfigID() const;
    // The request only tests the account's settings: connect and log in, nothing else.
    [[nodiscard]] bool ConfigCheck() const { return FConfigCheck; }
    void SetConfigCheck(bool aValue) { FConfigCheck = aValue; }
    // The request makes aChange instead of checking the account (an IMAP account's only).
    void SetIMAPChange(const TIMAPMessageChange& aChange);
    // False when the request makes no change.
    [[nodiscard]] bool CopyIMAPChange(TIMAPMessageChange& aChange) const;

    // A settings test succeeds only when the worker got to PROCESSING; a check is done.
    void ProcessElement() override;
    void OwnerSetCompleted() override;

    // Progress for the owning tab. A negative aCounter is the last call: the tab's worker is also
    // told that the request is over. After an error the tab gets the error text instead.
    void SendPanelNewMsgAvailable(int32_t aCounter, int32_t aFolderID);
    void SendPanelTotalMsg(int32_t aCounter);
    void SendPanelCheckedAccount();

    // The account and folder ids of NewMsgAvailableMsg's wParam, 32 bits each, so that no id is
    // cut short.
    [[nodiscard]] static plat::WPARAM PackAccountFolder(int32_t aAccountID, int32_t aFolderID);
    static void UnpackAccountFolder(plat::WPARAM aWParam, int32_t& aAccountID, int32_t& aFolderID);

protected:
    // The scheme and server of the account's address; the send request names its outgoing server.
    [[nodiscard]] virtual QString SchemeOf(const TEmailConfig& aConfig) const;
    [[nodiscard]] virtual const TEmailServerConfig& ServerOf(const TEmailConfig& aConfig) const;
    // Posts to the window of every owner of kind 4 (or its thread with aToThread).
    void PostToMailOwners(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam, bool aToThread);
    [[nodiscard]] plat::WPARAM AccountWord() const;

private:
    mutable std::mutex FConfigLock;
    std::optional<TEmailConfig> FConfig;
    std::optional<TIMAPMessageChange> FChange;
    bool FConfigCheck {false};
};
