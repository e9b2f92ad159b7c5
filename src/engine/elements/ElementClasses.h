#pragma once

#include <cstdint>

#include "engine/css/ValueCodes.h"
#include "engine/elements/BreakElements.h"
#include "engine/elements/ElementClass.h"
#include "engine/elements/FieldsetElements.h"
#include "engine/elements/FormElements.h"
#include "engine/elements/FrameElements.h"
#include "engine/elements/PluginElements.h"
#include "engine/elements/HeadElements.h"
#include "engine/elements/ImageElements.h"
#include "engine/elements/InputElement.h"
#include "engine/elements/LinkElement.h"
#include "engine/elements/ListElements.h"
#include "engine/elements/SelectElements.h"
#include "engine/elements/TextAreaElement.h"

// The element classes whose user-agent rules are those of their tag alone: X(tag, base).
// clang-format off
#define CORVALUNE_PLAIN_ELEMENT_CLASSES(X) \
    X(ABBR, TElement) X(ACRONYM, TElement) X(ADDRESS, TElement) \
    X(BDO, TElement) X(BIG, TElement) \
    X(CENTER, TElement) \
    X(CITE, TElement) X(CODE, TElement) \
    X(DD, TElement) X(DEL, TElement) X(DFN, TElement) \
    X(DT, TElement) \
    X(INS, TElement) X(KBD, TElement) \
    X(NOBR, TElement) \
    X(NOFRAMES, TElement) X(NOSCRIPT, TElement) \
    X(SAMP, TElement) \
    X(SMALL, TElement) X(SPAN, TElement) \
    X(SUB, TElement) X(SUP, TElement) \
    X(TITLE, TElement) X(TT, TElement) \
    X(VAR, TElement)
// clang-format on

#define CORVALUNE_PLAIN_ELEMENT_CLASS(Name, Base)                                                            \
    class T##Name##_Element final : public TElementOf<T##Name##_Element, HtmlTag::Name, Base> {              \
    public:                                                                                                  \
        using TElementOf::TElementOf;                                                                        \
    };
CORVALUNE_PLAIN_ELEMENT_CLASSES(CORVALUNE_PLAIN_ELEMENT_CLASS)
#undef CORVALUNE_PLAIN_ELEMENT_CLASS

// Bold, italic, struck-out and underlined text (STRONG, EM and STRIKE as B, I and S): their tag's
// rules, and in the RTF export their formatting word before their content and its closing word
// after it.
template <class TSelf, int32_t Tag> class TRTFFormatElement : public TElementOf<TSelf, Tag> {
public:
    using TElementOf<TSelf, Tag>::TElementOf;
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;
};
#define CORVALUNE_RTF_FORMAT_CLASS(Name)                                                                     \
    class T##Name##_Element final : public TRTFFormatElement<T##Name##_Element, HtmlTag::Name> {             \
    public:                                                                                                  \
        using TRTFFormatElement::TRTFFormatElement;                                                          \
    };
CORVALUNE_RTF_FORMAT_CLASS(B)
CORVALUNE_RTF_FORMAT_CLASS(I)
CORVALUNE_RTF_FORMAT_CLASS(S)
CORVALUNE_RTF_FORMAT_CLASS(U)
CORVALUNE_RTF_FORMAT_CLASS(STRONG)
CORVALUNE_RTF_FORMAT_CLASS(EM)
CORVALUNE_RTF_FORMAT_CLASS(STRIKE)
#undef CORVALUNE_RTF_FORMAT_CLASS

// A quotation: besides its direction it registers the quote marks generated before and after
// every Q, which the cascade then finds for each of them.
class TQ_Element final : public TElementOf<TQ_Element, HtmlTag::Q> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
};

// A quotation block: in a loose-mode document it registers the rule that takes the top margin of
// one that is the first child of a cell or of the body.
class TBLOCKQUOTE_Element final : public TElementOf<TBLOCKQUOTE_Element, HtmlTag::BLOCKQUOTE> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
};

// A paragraph: its "align" as text alignment, and in loose mode the margins it loses as the first
// or last child of a cell.
class TP_Element final : public TElementOf<TP_Element, HtmlTag::P> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    // Its text is a paragraph of its own.
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;
};

// The headings: their "align" as text alignment, and in loose mode the top margin they lose as the
// first child of a cell or of the body.
template <class TSelf, int32_t Tag> class THeadingElement : public TElementOf<TSelf, Tag> {
public:
    using TElementOf<TSelf, Tag>::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    // A paragraph of its own, in bold.
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;
};
#define CORVALUNE_HEADING_CLASS(Name)                                                                        \
    class T##Name##_Element final : public THeadingElement<T##Name##_Element, HtmlTag::Name> {               \
    public:                                                                                                  \
        using THeadingElement::THeadingElement;                                                              \
    };
