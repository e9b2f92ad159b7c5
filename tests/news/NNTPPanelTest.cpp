// The news tab with its worker on a hub and store in memory.
#include <algorithm>
#include <memory>
#include <utility>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "NewsHubStub.h"
#include "core/URI.h"
#include "mail/viewer/MessageViewer.h"
#include "news/NNTPPanel.h"
#include "news/NewsMessages.h"
#include "news/NewsTasks.h"
#include "storage/messages/Article.h"
#include "storage/messages/ArticleInfo.h"
#include "platform/base/Messages.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

namespace {

// Drives a news tab through its public methods and named child widgets, then compares what it
// shows with what a stub hub recorded or was told to hold. Most tests fill FSubscriptions, call
// Open() and wait for Started() before they act; the test with two tabs builds its own panels and
// leaves FPanel and FHub unset. The tab's answers arrive asynchronously, so results are awaited
// with SpinUntil, often together with an idle task set. The stub's state is reached through
// Locked(), both to prepare answers and to read the requests.
class NNTPPanelTest : public ::testing::Test {
protected:
    // Tests that need subscriptions must fill FSubscriptions before this call, because the hub
    // gets a copy here; later changes have to go through FHub->Locked(). The copy is made before
    // AfterCreation(), so the tab's first reading already finds it.
    void Open() {
        auto hub = std::make_unique<TStubHub>();
        // Taken before the move below: afterwards the local pointer is empty and the panel has
        // been handed the hub.
        FHub = hub.get();
        FHub->Locked()->FSubscriptions = FSubscriptions;
        FPanel = std::make_unique<TNNTPPanel>();
        FPanel->SetWorkerHub(std::move(hub));
        FPanel->resize(1000, 700);
        FPanel->AfterCreation();
    }
    // The worker is ready and the tab has read what it reads at start.
    [[nodiscard]] bool Started() const {
        // The two top-level items are the Subscriptions root at index 0 and the root of the local
        // folders at index 1. Tests that use topLevelItem(1) rely on this having been true.
        return FPanel->SubscriptionTree()->topLevelItemCount() == 2 && !FPanel->Tasks().Any();
    }
    // The server nodes of the Subscriptions root with their newsgroups' names.
    [[nodiscard]] std::vector<QStringList> ServerNodes() const {
        // Each inner list begins with the server's text, followed by its newsgroups in tree order,
        // so server a with groups x and y gives {a, x, y}.
        std::vector<QStringList> servers;
        QTreeWidget* tree = FPanel->SubscriptionTree();
        // SpinUntil may poll this before the tree is filled, when topLevelItem(0) would be null.
        if (tree->topLevelItemCount() == 0)
            return servers;
        QTreeWidgetItem* root = tree->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) {
            QStringList names {root->child(i)->text(0)};
            for (int j = 0; j < root->child(i)->childCount(); ++j)
                names.append(root->child(i)->child(j)->text(0));
            servers.push_back(names);
        }
        return servers;
    }

    // The first node of the tree with that text.
    [[nodiscard]] QTreeWidgetItem* Node(const QString& aText) const {
        // Without MatchRecursive, findItems looks at top-level items only and would miss servers,
        // newsgroups and folders.
        const QList<QTreeWidgetItem*> found =
            FPanel->SubscriptionTree()->findItems(aText, Qt::MatchExactly | Qt::MatchRecursive);
        // Null means that no node has the text; tests use this both to wait for a node and to show
        // that one is gone.
        return found.isEmpty() ? nullptr : found.front();
    }
    // The items of the tree's menu on that node selected.
    [[nodiscard]] QStringList MenuTexts(const QString& aNode) const {
        // The node is made current first, since SubscriptionsMenu() takes no argument and goes by
        // the tree's selection.
        FPanel->SubscriptionTree()->setCurrentItem(Node(aNode));
        const std::unique_ptr<QMenu> menu = FPanel->SubscriptionsMenu();
        // A null menu becomes a one-entry list, so the table of cases can compare it like any
        // other result.
        if (menu == nullptr)
            return {QStringLiteral("no menu")};
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts.append(action->text());
        return texts;
    }
    // Declared before FPanel, so it is constructed earlier and destroyed later than the panel:
    // members are destroyed in reverse order.
    const TScopedLookupLists FTables;
    std::vector<TNNTPSubscriptionInfo> FSubscriptions;
    // Does not own the hub; it was handed to FPanel, so use this pointer only while the panel
    // lives.
    TStubHub* FHub = nullptr;
    std::unique_ptr<TNNTPPanel> FPanel;
};

