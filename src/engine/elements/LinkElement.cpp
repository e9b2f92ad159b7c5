/*
 * Turns an activated A element into one request to its host and exports links to RTF. Reading the
 * attributes stores the trimmed href, which decides whether the element acts as a link at all. A
 * click or key release picks a way of opening, the element gathers a TLinkRequest from itself and
 * its document's TLinkActionSink, and a free function maps that to a TLinkDecision. The element
 * then passes on a scroll or an action; nothing here loads a page or starts a program.
 */
#include "engine/elements/LinkElement.h"

#include "core/FastStringList.h"
#include "core/URI.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/RTFConversion.h"
#include "engine/elements/HeadElements.h"
#include "engine/parser/CharacterReferences.h"
#include "engine/parser/DocumentProcessor.h"

using namespace Qt::StringLiterals;

namespace {

QString Trimmed(const TElement& aElement, int32_t aNumber) {
    QString value;
    static_cast<void>(aElement.getAttributeByTagNumber(aNumber, QString(), value));
    return value.trimmed();
}

TLinkActionInfo Action(int32_t aKind, const QString& aTarget, const QString& aType, const QString& aURI,
                       const QString& aAppPath = QString()) {
    TLinkActionInfo action;
    action.LinkAction = aKind;
    action.Target = aTarget;
    action.ContentType = aType;
    action.URI = aURI;
    action.AppPath = aAppPath;
    return action;
}

// Accepts one word without white space, control characters or DEL, and without a leading '-',
// which a program could take for an option. tel:+12 passes, tel:+1 2 does not.
bool SafeAsOneArgument(const QString& aText) {
    if (aText.isEmpty() || aText.startsWith(u'-'))
        return false;
    for (const QChar c : aText)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace())
            return false;
    return true;
}

} // namespace

// Takes the text before the first colon if it starts with an ASCII letter and holds nothing but
// letters, digits, '+', '-' and '.'. Mailto:x gives mailto; a/b:c gives nothing because of the
// slash. Callers compare with lower-case literals, so the lower-casing is needed.
QString LinkScheme(const QString& aHref) {
    const qsizetype colon = aHref.indexOf(u':');
    if (colon <= 0)
        return {};
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = aHref.at(i);
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter && (i == 0 || !(c.isDigit() || c == u'+' || c == u'-' || c == u'.')))
            return {};
    }
    return aHref.left(colon).toLower();
}

// The order of the tests is the rule: saving, a registered program, the built-in schemes, a
// fragment, then a page. A decision returned untouched stands for nothing to do.
TLinkDecision DecideLinkAction(const TLinkRequest& aRequest, TLinkOpen aHow) {
    TLinkDecision decision;
    if (aRequest.Href.isEmpty())
        return decision;
    const QString scheme = LinkScheme(aRequest.Href);
    TURI uri;
    uri.SetURI(aRequest.Href);
    const auto absolute = [&] {
        TURI full = uri;
        if (aRequest.Base != nullptr)
            full.MergeBaseURI(aRequest.Base);
        return full.URI();
    };
    if (aHow == TLinkOpen::Save) {
        decision.Action = Action(LinkAction::Save, QString(), QString(), absolute());
        return decision;
    }
    // A registered program goes before the built-in mailto handling. An address refused as an
    // argument ends here with an empty decision, so it does not fall through and open as a page.
    if (!scheme.isEmpty() && !aRequest.ExternalApp.isEmpty()) {
        if (SafeAsOneArgument(aRequest.Href))
            decision.Action = Action(LinkAction::External, aRequest.Target, aRequest.ContentType,
                                     aRequest.Href, aRequest.ExternalApp);
        return decision;
    }
    if (scheme == u"mailto") {
        decision.Action = Action(LinkAction::MailTo, aRequest.Target, aRequest.ContentType, aRequest.Href);
        return decision;
    }
    if (scheme == u"javascript")
        return decision;
    // A fragment scrolls only in place; for a new tab #top is merged with the base like other
    // hrefs, since that tab has to load the document first.
    const bool bareFragment = aRequest.Href.startsWith(u'#');
    if (aHow == TLinkOpen::InPlace && bareFragment) {
        decision.ScrollTo = aRequest.Href.mid(1);
        return decision;
    }
    const int32_t action = aHow == TLinkOpen::InPlace            ? LinkAction::OpenInTarget
                           : aHow == TLinkOpen::NewBackgroundTab ? LinkAction::NewBackgroundTab
                                                                 : LinkAction::NewTab;
    decision.Action = Action(action, aRequest.Target, aRequest.ContentType, absolute());
    return decision;
}

