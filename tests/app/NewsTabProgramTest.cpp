// The real program's news tab under a private X server against INN on loopback: an nntp address
// lists the server's newsgroups, opens the newsgroup with its headers and the article, which is then
// kept read; two newsgroups are subscribed from the list with the keyboard and fill the tree; at the
// next start the same article comes from the store, and a "news:" address opens a newsgroup of the
// subscribed server. A reply to an article, written in the news composer, reaches the server and
// is in the newsgroup's headers once the newsgroup is refreshed; the subscription editor keeps the
// newsgroup's check interval, and the tab's layout is kept for the next start. The tree's menus
// refresh a newsgroup and list its server's newsgroups again, and the Remove newsgroup button
// unsubscribes it. The screen is saved in the build's screenshots folder.

#include <functional>
#include <memory>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "app/ProgramStoreThread.h"
#include "core/MailValueHelpers.h"
#include "platform/net/NNTPClient.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/NNTPDBThread.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "platform/base/Registry.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString ProgramName = QStringLiteral("Corvalune");
constexpr int Articles = 120;

class NewsTabProgramTest : public TProgramTestBase {
protected:
    NewsTabProgramTest()
        : TProgramTestBase({.Screenshots = true,
                            .AskCloseSeveralTabs = false,
                            .LoggingRules = QStringLiteral(
                                "corvalune.app.debug=true\ncorvalune.news.debug=true\n"
                                "corvalune.compose.composer.debug=true\ncorvalune.shell.debug=true")}) {}

    void SetUp() override {
        TProgramTestBase::SetUp();
        ASSERT_TRUE(FServerDir.isValid());
        const QString error = FServer.Start(TestPath(INN_PEER_SCRIPT), {FServerDir.path()});
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        FPort = FServer.Port(u"nntp"_s);
        // The program trusts the server's own certificate, as a user who accepted it would.
        FEnvironment.insert(u"SSL_CERT_FILE"_s, FServerDir.filePath(u"etc/cert.pem"_s));
        plat::TNNTPClient poster;
        ASSERT_EQ(poster.Connect(ServerAccount()), plat::TNetError::None) << qPrintable(poster.LastError());
        for (int i = 1; i <= Articles; ++i) {
            const QByteArray n = QByteArray::number(i);
            ASSERT_EQ(poster.Post(
                          "From: Poster <poster@example.test>\r\nNewsgroups: test.one\r\nSubject: article " +
                          n + "\r\nMessage-ID: <a" + n + "@example.test>\r\n\r\nbody " + n + "\r\n"),
                      plat::TNetError::None)
                << i << qPrintable(poster.LastError());
        }
        ASSERT_EQ(
            poster.Post("From: Poster <poster@example.test>\r\nNewsgroups: test.two\r\nSubject: other\r\n"
                        "Message-ID: <b1@example.test>\r\n\r\nother body\r\n"),
            plat::TNetError::None);
    }
    void TearDown() override {
        if (FProcess)
            StopProgramProcess(*FProcess, LimitMs);
    }
    // The server as a reader or poster on loopback reaches it: no login, no TLS.
    [[nodiscard]] plat::TProtocolAccount ServerAccount() const {
        plat::TProtocolAccount account;
        account.Host = u"127.0.0.1"_s;
        account.Port = static_cast<uint16_t>(FPort);
        account.TLS = plat::TTLSUse::Plain;
        return account;
    }

