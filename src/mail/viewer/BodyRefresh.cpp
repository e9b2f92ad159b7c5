/*
 * Cuts refreshing meta tags out of HTML. IsRefresh judges each start tag, and WithoutRefresh
 * copies the text between the cuts, with done marking where the last cut ended.
 */
#include "mail/viewer/BodyRefresh.h"

#include "mail/viewer/HTMLStartTags.h"

namespace {

bool IsRefresh(const THTMLStartTag& aTag) {
    if (aTag.Name != u"meta")
        return false;
    for (const THTMLAttribute& attribute : aTag.Attributes)
        if (attribute.Name == u"http-equiv" &&
            (attribute.Value.trimmed().compare(u"refresh", Qt::CaseInsensitive) == 0 ||
             attribute.Value.contains(u'&')))
            return true;
    return false;
}

} // namespace

QString WithoutRefresh(const QString& aHTML) {
    QString result;
    qsizetype done = 0;
    ForEachStartTag(aHTML, TStartTagScope::Everywhere, [&](const THTMLStartTag& aTag) {
        if (!IsRefresh(aTag))
            return;
        // A space in its place: the text on either side never joins into a new tag.
        result += QStringView(aHTML).mid(done, aTag.Start - done);
        result += u' ';
        done = aTag.End;
    });
    // Still 0 means that no tag was cut, so the input goes back unchanged.
    if (done == 0)
        return aHTML;
    result += QStringView(aHTML).mid(done);
    return result;
}
