#pragma once

class TElement;

// The lines of a block whose text is justified: every line but the last, and but one a forced
// break ends, is stretched to its room by widening its spaces alike; its runs keep the widening
// (TTextNode::FWordSpacing) for painting.
class TJustifiedLines {
public:
    static void Justify(TElement& aBlock);
};
