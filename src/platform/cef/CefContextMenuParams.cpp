/*
 * Translates a Qt context menu request into plain values that outlive it. FromRequest copies the
 * fields, converts the media type and masks the media flags, then derives the type flags from the
 * copied values, and the getters only read the result.
 */
#include "platform/cef/CefContextMenuParams.h"

#include <QWebEngineContextMenuRequest>

#include "platform/cef/CefTypes.h"

namespace plat {
namespace {

// Mapped by name because Qt's own numbers differ: it counts canvas between audio and file. A
// canvas is reported as 0, and so does not set the media type flag.
uint32_t MediaTypeOf(QWebEngineContextMenuRequest::MediaType aType) {
    switch (aType) {
    case QWebEngineContextMenuRequest::MediaTypeImage:
        return 1;
    case QWebEngineContextMenuRequest::MediaTypeVideo:
        return 2;
    case QWebEngineContextMenuRequest::MediaTypeAudio:
        return 3;
    case QWebEngineContextMenuRequest::MediaTypeFile:
        return 4;
    case QWebEngineContextMenuRequest::MediaTypePlugin:
        return 5;
    case QWebEngineContextMenuRequest::MediaTypeNone:
    case QWebEngineContextMenuRequest::MediaTypeCanvas:
        break;
    }
    return 0;
}

// Qt's media flags share the runtime's bits except the two controls flags, which mean other things.
constexpr uint32_t SharedMediaFlags = 0x33F;

} // namespace

std::shared_ptr<TCefContextMenuParams>
TCefContextMenuParams::FromRequest(const QWebEngineContextMenuRequest& aRequest, const QString& aPageUrl) {
    // The mask 0x33F keeps bits 0 to 5, 8 and 9 and drops 0x40 and 0x80, so media flags of 0x48
    // become 0x08. The edit flags are passed on unmasked.
    TValues values {.XCoord = aRequest.position().x(),
                    .YCoord = aRequest.position().y(),
                    .LinkUrl = aRequest.linkUrl().toString(QUrl::FullyEncoded),
                    .SourceUrl = aRequest.mediaUrl().toString(QUrl::FullyEncoded),
                    .PageUrl = aPageUrl,
                    .MediaType = MediaTypeOf(aRequest.mediaType()),
                    .MediaStateFlags =
                        static_cast<uint32_t>(aRequest.mediaFlags().toInt()) & SharedMediaFlags,
                    .SelectionText = aRequest.selectedText(),
                    .MisspelledWord = aRequest.misspelledWord(),
                    .DictionarySuggestions = aRequest.spellCheckerSuggestions(),
                    .Editable = aRequest.isContentEditable(),
                    .EditStateFlags = static_cast<uint32_t>(aRequest.editFlags().toInt())};
    // The flags add up, since a menu can concern several things at once: a linked image on a page
    // gives page, link and media together. They are worked out from the converted values, so they
    // agree with what the getters return.
    uint32_t flags = CM_TYPEFLAG_NONE;
    if (!values.PageUrl.isEmpty())
        flags |= CM_TYPEFLAG_PAGE;
    if (!values.LinkUrl.isEmpty())
        flags |= CM_TYPEFLAG_LINK;
    if (values.MediaType != 0)
        flags |= CM_TYPEFLAG_MEDIA;
    if (!values.SelectionText.isEmpty())
        flags |= CM_TYPEFLAG_SELECTION;
    if (values.Editable)
        flags |= CM_TYPEFLAG_EDITABLE;
    values.TypeFlags = flags;
    // The values are moved away here, so TypeFlags has to be set before.
    return std::make_shared<TCefContextMenuParams>(std::move(values));
}

bool TCefContextMenuParams::GetDictionarySuggestions(QStringList* aSuggestions) const {
    if (aSuggestions == nullptr || F.DictionarySuggestions.isEmpty())
        return false;
    // Entries the caller already has in the list stay, ahead of the suggestions.
    aSuggestions->append(F.DictionarySuggestions);
    return true;
}

} // namespace plat
