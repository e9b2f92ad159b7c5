// Where links open by their target, and which addresses a new tab or a followed link may take.
#include <gtest/gtest.h>

#include "engine/view/LinkRules.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// RouteLink gets the target text and two facts about where the link stands, and needs no lookup
// tables, unlike the address rules tested below.
TEST(LinkRulesTest, TargetsRouteAsTheirNamesSay) {
    struct TCase {
        const char16_t* Target;
        bool InTop;
        bool FrameNamed;
        TLinkRoute Route;
    };
    // An empty target is settled by InTop alone: Page in the top document, EngineSelf inside a
    // frame. FrameNamed matters only for an ordinary name: "menu" goes to EngineSelf when such a
    // frame exists and to NewTab when not, while "_blank" gives NewTab either way.
    const TCase cases[] = {
        {u"", true, false, TLinkRoute::Page},
        {u"", false, false, TLinkRoute::EngineSelf},
        {u"_top", false, false, TLinkRoute::Page},
        // Names compare case-sensitively: an unknown underscore name opens where the link is.
        {u"_TOP", true, false, TLinkRoute::Page},
        {u"_TOP", false, false, TLinkRoute::EngineSelf},
        {u"_parent", false, false, TLinkRoute::EngineParent},
        // _self goes to the engine thread also in the top-level document.
        {u"_self", true, false, TLinkRoute::EngineSelf},
        {u"_blank", true, false, TLinkRoute::NewTab},
        {u"_blank", true, true, TLinkRoute::NewTab},
        {u"_other", true, false, TLinkRoute::Page},
        {u"menu", true, true, TLinkRoute::EngineSelf},
        {u"menu", true, false, TLinkRoute::NewTab},
        // Neither a letter nor an underscore first: as no target.
        {u"1frame", true, true, TLinkRoute::Page},
        {u"#x", false, false, TLinkRoute::EngineSelf},
    };
    // The two flags are passed by position, so swapping them would still compile. EXPECT_EQ lets
    // the remaining rows run after a mismatch.
    for (const TCase& c : cases)
        EXPECT_EQ(RouteLink({QString::fromUtf16(c.Target), c.InTop, c.FrameNamed}), c.Route)
            << QString::fromUtf16(c.Target).toStdString() << " in top " << c.InTop;
}

TEST(LinkRulesTest, NewTabsTakeCompleteAddressesOfTheEngineSchemes) {
    // Stays alive until the test ends, so it covers each call in the loop.
    const TScopedLookupLists tables;
    struct TCase {
        const char16_t* URI;
        bool Allowed;
    };
    // "a.b/x" is refused because it has no scheme, "mailto:" and "javascript:" although they have
    // one.
    for (const TCase& c :
         {TCase {u"http://a.b/", true}, TCase {u"https://a.b/x", true}, TCase {u"ftp://a.b/f", true},
          TCase {u"file:///tmp/x.html", true}, TCase {u"mailto:a@b.c", false},
          TCase {u"javascript:alert(1)", false}, TCase {u"a.b/x", false}, TCase {u"", false}})
        EXPECT_EQ(TLinkAddressRules::MayOpenInNewTab(QString::fromUtf16(c.URI)), c.Allowed)
            << QString::fromUtf16(c.URI).toStdString();
}

TEST(LinkRulesTest, ARemotePageNeverReachesLocalFiles) {
    const TScopedLookupLists tables;
    struct TCase {
        const char16_t* From;
        const char16_t* To;
        bool Allowed;
    };
    // The rule runs one way: http to file is refused, file to https is allowed. The "FILE:" row
    // holds the scheme check to ignoring case, unlike target names. An empty From, with no page to
    // link from, may reach a local file.
    for (const TCase& c :
         {TCase {u"http://a.b/", u"file:///etc/passwd", false},
          TCase {u"https://a.b/", u"FILE:///etc/passwd", false},
          TCase {u"ftp://a.b/", u"file:///tmp/x", false},
          TCase {u"file:///tmp/a.html", u"file:///tmp/b.html", true},
          TCase {u"", u"file:///tmp/b.html", true}, TCase {u"http://a.b/", u"http://c.d/", true},
          TCase {u"file:///tmp/a.html", u"https://c.d/", true}})
        EXPECT_EQ(TLinkAddressRules::MayFollow(QString::fromUtf16(c.From), QString::fromUtf16(c.To)),
                  c.Allowed)
            << QString::fromUtf16(c.From).toStdString() << " -> " << QString::fromUtf16(c.To).toStdString();
}

TEST(LinkRulesTest, SchemesOfOutsideProgramsAreNotTheEngines) {
    const TScopedLookupLists tables;
    for (const char16_t* uri : {u"http://a.b/", u"https://a.b/", u"file:///x", u"about:blank", u"data:,x"})
        EXPECT_TRUE(TLinkAddressRules::IsEngineScheme(QString::fromUtf16(uri)));
    // The made-up "nosuch" shows that an unknown scheme counts as not the engine's.
    for (const char16_t* uri : {u"mailto:a@b.c", u"irc://a.b/c", u"tel:123", u"javascript:x", u"nosuch:x"})
        EXPECT_FALSE(TLinkAddressRules::IsEngineScheme(QString::fromUtf16(uri)));
}

} // namespace
