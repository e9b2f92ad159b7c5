/*
 * Builds a whole page in the constructor and then answers questions about where its boxes ended
 * up. The steps feed one another: the style objects need the parsed document, the pipeline needs
 * both, and the marker images read styles that rule selection has computed. The document, the text
 * flow and the font pass all measure with FFont, so their text widths agree. The reading methods
 * walk the tree afresh on each call and keep nothing, so after Resize they report the new boxes.
 */
#include "BoxDump.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "CSSTestSupport.h"
#include "ElementBoxes.h"
#include "engine/css/DocumentStyle.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/elements/ControlFonts.h"
#include "engine/elements/ElementClasses.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/ListInfo.h"
#include "core/images/ImageResource.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/TextFlow.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/TextNode.h"

namespace {

// The parsed page, measuring the text its elements ask for (an image's alternative text, a
// control's label) in the dump's font, as the program's document does.
class TMeasuringDocument final : public TDocumentProcessor, public TControlHost {
public:
    // Takes a reference to the pointer, not to the measurer, so each call measures with whatever
    // FFont points to at that moment.
    TMeasuringDocument(TFontMeasurer*& aFont) : TDocumentProcessor(ElementClasses()), FFont(aFont) {}
    [[nodiscard]] bool FontMetrics(const TNodeExt& aNode, TControlFontMetrics& aMetrics) const override {
        return MeasureControlFont(aNode, *FFont, aMetrics);
    }
    [[nodiscard]] float TextWidth(const TNodeExt& aNode, const QString& aText) const override {
        return MeasureControlText(aNode, *FFont, aText);
    }

private:
    TFontMeasurer*& FFont;
};

} // namespace

TBoxDump::TBoxDump(const QString& aHtml, float aViewportWidth, float aViewportHeight, float aScrollBarSize,
                   bool aFlowText, TImageLoader* aImages, TFontMeasurer* aFont, float aMediaWidth) {
    // Settled first because the text flow below is given the measurer object itself, not the
    // pointer. The dump does not own aFont, so the caller must keep it alive as long as the dump.
    if (aFont != nullptr)
        FFont = aFont;
    FDocument = std::make_unique<TMeasuringDocument>(FFont);
    if (!FDocument->ParseString(aHtml))
        throw std::runtime_error("the page did not parse");
    // Has to follow the parse, since the parsed page decides whether the document mode is loose.
    FStyleDocument = std::make_unique<TStyleDocument>(TestDocument(FDocument->IsDocModeLoose()),
                                                      QStringLiteral("http://example.org/p.html"));
    FStyleDocument->ImageLoader = aImages;
    (void)FStyleDocument->SetMediaViewport(aMediaWidth > 0 ? aMediaWidth : aViewportWidth, aViewportHeight,
                                           1);
    FStyle = std::make_unique<TDocumentStyle>(*FDocument, *FStyleDocument);
    // The media viewport is set before this, so the sheets are read with the view's size already
    // known.
    FStyle->ReadSheets();
    FPipeline = std::make_unique<TLayoutPipeline>(*FDocument, *FStyle);
    FPipeline->UsedDocument().ViewPortWidth_refr = aViewportWidth;
    FPipeline->UsedDocument().ViewPortHeight_refr = aViewportHeight;
    FPipeline->LayoutContext().VertScrollBarWidth = aScrollBarSize;
    FPipeline->LayoutContext().HorzScrollBarHeight = aScrollBarSize;
    if (aFlowText) {
        FFlow = std::make_unique<TTextFlow>(*FFont, FDocument->IsDocModeStrict());
        FPipeline->SetInlineFlow(FFlow.get());
    }
    FPipeline->SelectRules();
    if (aImages != nullptr)
        RequestMarkerImages(*aImages);
    // With no text flow attached, the font metrics are filled in node by node, before widths are
    // estimated and boxes placed.
    if (!aFlowText)
        MeasureFonts();
    FPipeline->EstimateMinWidths();
    FPipeline->Layout();
}

