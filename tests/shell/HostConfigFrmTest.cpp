// The hosts configuration dialog against a running web store: the hosts and saved fields it lists,
// the remember setting it changes, the entries its delete icons remove, and the answers it ignores.
#include "shell/HostConfigFrm.h"

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "LoginStoresHub.h"
#include "broker/hub/DownloadManager.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "storage/WebDBMessages.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The members' order matters, as the tests fill them by position.
struct TSaved {
    QString Host;
    int32_t FieldType;
    QString Name;
    QString Value;
};

// Each test gets a fresh fixture and with it its own stores hub. Tests prepare data with Save and
// then look at it through a dialog from Opened.
class HostConfigFrmTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against stores that are not ready.
    void SetUp() override { ASSERT_TRUE(FStores.Ready()); }

    TDownloadManager& Hub() { return *FStores.Hub(); }

    // Saves a field in the store as a form or the login dialog would, its host made with it.
    void Save(const TSaved& aSaved) {
        // Counted by the receiver below, which captures it by reference, so it must be declared
        // first and outlive that window.
        int answers = 0;
        plat::TMessageReceiver window([&](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
            if (aMsg == WDB_AUTOFILL_INSERTED)
                ++answers;
            return 0;
        });
        // A host not yet stored gives 0, and the insert then creates the host along with the
        // field. Later saves find the id and add to the same host.
        const int32_t hostID = HostIDOf(aSaved.Host);
        // A negative result means the request was not taken. The fixed port 443, realm "Members"
        // and remember setting 2 are what the tests later expect in the dialog.
        ASSERT_GE(Hub().Web_InsertAutofill(hostID, u"https"_s, aSaved.Host, 443, u"Members"_s, 2,
                                           aSaved.FieldType, aSaved.Name, aSaved.Value, QString(), QString(),
                                           window.Handle()),
                  0);
        // Saving is asynchronous. Waiting for the answer makes the row visible to the next dialog
        // and keeps the receiver alive until it has been told.
        ASSERT_TRUE(SpinUntil([&] { return answers > 0; }, 60000));
    }

    // The store's id of aHost, 0 when it has none yet.
    int32_t HostIDOf(const QString& aHost) {
        // The lookup goes through a whole dialog, so it sees what the store holds at this moment
        // and not a cached list.
        const auto form = Opened();
        for (int row = 0; row < form->HostLbx()->count(); ++row) {
            if (form->HostLbx()->item(row)->text() == aHost) {
                // HostID follows the current row, so the row has to be selected before the id is
                // read.
                form->HostLbx()->setCurrentRow(row);
                return form->HostID();
            }
        }
        return 0;
    }

    // The dialog is returned only after its first requests are answered, so callers can read its
    // lists at once.
    std::unique_ptr<THostConfigFrm> Opened() {
        auto form = std::make_unique<THostConfigFrm>(&Hub());
        form->AfterConstruction();
        form->show();
        Settled(*form);
        return form;
    }

    // This looks at the status alone, so the request must have been started before the call;
    // otherwise the wait could end before the work begins. A timeout is recorded as a failure, but
    // the test goes on.
    static void Settled(const THostConfigFrm& aForm) {
        EXPECT_TRUE(SpinUntil([&] { return aForm.Status() == THostConfigFrm::StatusIdle; }, 60000));
    }

    static QStringList Hosts(const THostConfigFrm& aForm) {
        QStringList hosts;
        for (int row = 0; row < aForm.HostLbx()->count(); ++row)
            hosts << aForm.HostLbx()->item(row)->text();
        return hosts;
    }

    // Each saved field as "type|name|value".
    static QStringList Fields(const THostConfigFrm& aForm) {
        // An empty name leaves two bars side by side, as in "Username||alice".
        QStringList fields;
        for (int row = 0; row < aForm.AutoFillLbx()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = aForm.AutoFillLbx()->topLevelItem(row);
            fields << item->text(0) + u"|"_s + item->text(1) + u"|"_s + item->text(2);
        }
        return fields;
    }

    // A click on a row of aList at its right end (the delete icon) or in its middle.
    static void Click(QAbstractItemView* aList, const QModelIndex& aIndex, bool aOnIcon) {
        const QRect row = aList->visualRect(aIndex);
        // The icon is hit 4 pixels from the right edge of the viewport; the other position is 10
        // pixels from its left edge. Only the height comes from the row.
        const QPoint at(aOnIcon ? aList->viewport()->width() - 4 : 10, row.center().y());
        // Only the release is sent. Without a press the view does not move its current row, so
        // tests that depend on the selection set it themselves.
        QMouseEvent release(QEvent::MouseButtonRelease, at, aList->viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(aList->viewport(), &release);
    }

    TLoginStoresHub FStores;
};

} // namespace

