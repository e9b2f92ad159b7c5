// libFuzzer target for the message viewer's preparation of an HTML body: the refresh elements
// taken out, then the message's own pictures written in. No refresh element may be left for the
// page's parser to find, taking them out again changes nothing, and writing the pictures in keeps
// every tag of the page, in order, by name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QList>
#include <QString>
#include <QStringList>

#include "mail/viewer/BodyRefresh.h"
#include "mail/viewer/EmbeddedImages.h"
#include "mail/viewer/HTMLStartTags.h"
#include "storage/messages/AttachmentItem.h"

namespace {

QStringList TagNames(const QString& aHTML) {
    QStringList names;
    ForEachStartTag(aHTML, TStartTagScope::Markup,
                    [&names](const THTMLStartTag& aTag) { names << aTag.Name; });
    return names;
}

bool HasRefresh(const QString& aHTML) {
    bool found = false;
    ForEachStartTag(aHTML, TStartTagScope::Everywhere, [&found](const THTMLStartTag& aTag) {
        if (aTag.Name != u"meta")
            return;
        for (const THTMLAttribute& attribute : aTag.Attributes)
            found = found || (attribute.Name == u"http-equiv" &&
                              attribute.Value.trimmed().compare(u"refresh", Qt::CaseInsensitive) == 0);
    });
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const QString html =
        QString::fromUtf8(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    const QString calm = WithoutRefresh(html);
    if (HasRefresh(calm) || WithoutRefresh(calm) != calm)
        std::abort();

    TAttachmentItem picture;
    picture.FContentID = QStringLiteral("<a>");
    picture.FContentType = QStringLiteral("image/png");
    picture.FData = "PNG";
    const QString shown = InlineEmbeddedImages(calm, {picture});
    if (TagNames(shown) != TagNames(calm))
        std::abort();
    return 0;
}
