// The mail tab without a hub: what it allows to be dropped where, when it asks before deleting, and
// its failure texts.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "MailTabFixtures.h"
#include "mail/tab/EmailPanel.h"
#include "mail/tab/MailFolderTree.h"
#include "mail/tab/MailProgressPanel.h"
#include "mail/viewer/MessageViewer.h"
#include "mail/workers/MailWorkerMessages.h"
#include "platform/base/Messages.h"
#include "resources/EmailResourceElement.h"

namespace {

// These tests drive the mail tab's panel directly, with fixture accounts and folders and with
// worker replies sent as window messages. The panel subclass answers the delete question itself
// and counts how often it is put, so a test can tell a silent action from one that asked. A
// FoldersLoaded reply turns the lists given before it into the tree, and the drop, delete and
// progress tests then work on that tree. The window hooks are set on the class, not on a panel, so
// the tests that set them clear them again at the end.
class TQuestionedPanel final : public TEmailPanel {
public:
    bool Confirm(const QString& /*aQuestion*/) override {
        ++Questions;
        return Answer;
    }
    int Questions = 0;
    // No is the default, so a deletion that asks goes no further unless a test changes this.
    bool Answer = false;
};

class EmailPanelTest : public ::testing::Test {
protected:
    // The reply carries no folders of its own: both lists must be in the panel before it is sent,
    // or the tree would have nothing to show. The tests look at the tree straight away, so the
    // reply has to be handled before SendMessage returns.
    void SetUp() override {
        Panel.AfterCreation();
        Panel.SetEmailConfigList(TabAccounts());
        Panel.SetEmailFolderArray(TabFolders());
        static_cast<void>(plat::SendMessage(Panel.WindowHandle(), MailWorkerMsg::FoldersLoaded, 1, 0));
    }
    // False makes FindNode look among the folders; true would look among the accounts.
    void Select(int32_t aFolder) { Panel.Tree()->setCurrentItem(Panel.Tree()->FindNode(aFolder, false)); }