TEST_F(HostConfigFrmTest, AnEmptyStoreGivesEmptyListsAndFields) {
    const auto form = Opened();
    EXPECT_TRUE(Hosts(*form).isEmpty());
    EXPECT_TRUE(Fields(*form).isEmpty());
    EXPECT_TRUE(form->HostEdt()->text().isEmpty());
    EXPECT_TRUE(form->PortEdt()->text().isEmpty());
    // With no host to show, the dialog's id is -1, unlike the 0 that HostIDOf returns for an
    // unknown name.
    EXPECT_EQ(form->HostID(), -1);
    EXPECT_EQ(form->windowTitle(), u"Hosts configuration"_s);
}

TEST_F(HostConfigFrmTest, TheFirstHostIsShownWithItsSavedFieldsAndTheirTypes) {
    // Types 3 and 1 both show as a user name, 2 as an e-mail, and 4 stands for a type without a
    // text of its own.
    Save({u"shop.example"_s, 3, QString(), u"alice"_s});
    Save({u"shop.example"_s, 2, u"mail"_s, u"alice@shop.example"_s});
    Save({u"shop.example"_s, 4, u"other"_s, u"x"_s});
    Save({u"news.example"_s, 1, u"user"_s, u"bob"_s});
    const auto form = Opened();
    EXPECT_EQ(Hosts(*form).size(), 2);
    ASSERT_EQ(form->HostLbx()->currentRow(), 0);
    const QString first = Hosts(*form).at(0);
    EXPECT_EQ(form->HostEdt()->text(), first);
    EXPECT_EQ(form->PortEdt()->text(), u"443"_s);
    EXPECT_EQ(form->RealmEdt()->text(), u"Members"_s);
    EXPECT_EQ(form->RememberLoginCb()->currentIndex(), 2);
    // The test does not fix the order in which the store lists hosts, so the expected fields
    // depend on which came first.
    const QStringList expected =
        first == u"shop.example"_s
            ? QStringList {u"Username||alice"_s, u"eMail|mail|alice@shop.example"_s, u"Unknown|other|x"_s}
            : QStringList {u"Username|user|bob"_s};
    EXPECT_EQ(Fields(*form), expected);

    // A click in another host's row shows that host.
    form->HostLbx()->setCurrentRow(1);
    Click(form->HostLbx(), form->HostLbx()->model()->index(1, 0), false);
    Settled(*form);
    EXPECT_EQ(form->HostEdt()->text(), Hosts(*form).at(1));
    EXPECT_NE(Fields(*form), expected);
}

TEST_F(HostConfigFrmTest, ANewRememberSettingIsStoredAndKeptByTheDialog) {
    Save({u"shop.example"_s, 3, QString(), u"alice"_s});
    {
        const auto form = Opened();
        form->RememberLoginCb()->setCurrentIndex(0);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is raised by hand.
        form->RememberLoginCb()->activated(0);
        // The dialog must be waiting as soon as the signal returns, with its panel disabled until
        // the answer arrives.
        EXPECT_EQ(form->Status(), THostConfigFrm::StatusWaiting);
        EXPECT_FALSE(form->MainPnl()->isEnabled());
        Settled(*form);
        EXPECT_TRUE(form->MainPnl()->isEnabled());
        // Showing the host again refills the box, so an outdated copy inside the dialog would
        // bring back the 2 it was saved with.
        form->HostLbx()->setCurrentRow(0);
        Click(form->HostLbx(), form->HostLbx()->model()->index(0, 0), false);
        Settled(*form);
        EXPECT_EQ(form->RememberLoginCb()->currentIndex(), 0) << "the dialog's copy";
    }
    // A new dialog has no earlier copy and can only show what was stored.
    EXPECT_EQ(Opened()->RememberLoginCb()->currentIndex(), 0) << "the store's row";
}

