/*
 * Builds a form page from a snippet of body markup by parsing, styling and laying it out, then
 * reads the result back as short strings that tests compare. Lay makes the document, the style
 * objects and the pipeline in that order, each built on the ones before, and the other methods
 * work on what it left, so a test calls Lay first. ReLay and ImagesArrived run parts of the work
 * again on the same pipeline.
 */
#include "ControlPageFixture.h"

#include <functional>
#include <stdexcept>

#include "CSSTestSupport.h"
#include "core/FormDataSetList.h"
#include "engine/css/DocumentStyle.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/elements/ElementClasses.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/LineMetrics.h"

TControlPageDocument::TControlPageDocument() : TDocumentProcessor(ElementClasses()) {}

float TControlPageDocument::TextWidth(const TNodeExt&, const QString& aText) const {
    // The size counts UTF-16 units: "abc" is 24 wide, and a character stored as a surrogate pair
    // counts as 16.
    return static_cast<float>(aText.size() * 8);
}

void TControlPageDocument::RedrawControl(TControlElement&) {
    ++Redraws;
}

bool TControlPageDocument::ClipboardText(QString& aText) {
    // Written before the check, so an empty clipboard also empties the caller's string and returns
    // false.
    aText = Clipboard;
    return !Clipboard.isEmpty();
}

void TControlPageDocument::ShowDropDown(TSELECT_Element& aSelect, uint32_t aDocID) {
    // The part before the "@" is the element's InternalID number, not its id attribute: InternalID
    // 12 in document 7 gives "12@7".
    DropDowns << QString::number(aSelect.InternalID) + u'@' + QString::number(aDocID);
}

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members own, and deleting them needs the full types.
ControlPageFixture::ControlPageFixture() = default;
ControlPageFixture::~ControlPageFixture() = default;

void ControlPageFixture::Lay(const QString& aBody) {
    // A second Lay in one test replaces the document, so the pipeline and the style that refer to
    // the old one go first, the pipeline before the style it was built on.
    FPipeline.reset();
    FStyle.reset();
    Document = std::make_unique<TControlPageDocument>();
    if (!Document->ParseString(QStringLiteral("<body style='margin:0'>") + aBody + QStringLiteral("</body>")))
        throw std::runtime_error("the page did not parse");
    // The mode is known only after the parse, so the style document cannot be made earlier.
    FStyleDocument = std::make_unique<TStyleDocument>(TestDocument(Document->IsDocModeLoose()),
                                                      QStringLiteral("http://example.org/form.html"));
    FStyleDocument->ImageLoader = Images;
    FStyle = std::make_unique<TDocumentStyle>(*Document, *FStyleDocument);
    FStyle->ReadSheets();
    FPipeline = std::make_unique<TLayoutPipeline>(*Document, *FStyle);
    FPipeline->UsedDocument().ViewPortWidth_refr = 800;
    FPipeline->UsedDocument().ViewPortHeight_refr = 600;
    FPipeline->SelectRules();
    MeasureAndLayOut();
}

void ControlPageFixture::ReLay() {
    FPipeline->SelectRulesReRun(true);
    MeasureAndLayOut();
}

bool ControlPageFixture::ImagesArrived() {
    const TImageRelayout relayout = FPipeline->PrepareImageRelayout();
    // Layout runs here only for this answer, and before ImagesProcessed. The return value is
    // wider: anything but Repaint counts as laid out again.
    if (relayout == TImageRelayout::Layout)
        FPipeline->Layout();
    const bool again = relayout != TImageRelayout::Repaint;
    FPipeline->ImagesProcessed();
    return again;
}

void ControlPageFixture::MeasureAndLayOut() {
    const bool strict = Document->IsDocModeStrict();
    // A std::function, since the lambda calls itself by name. An ignored node is skipped together
    // with its whole subtree.
    std::function<void(TNode&)> measure = [&](TNode& aNode) {
        for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
            if (auto* node = dynamic_cast<TNodeExt*>(child); node != nullptr && !node->IsIgnored()) {
                TLineMetrics::GetTextNodeMetrics(*node, FFonts, FFont, strict);
                measure(*child);
            }
        }
    };
    measure(*Document);
    FPipeline->EstimateMinWidths();
    FPipeline->Layout();
}

TElement& ControlPageFixture::ById(const QString& aId) const {
    TElement* found = nullptr;
    WalkChain(static_cast<TNode*>(Document.get()), [&](TNode* aNode) {
        auto* element = dynamic_cast<TElement*>(aNode);
        if (element != nullptr && element->CssId() == aId) {
            // Finish ends the walk at the first match, so of two elements with the same id the
            // later one is not reached.
            found = element;
            return TWalkStep::Finish;
        }
        return TWalkStep::Descend;
    });
    if (found == nullptr)
        throw std::runtime_error("no element with id " + aId.toStdString());
    return *found;
}

QString ControlPageFixture::Box(const QString& aId) const {
    const TElement& element = ById(aId);
    if (element.IsIgnored())
        return QStringLiteral("hidden");
    const TNodeLayout& box = element.LayoutValues();
    const TUsedStyleRecord& u = StyleInfoOf(element).Used;
    const auto number = [](float aValue) { return QString::number(static_cast<double>(aValue)); };
    // The layout record holds the margin box, so the margins are taken off to get the border box.
    // With side margins of 3, a left of 14 and a width of 50 read as 17 and 44.
    return number(box.FinalCoords.left_double + u.margin_left.Value) + u' ' +
           number(box.FinalCoords.top_double + u.margin_top.Value) + u' ' +
           number(box.width - u.margin_left.Value - u.margin_right.Value) + u' ' +
           number(box.height - u.margin_top.Value - u.margin_bottom.Value);
}

QString ControlPageFixture::Selected(const QString& aId) const {
    QStringList labels;
    WalkChain(ById(aId).firstChild(), [&](TNode* aNode) {
        if (auto* option = dynamic_cast<TOPTION_Element*>(aNode); option != nullptr && option->FSelected)
            labels << option->TextString();
        return TWalkStep::Descend;
    });
    return labels.join(u',');
}

QString ControlPageFixture::FormData() const {
    TFormDataSetList list;
    int32_t button = -1;
    Document->CollectFormDataSet(list, button);
    QStringList pairs;
    // Names and values are joined as they are, without escaping, so a value containing "&" or "="
    // looks like further pairs.
    for (int32_t i = 0; i < list.Count(); ++i)
        pairs << list.Items[static_cast<std::size_t>(i)]->Name() + u'=' +
                     list.Items[static_cast<std::size_t>(i)]->Value();
    return pairs.join(u'&');
}