    void Start(const QStringList& aArguments) {
        if (FProcess)
            StopProgramProcess(*FProcess, LimitMs);
        FOutput.clear();
        FProcess = std::make_unique<QProcess>();
        PrepareProgramProcess(*FProcess, FEnvironment);
        FProcess->start(TestPath(CORVALUNE_EXE), aArguments);
        ASSERT_TRUE(FProcess->waitForStarted(LimitMs));
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(ProgramName, 1);
        ASSERT_EQ(windows.size(), 1U) << Output();
        FWindow = windows.front();
    }
    void Quit() {
        FWatcher->Close(FWindow);
        EXPECT_TRUE(FProcess->waitForFinished(LimitMs));
        FOutput += FProcess->readAll();
    }
    [[nodiscard]] const char* Output() {
        if (FProcess)
            FOutput += FProcess->readAll();
        return FOutput.constData();
    }
    [[nodiscard]] QString Text() { return QString::fromUtf8(Output()); }
    // Until the output holds aText aTimes.
    [[nodiscard]] bool WaitForOutput(const QString& aText, qsizetype aTimes = 1) {
        const QDeadlineTimer deadline(LimitMs);
        while (FOutput.count(aText.toUtf8()) < aTimes) {
            if (FProcess->state() == QProcess::NotRunning || deadline.hasExpired()) {
                FOutput += FProcess->readAll();
                return FOutput.count(aText.toUtf8()) >= aTimes;
            }
            FProcess->waitForReadyRead(100);
            FOutput += FProcess->readAll();
            FWatcher->Drain(50);
        }
        return true;
    }
    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    void SaveScreen(const QString& aName) const {
        EXPECT_TRUE(ScreenImage(FXServer.Display()).save(QDir(ScreenshotsFolder()).filePath(aName)));
    }
    // The mail account whose address signs what the user posts, as the account editor stores it:
    // no server login, so that no password is kept.
    [[nodiscard]] bool StoreAccount() {
        const QString path = QDir(FEnvironment.value(u"XDG_DATA_HOME"_s))
                                 .filePath(u"Corvalune/"_s + TEmailDBThread::FileName());
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        TStoredPasswordKeys keys;
        keys.ProtectionKeyFile = FHome.filePath(u"test.key"_s);
        TProgramStoreThread<TEmailDBThread> editor(path, keys);
        if (!SpinUntil([&] { return editor.Ready(); }))
            return false;
        std::vector<TMailAccount> accounts(1);
        accounts[0].Config.Name = u"Me"_s;
        accounts[0].Config.Address = u"me@example.test"_s;
        accounts[0].DefaultCfg = true;
        return editor.Store().SetAccounts(accounts);
    }
    [[nodiscard]] QString NewsStorePath() const {
        return QDir(FEnvironment.value(u"XDG_DATA_HOME"_s))
            .filePath(u"Corvalune/"_s + TNNTPDBThread::FileName());
    }
    // Runs aUse on the program's news store while the program is not running.
    [[nodiscard]] bool WithNewsStore(const std::function<bool(TNNTPDBThread&)>& aUse) {
        if (!QDir().mkpath(QFileInfo(NewsStorePath()).path()))
            return false;
        TStoredPasswordKeys keys;
        keys.ProtectionKeyFile = FHome.filePath(u"test.key"_s);
        TProgramStoreThread<TNNTPDBThread> store(NewsStorePath(), keys);
        return SpinUntil([&] { return store.Ready(); }) && aUse(store.Store());
    }
    // Opens the header list's menu on the row the program named last and picks its aItem-th entry.
    [[nodiscard]] bool PickFromHeaderMenu(int aItem) {
        const QPoint row = ButtonPlace(u"header row \\d+"_s);
        QStringList keys {u"key"_s, u"--delay"_s, u"150"_s};
        for (int i = 0; i < aItem; ++i)
            keys.append(u"Down"_s);
        keys.append(u"Return"_s);
        return !row.isNull() &&
               Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(row.x()), QString::number(row.y()),
                        u"click"_s, u"3"_s}) &&
               WaitForOutput(u"header menu open"_s, ++FHeaderMenus) && Xdotool(keys);
    }
    // Presses the left button at aFrom and lets it go at aTo, moving in steps so that the program
    // sees a drag; it tells that the drag began with aStarted.
    [[nodiscard]] bool Drag(QPoint aFrom, QPoint aTo, const QString& aStarted = u"header rows dragged"_s) {
        const qsizetype drags = Text().count(aStarted);
        const auto moveTo = [&](QPoint aPoint) {
            return Xdotool(
                {u"mousemove"_s, u"--sync"_s, QString::number(aPoint.x()), QString::number(aPoint.y())});
        };
        if (aFrom.isNull() || aTo.isNull() || !moveTo(aFrom) || !Xdotool({u"mousedown"_s, u"1"_s}))
            return false;
        constexpr int steps = 12;
        for (int step = 1; step <= steps; ++step) {
            if (!moveTo(aFrom + (aTo - aFrom) * step / steps))
                return false;
            FWatcher->Drain(50);
        }
        return moveTo(aTo + QPoint(1, 1)) && moveTo(aTo) && WaitForOutput(aStarted, drags + 1) &&
               Xdotool({u"mouseup"_s, u"1"_s});
    }
    // Clicks the place named last for aName once the program named it aTimes times.
    [[nodiscard]] bool ClickNamed(const QString& aName, qsizetype aTimes) {
        return WaitForOutput(aName + u" at"_s, aTimes) && ClickAt(ButtonPlace(aName));
    }
    // The last place the program named for the button aName.
    [[nodiscard]] QPoint ButtonPlace(const QString& aName) {
        const QRegularExpression place(aName + u" (?:button )?at (-?\\d+) (-?\\d+)"_s);
        QPoint last;
        for (auto it = place.globalMatch(Text()); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            last = QPoint(match.captured(1).toInt(), match.captured(2).toInt());
        }
        return last;
    }
    // Moves to aPoint and clicks aButton there without waiting for the move, which never comes
    // when the pointer is already there.
    [[nodiscard]] bool MoveAndClick(const QPoint& aPoint, const QString& aButton) const {
        return !aPoint.isNull() && Xdotool({u"mousemove"_s, QString::number(aPoint.x()),
                                            QString::number(aPoint.y()), u"click"_s, aButton});
    }
    [[nodiscard]] bool ClickAt(const QPoint& aPoint) const {
        return Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(aPoint.x()), QString::number(aPoint.y()),
                        u"click"_s, u"1"_s});
    }
    [[nodiscard]] QString Address(const QString& aPath = {}) const {
        return u"nntp://127.0.0.1:%1"_s.arg(FPort) + aPath;
    }
    // The percentages of the headers shown of a newsgroup, in the order they came.
    [[nodiscard]] std::vector<int> HeaderReports(const QString& aNewsgroup,
                                                 std::vector<int>* aCounts = nullptr) {
        const QRegularExpression line(u"headers of "_s + QRegularExpression::escape(aNewsgroup) +
                                      u" shown: (\\d+) at (\\d+) percent"_s);
        std::vector<int> percents;
        for (auto it = line.globalMatch(Text()); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            percents.push_back(match.captured(2).toInt());
            if (aCounts != nullptr)
                aCounts->push_back(match.captured(1).toInt());
        }
        return percents;
    }

    QTemporaryDir FServerDir;
    TPeerProcess FServer;
    int FPort = 0;
    std::unique_ptr<QProcess> FProcess;
    QByteArray FOutput;
    uint32_t FWindow = 0;
    qsizetype FHeaderMenus = 0;
};