TLinkOpen LinkOpenForClick(bool aInsideBrowserTab, bool aCtrl) {
    if (!aInsideBrowserTab)
        return TLinkOpen::NewTab;
    return aCtrl ? TLinkOpen::NewBackgroundTab : TLinkOpen::InPlace;
}

TLinkOpen LinkOpenForKey(bool aInsideBrowserTab) {
    return aInsideBrowserTab ? TLinkOpen::InPlace : TLinkOpen::NewTab;
}

// FHREF is a copy made here: OpenLink, CanOpenLink and the RTF export test it and not the
// attribute, so a changed attribute counts only after the next read. The link flag is set or
// cleared before the tag rules are selected, and both link types start from zero so that no
// earlier value stays.
void TA_Element::ReadAttributes(TUserAgentRules& aRules) {
    ReadControlAttributes();
    FHREF = Trimmed(*this, HtmlAttribute::HREF);
    SetStatusFlags(NodeStatus::INTERNAL_ANYLINK, !FHREF.isEmpty());
    FRel = 0;
    FRev = 0;
    StrToLinkTypes(Trimmed(*this, HtmlAttribute::REL), FRel);
    StrToLinkTypes(Trimmed(*this, HtmlAttribute::REV), FRev);
    // The direction rule, and the link rule when the href is not empty.
    SelectTagRules(*this, aRules);
}

namespace {

// A target as the field instruction's quoted text: the quote closes it and the braces and the
// backslash are RTF's own, so they travel escaped; others beyond ASCII as Unicode words.
QString FieldTarget(const QString& aTarget) {
    QString out;
    for (const QChar c : aTarget) {
        if (c == u'"')
            out += u"%22"_s;
        else if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (c.unicode() < 0x20)
            continue;
        else if (c.unicode() > 0x7E)
            out += u"\\u"_s + QString::number(static_cast<int16_t>(c.unicode())) + u"\\'3f"_s;
        else
            out += c;
    }
    return out;
}

} // namespace

TWalkStep TA_Element::ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) {
    TNode* first = firstChild();
    if (IsIgnored() || first == nullptr || FHREF.isEmpty())
        return TElementOf::ConvertToRTFSingleNode(aRTFConversionInfo, aFontDim);
    // The group ends what the content set: the texts after it start from the state before it.
    const TRTFConversionInfo::TTextState outside = aRTFConversionInfo.TextState;
    // Decoding comes before escaping: &quot; first turns into a quote, which FieldTarget then
    // writes as %22. Escaping first would let that quote end the instruction early.
    aRTFConversionInfo.Text += u"{\\field{\\*\\fldinst HYPERLINK \""_s +
                               FieldTarget(DecodeCharacterReferences(FHREF)) + u"\"}{\\fldrslt "_s;
    first->ConvertToRTF(aRTFConversionInfo, aFontDim);
    aRTFConversionInfo.Text += u"}}"_s;
    aRTFConversionInfo.TextState = outside;
    // The content was converted above; descending would write it a second time.
    return TWalkStep::Skip;
}

void TA_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    // Quotes inside the value are doubled: it's is reported as 'it''s'.
    QString quoted = FHREF;
    quoted.replace(u'\'', u"''"_s);
    NamesSL.Add(u"href"_s);
    PropertiesSL.Add(u'\'' + quoted + u'\'');
}

QString TA_Element::TargetName() const {
    const QString own = GetAttrib_TARGET();
    if (!own.isEmpty())
        return own;
    // Either cast can give null, for a document of another class or one without a BASE element;
    // the target is then empty.
    const auto* document = dynamic_cast<const TDocumentProcessor*>(ownerDocument());
    const auto* base =
        document != nullptr ? dynamic_cast<const TBASE_Element*>(document->BASENode()) : nullptr;
    return base != nullptr ? base->TargetName() : QString();
}

QString TA_Element::GetAttrib_TARGET() const {
    return Trimmed(*this, HtmlAttribute::TARGET);
}
QString TA_Element::GetAttrib_TYPE() const {
    return Trimmed(*this, HtmlAttribute::TYPE);
}
// Unlike its neighbours it decodes character references and does not trim, just as
// SearchAnchorNodeByName reads the name: a&amp;b gives a&b.
QString TA_Element::GetAttrib_NAME() const {
    QString value;
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::NAME, QString(), value));
    return DecodeCharacterReferences(value);
}
QString TA_Element::GetAttrib_HREFLANG() const {
    return Trimmed(*this, HtmlAttribute::HREFLANG);
}
QString TA_Element::GetAttrib_CHARSET() const {
    return Trimmed(*this, HtmlAttribute::CHARSET);
}
QString TA_Element::GetAttrib_ACCESSKEY() const {
    return Trimmed(*this, HtmlAttribute::ACCESSKEY);
}
QString TA_Element::GetAttrib_COORDS() const {
    return Trimmed(*this, HtmlAttribute::COORDS);
}
int32_t TA_Element::GetAttrib_SHAPE() const {
    QString value;
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::SHAPE, u"rect"_s, value));
    return StrToAreaShape(value.trimmed());
}
uint32_t TA_Element::GetAttrib_MEDIA() const {
    return StrToMediaTypes(Trimmed(*this, HtmlAttribute::MEDIA));
}

