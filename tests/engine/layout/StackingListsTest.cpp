// The paint lists a layout builds for the document and for each stacking context.
#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/layout/LayoutPipeline.h"

using namespace Qt::StringLiterals;

namespace {

// Turns the paint lists of a laid-out document into strings of element ids, so that one comparison
// covers membership and order in all five lists at once. Each case goes through Load, SelectRules
// and Layout before the lists are read, and gets a pipeline of its own. The HTML element's lists
// are compared for every case, and those of a nested element where the case names one.
class StackingListsTest : public CascadeFixture {
protected:
    // A null list gives "-", while a list that exists but is empty would give an empty string, so
    // the expected texts also pin that unused lists stay null. An element without an id would add
    // an empty entry and with it a stray space, which is how an unexpected b element shows up.
    static QString Ids(const TStackingContextNodeList::TNodeList* aList) {
        if (aList == nullptr)
            return u"-"_s;
        QStringList ids;
        for (const TNodeExt* node : *aList) {
            const auto* element = dynamic_cast<const TElement*>(node);
            ids << (element != nullptr ? element->CssId() : u"#"_s);
        }
        return ids.join(u' ');
    }
    // The five lists: block | in-line | float | positioned | contexts.
    static QString Lists(const TStackingContextNodeList* aList) {
        if (aList == nullptr)
            return u"none"_s;
        return Ids(aList->BlockNodeList()) + u" | "_s + Ids(aList->InLineNodeList()) + u" | "_s +
               Ids(aList->FloatNodeList()) + u" | "_s + Ids(aList->PositionedNodeList()) + u" | "_s +
               Ids(aList->StackingContextNodeList());
    }
};

TEST_F(StackingListsTest, ContentGoesToTheLayerOfItsBox) {
    struct TCase {
        const char* Name;
        const char16_t* Body;
        const char16_t* Root; // the HTML element's lists
        const char* Context;  // id of a context, "" none
        const char16_t* Own;  // its lists
    };
    // In the sorting case b has z-index -1 and comes first, while a and c tie at 3 and keep
    // document order, giving "b a c". An Own of "none" means the element has no record at all;
    // five dashes mean a context whose lists are all null.
    const TCase cases[] = {
        {"flow content", u"<p id=p><span id=s><b></b></span></p>", u"body p | s | - | - | -", "", u""},
        {"relative with z-index 0 is no context",
         u"<div id=r style='position:relative;z-index:0'><div id=a style='position:absolute'></div>"
         u"<p id=p></p></div>",
         u"body | - | - | r p a | -", "r", u"none"},
        {"z-index 1 makes a context with its own lists",
         u"<div id=r style='position:relative;z-index:1'><div id=a style='position:absolute'></div>"
         u"<p id=p></p></div>",
         u"body | - | - | - | r", "r", u"p | - | - | a | -"},
        {"a float's content is in its layer",
         u"<div id=f style='float:left'><p id=fp></p><span id=fs><b></b></span>"
         u"<b id=fa style='position:absolute'></b></div>",
         u"body | - | f fp fs | fa | -", "", u""},
        {"an inline-block's content is in the in-line layer",
         u"<span id=ib style='display:inline-block'><p id=ip></p></span>", u"body | ib ip | - | - | -", "",
         u""},
        {"contexts inside a float join the outer context",
         u"<div id=f style='float:left'><b id=z style='position:absolute;z-index:2'></b></div>",
         u"body | - | f | - | z", "z", u"- | - | - | - | -"},
        {"contexts sort by z-index, then document order",
         u"<b id=a style='position:absolute;z-index:3'></b><b id=b style='position:absolute;z-index:-1'></b>"
         u"<b id=c style='position:absolute;z-index:3'></b>",
         u"body | - | - | - | b a c", "", u""},
        {"hidden content is in no list", u"<p id=p style='display:none'><b id=b></b></p>",
         u"body | - | - | - | -", "", u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(u"<body id=body>"_s + QString::fromUtf16(c.Body) + u"</body>"_s);
        TLayoutPipeline pipeline(*Document, *DocStyle);
        pipeline.SelectRules();
        pipeline.Layout();
        EXPECT_EQ(Lists(pipeline.StackingLists().ListOf(*Document->HTMLNode())), QString::fromUtf16(c.Root));
        // An empty Context skips this check, so the Own text of such a case is never compared.
        if (*c.Context != 0) {
            EXPECT_EQ(Lists(pipeline.StackingLists().ListOf(ById(QString::fromLatin1(c.Context)))),
                      QString::fromUtf16(c.Own));
        }
    }
}

} // namespace
