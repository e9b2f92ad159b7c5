// The address book window against a stub store: the tree it loads, the folder and contact
// operations, and the save walk: what reaches the store carries exactly the status bits of the
// changes made, and a save is only reported when the store confirmed it.

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "contacts/ContactFolderTree.h"
#include "contacts/ContactsDragDrop.h"
#include "contacts/ContactsManagerFrm.h"
#include "contacts/ContactsStoreLink.h"
#include "contacts/VCardChildPanel.h"
#include "contacts/VCardEditor.h"
#include "contacts/VCardPanelManager.h"
#include "contacts/VCardScrollBox.h"
#include "mail/lists/ContactEnumerator.h"
#include "platform/base/Messages.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "support/SpinUntil.h"

namespace {

// A store that answers at once: the tree it holds, whether the root date still matches, and
// whether the save goes through; it keeps the tree a save handed over.
struct TStubStoreState {
    // The window gets a copy and hands back another one in Saved, so this tree keeps its first
    // state and a test can compare the two.
    TContactFolder Tree;
    // False plays the case that somebody else saved the contacts after the window loaded them.
    bool DateUnchanged = true;
    bool SaveSucceeds = true;
    // Null until SaveAll is called, so it also tells whether a save was tried. It is set even when
    // the store then reports failure.
    std::unique_ptr<TContactFolder> Saved;
    int Checks = 0;
};

// Each request is answered by a posted message, which reaches the window when messages are next
// processed and not during the call. The tests therefore wait with SpinUntil. In the answers 1
// stands for success and 0 for failure.
class TStubStoreLink final : public TContactsStoreLink {
public:
    explicit TStubStoreLink(TStubStoreState& aState) : FState(aState) {}

    bool SelectAll(plat::HWND aHandle) override {
        return plat::PostMessage(aHandle, CDBM_SELECTED_ALL, 1, 0);
    }
    bool CopyContacts(TContactFolder& aRootFolder) override {
        FState.Tree.CopyToFolder(aRootFolder);
        return true;
    }
    bool CheckRootDate(plat::HWND aHandle, TDateTime aDate) override {
        ++FState.Checks;
        // The date must match as well, so a window that sends back another date than the one it
        // loaded gets the answer for changed contacts.
        const bool same = FState.DateUnchanged && aDate == FState.Tree.FDate;
        return plat::PostMessage(aHandle, CDBM_CHECKED_ROOT_DATE, same ? 1 : 0, 0);
    }
    bool SaveAll(plat::HWND aHandle, const TContactFolder& aRootFolder) override {
        // Copied because the tree belongs to the window, while the tests look at it after the
        // window has closed.
        FState.Saved = std::make_unique<TContactFolder>();
        aRootFolder.CopyToFolder(*FState.Saved);
        return plat::PostMessage(aHandle, CDBM_SAVED_ALL, FState.SaveSucceeds ? 1 : 0, 0);
    }

private:
    // Refers to the fixture's state, which has to outlive the window that owns this link.
    TStubStoreState& FState;
};

// The window with its questions and error box answered by the test.
class TTestManager : public TContactsManagerFrm {
public:
    using TContactsManagerFrm::TContactsManagerFrm;