TEST_F(NNTPPanelTest, TheTreeGroupsSubscriptionsByServerAndLosesTheLastOneUnsubscribed) {
    // The first value is the server's ID and the last the newsgroup's. Two rows share server 1, so
    // three rows must give two server nodes.
    FSubscriptions = {{1, QStringLiteral("a.example.test"), {}, {}, 119, QStringLiteral("x"), 11},
                      {1, QStringLiteral("a.example.test"), {}, {}, 119, QStringLiteral("y"), 12},
                      {2, QStringLiteral("b.example.test"), {}, {}, 119, QStringLiteral("z"), 13}};
    Open();
    ASSERT_TRUE(SpinUntil([&] { return ServerNodes().size() == 2; }));
    EXPECT_EQ(ServerNodes(), (std::vector<QStringList> {
                                 {QStringLiteral("a.example.test"), QStringLiteral("x"), QStringLiteral("y")},
                                 {QStringLiteral("b.example.test"), QStringLiteral("z")}}));
    // Nothing subscribed any more: the stored state is shown, an empty tree.
    ASSERT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any(); }));
    // Cleared only once the tab is idle, so that the empty tree results from the refresh below and
    // not from the reading at start.
    FHub->Locked()->FSubscriptions.clear();
    FPanel->RefreshNNTPServers();
    EXPECT_TRUE(SpinUntil([&] { return ServerNodes().empty() && !FPanel->Tasks().Any(); }));
}

TEST_F(NNTPPanelTest, AServerWithAnEmptyOrUnreadablePortIsListedOnTheDefaultPort) {
    Open();
    ASSERT_TRUE(SpinUntil([&] { return Started(); }));
    // One empty text, one that is no number and one above 65535, the highest port number.
    for (const QString& port : {QString(), QStringLiteral("abc"), QStringLiteral("70000")}) {
        SCOPED_TRACE(port.toStdString());
        // The count before connecting: in the second and third rounds a store from an earlier
        // round would otherwise satisfy the wait below.
        const int stored = FHub->Locked()->FServersStored;
        FPanel->findChild<QComboBox*>(QStringLiteral("HostCb"))
            ->setEditText(QStringLiteral("news.example.test"));
        FPanel->findChild<QLineEdit*>(QStringLiteral("PortEdt"))->setText(port);
        FPanel->ConnectServer();
        ASSERT_TRUE(SpinUntil(
            [&] { return FHub->Locked()->FServersStored > stored && FHub->Locked()->FLastList != nullptr; }));
        // The fallback is stored as 0 and not as a port number, and the address on the next line
        // accordingly carries no port.
        EXPECT_EQ(FHub->Locked()->FStoredPort, 0);
        EXPECT_EQ(FPanel->URI(), QStringLiteral("nntp://news.example.test"));
        // The list arrives and the tab is idle again: nothing hangs on the port.
        TNNTPListResourceElement* request = std::exchange(FHub->Locked()->FLastList, nullptr);
        // The request was exchanged out of FLastList, which is now null, so the next round waits
        // for a new one. The test plays the server here: it fills in one newsgroup and then has
        // the request processed.
        ASSERT_TRUE(request->CopyFromNewsGroupsList({{QStringLiteral("test.one"), 1, 2}}));
        request->ProcessElement();
        EXPECT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any(); }));
        // It is 1 in each of the three rounds, so a new list replaces the previous one and is not
        // appended to it.
        EXPECT_EQ(FPanel->NewsgroupList()->topLevelItemCount(), 1);
    }
}