TEST_F(NewsTabProgramTest, AnAddressOpensItsArticleWhichIsKeptReadAndSubscriptionsFillTheTree) {
    // The address names the server, the newsgroup and the article by its message id.
    const QString article = u"/test.one/%3Ca7%40example.test%3E"_s;
    // A label on the subjects holding "article 12": the download labels two articles.
    ASSERT_TRUE(WithNewsStore([](TNNTPDBThread& aStore) {
        TArticlesFlagsCfgArray labels;
        InitArticlesFlagsCfgArray(labels);
        labels[0] = {3, 2, u"article 12"_s, u"Twelve"_s};
        return aStore.SetArtFlags(labels);
    }));
    Start({Address(article)});
    ASSERT_TRUE(WaitForOutput(u"newsgroup list of 127.0.0.1 shows"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"article <a7@example.test> shown and marked read"_s)) << Output();
    EXPECT_TRUE(Text().contains(u"2 rows show a label picture"_s)) << Output();
    // From the header list's menu: the label set on the article, and its read mark taken off.
    ASSERT_TRUE(WaitForOutput(u"header row"_s)) << Output();
    ASSERT_TRUE(PickFromHeaderMenu(2));
    ASSERT_TRUE(WaitForOutput(u"flag 0 flipped on 1 articles"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"3 rows show a label picture"_s)) << Output();
    SaveScreen(u"news-label.png"_s);
    ASSERT_TRUE(PickFromHeaderMenu(1));
    ASSERT_TRUE(WaitForOutput(u"flag 2147483647 flipped on 1 articles"_s)) << Output();
    // A new local folder, made from the Local folders root, which the article is dragged into.
    ASSERT_TRUE(ClickNamed(u"subscriptions button"_s, 1)) << Output();
    const qsizetype roots = Text().count(u"local folders root at"_s);
    ASSERT_TRUE(ClickNamed(u"local folders root"_s, roots + 1)) << Output();
    ASSERT_TRUE(ClickNamed(u"add folder button"_s, 1)) << Output();
    const std::vector<uint32_t> ask = FWatcher->WaitForMapped(u"Add a new folder \u2014 "_s + ProgramName, 1);
    ASSERT_EQ(ask.size(), 1U) << Output();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(ask.front())}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, u"Keep"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForOutput(u" named Keep"_s)) << Output();
    const QRegularExpressionMatch keep =
        QRegularExpression(u"folder (\\d+) of kind 0 at (\\d+) (\\d+) named Keep"_s).match(Text());
    ASSERT_TRUE(keep.hasMatch());
    const QString folder = keep.captured(1);
    ASSERT_TRUE(
        Drag(ButtonPlace(u"header row \\d+"_s), {keep.captured(2).toInt(), keep.captured(3).toInt()}));
    ASSERT_TRUE(WaitForOutput(u"copies 1 articles into folder "_s + folder)) << Output();
    ASSERT_TRUE(WaitForOutput(u"done for folder "_s + folder)) << Output();
    // The folder holds it; renamed from the keyboard, it keeps it.
    ASSERT_TRUE(ClickAt({keep.captured(2).toInt(), keep.captured(3).toInt()}));
    ASSERT_TRUE(WaitForOutput(u"headers of folder %1 shown: 1 at 100 percent"_s.arg(folder))) << Output();
    ASSERT_TRUE(Xdotool({u"key"_s, u"F2"_s, u"ctrl+a"_s}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, u"Saved"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForOutput(u" named Saved"_s)) << Output();
    SaveScreen(u"news-local-folder.png"_s);
    // The copy, shown and then deleted from the viewer, goes to the trash.
    ASSERT_TRUE(ClickAt(ButtonPlace(u"header row \\d+"_s)));
    ASSERT_TRUE(ClickNamed(u"delete button"_s, 1)) << Output();
    ASSERT_TRUE(WaitForOutput(u"headers of folder %1 shown: 0 at 100 percent"_s.arg(folder))) << Output();
    // The folder itself dragged into the trash, where the tree shows it last.
    const QRegularExpressionMatch trash = QRegularExpression(u"folder (\\d+) of kind 5 at"_s).match(Text());
    ASSERT_TRUE(trash.hasMatch()) << Output();
    ASSERT_TRUE(Drag(ButtonPlace(u"folder %1 of kind 0"_s.arg(folder)),
                     ButtonPlace(u"folder \\d+ of kind 5"_s), u"folder %1 dragged"_s.arg(folder)))
        << Output();
    ASSERT_TRUE(WaitForOutput(u"moves folder %1 under %2"_s.arg(folder, trash.captured(1)))) << Output();
    ASSERT_TRUE(WaitForOutput(u"folder change %1 done for folder %2"_s.arg(0x3D0).arg(folder))) << Output();
    EXPECT_TRUE(Text().contains(u"article <a7@example.test> downloaded"_s)) << Output();
    // The headers grew to the whole newsgroup, the last report at 100 percent.
    std::vector<int> counts;
    const std::vector<int> percents = HeaderReports(u"test.one"_s, &counts);
    ASSERT_FALSE(percents.empty()) << Output();
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << Output();
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end())) << Output();
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(counts.back(), Articles);
    SaveScreen(u"news-article.png"_s);
    Quit();
    ASSERT_TRUE(WithNewsStore([](TNNTPDBThread& aStore) {
        TNNTPArticleHeader header;
        EXPECT_TRUE(aStore.GetHeader(aStore.FindNewsgroup(u"127.0.0.1"_s, u"test.one"_s),
                                     u"<a7@example.test>"_s, header));
        EXPECT_EQ(header.Flags & (TNNTPDBThread::FlagRead | MessageFlagFirstLabel), MessageFlagFirstLabel);
        // The folder made and renamed is kept; the article copied into it went on to the trash.
        std::vector<TNNTPLocalFolderInfo> folders;
        EXPECT_TRUE(aStore.GetLocalFolders(folders));
        const auto saved = std::ranges::find(folders, u"Saved"_s, &TNNTPLocalFolderInfo::Name);
        std::vector<TNNTPArticleHeader> kept;
        EXPECT_TRUE(saved != folders.end() && aStore.GetLocalArtHeaders(saved->ID, 0, kept));
        EXPECT_TRUE(kept.empty());
        EXPECT_TRUE(saved != folders.end() &&
                    saved->ParentID == aStore.GetFolderID(TNNTPDBThread::FolderTrash));
        std::vector<TNNTPArticleHeader> trashed;
        EXPECT_TRUE(aStore.GetLocalArtHeaders(aStore.GetFolderID(TNNTPDBThread::FolderTrash), 0, trashed));
        EXPECT_EQ(trashed.size(), 1U);
        EXPECT_TRUE(!trashed.empty() && trashed.front().Subject == u"article 7"_s);
        return true;
    }));

    // The server alone: its list, where two newsgroups are subscribed with the keyboard.
    Start({Address()});
    ASSERT_TRUE(WaitForOutput(u"newsgroup list of 127.0.0.1 shows"_s)) << Output();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(FWindow)}));
    // test.one found by typing its name; test.two is the row below it.
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, u"test.one"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"space"_s}));
    ASSERT_TRUE(WaitForOutput(u"headers of test.one shown"_s)) << Output();
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"100"_s, u"Down"_s, u"space"_s}));
    ASSERT_TRUE(WaitForOutput(u"headers of test.two shown"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"tree holds 2 subscriptions"_s)) << Output();
    SaveScreen(u"news-subscribed.png"_s);
    Quit();

    // The article comes from the store; a news: address opens a newsgroup of the subscribed server.
    Start({Address(article), u"news:test.two"_s});
    ASSERT_TRUE(WaitForOutput(u"article <a7@example.test> from the store"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"article <a7@example.test> shown and marked read"_s)) << Output();
    EXPECT_FALSE(Text().contains(u"article <a7@example.test> downloaded"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"headers of test.two shown: 1 at 100 percent"_s)) << Output();
    // The label set from the menu is still there.
    EXPECT_TRUE(Text().contains(u"3 rows show a label picture"_s)) << Output();
    SaveScreen(u"news-from-store.png"_s);
    Quit();
    // No login or password reached the log.
    EXPECT_FALSE(Text().contains(u"@127.0.0.1"_s)) << Output();
}

