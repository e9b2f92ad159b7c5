/*
 * Tests a language object that starts with built-in English texts, can switch to French or
 * Spanish, and may be used from several threads at once. The first tests fix which fields each way
 * of loading replaces. The threaded ones run a writer against a saver or a reader and count
 * inconsistent results, joining the threads before the count is checked. The last one shows that
 * the single global object is the source UIText reads from, so switching its language changes what
 * UIText returns.
 */
#include "i18n/TranslationsEx.h"

#include <thread>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/UITextSource.h"
#include "i18n/BuiltInTexts.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

TEST(TranslationsExTest, StartsAsBuiltInEnglish) {
    const TTranslationsEx language;
    EXPECT_EQ(language.LangCode(), 9);
    EXPECT_EQ(language.LangSubCode(), 0);
    EXPECT_EQ(language.LangID(), NoLangID);
    EXPECT_TRUE(language.LangName().isEmpty());
    EXPECT_EQ(language.GetItem(0), u"Select the downloads directory"_s);
    EXPECT_EQ(language.GetItem(1884), u"Copy image to clipboard"_s);
    // Valid indexes run from 0 to 1884; one past the end and -1 both read as empty text.
    EXPECT_TRUE(language.GetItem(1885).isEmpty());
    EXPECT_TRUE(language.GetItem(-1).isEmpty());
}

TEST(TranslationsExTest, DefaultValuesSwitchCodeAndTextsOnly) {
    TTranslationsEx language;
    // Sets every field away from its starting value, so the checks below can tell a field that was
    // kept from one that was reset.
    language.SetLangName(u"Mine"_s);
    language.SetLangID(17);
    language.SetLangSubCode(3);
    language.SetItem(5, u"edited"_s);

    language.DefaultFrenchValues();
    EXPECT_EQ(language.LangCode(), 12);
    EXPECT_EQ(language.GetItem(0), u"Sélectionner le répertoire de téléchargements"_s);
    // The edit to item 5 is gone: a switch replaces all texts, including changed ones, while name,
    // ID and subcode stay.
    EXPECT_EQ(language.GetItem(5), BuiltInText(12, 5));
    EXPECT_EQ(language.LangName(), u"Mine"_s);
    EXPECT_EQ(language.LangID(), 17);
    EXPECT_EQ(language.LangSubCode(), 3);

    language.DefaultSpanishValues();
    EXPECT_EQ(language.LangCode(), 10);
    EXPECT_EQ(language.GetItem(0), u"Seleccione el directorio de descargas"_s);

    language.DefaultEnglishValues();
    EXPECT_EQ(language.LangCode(), 9);
    EXPECT_EQ(language.GetItem(0), u"Select the downloads directory"_s);
}

TEST(TranslationsExTest, EditingOneOfEqualTextsLeavesTheOthers) {
    TTranslationsEx language;
    // The test means something only while these items hold equal texts, so that is asserted first.
    // If equal texts share storage, an edit must detach the edited item alone.
    ASSERT_EQ(language.GetItem(7), language.GetItem(9));
    ASSERT_EQ(language.GetItem(11), language.GetItem(9));
    language.SetItem(9, u"Continue anyway?"_s);
    EXPECT_EQ(language.GetItem(9), u"Continue anyway?"_s);
    EXPECT_EQ(language.GetItem(7), u"Are you sure you want to continue?"_s);
    EXPECT_EQ(language.GetItem(11), u"Are you sure you want to continue?"_s);
}

