/*
 * Exercises a list that holds languages through pointers: appending, copying, deleting, searching,
 * and passing them through files. The fixture supplies a scratch folder and a helper that fills
 * each language with texts built from its name and index, so a wrong item or language shows in the
 * text itself. The list reports failure by result, false or -1, and the tests check after several
 * failures that its contents stayed as they were. Languages that are created or imported are
 * appended, and they get NoLangID instead of the ID of their source.
 */
#include "i18n/TranslationList.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "i18n/TranslationFile.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

class TranslationListTest : public ::testing::Test {
protected:
    // Each test gets its own fixture, so its own folder, which is removed with its files when the
    // fixture is destroyed.
    QTemporaryDir FFolder;

    // Appends a language whose texts are its name followed by their number.
    static void AddLanguage(TTranslationList& aList, const QString& aName, int32_t aCode, int32_t aSubCode,
                            int32_t aID = NoLangID) {
        // Handed to the list as a raw pointer and never deleted here. The list holds this same
        // object, so the values set after Add are seen through it.
        auto* language = new TTranslations;
        aList.Add(language);
        language->SetLangName(aName);
        language->SetLangCode(aCode);
        language->SetLangSubCode(aSubCode);
        language->SetLangID(aID);
        // Name "es" and index 4 give "es4", so one comparison proves both the language and the
        // position.
        for (int32_t i = 0; i < TranslationItemCount; ++i)
            language->SetItem(i, aName + QString::number(i));
    }

    // Joins the names in list order, so one string checks count, order and content together; an
    // empty list gives an empty string.
    [[nodiscard]] static QString Names(const TTranslationList& aList) {
        QStringList names;
        for (int32_t i = 0; i < aList.Count(); ++i)
            names.append(aList.Items[static_cast<size_t>(i)]->LangName());
        return names.join(u',');
    }
};

TEST_F(TranslationListTest, CopyFromListAppendsDeepCopies) {
    TTranslationList source;
    AddLanguage(source, u"es"_s, 10, 0, 2);
    AddLanguage(source, u"fr"_s, 12, 0, 3);
    TTranslationList target;
    AddLanguage(target, u"old"_s, 7, 0);

    ASSERT_TRUE(target.CopyFromList(&source));
    EXPECT_EQ(Names(target), u"old,es,fr"_s);
    // Changes the source after the copy. The target still reads "es4", which a shared object would
    // not.
    source.Items[0]->SetItem(4, u"changed"_s);
    EXPECT_EQ(target.Items[1]->GetItem(4), u"es4"_s);
    EXPECT_EQ(target.Items[2]->LangID(), 3);
    EXPECT_EQ(target.Items[2]->LangCode(), 12);

    // An empty source is a success that adds nothing, while a null one is refused; the count stays
    // 3 after both.
    const TTranslationList empty;
    EXPECT_TRUE(target.CopyFromList(&empty));
    EXPECT_FALSE(target.CopyFromList(nullptr));
    EXPECT_EQ(target.Count(), 3);

    // Copying a list into itself doubles it, 3 to 6. The number to copy has to be fixed before
    // appending, since a loop bounded by the growing count would never end.
    ASSERT_TRUE(target.CopyFromList(&target));
    EXPECT_EQ(Names(target), u"old,es,fr,old,es,fr"_s);
}

