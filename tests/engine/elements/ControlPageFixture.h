#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "FakeFont.h"
#include "engine/elements/ControlElement.h"
#include "engine/elements/SelectElements.h"
#include "engine/layout/ScrollBarInfo.h"
#include "engine/layout/TextInfoList.h"
#include "engine/parser/DocumentProcessor.h"

class TDocumentStyle;
class TImageLoader;
class TLayoutPipeline;
class TStyleDocument;

// A document that offers its controls what the engine's document does, in a form tests read:
// text 8 pixels a character, a clipboard, and the redraws, selections and drop-downs asked for.
class TControlPageDocument final : public TDocumentProcessor,
                                   public TControlHost,
                                   public TDropDownHost,
                                   public TScrollingDocument {
public:
    TControlPageDocument();

    [[nodiscard]] float TextWidth(const TNodeExt& aNode, const QString& aText) const override;
    void RedrawControl(TControlElement& aControl) override;
    [[nodiscard]] bool HasSelectedNodes() const override { return SelectedNodes; }
    void SetHasSelectedNodes(bool aValue) override { SelectedNodes = aValue; }
    [[nodiscard]] bool ClipboardText(QString& aText) override;
    void SetClipboardText(const QString& aText) override { Clipboard = aText; }
    [[nodiscard]] uint32_t DropDownDocID() const override { return 7; }
    void ShowDropDown(TSELECT_Element& aSelect, uint32_t aDocID) override;
    // One device pixel a CSS pixel, scroll bars 16 wide.
    [[nodiscard]] float PPIRatio() const override { return 1; }
    [[nodiscard]] TIntPoint DeviceScrollBarSize() const override { return {16, 16}; }
    void ScrollChildren(TElement&) override {}
    void RedrawNode(const TNodeExt&) override { ++Redraws; }

    int Redraws = 0;
    bool SelectedNodes = false;
    QString Clipboard;
    // The drop-downs asked for: "select-id@doc-id".
    QStringList DropDowns;
};

// A small form page laid out end to end with the fake font (every glyph 8 px, line 18 px, x 6 px)
// in an 800 by 600 viewport.
class ControlPageFixture : public ::testing::Test {
protected:
    ControlPageFixture();
    ~ControlPageFixture() override;

    void Lay(const QString& aBody);
    // Selects the rules again and lays out anew, as a late style sheet makes the document do.
    void ReLay();
    // What the document does when images arrived: true when it laid out again.
    bool ImagesArrived();
    [[nodiscard]] TElement& ById(const QString& aId) const;
    template <class T> [[nodiscard]] T& As(const QString& aId) const { return dynamic_cast<T&>(ById(aId)); }
    // "x y width height" of the border box, CSS pixels.
    [[nodiscard]] QString Box(const QString& aId) const;
    // The labels of the selected options of the SELECT with id aId, "," between them.
    [[nodiscard]] QString Selected(const QString& aId) const;
    // The form data set every control of the page adds, "name=value" with "&" between them.
    [[nodiscard]] QString FormData() const;

    std::unique_ptr<TControlPageDocument> Document;
    // Answers the page's images when set before Lay.
    TImageLoader* Images = nullptr;

protected:
    [[nodiscard]] TLayoutPipeline& Pipeline() const { return *FPipeline; }

private:
    void MeasureAndLayOut();

    std::unique_ptr<TStyleDocument> FStyleDocument;
    std::unique_ptr<TDocumentStyle> FStyle;
    std::unique_ptr<TLayoutPipeline> FPipeline;
    TTextInfoList FFonts;
    TFakeFont FFont;
};