TEST_F(HostConfigFrmTest, TheDeleteIconsRemoveTheFieldOrTheHostUnderTheMouse) {
    Save({u"shop.example"_s, 3, QString(), u"alice"_s});
    Save({u"shop.example"_s, 3, QString(), u"carol"_s});
    const auto form = Opened();
    ASSERT_EQ(Fields(*form).size(), 2);
    const QModelIndex alice = form->AutoFillLbx()->model()->index(0, 0);
    // The row is selected first because the simulated click has no press that would do it.
    form->AutoFillLbx()->setCurrentIndex(alice);
    // A click away from the icon deletes nothing.
    Click(form->AutoFillLbx(), alice, false);
    // Checked without waiting: had a delete been requested, the dialog would not be idle here.
    EXPECT_EQ(form->Status(), THostConfigFrm::StatusIdle);
    Click(form->AutoFillLbx(), alice, true);
    Settled(*form);
    EXPECT_EQ(Fields(*form), QStringList {u"Username||carol"_s});
    // The first check covers the open dialog's list, this one the store as a new dialog reads it.
    EXPECT_EQ(Fields(*Opened()), QStringList {u"Username||carol"_s});

    // The only host goes: the lists and fields empty.
    Click(form->HostLbx(), form->HostLbx()->model()->index(0, 0), true);
    Settled(*form);
    EXPECT_TRUE(Hosts(*form).isEmpty());
    EXPECT_TRUE(Fields(*form).isEmpty());
    EXPECT_TRUE(form->HostEdt()->text().isEmpty());
    EXPECT_TRUE(Hosts(*Opened()).isEmpty());
}

TEST_F(HostConfigFrmTest, AnAnswerToAnOlderRequestIsIgnored) {
    Save({u"shop.example"_s, 3, QString(), u"alice"_s});
    const auto form = Opened();
    ASSERT_EQ(Hosts(*form).size(), 1);
    // A failed hosts answer would empty the list, were it the request the dialog waits for.
    ASSERT_TRUE(plat::PostMessage(form->Handle(), WDB_ALL_HOSTS_SELECTED, 0, form->ReqID() + 1000));
    // The saved fields get the same treatment: an id 1000 past the current one is not the request
    // being waited for.
    ASSERT_TRUE(plat::PostMessage(form->Handle(), WDB_AUTOFILL_SELECTED, 0, form->ReqID() + 1000));
    bool flushed = false;
    plat::TMessageReceiver marker([&](plat::UINT, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
        flushed = true;
        return 0;
    });
    // Posted after both answers, so once it arrives they have been handled too. This relies on
    // messages being delivered in the order they were posted.
    ASSERT_TRUE(plat::PostMessage(marker.Handle(), plat::WM_APP, 0, 0));
    ASSERT_TRUE(SpinUntil([&] { return flushed; }));
    EXPECT_EQ(Hosts(*form), QStringList {u"shop.example"_s});
    EXPECT_EQ(Fields(*form), QStringList {u"Username||alice"_s});
}

// The text comes from a static function, so neither a store nor a dialog is needed. The values 0
// and 4 lie just outside the known range 1 to 3.
TEST(HostConfigFieldTypeTest, EachFieldTypeHasItsText) {
    const std::pair<int32_t, const char*> cases[] = {
        {1, "Username"}, {3, "Username"}, {2, "eMail"}, {0, "Unknown"}, {4, "Unknown"},
    };
    for (const auto& [type, text] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(THostConfigFrm::FieldTypeText(type), QString::fromLatin1(text));
    }
}