TEST_F(NNTPPanelTest, TheLoginTypedForAServerGoesToTheConnectionButNeverToTheAddressShown) {
    Open();
    ASSERT_TRUE(SpinUntil([&] { return Started(); }));
    FPanel->findChild<QComboBox*>(QStringLiteral("HostCb"))->setEditText(QStringLiteral("news.example.test"));
    FPanel->findChild<QLineEdit*>(QStringLiteral("PortEdt"))->setText(QStringLiteral("563"));
    FPanel->findChild<QLineEdit*>(QStringLiteral("UsernameEdt"))->setText(QStringLiteral("ann"));
    FPanel->findChild<QLineEdit*>(QStringLiteral("PasswordEdt"))->setText(QStringLiteral("s3cret"));
    FPanel->ConnectServer();
    ASSERT_TRUE(SpinUntil([&] { return FHub->Locked()->FLastList != nullptr; }));
    // The typed port is kept in the address while user name and password are left out. The
    // request's own URI, checked last, has both when asked with TUserInfo::Included.
    EXPECT_EQ(FPanel->URI(), QStringLiteral("nntp://news.example.test:563"));
    EXPECT_FALSE(FPanel->TabCaption(0).contains(QLatin1String("s3cret")));
    EXPECT_EQ(FHub->Locked()->FStoredPort, 563);
    EXPECT_TRUE(
        FHub->Locked()->FLastList->URI().URI(TUserInfo::Included).contains(QLatin1String("ann:s3cret@")));
}

TEST_F(NNTPPanelTest, ALocalFolderListsItsArticlesAndShowsOneFromTheStore) {
    Open();
    TNNTPArticleHeader kept;
    kept.Subject = QStringLiteral("kept");
    kept.MessageID = QStringLiteral("<k@example.test>");
    kept.ID = 11;
    TNNTPArticleHeader other = kept;
    other.ID = 12;
    // The folder's two headers differ only in their ID, 11 and 12. Only 11 gets a stored article
    // below, so row 0 can be opened and row 1 cannot.
    FHub->Locked()->FFolderHeaders[5] = {kept, other};
    FHub->Locked()->FFolders = {{5, 0, TNNTPDBThread::FolderSent, {}},
                                {6, 0, TNNTPDBThread::FolderOwn, QStringLiteral("Kept")}};
    FHub->Locked()->FLocalArticles[11] = "From: a@example.test\r\nSubject: kept\r\n\r\nbody\r\n";
    // Must come before the next wait, which dereferences topLevelItem(1) without a null check.
    ASSERT_TRUE(SpinUntil([&] { return Started(); }));
    // The store's special folders have no name of their own: the tree names them by kind.
    ASSERT_TRUE(SpinUntil([&] { return FPanel->SubscriptionTree()->topLevelItem(1)->childCount() == 2; }));
    EXPECT_EQ(FPanel->SubscriptionTree()->topLevelItem(1)->child(0)->text(0), QStringLiteral("Sent"));
    EXPECT_EQ(FPanel->SubscriptionTree()->topLevelItem(1)->child(1)->text(0), QStringLiteral("Kept"));
    FPanel->OpenFolder(5);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->HeaderCount() == 2 && !FPanel->Tasks().Any(); }));
    EXPECT_EQ(FPanel->FolderID(), 5);
    // Headers for what is not shown (a newsgroup, another folder) are dropped.
    FPanel->SetHeaderArray(QString(), QString(), {kept}, 0);
    FPanel->SetHeaderArray(QString(), QString(), {kept}, 6);
    ASSERT_TRUE(plat::PostMessage(FPanel->WindowHandle(), NewsMsg::HeadersAvailable, 0, NewsMsg::LastReport));
    ASSERT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any(); }));
    // Had one of the one-header arrays been accepted, the count would be 1 if it replaced the rows
    // or 3 if it was added to them.
    EXPECT_EQ(FPanel->HeaderCount(), 2);
    // The article comes from the store; nothing is asked of a server.
    FPanel->OpenArticle(0);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->Viewer()->HasContents(); }));
    EXPECT_TRUE(FHub->Locked()->FArticles.empty());
    EXPECT_TRUE(FPanel->NewsgroupURI().isEmpty());
    // It is read now, in the store and on its row only.
    EXPECT_TRUE(SpinUntil([&] { return (FPanel->HeaderFlags(0) & TNNTPDBThread::FlagRead) != 0; }));
    EXPECT_EQ(FPanel->HeaderFlags(1) & TNNTPDBThread::FlagRead, 0u);
    // The store is told the article's ID, 11, not its row, 0.
    EXPECT_EQ(FHub->Locked()->FReadLocalArticles, std::vector<int32_t> {11});
    // Opened again in the composer, for the newsgroup it was written for.
    struct {
        QString URI;
        int32_t Action = 0;
        int32_t ID = 0;
        QString Subject;
    } asked;
    // The composer is set on the class, not on this tab, and captures the local variable by
    // reference. It therefore has to be cleared again before the test ends.
    TNNTPPanel::SetComposer(
        [&](TNNTPPanel&, const QString& aURI, int32_t aAction, const TArticle* aArticle, int32_t aID) {
            // The subject is copied during the call, so nothing depends on how long the article
            // lives; a null article would leave it empty.
            asked = {aURI, aAction, aID, aArticle != nullptr ? aArticle->Subject() : QString()};
            return true;
        });
    EXPECT_TRUE(FPanel->EditLocalArticle());
    TNNTPPanel::SetComposer({});
    // Read straight after the call without waiting: EditLocalArticle() runs the composer before it
    // returns.
    EXPECT_EQ(asked.URI, QStringLiteral("nntp://news.example.test/local.group"));
    EXPECT_EQ(asked.Action, TArticleInfo::ActionEdit);
    EXPECT_EQ(asked.ID, 11);
    EXPECT_EQ(asked.Subject, QStringLiteral("kept"));
    // An article the store does not hold fails as a failed article does, and the tab is idle again.
    FPanel->OpenArticle(1);
    EXPECT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any(); }));
    // The viewer still held article 11 before this attempt, so the failure must also clear what
    // was shown.
    EXPECT_FALSE(FPanel->Viewer()->HasContents());
    // Another tab saved into the folder meanwhile: back on screen, the tab lists that too.
    FPanel->show();
    // The tab is shown and idle once before it is hidden, so the second show() is a true return to
    // the screen.
    ASSERT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any(); }));
    FPanel->hide();
    // The added header repeats ID 12, and still counts as a row of its own: 2 + 1 gives the 3
    // expected below.
    FHub->Locked()->FFolderHeaders[5].push_back(other);
    FPanel->show();
    EXPECT_TRUE(SpinUntil([&] { return FPanel->HeaderCount() == 3 && !FPanel->Tasks().Any(); }));
}

