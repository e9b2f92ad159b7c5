/*
 * Builds small trees of TFileInfoNode in memory and checks how a folder sorts and looks up its
 * children. AddEntry fills a folder, and Names reads the sorted order back for comparison with the
 * table. Each test has a root of its own, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "ftp/explorer/FileInfoNode.h"

namespace {

// Ownership moves into aFolder; the reference Adopt returns lets a test add children below the new
// node. aDay must be a valid day of January.
TFileInfoNode& AddEntry(TFileInfoNode& aFolder, uint32_t aID, const char* aName, int64_t aSize, int aDay,
                        uint32_t aAttr = TFileInfoNode::PlainFile) {
    auto entry = std::make_unique<TFileInfoNode>(aID);
    entry->Name = QString::fromUtf8(aName);
    entry->Size = aSize;
    entry->Date = QDateTime(QDate(2024, 1, aDay), QTime(0, 0));
    entry->Attr = aAttr;
    return aFolder.Adopt(std::move(entry));
}

QStringList Names(const TFileInfoNode& aFolder) {
    QStringList names;
    for (const auto& child : aFolder.Children())
        names.append(child->Name);
    return names;
}

struct TSortCase {
    const char* Name;
    THeaderOrder NameOrder, SizeOrder, DateOrder;
    const char* Expected; // the names joined by blanks
};

const TSortCase SortCases[] = {
    {"NameUpIsCaseSensitive", THeaderOrder::Up, THeaderOrder::None, THeaderOrder::None, "B a c"},
    {"NameDown", THeaderOrder::Down, THeaderOrder::None, THeaderOrder::None, "c a B"},
    {"SizeUp", THeaderOrder::None, THeaderOrder::Up, THeaderOrder::None, "c a B"},
    {"DateDown", THeaderOrder::None, THeaderOrder::None, THeaderOrder::Down, "a c B"},
    {"NoOrderKeepsTheList", THeaderOrder::None, THeaderOrder::None, THeaderOrder::None, "a B c"},
};

class FileInfoSort : public ::testing::TestWithParam<TSortCase> {};

TEST_P(FileInfoSort, SortsByTheFirstOrderedColumn) {
    TFileInfoNode root;
    // Only the row without any order expects a B c, so a sort that did nothing would fail the
    // others. Days 9, 5, 1 give a c B for DateDown.
    AddEntry(root, 1, "a", 5000000000LL, 9);
    AddEntry(root, 2, "B", 6000000000LL, 1);
    AddEntry(root, 3, "c", 10, 5);
    root.SortChildren(GetParam().NameOrder, GetParam().SizeOrder, GetParam().DateOrder);
    EXPECT_EQ(Names(root).join(u' '), QString::fromUtf8(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Table, FileInfoSort, ::testing::ValuesIn(SortCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(FileInfoNode, LookUpsTellFoldersFromFiles) {
    TFileInfoNode root;
    TFileInfoNode& pub = AddEntry(root, 1, "pub", 0, 1, TFileInfoNode::Folder);
    AddEntry(pub, 2, "inner", 0, 1, TFileInfoNode::Folder);
    AddEntry(root, 3, "one.txt", 1, 1);
    AddEntry(root, 4, "two.txt", 2, 1);
    EXPECT_EQ(root.Find(2, true)->Name, QStringLiteral("inner"));
    // With true the search passes over files, and ID 3 is one.
    EXPECT_EQ(root.Find(3, true), nullptr);
    EXPECT_EQ(root.Find(3, false)->Name, QStringLiteral("one.txt"));
    EXPECT_EQ(root.ChildFileCount(), 2);
    // The index counts files alone: pub is skipped, so the third child is file 1.
    EXPECT_EQ(root.FileAt(1)->Name, QStringLiteral("two.txt"));
    EXPECT_EQ(root.FileAt(2), nullptr);
    // Case is ignored, but only direct children count; inner lies one level down.
    EXPECT_TRUE(root.ChildNameExists(QStringLiteral("PUB")));
    EXPECT_FALSE(root.ChildNameExists(QStringLiteral("inner")));
    EXPECT_EQ(root.Find(2, true)->Parent(), &pub);
}

} // namespace
