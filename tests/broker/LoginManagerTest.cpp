// The login manager's requests: their states, which server's or proxy's login answers which request,
// the one dialog at a time for the newest pending request, and the answers the waiting browser
// requests and the hub get.
#include "broker/logins/LoginManager.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

constexpr int64_t Start = 1'700'000'000'000;

TLoginTarget Server() {
    return {.Scheme = QStringLiteral("http"),
            .Host = QStringLiteral("intranet.example.test"),
            .Port = 8080,
            .Realm = QStringLiteral("Staff"),
            .Proxy = false};
}

const QString Address = QStringLiteral("http://intranet.example.test:8080/");

// What a waiting browser request was told.
struct TGot {
    bool Given {false};
    QString Username;
    QString Password;
    bool operator==(const TGot&) const = default;
};

void PrintTo(const TGot& aGot, std::ostream* aOut) {
    *aOut << (aGot.Given ? "given " : "refused ") << aGot.Username.toStdString() << "/"
          << aGot.Password.toStdString();
}

class LoginManagerTest : public ::testing::Test {
protected:
    struct TReply {
        bool Confirm {false};
        QString Username;
        QString Password;
    };
    struct TSearch {
        int32_t Status {0};
        bool SendMsg {false};
        QString Username;
        QString Password;
    };

    LoginManagerTest() {
        Manager.SetDialog(
            [this](const TLoginDialogRequest& aRequest, QString& aUsername, QString& aPassword) {
                Shown.push_back(aRequest);
                ++Open;
                MaxOpen = std::max(MaxOpen, Open);
                if (DuringDialog)
                    DuringDialog();
                // A dialog open lets further posted messages through, as a modal loop does.
                QCoreApplication::sendPostedEvents();
                --Open;
                const TReply reply = Replies.empty() ? TReply {} : Replies.front();
                if (!Replies.empty())
                    Replies.pop_front();
                aUsername = reply.Username;
                aPassword = reply.Password;
                return reply.Confirm;
            });
        Manager.SetOnAnswered([this](const QString& aURI, const TLoginTarget&, bool aGiven,
                                     const QString& aUsername, const QString& aPassword) {
            Resumed.push_back({aGiven, aUsername, aPassword});
            ResumedURIs.push_back(aURI);
        });
    }

    TSearch Search(const TLoginTarget& aTarget, std::optional<TGot>* aGot = nullptr) {
        TSearch result;
        TLoginManager::TAnswer answer;
        if (aGot != nullptr) {
            answer = [aGot](bool aGiven, const QString& aUsername, const QString& aPassword) {
                *aGot = TGot {aGiven, aUsername, aPassword};
            };
        }
        result.Status = Manager.SearchRealm(Address, aTarget, result.Username, result.Password,
                                            result.SendMsg, std::move(answer));
        return result;
    }
    // Announces the pending requests and lets every dialog that follows run: a closing dialog posts
    // the showing of the next one.
    void ShowPending(bool aAutoFill = true) {
        Manager.SendLoginPending(aAutoFill);
        for (size_t before = SIZE_MAX; before != Shown.size();) {
            before = Shown.size();
            QCoreApplication::sendPostedEvents();
        }
    }

    int64_t Now = Start;
    TLoginManager Manager {[this] { return Now; }};
    std::deque<TReply> Replies;
    std::vector<TLoginDialogRequest> Shown;
    std::function<void()> DuringDialog;
    int Open = 0;
    int MaxOpen = 0;
    std::vector<TGot> Resumed;
    std::vector<QString> ResumedURIs;
};

