#include <atomic>
#include <map>
#include <vector>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ftp/LocalFiles.h"
#include "ftp/Trash.h"

namespace {

bool Write(const QString& aPath, const QByteArray& aContent) {
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aContent) == aContent.size();
}

QByteArray Read(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TUniqueCase {
    const char* Name;
    std::vector<const char*> Existing;
    const char* Wanted;
    const char* Made;
};

const TUniqueCase UniqueCases[] = {
    {"FreeName", {}, "a.txt", "a.txt"},
    {"CounterBeforeTheExtension", {"a.txt"}, "a.txt", "a (2).txt"},
    {"NextFreeCounter", {"a.txt", "a (2).txt"}, "a.txt", "a (3).txt"},
    {"LastExtensionOnly", {"pack.tar.gz"}, "pack.tar.gz", "pack.tar (2).gz"},
    {"NoExtension", {"README"}, "README", "README (2)"},
    {"LeadingDotIsNoExtension", {".profile"}, ".profile", ".profile (2)"},
    {"FolderOfThatName", {"docs/"}, "docs", "docs (2)"},
};

class LocalUniqueName : public ::testing::TestWithParam<TUniqueCase> {};

TEST_P(LocalUniqueName, NewFileNeverReplacesOne) {
    QTemporaryDir folder;
    for (const char* existing : GetParam().Existing) {
        const QString name = QString::fromUtf8(existing);
        if (name.endsWith(u'/'))
            ASSERT_TRUE(QDir(folder.path()).mkdir(name.chopped(1)));
        else
            ASSERT_TRUE(Write(folder.filePath(name), "old"));
    }
    QString path;
    const int fd = TLocalFiles::CreateUnique(folder.path(), QString::fromUtf8(GetParam().Wanted), path);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(path, folder.filePath(QString::fromUtf8(GetParam().Made)));
    for (const char* existing : GetParam().Existing) {
        if (!QByteArray(existing).endsWith('/')) {
            EXPECT_EQ(Read(folder.filePath(QString::fromUtf8(existing))), "old");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LocalUniqueName, ::testing::ValuesIn(UniqueCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(LocalFiles, NameThatLeavesTheFolderMakesNothing) {
    QTemporaryDir outer;
    ASSERT_TRUE(QDir(outer.path()).mkdir(QStringLiteral("target")));
    const QString target = outer.filePath(QStringLiteral("target"));
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("/tmp/x"), QStringLiteral(".."),
                                QStringLiteral("a\rb"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        QString path;
        EXPECT_LT(TLocalFiles::CreateUnique(target, name, path), 0);
    }
    EXPECT_EQ(QDir(outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("target")});
    EXPECT_TRUE(QDir(target).isEmpty());
}

TEST(LocalFiles, LinkUnderTheNameIsNotFollowed) {
    QTemporaryDir folder;
    ASSERT_TRUE(Write(folder.filePath(QStringLiteral("victim")), "keep"));
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("victim")), folder.filePath(QStringLiteral("a.txt"))));
    QString path;
    const int fd = TLocalFiles::CreateUnique(folder.path(), QStringLiteral("a.txt"), path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "new", 3), 3);
    close(fd);
    EXPECT_EQ(path, folder.filePath(QStringLiteral("a (2).txt")));
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("victim"))), "keep");
}

TEST(LocalFiles, RenameNeverReplaces) {
    QTemporaryDir folder;
    ASSERT_TRUE(Write(folder.filePath(QStringLiteral("one")), "1"));
    ASSERT_TRUE(Write(folder.filePath(QStringLiteral("two")), "2"));
    QString error;
    EXPECT_FALSE(TLocalFiles::RenameNoReplace(folder.filePath(QStringLiteral("one")),
                                              folder.filePath(QStringLiteral("two")), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("one"))), "1");
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("two"))), "2");
    EXPECT_TRUE(TLocalFiles::RenameNoReplace(folder.filePath(QStringLiteral("one")),
                                             folder.filePath(QStringLiteral("three")), error));
    EXPECT_EQ(Read(folder.filePath(QStringLiteral("three"))), "1");
}

