#pragma once

class TElement;

// The flexible box layout of one container, run after its children were laid out once as blocks
// of their own (each item is a coordinate origin, at its content's width along a row): it breaks
// the items into lines, grows or shrinks them to fill each line within their minimum and maximum
// sizes, lays an item whose width changed out again, and places the items by the container's
// justify-content, align-items, align-self, align-content, order and gaps. The container's own
// height then follows from the placed items as for any origin. Engine thread.
class TFlexLayout {
public:
    class TServices {
    public:
        virtual ~TServices() = default;
        // Lays an item out again at a content width; its box becomes its new margin box.
        virtual void RelayoutFlexItem(TElement& aItem, float aContentWidth) = 0;
    };

    explicit TFlexLayout(TServices& aServices) : FServices(aServices) {}

    // aMeasuring: the container measures its content's width (it shrinks to fit), so the items keep
    // their hypothetical sizes side by side.
    void Arrange(TElement& aContainer, bool aMeasuring) const;
    // The height of the arranged items' lines: what an auto height takes, as the items need not
    // end in tree order.
    [[nodiscard]] static float ContentHeight(const TElement& aContainer);

private:
    TServices& FServices;
};
