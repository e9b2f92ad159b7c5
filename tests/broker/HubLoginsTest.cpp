// The hub's facade to its login manager: a browser's login asked through the hub, the core told to
// let its tabs take the answer, and nothing done while the core tears the browser down.
#include "broker/hub/DownloadManager.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "broker/hub/BrokerMessages.h"
#include "broker/hub/HubThreadFactory.h"
#include "platform/base/MessageReceiver.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

namespace {

// A core that refuses or ignores nearly all the hub asks of it. It offers two things the tests
// need: a switch that says the browser is being torn down, and a count of the resume messages sent
// to its window.
class TLoginCore final : public TMainWindowCoreServices {
public:
    [[nodiscard]] plat::HWND CoreWindowHandle() const override { return FWindow.Handle(); }
    [[nodiscard]] bool DestroyingBrowser() const override { return Destroying; }
    void ReleaseDownloadManager() override {}
    [[nodiscard]] bool PostBrowserTabBodyMessage(plat::UINT, plat::WPARAM, plat::LPARAM) override {
        return false;
    }
    [[nodiscard]] bool StartDownload(const QString&) override { return false; }
    [[nodiscard]] QString AskDownloadPath(const QString&, const QString&) override { return {}; }
    void OfferToOpenDownload(const QString&) override {}
    void ShowBalloon(const QString&, const QString&, uint32_t) override {}
    void QuestionsPending() override {}

    // The hub reads this through DestroyingBrowser, so a test can change it in the middle of a
    // run.
    bool Destroying = false;
    int Resumes = 0;

private:
    // The handler captures this and writes Resumes, so the window is declared after the counter:
    // it is created later and destroyed earlier than what it writes to.
    plat::TMessageReceiver FWindow {[this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
        if (aMsg == TBM_RESUME_DOWNLOADS)
            ++Resumes;
        return plat::LRESULT(0);
    }};
};

const QString Address = QStringLiteral("https://files.example.test/");
// Names the same server as Address, with the https port written out; the searches below find the
// stored login by this target.
const TLoginTarget Target {.Scheme = QStringLiteral("https"),
                           .Host = QStringLiteral("files.example.test"),
                           .Port = 443,
                           .Realm = QStringLiteral("Files"),
                           .Proxy = false};

class HubLoginsTest : public ::testing::Test {
protected:
    // Replaces the login dialog with one that answers at once with fixed credentials and counts
    // how often it was opened. Returning true means the user gave a login.
    HubLoginsTest() {
        Hub.SetLoginDialog([this](const TLoginDialogRequest&, QString& aUsername, QString& aPassword) {
            ++Dialogs;
            aUsername = QStringLiteral("ann");
            aPassword = QStringLiteral("pw");
            return true;
        });
    }

    // Declared before Hub, which receives its address and must be destroyed first.
    TLoginCore Core;
    TDownloadManager Hub {&Core, nullptr, {}};
    int Dialogs = 0;
};

TEST_F(HubLoginsTest, ABrowsersLoginIsAskedOnceAndTheCoreLetsItsTabsTakeTheAnswer) {
    QString username;
    QString password;
    bool sendMsg = false;
    bool answered = false;
    // The first search finds no login and returns 1 with sendMsg set, telling the caller to
    // announce the pending login. The callback is the way the answer comes back later.
    ASSERT_EQ(Hub.LoginManager_SearchRealm(Address, Target, username, password, sendMsg,
                                           [&](bool aGiven, const QString&, const QString& aPassword) {
                                               answered = aGiven && aPassword == QStringLiteral("pw");
                                           }),
              1);
    ASSERT_TRUE(sendMsg);
    Hub.LoginManager_SendLoginPending(true);
    // No event loop runs in the test, so the posted question is delivered by hand; the dialog and
    // the callback have both run when this returns.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Dialogs, 1);
    EXPECT_TRUE(answered);
    // The resume message goes to the core's window and may arrive later, so it is waited for.
    EXPECT_TRUE(SpinUntil([&] { return Core.Resumes == 1; }));
    EXPECT_EQ(Hub.LoginManager_GetItemStatus(Target), 3);
    EXPECT_TRUE(Hub.LoginManager_SearchRealm(Target, username, password));
    // Once answered, the same search returns 3 and fills in the login itself. It needs no
    // callback, and Dialogs stays at 1.
    EXPECT_EQ(Hub.LoginManager_SearchRealm(Address, Target, username, password, sendMsg, {}), 3);
    EXPECT_EQ(username, QStringLiteral("ann"));
    EXPECT_EQ(Dialogs, 1);
}

TEST_F(HubLoginsTest, WhileTheBrowserIsTornDownNoLoginIsAskedKeptOrGiven) {
    Core.Destroying = true;
    // Filled beforehand so that the checks below prove the refused search clears all three outputs
    // rather than leaving them alone.
    QString username = QStringLiteral("stale");
    QString password = QStringLiteral("stale");
    bool sendMsg = true;
    EXPECT_EQ(Hub.LoginManager_SearchRealm(Address, Target, username, password, sendMsg, {}), 0);
    EXPECT_TRUE(username.isEmpty() && password.isEmpty() && !sendMsg);
    EXPECT_FALSE(Hub.LoginManager_Add(Address, Target));
    EXPECT_FALSE(Hub.LoginManager_SetItemStatus(Target, 1));
    Hub.LoginManager_SendLoginPending(true);
    // Delivered while Destroying is still set, so a question posted in spite of it would open the
    // dialog and be counted.
    QCoreApplication::sendPostedEvents();
    // Lowered before the status is read, so that the 0 speaks for the list of logins and not for
    // the teardown.
    Core.Destroying = false;
    EXPECT_EQ(Hub.LoginManager_GetItemStatus(Target), 0) << "nothing was added";
    EXPECT_EQ(Dialogs, 0);
}

} // namespace