    bool Answer = true;
    int Questions = 0;
    int SaveErrors = 0;

protected:
    // Stands in for a question to the user, which would hold up the test, and counts how often it
    // is asked.
    bool Confirm(const QString&, const QString&) override {
        ++Questions;
        return Answer;
    }
    void ShowSaveError() override { ++SaveErrors; }
};

// The text must be whole vCard lines, each with its CRLF, or END:VCARD would run on from the last
// one. EXPECT is used because ASSERT cannot stand in a function that returns a value.
std::unique_ptr<TVCard> Contact(int32_t aID, const QString& aText) {
    auto card = std::make_unique<TVCard>();
    EXPECT_TRUE(card->LoadFromString(QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\n") + aText +
                                     QStringLiteral("END:VCARD\r\n")));
    card->FID = aID;
    return card;
}

class ContactsManagerTest : public ::testing::Test {
protected:
    // The tree is Contacts (1) with Ann, Bob and Cid (10 to 12), in it Friends (2), in that Close
    // (3) with Dee (13). The tests name folders by these IDs and contacts by their row.
    void SetUp() override {
        FState.Tree.FID = 1;
        FState.Tree.FName = QStringLiteral("Contacts");
        FState.Tree.FDate = 45000.5;
        FState.Tree.FContacts.push_back(Contact(10, QStringLiteral("FN:Ann\r\nTEL:1\r\n")));
        FState.Tree.FContacts.push_back(Contact(11, QStringLiteral("FN:Bob\r\n")));
        FState.Tree.FContacts.push_back(Contact(12, QStringLiteral("FN:Cid\r\n")));
        auto friends = std::make_unique<TContactFolder>();
        friends->FID = 2;
        friends->FParentFolderID = 1;
        friends->FName = QStringLiteral("Friends");
        auto close = std::make_unique<TContactFolder>();
        close->FID = 3;
        close->FParentFolderID = 2;
        close->FName = QStringLiteral("Close");
        close->FContacts.push_back(Contact(13, QStringLiteral("FN:Dee\r\n")));
        // Close goes into Friends before Friends goes into the root, since each move leaves the
        // local pointer null. The parent IDs set above have to agree with this nesting.
        friends->FSubFolders.push_back(std::move(close));
        FState.Tree.FSubFolders.push_back(std::move(friends));
        FWindow = std::make_unique<TTestManager>(std::make_unique<TStubStoreLink>(FState));
        FWindow->resize(1200, 800);
        FWindow->AfterConstruction();
        FWindow->AfterCreation();
        FWindow->show();
        // The tree arrives with the store's posted answer. Until then the window has no contacts
        // for a test to work on.
        ASSERT_TRUE(SpinUntil([&] { return FWindow->Updated(); }));
    }

    // OkClick just starts the work: the date check and the save are each answered by a message.
    // The result is true once the window is hidden, which also happens after a failed save, so a
    // test has to ask Saved() for the outcome.
    bool Save() {
        FWindow->OkClick();
        return SpinUntil([&] { return !FWindow->isVisible(); }, 5000);
    }

    // Declared before the window so that it is destroyed after it, as the window's store link
    // refers to it.
    TStubStoreState FState;
    std::unique_ptr<TTestManager> FWindow;
};

TEST_F(ContactsManagerTest, TheSavedTreeCarriesExactlyTheChangesMade) {
    ASSERT_EQ(FWindow->ContactList()->ListCount(), 3);
    // Ann's telephone edited, Bob removed, a new contact added; Cid left alone.
    FWindow->SelectRow(0);
    TVCardChildPanel* phone = nullptr;
    // The telephone panel may be on any page, so the pages are searched in turn. Row 0 is Ann's
    // number, the one TEL line in her card.
    for (int page = 0; page < TVCardEditor::TabCount && phone == nullptr; ++page)
        for (TVCardPanelManager* manager : FWindow->Editor()->Page(page)->Managers())
            if (manager->PanelType() == VCardPropertyList::Tel)
                phone = manager->Row(0);
    ASSERT_NE(phone, nullptr);
    phone->findChild<QLineEdit*>(QStringLiteral("Telephone"))->setText(QStringLiteral("+1 555 0100"));
    // Leaving Ann's row must not lose the number just typed, which the saved tree shows below.
    FWindow->SelectRow(1);
    FWindow->RemoveContactClick();
    FWindow->AddNewContact(QStringLiteral("Eve"), QStringLiteral("eve@example.org"));
    ASSERT_EQ(FWindow->ContactList()->ListCount(), 3);

    ASSERT_TRUE(Save());
    EXPECT_TRUE(FWindow->Saved());
    ASSERT_TRUE(FState.Saved);
    const TContactFolder& root = *FState.Saved;
    EXPECT_TRUE(root.IsModified());
    EXPECT_GT(root.FDate, FState.Tree.FDate);
    // One more than the list shows: Bob stays in the tree, marked as deleted, so that the store
    // learns of the removal. The order is Ann, Bob, Cid, Eve.
    ASSERT_EQ(root.ContactCount(), 4);
    const TVCard& ann = *root.FContacts[0];
    // Old and modified together mark a contact the store already has and must update. New would
    // mark one it has yet to add.
    EXPECT_TRUE(ann.IsOld() && ann.IsModified() && !ann.IsDeleted());
    QStringList lines;
    ann.ContentLines(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("TEL;VALUE=text:+1 555 0100")))
        << lines.join(u'|').toStdString();
    EXPECT_TRUE(root.FContacts[1]->IsDeleted());
    EXPECT_FALSE(root.FContacts[2]->IsModified() || root.FContacts[2]->IsDeleted());
    const TVCard& eve = *root.FContacts[3];
    EXPECT_TRUE(eve.IsNew());
    EXPECT_EQ(eve.PreferredFullName(), QStringLiteral("Eve"));
    EXPECT_EQ(eve.PreferredEmail(), QStringLiteral("eve@example.org"));
    // Eve has no ID from the store yet, so the window gives her one from the range kept for
    // temporary IDs.
    EXPECT_GE(eve.FID, TContactsForm::FirstTemporaryID);
}