TEST_F(NNTPPanelTest, TheTreeMenuOffersWhatTheSelectedNodeCanDo) {
    FSubscriptions = {{1, QStringLiteral("a.example.test"), {}, {}, 119, QStringLiteral("x"), 11}};
    Open();
    FHub->Locked()->FFolders = {{5, 0, TNNTPDBThread::FolderTrash, {}},
                                {6, 0, TNNTPDBThread::FolderOwn, QStringLiteral("Kept")}};
    ASSERT_TRUE(SpinUntil([&] { return Started() && Node(QStringLiteral("Kept")) != nullptr; }));
    // One row for each kind of node: newsgroup, server, trash, a folder with its own name, and a
    // root. The last two expect the text that MenuTexts() gives for a null menu.
    const struct {
        const char* Node;
        QStringList Texts;
    } cases[] = {
        {"x",
         {QStringLiteral("Unsubscribe"), QStringLiteral("Refresh newsgroup"),
          QStringLiteral("Edit newsgroup...")}},
        {"a.example.test", {QStringLiteral("Show all newsgroups"), QStringLiteral("Edit server...")}},
        {"Trash", {QStringLiteral("Empty trash")}},
        {"Kept", {QStringLiteral("no menu")}},
        {"Subscriptions", {QStringLiteral("no menu")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuTexts(QString::fromLatin1(c.Node)), c.Texts) << c.Node;
}

TEST_F(NNTPPanelTest, UnsubscribingTheShownNewsgroupEmptiesTheTabAndLeavesItIdle) {
    FSubscriptions = {{1, QStringLiteral("a.example.test"), {}, {}, 119, QStringLiteral("x"), 11},
                      {1, QStringLiteral("a.example.test"), {}, {}, 119, QStringLiteral("y"), 12}};
    Open();
    ASSERT_TRUE(SpinUntil([&] { return Started() && Node(QStringLiteral("x")) != nullptr; }));
    QTreeWidget* tree = FPanel->SubscriptionTree();
    tree->setCurrentItem(Node(QStringLiteral("x")));
    // Making an item current does not emit itemClicked, which Qt sends for mouse clicks, so the
    // signal is emitted by hand to open the newsgroup.
    Q_EMIT tree->itemClicked(Node(QStringLiteral("x")), 0);
    // The headers are loading when the newsgroup goes.
    ASSERT_TRUE(SpinUntil([&] { return FHub->Locked()->FHeaders.size() == 1; }));
    EXPECT_TRUE(FPanel->Tasks().Has(TNewsTasks::Headers));
    // Prepares what the store will hold after unsubscribing: the second row goes and the first
    // becomes y with ID 12, which leaves y as the only subscription. It is done before
    // Unsubscribe() so that the tab's next reading finds it.
    FHub->Locked()->FSubscriptions.pop_back();
    FHub->Locked()->FSubscriptions.front().newsgroup = QStringLiteral("y");
    FHub->Locked()->FSubscriptions.front().NewsgroupID = 12;
    FPanel->Unsubscribe();
    // No report that ends the headers is posted in this test, so unsubscribing itself has to end
    // the pending task, or this wait fails.
    ASSERT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any(); }));
    // The hub was asked about one newsgroup only: 11, the ID of x, with false for no longer
    // subscribed.
    EXPECT_EQ(FHub->Locked()->FSubscribed, (std::map<int32_t, bool> {{11, false}}));
    EXPECT_EQ(Node(QStringLiteral("x")), nullptr);
    EXPECT_NE(Node(QStringLiteral("y")), nullptr);
    EXPECT_EQ(FPanel->HeaderCount(), 0);
    EXPECT_TRUE(FPanel->NewsgroupURI().isEmpty());
    // -1 stands for no subscribed newsgroup being shown.
    EXPECT_EQ(FPanel->SubscribedNewsgroupID(), -1);
}

