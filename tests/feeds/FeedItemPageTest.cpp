// The page of a feed item as the feeds tab shows it: built from the channel and the item, then made
// safe. Exact strings for the plain cases, and a table of hostile titles, links and markup of which
// no script, outside address or event handler may reach the page.

#include <QStringList>

#include <gtest/gtest.h>

#include "feeds/FeedPageSanitizer.h"
#include "resources/FeedItem.h"

using namespace Qt::StringLiterals;

namespace {

// The frame that every page opens with. The sanitizer has to let this doctype and the style of the
// outer div through unchanged, although it drops a style attribute that holds an address.
const QString Start = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><html><head></head><body>"
                      "<div style=\"font-family: 'Segoe UI', Tahoma, Arial, Helvetica, sans-serif\">"_s;
const QString End = u"</div></body></html>"_s;

// Takes the item by value because CalculateContent writes the page into the item's HTML; the
// caller's item stays as it was. The order is fixed: the page is built in full first and then
// sanitized as a whole, so the frame passes through the sanitizer too.
QString ShownPage(const TFeedChannelInfo& aChannel, TFeedItem aItem) {
    aItem.CalculateContent(aChannel);
    return TFeedPageSanitizer::Sanitize(aItem.HTML);
}

// Without channel texts there is no heading or channel link, only the line break and rule that
// would follow them. The title is inserted as markup, so its bold tag stays.
TEST(FeedItemPage, ATitleOnlyItemOfAnEmptyChannelIsTheFrameTheRuleAndTheTitle) {
    TFeedItem item;
    item.Title_raw = u"Daily <b>News</b>"_s;
    item.CalculateContent({});
    const QString expected = Start + u"<br clear=\"left\"><hr><h3>Daily <b>News</b></h3>"_s + End;
    EXPECT_EQ(item.HTML, expected);
    EXPECT_EQ(TFeedPageSanitizer::Sanitize(item.HTML), expected) << "a safe page passes unchanged";
}

// Each part has a short text of its own, so the one expected string shows the order: channel
// heading, description and link, the rule, then picture, title, subtitle, description, contents
// and item link. The ampersand in the item's address comes out as &amp; because it stands inside
// an attribute.
TEST(FeedItemPage, ChannelAndItemPartsComeInTheirOrder) {
    TFeedChannelInfo channel;
    channel.Title = u"Channel"_s;
    channel.Desc = u"About it"_s;
    channel.Link = u"http://example.org/"_s;
    TFeedItem item;
    item.Title_raw = u"T"_s;
    item.Subtitle_raw = u"S"_s;
    item.Description_raw = u"D"_s;
    item.Contents = u"<p>C</p>"_s;
    item.Link = u"https://example.org/a?b=1&c=2"_s;
    // An image without a link has no anchor; a height without a width gives the height alone.
    item.ImgInfo.HasInfo = true;
    // A picture carried in the address itself stays by default; one from a web address would be
    // removed and could not be compared here.
    item.ImgInfo.URL = u"data:image/png;base64,AAAA"_s;
    item.ImgInfo.Title = u"pic"_s;
    item.ImgInfo.Height = u"20"_s;
    const QString expected =
        Start +
        u"<h2>Channel</h2>About it&nbsp;<a href=\"http://example.org/\" style=\"text-decoration: none\">"
        "&gt;&gt;&gt;</a><br clear=\"left\"><hr>"
        "<img src=\"data:image/png;base64,AAAA\" alt=\"pic\" align=\"left\" hspace=\"10\" border=\"0\" "
        "height=\"20\">"
        "<h3>T</h3><h4>S</h4>D<br clear=\"left\"><br><p>C</p>"
        "<br><a href=\"https://example.org/a?b=1&amp;c=2\" style=\"text-decoration: none\">&gt;&gt;&gt;</a>"_s +
        End;
    EXPECT_EQ(ShownPage(channel, item), expected);
}

// One row of the table: the raw parts of an item and the texts its finished page is searched for.
// Parts left empty are not under test in that row.
struct THostileCase {
    const char* Name;
    QString Title;
    QString Description;
    QString Link;
    QString ImageURL;
    // Used only together with ImageURL; a row without a picture address leaves the item's picture
    // information unset.
    QString ImageLink;
    // What the shown page must contain, and what it must not.
    QStringList Present;
    // Compared without regard to case, unlike Present, which must match exactly.
    QStringList Absent;
};

class HostileFeedItems : public ::testing::TestWithParam<THostileCase> {};

// Runs each row through the same two steps as a real page and then looks at the result as text.
// The start and end are checked as well, since markup in a title or description must not close the
// frame early or add anything after it.
TEST_P(HostileFeedItems, NeverReachThePageAsScriptOutsideAddressOrHandler) {
    const THostileCase& c = GetParam();
    TFeedItem item;
    item.Title_raw = c.Title;
    item.Description_raw = c.Description;
    item.Link = c.Link;
    if (!c.ImageURL.isEmpty()) {
        item.ImgInfo.HasInfo = true;
        item.ImgInfo.URL = c.ImageURL;
        item.ImgInfo.Link = c.ImageLink;
    }
    const QString page = ShownPage({}, item);
    // Puts the whole page into the message of any failure below, as the searched text alone would
    // not show what went wrong.
    SCOPED_TRACE(page.toStdString());
    EXPECT_TRUE(page.startsWith(Start));
    EXPECT_TRUE(page.endsWith(End));
    for (const QString& text : c.Present)
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    // Case is ignored so that a tag or scheme in capitals is found too.
    for (const QString& text : c.Absent)
        EXPECT_FALSE(page.contains(text, Qt::CaseInsensitive)) << text.toStdString();
}

// Shared by nearly all rows. The host evil.example stands in the rows for any outside address, so
// finding it means that one was kept. The entry for style names the tag only, as the frame itself
// has a style attribute. A handler outside the list, such as onmouseover, is covered by the exact
// tags in Present.
const QStringList Dangerous = {u"<script"_s, u"javascript:"_s,  u"onerror"_s,   u"onclick"_s, u"onload"_s,
                               u"<iframe"_s, u"evil.example"_s, u"vbscript:"_s, u"<object"_s, u"<style"_s};

// Links are judged after decoding: jav&#x61;script&colon; reads as javascript: and loses its href,
// while the anchor and its text stay. A blank or tab inside the scheme does not hide it either. In
// the quote row the word onclick may remain, as text inside the href, so only a bare quote before
// it is ruled out. The nested row fails if cutting out the inner script joins "<scr" and "ipt>"
// into a new tag. GIF data pictures stay, SVG ones are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileFeedItems,
    ::testing::Values(
        THostileCase {"ScriptInTitle",
                      u"Hi<script>alert(1)</script> there"_s,
                      {},
                      {},
                      {},
                      {},
                      {u"<h3>Hi there</h3>"_s},
                      Dangerous},
        THostileCase {"JavascriptItemLink",
                      u"T"_s,
                      {},
                      u"javascript:alert(document.cookie)"_s,
                      {},
                      {},
                      {u"<br><a style=\"text-decoration: none\">&gt;&gt;&gt;</a>"_s},
                      Dangerous},
        THostileCase {"EncodedJavascriptLink",
                      u"T"_s,
                      u"<a href=\"jav&#x61;script&colon;alert(1)\">x</a>"_s,
                      {},
                      {},
                      {},
                      {u"<a>x</a>"_s},
                      Dangerous},
        THostileCase {"SpacedSchemeLink",
                      u"T"_s,
                      u"<a href=\" java\tscript:alert(1)\">x</a>"_s,
                      {},
                      {},
                      {},
                      {u"<a>x</a>"_s},
                      Dangerous},
        THostileCase {"QuoteBreaksOutOfTheLink",
                      u"T"_s,
                      {},
                      u"http://a.example/\" onclick=\"alert(1)"_s,
                      {},
                      {},
                      {u"href=\"http://a.example/&quot; onclick=&quot;alert(1)\""_s},
                      {u"\" onclick"_s}},
        THostileCase {"RemoteImageInDescription",
                      u"T"_s,
                      u"<img src=\"http://evil.example/track.gif\">seen"_s,
                      {},
                      {},
                      {},
                      {u"seen"_s},
                      Dangerous + QStringList {u"<img"_s}},
        THostileCase {"RemoteItemImage",
                      u"T"_s,
                      {},
                      {},
                      u"https://evil.example/i.png"_s,
                      u"https://good.example/"_s,
                      {u"<a href=\"https://good.example/\"></a>"_s},
                      Dangerous + QStringList {u"<img"_s}},
        THostileCase {"EventHandlers",
                      u"<b onmouseover=\"x()\">B</b>"_s,
                      u"<p onclick=alert(1) align=center>P</p><img src=x onerror=alert(1)>"_s,
                      {},
                      {},
                      {},
                      {u"<b>B</b>"_s, u"<p align=\"center\">P</p>"_s},
                      Dangerous},
        THostileCase {"FramesObjectsAndStyles",
                      u"T"_s,
                      u"<iframe src=\"http://evil.example/\"></iframe><object data=x><param></object>"
                      "<style>body{background:url(http://evil.example/)}</style>kept"_s,
                      {},
                      {},
                      {},
                      {u"kept"_s},
                      Dangerous},
        THostileCase {"StyleAttributeWithAddress",
                      u"T"_s,
                      u"<div style=\"background-image:url(http://evil.example/x)\">d</div>"
                      "<span style=\"color: red\">s</span>"_s,
                      {},
                      {},
                      {},
                      {u"<div>d</div>"_s, u"<span style=\"color: red\">s</span>"_s},
                      Dangerous},
        THostileCase {"CommentsAndUnclosedMarkup",
                      u"T"_s,
                      u"<!-- <script>x</script> -->a < b & c <scr"_s,
                      {},
                      {},
                      {},
                      {u"a &lt; b &amp; c "_s},
                      Dangerous},
        THostileCase {"NestedScriptTrick",
                      u"<scr<script>x</script>ipt>alert(1)</script>"_s,
                      {},
                      {},
                      {},
                      {},
                      {},
                      Dangerous},
        THostileCase {
            "MailtoAndFragmentLinksStay",
            u"T"_s,
            u"<a href=\"mailto:me@example.org\">m</a><a href=\"#top\">t</a><a href=\"file:///etc/passwd\">f</a>"_s,
            {},
            {},
            {},
            {u"<a href=\"mailto:me@example.org\">m</a>"_s, u"<a href=\"#top\">t</a>"_s, u"<a>f</a>"_s},
            Dangerous + QStringList {u"file:"_s}},
        THostileCase {"DataImageKept",
                      u"T"_s,
                      u"<img src=\"data:image/gif;base64,R0lG\" alt=\"a\" onload=\"x\">"_s,
                      {},
                      {},
                      {},
                      {u"<img src=\"data:image/gif;base64,R0lG\" alt=\"a\">"_s},
                      Dangerous},
        THostileCase {"SvgDataImageDropped",
                      u"T"_s,
                      u"<img src=\"data:image/svg+xml;base64,PHN2Zz4=\">"_s,
                      {},
                      {},
                      {},
                      {},
                      Dangerous + QStringList {u"<img"_s, u"svg"_s}}),
    [](const ::testing::TestParamInfo<THostileCase>& aInfo) { return std::string(aInfo.param.Name); });

