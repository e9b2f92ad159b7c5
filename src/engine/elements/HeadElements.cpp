/*
 * Turns the attributes of META, LINK, BASE, STYLE, SCRIPT and HEAD elements into refresh orders,
 * icon and feed addresses, media sets and inspector text. The getters read the attributes again at
 * each call and store nothing parsed, so a changed attribute shows at the next call. They rest on
 * a few file-local helpers that fetch an attribute and trim it, decode it or parse it. The HEAD
 * methods walk their direct children, pick META or LINK by dynamic_cast and let those elements
 * judge themselves. The two content parsers are free functions working on plain text, without an
 * element.
 */
#include "engine/elements/HeadElements.h"

#include "core/ContentType.h"
#include "core/FastStringList.h"
#include "core/URI.h"
#include "core/ProcessHelpers.h"
#include "core/text/TextHelpers.h"
#include "engine/css/ValueParsers.h"
#include "engine/css/ValuePrinters.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/elements/ImageElements.h"
#include "engine/parser/CharacterReferences.h"

using namespace Qt::StringLiterals;

namespace {

// The found-or-not result is dropped, so callers cannot tell a missing attribute from an empty
// one. Character references are left as written; use Decoded where they must be resolved.
QString Trimmed(const TElement& aElement, int32_t aNumber) {
    QString value;
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, QString(), value));
    return value.trimmed();
}

// Unlike Trimmed, this keeps surrounding white space, so a caller that compares or parses the
// value has to trim it itself.
QString Decoded(const TElement& aElement, int32_t aNumber) {
    QString value;
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, QString(), value));
    return DecodeCharacterReferences(value);
}

// "+", "-", "." and digits only, read with "." as the decimal separator.
bool RefreshNumber(const QString& aText, float& aValue) {
    // An empty text has to be refused here, because the loop below would let it pass.
    if (aText.isEmpty())
        return false;
    // Keeps forms such as "1e3" or "inf" from reaching the conversion. The place of signs and
    // points is not checked: "1-2" passes the loop and is left to StrToFloatInvariant.
    for (const QChar c : aText)
        if (!c.isDigit() && c != u'+' && c != u'-' && c != u'.')
            return false;
    return StrToFloatInvariant(aText, aValue);
}

// Wraps the text in single quotes and doubles those inside, so the end of the value stays
// recognisable: it's becomes 'it''s'.
QString Quoted(const QString& aText) {
    QString doubled = aText;
    doubled.replace(u'\'', u"''"_s);
    return u'\'' + doubled + u'\'';
}

// The set starts at 0, so no stray bits are present before StrToLinkTypes fills it.
TLinkType LinkTypes(const TElement& aElement, int32_t aNumber) {
    TLinkType set = 0;
    StrToLinkTypes(Trimmed(aElement, aNumber), set);
    return set;
}

// aMember is a bit position, not a mask: member 3 tests the bit with value 8. The 1 is cast to
// TLinkType first so that the shift is made from the set's own type.
bool Has(TLinkType aSet, TLinkTypeSet aMember) {
    return (aSet & (TLinkType {1} << aMember)) != 0;
}

// Without a type attribute the result stays as constructed, which the icon methods test with
// NoneMIMEType to accept links that state no type.
TContentType TypeOf(const TElement& aElement) {
    TContentType type;
    const QString text = Trimmed(aElement, HtmlAttribute::TYPE);
    if (!text.isEmpty())
        type.SetAsString(text);
    return type;
}

} // namespace

// Accepts "5" (delay 5, empty address, meaning no other page is named) and "5; url=a.html" (delay
// 5, address "a.html"). The outputs are written only on success, so a caller may try several
// elements with the same variables.
bool ParseRefreshContent(const QString& aContent, float& aDelay, QString& aURI) {
    const qsizetype semicolon = aContent.indexOf(u';');
    float delay = 0;
    if (semicolon < 0) {
        if (!RefreshNumber(aContent.trimmed(), delay))
            return false;
        aDelay = delay;
        aURI.clear();
        return true;
    }
    if (!RefreshNumber(aContent.left(semicolon).trimmed(), delay))
        return false;
    QString rest = aContent.mid(semicolon + 1).trimmed();
    // A semicolon promises an address: "5" is accepted, but "5;" is refused.
    if (rest.isEmpty())
        return false;
    // The "url=" prefix is optional and its case is ignored; "5; a.html" gives the same address as
    // "5; URL=a.html". The 4 below is the length of that prefix.
    if (rest.startsWith(u"url="_s, Qt::CaseInsensitive)) {
        rest = rest.mid(4).trimmed();
        if (rest.isEmpty())
            return false;
    }
    aDelay = delay;
    aURI = rest;
    return true;
}

