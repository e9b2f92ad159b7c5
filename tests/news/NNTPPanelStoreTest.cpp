// The news tab and its worker on the program's hub and a real news store: what the user changes
// from the tab's menus and buttons is in the store afterwards.
#include <memory>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/ProgramStoreThread.h"
#include "core/MailValueHelpers.h"
#include "mail/lists/MessageEnumerator.h"
#include "news/HubNewsWorkerHub.h"
#include "news/NNTPPanel.h"
#include "storage/messages/Article.h"
#include "storage/messages/NNTPDBThread.h"
#include "support/HubWithStore.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The tab with the error boxes it would show recorded instead.
class TRecordingPanel : public TNNTPPanel {
public:
    std::vector<int32_t> Errors;

protected:
    void ShowError(int32_t aCode) override { Errors.push_back(aCode); }
};

class NNTPPanelStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FHub.Started);
        ASSERT_TRUE(FData.isValid());
        TStoredPasswordKeys keys;
        keys.ProtectionKeyFile = FData.filePath(u"key.bin"_s);
        FStore = std::make_unique<TProgramStoreThread<TNNTPDBThread>>(
            FData.filePath(TNNTPDBThread::FileName()), keys);
        ASSERT_TRUE(SpinUntil([&] { return FStore->Ready(); }));
        FHub.Hub->MessageStores().SetNewsStore(&Store());
    }
    void TearDown() override {
        FPanel.reset();
        FHub.Hub->MessageStores().SetNewsStore(nullptr);
    }
    [[nodiscard]] TNNTPDBThread& Store() const { return FStore->Store(); }
    // A folder of the user's with aCount articles; its id.
    int32_t FolderWith(int aCount) {
        EXPECT_TRUE(Store().AddLocalFolder(0, u"kept"_s));
        std::vector<TNNTPLocalFolderInfo> folders;
        EXPECT_TRUE(Store().GetLocalFolders(folders));
        const auto kept = std::ranges::find(folders, u"kept"_s, &TNNTPLocalFolderInfo::Name);
        const int32_t folder = kept != folders.end() ? kept->ID : 0;
        for (int i = 0; i < aCount; ++i) {
            TArticle article;
            EXPECT_TRUE(article.LoadFromBytes("From: a@example.test\r\nSubject: kept " +
                                              QByteArray::number(i) + "\r\n\r\nbody\r\n"));
            EXPECT_TRUE(Store().InsertLocalArticle(article, folder, 0, 0x80, QString()));
        }
        return folder;
    }
    void Open() {
        FPanel = std::make_unique<TRecordingPanel>();
        FPanel->SetWorkerHub(std::make_unique<THubNewsWorkerHub>(*FHub.Hub));
        FPanel->resize(1000, 700);
        FPanel->AfterCreation();
        ASSERT_TRUE(SpinUntil(
            [&] { return FPanel->SubscriptionTree()->topLevelItemCount() == 2 && !FPanel->Tasks().Any(); }));
    }
    // The flags the store holds for the articles of aFolder, in the list's order.
    [[nodiscard]] std::vector<int32_t> StoredFlags(int32_t aFolder) const {
        std::vector<TNNTPArticleHeader> headers;
        EXPECT_TRUE(Store().GetLocalArtHeaders(aFolder, FPanel->HeaderOrder(), headers));
        std::vector<int32_t> flags;
        for (const TNNTPArticleHeader& header : headers)
            flags.push_back(header.Flags);
        return flags;
    }
    [[nodiscard]] std::vector<int32_t> ShownFlags() const {
        std::vector<int32_t> flags;
        for (int row = 0; row < FPanel->HeaderCount(); ++row)
            flags.push_back(static_cast<int32_t>(FPanel->HeaderFlags(row)));
        return flags;
    }

    const TScopedLookupLists FTables;
    THubWithStore FHub {THubThread::htSignaturesStore};
    QTemporaryDir FData;
    std::unique_ptr<TProgramStoreThread<TNNTPDBThread>> FStore;
    std::unique_ptr<TRecordingPanel> FPanel;
};