TEST_F(ContactsManagerTest, AFailedSaveIsReportedAndNotCountedAsDone) {
    FState.SaveSucceeds = false;
    FWindow->AddNewContact(QStringLiteral("Eve"), QStringLiteral("eve@example.org"));
    // The window closes although the store refused, so this passes. The count of errors and
    // Saved() tell the failure.
    ASSERT_TRUE(Save());
    EXPECT_EQ(FWindow->SaveErrors, 1);
    EXPECT_FALSE(FWindow->Saved());
}

TEST_F(ContactsManagerTest, ContactsSavedMeanwhileAskFirstAndNoKeepsTheWindowOpen) {
    FState.DateUnchanged = false;
    FWindow->Answer = false;
    FWindow->OkClick();
    // Both conditions are needed: the question is counted while the store's answer is still being
    // handled, and the window is ready for another OkClick when it is idle again.
    ASSERT_TRUE(
        SpinUntil([&] { return FWindow->Questions == 1 && FWindow->Status() == TContactsForm::StatusIdle; }));
    EXPECT_TRUE(FWindow->isVisible());
    EXPECT_FALSE(FState.Saved);
    EXPECT_FALSE(FWindow->Saved());
    // Asked again, Yes saves.
    FWindow->Answer = true;
    // The store still reports changed contacts, so the question comes a second time and the count
    // reaches 2.
    ASSERT_TRUE(Save());
    EXPECT_EQ(FWindow->Questions, 2);
    EXPECT_TRUE(FState.Saved);
    EXPECT_TRUE(FWindow->Saved());
}

TEST_F(ContactsManagerTest, AFolderIsNeverDroppedIntoItsOwnBranch) {
    struct TDrop {
        int32_t Folder;
        int32_t Target;
        bool Moves;
    };
    // The drops run one after another on the same tree, and the one that moves must stay last.
    // Once Close lies under the root it is no longer in the branch of Friends, and dropping 2 on 3
    // would be a valid move.
    const TDrop drops[] = {
        {2, 3, false}, // into its own sub-folder
        {2, 2, false}, // onto itself
        {1, 2, false}, // the root
        {2, 1, false}, // where it already is
        {3, 1, true},  // up to the root
    };
    for (const TDrop& drop : drops) {
        SCOPED_TRACE(testing::Message() << drop.Folder << " onto " << drop.Target);
        EXPECT_EQ(FWindow->DropFolder(drop.Folder, drop.Target), drop.Moves);
    }
    ASSERT_TRUE(Save());
    const TContactFolder& root = *FState.Saved;
    ASSERT_EQ(root.SubFolderCount(), 2);
    // A moved folder goes behind the folders already there, so Close follows Friends. It takes Dee
    // along and is marked as modified because its parent changed.
    EXPECT_EQ(root.FSubFolders[1]->FName, QStringLiteral("Close"));
    EXPECT_TRUE(root.FSubFolders[1]->IsModified());
    EXPECT_EQ(root.FSubFolders[1]->ContactCount(), 1);
    EXPECT_EQ(root.FSubFolders[0]->SubFolderCount(), 0);
}

TEST_F(ContactsManagerTest, NewFoldersTakeFreeNamesAndRenamesAvoidSiblingNames) {
    for (int i = 0; i < 3; ++i)
        FWindow->AddFolderClick();
    const TContactFolder* root = FWindow->RootFolder();
    // The three new folders go under the root, behind Friends, which keeps index 0.
    ASSERT_EQ(root->SubFolderCount(), 4);
    EXPECT_EQ(root->FSubFolders[1]->FName, QStringLiteral("New folder"));
    EXPECT_EQ(root->FSubFolders[2]->FName, QStringLiteral("New folder (1)"));
    EXPECT_EQ(root->FSubFolders[3]->FName, QStringLiteral("New folder (2)"));
    EXPECT_TRUE(root->FSubFolders[3]->IsNew());
    EXPECT_FALSE(FWindow->RenameFolder(root->FSubFolders[3]->FID, QStringLiteral("Friends")));
    EXPECT_FALSE(FWindow->RenameFolder(root->FSubFolders[3]->FID, QString()));
    EXPECT_TRUE(FWindow->RenameFolder(root->FSubFolders[3]->FID, QStringLiteral("Work")));
    // A name is compared with those of the siblings and not of the children: the root has no
    // siblings, so it may be called Friends like the folder inside it.
    EXPECT_TRUE(FWindow->RenameFolder(root->FID, QStringLiteral("Friends")));
}

