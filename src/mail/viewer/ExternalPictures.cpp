/*
 * Looks through HTML for places that name a network address: picture sources, backgrounds, linked
 * style sheets and CSS. NamesExternalResources checks the attributes of each start tag and hands
 * CSS, from style attributes and style elements alike, to StyleNamesNetwork. It only reports what
 * it finds and leaves the HTML as it is.
 */
#include "mail/viewer/ExternalPictures.h"

#include <QRegularExpression>

#include "mail/viewer/HTMLStartTags.h"

namespace {

[[nodiscard]] bool IsNetworkAddress(QStringView aValue) {
    const QStringView address = aValue.trimmed();
    // "//" stands for an address that takes over the page's scheme. Relative, "cid:" and "data:"
    // addresses do not match.
    for (const char* scheme : {"http:", "https:", "ftp:", "//"})
        if (address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

// A style sheet's references to other files: url(...) and @import with a bare string.
[[nodiscard]] bool StyleNamesNetwork(QStringView aStyle) {
    // Spaces and a quote may stand before the address, as in url( 'https:...'); a relative
    // url(a.png) does not match.
    static const QRegularExpression reference(
        QStringLiteral(R"((?:url\(\s*['"]?|@import\s+['"])\s*(?:https?:|ftp:|//))"),
        QRegularExpression::CaseInsensitiveOption);
    return reference.match(aStyle).hasMatch();
}

[[nodiscard]] bool LinksStyleSheet(const THTMLStartTag& aTag) {
    // rel can list several words, so "alternate stylesheet" counts as well.
    const THTMLAttribute* relation = aTag.Attribute(u"rel");
    return relation != nullptr && relation->Value.contains(u"stylesheet", Qt::CaseInsensitive);
}

} // namespace

bool NamesExternalResources(QStringView aHTML) {
    bool found = false;
    ForEachStartTag(aHTML, TStartTagScope::Markup, [&](const THTMLStartTag& aTag) {
        // The callback returns nothing that could end the walk, so later tags are skipped here;
        // without this the assignment below would overwrite a hit.
        if (found)
            return;
        const auto names = [&](QStringView aAttribute) {
            const THTMLAttribute* attribute = aTag.Attribute(aAttribute);
            return attribute != nullptr && IsNetworkAddress(attribute->Value);
        };
        const THTMLAttribute* style = aTag.Attribute(u"style");
        // A background counts on any tag, but an href only on a link to a style sheet, so an
        // ordinary hyperlink is no match.
        found = ((aTag.Name == u"img" || aTag.Name == u"input") && names(u"src")) || names(u"background") ||
                (aTag.Name == u"link" && LinksStyleSheet(aTag) && names(u"href")) ||
                (style != nullptr && StyleNamesNetwork(style->Value));
        if (!found && aTag.Name == u"style") {
            // The element's text, which the tag reader passes over, up to its end tag.
            const QStringView rest = aHTML.mid(aTag.End);
            // Without an end tag the whole rest of the HTML is searched as CSS.
            const qsizetype end = rest.indexOf(u"</style", 0, Qt::CaseInsensitive);
            found = StyleNamesNetwork(end < 0 ? rest : rest.left(end));
        }
    });
    return found;
}