// With a semicolon both parts must be non-empty: "text/html; charset=utf-8" gives "text/html" and
// "charset=utf-8". Unlike ParseRefreshContent, this writes its outputs even when it returns false,
// as "text/html;" does with aType set, so check the result before using them.
bool ParseContentTypeContent(const QString& aContent, QString& aType, QString& aParams) {
    const qsizetype semicolon = aContent.indexOf(u';');
    if (semicolon < 0) {
        aType = aContent;
        aParams.clear();
        return !aContent.isEmpty();
    }
    aType = aContent.left(semicolon).trimmed();
    aParams = aContent.mid(semicolon + 1).trimmed();
    return !aType.isEmpty() && !aParams.isEmpty();
}

QString TMETA_Element::GetAttrib_HTTPEQUIV() const {
    return Trimmed(*this, HtmlAttribute::HTTPEQUIV);
}
QString TMETA_Element::GetAttrib_CHARSET() const {
    return Trimmed(*this, HtmlAttribute::CHARSET);
}
QString TMETA_Element::GetAttrib_NAME() const {
    return Decoded(*this, HtmlAttribute::NAME);
}
QString TMETA_Element::GetAttrib_CONTENT() const {
    return Decoded(*this, HtmlAttribute::CONTENT);
}
QString TMETA_Element::GetAttrib_SCHEME() const {
    return Decoded(*this, HtmlAttribute::SCHEME);
}

bool TMETA_Element::HasRefreshInfo() const {
    return GetAttrib_HTTPEQUIV().compare(u"refresh"_s, Qt::CaseInsensitive) == 0;
}

bool TMETA_Element::HasContentTypeInfo() const {
    return GetAttrib_HTTPEQUIV().compare(u"content-type"_s, Qt::CaseInsensitive) == 0;
}

// Does not look at http-equiv; ask HasRefreshInfo first, or the content of an unrelated META could
// be read as a delay.
bool TMETA_Element::GetRefreshInfo(float& aDelay, QString& aURI) const {
    return ParseRefreshContent(GetAttrib_CONTENT(), aDelay, aURI);
}

// As with GetRefreshInfo, the caller confirms the kind of META first, here with
// HasContentTypeInfo.
bool TMETA_Element::GetContentTypeInfo(QString& aType, QString& aParams) const {
    return ParseContentTypeContent(GetAttrib_CONTENT(), aType, aParams);
}

int32_t TMETA_Element::CodePage() const {
    // The tree builder's own reading, so that both always agree.
    return MetaCodePage(*this);
}

// The address as written, possibly relative; GetFeedInfo is where a base gets merged in.
QString TLINK_Element::href() const {
    return Trimmed(*this, HtmlAttribute::HREF);
}
QString TLINK_Element::ContentType() const {
    return TypeOf(*this).AsString();
}
TLinkType TLINK_Element::rel() const {
    return LinkTypes(*this, HtmlAttribute::REL);
}
TLinkType TLINK_Element::rev() const {
    return LinkTypes(*this, HtmlAttribute::REV);
}
uint32_t TLINK_Element::media() const {
    return StrToMediaTypes(Trimmed(*this, HtmlAttribute::MEDIA));
}

// All three are required: the alternate relation, an address and a feed type. A link without a
// type is therefore not decided by its address alone.
bool TLINK_Element::IsFeed() const {
    return Has(rel(), LINK_TYPE_ALTERNATE) && !href().isEmpty() && TypeOf(*this).FeedMIMEType();
}

