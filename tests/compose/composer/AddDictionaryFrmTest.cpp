/*
 * Checks which picked files count as a dictionary and what the dialog does with them. The first
 * test gives lists of paths to ReadDictionaryChoice; the second drives the dialog through SetFiles
 * and a click on OK, then reads the installed copy back from the target folder.
 */
#include "compose/composer/AddDictionaryFrm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

struct TChoiceCase {
    const char* Name;
    QStringList Files;
    bool Pair;
    bool Zip;
};

TEST(AddDictionaryFrmTest, OnlyOnePairOfOneNameOrOneArchiveIsAChoice) {
    // No file is created for these paths, so the answer has to come from the names alone.
    const TChoiceCase cases[] = {
        {"a pair", {u"/d/de_DE.dic"_s, u"/d/de_DE.aff"_s}, true, false},
        {"a pair with upper-case suffixes", {u"/d/de_DE.AFF"_s, u"/d/de_DE.DIC"_s}, true, false},
        {"an archive", {u"/d/dicts.zip"_s}, false, true},
        {"two names", {u"/d/de_DE.aff"_s, u"/d/de_AT.dic"_s}, false, false},
        {"half a pair", {u"/d/de_DE.aff"_s}, false, false},
        {"two affix files", {u"/d/de_DE.aff"_s, u"/e/de_DE.aff"_s}, false, false},
        {"an archive and a file", {u"/d/dicts.zip"_s, u"/d/de_DE.aff"_s}, false, false},
        {"another kind of file", {u"/d/de_DE.aff"_s, u"/d/de_DE.sh"_s}, false, false},
        {"three files", {u"/d/de_DE.aff"_s, u"/d/de_DE.dic"_s, u"/d/x.zip"_s}, false, false},
        {"nothing", {}, false, false},
    };
    for (const TChoiceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDictionaryChoice choice = ReadDictionaryChoice(c.Files);
        EXPECT_EQ(choice.IsPair(), c.Pair);
        EXPECT_EQ(choice.IsZip(), c.Zip);
        // Valid means a pair or an archive. The row with three files holds a full pair and an
        // archive, yet all three answers are false.
        EXPECT_EQ(choice.IsValid(), c.Pair || c.Zip);
    }
}

void WriteFile(const QString& aPath, const QByteArray& aBytes) {
    // The file is closed when the function returns, so the bytes are on disk before the dialog
    // reads them. A failed assertion here leaves only this helper, not the calling test.
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(aBytes), aBytes.size());
}

// OK waits for a pair and then copies it into the dictionaries folder under its language.
TEST(AddDictionaryFrmTest, OkInstallsThePickedPairIntoTheFolder) {
    QTemporaryDir source;
    QTemporaryDir target;
    ASSERT_TRUE(source.isValid() && target.isValid());
    const QString aff = source.filePath(QStringLiteral("xx_YY.aff"));
    const QString dic = source.filePath(QStringLiteral("xx_YY.dic"));
    WriteFile(aff, "SET UTF-8\n");
    WriteFile(dic, "1\nzorbliq\n");
    const QString folder = target.filePath(QStringLiteral("dict"));
    // The test never creates this folder; it has to come into being during the installation.
    TAddDictionaryFrm dialog(folder);
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"));
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());
    dialog.SetFiles({aff});
    EXPECT_FALSE(ok->isEnabled());
    // The .dic file comes first this time, so the order of picking does not matter.
    dialog.SetFiles({dic, aff});
    ASSERT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The language is the base name both files share: xx_YY.aff and xx_YY.dic give xx_YY.
    EXPECT_EQ(dialog.Languages(), QStringList {QStringLiteral("xx_YY")});
    QFile installed(QDir(folder).filePath(QStringLiteral("xx_YY.dic")));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), QByteArray("1\nzorbliq\n"));
}

} // namespace