    TQuestionedPanel Panel;
};

TEST_F(EmailPanelTest, TheFoldersLoadedReplyBuildsTheTree) {
    EXPECT_EQ(Panel.Tree()->topLevelItemCount(), 2);
    EXPECT_NE(Panel.Tree()->FindNode(23, false), nullptr);
    EXPECT_EQ(Panel.TabCaption(0), QStringLiteral("Home"));
}

TEST(EmailPanelWizardTest, AnEmptyStoreAsksForAnAccountOnce) {
    int asked = 0;
    // The wizard hook returns no account, as when the user cancels, and counts its calls in a
    // local of this test.
    TEmailPanel::SetHooks({.AccountWizard = [&](QWidget*) -> std::optional<TMailAccount> {
        ++asked;
        return std::nullopt;
    }});
    {
        TEmailPanel panel;
        panel.AfterCreation();
        // The second reply finds the store just as empty, yet the cancelled wizard must not come
        // back.
        for (int i = 0; i < 2; ++i)
            static_cast<void>(plat::SendMessage(panel.WindowHandle(), MailWorkerMsg::FoldersLoaded, 1, 0));
    }
    EXPECT_EQ(asked, 1);
    {
        // With an account there is nothing to ask.
        TEmailPanel panel;
        panel.AfterCreation();
        panel.SetEmailConfigList(TabAccounts());
        panel.SetEmailFolderArray(TabFolders());
        static_cast<void>(plat::SendMessage(panel.WindowHandle(), MailWorkerMsg::FoldersLoaded, 1, 0));
    }
    EXPECT_EQ(asked, 1);
    // The hook refers to the local counter, so it must not outlive this test.
    TEmailPanel::SetHooks({});
}

// Each window the program gives the tab shows the buttons that open it; a hook left empty hides them.
TEST(EmailPanelHooksTest, EachHookShowsOnlyItsOwnButtons) {
    struct TCase {
        const char* Name;
        TEmailPanel::THooks Hooks;
        bool AddressBook;
        bool Composer;
    };
    const TCase cases[] = {
        {"none", {}, false, false},
        {"contacts", {.ContactsOpener = [](QWidget*) {}}, true, false},
        {"composer", {.Composer = [](TEmailPanel&, const TMailAccount&, int32_t, int32_t) {}}, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TEmailPanel::SetHooks(c.Hooks);
        TEmailPanel panel;
        panel.AfterCreation();
        // The preview's buttons act for the tab; Delete and Archive need no hook.
        const auto* viewer = panel.findChild<TMessageViewer*>();
        ASSERT_NE(viewer, nullptr);
        // The panel is never shown, so isVisible would be false for every button; isVisibleTo
        // tells whether the button would show along with the panel.
        EXPECT_EQ(panel.findChild<QWidget*>(QStringLiteral("AddressBookBtn"))->isVisibleTo(&panel),
                  c.AddressBook);
        using B = TMessageViewer::TButton;
        // Compose, Reply and Forward all depend on the one Composer hook.
        for (const B button : {B::Compose, B::Reply, B::Forward})
            EXPECT_EQ(viewer->ButtonVisible(button), c.Composer) << static_cast<int>(button);
        EXPECT_TRUE(viewer->ButtonVisible(B::Delete));
        EXPECT_TRUE(viewer->ButtonVisible(B::Archive));
        // The list's own row holds the layout and filter buttons only.
        const auto* row = panel.findChild<QWidget*>(QStringLiteral("EnumButtonPanel"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->findChildren<QToolButton*>().size(), 3);
    }
    TEmailPanel::SetHooks({});
}

// The mime data names folder 15 in every case while the selection changes, so the selected folder
// decides what is moved: 17 onto 17 is refused, though 15 onto 17 would break none of the rules
// listed here.
TEST_F(EmailPanelTest, FoldersDropOnlyWhereTheyCanGo) {
    QMimeData folder;
    folder.setData(QString::fromLatin1(TMailFolderTree::FolderMime), "15");
    struct TCase {
        const char* Name;
        int32_t Dragged;
        int32_t Target;
        bool Allowed;
    };
    // Folder 16 is "Work" and already lies in 15, so the child of that name it meets there is
    // itself. The trash accepts 15 although it is a special folder; being special only stops a
    // folder from being dragged.
    const TCase cases[] = {
        {"onto another folder", 17, 11, true},
        {"onto itself", 17, 17, false},
        {"onto its own subfolder", 15, 16, false},
        {"onto a folder of another account", 17, 23, false},
        {"onto a folder that has a child of that name", 16, 15, false},
        {"a special folder is not moved", 11, 17, false},
        {"into the trash", 15, 13, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Select(c.Dragged);
        EXPECT_EQ(Panel.CanDropOn(&folder, Panel.Tree()->FindNode(c.Target, false)), c.Allowed);
    }
}

TEST_F(EmailPanelTest, MessagesDropOnlyOnAnotherFolderOfTheirAccount) {
    QMimeData messages;
    messages.setData(QString::fromLatin1(TMailFolderTree::MessagesMime), "11");
    // Inbox 11 and folder 17 belong to the same account, so the target is no reason to refuse;
    // only the lack of messages is.
    Select(11);
    // Nothing shown or selected: nothing to move.
    EXPECT_FALSE(Panel.CanDropOn(&messages, Panel.Tree()->FindNode(17, false)));
}

TEST_F(EmailPanelTest, DeletingAFolderAsksOnlyWhenItGoesForGood) {
    struct TCase {
        const char* Name;
        int32_t Folder;
        int Questions;
    };
    // Folder 17 lies outside the trash and can still be brought back, so nothing is asked. Folder
    // 14 is already inside trash 13 and would be lost. Inbox 11 is refused before any question.
    const TCase cases[] = {
        {"into the trash", 17, 0},
        {"from the trash", 14, 1},
        {"a special folder is not deleted", 11, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Panel.Questions = 0;
        Select(c.Folder);
        Panel.DeleteFolder();
        EXPECT_EQ(Panel.Questions, c.Questions);
    }
    // Emptying the trash deletes for good: it asks, and a No starts nothing.
    Panel.Questions = 0;
    Select(13);
    Panel.EmptyTrash();
    EXPECT_EQ(Panel.Questions, 1);
    EXPECT_TRUE(Panel.StatusText().isEmpty());
}

// The code line is added whether or not a sentence is known for the code: 9 gives a sentence and a
// caption, while 11 gives just the line break with its code and an empty caption.
TEST_F(EmailPanelTest, FailureTextsEndWithTheirCode) {
    struct TCase {
        int32_t Code;
        QString Text;
        QString Caption;
    };
    const TCase cases[] = {
        {0, QStringLiteral("There was an error loading the message headers.\r\n(Error code : 0)"),
         QStringLiteral("Database error")},
        {9, QStringLiteral("There was an error connecting to the email server.\r\n(Error code : 9)"),
         QStringLiteral("Network error")},
        {11, QStringLiteral("\r\n(Error code : 11)"), QString()},
        {20, QStringLiteral("\r\n(Error code : 20)"), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        QString text;
        QString caption;
        Panel.GetErrorText(c.Code, text);
        Panel.GetErrorCaption(c.Code, caption);
        EXPECT_EQ(text, c.Text);
        EXPECT_EQ(caption, c.Caption);
    }
}

TEST_F(EmailPanelTest, ALongDownloadShowsItsProgressUntilItEndsOrIsCancelled) {
    TMailProgressPanel& panel = *Panel.ProgressPanel();
    // Announces how many messages a download of the account will bring.
    const auto total = [&](int32_t aAccount, int32_t aCount) {
        static_cast<void>(plat::SendMessage(Panel.WindowHandle(), MailWorkerMsg::DownloadTotal,
                                            static_cast<plat::WPARAM>(aAccount), aCount));
    };
    // Reports one stored message by its position in the download. Account and folder travel packed
    // in one parameter; the folder stays 22 here, so just the account differs between calls.
    const auto stored = [&](int32_t aAccount, int32_t aPosition) {
        static_cast<void>(plat::SendMessage(Panel.WindowHandle(), MailWorkerMsg::NewMessageAvailable,
                                            TEmailResourceElement::PackAccountFolder(aAccount, 22),
                                            aPosition));
    };
    // A short download shows only the tree's count.
    total(2, 3);
    EXPECT_TRUE(panel.isHidden());

    // Forty messages are enough for the panel, three were not. The tree is locked while the panel
    // shows.
    total(2, 40);
    EXPECT_FALSE(panel.isHidden());
    EXPECT_FALSE(Panel.Tree()->isEnabled());
    stored(1, 39); // another account's message moves nothing
    EXPECT_EQ(panel.Bar()->value(), 0);
    // The bar takes the position as it comes, jumping from 0 to 25 after one message, rather than
    // counting messages.
    stored(2, 25);
    EXPECT_EQ(panel.Bar()->value(), 25);
    // Position 40 of 40 is the last message, which ends the download without a separate message.
    stored(2, 40);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_TRUE(Panel.Tree()->isEnabled());

    // Cancelled: the panel goes and the tree comes back.
    total(2, 40);
    stored(2, 5);
    panel.CancelBtn()->click();
    EXPECT_TRUE(panel.isHidden());
    EXPECT_TRUE(Panel.Tree()->isEnabled());
    // -1 means that the panel follows no account any more.
    EXPECT_EQ(panel.AccountID(), -1);
}

} // namespace