TEST(LocalFiles, ListingTellsFoldersFilesAndLinks) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(Write(folder.filePath(QStringLiteral("data.bin")), "12345"));
    ASSERT_TRUE(
        QFile::link(folder.filePath(QStringLiteral("sub")), folder.filePath(QStringLiteral("tosub"))));
    std::atomic<bool> stop {false};
    TFileInfoNodes entries;
    QString error;
    ASSERT_TRUE(TLocalFiles::List(folder.path(), stop, entries, error)) << error.toStdString();
    ASSERT_EQ(entries.size(), 3u);
    std::map<QString, const TFileInfoNode*> byName;
    for (const auto& entry : entries)
        byName[entry->Name] = entry.get();
    EXPECT_TRUE(byName.at(QStringLiteral("sub"))->IsFolder());
    EXPECT_EQ(byName.at(QStringLiteral("data.bin"))->Size, 5);
    EXPECT_FALSE(byName.at(QStringLiteral("data.bin"))->IsFolder());
    EXPECT_EQ(byName.at(QStringLiteral("tosub"))->Attr, TFileInfoNode::Folder | TFileInfoNode::SymbolicLink);
    EXPECT_FALSE(TLocalFiles::List(folder.filePath(QStringLiteral("missing")), stop, entries, error));
}

class Trash : public ::testing::Test {
protected:
    QTemporaryDir Home;
    QTemporaryDir Work {Home.path() + QStringLiteral("/work-XXXXXX")};
    TTrash Bin {Home.filePath(QStringLiteral("Trash"))};
};

TEST_F(Trash, ItemGoesToFilesWithItsInformation) {
    const QString path = Work.filePath(QStringLiteral("my report.txt"));
    ASSERT_TRUE(Write(path, "data"));
    QString error;
    ASSERT_TRUE(Bin.Move(path, error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Read(Bin.HomeTrash() + QStringLiteral("/files/my report.txt")), "data");
    const QString info =
        QString::fromUtf8(Read(Bin.HomeTrash() + QStringLiteral("/info/my report.txt.trashinfo")));
    const QStringList lines = info.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("[Trash Info]"));
    EXPECT_EQ(lines[1],
              QStringLiteral("Path=") + QString(path).replace(QStringLiteral(" "), QStringLiteral("%20")));
    EXPECT_TRUE(QDateTime::fromString(lines[2].mid(13), Qt::ISODate).isValid()) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("DeletionDate=")));
}

TEST_F(Trash, SecondItemOfTheNameKeepsTheFirst) {
    QString error;
    ASSERT_TRUE(Write(Work.filePath(QStringLiteral("a.txt")), "first"));
    ASSERT_TRUE(Bin.Move(Work.filePath(QStringLiteral("a.txt")), error));
    ASSERT_TRUE(Write(Work.filePath(QStringLiteral("a.txt")), "second"));
    ASSERT_TRUE(Bin.Move(Work.filePath(QStringLiteral("a.txt")), error)) << error.toStdString();
    EXPECT_EQ(Read(Bin.HomeTrash() + QStringLiteral("/files/a.txt")), "first");
    EXPECT_EQ(Read(Bin.HomeTrash() + QStringLiteral("/files/a (2).txt")), "second");
    EXPECT_TRUE(QFileInfo::exists(Bin.HomeTrash() + QStringLiteral("/info/a (2).txt.trashinfo")));
}

TEST_F(Trash, MissingItemFailsAndLeavesNoInformation) {
    QString error;
    EXPECT_FALSE(Bin.Move(Work.filePath(QStringLiteral("gone")), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(Bin.HomeTrash() + QStringLiteral("/info")).isEmpty());
}

} // namespace