TEST(TranslationsExTest, LoadsFromAnotherLockedLanguageAndFromFiles) {
    TTranslationsEx source;
    source.DefaultSpanishValues();
    source.SetLangName(u"Español"_s);
    source.SetLangID(3);
    TTranslationsEx target;
    target.LoadFromTranslations(&source);
    EXPECT_EQ(target.LangName(), u"Español"_s);
    EXPECT_EQ(target.LangID(), 3);
    EXPECT_EQ(target.LangCode(), 10);
    EXPECT_EQ(target.GetItem(1554), BuiltInText(10, 1554));

    QTemporaryDir folder;
    const QString path = folder.filePath(u"es.tran"_s);
    ASSERT_TRUE(target.SaveToFile(path));
    TTranslationsEx reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(path));
    EXPECT_EQ(reloaded.LangName(), u"Español"_s);
    EXPECT_EQ(reloaded.LangCode(), 10);
    // The ID travels from object to object, as the 3 above shows, but not through a file; the name
    // and code do survive the file.
    EXPECT_EQ(reloaded.LangID(), NoLangID);
    EXPECT_EQ(reloaded.GetItem(0), u"Seleccione el directorio de descargas"_s);
    EXPECT_FALSE(reloaded.LoadFromFile(folder.filePath(u"missing.tran"_s)));
}

// A writer swaps whole languages in while another thread saves the object again and again: every
// saved file must hold the texts of one language only, since a load replaces all texts as one step.
TEST(TranslationsExTest, SavingDuringLoadsNeverMixesTwoLanguages) {
    TTranslations first;
    TTranslations second;
    // Gives every item of a language the same letter, so a single saved file containing both
    // letters proves that a save saw half of a load.
    for (int32_t i = 0; i < TranslationItemCount; ++i) {
        first.SetItem(i, u"A"_s);
        second.SetItem(i, u"B"_s);
    }
    TTranslationsEx shared;
    // Done before the thread starts, so even the first save finds one of the two languages and not
    // the built-in texts.
    shared.LoadFromTranslations(&first);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"snapshot.tran"_s);

    std::thread writer([&] {
        // Begins with the second language because the first is already loaded; alternating makes
        // every round change all texts.
        for (int round = 0; round < 200; ++round)
            shared.LoadFromTranslations(round % 2 == 0 ? &second : &first);
    });
    int mixed = 0;
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(shared.SaveToFile(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The equals sign and line ending around the letter match a whole value, so an A or B
        // inside other text does not count.
        if (bytes.contains("=A\r\n") && bytes.contains("=B\r\n"))
            ++mixed;
    }
    writer.join();
    EXPECT_EQ(mixed, 0);
}

TEST(TranslationsExTest, ManyThreadsReadWhileOneWrites) {
    TTranslationsEx shared;
    // Both permitted results are fetched before the threads start; a read during a switch may
    // return either one, but nothing else.
    const QString english = BuiltInText(9, 100);
    const QString french = BuiltInText(12, 100);
    std::thread writer([&] {
        for (int round = 0; round < 50; ++round) {
            if (round % 2 == 0)
                shared.DefaultFrenchValues();
            else
                shared.DefaultEnglishValues();
        }
    });
    // A plain int is enough: the reader thread alone changes it, and this thread looks at it only
    // after the join.
    int unexpected = 0;
    std::thread reader([&] {
        for (int round = 0; round < 20000; ++round) {
            const QString text = shared.GetItem(100);
            if (text != english && text != french)
                ++unexpected;
        }
    });
    writer.join();
    reader.join();
    EXPECT_EQ(unexpected, 0);
}

TEST(TranslationsExTest, GlobalLanguageIsCoresTextSource) {
    TTranslationsEx& global = GlobalTranslations();
    EXPECT_EQ(&GlobalTranslations(), &global);
    // Compares addresses after converting to the base type, so it proves that the text source is
    // this very object and not an equal copy.
    ASSERT_EQ(UITextSource(), static_cast<const TUITextSource*>(&global));
    EXPECT_EQ(global.LangCode(), 9);
    EXPECT_EQ(UIText(705), u"Not Found"_s);

    global.DefaultSpanishValues();
    const QString spanish = UIText(0);
    // The object outlives this test, so English is put back before the checks, and a failed check
    // cannot leave Spanish behind for later tests. The Spanish text was kept in a variable for
    // that reason.
    global.DefaultEnglishValues();
    EXPECT_EQ(spanish, u"Seleccione el directorio de descargas"_s);
    EXPECT_EQ(UIText(0), u"Select the downloads directory"_s);
    EXPECT_TRUE(UIText(1885).isEmpty());
}

} // namespace