TLinkActionSink* TA_Element::Sink() const {
    // The link's own document: a frame's page resolves its links against its own address and
    // scrolls itself; it passes the actions up to the top document.
    return dynamic_cast<TLinkActionSink*>(ownerDocument());
}

// Clicks and keys both end here. For a new tab the BASE element's target is left out, as it
// applies to opening in place.
void TA_Element::OpenLink(TLinkOpen aHow) {
    TLinkActionSink* sink = Sink();
    if (Disabled || FHREF.isEmpty() || sink == nullptr)
        return;
    TLinkRequest request;
    request.Href = FHREF;
    request.Target = aHow == TLinkOpen::InPlace ? TargetName() : GetAttrib_TARGET();
    request.ContentType = GetAttrib_TYPE();
    request.ExternalApp = sink->ExternalApplicationFor(LinkScheme(FHREF));
    request.Base = sink->LinkBaseURI();
    const TLinkDecision decision = DecideLinkAction(request, aHow);
    // The test is isNull and not isEmpty because a lone # gives an anchor that is empty but not
    // null, and it still has to reach the sink.
    if (!decision.ScrollTo.isNull())
        sink->ScrollToAnchor(decision.ScrollTo);
    else if (decision.Action.LinkAction != LinkAction::None)
        sink->SetLinkAction(decision.Action);
}

TWalkStep TA_Element::UnFocusControlSingleNode(int32_t aID) {
    if (InternalID != aID)
        SetFocused(false);
    return TWalkStep::Descend;
}

// The qualified call runs the base search without virtual dispatch; a plain call would come back
// here through TA_Element's override and never end. Descend and Skip mean no hit yet, so the name
// is tried next; other results go straight back.
TWalkStep SearchAnchorNodeByName(TElement& aElement, const QString& aAnchor, TNode*& aResult) {
    const TWalkStep step = aElement.TElement::SearchAnchorNodeSingleNode(aAnchor, aResult);
    if (step != TWalkStep::Descend && step != TWalkStep::Skip)
        return step;
    if (aElement.IsIgnored())
        return TWalkStep::Skip;
    QString name;
    static_cast<void>(aElement.getAttributeByTagNumber(HtmlAttribute::NAME, QString(), name));
    // An empty anchor is ruled out first, or it would match an element that has no name.
    if (!aAnchor.isEmpty() && DecodeCharacterReferences(name) == aAnchor) {
        aResult = &aElement;
        return TWalkStep::Finish;
    }
    return step;
}

TWalkStep TA_Element::SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) {
    return SearchAnchorNodeByName(*this, aAnchor, aResult);
}

namespace {

constexpr uint16_t EnterKey = 0x0D;
constexpr uint16_t SpaceKey = 0x20;

} // namespace

void TA_Element::OpenLink() {
    const TLinkActionSink* sink = Sink();
    OpenLink(LinkOpenForKey(sink != nullptr && sink->InsideBrowserTab()));
}

void TA_Element::OnLeftMouseButtonUp(TShiftState aShiftState, TIntPoint /*aViewportPt*/) {
    if (!Clicked())
        return;
    const TLinkActionSink* sink = Sink();
    OpenLink(LinkOpenForClick(sink != nullptr && sink->InsideBrowserTab(),
                              (aShiftState & ShiftStateBit::Ctrl) != 0));
}

// The press calls OnClick and leaves opening to OnKeyUp, so the repeats of a held key do not open
// the link again and again.
void TA_Element::OnKeyDown(uint16_t aCharCode, int32_t /*aRepeatCount*/, TShiftState /*aShiftState*/) {
    if ((aCharCode == EnterKey || aCharCode == SpaceKey) && !Disabled)
        OnClick();
}

void TA_Element::OnKeyUp(uint16_t aCharCode, int32_t /*aRepeatCount*/, TShiftState /*aShiftState*/) {
    if ((aCharCode == EnterKey || aCharCode == SpaceKey) && !Disabled)
        OpenLink();
}