TEST_F(ContactsManagerTest, DroppedContactsMoveExactlyTheSelectedRows) {
    // Rows 0 and 2 are selected with row 1 left out between them, so moving the whole span or just
    // the current row would give a wrong result.
    FWindow->ContactList()->SetListSelItem(0, true);
    FWindow->ContactList()->SetListSelItem(2, true);
    FWindow->ContactList()->SetListItemIndex(2);
    EXPECT_EQ(FWindow->DropContacts(3), 2);
    const TContactFolder* close = ContactFolderTree::FindFolder(*FWindow->RootFolder(), 3);
    // Dee was there first; Ann and Cid follow in the order of the list.
    ASSERT_EQ(close->ContactCount(), 3);
    EXPECT_EQ(close->FContacts[1]->PreferredFullName(), QStringLiteral("Ann"));
    EXPECT_EQ(close->FContacts[2]->PreferredFullName(), QStringLiteral("Cid"));
    EXPECT_TRUE(close->FContacts[1]->IsModified());
    // Bob alone is left. Contacts that move leave the old folder altogether, while a removed one
    // stays there marked as deleted.
    EXPECT_EQ(FWindow->RootFolder()->ContactCount(), 1);
}

TEST_F(ContactsManagerTest, ADragMayEndOnlyWhereTheMoveKeepsTheTreeWhole) {
    struct TDrag {
        const char* Name;
        bool Folder;
        int32_t FolderID;
        int32_t Target;
        bool Allowed;
    };
    // For contacts the source is the folder shown in the list, here the root with ID 1, so no
    // folder ID is given. Dropping them on 1 would change nothing and is refused.
    const TDrag drags[] = {
        {"contacts to another folder", false, ContactFolderTree::NoID, 3, true},
        {"contacts onto their own folder", false, ContactFolderTree::NoID, 1, false},
        {"contacts beside every folder", false, ContactFolderTree::NoID, ContactFolderTree::NoID, false},
        {"contacts onto an unknown folder", false, ContactFolderTree::NoID, 99, false},
        {"folder up to the root", true, 3, 1, true},
        {"folder into its own sub-folder", true, 2, 3, false},
        {"folder onto itself", true, 2, 2, false},
        {"folder where it is already", true, 3, 2, false},
        {"the root folder", true, 1, 2, false},
    };
    // The contact cases need a selected row, or there would be nothing to drag.
    FWindow->SelectRow(0);
    for (const TDrag& drag : drags) {
        SCOPED_TRACE(drag.Name);
        EXPECT_EQ(FWindow->CanDropOn(drag.Folder, drag.FolderID, drag.Target), drag.Allowed);
    }
    // Nothing is changed by asking, and a refused drop moves nothing.
    EXPECT_FALSE(FWindow->DropOn(true, 2, 3));
    // The three contacts and the single sub-folder are still there after all the questions and the
    // refused drop.
    EXPECT_EQ(FWindow->ContactList()->ListCount(), 3);
    EXPECT_EQ(FWindow->RootFolder()->SubFolderCount(), 1);
}

