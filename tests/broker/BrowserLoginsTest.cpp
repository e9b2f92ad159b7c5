// A browser's logins through the hub's login manager: asked once and handed to the next browser
// without asking, asked again when the server refused what was sent, and a refusal not asked again
// at once.
#include "broker/logins/BrowserLogins.h"

#include <deque>
#include <optional>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreadFactory.h"
#include "support/Printers.h"

namespace {

// Target spells out the same scheme, host and port as Origin, so both describe one server; the
// realm is the part the URL can't carry.
const QString Origin = QStringLiteral("http://127.0.0.1:8080/");
const TLoginTarget Target {.Scheme = QStringLiteral("http"),
                           .Host = QStringLiteral("127.0.0.1"),
                           .Port = 8080,
                           .Realm = QStringLiteral("Staff"),
                           .Proxy = false};

// The default value equals what a refused dialog delivers, a false flag and an empty password, so
// the tests write a refusal as TGot {}. The outer optional in Ask keeps that apart from a callback
// that never ran.
struct TGot {
    bool Given {false};
    QString Password;
    bool operator==(const TGot&) const = default;
};

class BrowserLoginsTest : public ::testing::Test {
protected:
    BrowserLoginsTest() {
        Hub.SetLoginDialog([this](const TLoginDialogRequest&, QString& aUsername, QString& aPassword) {
            ++Dialogs;
            // An empty queue counts as a refusal, because front() on an empty deque is undefined.
            // The reply is copied out before pop_front() destroys the element.
            const std::optional<QString> reply = Replies.empty() ? std::nullopt : Replies.front();
            if (!Replies.empty())
                Replies.pop_front();
            aUsername = QStringLiteral("ann");
            aPassword = reply.value_or(QString());
            return reply.has_value();
        });
    }

    // A browser's request; what its callback got once the posted dialogs ran.
    std::pair<bool, std::optional<TGot>> Ask(TBrowserLogins& aBrowser) {
        std::optional<TGot> got;
        // The callback writes to a local by reference, so it has to run before Ask returns;
        // sendPostedEvents() below delivers what was posted instead of waiting for an event loop.
        const bool handled = aBrowser.Request(Hub, Origin, Target,
                                              [&got](bool aGiven, const QString&, const QString& aPassword) {
                                                  got = TGot {aGiven, aPassword};
                                              });
        QCoreApplication::sendPostedEvents();
        return {handled, got};
    }

    TDownloadManager Hub {nullptr, nullptr, {}};
    std::deque<std::optional<QString>> Replies;
    int Dialogs = 0;
};

TEST_F(BrowserLoginsTest, ALoginIsAskedOnceAndAnotherBrowserGetsItWithoutAsking) {
    TBrowserLogins first;
    TBrowserLogins second;
    Replies.push_back(QStringLiteral("pw"));
    EXPECT_EQ(Ask(first), std::pair(true, std::optional(TGot {true, QStringLiteral("pw")})));
    first.Resume(Hub);
    EXPECT_FALSE(first.Pending());
    // Replies is empty by now, so a second dialog would yield TGot {false, ""}. Getting "pw" here
    // means the stored login was used.
    EXPECT_EQ(Ask(second), std::pair(true, std::optional(TGot {true, QStringLiteral("pw")})));
    EXPECT_EQ(Dialogs, 1);
}

TEST_F(BrowserLoginsTest, ALoginTheServerRefusedIsAskedForAgainAndTheNewAnswerGoesToTheWaitingRequest) {
    TBrowserLogins browser;
    Replies.push_back(QStringLiteral("wrong"));
    Replies.push_back(QStringLiteral("right"));
    EXPECT_EQ(Ask(browser), std::pair(true, std::optional(TGot {true, QStringLiteral("wrong")})));
    browser.Resume(Hub);
    // The server asks again: what was sent is not sent once more, the user is asked.
    EXPECT_EQ(Ask(browser), std::pair(true, std::optional(TGot {true, QStringLiteral("right")})));
    EXPECT_EQ(Dialogs, 2);
    browser.Resume(Hub);
    EXPECT_FALSE(browser.Pending());
}

TEST_F(BrowserLoginsTest, ARefusalIsNotAskedAgainAtOnce) {
    TBrowserLogins browser;
    Replies.push_back(std::nullopt);
    EXPECT_EQ(Ask(browser), std::pair(true, std::optional(TGot {})));
    EXPECT_TRUE(browser.Pending());
    browser.Resume(Hub);
    EXPECT_FALSE(browser.Pending());
    // The request is not handled, yet the callback still ran with a refusal: the optional holds
    // TGot {}, not nullopt. A second dialog would also refuse, as Replies is empty, so the count
    // below is what shows that none was opened.
    EXPECT_EQ(Ask(browser), std::pair(false, std::optional(TGot {})));
    EXPECT_EQ(Dialogs, 1);
}

} // namespace
