// The news tab with its worker on a hub and store in memory.
#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "NewsHubStub.h"
#include "core/URI.h"
#include "mail/viewer/MessageViewer.h"
#include "news/NNTPPanel.h"
#include "news/NewsMessages.h"
#include "platform/base/Messages.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

namespace {

class NNTPPanelTest : public ::testing::Test {
protected:
    void Open() {
        auto hub = std::make_unique<TStubHub>();
        FHub = hub.get();
        FHub->FSubscriptions = FSubscriptions;
        FPanel = std::make_unique<TNNTPPanel>();
        FPanel->SetWorkerHub(std::move(hub));
        FPanel->resize(1000, 700);
        FPanel->AfterCreation();
    }
    // The worker is ready and the tab has read what it reads at start.
    [[nodiscard]] bool Started() const {
        return FPanel->SubscriptionTree()->topLevelItemCount() == 2 && !FPanel->Tasks().Any();
    }
    // The server nodes of the Subscriptions root with their newsgroups' names.
    [[nodiscard]] std::vector<QStringList> ServerNodes() const {
        std::vector<QStringList> servers;
        QTreeWidget* tree = FPanel->SubscriptionTree();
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

    const TScopedLookupLists FTables;
    std::vector<TNNTPSubscriptionInfo> FSubscriptions;
    TStubHub* FHub = nullptr;
    std::unique_ptr<TNNTPPanel> FPanel;
};

TEST_F(NNTPPanelTest, TheTreeGroupsSubscriptionsByServerAndLosesTheLastOneUnsubscribed) {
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
    FHub->FSubscriptions.clear();
    FPanel->RefreshNNTPServers();
    EXPECT_TRUE(SpinUntil([&] { return ServerNodes().empty() && !FPanel->Tasks().Any(); }));
}

TEST_F(NNTPPanelTest, AServerWithAnEmptyOrUnreadablePortIsListedOnTheDefaultPort) {
    Open();
    ASSERT_TRUE(SpinUntil([&] { return Started(); }));
    for (const QString& port : {QString(), QStringLiteral("abc"), QStringLiteral("70000")}) {
        SCOPED_TRACE(port.toStdString());
        const int stored = FHub->FServersStored;
        FPanel->findChild<QComboBox*>(QStringLiteral("HostCb"))
            ->setEditText(QStringLiteral("news.example.test"));
        FPanel->findChild<QLineEdit*>(QStringLiteral("PortEdt"))->setText(port);
        FPanel->ConnectServer();
        ASSERT_TRUE(
            SpinUntil([&] { return FHub->FServersStored > stored && FHub->FLastList.load() != nullptr; }));
        EXPECT_EQ(FHub->FStoredPort.load(), 0);
        EXPECT_EQ(FPanel->URI(), QStringLiteral("nntp://news.example.test"));
        // The list arrives and the tab is idle again: nothing hangs on the port.
        TNNTPListResourceElement* request = FHub->FLastList.exchange(nullptr);
        ASSERT_TRUE(request->CopyFromNewsGroupsList({{QStringLiteral("test.one"), 1, 2}}));
        request->ProcessElement();
        EXPECT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any(); }));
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
    ASSERT_TRUE(SpinUntil([&] { return FHub->FLastList.load() != nullptr; }));
    EXPECT_EQ(FPanel->URI(), QStringLiteral("nntp://news.example.test:563"));
    EXPECT_FALSE(FPanel->TabCaption(0).contains(QLatin1String("s3cret")));
    EXPECT_EQ(FHub->FStoredPort.load(), 563);
    EXPECT_TRUE(
        FHub->FLastList.load()->URI().URI(TUserInfo::Included).contains(QLatin1String("ann:s3cret@")));
}

TEST_F(NNTPPanelTest, ALocalFolderListsItsArticlesAndShowsOneFromTheStore) {
    Open();
    TNNTPArticleHeader kept;
    kept.Subject = QStringLiteral("kept");
    kept.MessageID = QStringLiteral("<k@example.test>");
    kept.ID = 11;
    TNNTPArticleHeader other = kept;
    other.ID = 12;
    FHub->FFolderHeaders[5] = {kept, other};
    FHub->FFolders = {{5, 0, TNNTPDBThread::FolderSent, {}},
                      {6, 0, TNNTPDBThread::FolderOwn, QStringLiteral("Kept")}};
    FHub->FLocalArticles[11] = "From: a@example.test\r\nSubject: kept\r\n\r\nbody\r\n";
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
    EXPECT_EQ(FPanel->HeaderCount(), 2);
    // The article comes from the store; nothing is asked of a server.
    FPanel->OpenArticle(0);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->Viewer()->HasContents(); }));
    EXPECT_TRUE(FHub->FArticles.empty());
    EXPECT_TRUE(FPanel->NewsgroupURI().isEmpty());
    // An article the store does not hold fails as a failed article does, and the tab is idle again.
    FPanel->OpenArticle(1);
    EXPECT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any(); }));
    EXPECT_FALSE(FPanel->Viewer()->HasContents());
}

} // namespace