TEST_F(TranslationListTest, DeleteAndFreeOnlyInsideTheList) {
    TTranslationList list;
    AddLanguage(list, u"a"_s, 1, 0);
    AddLanguage(list, u"b"_s, 2, 0);
    AddLanguage(list, u"c"_s, 3, 0);
    // The rows run in order on one list, and each starts from what the previous one left. Removing
    // index 1 from a,b,c leaves a,c, so index 1 in the next row is c, the last item. Reordering
    // rows changes the expected results.
    const struct {
        const char* Name;
        int32_t Index;
        bool Result;
        const char16_t* Left;
    } cases[] = {
        {"BeforeTheList", -1, false, u"a,b,c"},
        {"PastTheList", 3, false, u"a,b,c"},
        {"Middle", 1, true, u"a,c"},
        {"Last", 1, true, u"a"},
        {"Only", 0, true, u""},
        {"EmptyList", 0, false, u""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(list.DeleteAndFreeTranslation(row.Index), row.Result);
        EXPECT_EQ(Names(list), QString::fromUtf16(row.Left));
    }
}

TEST_F(TranslationListTest, SearchesByCodesAndByExactName) {
    TTranslationList list;
    AddLanguage(list, u"English"_s, 9, 0);
    AddLanguage(list, u"English (UK)"_s, 9, 2);
    // Has the same codes as the first language, so a search for 9, 0 must return the lower index,
    // 0 and not 2.
    AddLanguage(list, u"Other English"_s, 9, 0);
    EXPECT_EQ(list.SearchTranslation(9, 0), 0);
    EXPECT_EQ(list.SearchTranslation(9, 2), 1);
    EXPECT_EQ(list.SearchTranslation(9, 1), -1);
    EXPECT_EQ(list.SearchTranslation(12, 0), -1);
    EXPECT_EQ(list.SearchTranslation(u"English (UK)"_s), 1);
    // Names must match in whole and in case: "english" finds nothing although "English" is there.
    EXPECT_EQ(list.SearchTranslation(u"english"_s), -1);
    EXPECT_EQ(list.SearchTranslation(QString()), -1);
}

TEST_F(TranslationListTest, CreateTranslationCopiesTextsIntoANewUnstoredLanguage) {
    TTranslationList list;
    AddLanguage(list, u"es"_s, 10, 0, 8);
    // With one language in the list, 1 is the first index past the end. A refused call must not
    // leave a half-made language behind, hence the count check.
    for (const int32_t badIndex : {-1, 1, 100}) {
        EXPECT_EQ(list.CreateTranslation(badIndex, 10, 11, u"x"_s), -1) << badIndex;
        EXPECT_EQ(list.Count(), 1);
    }
    ASSERT_EQ(list.CreateTranslation(0, 10, 11, u"Español (México)"_s), 1);
    const TTranslations* created = list.Items[1];
    EXPECT_EQ(created->LangName(), u"Español (México)"_s);
    EXPECT_EQ(created->LangCode(), 10);
    EXPECT_EQ(created->LangSubCode(), 11);
    // The source has ID 8; the copy must not claim the same one.
    EXPECT_EQ(created->LangID(), NoLangID);
    for (int32_t i = 0; i < TranslationItemCount; ++i)
        ASSERT_EQ(created->GetItem(i), list.Items[0]->GetItem(i)) << i;
}

TEST_F(TranslationListTest, ExportAndImportThroughFiles) {
    TTranslationList list;
    AddLanguage(list, u"fr"_s, 12, 0, 4);
    const QString path = FFolder.filePath(u"fr.tran"_s);
    EXPECT_FALSE(list.ExportTranslation(1, path));
    EXPECT_FALSE(list.ExportTranslation(-1, path));
    ASSERT_TRUE(list.ExportTranslation(0, path));

    ASSERT_TRUE(list.ImportTranslation(path));
    ASSERT_EQ(list.Count(), 2);
    const TTranslations* imported = list.Items[1];
    EXPECT_EQ(imported->LangName(), u"fr"_s);
    EXPECT_EQ(imported->LangCode(), 12);
    // The exported language had ID 4, but the imported one counts as not stored yet.
    EXPECT_EQ(imported->LangID(), NoLangID);
    EXPECT_EQ(imported->GetItem(1884), u"fr1884"_s);
}

TEST_F(TranslationListTest, ImportOfAFileWithoutUsableLinesGivesAnEmptyLanguage) {
    const QString path = FFolder.filePath(u"junk.tran"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four lines that must all be passed over: no equals sign, an empty key, key 0, and an ID.
    // Item 0 stays empty in spite of "0=zero", and the ID is not taken from the file. The import
    // still succeeds and adds a blank language.
    file.write("hello\r\n=x\r\n0=zero\r\nlangid=4\r\n");
    // Closing writes out buffered data, so the import reads the complete file.
    file.close();
    TTranslationList list;
    ASSERT_TRUE(list.ImportTranslation(path));
    ASSERT_EQ(list.Count(), 1);
    const TTranslations* imported = list.Items[0];
    EXPECT_TRUE(imported->LangName().isEmpty());
    EXPECT_EQ(imported->LangCode(), 0);
    EXPECT_EQ(imported->LangSubCode(), 0);
    EXPECT_EQ(imported->LangID(), NoLangID);
    for (int32_t i = 0; i < TranslationItemCount; ++i)
        ASSERT_TRUE(imported->GetItem(i).isEmpty()) << i;
}

TEST_F(TranslationListTest, ImportRefusesWhatCannotBeRead) {
    ASSERT_TRUE(QDir(FFolder.path()).mkdir(u"folder.tran"_s));
    const QString huge = FFolder.filePath(u"huge.tran"_s);
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused. Resizing sets the
        // length without building the content in memory, and the inner scope closes the file
        // before the import.
        ASSERT_TRUE(file.resize(MaxTranslationFileSize + 1));
    }
    const struct {
        const char* Name;
        QString Path;
    } cases[] = {
        {"EmptyName", QString()},
        {"Missing", FFolder.filePath(u"missing.tran"_s)},
        {"Folder", FFolder.filePath(u"folder.tran"_s)},
        {"LargerThanTheCap", huge},
    };
    // Shared by all rows, so an entry left behind by one failed import would also fail the rows
    // after it.
    TTranslationList list;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_FALSE(list.ImportTranslation(row.Path));
        EXPECT_EQ(list.Count(), 0);
    }
}

} // namespace