TEST_F(NewsTabProgramTest, AReplyWrittenInTheComposerIsPostedAndShowsWithoutARefresh) {
    ASSERT_TRUE(StoreAccount());
    // The composer posts to subscribed newsgroups: test.one is subscribed from the list first.
    Start({Address()});
    ASSERT_TRUE(WaitForOutput(u"newsgroup list of 127.0.0.1 shows"_s)) << Output();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(FWindow)}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, u"test.one"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"space"_s}));
    ASSERT_TRUE(WaitForOutput(u"tree holds 1 subscriptions"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"headers of test.one shown: %1 at 100 percent"_s.arg(Articles))) << Output();
    // The header list goes above the viewer, which the next start keeps.
    ASSERT_TRUE(WaitForOutput(u"horizontal layout button at"_s)) << Output();
    ASSERT_TRUE(ClickAt(ButtonPlace(u"horizontal layout"_s)));
    ASSERT_TRUE(WaitForOutput(u"layout 1 kept"_s)) << Output();
    Quit();

    const QString article = u"/test.one/%3Ca7%40example.test%3E"_s;
    Start({Address(article)});
    ASSERT_TRUE(WaitForOutput(u"article <a7@example.test> shown and marked read"_s)) << Output();
    EXPECT_TRUE(Text().contains(u"layout 1 newsgroups 300 headers 200 laid out"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"reply button at"_s)) << Output();
    ASSERT_TRUE(ClickAt(ButtonPlace(u"reply"_s)));
    ASSERT_TRUE(WaitForOutput(u"reply to a7@example.test opened"_s)) << Output();
    // The composer's worker reads the subscribed groups the reply may go to.
    ASSERT_TRUE(WaitForOutput(u"offers 1 newsgroups to post to"_s)) << Output();
    // Posted by its key once a click gave the composer the keyboard.
    ASSERT_TRUE(WaitForOutput(u"attachment list at"_s)) << Output();
    const QRegularExpression list(u"attachment list at (\\d+) (\\d+)"_s);
    const QRegularExpressionMatch place = list.match(Text());
    ASSERT_TRUE(place.hasMatch());
    SaveScreen(u"news-reply.png"_s);
    ASSERT_TRUE(ClickAt({place.captured(1).toInt(), place.captured(2).toInt()}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"alt+s"_s}));
    ASSERT_TRUE(WaitForOutput(u"posted Re: article 7 and kept it in Sent"_s)) << Output();

    // The composer closed; the tab fetches the newsgroup's new headers by itself and shows the reply,
    // no "Refresh newsgroup" needed.
    ASSERT_TRUE(WaitForOutput(u"has 1 new articles on the server"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"headers of test.one shown: %1 at 100 percent"_s.arg(Articles + 1)))
        << Output();
    // The list of all newsgroups counts the reply too, once the tab has taken the new headers.
    EXPECT_TRUE(WaitForOutput(u"newsgroup test.one now lists %1 articles"_s.arg(Articles + 1))) << Output();
    // Only the new article was fetched: the stored ones stayed listed throughout.
    EXPECT_FALSE(Text().section(u"posted Re: article 7"_s, -1).contains(u"headers of test.one shown: 0 at"_s))
        << Output();
    SaveScreen(u"news-replied.png"_s);

    // The copy kept in the Sent folder lists there.
    ASSERT_TRUE(WaitForOutput(u"subscriptions button at"_s)) << Output();
    ASSERT_TRUE(ClickAt(ButtonPlace(u"subscriptions"_s)));
    ASSERT_TRUE(WaitForOutput(u" of kind 2 at "_s)) << Output();
    const QRegularExpressionMatch sent =
        QRegularExpression(u"folder (\\d+) of kind 2 at (\\d+) (\\d+)"_s).match(Text());
    ASSERT_TRUE(sent.hasMatch());
    ASSERT_TRUE(ClickAt({sent.captured(2).toInt(), sent.captured(3).toInt()}));
    ASSERT_TRUE(WaitForOutput(u"headers of folder %1 shown: 1 at 100 percent"_s.arg(sent.captured(1))))
        << Output();
    SaveScreen(u"news-sent-folder.png"_s);
    // Back to the newsgroup, from the tree.
    const QString reread = u"headers of test.one shown: %1 at 100 percent"_s.arg(Articles + 1);
    const qsizetype rereads = Text().count(reread);
    ASSERT_TRUE(ClickAt(ButtonPlace(u"newsgroup test.one"_s)));
    ASSERT_TRUE(WaitForOutput(reread, rereads + 1)) << Output();

    // The subscription editor: the newsgroup is checked every 30 minutes from now on.
    ASSERT_TRUE(WaitForOutput(u"edit newsgroup button at"_s)) << Output();
    ASSERT_TRUE(ClickAt(ButtonPlace(u"edit newsgroup"_s)));
    const std::vector<uint32_t> editor =
        FWatcher->WaitForMapped(u"Subscription editor \u2014 "_s + ProgramName, 1);
    ASSERT_EQ(editor.size(), 1U) << Output();
    // The store answers the editor from its own thread.
    ASSERT_TRUE(WaitForOutput(u"subscription editor shows the stored settings"_s)) << Output();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(editor.front())}));
    SaveScreen(u"news-subscription-editor.png"_s);
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"100"_s, u"space"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForOutput(u"checked every 30 minutes: saved"_s)) << Output();
    // The same editor from the newsgroup's menu in the tree.
    const QPoint node = ButtonPlace(u"newsgroup test.one"_s);
    ASSERT_TRUE(Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(node.x()), QString::number(node.y()),
                         u"click"_s, u"3"_s}));
    ASSERT_EQ(FWatcher->WaitForPopups(1).size(), 1U) << Output();
    // "Edit newsgroup..." is the last of its three items: Up reaches it whether or not the first is
    // active.
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"150"_s, u"Up"_s, u"Return"_s}));
    const std::vector<uint32_t> again =
        FWatcher->WaitForMapped(u"Subscription editor \u2014 "_s + ProgramName, 1);
    ASSERT_EQ(again.size(), 1U) << Output();
    ASSERT_TRUE(WaitForOutput(u"subscription editor shows the stored settings"_s, 2)) << Output();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(again.front())}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForOutput(u"checked every 30 minutes: saved"_s, 2)) << Output();
    // Back to the header list left of the viewer, kept at once.
    ASSERT_TRUE(ClickNamed(u"vertical layout button"_s, 1)) << Output();
    ASSERT_TRUE(WaitForOutput(u"layout 0 kept"_s)) << Output();

    // The news settings: unsubscribing keeps the articles from now on.
    const qsizetype composePlaces = Text().count(u"compose button at"_s);
    ASSERT_TRUE(ClickAt(ButtonPlace(u"configuration"_s)));
    // Its menu: "Add a new language to the spell checker...", then "Configuration", the last item.
    ASSERT_TRUE(WaitForOutput(u"configuration menu open"_s)) << Output();
    ASSERT_EQ(FWatcher->WaitForPopups(1).size(), 1U) << Output();
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"150"_s, u"Up"_s, u"Return"_s}));
    const std::vector<uint32_t> settings =
        FWatcher->WaitForMapped(u"Newsgroups configuration \u2014 "_s + ProgramName, 1);
    ASSERT_EQ(settings.size(), 1U) << Output();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(settings.front())}));
    SaveScreen(u"news-settings.png"_s);
    // "Default Programs" makes the program the desktop's handler of news and nntp links, in the
    // test's own configuration folder; then the box that keeps articles of unsubscribed newsgroups.
    ASSERT_TRUE(WaitForOutput(u"default programs button at"_s)) << Output();
    ASSERT_TRUE(ClickAt(ButtonPlace(u"default programs"_s)));
    ASSERT_TRUE(WaitForOutput(u"news links now open here"_s)) << Output();
    QFile handlers(QDir(FEnvironment.value(u"XDG_CONFIG_HOME"_s, qEnvironmentVariable("XDG_CONFIG_HOME")))
                       .filePath(u"mimeapps.list"_s));
    ASSERT_TRUE(handlers.open(QIODevice::ReadOnly)) << qPrintable(handlers.fileName());
    const QByteArray chosen = handlers.readAll();
    EXPECT_TRUE(chosen.contains("x-scheme-handler/news=corvalune.desktop")) << chosen.constData();
    EXPECT_TRUE(chosen.contains("x-scheme-handler/nntp=corvalune.desktop")) << chosen.constData();
    // The three reading choices, each turned the other way: no question before links, pictures of
    // the network loaded, plain stretching in the image viewer.
    for (const QString& box :
         {u"ask before opening links"_s, u"download external resources"_s, u"high quality image viewer"_s})
        ASSERT_TRUE(ClickAt(ButtonPlace(box + u" box"_s))) << qPrintable(box);
    ASSERT_TRUE(ClickAt(ButtonPlace(u"unsubscribed articles box"_s)));
    // On the Interface page, the last installed font for the message viewers, from its drop-down.
    ASSERT_TRUE(Xdotool({u"key"_s, u"ctrl+Tab"_s}));
    ASSERT_TRUE(WaitForOutput(u"default font list at"_s)) << Output();
    const QString shownFont = QRegularExpression(u"default font list at -?\\d+ -?\\d+ showing ([^\\n]*)"_s)
                                  .match(Text())
                                  .captured(1);
    ASSERT_FALSE(shownFont.isEmpty()) << Output();
    const size_t popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(ClickAt(ButtonPlace(u"default font list"_s)));
    const std::vector<uint32_t> fontPopups = FWatcher->WaitForPopups(popups + 1);
    ASSERT_GT(fontPopups.size(), popups) << Output();
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"100"_s, u"End"_s, u"Return"_s}));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(fontPopups.back())) << Output();
    // Back to the layout choice: the list takes ctrl+Tab as a search for a font name.
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(settings.front())}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"100"_s, u"shift+Tab"_s, u"ctrl+Tab"_s, u"ctrl+Tab"_s}));
    // On the Labels page, the first rule edited in the label editor: subjects holding "article 11".
    ASSERT_TRUE(WaitForOutput(u"first label row at"_s)) << Output();
    const QPoint labelRow = ButtonPlace(u"first label row"_s);
    ASSERT_TRUE(Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(labelRow.x()),
                         QString::number(labelRow.y()), u"click"_s, u"--repeat"_s, u"2"_s, u"1"_s}));
    const std::vector<uint32_t> labelEditor =
        FWatcher->WaitForMapped(u"Label editor \u2014 "_s + ProgramName, 1);
    ASSERT_EQ(labelEditor.size(), 1U) << Output();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(labelEditor.front())}));
    ASSERT_TRUE(
        Xdotool({u"key"_s, u"--delay"_s, u"100"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Tab"_s}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, u"article 11"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"100"_s, u"Tab"_s, u"Down"_s, u"Tab"_s}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, u"Eleven"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Return"_s}));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(labelEditor.front())) << Output();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(settings.front())}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForOutput(u"label rules kept"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"labels in use: 1"_s)) << Output();
    ASSERT_TRUE(
        WaitForOutput(u"news settings kept: old articles 5 unsubscribed articles deleted false reply 0 "
                      "layout 0 ask before links false external resources true high quality "
                      "pictures false font"_s))
        << Output();
    const QString keptFont =
        QRegularExpression(u"high quality pictures false font ([^\\n]*)"_s).match(Text()).captured(1);
    EXPECT_FALSE(keptFont.isEmpty()) << Output();
    EXPECT_NE(keptFont, shownFont);

    // A new article opens the composer for the newsgroup shown.
    // The places logged once the dialog went.
    ASSERT_TRUE(WaitForOutput(u"compose button at"_s, composePlaces + 1)) << Output();
    ASSERT_TRUE(ClickAt(ButtonPlace(u"compose"_s)));
    ASSERT_TRUE(WaitForOutput(u"new article for %1 opened"_s.arg(Address(u"/test.one"_s)))) << Output();
    Quit();
    // The reading choices are the program's settings, kept for the next run.
    {
        plat::TRegistry registry(FHome.filePath(u"config/Corvalune/registry.ini"_s));
        // Each save writes the instance the last one did not, then names it.
        ASSERT_TRUE(registry.OpenKeyReadOnly(u"\\Software\\Corvalune\\"_s));
        const int32_t instance = registry.ReadInteger(u"ConfigurationInstance"_s).value_or(1);
        ASSERT_TRUE(registry.OpenKeyReadOnly(u"\\Software\\Corvalune\\instance%1\\"_s.arg(instance)));
        EXPECT_EQ(registry.ReadBool(u"AskOpenLink"_s), std::optional<bool>(false));
        EXPECT_EQ(registry.ReadBool(u"LoadExternalLinks"_s), std::optional<bool>(true));
        EXPECT_EQ(registry.ReadBool(u"HQImageViewer"_s), std::optional<bool>(false));
        EXPECT_EQ(registry.ReadString(u"DefaultViewerFont"_s), std::optional<QString>(keptFont));
    }
    TStoredPasswordKeys keys;
    keys.ProtectionKeyFile = FHome.filePath(u"test.key"_s);
    {
        TProgramStoreThread<TNNTPDBThread> store(QDir(FEnvironment.value(u"XDG_DATA_HOME"_s))
                                                     .filePath(u"Corvalune/"_s + TNNTPDBThread::FileName()),
                                                 keys);
        ASSERT_TRUE(SpinUntil([&] { return store.Ready(); }));
        TNNTPDBThread::TGroupSettings settings;
        ASSERT_TRUE(store.Store().GetGroupSettings(store.Store().FindNewsgroup(u"127.0.0.1"_s, u"test.one"_s),
                                                   settings));
        EXPECT_EQ(settings.Minutes, 30);
    }

    // The server has it, as a reply to the article.
    plat::TNNTPClient reader;
    ASSERT_EQ(reader.Connect(ServerAccount()), plat::TNetError::None) << qPrintable(reader.LastError());
    plat::TNNTPGroup group;
    ASSERT_EQ(reader.Group("test.one", group), plat::TNetError::None);
    ASSERT_EQ(group.Count, Articles + 1);
    QByteArray head;
    ASSERT_EQ(reader.Head(QByteArray::number(group.High), head), plat::TNetError::None);
    EXPECT_TRUE(head.contains("Subject: Re: article 7")) << head.constData();
    EXPECT_TRUE(head.contains("References: <a7@example.test>")) << head.constData();
    EXPECT_TRUE(head.contains("me@example.test")) << head.constData();
    EXPECT_TRUE(head.contains("Newsgroups: test.one")) << head.constData();
}