// Works from a list of what is allowed: http and https in any case, mailto and fragments.
// Everything else is refused, including an address without a scheme.
TEST(FeedPageSanitizer, LinksOnlyOfWebMailAndFragmentKinds) {
    struct TCase {
        QString Address;
        bool Safe;
    };
    // "http:evil" has an allowed scheme but no host after it, and the control character before
    // "javascript" must not make the scheme look like something else. An address of the data kind
    // is refused as a link, although a data picture may be shown.
    const TCase cases[] = {{u"http://example.org/"_s, true}, {u"HTTPS://example.org/"_s, true},
                           {u"mailto:a@b.c"_s, true},        {u"#x"_s, true},
                           {u"javascript:x"_s, false},       {u"JaVaScRiPt:x"_s, false},
                           {u"\u0001javascript:x"_s, false}, {u"data:text/html,x"_s, false},
                           {u"file:///etc/passwd"_s, false}, {u"http:evil"_s, false},
                           {u"relative/page.html"_s, false}, {u""_s, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Address.toStdString());
        EXPECT_EQ(TFeedPageSanitizer::IsSafeLink(c.Address), c.Safe);
    }
}

} // namespace

namespace {

// Pictures by where they come from: the page's own always, web ones only once the user allowed
// them, and never one of another scheme, however it is written.
TEST(FeedPageSanitizer, WebPicturesOnlyWhenTheUserAllowsThem) {
    // Own tells whether the picture survives the default call, Web whether it survives when web
    // pictures are allowed.
    struct TCase {
        const char* Name;
        QString Image;
        bool Own;
        bool Web;
    };
    // The rows with false and true are the only ones the setting changes: https, and http in
    // capitals. In the hidden row &#x09; decodes to a tab in the middle of "javascript", so the
    // scheme has to be recognised with the tab taken out. The two addresses without a host have no
    // page to be resolved against and are dropped in both modes.
    const TCase cases[] = {
        {"a data picture", u"<img src=\"data:image/png;base64,AAAA\">"_s, true, true},
        {"an https picture", u"<img src=\"https://img.example/a.png\" alt=\"a\">"_s, false, true},
        {"an http picture in capitals", u"<IMG SRC=\"HTTP://img.example/a.png\">"_s, false, true},
        {"a file picture", u"<img src=\"file:///etc/passwd\">"_s, false, false},
        {"a script address", u"<img src=\"javascript:alert(1)\">"_s, false, false},
        {"a hidden script address", u"<img src=\"jav&#x09;ascript:alert(1)\">"_s, false, false},
        {"an address without a host", u"<img src=\"http:a.png\">"_s, false, false},
        {"a relative address", u"<img src=\"a.png\">"_s, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The second argument is left out here to test the default, which keeps web pictures out.
        const QString own = TFeedPageSanitizer::Sanitize(c.Image);
        const QString web = TFeedPageSanitizer::Sanitize(c.Image, TFeedPageSanitizer::TImages::FromTheWeb);
        EXPECT_EQ(own.contains(u"<img"_s), c.Own) << own.toStdString();
        // The search is case-sensitive, so the row written as IMG SRC passes only if the sanitizer
        // writes the tag again in lower case.
        EXPECT_EQ(web.contains(u"<img"_s), c.Web) << web.toStdString();
        // Checked on the more permissive of the two results: allowing web pictures must not let a
        // script address through in any form.
        EXPECT_FALSE(web.contains(u"javascript"_s, Qt::CaseInsensitive));
    }
}

} // namespace
