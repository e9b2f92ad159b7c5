#include "engine/layout/StackingLists.h"

#include <vector>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/layout/LayoutGeneration.h"

namespace {

// How a filed element's content joins its context.
enum class TLayer : uint8_t { Flow, Context, Positioned, Float, InLine };

TLayer LayerOf(const TNodeExt& aNode) {
    const TStyle& style = *aNode.Style();
    if (style.Co_IsStackingContext)
        return TLayer::Context;
    const TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    if (c.position >= 2 && c.position <= 5) // relative, absolute, fixed, sticky
        return TLayer::Positioned;
    if (c.float_ == AlignCode::Left || c.float_ == AlignCode::Right)
        return TLayer::Float;
    return style.FCo_IsInLineBlock ? TLayer::InLine : TLayer::Flow;
}

// One sibling chain being filed: into List, and, for a layer of its own, into Own, which goes to
// Outer when the chain ends.
struct TChain {
    TNode* Next = nullptr;
    TStackingContextNodeList* List = nullptr;
    TLayer Layer = TLayer::Flow;
    std::unique_ptr<TStackingContextNodeList> Own;
    TStackingContextNodeList* Outer = nullptr;
};

} // namespace

void TStackingLists::Build(TNodeExt& aHTML) {
    TLayoutGeneration::Advance();
    FLists.clear();
    auto& root = FLists[&aHTML];
    root = std::make_unique<TStackingContextNodeList>();
    root->InitializeLists();
    // Without recursion: a page's nesting must not become the engine thread's stack depth.
    std::vector<TChain> chains;
    chains.push_back({aHTML.firstChild(), root.get(), TLayer::Context, nullptr, nullptr});
    while (!chains.empty()) {
        TChain& chain = chains.back();
        TNode* node = chain.Next;
        if (node == nullptr) {
            TChain ended = std::move(chain);
            chains.pop_back();
            if (ended.Layer == TLayer::Context)
                ended.List->SortStackingNodes();
            else if (ended.Layer == TLayer::Positioned)
                ended.Outer->ImportPositionedNodes(*ended.Own);
            else if (ended.Layer == TLayer::Float)
                ended.Outer->ImportFloatingNodes(*ended.Own);
            else if (ended.Layer == TLayer::InLine)
                ended.Outer->ImportInLineNodes(*ended.Own);
            continue;
        }
        chain.Next = node->nextSibling();
        auto* ext = AsNodeExt(node);
        if (ext == nullptr || !ext->IsHandledNode() || ext->IsIgnored())
            continue;
        TStackingContextNodeList* list = chain.List;
        list->StackNode(ext);
        const TLayer layer = ext->nodeType() == NodeType::Element ? LayerOf(*ext) : TLayer::Flow;
        TNode* first = ext->HandledChildren() ? node->firstChild() : nullptr;
        if (layer == TLayer::Context) {
            auto& own = FLists[ext];
            own = std::make_unique<TStackingContextNodeList>();
            own->InitializeLists();
            chains.push_back({first, own.get(), TLayer::Context, nullptr, nullptr});
        } else if (first == nullptr) {
            continue;
        } else if (layer == TLayer::Flow) {
            chains.push_back({first, list, TLayer::Flow, nullptr, nullptr});
        } else {
            auto own = std::make_unique<TStackingContextNodeList>();
            own->InitializeLists();
            TStackingContextNodeList* into = own.get();
            chains.push_back({first, into, layer, std::move(own), list});
        }
    }
}

const TStackingContextNodeList* TStackingLists::ListOf(const TNodeExt& aContext) const {
    const auto found = FLists.find(&aContext);
    return found != FLists.end() ? found->second.get() : nullptr;
}
