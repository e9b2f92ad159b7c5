#pragma once

#include <type_traits>

#include "engine/dom/NodeExt.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/TreeWalk.h"

// WalkChain over the layout-capable nodes only: aVisit(TNodeExt*) answers a TWalkStep for aFirst,
// its subtree and its following siblings in pre-order; any other node is passed over together with
// its subtree. Works on const nodes too.
template <typename TExt, typename TVisit> void WalkLayoutChain(TExt* aFirst, TVisit&& aVisit) {
    static_assert(std::is_same_v<std::remove_const_t<TExt>, TNodeExt>);
    using TBase = std::conditional_t<std::is_const_v<TExt>, const TNode, TNode>;
    static_cast<void>(WalkChain(static_cast<TBase*>(aFirst), [&aVisit](TBase* aNode) {
        TExt* node = AsNodeExt(aNode);
        return node == nullptr ? TWalkStep::Skip : aVisit(node);
    }));
}