TEST_F(NewsTabProgramTest, TheChoosersNewsButtonOpensTheTabWhereATypedServerListsItsNewsgroups) {
    Start({});
    // The chooser's buttons: two columns of five in the middle of the tab; "News" is the third of the
    // left one.
    constexpr int TabStripHeight = 28;
    const QRect window = XWindowGeometry(FEnvironment, FWindow);
    const int bodyHeight = window.height() - TabStripHeight;
    ASSERT_TRUE(WaitForOutput(u"page type 17"_s)) << Output();
    ASSERT_TRUE(ClickAt({window.left() + (window.width() - 678) / 2 + 6 + 165,
                         window.top() + TabStripHeight + (bodyHeight - 186) / 2 + 6 + 2 * 36 + 15}));
    ASSERT_TRUE(WaitForOutput(u"news worker ready"_s)) << Output();
    // The server typed into the All newsgroups fields, with its port; Enter in the host field lists it.
    ASSERT_TRUE(ClickNamed(u"all newsgroups button"_s, 1)) << Output();
    ASSERT_TRUE(WaitForOutput(u"host field at"_s)) << Output();
    ASSERT_TRUE(ClickAt(ButtonPlace(u"port field"_s)));
    ASSERT_TRUE(Xdotool({u"key"_s, u"ctrl+a"_s}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, QString::number(FPort)}));
    ASSERT_TRUE(ClickAt(ButtonPlace(u"host field"_s)));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, u"127.0.0.1"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForOutput(u"newsgroup list of 127.0.0.1 shows"_s)) << Output();
    EXPECT_TRUE(QRegularExpression(u"newsgroup list of 127.0.0.1 shows [1-9]\\d* newsgroups"_s)
                    .match(Text())
                    .hasMatch())
        << Output();
    SaveScreen(u"news-server-listed.png"_s);
    // test.one subscribed from the list; then unsubscribed from the tree's menu.
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, u"test.one"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"space"_s}));
    ASSERT_TRUE(WaitForOutput(u"tree holds 1 subscriptions"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"headers of test.one shown: %1 at 100 percent"_s.arg(Articles))) << Output();
    const qsizetype places = Text().count(u"newsgroup test.one at"_s);
    ASSERT_TRUE(ClickNamed(u"subscriptions button"_s, 1)) << Output();
    ASSERT_TRUE(WaitForOutput(u"newsgroup test.one at"_s, places + 1)) << Output();
    const QPoint node = ButtonPlace(u"newsgroup test.one"_s);
    ASSERT_TRUE(ClickAt(node));
    ASSERT_TRUE(Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(node.x()), QString::number(node.y()),
                         u"click"_s, u"3"_s}));
    ASSERT_TRUE(WaitForOutput(u"tree menu open with 3 items"_s)) << Output();
    ASSERT_EQ(FWatcher->WaitForPopups(1).size(), 1U) << Output();
    // "Unsubscribe" is the first of three: three times Up reaches it whether or not it is active.
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"150"_s, u"Up"_s, u"Up"_s, u"Up"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForOutput(u"unsubscribes test.one"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"tree holds 0 subscriptions"_s)) << Output();
    SaveScreen(u"news-unsubscribed.png"_s);
    Quit();
    // The store kept the server's list, with test.one no longer subscribed.
    ASSERT_TRUE(WithNewsStore([](TNNTPDBThread& aStore) {
        std::vector<TNNTPSubscriptionInfo> subscriptions;
        static_cast<void>(aStore.GetNewsgroupSubscription(subscriptions));
        return aStore.FindNewsgroup(u"127.0.0.1"_s, u"test.one"_s) > 0 && subscriptions.empty();
    }));
}