// Defaulted here and not in the header, where the members' types are only declared: unique_ptr
// needs complete types to delete what it holds.
TBoxDump::~TBoxDump() = default;

void TBoxDump::RequestMarkerImages(TImageLoader& aImages) {
    ForEachShownElement(*FDocument, [&](TElement& aElement) {
        const TStringTypeStyle& image = StyleInfoOf(aElement).Computed.list_style_image;
        // An element without list data, with an image of another value type or with an empty value
        // is passed over and keeps the ImageElement it had.
        if (auto* list = dynamic_cast<TListInfo*>(aElement.NodeInfo.get());
            list != nullptr && image.ValueType == 2 && !image.Value.isEmpty())
            list->ImageElement = aImages.LoadImage(image.Value, false, false);
    });
}

void TBoxDump::MeasureFonts() {
    const bool strict = FDocument->IsDocModeStrict();
    // The test comes before the recursion, so an ignored node, or one that is not a TNodeExt, is
    // skipped together with its whole subtree.
    std::function<void(TNode&)> walk = [&](TNode& aNode) {
        for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
            auto* node = dynamic_cast<TNodeExt*>(child);
            if (node == nullptr || node->IsIgnored())
                continue;
            TLineMetrics::GetTextNodeMetrics(*node, FFonts, *FFont, strict);
            walk(*child);
        }
    };
    walk(*FDocument);
}

void TBoxDump::Resize(float aViewportWidth, float aViewportHeight) {
    FPipeline->UsedDocument().ViewPortWidth_refr = aViewportWidth;
    FPipeline->UsedDocument().ViewPortHeight_refr = aViewportHeight;
    FPipeline->Resize();
}

QStringList TBoxDump::Lines() const {
    QStringList lines;
    ForEachShownElement(*FDocument, [&](TElement& aElement) { lines << ElementBoxLine(aElement); });
    return lines;
}

QStringList TBoxDump::IdLines() const {
    QStringList lines;
    ForEachShownElement(*FDocument, [&](TElement& aElement) {
        if (!aElement.CssId().isEmpty())
            lines << ElementBoxLine(aElement);
    });
    return lines;
}

QStringList TBoxDump::TextLines() const {
    QStringList lines;
    std::function<void(TNode&)> walk = [&](TNode& aNode) {
        for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
            // This walk enters every node, so a text is left out only when the text node itself is
            // ignored.
            if (const auto* text = dynamic_cast<const TTextNode*>(child);
                text != nullptr && !text->IsIgnored()) {
                const TNodeLayout& box = text->LayoutValues();
                lines << u'[' + text->FTextString + QStringLiteral("] ") + LayoutNumber(box.left) + u' ' +
                             LayoutNumber(box.top) + u' ' + LayoutNumber(box.width);
            }
            walk(*child);
        }
    };
    walk(*FDocument);
    return lines;
}

QString TBoxDump::Line(const QString& aId) const {
    QString line;
    // The walk goes on after a match, so of several shown elements with the same id the last one
    // gives the line, while ById returns the first.
    ForEachShownElement(*FDocument, [&](TElement& aElement) {
        if (aElement.CssId() == aId)
            line = ElementBoxLine(aElement);
    });
    return line;
}

// Searches the whole tree, hidden elements included, so it can find an element for which Line is
// empty. It throws when there is none, so the reference is always valid.
TElement& TBoxDump::ById(const QString& aId) const {
    TElement* found = nullptr;
    std::function<void(TNode&)> walk = [&](TNode& aNode) {
        for (TNode* child = aNode.firstChild(); child != nullptr && found == nullptr;
             child = child->nextSibling()) {
            if (auto* element = dynamic_cast<TElement*>(child); element != nullptr && element->CssId() == aId)
                found = element;
            // After a match this call does nothing, as the loop tests found before its first step;
            // the same test then ends the loops of the outer levels.
            walk(*child);
        }
    };
    walk(*FDocument);
    if (found == nullptr)
        throw std::runtime_error("no element with id " + aId.toStdString());
    return *found;
}
