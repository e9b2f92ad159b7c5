#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/text/DateTime.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "storage/DatabaseThread.h"
#include "storage/SQLiteStatement.h"
#include "support/SpinUntil.h"

// One second as a fraction of a TDateTime day.
constexpr double Second = 1.0 / 86400.0;

// Days since 1899-12-30 of a UTC date and time.
inline TDateTime At(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond) {
    TDateTime value = 0;
    EXPECT_TRUE(TryEncodeDateTime({aYear, aMonth, aDay, aHour, aMinute, aSecond, 0}, value));
    return value;
}

// Stops a started store as the hub does before freeing it: the thread is told to end and waited for.
template <typename TStore> void StopStoreThread(TStore& aStore) {
    constexpr plat::DWORD waitLimitMs = 60000;
    if (!aStore.Started() || aStore.Finished())
        return;
    aStore.Terminate();
    (void)plat::PostThreadMessage(aStore.ThreadID(), plat::WM_QUIT, 0, 0);
    EXPECT_TRUE(aStore.WaitFor(waitLimitMs));
}

// A store with a way for tests to reach its file directly, under its mutex as every user does. Its
// thread is stopped when it goes.
template <typename TStore> class TStoreUnderTest : public TStore {
public:
    using TStore::TStore;
    ~TStoreUnderTest() override { Stop(); }

    void Stop() { StopStoreThread(*this); }
    // The name another connection takes to keep out of the store's writes.
    [[nodiscard]] QString FileMutexName() const { return this->GetMutexName(); }
    bool Exec(const QString& aSQL) {
        const TDatabaseThread::TDBMutexLock lock(*this);
        TSQLiteStatement statement;
        return lock.Owned() && this->PrepareStatement(aSQL, statement) &&
               this->StepStatement(statement) == 101;
    }
    QStringList Column(const QString& aSQL) {
        const TDatabaseThread::TDBMutexLock lock(*this);
        TSQLiteStatement statement;
        QStringList values;
        if (lock.Owned() && this->PrepareStatement(aSQL, statement)) {
            while (this->StepStatement(statement) == 100)
                values.append(statement.ColumnText(0));
        }
        return values;
    }
    // Keeps the store's own thread out of the file until the result is dropped.
    std::unique_ptr<TDatabaseThread::TDBMutexLock> HoldFile() {
        return std::make_unique<TDatabaseThread::TDBMutexLock>(*this);
    }
};

// A window that records the replies of a store.
class TReplyWindow {
public:
    struct TReply {
        plat::UINT Msg = 0;
        plat::WPARAM WParam = 0;
        plat::LPARAM LParam = 0;
    };

    TReplyWindow()
        : FReceiver(std::make_unique<plat::TMessageReceiver>(
              [this](plat::UINT aMsg, plat::WPARAM aW, plat::LPARAM aL) {
                  Replies.push_back({aMsg, aW, aL});
                  return plat::LRESULT(0);
              })) {}

    [[nodiscard]] plat::HWND Handle() const { return FReceiver->Handle(); }
    // Posts a request to aThreadID and waits for its reply.
    [[nodiscard]] TReply Ask(plat::DWORD aThreadID, plat::UINT aMsg, plat::LPARAM aLParam = 0) {
        const size_t before = Replies.size();
        EXPECT_TRUE(plat::PostThreadMessage(aThreadID, aMsg, static_cast<plat::WPARAM>(Handle()), aLParam));
        EXPECT_TRUE(SpinUntil([&] { return Replies.size() > before; })) << "no reply to " << aMsg;
        return Replies.size() > before ? Replies.back() : TReply {};
    }
    // Whether aCount replies have come.
    [[nodiscard]] bool WaitFor(size_t aCount) {
        return SpinUntil([&] { return Replies.size() >= aCount; });
    }
    // The wParam of the first reply aMsg with aLParam, once it has come, which takes it off the list;
    // nothing when it never came.
    [[nodiscard]] std::optional<plat::WPARAM> Take(plat::UINT aMsg, plat::LPARAM aLParam) {
        return TakeFirst(aMsg, aLParam);
    }
    // The success flag of the first reply aMsg, whatever its lParam, taken as Take() does.
    [[nodiscard]] std::optional<bool> WaitForResult(plat::UINT aMsg) {
        const std::optional<plat::WPARAM> flag = TakeFirst(aMsg, std::nullopt);
        return flag ? std::optional<bool>(*flag != 0) : std::nullopt;
    }

    std::vector<TReply> Replies;

private:
    std::optional<plat::WPARAM> TakeFirst(plat::UINT aMsg, std::optional<plat::LPARAM> aLParam) {
        std::optional<plat::WPARAM> result;
        (void)SpinUntil([&] {
            for (auto it = Replies.begin(); it != Replies.end(); ++it) {
                if (it->Msg == aMsg && (!aLParam || it->LParam == *aLParam)) {
                    result = it->WParam;
                    Replies.erase(it);
                    return true;
                }
            }
            return false;
        });
        return result;
    }

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
};
