/*
 * Gives each HTML tag its default user-agent rule and its element class, both looked up by tag
 * number. A static table maps a tag to a rule type, a function that writes the declarations and an
 * optional condition. SelectTagRules, which TElementOf calls from ReadAttributes, reads that table
 * for one element and has the document's TUserAgentRules find or make the rule. The factory turns
 * a tag number into the matching element object. Table and factory are built once and hold no
 * document data; what depends on the document reaches the declaration functions as an argument.
 */
#include "engine/elements/ElementClasses.h"

#include <array>

#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/HtmlAttributeNames.h"

namespace {

using TProps = TCSSStylePropertiesManager;

// The default rule of a tag: its fixed rule type, its declarations (false when the document cannot
// give them, such as a missing monospace font), and the condition under which an element selects
// it; the selector status goes on the tag's selector.
struct TTagRule {
    // Independent of the default rule: FONT and IMG, for example, read "dir" but have no rule in
    // the table.
    bool ReadsDir = false;
    // The key the rule is kept under in a document, so two tags must not share a number, nor take
    // one listed in ControlRuleType. It stays 0 for a tag without a rule.
    int32_t Type = 0;
    // Null means the tag has no default rule. The function runs when the rule is made, not for
    // each element, so it must not depend on a particular element.
    bool (*Declare)(TProps&, const TUserAgentRules&) = nullptr;
    // Asked for each element, before the rule is looked up; null means the rule applies
    // unconditionally.
    bool (*When)(const TElement&) = nullptr;
    // Used only when PresentAttribute is null, since an attribute rule is built without it.
    uint32_t Status = 0;
    // The rule's selector tests this attribute's presence.
    const char* PresentAttribute = nullptr;
};

constexpr uint32_t AnyLinkStatus = SelectorFlag::SEL_PSEUDO | SelectorFlag::SEL_ANYLINK;

// The last argument of the Add calls marks the declaration as important; false leaves page styles
// free to override it.
template <uint8_t Display> bool DisplayOnly(TProps& p, const TUserAgentRules&) {
    p.AddDisplay(Display, false);
    return true;
}
bool DisplayNoneImportant(TProps& p, const TUserAgentRules&) {
    p.AddDisplay(18, true);
    return true;
}
bool BlockItalic(TProps& p, const TUserAgentRules&) {
    p.AddDisplay(1, false);
    p.AddFontStyle(2, false);
    return true;
}
bool Italic(TProps& p, const TUserAgentRules&) {
    p.AddFontStyle(2, false);
    return true;
}
bool Bolder(TProps& p, const TUserAgentRules&) {
    p.AddFontWeight(3, false);
    return true;
}
template <uint8_t Decoration> bool Decorated(TProps& p, const TUserAgentRules&) {
    p.AddTextDecoration(Decoration, false);
    return true;
}
template <uint8_t Size> bool FontStep(TProps& p, const TUserAgentRules&) {
    p.AddFontSize(0, Size, false);
    return true;
}
template <uint8_t Align> bool SubOrSuper(TProps& p, const TUserAgentRules&) {
    p.AddFontSize(0, FontSizeCode::Smaller, false);
    // Line height is inherited, so it is set back to normal here; otherwise the smaller text would
    // keep the line height of its surroundings.
    p.AddLineHeight(0, UnitCode::Normal, false);
    p.AddVerticalAlign(0, Align, false);
    return true;
}
bool DottedUnder(TProps& p, const TUserAgentRules&) {
    p.AddBorderStyleBottom(2, false);
    p.AddBorderBottomWidth(1, UnitCode::Px, false);
    return true;
}
bool Monospace(TProps& p, const TUserAgentRules& r) {
    const int32_t family = r.MonospaceFamily();
    // Family 0 means the document has no monospace font. Returning false makes SelectTagRules drop
    // the rule, so the element keeps its inherited font.
    if (family == 0)
        return false;
    p.AddFontFamily(family, false);
    return true;
}
// A preformatted block: monospace when the document has such a font, 1em above and below, and
// white space kept.
bool Preformatted(TProps& p, const TUserAgentRules& r) {
    p.AddDisplay(1, false);
    // Unlike in Monospace, a missing font only leaves out the family; the display, margins and
    // white space still apply, and the rule is made either way.
    if (const int32_t family = r.MonospaceFamily(); family != 0)
        p.AddFontFamily(family, false);
    p.AddMarginBottom(1, UnitCode::Em, false);
    p.AddMarginTop(1, UnitCode::Em, false);
    p.AddWhiteSpace(2, false);
    return true;
}

bool Listing(TProps& p, const TUserAgentRules& r) {
    // The result can be ignored because Preformatted always returns true.
    Preformatted(p, r);
    p.AddFontSize(0, FontSizeCode::Medium, false);
    return true;
}

bool QuoteBlock(TProps& p, const TUserAgentRules&) {
    p.AddDisplay(1, false);
    p.AddMarginBottom(1, UnitCode::Em, false);
    p.AddMarginLeft(40, UnitCode::Px, false);
    p.AddMarginRight(40, UnitCode::Px, false);
    p.AddMarginTop(1, UnitCode::Em, false);
    return true;
}
// BODY: a block with an 8px margin that no author rule can float.
bool Body(TProps& p, const TUserAgentRules&) {
    p.AddDisplay(1, false);
    p.AddFloat(4, true);
    // Not important, unlike the float, so a page can change the margin.
    p.AddMargin(8, UnitCode::Px, false);
    return true;
}
// HTML: the root box stays a static, unfloated block.
bool Root(TProps& p, const TUserAgentRules&) {
    p.AddColor(ColorCode::BodyColor, false);
    p.AddDisplay(1, true);
    p.AddFloat(4, true);
    p.AddPosition(1, true);
    return true;
}
bool Paragraph(TProps& p, const TUserAgentRules&) {
    // The em margins follow the paragraph's own font size: 1em is 16px at a 16px font and 20px at
    // a 20px one.
    p.AddDisplay(1, false);
    p.AddMarginBottom(1, UnitCode::Em, false);
    p.AddMarginTop(1, UnitCode::Em, false);
    return true;
}
bool CenterBlock(TProps& p, const TUserAgentRules&) {
    p.AddDisplay(1, false);
    p.AddTextAlign(AlignCode::InternalCenter, false);
    return true;
}
bool Caption(TProps& p, const TUserAgentRules&) {
    p.AddDisplay(11, false);
    p.AddTextAlign(AlignCode::Center, false);
    return true;
}
bool TableDefault(TProps& p, const TUserAgentRules&) {
    p.AddBorderCollpase(2, false);
    p.AddBorderSpacing(2, 2, UnitCode::Px, UnitCode::Px, false);
    p.AddDisplay(16, false);
    return true;
}
bool HeaderCell(TProps& p, const TUserAgentRules&) {
    p.AddDisplay(10, false);
    p.AddFontWeight(2, false);
    return true;
}
bool Definition(TProps& p, const TUserAgentRules&) {
    p.AddDisplay(1, false);
    p.AddMarginLeft(40, UnitCode::Px, false);
    return true;
}
bool NoWrap(TProps& p, const TUserAgentRules&) {
    p.AddWhiteSpace(3, false);
    return true;
}
// Reaches only A elements that pass HasHref, so a plain anchor keeps the colour and decoration of
// ordinary text.
bool Link(TProps& p, const TUserAgentRules&) {
    p.AddColor(ColorCode::Link, false);
    p.AddTextDecoration(1, false);
    return true;
}
// Heading is a zero-based index into both arrays, 0 for H1 up to 5 for H6, and must stay in that
// range.
template <int32_t Heading> bool HeadingDecl(TProps& p, const TUserAgentRules&) {
    // Font size and the equal top and bottom margins, in em, of H1 .. H6.
    constexpr float sizes[] = {2.0F, 1.5F, 7.0F / 6, 1.0F, 5.0F / 6, 2.0F / 3};
    constexpr float margins[] = {2.0F / 3, 5.0F / 6, 1.0F, 4.0F / 3, 5.0F / 3, 7.0F / 3};
    p.AddDisplay(1, false);
    p.AddFontSize(sizes[Heading], UnitCode::Em, false);
    p.AddFontWeight(2, false);
    // The margin's em is the heading's own size, not the parent's. For H2 in a 16px parent the
    // font is 1.5 * 16 = 24px and each margin 5/6 * 24 = 20px.
    p.AddMarginBottom(margins[Heading], UnitCode::Em, false);
    p.AddMarginTop(margins[Heading], UnitCode::Em, false);
    return true;
}

bool HasHref(const TElement& aElement) {
    QString href;
    // An href that is empty or only white space does not make a link.
    return aElement.getAttributeByTagNumber(HtmlAttribute::HREF, QString(), href) &&
           !href.trimmed().isEmpty();
}
bool HasTitle(const TElement& aElement) {
    // Presence alone counts here, whatever the title's text, in step with the presence test in the
    // rule's selector.
    return aElement.AttributeExistsByTagNumber(HtmlAttribute::TITLE);
}

using namespace HtmlTag;

// The tag-class table: for each tag, whether it reads "dir" and its default rule.
const std::array<TTagRule, Count + 1>& TagRules() {
    // Built on the first call and shared from then on. Tag numbers start at 1 and index the array
    // directly, so it has Count + 1 entries and entry 0 stays empty.
    static const auto table = [] {
        std::array<TTagRule, Count + 1> t {};
        const auto rule = [&t](int32_t aTag, int32_t aType,
                               bool (*aDeclare)(TProps&, const TUserAgentRules&)) {
            // Sets only the type and the declarations. The "dir" flag, condition, status and
            // attribute are set separately, so the order of these steps does not matter.
            t[static_cast<std::size_t>(aTag)].Type = aType;
            t[static_cast<std::size_t>(aTag)].Declare = aDeclare;
        };
        for (const int32_t tag :
             {A,       ABBR,  ACRONYM, ADDRESS,  AREA,     B,      BDO,   BIG, BLOCKQUOTE, BODY,    CAPTION,
              CENTER,  CITE,  CODE,    COL,      COLGROUP, DD,     DEL,   DFN, DIR,        DIV,     DL,
              DT,      EM,    EMBED,   FONT,     H1,       H2,     H3,    H4,  H5,         H6,      HEAD,
              HR,      HTML,  I,       IMG,      INS,      KBD,    LABEL, LI,  LINK,       LISTING, MAP,
              MARQUEE, MENU,  META,    NOFRAMES, NOSCRIPT, OBJECT, OL,    P,   PLAINTEXT,  PRE,     Q,
              S,       SAMP,  SMALL,   SPAN,     STRIKE,   STRONG, STYLE, SUB, SUP,        TABLE,   TBODY,
              TD,      TFOOT, TH,      THEAD,    TITLE,    TR,     TT,    U,   UL,         VAR,     XMP})
            t[static_cast<std::size_t>(tag)].ReadsDir = true;
        rule(A, 16, Link);
        // The condition keeps the rule from anchors without a target, while the status goes on the
        // selector of the rule itself.
        t[A].When = HasHref;
        t[A].Status = AnyLinkStatus;
        rule(ABBR, 17, DottedUnder);
        rule(ACRONYM, 18, DottedUnder);
        // The dotted underline hints at a title, so both tags need one: HasTitle checks the
        // element, and PresentAttribute puts the same test into the selector.
        for (const int32_t tag : {ABBR, ACRONYM}) {
            t[static_cast<std::size_t>(tag)].When = HasTitle;
            t[static_cast<std::size_t>(tag)].PresentAttribute = "title";
        }
        rule(ADDRESS, 19, BlockItalic);
        rule(AREA, 20, DisplayOnly<18>);
        rule(BASE, 21, DisplayOnly<18>);
        rule(BASEFONT, 22, DisplayOnly<18>);
        rule(BIG, 23, FontStep<FontSizeCode::Larger>);
        rule(BLOCKQUOTE, 24, QuoteBlock);
        rule(BODY, 25, Body);
        rule(B, 28, Bolder);
        rule(CAPTION, 29, Caption);
        rule(CENTER, 30, CenterBlock);
        rule(CITE, 31, Italic);
        rule(CODE, 32, Monospace);
        rule(COL, 33, DisplayOnly<9>);
        rule(COLGROUP, 34, DisplayOnly<8>);
        rule(DD, 35, Definition);
        rule(DEL, 36, Decorated<4>);
        rule(DFN, 37, Italic);
        rule(DIR, 38, DisplayOnly<1>);
        rule(DIV, 39, DisplayOnly<1>);
        rule(DL, 40, DisplayOnly<1>);
        rule(DT, 41, DisplayOnly<1>);
        rule(EM, 42, Italic);
        rule(FIELDSET, 43, DisplayOnly<1>);
        rule(FRAMESET, 46, DisplayOnly<1>);
        rule(FRAME, 47, DisplayOnly<1>);
        rule(H1, 48, HeadingDecl<0>);
        rule(H2, 49, HeadingDecl<1>);
        rule(H3, 50, HeadingDecl<2>);
        rule(H4, 51, HeadingDecl<3>);
        rule(H5, 52, HeadingDecl<4>);
        rule(H6, 53, HeadingDecl<5>);
        rule(HEAD, 54, DisplayOnly<18>);
        rule(HTML, 56, Root);
        // INS and U share one decoration, and DEL, S and STRIKE another, yet each tag has its own
        // type because its rule's selector names the tag.
        rule(INS, 68, Decorated<1>);
        rule(I, 70, Italic);
        rule(KBD, 71, Monospace);
        rule(LEGEND, 72, DisplayOnly<1>);
        rule(LISTING, 73, Listing);
        rule(LI, 74, DisplayOnly<3>);
        rule(LINK, 76, DisplayOnly<18>);
        rule(MAP, 77, DisplayOnly<1>);
        rule(MENU, 79, DisplayOnly<1>);
        rule(META, 80, DisplayOnly<18>);
        rule(MULTICOL, 81, DisplayOnly<1>);
        rule(NOBR, 82, NoWrap);
        // The one rule here that hides its element with an important declaration, so an ordinary
        // page rule cannot bring the content back.
        rule(NOFRAMES, 84, DisplayNoneImportant);
        rule(OL, 86, DisplayOnly<1>);
        rule(OPTGROUP, 87, DisplayOnly<1>);
        rule(OPTION, 88, DisplayOnly<1>);
        rule(PARAM, 89, DisplayOnly<18>);
        rule(PLAINTEXT, 90, Preformatted);
        rule(PRE, 91, Preformatted);
        rule(P, 92, Paragraph);
        rule(SAMP, 95, Monospace);
        rule(SCRIPT, 96, DisplayOnly<18>);
        rule(SMALL, 100, FontStep<FontSizeCode::Smaller>);
        rule(STRIKE, 101, Decorated<4>);
        rule(STRONG, 102, Bolder);
        rule(STYLE, 103, DisplayOnly<18>);
        rule(SUB, 104, SubOrSuper<AlignCode::Sub>);
        rule(SUP, 105, SubOrSuper<AlignCode::Super>);
        rule(S, 106, Decorated<4>);
        rule(TABLE, 107, TableDefault);
        rule(TBODY, 109, DisplayOnly<4>);
        rule(TD, 110, DisplayOnly<10>);
        rule(TFOOT, 113, DisplayOnly<6>);
        rule(TH, 114, HeaderCell);
        rule(THEAD, 115, DisplayOnly<5>);
        rule(TITLE, 116, DisplayOnly<18>);
        rule(TR, 117, DisplayOnly<7>);
        rule(TT, 118, Monospace);
        rule(UL, 119, DisplayOnly<1>);
        rule(U, 120, Decorated<1>);
        rule(VAR, 121, Italic);
        rule(XMP, 122, Preformatted);
        return t;
    }();
    return table;
}

class TElementClassFactory final : public TElementFactory {
public:
    [[nodiscard]] std::unique_ptr<TElement> CreateElement(TNode* aOwnerDocument, int32_t aTagNumber,
                                                          const QString& aName) const override {
        switch (aTagNumber) {
// Expands to one case per entry of the tag list, so a tag added to that list also needs a class
// named T, the tag, then _Element, or this does not compile.
#define CORVALUNE_ELEMENT_CASE(Name)                                                                         \
    case HtmlTag::Name:                                                                                      \
        return std::make_unique<T##Name##_Element>(aOwnerDocument, aName);
            CORVALUNE_HTML_TAGS(CORVALUNE_ELEMENT_CASE)
#undef CORVALUNE_ELEMENT_CASE
        default:
            // A number outside the tag list still yields an element, a plain TElement that keeps
            // its name and number.
            return std::make_unique<TElement>(aOwnerDocument, aName, aTagNumber);
        }
    }
};

} // namespace

