/*
 * Checks how an element keeps its attributes: adding, replacing, finding by number or name,
 * removing and counting them. The fixture gives the tests a document with one element below it;
 * they add numbered nodes through Add or unnumbered ones through SetPlainAttribute, then mostly
 * compare the list, written out by Names, with the expected order. A number stands for one
 * attribute name, and 0 marks an attribute known by its name alone.
 */
#include "engine/dom/NamedNodeMap.h"

#include <gtest/gtest.h>

#include <memory>

#include "TestNodes.h"
#include "core/FastStringList.h"
#include "engine/dom/Attr.h"
#include "support/Printers.h"

namespace {

class AttributeListTest : public ::testing::Test {
protected:
    // The element takes ownership, so the returned pointer is good until the attribute is removed
    // or replaced by another of the same number. The value is set after insertion, so the place in
    // the list is settled by the type T alone.
    template <typename T> TAttr* Add(const QString& aValue) {
        TAttr* attr = FElement->setAttributeNode(std::make_unique<T>(&FDocument));
        attr->SetValue(aValue);
        return attr;
    }
    // Follows the sibling links instead of asking for a length, so a link broken by a replacement
    // or removal shows up as a missing or misplaced entry.
    QStringList Names() const {
        QStringList names;
        for (TNode* n = FElement->attributes()->firstNode(); n != nullptr; n = n->nextSibling())
            names << n->nodeName() + QLatin1Char('=') + n->nodeValue();
        return names;
    }

    // Declared before FElement, whose initialiser passes this document's address and hangs the
    // element below it.
    TTestDocument FDocument;
    TTestElement* FElement = AddChild<TTestElement>(&FDocument, &FDocument, QStringLiteral("a"));
};

TEST_F(AttributeListTest, LookupsWithoutAttributesAnswerTheDefault) {
    TNode bare(&FDocument, QStringLiteral("bare"));
    const struct {
        const char* Name;
        const TNode* Node;
    } cases[] = {{"NoList", &bare}, {"EmptyList", FElement}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The stale text proves that a failed lookup still writes the default into the caller's
        // string.
        QString value = QStringLiteral("stale");
        EXPECT_FALSE(c.Node->getAttributeByTagNumber(62, QStringLiteral("dflt"), value));
        EXPECT_EQ(value, QStringLiteral("dflt"));
        EXPECT_FALSE(c.Node->AttributeExistsByTagNumber(62));
        c.Node->getAttribute(QStringLiteral("href"), QStringLiteral("dflt2"), value);
        EXPECT_EQ(value, QStringLiteral("dflt2"));
        EXPECT_FALSE(c.Node->AttributeExists(QStringLiteral("href")));
        EXPECT_FALSE(c.Node->hasAttributes());
    }
}

TEST_F(AttributeListTest, PresentEmptyAttributeIsFound) {
    Add<THREF_Attr>(QString());
    QString value = QStringLiteral("stale");
    // A present attribute without text answers true and an empty string, not the default; this
    // tells an empty href from no href at all.
    EXPECT_TRUE(FElement->getAttributeByTagNumber(62, QStringLiteral("dflt"), value));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_TRUE(FElement->AttributeExistsByTagNumber(62));
}

TEST_F(AttributeListTest, SameNumberReplacesAndGoesToTheEnd) {
    TAttr* firstClass = Add<TCLASS_Attr>(QStringLiteral("one"));
    Add<THREF_Attr>(QStringLiteral("h"));
    // The list goes from class=one, href=h to href=h, class=two: the old node of number 26 leaves
    // and the new one is appended, not put in its place.
    TAttr* secondClass = Add<TCLASS_Attr>(QStringLiteral("two"));
    static_cast<void>(firstClass); // freed by the replacement; only its place is checked
    EXPECT_EQ(Names(), Strings({"href=h", "class=two"}));
    EXPECT_EQ(FElement->attributes()->length(), 2);
    EXPECT_EQ(FElement->attributes()->lastNode(), secondClass);
    EXPECT_TRUE(secondClass->IsClassAttr());
    QString value;
    EXPECT_TRUE(FElement->getAttributeByTagNumber(26, QString(), value));
    EXPECT_EQ(value, QStringLiteral("two"));
}

TEST_F(AttributeListTest, UnnumberedAttributesReplaceOnlyOnTheExactName) {
    FElement->SetPlainAttribute(QStringLiteral("data-x"), QStringLiteral("1"));
    FElement->SetPlainAttribute(QStringLiteral("Data-X"), QStringLiteral("2"));
    // All three nodes have number 0, which must not count as a match between them. This call
    // replaces the first data-x and puts the new node at the end, while Data-X, differing in case,
    // stays.
    FElement->SetPlainAttribute(QStringLiteral("data-x"), QStringLiteral("3"));
    EXPECT_EQ(Names(), Strings({"Data-X=2", "data-x=3"}));
    TNode* found = nullptr;
    FElement->attributes()->getByTagNumber(0, found);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->nodeValue(), QStringLiteral("2"));
}

TEST_F(AttributeListTest, NamesAreComparedExactly) {
    Add<THREF_Attr>(QStringLiteral("u"));
    QString value;
    FElement->getAttribute(QStringLiteral("HREF"), QStringLiteral("none"), value);
    EXPECT_EQ(value, QStringLiteral("none"));
    FElement->getAttribute(QStringLiteral("href"), QStringLiteral("none"), value);
    EXPECT_EQ(value, QStringLiteral("u"));
}