CORVALUNE_HEADING_CLASS(H1)
CORVALUNE_HEADING_CLASS(H2)
CORVALUNE_HEADING_CLASS(H3)
CORVALUNE_HEADING_CLASS(H4)
CORVALUNE_HEADING_CLASS(H5)
CORVALUNE_HEADING_CLASS(H6)
#undef CORVALUNE_HEADING_CLASS

// A block of columns, laid out as one block; it keeps the column count of its "cols".
class TMULTICOL_Element final : public TElementOf<TMULTICOL_Element, HtmlTag::MULTICOL> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    [[nodiscard]] int32_t GetAttrib_WIDTH() const;
    [[nodiscard]] int32_t GetAttrib_GUTTER() const;

    int32_t cols = 0;
};

// A font change: its "size", "color" and "face" as the font size, colour and family of its
// content.
class TFONT_Element final : public TElementOf<TFONT_Element, HtmlTag::FONT> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    // In loose mode the decorations of an enclosing link or box take the font's colour.
    [[nodiscard]] bool UpdateTextDecorationColor() override;
    // The font, colour and size words of its attributes, then its content; no closing words.
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;
    // The RTF words of a face, colour and size: the face's and the colour's entries in the tables
    // (none when missing), an absolute size in half points. Empty values write nothing.
    [[nodiscard]] static QString RTFWords(const TRTFConversionInfo& aInfo, const QString& aFace,
                                          int32_t aColor, const QString& aSize);
};

// The page's base font: its "size", "color" and "face" become rules that select BASEFONT
// elements only, and it is hidden, so it changes nothing else. It is empty and never a table
// part.
class TBASEFONT_Element final : public TElementOf<TBASEFONT_Element, HtmlTag::BASEFONT> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool EmptyNode() const override { return true; }
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
};

// A marquee shown still: a clipped one-line inline block. Everything inside it keeps to one line
// (its children carry the marquee flag); the scrolling attributes are read, never acted on.
class TMARQUEE_Element final : public TElementOf<TMARQUEE_Element, HtmlTag::MARQUEE> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] bool IsInlineBlockElement() const override { return true; }
    void SetParents(TNodeExt* DestNode) override;
    // left 1, right 2, else 0.
    [[nodiscard]] int32_t GetAttrib_DIRECTION() const;
    // scroll 1, slide 2, alternate 3, else 0.
    [[nodiscard]] int32_t GetAttrib_BEHAVIOR() const;
    [[nodiscard]] int32_t GetAttrib_SCROLLDELAY() const;
    [[nodiscard]] int32_t GetAttrib_SCROLLAMOUNT() const;
    // 2147483647 for "infinite".
    [[nodiscard]] int32_t GetAttrib_LOOP() const;
};

// The horizontal rule: an empty block whose sunken line is made of grey borders, flat with
// "noshade" or "color", sized by "size" and "width" and placed by "align". It lays out no content,
// its width includes its borders, and the table displays make it a plain block.
class THR_Element final : public TElementOf<THR_Element, HtmlTag::HR> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] bool IsExtendedWidth() const override { return true; }
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    [[nodiscard]] bool GetAttrib_NOSHADE() const;
};

// The display of a box that is never a table part: table displays give a block, inline-table an
// inline-block, anything else but a list item and none an in-line box.
[[nodiscard]] uint8_t RuleDisplay(uint8_t aDisplay);

#include "engine/elements/TableElements.h"

// The root of layout. Its user-agent rule keeps it a static, unfloated block in the body text
// colour whatever author rules say; its "version" and "xmlns" are read as given.
class THTML_Element final : public TElementOf<THTML_Element, HtmlTag::HTML, TDocRoot_Element> {
public:
    using TElementOf::TElementOf;
    [[nodiscard]] QString GetAttrib_VERSION() const;
    [[nodiscard]] QString GetAttrib_XMLNS() const;
};

// The body: an 8px margin unless "leftmargin"/"marginwidth" or "topmargin"/"marginheight" say
// otherwise, its text and background colours from "text" and "bgcolor", and the link colours of
// "link", "alink" and "vlink" (ColorCode::NoColor where the page gives none: the document's own
// colours apply then).
class TBODY_Element final : public TElementOf<TBODY_Element, HtmlTag::BODY, TDocRoot_Element> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;

    int32_t link = ColorCode::NoColor;
    int32_t ActiveLink = ColorCode::NoColor;
    int32_t VisitedLink = ColorCode::NoColor;
};

// The generic block: its "align" as text alignment.
class TDIV_Element final : public TElementOf<TDIV_Element, HtmlTag::DIV> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    // Its content as a paragraph of its own, centred or right-aligned by "align"; a mail's
    // signature block (id "MsgSig") is left out unless the document is the signature itself.
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;
    // "plaintext" 1 (also when missing), "html" 2, anything else 0.
    [[nodiscard]] int32_t GetAttrib_DATAFORMATAS() const;
    [[nodiscard]] QString GetAttrib_DATASRC() const;
    [[nodiscard]] QString GetAttrib_DATAFLD() const;
};

// The element classes of a document's parser.
[[nodiscard]] const TElementFactory& ElementClasses();