TEST_F(NewsTabProgramTest, TheTreeRefreshesANewsgroupListsItsServerAndItsButtonRemovesTheNewsgroup) {
    Start({Address()});
    ASSERT_TRUE(WaitForOutput(u"newsgroup list of 127.0.0.1 shows"_s)) << Output();
    const QRegularExpression listed(u"newsgroup list of 127\\.0\\.0\\.1 shows (\\d+) newsgroups"_s);
    const QString groups = listed.match(Text()).captured(1);
    ASSERT_FALSE(groups.isEmpty()) << Output();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(FWindow)}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, u"test.one"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"space"_s}));
    ASSERT_TRUE(WaitForOutput(u"tree holds 1 subscriptions"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"headers of test.one shown: %1 at 100 percent"_s.arg(Articles))) << Output();
    // The shown newsgroup selected in the tree, whose menus act on the selected node.
    const qsizetype places = Text().count(u"newsgroup test.one at"_s);
    ASSERT_TRUE(ClickNamed(u"subscriptions button"_s, 1)) << Output();
    ASSERT_TRUE(WaitForOutput(u"newsgroup test.one at"_s, places + 1)) << Output();
    const QPoint node = ButtonPlace(u"newsgroup test.one"_s);
    ASSERT_TRUE(ClickAt(node));

    // An article the server got since: "Refresh newsgroup", the second of the newsgroup's three
    // items, brings it; two times Up reaches it whether or not the first is active.
    plat::TNNTPClient poster;
    ASSERT_EQ(poster.Connect(ServerAccount()), plat::TNetError::None) << qPrintable(poster.LastError());
    ASSERT_EQ(poster.Post("From: Poster <poster@example.test>\r\nNewsgroups: test.one\r\nSubject: late\r\n"
                          "Message-ID: <late@example.test>\r\n\r\nlate body\r\n"),
              plat::TNetError::None)
        << qPrintable(poster.LastError());
    ASSERT_TRUE(Xdotool({u"click"_s, u"3"_s}));
    ASSERT_TRUE(WaitForOutput(u"tree menu open with 3 items"_s)) << Output();
    ASSERT_EQ(FWatcher->WaitForPopups(1).size(), 1U) << Output();
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"150"_s, u"Up"_s, u"Up"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForOutput(u"headers of test.one shown: %1 at 100 percent"_s.arg(Articles + 1)))
        << Output();
    SaveScreen(u"news-refreshed-from-tree.png"_s);

    // The server's node: "Show all newsgroups", the first of its two items, lists the server's
    // newsgroups again.
    const QPoint server = ButtonPlace(u"server 127\\.0\\.0\\.1"_s);
    ASSERT_TRUE(ClickAt(server)) << Output();
    ASSERT_TRUE(MoveAndClick(server, u"3"_s));
    ASSERT_TRUE(WaitForOutput(u"tree menu open with 2 items"_s)) << Output();
    ASSERT_EQ(FWatcher->WaitForPopups(1).size(), 1U) << Output();
    ASSERT_TRUE(Xdotool({u"key"_s, u"--delay"_s, u"150"_s, u"Up"_s, u"Up"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForOutput(u"newsgroup list of 127.0.0.1 shows"_s, 2)) << Output();
    std::vector<QString> counts;
    for (auto it = listed.globalMatch(Text()); it.hasNext();)
        counts.push_back(it.next().captured(1));
    EXPECT_EQ(counts, (std::vector<QString> {groups, groups})) << Output();
    SaveScreen(u"news-server-listed-from-tree.png"_s);

    // Back in the tree, the newsgroup selected: the Remove newsgroup button unsubscribes it.
    const qsizetype again = Text().count(u"newsgroup test.one at"_s);
    ASSERT_TRUE(ClickAt(ButtonPlace(u"subscriptions button"_s)));
    ASSERT_TRUE(WaitForOutput(u"newsgroup test.one at"_s, again + 1)) << Output();
    const qsizetype removers = Text().count(u"remove newsgroup button at"_s);
    ASSERT_TRUE(ClickAt(ButtonPlace(u"newsgroup test.one"_s)));
    ASSERT_TRUE(ClickNamed(u"remove newsgroup button"_s, removers + 1)) << Output();
    ASSERT_TRUE(WaitForOutput(u"unsubscribes test.one"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"tree holds 0 subscriptions"_s)) << Output();
    SaveScreen(u"news-removed-by-button.png"_s);
    Quit();
    ASSERT_TRUE(WithNewsStore([](TNNTPDBThread& aStore) {
        std::vector<TNNTPSubscriptionInfo> subscriptions;
        static_cast<void>(aStore.GetNewsgroupSubscription(subscriptions));
        return aStore.FindNewsgroup(u"127.0.0.1"_s, u"test.one"_s) > 0 && subscriptions.empty();
    }));
}

// A newsgroup checked every minute, left open in its tab: an article another client posts meanwhile
// comes into the header list at the next scheduled check, with no refresh by the user.
TEST_F(NewsTabProgramTest, AnOpenNewsgroupShowsTheArticleItsScheduledCheckBrought) {
    Start({Address()});
    ASSERT_TRUE(WaitForOutput(u"newsgroup list of 127.0.0.1 shows"_s)) << Output();
    ASSERT_TRUE(Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(FWindow)}));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"30"_s, u"test.one"_s}));
    ASSERT_TRUE(Xdotool({u"key"_s, u"space"_s}));
    ASSERT_TRUE(WaitForOutput(u"tree holds 1 subscriptions"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"headers of test.one shown: %1 at 100 percent"_s.arg(Articles))) << Output();
    Quit();
    ASSERT_TRUE(WithNewsStore([](TNNTPDBThread& aStore) {
        const int32_t newsgroup = aStore.FindNewsgroup(u"127.0.0.1"_s, u"test.one"_s);
        return newsgroup > 0 && aStore.SetGroupSettings(newsgroup, {.Color = 0, .Minutes = 1, .AnnType = 0});
    }));

    Start({Address(u"/test.one"_s)});
    ASSERT_TRUE(WaitForOutput(u"headers of test.one shown: %1 at 100 percent"_s.arg(Articles))) << Output();
    plat::TNNTPClient poster;
    ASSERT_EQ(poster.Connect(ServerAccount()), plat::TNetError::None) << qPrintable(poster.LastError());
    ASSERT_EQ(poster.Post(
                  "From: Other <other@example.test>\r\nNewsgroups: test.one\r\nSubject: posted meanwhile\r\n"
                  "Message-ID: <late@example.test>\r\n\r\nlate body\r\n"),
              plat::TNetError::None);
    // A check comes soon after the start and then every minute: one of the first two finds it.
    ASSERT_TRUE(WaitForOutput(u"new articles on the server"_s) ||
                WaitForOutput(u"new articles on the server"_s))
        << Output();
    ASSERT_TRUE(WaitForOutput(u"has 1 new articles on the server"_s)) << Output();
    ASSERT_TRUE(WaitForOutput(u"headers of test.one shown: %1 at 100 percent"_s.arg(Articles + 1)))
        << Output();
    SaveScreen(u"news-scheduled-check.png"_s);
    Quit();
}

} // namespace
