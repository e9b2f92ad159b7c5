// The paint lists of a stacking context: filing by style, the z-index order, imports.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/layout/StackingContextNodeList.h"

using namespace Qt::StringLiterals;

namespace {

// Lets the tests write the expected lists as plain strings of ids, which show contents and order
// in one comparison.
class StackingContextTest : public CascadeFixture {
protected:
    TElement& Node(const char16_t* aId) const { return ById(QString::fromUtf16(aId)); }
    // The ids of a list's elements (other nodes as "#"), blank-separated; "nil" without a list.
    static QString Ids(const TStackingContextNodeList::TNodeList* aList) {
        // A missing list must stay distinct from an empty one, which gives an empty string.
        // Several tests below depend on that difference.
        if (aList == nullptr)
            return u"nil"_s;
        QStringList ids;
        for (const TNodeExt* node : *aList) {
            // The lists hold general nodes, and text nodes are not elements, so the cast gives
            // null for them and they show as "#".
            const auto* element = dynamic_cast<const TElement*>(node);
            ids << (element != nullptr ? element->CssId() : u"#"_s);
        }
        return ids.join(u' ');
    }
};

TEST_F(StackingContextTest, NodesAreFiledByPositionFloatAndDisplay) {
    // Position is decided before float, and float before display: "relfloat" is both positioned
    // and floating and is filed as positioned. A position with a z-index makes "ctx" a stacking
    // context, while "rel" without one stays an ordinary positioned box. A table counts as a
    // block.
    Style(
        u"<div id=block></div><span id=inline></span><div id=left style='float:left'></div>"
        u"<div id=rel style='position:relative'></div><div id=ctx style='position:absolute;z-index:2'></div>"
        u"<div id=relfloat style='position:relative;float:right'></div><table id=table></table>"_s);
    TStackingContextNodeList list;
    for (const char16_t* id : {u"block", u"inline", u"left", u"rel", u"ctx", u"relfloat", u"table"})
        list.StackNode(&Node(id));
    EXPECT_EQ(Ids(list.BlockNodeList()), u"block table"_s);
    EXPECT_EQ(Ids(list.InLineNodeList()), u"inline"_s);
    EXPECT_EQ(Ids(list.FloatNodeList()), u"left"_s);
    EXPECT_EQ(Ids(list.PositionedNodeList()), u"rel relfloat"_s);
    EXPECT_EQ(Ids(list.StackingContextNodeList()), u"ctx"_s);

    // This drops the lists themselves, so the getters return null. Filing a node afterwards
    // creates just the list it needs, which is why the other getters are still null after "left".
    list.InitializeLists();
    EXPECT_EQ(list.BlockNodeList(), nullptr);
    EXPECT_EQ(list.StackingContextNodeList(), nullptr);
    list.StackNode(&Node(u"left"));
    EXPECT_EQ(Ids(list.FloatNodeList()), u"left"_s);
    EXPECT_EQ(list.BlockNodeList(), nullptr);
    EXPECT_EQ(list.InLineNodeList(), nullptr);
    EXPECT_EQ(list.PositionedNodeList(), nullptr);
}

struct TSortCase {
    const char* Name;
    const char16_t* Body; // contexts a and b, a first in the document
    const char16_t* Order;
};

TEST_F(StackingContextTest, ChildContextsSortByZIndexThenDocumentOrder) {
    // The tolerance lies between the second and the third case: a difference of 0.01 counts as
    // equal and leaves the document order to decide, while 0.02 already sorts by z-index.
    const TSortCase cases[] = {
        {"greater z-index paints later",
         u"<div id=a style='position:relative;z-index:5'></div>"
         u"<div id=b style='position:relative;z-index:-1'></div>",
         u"b a"},
        {"equal within the tolerance",
         u"<div id=a style='position:relative;z-index:1.01'></div>"
         u"<div id=b style='position:relative;z-index:1'></div>",
         u"a b"},
        {"beyond the tolerance",
         u"<div id=a style='position:relative;z-index:1.02'></div>"
         u"<div id=b style='position:relative;z-index:1'></div>",
         u"b a"},
    };
    for (const TSortCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Style(QString::fromUtf16(c.Body));
        int32_t id = 1;
        // Numbers the nodes before the sort, which needs their document order to settle equal
        // z-indexes.
        Document->SetInternalID(id);
        TStackingContextNodeList list;
        // Filed against the document order on purpose. With equal z-indexes, a sort that merely
        // kept the filing order would give "b a" instead of the expected "a b".
        list.StackNode(&Node(u"b"));
        list.StackNode(&Node(u"a"));
        list.SortStackingNodes();
        EXPECT_EQ(Ids(list.StackingContextNodeList()), QString::fromUtf16(c.Order));
    }
}

// Within the layer the order is blocks, floats, in-line content, then positioned boxes, whatever
// their order in the source: the float "f" comes after the paragraph in the document but before
// the paragraph's text in the list.
TEST_F(StackingContextTest, RelativeBoxTakesItsContentIntoOneLayer) {
    Style(u"<div id=rel style='position:relative'><p id=p>t<span id=s>u</span></p>"
          u"<div id=f style='float:left'></div><div id=abs style='position:absolute'></div>"
          u"<div id=z style='position:relative;z-index:3'></div></div>"_s);
    TStackingContextNodeList root;
    // The box is filed before the import, because the import appends, and the box has to come
    // ahead of its own content.
    root.StackNode(&Node(u"rel"));
    // The layout core builds the positioned box's content into a list of its own and imports it.
    TStackingContextNodeList content;
    // Starting from the first child, the walk takes in the siblings and their descendants, as "s"
    // and its text inside "p" show. The box itself is not part of it.
    TStackingContextNodeList::StackAllNodes(dynamic_cast<TNodeExt*>(Node(u"rel").firstChild()), content);
    root.ImportPositionedNodes(content);
    // Its blocks, floats and in-line content (text as "#") follow it, then its positioned boxes.
    EXPECT_EQ(Ids(root.PositionedNodeList()), u"rel p f # s # abs"_s);
    // A child with its own z-index is not merged into the layer. It goes to the root's contexts,
    // where it can be sorted among them.
    EXPECT_EQ(Ids(root.StackingContextNodeList()), u"z"_s);
    // The imported blocks and floats went to the positioned list alone. The root's own lists exist
    // but stay empty.
    EXPECT_EQ(root.BlockNodeList()->size(), 0u);
    EXPECT_EQ(root.FloatNodeList()->size(), 0u);
}

TEST_F(StackingContextTest, ImportsMapListsAndMakeNoneFromEmptySources) {
    Style(
        u"<div id=b></div><span id=i></span><div id=f style='float:left'></div>"
        u"<div id=p style='position:absolute'></div><div id=z style='position:absolute;z-index:1'></div>"_s);
    TStackingContextNodeList source;
    for (const char16_t* id : {u"b", u"i", u"f", u"p", u"z"})
        source.StackNode(&Node(id));
    // A pointer to the member function lets the three imports share the same checks. They differ
    // in the list that receives blocks, floats and in-line nodes, in that order.
    struct TImportCase {
        const char* Name;
        void (TStackingContextNodeList::*Import)(const TStackingContextNodeList&);
        QString Floats, InLine, Positioned;
    };
    // Positioned boxes and contexts keep their kind in all three cases. With the positioned
    // import, "p" lands in the same list as the rest, but behind them.
    const TImportCase cases[] = {
        {"floating", &TStackingContextNodeList::ImportFloatingNodes, u"b f i"_s, u"nil"_s, u"p"_s},
        {"positioned", &TStackingContextNodeList::ImportPositionedNodes, u"nil"_s, u"nil"_s, u"b f i p"_s},
        {"in-line", &TStackingContextNodeList::ImportInLineNodes, u"nil"_s, u"b f i"_s, u"p"_s},
    };
    for (const TImportCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TStackingContextNodeList target;
        // Starting without lists makes an untouched one show as "nil", so the checks also catch a
        // list created needlessly.
        target.InitializeLists();
        (target.*c.Import)(source);
        EXPECT_EQ(Ids(target.FloatNodeList()), c.Floats);
        EXPECT_EQ(Ids(target.InLineNodeList()), c.InLine);
        EXPECT_EQ(Ids(target.PositionedNodeList()), c.Positioned);
        EXPECT_EQ(Ids(target.StackingContextNodeList()), u"z"_s);
        EXPECT_EQ(target.BlockNodeList(), nullptr);
        // The source is left as it was.
        EXPECT_EQ(Ids(source.BlockNodeList()), u"b"_s);
    }
    // Importing from empty or missing lists makes no list.
    TStackingContextNodeList empty;
    TStackingContextNodeList missing;
    // This source has null lists, whereas "empty" is as constructed. An import has to cope with
    // both.
    missing.InitializeLists();
    TStackingContextNodeList target;
    target.InitializeLists();
    target.ImportFloatingNodes(empty);
    target.ImportInLineNodes(missing);
    // The target began without lists, so null here means that neither import created one for
    // nothing.
    EXPECT_EQ(target.FloatNodeList(), nullptr);
    EXPECT_EQ(target.StackingContextNodeList(), nullptr);
    EXPECT_EQ(target.PositionedNodeList(), nullptr);
}

} // namespace