TEST_F(AttributeListTest, UnnumberedHrefIsFoundByNameOnly) {
    FElement->SetPlainAttribute(QStringLiteral("href"), QStringLiteral("u"));
    QString value;
    EXPECT_FALSE(FElement->getAttributeByTagNumber(62, QString(), value));
    EXPECT_TRUE(FElement->AttributeExists(QStringLiteral("href")));
}

TEST_F(AttributeListTest, DatasrcKeepsItsOutOfOrderNumber) {
    // By name datafld sorts before datasrc, but the numbers run the other way: 41 for datasrc, 42
    // for datafld. Renumbering by name would swap the two answers.
    Add<TDATAFLD_Attr>(QStringLiteral("fld"));
    Add<TDATASRC_Attr>(QStringLiteral("src"));
    QString value;
    EXPECT_TRUE(FElement->getAttributeByTagNumber(41, QString(), value));
    EXPECT_EQ(value, QStringLiteral("src"));
    EXPECT_TRUE(FElement->getAttributeByTagNumber(42, QString(), value));
    EXPECT_EQ(value, QStringLiteral("fld"));
}

TEST_F(AttributeListTest, NumberedNodesNameThemselves) {
    const struct {
        const char* Name;
        // The table owns these nodes and no element does; being locals of the test, they are
        // destroyed before the fixture's document, whose address they were given.
        std::unique_ptr<TAttr> Node;
        int32_t Number;
        const char* NodeName;
        bool IsClass;
        bool IsId;
    } cases[] = {
        {"AcceptCharset", std::make_unique<TACCEPTCHARSET_Attr>(&FDocument), 3, "accept-charset", false,
         false},
        {"HttpEquiv", std::make_unique<THTTPEQUIV_Attr>(&FDocument), 65, "http-equiv", false, false},
        {"Class", std::make_unique<TCLASS_Attr>(&FDocument), 26, "class", true, false},
        {"Id", std::make_unique<TID_Attr>(&FDocument), 66, "id", false, true},
        {"Xmlns", std::make_unique<TXMLNS_Attr>(&FDocument), 148, "xmlns", false, false},
        {"Plain", std::make_unique<TAttr>(&FDocument, QStringLiteral("Foo")), 0, "Foo", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Node->TagNumber(), c.Number);
        EXPECT_EQ(c.Node->name(), QString::fromLatin1(c.NodeName));
        EXPECT_EQ(c.Node->IsClassAttr(), c.IsClass);
        EXPECT_EQ(c.Node->IsIDAttr(), c.IsId);
        EXPECT_EQ(c.Node->nodeType(), NodeType::Attribute);
        EXPECT_TRUE(c.Node->IsAttribute());
    }
}

TEST_F(AttributeListTest, NumberedNodeShowsAnEmptyStoredName) {
    TAttr* href = Add<THREF_Attr>(QStringLiteral("x"));
    TFastStringList names;
    TFastStringList values;
    href->GetAllPropertiesAsText(names, values);
    ASSERT_EQ(values.Count(), 2);
    // The stored name is empty and shows as two quotes, while the inspector string still says
    // href.
    EXPECT_EQ(values.Items[0], QStringLiteral("''"));
    EXPECT_EQ(href->DOMInspectorString(), QStringLiteral("href : 'x'"));
    EXPECT_EQ(href->ownerNode(), FElement);
}

TEST_F(AttributeListTest, RemovalsKeepTheListLinked) {
    Add<TALT_Attr>(QStringLiteral("1"));
    Add<THREF_Attr>(QStringLiteral("2"));
    Add<TNAME_Attr>(QStringLiteral("3"));
    TNamedNodeMap& list = *FElement->attributes();
    // Taking out the middle node makes alt and name neighbours, so both directions must be joined:
    // Names checks the forward link, previousSibling the backward one.
    list.removeNamedItem(QStringLiteral("href"));
    EXPECT_EQ(Names(), Strings({"alt=1", "name=3"}));
    EXPECT_EQ(list.lastNode()->previousSibling(), list.firstNode());
    TNode* first = list.firstNode();
    // removeNode clears the pointer passed to it, so the caller is not left holding the removed
    // node.
    list.removeNode(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(Names(), Strings({"name=3"}));
    list.removeNamedItem(QStringLiteral("missing"));
    EXPECT_EQ(list.length(), 1);
}

TEST_F(AttributeListTest, AttributesCountInTheirOwnStatistics) {
    // The element does hold alt here, so the zero at the end means the walk passed it by, not that
    // there was nothing to count.
    TAttr* alt = Add<TALT_Attr>(QString());
    TStatisticsRecord statistics;
    alt->FillStatisticsInfo(statistics);
    EXPECT_EQ(statistics.NumberOfNodes, 1);
    EXPECT_EQ(statistics.NumberOf_Attribute, 1);
    // The document's walk follows children, never attribute lists.
    TStatisticsRecord document;
    FDocument.FillStatisticsInfo(document);
    EXPECT_EQ(document.NumberOf_Attribute, 0);
}

TEST(AttributeNumberingTest, NamesFollowTheNumbering) {
    // Numbers 1 and 148 are the two ends; 0, 149 and -1 lie just outside and must give an empty
    // name.
    const struct {
        int32_t Number;
        QStringView Name;
    } cases[] = {{1, u"abbr"},     {3, u"accept-charset"},
                 {40, u"data"},    {41, u"datasrc"},
                 {42, u"datafld"}, {44, u"datapagesize"},
                 {62, u"href"},    {147, u"wrap"},
                 {148, u"xmlns"},  {0, u""},
                 {149, u""},       {-1, u""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(TAttr::NameOfNumber(c.Number), c.Name);
    }
}

} // namespace
