#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "FakeFont.h"
#include "engine/layout/TextInfoList.h"

class TDocumentProcessor;
class TDocumentStyle;
class TElement;
class TImageLoader;
class TLayoutPipeline;
class TStyleDocument;
class TTextFlow;

// A small page laid out end to end with the fake font: parsed by the real parser, its sheets read,
// its styles selected and computed, laid out by the pipeline in a viewport of the given size. Its
// dump is one line per laid-out element in document order, "tag#id x y width height", the border
// box in CSS pixels relative to the viewport, the tag lower-case and "#id" only when the element
// has one; HEAD and hidden subtrees are left out. Numbers print without trailing zeros. Boxes with
// overflow scroll or auto lose aScrollBarSize to each bar they show. With aFlowText the text is
// laid out in lines by the text flow, as a document does; aImages answers the page's images; aFont
// measures the text instead of the fake font, and also, as the program's document does, the texts
// that size an element (an image's alternative text, a control's label). Media queries see a view aMediaWidth
// wide (0: the viewport's width), as a view's scroll bar is part of its width for them.
class TBoxDump {
public:
    explicit TBoxDump(const QString& aHtml, float aViewportWidth = 800, float aViewportHeight = 600,
                      float aScrollBarSize = 0, bool aFlowText = false, TImageLoader* aImages = nullptr,
                      TFontMeasurer* aFont = nullptr, float aMediaWidth = 0);
    ~TBoxDump();
    TBoxDump(const TBoxDump&) = delete;
    TBoxDump& operator=(const TBoxDump&) = delete;

    [[nodiscard]] QStringList Lines() const;
    // The line of the element with id aId; empty when it is not laid out.
    [[nodiscard]] QString Line(const QString& aId) const;
    // The lines of the elements with an id, in document order.
    [[nodiscard]] QStringList IdLines() const;
    // The pieces of text runs in document order as lines break them: "[text] left top width".
    [[nodiscard]] QStringList TextLines() const;
    [[nodiscard]] TElement& ById(const QString& aId) const;
    // Lays out again at another viewport size, as a window resize does.
    void Resize(float aViewportWidth, float aViewportHeight);
    [[nodiscard]] TLayoutPipeline& Pipeline() { return *FPipeline; }
    [[nodiscard]] TDocumentProcessor& Document() { return *FDocument; }

private:
    // The list-style images, asked for as the program's document asks for them after a style pass.
    void RequestMarkerImages(TImageLoader& aImages);
    void MeasureFonts();

    std::unique_ptr<TDocumentProcessor> FDocument;
    std::unique_ptr<TStyleDocument> FStyleDocument;
    std::unique_ptr<TDocumentStyle> FStyle;
    std::unique_ptr<TLayoutPipeline> FPipeline;
    TTextInfoList FFonts;
    TFakeFont FFakeFont;
    TFontMeasurer* FFont = &FFakeFont;
    std::unique_ptr<TTextFlow> FFlow;
};