TEST_F(LoginManagerTest, ARequestGoesFromPendingToAskedToAnsweredOrRefusedAndARefusalLastsThirtySeconds) {
    enum class TAnswer { None, Give, Refuse };
    struct TRow {
        const char* Name;
        TAnswer Answer;
        int64_t LaterMs;
        int32_t Status;
        bool SendMsg;
        QString Username;
    };
    const TRow rows[] = {
        {.Name = "unknown",
         .Answer = TAnswer::None,
         .LaterMs = -1,
         .Status = 1,
         .SendMsg = true,
         .Username = {}},
        {.Name = "pending",
         .Answer = TAnswer::None,
         .LaterMs = 0,
         .Status = 1,
         .SendMsg = false,
         .Username = {}},
        {.Name = "answered",
         .Answer = TAnswer::Give,
         .LaterMs = 0,
         .Status = 3,
         .SendMsg = false,
         .Username = QStringLiteral("ann")},
        {.Name = "answered, hours later",
         .Answer = TAnswer::Give,
         .LaterMs = 3'600'000,
         .Status = 3,
         .SendMsg = false,
         .Username = QStringLiteral("ann")},
        {.Name = "refused",
         .Answer = TAnswer::Refuse,
         .LaterMs = 0,
         .Status = 4,
         .SendMsg = false,
         .Username = {}},
        {.Name = "refused 30 s ago",
         .Answer = TAnswer::Refuse,
         .LaterMs = 30'000,
         .Status = 4,
         .SendMsg = false,
         .Username = {}},
        {.Name = "refused over 30 s ago",
         .Answer = TAnswer::Refuse,
         .LaterMs = 30'001,
         .Status = 1,
         .SendMsg = true,
         .Username = {}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TLoginManager manager([this] { return Now; });
        manager.SetDialog([&](const TLoginDialogRequest&, QString& aUsername, QString& aPassword) {
            // The user takes a while: a refusal counts from when it was made.
            Now += 50'000;
            aUsername = QStringLiteral("ann");
            aPassword = QStringLiteral("s3cret");
            return row.Answer == TAnswer::Give;
        });
        QString username;
        QString password;
        bool sendMsg = false;
        if (row.LaterMs >= 0) {
            ASSERT_EQ(manager.SearchRealm(Address, Server(), username, password, sendMsg, {}), 1);
            if (row.Answer != TAnswer::None) {
                manager.SendLoginPending(true);
                QCoreApplication::sendPostedEvents();
            }
            Now += row.LaterMs;
        }
        EXPECT_EQ(manager.SearchRealm(Address, Server(), username, password, sendMsg, {}), row.Status);
        EXPECT_EQ(sendMsg, row.SendMsg);
        EXPECT_EQ(username, row.Username);
        EXPECT_EQ(password, row.Username.isEmpty() ? QString() : QStringLiteral("s3cret"));
        EXPECT_EQ(manager.GetItemStatus(Server()), row.Status);
    }
}

TEST_F(LoginManagerTest, ARequestWhileItsDialogIsOpenIsAskedAndGetsTheSameAnswer) {
    std::optional<TGot> first;
    std::optional<TGot> second;
    ASSERT_EQ(Search(Server(), &first).Status, 1);
    DuringDialog = [&] {
        const TSearch during = Search(Server(), &second);
        EXPECT_EQ(during.Status, 2);
        EXPECT_FALSE(during.SendMsg);
    };
    Replies.push_back({.Confirm = true, .Username = QStringLiteral("ann"), .Password = QStringLiteral("pw")});
    ShowPending();
    ASSERT_EQ(Shown.size(), 1U);
    const TGot given {true, QStringLiteral("ann"), QStringLiteral("pw")};
    EXPECT_EQ(first, given);
    EXPECT_EQ(second, given);
    EXPECT_EQ(Resumed, std::vector<TGot> {given});
}

TEST_F(LoginManagerTest, ALoginAnswersOnlyItsSchemeHostPortRealmAndProxyFlag) {
    struct TRow {
        const char* Name;
        TLoginTarget Target;
        int32_t Status;
    };
    const TLoginTarget server = Server();
    auto with = [&](auto aChange) {
        TLoginTarget target = server;
        aChange(target);
        return target;
    };
    const TRow rows[] = {
        {"the same", server, 3},
        {"host in capitals", with([](TLoginTarget& t) { t.Host = t.Host.toUpper(); }), 3},
        {"scheme and realm in other case", with([](TLoginTarget& t) {
             t.Scheme = QStringLiteral("HTTP");
             t.Realm = QStringLiteral("staff");
         }),
         3},
        {"https", with([](TLoginTarget& t) { t.Scheme = QStringLiteral("https"); }), 1},
        {"another port", with([](TLoginTarget& t) { t.Port = 80; }), 1},
        {"another realm", with([](TLoginTarget& t) { t.Realm = QStringLiteral("Admins"); }), 1},
        {"a proxy of that name", with([](TLoginTarget& t) { t.Proxy = true; }), 1},
        {"another host", with([](TLoginTarget& t) { t.Host = QStringLiteral("example.test"); }), 1},
    };
    ASSERT_EQ(Search(server).Status, 1);
    Replies.push_back({.Confirm = true, .Username = QStringLiteral("ann"), .Password = QStringLiteral("pw")});
    ShowPending();
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TSearch search = Search(row.Target);
        EXPECT_EQ(search.Status, row.Status);
        EXPECT_EQ(search.Password, row.Status == 3 ? QStringLiteral("pw") : QString())
            << "no login handed over";
        QString username;
        QString password;
        EXPECT_EQ(Manager.SearchRealm(row.Target, username, password), row.Status == 3);
    }
}

