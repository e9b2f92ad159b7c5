/*
 * Computes an article's label flags and builds its complete HTML page. CalculateFlags tests the
 * plain title and description, while CalculateContent uses the raw texts and the contents, so the
 * parser's fields must be filled before either is called. The two don't depend on each other, and
 * each replaces its earlier result.
 */
#include "resources/FeedItem.h"

#include "core/MailValueHelpers.h"

using namespace Qt::StringLiterals;

void TFeedItem::CalculateFlags(const TArticlesFlagsCfgArray& aRules) {
    // The mail rules' fields in order: the title stands for the first, the description for the
    // second, and nothing for the third.
    Flags = MatchArticleFlagRules(Title, Description, QString(), aRules) | MessageFlagTextParts;
}

namespace {

// This escapes the double quote but not the apostrophe, so the result belongs in attributes that
// are written with double quotes.
QString Attribute(const QString& aValue) {
    return aValue.toHtmlEscaped();
}

} // namespace

void TFeedItem::CalculateContent(const TFeedChannelInfo& aChannel) {
    QString page =
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><html><head></head><body>"
                       "<div style=\"font-family: 'Segoe UI', Tahoma, Arial, Helvetica, sans-serif\">");
    const TFeedImgInfo& logo = aChannel.ImgInfo;
    if (logo.HasInfo) {
        page += u"<a href=\""_s + Attribute(logo.Link) + u"\" title=\""_s + Attribute(logo.Desc) +
                u"\"><img src=\""_s + Attribute(logo.URL) + u"\" alt=\""_s + Attribute(logo.Title) +
                u"\" align=\"left\" hspace=\"10\" border=\"0\""_s;
        // An empty size is left out altogether, so the image keeps its natural one.
        if (!logo.Width.isEmpty())
            page += u" width=\""_s + Attribute(logo.Width) + u'"';
        if (!logo.Height.isEmpty())
            page += u" height=\""_s + Attribute(logo.Height) + u'"';
        page += u"></a>"_s;
    }
    if (!aChannel.Title.isEmpty())
        page += u"<h2>"_s + aChannel.Title + u"</h2>"_s;
    page += aChannel.Desc;
    if (!aChannel.Link.isEmpty())
        page += u"&nbsp;<a href=\""_s + Attribute(aChannel.Link) +
                u"\" style=\"text-decoration: none\">&gt;&gt;&gt;</a>"_s;
    // The logo floats at the left; clearing it makes the rule and the item start below it.
    page += u"<br clear=\"left\"><hr>"_s;
    // The same flag opens and closes the anchor around the image, which keeps the tags balanced.
    const bool imageLinked = ImgInfo.HasInfo && !ImgInfo.Link.isEmpty();
    if (imageLinked) {
        page += u"<a href=\""_s + Attribute(ImgInfo.Link) + u'"';
        if (!ImgInfo.Desc.isEmpty())
            page += u" title=\""_s + Attribute(ImgInfo.Desc) + u'"';
        page += u'>';
    }
    if (ImgInfo.HasInfo) {
        page += u"<img src=\""_s + Attribute(ImgInfo.URL) + u"\" alt=\""_s + Attribute(ImgInfo.Title) +
                u"\" align=\"left\" hspace=\"10\" border=\"0\""_s;
        if (!ImgInfo.Width.isEmpty())
            page += u" width=\""_s + Attribute(ImgInfo.Width) + u'"';
        if (!ImgInfo.Height.isEmpty())
            page += u" height=\""_s + Attribute(ImgInfo.Height) + u'"';
        page += u'>';
    }
    if (imageLinked)
        page += u"</a>"_s;
    // Headings for absent texts are left out, so the page has no empty ones. The raw texts are
    // HTML already; escaping them here would show their tags as text.
    if (!Title_raw.isEmpty())
        page += u"<h3>"_s + Title_raw + u"</h3>"_s;
    if (!Subtitle_raw.isEmpty())
        page += u"<h4>"_s + Subtitle_raw + u"</h4>"_s;
    if (!Description_raw.isEmpty())
        page += Description_raw + u"<br clear=\"left\"><br>"_s;
    page += Contents;
    if (!Link.isEmpty())
        page +=
            u"<br><a href=\""_s + Attribute(Link) + u"\" style=\"text-decoration: none\">&gt;&gt;&gt;</a>"_s;
    page += u"</div></body></html>"_s;
    // The page is built in a local string, and HTML changes only once it is complete.
    HTML = std::move(page);
}
