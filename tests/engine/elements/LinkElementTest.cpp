/*
 * Checks how a link's address becomes an action, first in plain functions and then through parsed
 * pages. The table tests hand DecideLinkAction, LinkOpenForClick, LinkOpenForKey and LinkScheme
 * their input directly, with no document. The fixture tests style a page and query its elements
 * for focus, attributes and anchors. The last test parses into a root document that records what
 * OpenLink sends it, so one call can be followed from an element's attributes to the recorded
 * action or scroll. Attributes must be read before a link is opened, which that test does by hand.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "CascadeFixture.h"
#include "core/URI.h"
#include "CSSTestSupport.h"
#include "engine/css/RuleSearchManager.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/UserAgentRules.h"
#include "engine/elements/ElementClasses.h"
#include "engine/elements/LinkElement.h"
#include "engine/parser/DocumentProcessor.h"

using namespace Qt::StringLiterals;

namespace {

// One row of the decision table. Scrolls chooses what URI is compared with: the fragment when
// true, the action's address when false. A row with action None that does not scroll leaves URI
// empty, and it is not compared.
struct TActionCase {
    const char* Name;
    const char* Href;
    TLinkOpen How;
    const char* ExternalApp;
    int32_t Action;
    const char* URI; // of the action, or the fragment scrolled to
    bool Scrolls;
};

// Each row runs the same request apart from Href and ExternalApp, and is checked in stages: the
// action code for every row, then either the scroll fragment or the absence of one, and the
// address, target and program just for rows that yield an action.
TEST(LinkAction, DecisionTable) {
    using L = TLinkOpen;
    // Ordinary addresses are resolved against the base: b.html?x=1 on /dir/page.html gives
    // /dir/b.html?x=1, and /root drops the directory. Mail and registered program addresses come
    // back exactly as written, upper case included. In the control character row the space after
    // \x01 ends the escape; without it the b would be read as another hex digit.
    const std::vector<TActionCase> cases {
        {"relative in place", "b.html?x=1", L::InPlace, "", LinkAction::OpenInTarget,
         "http://a.test/dir/b.html?x=1", false},
        {"absolute in a new tab", "https://b.test/", L::NewTab, "", LinkAction::NewTab, "https://b.test/",
         false},
        {"behind", "/root", L::NewBackgroundTab, "", LinkAction::NewBackgroundTab, "http://a.test/root",
         false},
        {"bare fragment in place scrolls", "#part", L::InPlace, "", LinkAction::None, "part", true},
        {"bare fragment behind opens", "#part", L::NewBackgroundTab, "", LinkAction::NewBackgroundTab,
         "http://a.test/dir/page.html#part", false},
        {"mail as written", "mailto:someone@a.test", L::InPlace, "", LinkAction::MailTo,
         "mailto:someone@a.test", false},
        {"mail in a new tab too", "MAILTO:x@a.test", L::NewTab, "", LinkAction::MailTo, "MAILTO:x@a.test",
         false},
        {"script does nothing", "javascript:alert(1)", L::InPlace, "", LinkAction::None, "", false},
        {"script in a new tab neither", "JavaScript:void(0)", L::NewTab, "", LinkAction::None, "", false},
        {"registered program", "magnet:?xt=urn:abc", L::InPlace, "/usr/bin/torrent", LinkAction::External,
         "magnet:?xt=urn:abc", false},
        {"registered program from a new tab", "magnet:?xt=urn:abc", L::NewTab, "/usr/bin/torrent",
         LinkAction::External, "magnet:?xt=urn:abc", false},
        {"program never gets control characters", "magnet:?a\x01 b", L::InPlace, "/usr/bin/torrent",
         LinkAction::None, "", false},
        {"save", "c.zip", L::Save, "", LinkAction::Save, "http://a.test/dir/c.zip", false},
        {"save a script address too", "#x", L::Save, "", LinkAction::Save, "http://a.test/dir/page.html#x",
         false},
        {"empty", "", L::InPlace, "", LinkAction::None, "", false},
    };
    // The request holds a pointer to this base, so it is declared outside the loop and outlives
    // each request.
    TURI base;
    base.SetURI(u"http://a.test/dir/page.html"_s);
    for (const TActionCase& c : cases) {
        TLinkRequest request;
        request.Href = QString::fromLatin1(c.Href);
        request.Target = u"frame1"_s;
        request.ContentType = u"text/html"_s;
        request.ExternalApp = QString::fromLatin1(c.ExternalApp);
        request.Base = &base;
        const TLinkDecision decision = DecideLinkAction(request, c.How);
        EXPECT_EQ(decision.Action.LinkAction, c.Action) << c.Name;
        // A scrolling row has action None and a fragment without its hash sign, so #part gives
        // part. There is no address to compare, hence the early continue.
        if (c.Scrolls) {
            EXPECT_EQ(decision.ScrollTo, QString::fromLatin1(c.URI)) << c.Name;
            continue;
        }
        // Null is stricter than empty here: a decision that does not scroll must leave ScrollTo
        // unset, and an empty but non-null string would fail.
        EXPECT_TRUE(decision.ScrollTo.isNull()) << c.Name;
        if (c.Action == LinkAction::None)
            continue;
        EXPECT_EQ(decision.Action.URI, QString::fromLatin1(c.URI)) << c.Name;
        // Every request carries the target frame1, yet saving must drop it, while each other
        // action passes it on.
        EXPECT_EQ(decision.Action.Target, c.How == L::Save ? QString() : u"frame1"_s) << c.Name;
        // Rows without a program expect an empty path. QString compares null and empty as equal,
        // so either form passes.
        EXPECT_EQ(decision.Action.AppPath, QString::fromLatin1(c.ExternalApp)) << c.Name;
    }
}

// Ctrl changes the result just for a click inside a browser tab. LinkOpenForKey takes no Ctrl
// argument, so the rows that differ only in Ctrl expect the same key result.
TEST(LinkAction, HowKeysAndClicksOpenALink) {
    struct TCase {
        bool InsideTab;
        bool Ctrl;
        TLinkOpen Click;
        TLinkOpen Key;
    };
    using L = TLinkOpen;
    for (const TCase c :
         {TCase {true, false, L::InPlace, L::InPlace}, TCase {true, true, L::NewBackgroundTab, L::InPlace},
          TCase {false, false, L::NewTab, L::NewTab}, TCase {false, true, L::NewTab, L::NewTab}}) {
        EXPECT_EQ(LinkOpenForClick(c.InsideTab, c.Ctrl), c.Click) << c.InsideTab << c.Ctrl;
        EXPECT_EQ(LinkOpenForKey(c.InsideTab), c.Key) << c.InsideTab;
    }
}

// A scheme comes back in lower case and may contain a plus sign. The href has none when a slash or
// hash comes before the colon, as in dir/a:b and #a:b, or when it starts with a digit, as in
// 1abc:x.
TEST(LinkAction, SchemeOfAnHref) {
    EXPECT_EQ(LinkScheme(u"HTTP://a"_s), u"http"_s);
    EXPECT_EQ(LinkScheme(u"svn+ssh://a"_s), u"svn+ssh"_s);
    EXPECT_EQ(LinkScheme(u"dir/a:b"_s), QString());
    EXPECT_EQ(LinkScheme(u"1abc:x"_s), QString());
    EXPECT_EQ(LinkScheme(u"#a:b"_s), QString());
}

class LinkElementTest : public CascadeFixture {};

// The input sits inside a link with display:none, so a walk that passed over hidden subtrees would
// leave it focused.
TEST_F(LinkElementTest, UnfocusingReachesControlsInsideAHiddenLink) {
    Style(u"<a id=l href=a.html style='display:none'><input id=i></a><a id=v href=b.html>v</a>"_s);
    int32_t id = 1;
    // UnFocusControl is told which control to spare by its InternalID, so the tree is numbered
    // before the call.
    Document->SetInternalID(id);
    auto& inside = dynamic_cast<TControlElement&>(ById(u"i"_s));
    auto& visible = dynamic_cast<TControlElement&>(ById(u"v"_s));
    // Both controls are focused on purpose: one call must clear the first and spare the second.
    inside.SetFocused(true);
    visible.SetFocused(true);
    Document->UnFocusControl(visible.InternalID);
    EXPECT_FALSE(inside.Focused());
    EXPECT_TRUE(visible.Focused()) << "the control named keeps its focus";
}

TEST_F(LinkElementTest, HrefRelTargetAndAnchors) {
    // The page mixes links with padded, missing and blank hrefs, a BASE target, a name holding a
    // character reference, and anchors on other elements. The ids serve both to fetch elements and
    // as anchors themselves.
    Style(u"<html><head><base target=main></head><body>"
          "<a id=l href=\" next.html \" rel=\"Next nofollow\" target=\" side \">a</a>"
          "<a id=n name=top>b</a>"
          "<a id=w href=\"   \">c</a>"
          "<a id=d href=x.html>d</a>"
          "<a id=both name=\"n&amp;1\">e</a>"
          "<img id=i name=pic><map id=m name=nav></map>"
          "<div style=\"display:none\"><a id=h name=hidden>f</a></div>"
          "</body></html>"_s);
    auto& link = dynamic_cast<TA_Element&>(ById(u"l"_s));
    EXPECT_EQ(link.href(), u"next.html"_s);
    EXPECT_TRUE(link.HasStatus(NodeStatus::INTERNAL_ANYLINK));
    // rel is a set of bits, one per link type, at the position of its constant. Words are split at
    // spaces and matched without regard to case, so Next sets LINK_TYPE_NEXT.
    EXPECT_EQ(link.rel(), (TLinkType {1} << LINK_TYPE_NEXT) | (TLinkType {1} << LINK_TYPE_NOFOLLOW));
    EXPECT_EQ(link.TargetName(), u"side"_s);
    // TargetName falls back to the BASE element's target, while GetAttrib_TARGET reports what the
    // link itself carries, here nothing.
    EXPECT_EQ(dynamic_cast<TA_Element&>(ById(u"d"_s)).TargetName(), u"main"_s) << "the BASE element's";
    EXPECT_EQ(dynamic_cast<TA_Element&>(ById(u"d"_s)).GetAttrib_TARGET(), QString())
        << "a new tab takes none";

    // An A element without an href, or with one of spaces alone, does not count as a link: the
    // status stays off and href() is empty.
    for (const char* id : {"n", "w"}) {
        auto& plain = dynamic_cast<TA_Element&>(ById(QString::fromLatin1(id)));
        EXPECT_FALSE(plain.HasStatus(NodeStatus::INTERNAL_ANYLINK)) << id;
        EXPECT_TRUE(plain.href().isEmpty()) << id;
    }
    struct TAnchorCase {
        const char* Anchor;
        const char* Found;
    };
    // An anchor matches an id or a decoded name, so n&amp;1 is found as n&1, and IMG and MAP names
    // count too. Matching is case-sensitive, and a name under display:none is not found. An empty
    // Found means no match.
    for (const TAnchorCase c :
         {TAnchorCase {"top", "n"}, TAnchorCase {"both", "both"}, TAnchorCase {"n&1", "both"},
          TAnchorCase {"pic", "i"}, TAnchorCase {"nav", "m"}, TAnchorCase {"TOP", ""},
          TAnchorCase {"hidden", ""}, TAnchorCase {"l", "l"}}) {
        TNode* found = Document->SearchAnchorNode(QString::fromLatin1(c.Anchor));
        const auto* element = dynamic_cast<const TElement*>(found);
        EXPECT_EQ(element != nullptr ? element->CssId() : QString(), QString::fromLatin1(c.Found))
            << c.Anchor;
    }
}

} // namespace

namespace {

// A root document that keeps what its links hand it.
class TSinkDocument final : public TDocumentProcessor, public TLinkActionSink {
public:
    TSinkDocument() : TDocumentProcessor(ElementClasses()) { FBase.SetURI(u"http://a.test/p.html"_s); }
    // Magnet is the one scheme with a program; every other scheme gets a null string.
    [[nodiscard]] QString ExternalApplicationFor(const QString& aScheme) const override {
        return aScheme == u"magnet" ? u"/usr/bin/torrent"_s : QString();
    }
    [[nodiscard]] const TURI* LinkBaseURI() const override { return &FBase; }
    void SetLinkAction(const TLinkActionInfo& aAction) override { Actions.push_back(aAction); }
    void ScrollToAnchor(const QString& aAnchor) override { Scrolls.push_back(aAnchor); }
    std::vector<TLinkActionInfo> Actions;
    std::vector<QString> Scrolls;

private:
    TURI FBase;
};

TEST(LinkElementOpen, ActionsReachTheRootDocument) {
    TSinkDocument document;
    ASSERT_TRUE(document.ParseString(u"<html><head><base target=main></head><body>"
                                     "<a href=next.html>n</a><a href=#part>f</a><a href=magnet:?x>m</a>"
                                     "<a name=only>o</a></body></html>"_s));
    // Children are pushed in order and popped from the back, so the walk meets these sibling links
    // last to first. Inserting each at the front restores document order: next.html, #part,
    // magnet, then the one with just a name.
    std::vector<TA_Element*> links;
    std::vector<TNode*> stack {&document};
    while (!stack.empty()) {
        TNode* node = stack.back();
        stack.pop_back();
        if (auto* link = dynamic_cast<TA_Element*>(node))
            links.insert(links.begin(), link);
        for (TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
            stack.push_back(child);
    }
    ASSERT_EQ(links.size(), 4U);
    // The attributes are read by the style pass; here by hand.
    TStyleDocument styleDocument(TestDocument(false), u"http://a.test/p.html"_s);
    TRuleSearchManager rules(styleDocument);
    TUserAgentRules userAgent(rules);
    for (TA_Element* link : links)
        link->ReadAttributes(userAgent);

    // Six calls leave three actions and one scroll: the fragment link scrolls, and the link
    // without an href and the disabled one send nothing.
    links[0]->OpenLink(TLinkOpen::InPlace);
    links[0]->OpenLink(TLinkOpen::NewTab);
    links[1]->OpenLink(TLinkOpen::InPlace);
    links[2]->OpenLink(TLinkOpen::NewBackgroundTab);
    links[3]->OpenLink(TLinkOpen::InPlace);
    // This same link has already opened twice, so Disabled alone accounts for the missing action.
    links[0]->Disabled = true;
    links[0]->OpenLink(TLinkOpen::InPlace);

    ASSERT_EQ(document.Actions.size(), 3U);
    EXPECT_EQ(document.Actions[0].LinkAction, LinkAction::OpenInTarget);
    EXPECT_EQ(document.Actions[0].URI, u"http://a.test/next.html"_s);
    EXPECT_EQ(document.Actions[0].Target, u"main"_s) << "the BASE element's target in place";
    EXPECT_EQ(document.Actions[1].LinkAction, LinkAction::NewTab);
    EXPECT_EQ(document.Actions[1].Target, QString()) << "a new tab takes only the link's own target";
    // The background tab asked for gives way to the registered program.
    EXPECT_EQ(document.Actions[2].LinkAction, LinkAction::External);
    EXPECT_EQ(document.Actions[2].AppPath, u"/usr/bin/torrent"_s);
    EXPECT_EQ(document.Scrolls, std::vector<QString> {u"part"_s});
}

} // namespace
