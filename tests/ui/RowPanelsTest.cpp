/*
 * Drives rows stacked in a scroll box: their ids, positions, modified state and removal, then the
 * box's height reckoning, line-based row heights and the saving of attachments. The manager tests
 * share a fixture whose two callbacks play the owner, one handing out ids from 100 upward and the
 * other recording the ids of removed rows. A row is removed only after its button's click has
 * returned, so the removal test turns the event loop before it checks. The later tests build their
 * panels directly and use no manager.
 */
#include "ui/ChildPanel.h"
#include "ui/ListViewChildPanel.h"
#include "ui/PanelManager.h"
#include "ui/ScrollBoxEx.h"
#include "ui/SimpleChildPanel.h"

#include <memory>

#include <QCoreApplication>
#include <QMetaObject>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// Every call queued before now has run once this returns.
void DrainQueuedCalls() {
    bool done = false;
    // Qt runs the calls queued to one thread in the order they were posted, so once this one sets
    // the flag the earlier ones have had their turn.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&done] { done = true; }, Qt::QueuedConnection);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(SpinUntil([&done] { return done; }));
}

// A scroll box holding a manager of rows, as the vCard editor stacks them.
class PanelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Box = std::make_unique<TScrollBoxEx>();
        Box->resize(400, 500);
        Manager = new TPanelManager(Box->Contents());
        Manager->setGeometry(0, 0, 400, 300);
        // aID is an out-parameter. The counter is raised after use, so the first row of a test
        // gets 100 and the next 101.
        Manager->OnAddChildPanel = [this](QWidget*, int32_t aCode, int32_t& aID) {
            Codes.push_back(aCode);
            aID = NextID++;
        };
        Manager->OnRemoveChildPanel = [this](QWidget*, int32_t aID) { Removed.push_back(aID); };
        // This type comes back as aCode when a row asks for its id, so it has to be set before the
        // first row is added.
        Manager->SetPanelType(7);
        Manager->AfterCreation();
        Box->show();
    }

    std::unique_ptr<TScrollBoxEx> Box;
    TPanelManager* Manager = nullptr;
    int32_t NextID = 100;
    std::vector<int32_t> Codes;
    std::vector<int32_t> Removed;
};

TEST_F(PanelManagerTest, RowsGetTheirIdsFromTheOwnerAndStackWithoutGaps) {
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Manager->AddChildPanel(), nullptr);
    EXPECT_EQ(Codes, (std::vector<int32_t> {7, 7, 7}));
    ASSERT_EQ(Manager->ChildPanelCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        const TChildPanel* row = Manager->GetChildPanel(i);
        EXPECT_EQ(row->ID(), 100 + i);
        EXPECT_EQ(row->SiblingIndex(), i);
        // Each row must start where the one above ends, so the check holds whatever height a row
        // has.
        EXPECT_EQ(row->y(),
                  i == 0 ? 0 : Manager->GetChildPanel(i - 1)->y() + Manager->GetChildPanel(i - 1)->height());
    }
    // While loading, the owner is not asked.
    Manager->SetLoading(true);
    // A row the owner has not numbered keeps the id -1, and the unchanged size of Codes shows that
    // the callback did not run.
    EXPECT_EQ(Manager->AddChildPanel()->ID(), -1);
    EXPECT_EQ(Codes.size(), 3U);
}

