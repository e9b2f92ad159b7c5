#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "storage/messages/MailAccount.h"

// The mail tab's own copy of the accounts with the requests under way for each (at most one of a
// kind per account) and each account's check progress. The worker replaces the copy from its
// thread; the tab starts and ends requests on its own. Any thread.
class TMailAccountList {
public:
    // Takes the new accounts; requests under way stay with the accounts that are still there, so
    // that a reply still finds its request and none is sent twice.
    void Replace(const std::vector<TMailAccount>& aAccounts);
    [[nodiscard]] std::vector<TMailAccount> Copy() const;
    [[nodiscard]] std::optional<TMailAccount> Find(int32_t aAccountID) const;
    [[nodiscard]] bool HasAccounts() const;

    // True when the request was not under way for that account and now is.
    [[nodiscard]] bool Begin(int32_t aAccountID, TEmailCfgTasks aTask);
    // For every account that lacks it; true when any took it.
    [[nodiscard]] bool BeginAll(TEmailCfgTasks aTask);
    // True when it was under way and is no longer.
    [[nodiscard]] bool End(int32_t aAccountID, TEmailCfgTasks aTask);
    // Nothing under way for that account, or for any with -1.
    [[nodiscard]] bool Idle(int32_t aAccountID) const;
    // Every request under way, of all accounts.
    [[nodiscard]] TEmailCfgTasksSet Collect() const;

    // False for an account not listed.
    bool SetConnected(int32_t aAccountID, bool aConnected);
    void SetTotal(int32_t aAccountID, int32_t aTotal);
    // Never more than the total; a negative count resets both.
    void SetFetched(int32_t aAccountID, int32_t aCount);

private:
    [[nodiscard]] TMailAccount* Locate(int32_t aAccountID);

    mutable std::recursive_mutex FLock;
    std::vector<TMailAccount> FAccounts;
};