// Drag events as the mouse brings them to the folder tree, at the place of a folder.
class ContactsDropTest : public ContactsManagerTest {
protected:
    QPoint FolderPlace(const QString& aName) const {
        QTreeWidget* tree = FWindow->FoldersTree();
        // An item in a closed branch has no place on the screen, so all branches are opened before
        // the position is taken. Close lies two levels down.
        tree->expandAll();
        const QList<QTreeWidgetItem*> items = tree->findItems(aName, Qt::MatchExactly | Qt::MatchRecursive);
        return items.isEmpty() ? QPoint(-1, -1) : tree->visualItemRect(items.front()).center();
    }
    // Enter, move and drop at aPlace; whether the move over it and the drop were taken.
    std::pair<bool, bool> DragTo(const QMimeData& aData, const QPoint& aPlace) const {
        // Item views get their drag events on the viewport, and the places from FolderPlace are
        // counted from its corner. sendEvent returns after the event was handled, so the accepted
        // state can be read at once.
        QWidget* viewport = FWindow->FoldersTree()->viewport();
        QDragEnterEvent enter(aPlace, Qt::MoveAction, &aData, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(aPlace, Qt::MoveAction, &aData, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        // The drop is sent even when the move before it was refused, so the drop has to do its own
        // checking.
        QDropEvent drop(QPointF(aPlace), Qt::MoveAction, &aData, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return {move.isAccepted(), drop.isAccepted()};
    }
};

TEST_F(ContactsDropTest, ContactRowsDroppedOnAFolderMoveThere) {
    ASSERT_NE(FWindow->DragDrop(), nullptr);
    FWindow->ContactList()->SetListSelItem(1, true);
    FWindow->ContactList()->SetListItemIndex(1);
    std::unique_ptr<QMimeData> data(
        FWindow->DragDrop()->NewDragData(TContactsDragDrop::TKind::Contacts, ContactFolderTree::NoID));
    // Over the folder they are in the drag is refused.
    EXPECT_EQ(DragTo(*data, FolderPlace(QStringLiteral("Contacts"))), std::make_pair(false, false));
    // The same data is used again, so the refusal before must have left the selected row and the
    // drag usable.
    EXPECT_EQ(DragTo(*data, FolderPlace(QStringLiteral("Close"))), std::make_pair(true, true));
    const TContactFolder* close = ContactFolderTree::FindFolder(*FWindow->RootFolder(), 3);
    ASSERT_EQ(close->ContactCount(), 2);
    EXPECT_EQ(close->FContacts[1]->PreferredFullName(), QStringLiteral("Bob"));
    EXPECT_EQ(FWindow->ContactList()->ListCount(), 2);
}

TEST_F(ContactsDropTest, AFolderDroppedOnAnotherMovesUnlessIntoItsOwnBranch) {
    std::unique_ptr<QMimeData> friends(FWindow->DragDrop()->NewDragData(TContactsDragDrop::TKind::Folder, 2));
    EXPECT_EQ(DragTo(*friends, FolderPlace(QStringLiteral("Close"))), std::make_pair(false, false));
    // Friends is tried first while Close is still inside it. After this move Friends could be
    // dropped on Close.
    std::unique_ptr<QMimeData> close(FWindow->DragDrop()->NewDragData(TContactsDragDrop::TKind::Folder, 3));
    EXPECT_EQ(DragTo(*close, FolderPlace(QStringLiteral("Contacts"))), std::make_pair(true, true));
    ASSERT_EQ(FWindow->RootFolder()->SubFolderCount(), 2);
    EXPECT_EQ(FWindow->RootFolder()->FSubFolders[1]->FName, QStringLiteral("Close"));
    EXPECT_EQ(FWindow->RootFolder()->FSubFolders[0]->SubFolderCount(), 0);
}

TEST_F(ContactsDropTest, ADragFromAnotherWindowOrProgramIsRefused) {
    FWindow->SelectRow(0);
    std::unique_ptr<QMimeData> ours(
        FWindow->DragDrop()->NewDragData(TContactsDragDrop::TKind::Contacts, ContactFolderTree::NoID));
    const QString format = ours->formats().front();
    QByteArray carried = ours->data(format);
    // Replaces the first field, up to the space, and keeps the rest. The data then has the right
    // format and content but another origin, which alone must make the tree refuse it.
    carried.replace(0, carried.indexOf(' '), "12345");
    QMimeData foreign;
    foreign.setData(format, carried);
    QMimeData text;
    text.setText(QStringLiteral("Ann"));
    // The window's own contacts could be dropped on Close, so the place is no reason for the
    // refusal. The plain text lacks the format of the drag data altogether.
    for (const QMimeData* data :
         {static_cast<const QMimeData*>(&foreign), static_cast<const QMimeData*>(&text)}) {
        EXPECT_EQ(DragTo(*data, FolderPlace(QStringLiteral("Close"))), std::make_pair(false, false));
        EXPECT_EQ(FWindow->ContactList()->ListCount(), 3);
    }
}

} // namespace