// A missing type is accepted, a stated one must be an image type. Both outputs stay untouched on
// false.
bool TLINK_Element::GetFavIconURI(QString& aURI, QString& aSizes) const {
    const TContentType type = TypeOf(*this);
    if (href().isEmpty() || !(type.NoneMIMEType() || type.ImageMIMEType()) || !Has(rel(), LINK_TYPE_ICON))
        return false;
    aURI = href();
    QString sizes;
    getAttribute(u"sizes"_s, QString(), sizes);
    // Lower case gives callers one spelling to parse, so "16X16" comes out as "16x16".
    aSizes = sizes.trimmed().toLower();
    return true;
}

// The narrower choice: an icon counts only if it states no sizes or exactly 16 by 16. The address
// goes through a local first, so an icon refused for its size leaves aURI unchanged.
bool TLINK_Element::GetFavIconURI(QString& aURI) const {
    QString uri;
    QString sizes;
    if (!GetFavIconURI(uri, sizes))
        return false;
    int32_t width = 0;
    int32_t height = 0;
    if (!sizes.isEmpty() && !(ParseSizeWxH(sizes, width, height) && width == 16 && height == 16))
        return false;
    aURI = uri;
    return true;
}

// The same conditions as for GetFavIconURI, but for the touch icon relations and image_src, any
// one of which is enough.
bool TLINK_Element::GetAppleIconURI(QString& aURI, QString& aSizes) const {
    const TContentType type = TypeOf(*this);
    const TLinkType types = rel();
    if (href().isEmpty() || !(type.NoneMIMEType() || type.ImageMIMEType()) ||
        !(Has(types, LINK_TYPE_APPLE_TOUCH_ICON) || Has(types, LINK_TYPE_APPLE_TOUCH_PC_ICON) ||
          Has(types, LINK_TYPE_IMAGE_SRC)))
        return false;
    aURI = href();
    QString sizes;
    getAttribute(u"sizes"_s, QString(), sizes);
    aSizes = sizes.trimmed().toLower();
    return true;
}

// Adds one entry to both lists or to neither, so equal indexes keep belonging together. A null
// aBase leaves the address unmerged.
void TLINK_Element::GetFeedInfo(QStringList& aTitles, QStringList& aURIs, const TURI* aBase) const {
    if (!IsFeed())
        return;
    TURI address;
    address.SetURI(href());
    if (aBase != nullptr)
        address.MergeBaseURI(aBase);
    // Built after the merge because it also serves as the title when the link has none.
    const QString full = address.URI(TUserInfo::Included);
    const QString title = Trimmed(*this, HtmlAttribute::TITLE);
    aTitles << (title.isEmpty() ? full : title);
    aURIs << full;
}

// Names and values are matched by position, so each name added needs exactly one value added after
// it.
void TLINK_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    NamesSL.Add(u"ContentType"_s);
    PropertiesSL.Add(Quoted(ContentType()));
    NamesSL.Add(u"rel"_s);
    PropertiesSL.Add(LinkTypesToStr(rel()));
    NamesSL.Add(u"rev"_s);
    PropertiesSL.Add(LinkTypesToStr(rev()));
    NamesSL.Add(u"media"_s);
    PropertiesSL.Add(MediaTypesToStr(media()));
    NamesSL.Add(u"href"_s);
    PropertiesSL.Add(Quoted(href()));
}

// Looks at direct children only; a LINK nested deeper is not found.
bool THEAD_Element::HasFeedLinks() const {
    for (const TNode* child = firstChild(); child != nullptr; child = child->nextSibling())
        if (const auto* link = dynamic_cast<const TLINK_Element*>(child); link != nullptr && link->IsFeed())
            return true;
    return false;
}

void THEAD_Element::GetFeedInfo(QStringList& aTitles, QStringList& aURIs, const TURI* aBase) const {
    for (const TNode* child = firstChild(); child != nullptr; child = child->nextSibling())
        if (const auto* link = dynamic_cast<const TLINK_Element*>(child))
            link->GetFeedInfo(aTitles, aURIs, aBase);
}

// The first META that is a refresh and also parses wins. A malformed one is passed over and leaves
// the outputs alone, so a later valid one still counts.
bool THEAD_Element::SearchForMetaRefresh(float& aDelay, QString& aURI) const {
    for (const TNode* child = firstChild(); child != nullptr; child = child->nextSibling())
        if (const auto* meta = dynamic_cast<const TMETA_Element*>(child);
            meta != nullptr && meta->HasRefreshInfo() && meta->GetRefreshInfo(aDelay, aURI))
            return true;
    return false;
}