// A scheduled check found new articles of the shown newsgroup: the tab fetches their headers, as
// its refresh does. News of another newsgroup, of no new article, or while headers come, asks
// nothing.
TEST_F(NNTPPanelTest, AScheduledCheckOfTheShownNewsgroupFetchesItsNewHeaders) {
    FSubscriptions = {{1, QStringLiteral("a.example.test"), {}, {}, 119, QStringLiteral("x"), 11},
                      {1, QStringLiteral("a.example.test"), {}, {}, 119, QStringLiteral("y"), 12}};
    Open();
    ASSERT_TRUE(SpinUntil([&] { return Started() && Node(QStringLiteral("x")) != nullptr; }));
    QTreeWidget* tree = FPanel->SubscriptionTree();
    tree->setCurrentItem(Node(QStringLiteral("x")));
    Q_EMIT tree->itemClicked(Node(QStringLiteral("x")), 0);
    ASSERT_TRUE(SpinUntil([&] { return FHub->Locked()->FHeaders.size() == 1; }));
    // The request for headers has only been recorded so far; this last report ends the task, so
    // that the checks below start from an idle tab.
    ASSERT_TRUE(plat::PostMessage(FPanel->WindowHandle(), NewsMsg::HeadersAvailable, 0, NewsMsg::LastReport));
    ASSERT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any(); }));
    // ID 12 is y, which is not shown, so its 3 new articles are ignored; the next call names the
    // shown x, but with 0 new articles.
    FPanel->UpdatePanelJob(12, 3);
    FPanel->UpdatePanelJob(11, 0);
    EXPECT_FALSE(FPanel->Tasks().Any());
    FPanel->UpdatePanelJob(11, 2);
    // The first request came from the click, so a size of 2 means exactly one more from the check.
    ASSERT_TRUE(SpinUntil([&] { return FHub->Locked()->FHeaders.size() == 2; }));
    EXPECT_TRUE(FPanel->Tasks().Has(TNewsTasks::Headers));
    // The headers of the second request are still pending, so this further article must not lead
    // to a third.
    FPanel->UpdatePanelJob(11, 1);
    EXPECT_EQ(FHub->Locked()->FHeaders.size(), 2u);
}

