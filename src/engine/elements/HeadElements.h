#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "engine/css/ValueCodes.h"
#include "engine/elements/ElementClass.h"

class TURI;

// A META refresh content: a number of seconds ("+", "-", "." and digits), optionally followed by
// ";" and an address, written as it is or after "url=". False, with the outputs untouched, for
// anything else.
[[nodiscard]] bool ParseRefreshContent(const QString& aContent, float& aDelay, QString& aURI);
// A META content type: the type, and the parameters after the first ";" (both needed then).
[[nodiscard]] bool ParseContentTypeContent(const QString& aContent, QString& aType, QString& aParams);

// The metadata of a page: character set and refresh instruction. Never shown.
class TMETA_Element final : public TElementOf<TMETA_Element, HtmlTag::META> {
public:
    using TElementOf::TElementOf;
    // Table displays count as block, as for AREA.
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    [[nodiscard]] QString GetAttrib_HTTPEQUIV() const;
    [[nodiscard]] QString GetAttrib_CHARSET() const;
    // Character references decoded, trimmed.
    [[nodiscard]] QString GetAttrib_NAME() const;
    [[nodiscard]] QString GetAttrib_CONTENT() const;
    [[nodiscard]] QString GetAttrib_SCHEME() const;
    [[nodiscard]] bool HasRefreshInfo() const;
    [[nodiscard]] bool HasContentTypeInfo() const;
    [[nodiscard]] bool GetRefreshInfo(float& aDelay, QString& aURI) const;
    [[nodiscard]] bool GetContentTypeInfo(QString& aType, QString& aParams) const;
    // The code page its content type or charset names; 0xFFFF for none.
    [[nodiscard]] int32_t CodePage() const;
};

// A linked resource: a style sheet (read by the document's style pass), a feed or an icon.
class TLINK_Element final : public TElementOf<TLINK_Element, HtmlTag::LINK> {
public:
    using TElementOf::TElementOf;
    // Table displays count as block, as for AREA.
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;

    [[nodiscard]] QString href() const;
    [[nodiscard]] QString ContentType() const;
    [[nodiscard]] TLinkType rel() const;
    [[nodiscard]] TLinkType rev() const;
    [[nodiscard]] uint32_t media() const;
    // An alternate link to a feed.
    [[nodiscard]] bool IsFeed() const;
    // An icon link: its address and its lower-cased sizes.
    [[nodiscard]] bool GetFavIconURI(QString& aURI, QString& aSizes) const;
    // Only an icon without sizes or of 16 by 16.
    [[nodiscard]] bool GetFavIconURI(QString& aURI) const;
    // A touch icon or an image_src link.
    [[nodiscard]] bool GetAppleIconURI(QString& aURI, QString& aSizes) const;
    // A feed link appends its title (its address without one) and its address resolved against
    // aBase.
    void GetFeedInfo(QStringList& aTitles, QStringList& aURIs, const TURI* aBase) const;
};

// The head: answers for its LINK children.
class THEAD_Element final : public TElementOf<THEAD_Element, HtmlTag::HEAD> {
public:
    using TElementOf::TElementOf;
    [[nodiscard]] bool HasFeedLinks() const;
    // The feeds of its LINK children, in child order.
    void GetFeedInfo(QStringList& aTitles, QStringList& aURIs, const TURI* aBase) const;
    // The first META child with a refresh instruction that reads.
    [[nodiscard]] bool SearchForMetaRefresh(float& aDelay, QString& aURI) const;
    // The icons of its LINK children, then their touch icons, in child order; true when any.
    [[nodiscard]] bool GetFavIconURI(QStringList& aURIs, QStringList& aSizes) const;
    [[nodiscard]] QString GetAttrib_PROFILE() const;
};

// The base address and default link target of a document.
class TBASE_Element final : public TElementOf<TBASE_Element, HtmlTag::BASE> {
public:
    using TElementOf::TElementOf;
    // Table displays count as block, as for AREA.
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    // The trimmed href, empty without one.
    [[nodiscard]] QString href() const;
    [[nodiscard]] QString TargetName() const;
};

// A style sheet in the page; the document's style pass reads its text. Never shown.
class TSTYLE_Element final : public TElementOf<TSTYLE_Element, HtmlTag::STYLE> {
public:
    using TElementOf::TElementOf;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] uint32_t media() const;
    // The trimmed type attribute.
    [[nodiscard]] QString StyleType() const;
    // No type, or text/css in any case.
    [[nodiscard]] bool MustImportStyle() const;
};

// A script: never run, so its content never shows; its attributes serve the DOM.
class TSCRIPT_Element final : public TElementOf<TSCRIPT_Element, HtmlTag::SCRIPT> {
public:
    using TElementOf::TElementOf;
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool GetAttrib_DEFER() const;
    [[nodiscard]] QString GetAttrib_CHARSET() const;
    [[nodiscard]] QString GetAttrib_TYPE() const;
    [[nodiscard]] QString GetAttrib_SRC() const;
    [[nodiscard]] QString GetAttrib_EVENT() const;
    [[nodiscard]] QString GetAttrib_FOR() const;
    // Character references decoded.
    [[nodiscard]] QString GetAttrib_LANGUAGE() const;
};
