#pragma once

class TFixedWidthBlocks;
class TNode;

// Sets a sibling chain and its subtrees back to what a first layout finds, before they are laid
// out again in other room (a resize, a relayout of an origin's content, a table that measures its
// cells again). Beyond the nodes' own boxes this gives tables and their cells back the sizes their
// style asks for: the last run left a table its height and each cell its column's width and its
// row's height in pixels, and boxes measured at those would keep their old size whatever the new
// room. The content of the blocks aKept holds keeps its boxes. Engine thread.
void ResetForRelayout(TNode* aFirst, const TFixedWidthBlocks* aKept = nullptr);
