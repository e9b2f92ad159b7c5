/*
 * Pins down how TFormDataSetList stores and copies form entries: AddFormDataSet appends a name, a
 * value and a type number, and CopyFrom rebuilds a target list from a source list. The tests build
 * their lists locally and share no state. They also fix the edge cases of copying: a null source,
 * the list itself as source, and a source with an emptied entry in the middle.
 */
#include "core/FormDataSetList.h"

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

TEST(FormDataSetList, AddFormDataSetKeepsNameValueAndType) {
    TFormDataSetList list;
    EXPECT_FALSE(list.HasSubmit());
    list.AddFormDataSet(u"user"_s, u"ann"_s, 0);
    list.AddFormDataSet(u"upload"_s, u"/home/ann/a b.txt"_s, 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items[0]->Name(), u"user"_s);
    EXPECT_EQ(list.Items[0]->Value(), u"ann"_s);
    EXPECT_EQ(list.Items[0]->ValueType(), 0);
    EXPECT_EQ(list.Items[1]->Name(), u"upload"_s);
    EXPECT_EQ(list.Items[1]->Value(), u"/home/ann/a b.txt"_s);
    EXPECT_EQ(list.Items[1]->ValueType(), 1);
}

TEST(FormDataSetList, CopyFromReplacesItemsButNotHasSubmit) {
    struct Case {
        const char* name;
        bool targetHasSubmit;
        bool sourceHasSubmit;
    };
    // The two flags differ in both rows, so a CopyFrom that took over the source's flag would fail
    // each of them.
    const Case cases[] = {
        {"TargetWithSubmit", true, false},
        {"SourceWithSubmit", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFormDataSetList source;
        source.AddFormDataSet(u"a"_s, u"1"_s, 0);
        source.AddFormDataSet(u"f"_s, u"/tmp/x"_s, 1);
        source.SetHasSubmit(c.sourceHasSubmit);
        TFormDataSetList target;
        target.AddFormDataSet(u"old"_s, u"gone"_s, 0);
        target.SetHasSubmit(c.targetHasSubmit);

        target.CopyFrom(&source);
        EXPECT_EQ(target.HasSubmit(), c.targetHasSubmit);
        // A count of 2 instead of 3 shows that the copy replaces "old" rather than appending to
        // it.
        ASSERT_EQ(target.Count(), 2);
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_NE(target.Items[i], source.Items[i]) << "the items are copies";
            EXPECT_EQ(target.Items[i]->Name(), source.Items[i]->Name());
            EXPECT_EQ(target.Items[i]->Value(), source.Items[i]->Value());
            EXPECT_EQ(target.Items[i]->ValueType(), source.Items[i]->ValueType());
        }
    }
}

TEST(FormDataSetList, CopyFromAnAbsentListChangesNothing) {
    TFormDataSetList list;
    list.AddFormDataSet(u"a"_s, u"1"_s, 0);
    list.CopyFrom(nullptr);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items[0]->Name(), u"a"_s);
}

TEST(FormDataSetList, CopyFromItselfKeepsTheItems) {
    TFormDataSetList list;
    list.AddFormDataSet(u"a"_s, u"1"_s, 0);
    list.AddFormDataSet(u"b"_s, u"2"_s, 0);
    // Source and target are the same list, so clearing the target before reading the source would
    // lose both items.
    list.CopyFrom(&list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items[1]->Value(), u"2"_s);
}

TEST(FormDataSetList, CopyFromStopsAtAnEmptiedEntry) {
    TFormDataSetList source;
    source.AddFormDataSet(u"a"_s, u"1"_s, 0);
    source.AddFormDataSet(u"b"_s, u"2"_s, 0);
    source.AddFormDataSet(u"c"_s, u"3"_s, 0);
    // The range covers index 1, the entry "b". The copy ends at that gap, so "c" behind it is not
    // taken over either.
    source.FreeRange(1, 1);
    TFormDataSetList target;
    target.CopyFrom(&source);
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.Items[0]->Name(), u"a"_s);
}

} // namespace