TEST_F(PanelManagerTest, ResetLeavesExactlyOneResetRowInTheListAndTheBox) {
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(Manager->AddChildPanel(), nullptr);
    // One changed row is enough to make both the manager and the box report a change.
    Manager->GetChildPanel(2)->SetModified(true);
    ASSERT_TRUE(Manager->Modified());
    ASSERT_TRUE(Box->Modified());

    Manager->Reset();

    ASSERT_EQ(Manager->ChildPanelCount(), 1);
    const TChildPanel* first = Manager->GetChildPanel(0);
    EXPECT_EQ(first->ID(), -1);
    EXPECT_FALSE(first->Modified());
    EXPECT_FALSE(Manager->Modified());
    // Counts the real child widgets, because a row dropped from the list but still parented to the
    // box would go unnoticed by ChildPanelCount().
    EXPECT_EQ(Manager->PanelBox()->findChildren<TChildPanel*>(Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(PanelManagerTest, RemoveButtonTakesItsRowAfterTheClickButNeverTheLastRow) {
    TChildPanel* only = Manager->AddChildPanel();
    ASSERT_NE(only, nullptr);
    EXPECT_FALSE(only->CanClose());
    only->RemoveButton()->click();
    // Removal is delayed, so without this wait a wrongly queued removal of the last row would come
    // after the checks and be missed.
    DrainQueuedCalls();
    EXPECT_EQ(Manager->ChildPanelCount(), 1);
    EXPECT_TRUE(Removed.empty());

    TChildPanel* second = Manager->AddChildPanel();
    ASSERT_NE(second, nullptr);
    only->RemoveButton()->click();
    // The row is still there while its button's click runs.
    EXPECT_EQ(Manager->ChildPanelCount(), 2);
    EXPECT_TRUE(SpinUntil([&] { return Manager->ChildPanelCount() == 1; }));
    // The first row got id 100, and the owner hears of that one alone. The row left over then
    // moves up to the top.
    EXPECT_EQ(Removed, std::vector<int32_t> {100});
    EXPECT_EQ(Manager->GetChildPanel(0), second);
    EXPECT_EQ(second->y(), 0);
}

// The three rows end at 50, 120 and 210. One is flagged as hidden and one is not visible, so just
// the first counts and the bottom is 50.
TEST(ScrollBoxExTest, MaxPanelBottomLeavesOutHiddenAndInvisibleRows) {
    TScrollBoxEx box;
    box.resize(300, 400);
    auto* visible = new TSimpleChildPanel(box.Contents());
    visible->setGeometry(0, 0, 300, 50);
    auto* flagged = new TSimpleChildPanel(box.Contents());
    flagged->setGeometry(0, 50, 300, 70);
    flagged->SetHiddenPanel(true);
    auto* invisible = new TSimpleChildPanel(box.Contents());
    invisible->setGeometry(0, 120, 300, 90);
    invisible->hide();
    box.show();
    EXPECT_EQ(box.MaxPanelBottom(), 50);
    box.SetChildPanelsTop();
    EXPECT_EQ(flagged->y(), 50);
}

// A height is 23 for each line plus 2 in all: one line gives 25 and three give 3 * 23 + 2 = 71.
// Zero lines give 0, without the extra 2.
TEST(SimpleChildPanelTest, PanelHeightCountsLinesOfTwentyThree) {
    TSimpleChildPanel row;
    row.AfterCreation();
    row.SetPanelHeight(1);
    EXPECT_EQ(row.height(), 25);
    EXPECT_EQ(row.PanelHeight(), 1);
    row.SetPanelHeight(3);
    EXPECT_EQ(row.height(), 71);
    EXPECT_EQ(row.PanelHeight(), 3);
    row.SetPanelHeight(0);
    EXPECT_EQ(row.height(), 0);
}

TEST(ListViewChildPanelTest, SavedAttachmentsKeepOnlyTheirSanitisedBaseNameAndReplaceNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct TCase {
        const char* Name;
        QString PartName;
        QString Saved; // relative to the folder; empty: nothing is written
    };
    // Both kinds of slash count as separators on every platform, so "..\..\boot.ini" is cut to
    // "boot.ini". A name with nothing usable after its last separator gives an empty path.
    const TCase cases[] = {
        {.Name = "Plain", .PartName = u"report.pdf"_s, .Saved = u"report.pdf"_s},
        {.Name = "ParentFolders", .PartName = u"../../etc/passwd"_s, .Saved = u"passwd"_s},
        {.Name = "AbsolutePath", .PartName = u"/tmp/evil.sh"_s, .Saved = u"evil.sh"_s},
        {.Name = "WindowsFolders", .PartName = u"..\\..\\boot.ini"_s, .Saved = u"boot.ini"_s},
        {.Name = "OnlyDots", .PartName = u".."_s, .Saved = QString()},
        {.Name = "EndsInSeparator", .PartName = u"folder/"_s, .Saved = QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString target = TListViewChildPanel::AttachmentTargetPath(folder.path(), c.PartName);
        EXPECT_EQ(target, c.Saved.isEmpty() ? QString() : QDir(folder.path()).filePath(c.Saved));
    }

    // A file of that name stays as it was; the part goes beside it.
    QFile existing(folder.filePath(u"report.pdf"_s));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();
    TListViewChildPanel row;
    row.AfterCreation();
    EXPECT_TRUE(
        row.AddAttachmentItem({.ContentID = {}, .FileName = u"report.pdf"_s, .Data = "theirs"}, u".pdf"_s));
    // This name is also cut to "report.pdf", so two parts and the file already on disk now compete
    // for one name.
    EXPECT_TRUE(
        row.AddAttachmentItem({.ContentID = {}, .FileName = u"../report.pdf"_s, .Data = "again"}, u".pdf"_s));
    // A part shown inline by its content id is not an attachment.
    EXPECT_FALSE(row.AddAttachmentItem({.ContentID = u"logo@x"_s, .FileName = u"logo.png"_s, .Data = "png"},
                                       u".png"_s));
    EXPECT_EQ(row.AttachmentCount(), 2);

    // Going from last to first, "again" finds report.pdf taken and becomes "report (1).pdf";
    // "theirs" finds both taken and becomes "report (2).pdf".
    const QStringList written = row.SaveAllAttachments(folder.path());
    // The last part is saved first.
    EXPECT_EQ(written,
              (QStringList {folder.filePath(u"report (1).pdf"_s), folder.filePath(u"report (2).pdf"_s)}));
    // A file that cannot be opened reads as empty, so a missing one fails the comparison below.
    auto read = [&](const QString& aName) {
        QFile file(folder.filePath(aName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(read(u"report.pdf"_s), "mine");
    EXPECT_EQ(read(u"report (1).pdf"_s), "again");
    EXPECT_EQ(read(u"report (2).pdf"_s), "theirs");
    EXPECT_FALSE(QFile::exists(folder.filePath(u"logo.png"_s)));
}

} // namespace