// Two passes put ordinary icons before touch icons, whatever their order in the document. A link
// with both relations is added twice, once in each pass. Pass empty lists: entries are appended,
// and the result only tells whether aURIs holds something.
bool THEAD_Element::GetFavIconURI(QStringList& aURIs, QStringList& aSizes) const {
    for (const bool apple : {false, true})
        for (const TNode* child = firstChild(); child != nullptr; child = child->nextSibling()) {
            const auto* link = dynamic_cast<const TLINK_Element*>(child);
            QString uri;
            QString sizes;
            if (link != nullptr &&
                (apple ? link->GetAppleIconURI(uri, sizes) : link->GetFavIconURI(uri, sizes))) {
                aURIs << uri;
                aSizes << sizes;
            }
        }
    return !aURIs.isEmpty();
}

QString THEAD_Element::GetAttrib_PROFILE() const {
    return Trimmed(*this, HtmlAttribute::PROFILE);
}

QString TBASE_Element::href() const {
    return Trimmed(*this, HtmlAttribute::HREF);
}

QString TBASE_Element::TargetName() const {
    return Trimmed(*this, HtmlAttribute::TARGET);
}

void TBASE_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    NamesSL.Add(u"href"_s);
    PropertiesSL.Add(Quoted(href()));
    NamesSL.Add(u"TargetName"_s);
    PropertiesSL.Add(Quoted(TargetName()));
}

// The display value goes through NonTableDisplay before the base class receives it. The specified
// and the computed setter must both do so, or the two could disagree; LINK and BASE follow the
// same pattern.
void TMETA_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetSpecifiedDisplayProperties(NonTableDisplay(aDisplay));
}
void TMETA_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(NonTableDisplay(aDisplay));
}

void TLINK_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetSpecifiedDisplayProperties(NonTableDisplay(aDisplay));
}
void TLINK_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(NonTableDisplay(aDisplay));
}

void TBASE_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetSpecifiedDisplayProperties(NonTableDisplay(aDisplay));
}
void TBASE_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(NonTableDisplay(aDisplay));
}

uint32_t TSTYLE_Element::media() const {
    return StrToMediaTypes(Trimmed(*this, HtmlAttribute::MEDIA));
}
QString TSTYLE_Element::StyleType() const {
    return Trimmed(*this, HtmlAttribute::TYPE);
}
// A missing type counts as CSS. Otherwise the whole text must match apart from case, so "text/css;
// charset=utf-8" is not imported.
bool TSTYLE_Element::MustImportStyle() const {
    const QString type = StyleType();
    return type.isEmpty() || type.compare(u"text/css"_s, Qt::CaseInsensitive) == 0;
}
void TSTYLE_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    NamesSL.Add(u"media"_s);
    PropertiesSL.Add(MediaTypesToStr(media()));
    NamesSL.Add(u"StyleType"_s);
    PropertiesSL.Add(Quoted(StyleType()));
}

// Presence alone decides: defer="false" also gives true.
bool TSCRIPT_Element::GetAttrib_DEFER() const {
    return AttributeExistsByTagNumber(HtmlAttribute::DEFER);
}
QString TSCRIPT_Element::GetAttrib_CHARSET() const {
    return Trimmed(*this, HtmlAttribute::CHARSET);
}
QString TSCRIPT_Element::GetAttrib_TYPE() const {
    return Trimmed(*this, HtmlAttribute::TYPE);
}
QString TSCRIPT_Element::GetAttrib_SRC() const {
    return Trimmed(*this, HtmlAttribute::SRC);
}
QString TSCRIPT_Element::GetAttrib_EVENT() const {
    return Trimmed(*this, HtmlAttribute::EVENT);
}
QString TSCRIPT_Element::GetAttrib_FOR() const {
    return Trimmed(*this, HtmlAttribute::FOR);
}
// Trimming comes after decoding, so white space written as a character reference at either end is
// removed as well.
QString TSCRIPT_Element::GetAttrib_LANGUAGE() const {
    return Decoded(*this, HtmlAttribute::LANGUAGE).trimmed();
}
