#pragma once

#include <cstdint>

#include <QString>

#include "core/EngineMessagePacking.h"
#include "core/FastStringList.h"
#include "engine/css/ValuePrinters.h"
#include "engine/elements/ElementClass.h"
#include "engine/elements/LinkElement.h"
#include "engine/elements/SubDocumentHost.h"

// The grid of a frame set: its "cols" and "rows" as given, and the sizes computed from them for
// the room it has. Sizes stay percentages of that room or become pixels; a bare number counts as
// pixels, as the pages that write cols="100,200" mean.
class TImageResource;

class TFRAMESET_Element final : public TElementOf<TFRAMESET_Element, HtmlTag::FRAMESET, TFrameView> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;

    // The computed entries of aSpecified for aAvailable CSS pixels, into aCalc (same length).
    static void CalculateGridSizes(const TDoubleTypeStyleArray& aSpecified, TDoubleTypeStyleArray& aCalc,
                                   float aAvailable);
    // Both directions for the room given.
    void CalculateGrid(float aAvailWidth, float aAvailHeight);
    [[nodiscard]] int32_t ColCount() const;
    [[nodiscard]] int32_t RowCount() const;
    // The cell of frame aIndex (row aIndex / ColCount, column aIndex % ColCount); false without one.
    [[nodiscard]] bool GetFrameSize(int32_t aIndex, TDoubleTypeStyle& aWidth,
                                    TDoubleTypeStyle& aHeight) const;
    [[nodiscard]] bool GetFramePosition(int32_t aIndex, float& aLeft, float& aTop, float aAvailHeight,
                                        float aAvailWidth) const;
    // The next frame index; frames and nested frame sets take one each in document order.
    int32_t TakeFrameIndex() { return FLastIdx++; }
    // The grid for the room this frame set has now: its used size, else what its parent offers.
    void CalculateGridForOwnBox();
    [[nodiscard]] float RoomWidth() const { return FRoomWidth; }
    [[nodiscard]] float RoomHeight() const { return FRoomHeight; }

    TDoubleTypeStyleArray FCols;
    TDoubleTypeStyleArray FRows;
    TDoubleTypeStyleArray FCalcCols;
    TDoubleTypeStyleArray FCalcRows;

private:
    int32_t FLastIdx = 0;
    float FRoomWidth = 0;
    float FRoomHeight = 0;
};

// What the hosts of a sub-document share, out of line (FrameElements.cpp).
namespace FrameHost {
// The size publication walk: a live sub-document learns the host's size; children are walked
// only where they are laid out.
[[nodiscard]] TWalkStep PublishSize(TElement& aElement, TSubDocumentHost& aHost);
// The host's box, then the finished sub-document's bitmap copied into its content box, cut to the
// host's clip. An in-line fragment or a table box shows no content.
void Draw(TElement& aElement, TSubDocumentHost& aHost, TBoxPaint& aPaint);
// The inspector's line of the sub-document: its id, its state and its address; empty without one.
[[nodiscard]] QString SubDocumentText(const TSubDocumentHost& aHost);
// scrolling and name, read at each rule selection; the name is registered and the source loaded
// once, at the first.
void ReadFrameAttributes(TSubDocumentHost& aHost, QString& aTargetName, uint8_t& aScrolling,
                         bool& aSourceRead);
} // namespace FrameHost

// FRAME, IFRAME and OBJECT as element classes hosting a sub-document: the document walks reach
// it, and anchors find the host by its name.
template <class TSelf, int32_t Tag, class TBase>
class THostElementOf : public TElementOf<TSelf, Tag, TBase>, public TSubDocumentHost {
public:
    using TElementOf<TSelf, Tag, TBase>::TElementOf;
    [[nodiscard]] bool HasSubDocument() const override { return HasLiveSubDocument(); }
    [[nodiscard]] int32_t SubDocID() const override { return LiveSubDocID(); }
    TWalkStep SendSubDocChangedSizeSingleNode() override { return FrameHost::PublishSize(*this, *this); }
    TWalkStep SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) override {
        return SearchAnchorNodeByName(*this, aAnchor, aResult);
    }
    [[nodiscard]] TElement& HostElement() override { return *this; }
    [[nodiscard]] const TElement& HostElement() const override { return *this; }
};