TArticlesFlagsCfg Label(const QString& aSearch, const QString& aDescription, int32_t aPicture) {
    TArticlesFlagsCfg label;
    label.Field = 3;
    label.SearchStr = aSearch;
    label.Description = aDescription;
    label.ImageIdx = aPicture;
    return label;
}

TEST_F(NNTPPanelStoreTest, TheHeaderMenuFlipsTheReadMarkAndLabelsOfTheSelectedRowsInTheStore) {
    TArticlesFlagsCfgArray labels;
    InitArticlesFlagsCfgArray(labels);
    labels[2] = Label(u"urgent"_s, u"Urgent"_s, 4);
    // Described but with nothing to look for: not in use, so not offered.
    labels[5] = Label(QString(), u"Unused"_s, 6);
    ASSERT_TRUE(Store().SetArtFlags(labels));
    const int32_t folder = FolderWith(3);
    Open();
    EXPECT_EQ(FPanel->Labels()[2].Description, u"Urgent"_s);
    FPanel->OpenFolder(folder);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->HeaderCount() == 3 && !FPanel->Tasks().Any(); }));
    // Without a selection there is no menu.
    FPanel->HeaderList()->SetListSelItem(0, false);
    EXPECT_EQ(FPanel->HeaderMenu(), nullptr);
    FPanel->HeaderList()->SetListSelItem(0, true);
    FPanel->HeaderList()->SetListSelItem(2, true);

    struct TCase {
        const char* Item;
        int32_t Bit;
    };
    const TCase cases[] = {{"ReadMI", 0x20}, {"CustomFlag02MI", MessageFlagFirstLabel << 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        const std::vector<int32_t> before = StoredFlags(folder);
        ASSERT_EQ(ShownFlags(), before);
        std::vector<int32_t> after = before;
        after[0] ^= c.Bit;
        after[2] ^= c.Bit;
        // Flipped once, it is set on the two selected rows only; flipped again, it is gone.
        for (const std::vector<int32_t>& expected : {after, before}) {
            const std::unique_ptr<QMenu> menu = FPanel->HeaderMenu();
            ASSERT_NE(menu, nullptr);
            QAction* item = menu->findChild<QAction*>(QLatin1String(c.Item));
            ASSERT_NE(item, nullptr);
            item->trigger();
            ASSERT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any() && ShownFlags() == expected; }))
                << ShownFlags().front();
            EXPECT_EQ(StoredFlags(folder), expected);
            // The list was read again with the selection kept.
            EXPECT_TRUE(FPanel->HeaderList()->ListSelItem(0));
            EXPECT_TRUE(FPanel->HeaderList()->ListSelItem(2));
        }
    }
    // Only the labels in use are offered, with their pictures.
    const std::unique_ptr<QMenu> menu = FPanel->HeaderMenu();
    QStringList offered;
    for (const QAction* item : menu->actions()) {
        offered.append(item->objectName());
        if (item->objectName().startsWith(u"CustomFlag"_s))
            EXPECT_FALSE(item->icon().isNull());
    }
    EXPECT_EQ(offered, (QStringList {u"ReadMI"_s, u"CustomFlag02MI"_s}));
    EXPECT_TRUE(FPanel->Errors.empty());
}

TEST_F(NNTPPanelStoreTest, ALabelFlipTheStoreCannotMakeShowsTheErrorAndLeavesTheTabUsable) {
    const int32_t folder = FolderWith(1);
    Open();
    FPanel->OpenFolder(folder);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->HeaderCount() == 1 && !FPanel->Tasks().Any(); }));
    FPanel->HeaderList()->SetListSelItem(0, true);
    FHub.Hub->MessageStores().SetNewsStore(nullptr);
    FPanel->ToggleHeaderFlag(0x7FFFFFFF);
    ASSERT_TRUE(SpinUntil([&] { return !FPanel->Errors.empty() && !FPanel->Tasks().Any(); }));
    EXPECT_EQ(FPanel->Errors, std::vector<int32_t> {23});
    EXPECT_EQ(ShownFlags(), std::vector<int32_t> {0x80});
}

} // namespace