TEST_F(LoginManagerTest, TheNewestPendingRequestIsShownFirstAndTheOthersOneAtATimeAfterIt) {
    TLoginTarget older = Server();
    older.Realm = QStringLiteral("Older");
    TLoginTarget newer = Server();
    newer.Realm = QStringLiteral("It's newer");
    std::optional<TGot> olderGot;
    std::optional<TGot> newerGot;
    ASSERT_EQ(Search(older, &olderGot).Status, 1);
    ASSERT_EQ(Search(newer, &newerGot).Status, 1);
    // A second announcement while the first dialog is open opens no second dialog.
    DuringDialog = [&] { Manager.SendLoginPending(true); };
    Replies.push_back({.Confirm = true, .Username = QStringLiteral("new"), .Password = QStringLiteral("n")});
    Replies.push_back(
        {.Confirm = false, .Username = QStringLiteral("typed"), .Password = QStringLiteral("t")});
    ShowPending();
    ASSERT_EQ(Shown.size(), 2U);
    EXPECT_EQ(MaxOpen, 1);
    EXPECT_EQ(Shown[0].Target.Realm, newer.Realm);
    EXPECT_EQ(Shown[0].Title, QStringLiteral("It's required a user name and a password for \r\n"
                                             "'It''s newer' (http://intranet.example.test:8080/)"));
    EXPECT_EQ(Shown[0].Caption, QStringLiteral("Login information required"));
    EXPECT_TRUE(Shown[0].ShowAutoFillCheck);
    EXPECT_EQ(Shown[1].Target.Realm, older.Realm);
    EXPECT_EQ(newerGot, (TGot {true, QStringLiteral("new"), QStringLiteral("n")}));
    EXPECT_EQ(olderGot, TGot {});
    // The hub hears of both answers; what was typed into a refused dialog goes nowhere.
    EXPECT_EQ(Resumed, (std::vector<TGot> {{true, QStringLiteral("new"), QStringLiteral("n")}, {}}));
    EXPECT_EQ(Manager.GetItemStatus(older), 4);
    EXPECT_EQ(Manager.GetItemStatus(newer), 3);
}

TEST_F(LoginManagerTest, SettingAStatusReArmsOnlyAnAnsweredRequestAndItsCallerWaitsForTheNewAnswer) {
    struct TRow {
        const char* Name;
        std::optional<bool> Answer; // none: left pending
        int32_t Before;
        int32_t After;
    };
    const TRow rows[] = {
        {"answered", true, 3, 1},
        {"refused", false, 4, 4},
        {"pending", std::nullopt, 1, 1},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TLoginTarget target = Server();
        target.Realm = QString::fromLatin1(row.Name);
        ASSERT_EQ(Search(target).Status, 1);
        if (row.Answer.has_value()) {
            Replies.push_back(
                {.Confirm = *row.Answer, .Username = QStringLiteral("u"), .Password = QStringLiteral("old")});
            ShowPending();
        }
        ASSERT_EQ(Manager.GetItemStatus(target), row.Before);
        std::optional<TGot> retried;
        EXPECT_TRUE(Manager.SetItemStatus(
            target, 1, [&](bool aGiven, const QString& aUsername, const QString& aPassword) {
                retried = TGot {aGiven, aUsername, aPassword};
            }));
        EXPECT_EQ(Manager.GetItemStatus(target), row.After);
        QString username;
        QString password;
        EXPECT_FALSE(Manager.SearchRealm(target, username, password)) << "a refused login is not handed out";
        if (row.After == 1) {
            Replies.push_back(
                {.Confirm = true, .Username = QStringLiteral("u"), .Password = QStringLiteral("new")});
            ShowPending();
            EXPECT_EQ(retried, (TGot {true, QStringLiteral("u"), QStringLiteral("new")}));
        } else {
            EXPECT_FALSE(retried.has_value());
        }
    }
    EXPECT_FALSE(Manager.SetItemStatus(Server(), 1)) << "no such request";
}