void SelectTagRules(TElement& aElement, TUserAgentRules& aRules) {
    const int32_t tag = aElement.TagNumber();
    // The factory can create elements with numbers outside the list; this check keeps them from
    // indexing past the table.
    if (tag < 1 || tag > Count)
        return;
    const TTagRule& entry = TagRules()[static_cast<std::size_t>(tag)];
    // Comes before the early return below, so "dir" is honoured even when the tag has no default
    // rule or its condition fails.
    if (entry.ReadsDir)
        aRules.SelectDir(aElement);
    if (entry.Declare == nullptr || (entry.When != nullptr && !entry.When(aElement)))
        return;
    // The lambda is the recipe for a rule the document does not have yet. Elements of the same tag
    // share the result, which is why the element's own condition is checked above and not inside.
    aRules.Select(aElement, aRules.TypeRule(entry.Type, [&]() -> std::unique_ptr<TCSSRule> {
        std::unique_ptr<TCSSRule> rule =
            entry.PresentAttribute != nullptr
                ? TUserAgentRules::AttributeRule(tag, QLatin1String(entry.PresentAttribute), QString(), 1)
                : TUserAgentRules::TagRule(tag, entry.Status);
        // A refusal discards the rule just created, so no empty rule is handed over for the type.
        if (!entry.Declare(rule->Properties, aRules))
            return nullptr;
        return rule;
    }));
}

const TElementFactory& ElementClasses() {
    // The factory has no fields, so one shared instance serves all callers, and the returned
    // reference stays valid until the program ends.
    static const TElementClassFactory factory;
    return factory;
}