// FRAME and IFRAME: the sub-document of "src", named by "name" for the links that target it, with
// the viewport overflow of its "scrolling" for a page that sets none.
template <class TSelf, int32_t Tag, class TBase>
class TFrameElementOf : public THostElementOf<TSelf, Tag, TBase> {
public:
    using THostElementOf<TSelf, Tag, TBase>::THostElementOf;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override {
        TElementOf<TSelf, Tag, TBase>::GetAllPropertiesAsText(NamesSL, PropertiesSL);
        NamesSL.Add(QStringLiteral("Scrolling"));
        PropertiesSL.Add(FrameScrollingToStr(FScrolling));
        NamesSL.Add(QStringLiteral("SubDocument"));
        PropertiesSL.Add(FrameHost::SubDocumentText(*this));
    }
    void ReloadSubDocument(int32_t aDocID) override { TSubDocumentHost::ReloadSubDocument(aDocID); }
    // Its box, then the finished sub-document's bitmap in its content box.
    bool Draw(TBoxPaint& aPaint) override {
        FrameHost::Draw(*this, *this, aPaint);
        return true;
    }
    [[nodiscard]] uint8_t HostScrolling() const override { return FScrolling; }
    [[nodiscard]] QString HostTargetName() const override { return FTargetName; }

protected:
    void ReadFrameAttributes() {
        FrameHost::ReadFrameAttributes(*this, FTargetName, FScrolling, FSourceRead);
    }

private:
    QString FTargetName;
    uint8_t FScrolling = 1;
    bool FSourceRead = false;
};

// One cell of a frame set.
class TFRAME_Element final : public TFrameElementOf<TFRAME_Element, HtmlTag::FRAME, TFrameView> {
public:
    using TFrameElementOf::TFrameElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool EmptyNode() const override { return true; }
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;

    [[nodiscard]] QString GetAttrib_SRC() const;
    [[nodiscard]] QString GetAttrib_NAME() const;
    [[nodiscard]] bool GetAttrib_NORESIZE() const;
    [[nodiscard]] QString GetAttrib_LONGDESC() const;
};

// A frame in the flow: a replaced box like an image, showing the sub-document of its "src", or its
// children while it has none.
class TIFRAME_Element final : public TFrameElementOf<TIFRAME_Element, HtmlTag::IFRAME, TElement> {
public:
    using TFrameElementOf::TFrameElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] bool IsReplacedNode() const override { return true; }
    [[nodiscard]] bool HandledChildren() const override { return !HasLiveSubDocument(); }
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;

    [[nodiscard]] QString GetAttrib_SRC() const;
    [[nodiscard]] QString GetAttrib_NAME() const;
};

// An object: an image when its "data" is one, a sub-document when it is a page, else its own
// children (its fallback content). Plug-ins and ActiveX controls are never started.
class TOBJECT_Element final : public THostElementOf<TOBJECT_Element, HtmlTag::OBJECT, TControlElement> {
public:
    using THostElementOf::THostElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    [[nodiscard]] bool HasImage() const;
    [[nodiscard]] bool IsReplacedNode() const override { return HasImage() || HasLiveSubDocument(); }
    // Fallback content takes part while neither an image with contents nor a live sub-document is
    // shown; it comes back when the sub-document fails.
    [[nodiscard]] bool HandledChildren() const override { return !HasImage() && !HasLiveSubDocument(); }
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    void ReloadSubDocument(int32_t aDocID) override;
    // Its box, then its image or its finished sub-document in its content box.
    bool Draw(TBoxPaint& aPaint) override;
    // While it shows an image, its automatic sizes come from the image as an IMG's do, and an
    // image that arrived since the last layout asks for a new one when the size follows it.
    void SetUsedIntrinsicSize() override;
    TWalkStep ReadExtraAttributesSingleNode() override;
    TWalkStep SetReprocessChildrenSingleNode(bool& aNeedsReprocessing, bool& aNeedsRefresh) override;
    TWalkStep SetImgResourcesProcessedSingleNode() override;

    [[nodiscard]] bool IsObjectHost() const override { return true; }

    // What "data" and "type" ask for: an image, a page, or nothing (fallback content).
    enum class TContent : uint8_t { Nothing, Image, Document };
    [[nodiscard]] static TContent ContentOf(const QString& aData, const QString& aType);
    [[nodiscard]] TImageResource* ImageElement() const { return FImage; }
    [[nodiscard]] TImageResource* OwnImage() const override { return FImage; }

    [[nodiscard]] QString GetAttrib_DATA() const;
    [[nodiscard]] QString GetAttrib_TYPE() const;
    [[nodiscard]] QString GetAttrib_CLASSID() const;
    [[nodiscard]] QString GetAttrib_CODEBASE() const;
    [[nodiscard]] bool GetAttrib_DECLARE() const;
    [[nodiscard]] QString GetAttrib_NAME() const;

private:
    void LoadObjectContent(TUserAgentRules& aRules);

    TImageResource* FImage = nullptr;
    bool FContentRead = false;
    // The layout has sized the element from its image.
    bool FImageProcessed = false;
};