TEST_F(NNTPPanelTest, AServersMenuListsItsNewsgroupsWithItsStoredLogin) {
    FSubscriptions = {{3, QStringLiteral("a.example.test"), QStringLiteral("ann"), QStringLiteral("pw"), 1119,
                       QStringLiteral("x"), 11}};
    Open();
    ASSERT_TRUE(SpinUntil([&] { return Started() && Node(QStringLiteral("x")) != nullptr; }));
    // No subscription has server ID 4, so nothing is requested; only 3, the ID of the row above,
    // leads to a list.
    FPanel->ShowServerNewsgroups(4);
    EXPECT_EQ(FHub->Locked()->FLastList, nullptr);
    FPanel->ShowServerNewsgroups(3);
    ASSERT_TRUE(SpinUntil([&] { return FHub->Locked()->FLastList != nullptr; }));
    // The request also brings the toolbox page at index 1 to the front.
    EXPECT_EQ(FPanel->findChild<QToolBox*>()->currentIndex(), 1);
    EXPECT_EQ(FHub->Locked()->FStoredPort, 1119);
    EXPECT_TRUE(FHub->Locked()
                    ->FLastList->URI()
                    .URI(TUserInfo::Included)
                    .contains(QLatin1String("ann:pw@a.example.test")));
    // As with a typed login, the address shown has the port but neither name nor password,
    // although the request carries both.
    EXPECT_EQ(FPanel->URI(), QStringLiteral("nntp://a.example.test:1119"));
}

TEST_F(NNTPPanelTest, LabelsSavedInOneNewsTabAreReadAgainByEveryNewsTabOfTheWindow) {
    // Parent of both tabs, which it deletes with itself; the tabs in turn were handed their hubs,
    // so both arrays hold plain pointers.
    QWidget window;
    TStubHub* hubs[2] = {};
    TNNTPPanel* tabs[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto hub = std::make_unique<TStubHub>();
        hubs[i] = hub.get();
        tabs[i] = new TNNTPPanel(&window);
        tabs[i]->SetWorkerHub(std::move(hub));
        tabs[i]->AfterCreation();
    }
    // Started() looks at FPanel, which is not set in this test, so the same condition is checked
    // here for both tabs.
    const auto started = [&] {
        return std::ranges::all_of(tabs, [](const TNNTPPanel* aTab) {
            return aTab->SubscriptionTree()->topLevelItemCount() == 2 && !aTab->Tasks().Any();
        });
    };
    ASSERT_TRUE(SpinUntil(started));
    // The second tab's store has another rule meanwhile; the first tab saves its own.
    TArticlesFlagsCfgArray stored = tabs[1]->Labels();
    stored[2] = {3, 1, QStringLiteral("release"), QStringLiteral("Release")};
    // Changed behind the second tab's back after it has started, so it still holds its earlier
    // labels until something makes it read again.
    hubs[1]->Locked()->FLabels = stored;
    TArticlesFlagsCfgArray saved = tabs[0]->Labels();
    saved[0] = {1, 2, QStringLiteral("boss@example.test"), QStringLiteral("Boss")};
    tabs[0]->SaveLabels(saved);
    // The rule was put only into the second tab's own hub and is not part of what the first tab
    // saves. Seeing it here proves that the second tab read its store again and did not just take
    // over the saved labels.
    EXPECT_TRUE(SpinUntil([&] { return tabs[1]->Labels()[2].SearchStr == QStringLiteral("release"); }));
    EXPECT_TRUE(
        SpinUntil([&] { return tabs[0]->Labels()[0].SearchStr == QStringLiteral("boss@example.test"); }));
    EXPECT_TRUE(SpinUntil(started));
}

TEST_F(NNTPPanelTest, TheConfigurationMenuAddsALanguageOnlyWhenTheProgramCan) {
    Open();
    // No language adder is set yet, and without one there is no menu at all.
    EXPECT_EQ(FPanel->ConfigMenu(), nullptr);
    int asked = 0;
    // Set on the class like the composer, and capturing a local counter, so it is cleared after
    // each use.
    TNNTPPanel::SetLanguageAdder([&](QWidget*) { return ++asked > 0; });
    const std::unique_ptr<QMenu> menu = FPanel->ConfigMenu();
    TNNTPPanel::SetLanguageAdder({});
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    // A separator is written as "-" so that its position can be compared too.
    for (const QAction* action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList {QStringLiteral("Add a new language to the spell checker..."),
                                   QStringLiteral("-"), QStringLiteral("Configuration")}));
    // Set again because it was cleared once the menu had been built; the action is triggered while
    // an adder is in place.
    TNNTPPanel::SetLanguageAdder([&](QWidget*) { return ++asked > 0; });
    menu->actions().front()->trigger();
    TNNTPPanel::SetLanguageAdder({});
    // Exactly 1: building the menu did not call the adder, triggering the action did so once.
    EXPECT_EQ(asked, 1);
}

} // namespace
