/*
 * Keeps the accounts in memory under one lock and marks on each of them the tasks that are
 * running. Begin and BeginAll set a mark and tell whether it is new, End takes it off again, and
 * Replace may swap the whole list in between without losing the marks of accounts that stay. Each
 * public method holds FLock for its whole run and hands out copies, so no pointer into the list
 * leaves the class.
 */
#include "mail/tab/MailAccountList.h"

#include <algorithm>

void TMailAccountList::Replace(const std::vector<TMailAccount>& aAccounts) {
    const std::lock_guard lock(FLock);
    // Works on a local copy because Locate still has to search the old list; FAccounts is
    // overwritten only after the loop.
    std::vector<TMailAccount> accounts = aAccounts;
    for (TMailAccount& account : accounts) {
        // Marks the incoming account carries are dropped: they come from the old entry, or start
        // empty for a new ID. Connected is not carried over and takes the incoming value.
        account.Config.FTasks = 0;
        if (const TMailAccount* old = Locate(account.Config.ID)) {
            account.Config.FTasks = old->Config.FTasks;
            account.Config.TotalMsgs = old->Config.TotalMsgs;
            account.Config.AvlblMsgs = old->Config.AvlblMsgs;
        }
    }
    FAccounts = std::move(accounts);
}

std::vector<TMailAccount> TMailAccountList::Copy() const {
    const std::lock_guard lock(FLock);
    return FAccounts;
}

std::optional<TMailAccount> TMailAccountList::Find(int32_t aAccountID) const {
    const std::lock_guard lock(FLock);
    if (const TMailAccount* account = const_cast<TMailAccountList*>(this)->Locate(aAccountID))
        return *account;
    return std::nullopt;
}

bool TMailAccountList::HasAccounts() const {
    const std::lock_guard lock(FLock);
    return !FAccounts.empty();
}

// Takes no lock: the caller must hold FLock and be done with the pointer before releasing it,
// since Replace discards the elements.
TMailAccount* TMailAccountList::Locate(int32_t aAccountID) {
    const auto found = std::find_if(FAccounts.begin(), FAccounts.end(), [&](const TMailAccount& aAccount) {
        return aAccount.Config.ID == aAccountID;
    });
    return found != FAccounts.end() ? &*found : nullptr;
}

bool TMailAccountList::Begin(int32_t aAccountID, TEmailCfgTasks aTask) {
    const std::lock_guard lock(FLock);
    TMailAccount* account = Locate(aAccountID);
    // Test and mark happen under one lock, so of two threads starting the same task only one gets
    // true.
    if (account == nullptr || account->Config.HasTask(aTask))
        return false;
    account->Config.IncludeTask(aTask);
    return true;
}

bool TMailAccountList::BeginAll(TEmailCfgTasks aTask) {
    const std::lock_guard lock(FLock);
    bool any = false;
    for (TMailAccount& account : FAccounts)
        if (!account.Config.HasTask(aTask)) {
            account.Config.IncludeTask(aTask);
            any = true;
        }
    return any;
}

bool TMailAccountList::End(int32_t aAccountID, TEmailCfgTasks aTask) {
    const std::lock_guard lock(FLock);
    TMailAccount* account = Locate(aAccountID);
    if (account == nullptr || !account->Config.HasTask(aTask))
        return false;
    account->Config.ExcludeTask(aTask);
    return true;
}

bool TMailAccountList::Idle(int32_t aAccountID) const {
    const std::lock_guard lock(FLock);
    // An unknown ID counts as idle, as does an empty list, because no account is left to object.
    return std::all_of(FAccounts.begin(), FAccounts.end(), [&](const TMailAccount& aAccount) {
        return (aAccountID != -1 && aAccount.Config.ID != aAccountID) || aAccount.Config.EmptyTask();
    });
}

TEmailCfgTasksSet TMailAccountList::Collect() const {
    const std::lock_guard lock(FLock);
    TEmailCfgTasksSet tasks = 0;
    for (const TMailAccount& account : FAccounts)
        account.Config.CopyTasks(tasks);
    return tasks;
}

bool TMailAccountList::SetConnected(int32_t aAccountID, bool aConnected) {
    const std::lock_guard lock(FLock);
    TMailAccount* account = Locate(aAccountID);
    if (account == nullptr)
        return false;
    account->Config.Connected = aConnected;
    return true;
}

void TMailAccountList::SetTotal(int32_t aAccountID, int32_t aTotal) {
    const std::lock_guard lock(FLock);
    if (TMailAccount* account = Locate(aAccountID))
        account->Config.TotalMsgs = std::max(0, aTotal);
}

void TMailAccountList::SetFetched(int32_t aAccountID, int32_t aCount) {
    const std::lock_guard lock(FLock);
    TMailAccount* account = Locate(aAccountID);
    if (account == nullptr)
        return;
    if (aCount < 0) {
        account->Config.TotalMsgs = 0;
        account->Config.AvlblMsgs = 0;
    } else {
        // Capped by the total, so SetTotal has to come first: with a total of 10 a count of 12
        // gives 10, with a total still at 0 it gives 0.
        account->Config.AvlblMsgs = std::min(aCount, account->Config.TotalMsgs);
    }
}
