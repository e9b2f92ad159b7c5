#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "engine/elements/ElementClass.h"

class TImageFrame;
class TImageResource;

// The used size of a replaced element that shows an image: with the image decoded, the automatic
// sizes from its size (one from the other by its aspect ratio), else from the alternative text's
// line; then the minimum and maximum sizes.
void SetReplacedUsedSize(TElement& aElement, const TImageResource* aImage, const QString& aAlt);

// Whether the layout has seen a replaced element's image with its pixels, and what the image's
// arrival asks of the document.
class TImageArrival {
public:
    // After a style pass: the layout sizes the element from what is there now.
    void Seen(const TImageResource* aImage) { FSeen = Has(aImage); }
    // An image that arrived since the last layout asks for a new layout when it sizes the element
    // (an automatic width or height), otherwise for a repaint.
    void AskForWork(const TNodeExt& aElement, const TImageResource* aImage, bool& aNeedsReprocessing,
                    bool& aNeedsRefresh) const;
    // The document laid out or repainted for what arrived.
    void Processed(TNodeExt& aElement, const TImageResource* aImage);

private:
    [[nodiscard]] static bool Has(const TImageResource* aImage);

    bool FSeen = false;
};

// The replaced in-line image. Its presentational attributes become user-agent rules; its image is
// asked for through the document as soon as its attributes are read, and is shared with every
// other user of the address. Until the image arrives it keeps the size its rules give or that of
// its alternative text.
class TIMG_Element final : public TElementOf<TIMG_Element, HtmlTag::IMG> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    // Always an atomic box: never an in-line modifier, a table or a table part.
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    // Its box, then the current frame of its image stretched over the content box, or its
    // alternative text while there is no image.
    bool Draw(TBoxPaint& aPaint) override;
    [[nodiscard]] bool IsReplacedNode() const override { return true; }
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool EmptyNode() const override { return true; }
    // Automatic sizes from the image: both from its size, one from the other by its aspect ratio;
    // without an image from the alternative text; then the minimum and maximum sizes.
    void SetUsedIntrinsicSize() override;
    TWalkStep ReadExtraAttributesSingleNode() override;
    // An image that arrived since the last layout asks for a new layout when the element's size
    // follows from it, otherwise for a repaint.
    TWalkStep SetReprocessChildrenSingleNode(bool& aNeedsReprocessing, bool& aNeedsRefresh) override;
    TWalkStep SetImgResourcesProcessedSingleNode() override;

    TWalkStep SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) override;
    [[nodiscard]] const QString& alt() const { return FAlt; }
    // The shared image; nullptr while none was asked for or the request was refused.
    [[nodiscard]] TImageResource* ImageElement() const { return FImage; }
    [[nodiscard]] TImageResource* OwnImage() const override { return FImage; }
    // The image is decoded and has a size.
    [[nodiscard]] bool HasImage() const override;
    // The intrinsic size in pixels; 0 without an image.
    [[nodiscard]] int32_t ImageWidth() const;
    [[nodiscard]] int32_t ImageHeight() const;
    // The frame to paint at aNowMs of the steady clock; nullptr without an image.
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t aNowMs) const;

    [[nodiscard]] QString GetAttrib_SRC() const;
    [[nodiscard]] QString GetAttrib_USEMAP() const;
    [[nodiscard]] QString GetAttrib_LONGDESC() const;
    [[nodiscard]] QString GetAttrib_NAME() const;
    [[nodiscard]] bool GetAttrib_ISMAP() const;

private:
    void RequestImage(TUserAgentRules& aRules);

    QString FAlt;
    TImageResource* FImage = nullptr;
    TImageArrival FArrival;
};

// A block of structure; its areas are read but never evaluated.
class TMAP_Element final : public TElementOf<TMAP_Element, HtmlTag::MAP> {
public:
    using TElementOf::TElementOf;
    TWalkStep SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) override;
    [[nodiscard]] QString GetAttrib_NAME() const;
};

// An area of an image map: never shown and never hit.
class TAREA_Element final : public TElementOf<TAREA_Element, HtmlTag::AREA, TControlElement> {
public:
    using TElementOf::TElementOf;
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    [[nodiscard]] QString GetAttrib_ALT() const;
    [[nodiscard]] QString GetAttrib_TARGET() const;
    [[nodiscard]] QString GetAttrib_ACCESSKEY() const;
    [[nodiscard]] QString GetAttrib_COORDS() const;
    [[nodiscard]] QString GetAttrib_HREF() const;
    [[nodiscard]] bool GetAttrib_NOHREF() const;
    // default 1, rect 2, circle 3, poly 4; "default" when absent.
    [[nodiscard]] int32_t GetAttrib_SHAPE() const;
};

// The display of elements that are never laid out as tables: table displays count as block, and
// an in-line table as an in-line block.
[[nodiscard]] uint8_t NonTableDisplay(uint8_t aDisplay);
