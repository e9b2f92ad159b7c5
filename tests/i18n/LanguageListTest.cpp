#include "i18n/LanguageList.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

[[nodiscard]] QString Names(const TLanguageList& aList) {
    QStringList names;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        const TLanguageItem* item = aList.Items[static_cast<size_t>(i)];
        names.append(item->Name + u':' + QString::number(item->ID) + u':' + QString::number(item->Code) +
                     u':' + QString::number(item->SubCode));
    }
    return names.join(u',');
}

TEST(LanguageListTest, AddsLanguagesAndCopiesOfItems) {
    TLanguageList list;
    ASSERT_TRUE(list.AddLanguage(u"English"_s, 1, 9, 0));
    TLanguageItem item {u"French"_s, 3, 12, 0};
    ASSERT_TRUE(list.AddLanguage(&item));
    item.Name = u"changed"_s;
    EXPECT_FALSE(list.AddLanguage(nullptr));
    EXPECT_EQ(Names(list), u"English:1:9:0,French:3:12:0"_s);
}

TEST(LanguageListTest, CopyFromListReplacesTheItems) {
    TLanguageList source;
    ASSERT_TRUE(source.AddLanguage(u"Spanish"_s, 2, 10, 0));
    ASSERT_TRUE(source.AddLanguage(u"French"_s, 3, 12, 0));
    TLanguageList target;
    ASSERT_TRUE(target.AddLanguage(u"Old"_s, 9, 1, 1));

    EXPECT_FALSE(target.CopyFromList(nullptr));
    EXPECT_EQ(Names(target), u"Old:9:1:1"_s);

    EXPECT_TRUE(target.CopyFromList(&source));
    EXPECT_EQ(Names(target), u"Spanish:2:10:0,French:3:12:0"_s);
    source.Items[0]->Name = u"changed"_s;
    EXPECT_EQ(target.Items[0]->Name, u"Spanish"_s);

    EXPECT_TRUE(target.CopyFromList(&target));
    EXPECT_EQ(Names(target), u"Spanish:2:10:0,French:3:12:0"_s);

    const TLanguageList empty;
    EXPECT_FALSE(target.CopyFromList(&empty));
    EXPECT_EQ(target.Count(), 0);
}

} // namespace
