/*
 * Installs pairs of .aff and .dic files, given as two paths or as one zip archive, and checks
 * which files reach the target folder. The fixture owns a source directory, where a test writes
 * its input, and a target directory whose sub-folder dict/ it names but does not create. Refused
 * input has to leave that sub-folder without files. After a successful install of a pair, a spell
 * checker reads the folder, so the copied files must also work as a dictionary.
 */
#include "compose/spelling/DictionaryInstaller.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "compose/spelling/SpellChecker.h"
#include "support/Printers.h"
#include "support/ZipArchiveMaker.h"

namespace {

// The first line of a .dic file is its word count, here 2. The words are invented, so accepting
// one of them shows that this dictionary was loaded.
const QByteArray kAff = "SET UTF-8\nTRY abcdefghijklmnopqrstuvwxyz\n";
const QByteArray kDic = "2\nzorbliq\nquuxle\n";

// A failed ASSERT returns from this helper alone and the calling test runs on, so a later error in
// the caller may have its cause here.
void WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << aPath.toStdString();
    ASSERT_EQ(file.write(aBytes), aBytes.size());
}

class DictionaryInstallerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FSource.isValid());
        ASSERT_TRUE(FTarget.isValid());
        FFolder = FTarget.path() + QStringLiteral("/dict/");
    }

    // The list is also empty when the folder does not exist, so a refused install passes whether
    // or not it created the folder.
    [[nodiscard]] QStringList Installed() const { return QDir(FFolder).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir FSource;
    QTemporaryDir FTarget;
    QString FFolder;
};

TEST_F(DictionaryInstallerTest, ALocalPairIsCopiedAndChecks) {
    WriteFile(FSource.filePath(QStringLiteral("xx_YY.aff")), kAff);
    WriteFile(FSource.filePath(QStringLiteral("xx_YY.dic")), kDic);
    QString language;
    ASSERT_TRUE(TDictionaryInstaller::InstallPair(FSource.filePath(QStringLiteral("xx_YY.aff")),
                                                  FSource.filePath(QStringLiteral("xx_YY.dic")), FFolder,
                                                  language));
    EXPECT_EQ(language, QStringLiteral("xx_YY"));
    TSpellChecker checker;
    checker.SetDicPaths({FFolder});
    ASSERT_TRUE(checker.FindDictioneries());
    EXPECT_EQ(checker.AvlblDics(), QStringList {QStringLiteral("xx_YY")});
    checker.SetLanguage(language);
    EXPECT_TRUE(checker.CheckSpelling(QStringLiteral("zorbliq")));
    EXPECT_FALSE(checker.CheckSpelling(QStringLiteral("zorbliz")));
}

TEST_F(DictionaryInstallerTest, PairsOfOtherNamesAreRefused) {
    struct TCase {
        const char* Aff;
        const char* Dic;
    };
    // In order: two different base names, the extensions swapped, a space in the name, a further
    // extension after .aff, and an empty base name. Files of earlier rounds stay in the source
    // folder, which does no harm because InstallPair is given both paths.
    for (const TCase c :
         {TCase {"xx_YY.aff", "xx_ZZ.dic"}, TCase {"xx_YY.dic", "xx_YY.aff"}, TCase {"x y.aff", "x y.dic"},
          TCase {"xx_YY.aff.sh", "xx_YY.dic"}, TCase {".aff", ".dic"}}) {
        SCOPED_TRACE(c.Aff);
        WriteFile(FSource.filePath(QString::fromLatin1(c.Aff)), kAff);
        WriteFile(FSource.filePath(QString::fromLatin1(c.Dic)), kDic);
        QString language;
        EXPECT_FALSE(TDictionaryInstaller::InstallPair(FSource.filePath(QString::fromLatin1(c.Aff)),
                                                       FSource.filePath(QString::fromLatin1(c.Dic)), FFolder,
                                                       language));
        EXPECT_TRUE(Installed().isEmpty());
    }
}

TEST_F(DictionaryInstallerTest, AnArchiveOfPairsOnlyIsInstalledByBaseName) {
    struct TCase {
        const char* Name;
        std::vector<TZipEntry> Entries;
        const char* Installed; // file names, comma separated; empty when refused
    };
    // An archive is taken whole or not at all: the complete de_DE pair is refused too when a
    // script or a lone fr.dic lies beside it. The first case lists fr.dic before fr.aff, so the
    // order of the entries does not matter.
    const std::vector<TCase> cases = {
        {"two pairs",
         {{"de_DE.aff", kAff}, {"de_DE.dic", kDic}, {"fr.dic", kDic}, {"fr.aff", kAff}},
         "de_DE.aff,de_DE.dic,fr.aff,fr.dic"},
        {"a program beside the pair",
         {{"de_DE.aff", kAff}, {"de_DE.dic", kDic}, {"install.sh", "rm -rf ~"}},
         ""},
        {"half a pair", {{"de_DE.aff", kAff}, {"de_DE.dic", kDic}, {"fr.dic", kDic}}, ""},
        {"a name climbing out", {{"../de_DE.aff", kAff}, {"../de_DE.dic", kDic}}, ""},
        {"a link", {{"de_DE.aff", "/etc/passwd", true}, {"de_DE.dic", kDic}}, ""},
        {"only files in a sub-folder", {{"dict/de_DE.aff", kAff}, {"dict/de_DE.dic", kDic}}, ""},
        {"an empty file", {{"de_DE.aff", ""}, {"de_DE.dic", kDic}}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new target for each case keeps the files of the first, accepted one out of the later
        // listings. The zip path is used again, as opening it for writing empties it.
        QTemporaryDir target;
        const QString folder = target.path() + QStringLiteral("/dict/");
        const QString zipPath = FSource.filePath(QStringLiteral("dict.zip"));
        WriteFile(zipPath, MakeZip(c.Entries));
        QStringList languages;
        const bool installed = TDictionaryInstaller::InstallZip(zipPath, folder, languages);
        EXPECT_EQ(installed, *c.Installed != 0);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name).join(u','),
                  QString::fromLatin1(c.Installed));
        // From dict/ the entry ../de_DE.aff would land here, one level up, where the listing above
        // does not look.
        EXPECT_FALSE(QFile::exists(target.path() + QStringLiteral("/de_DE.aff")));
    }
}

} // namespace
