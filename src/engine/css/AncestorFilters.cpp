#include "engine/css/AncestorFilters.h"

#include "engine/dom/Node.h"
#include "engine/parser/Element.h"

const TAncestorFilter& TAncestorFilters::Above(const TNode& aNode) {
    if (FReleases != TNode::Releases()) {
        FReleases = TNode::Releases();
        FLevels.clear();
    }
    FChain.clear();
    for (const TNode* node = aNode.parentNode(); node != nullptr && node->nodeType() != NodeType::Document;
         node = node->parentNode())
        if (node->nodeType() == NodeType::Element)
            FChain.push_back(static_cast<const TElement*>(node));
    // The levels kept are those of the chain's top that are still the same elements.
    std::size_t same = 0;
    while (same < FLevels.size() && same < FChain.size() &&
           FLevels[same].Element == FChain[FChain.size() - 1 - same])
        ++same;
    FLevels.resize(same, TLevel {nullptr, {}});
    for (std::size_t level = same; level < FChain.size(); ++level) {
        const TElement* element = FChain[FChain.size() - 1 - level];
        TLevel next {element, FLevels.empty() ? TAncestorFilter() : FLevels.back().Filter};
        next.Filter.AddElement(*element, FLoose);
        FLevels.push_back(next);
    }
    return FLevels.empty() ? FNone : FLevels.back().Filter;
}