TEST_F(LoginManagerTest, AWorkersRequestIsAskedWithoutTheRememberCheckAndItsAnswerIsReadLater) {
    ShowPending();
    EXPECT_TRUE(Shown.empty()) << "nothing pending, nothing shown";
    ASSERT_TRUE(Manager.Add(Address, Server()));
    ASSERT_TRUE(Manager.Add(Address, Server())) << "an existing request is no failure";
    Replies.push_back({.Confirm = true, .Username = QStringLiteral("ann"), .Password = QStringLiteral("pw")});
    ShowPending(false);
    ASSERT_EQ(Shown.size(), 1U);
    EXPECT_FALSE(Shown[0].ShowAutoFillCheck);
    EXPECT_EQ(Manager.GetItemStatus(Server()), 3);
    QString username;
    QString password;
    EXPECT_TRUE(Manager.SearchRealm(Server(), username, password));
    EXPECT_EQ(password, QStringLiteral("pw"));
    EXPECT_EQ(ResumedURIs, std::vector<QString> {Address});
}

TEST_F(LoginManagerTest, WithoutADialogARequestStaysPendingAndTheEndRefusesWhatStillWaits) {
    std::optional<TGot> got;
    {
        TLoginManager manager([this] { return Now; });
        QString username;
        QString password;
        bool sendMsg = false;
        ASSERT_EQ(manager.SearchRealm(Address, Server(), username, password, sendMsg,
                                      [&](bool aGiven, const QString& aUsername, const QString& aPassword) {
                                          got = TGot {aGiven, aUsername, aPassword};
                                      }),
                  1);
        manager.SendLoginPending(true);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(manager.GetItemStatus(Server()), 1);
        EXPECT_FALSE(got.has_value());
    }
    EXPECT_EQ(got, TGot {});
}

TEST(LoginTargetTest, ABrowsersRequestIsKeyedByItsOriginsSchemeAndPort) {
    struct TRow {
        const char* Origin;
        bool Proxy;
        int32_t Port;
        TLoginTarget Expected;
    };
    const auto target = [](const char* aScheme, int32_t aPort, bool aProxy) {
        return TLoginTarget {.Scheme = QString::fromLatin1(aScheme),
                             .Host = QStringLiteral("h.example.test"),
                             .Port = aPort,
                             .Realm = QStringLiteral("R"),
                             .Proxy = aProxy};
    };
    const TRow rows[] = {
        {"http://h.example.test:8080/", false, 0, target("http", 8080, false)},
        {"HTTP://h.example.test/", false, 0, target("http", 80, false)},
        {"https://h.example.test/", false, 0, target("https", 443, false)},
        {"ftp://h.example.test/", false, 0, target("ftp", 21, false)},
        {"gopher://h.example.test/", false, 0, target("gopher", 0, false)},
        {"https://h.example.test/", true, 3128, target("https", 3128, true)},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Origin);
        const TLoginTarget got =
            TLoginTarget::OfOrigin(QString::fromLatin1(row.Origin), row.Proxy,
                                   QStringLiteral("h.example.test"), row.Port, QStringLiteral("R"));
        EXPECT_EQ(got.Scheme, row.Expected.Scheme);
        EXPECT_EQ(got.Port, row.Expected.Port);
        EXPECT_EQ(got.Proxy, row.Expected.Proxy);
        EXPECT_TRUE(got.Matches(row.Expected));
    }
}

} // namespace
