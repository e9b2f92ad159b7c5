#pragma once

#include <cstdint>
#include <vector>

class TDocumentProcessor;
class TElement;
class TNode;
class TNodeStyleCalculator;

// Makes every table part sit in a whole table: a cell outside a row gets a row, a row outside a
// table a table, content inside a table or a row a cell, and an empty table or row a row or a
// cell. The boxes are DIV elements of the document with a style of their own whose display is
// set here; their rules are never selected. Runs after rule selection on the specified display.
class TAnonymousTableBoxes {
public:
    TAnonymousTableBoxes(TDocumentProcessor& aDocument, const TNodeStyleCalculator& aCalculator)
        : FDocument(aDocument), FCalculator(aCalculator) {}

    // Walks aFirst, its subtree and its following siblings.
    void Create(TNode* aFirst);
    // The boxes made, in the order they were made.
    [[nodiscard]] const std::vector<TElement*>& Made() const { return FMade; }

private:
    // The box with which the walk goes on in aElement's place.
    [[nodiscard]] TNode* Visit(TElement& aElement);
    [[nodiscard]] TElement* MakeBox(uint8_t aDisplay);
    [[nodiscard]] TElement* InsertBefore(TElement* aBox, TNode& aRef);
    [[nodiscard]] TElement* Append(TElement* aBox, TNode& aParent);
    // Moves aFirst, then each following sibling while aTakes(sibling), to the end of aInto.
    template <class TTakes> void MoveRun(TNode& aFirst, TElement& aInto, TTakes&& aTakes);
    void MoveCells(TNode& aFirst, TElement& aRow);
    void MoveUpToCell(TNode& aFirst, TElement& aCell);
    [[nodiscard]] TNode* WrapInAnonymousTableAndRow(TElement& aCell);
    [[nodiscard]] TNode* WrapInAnonymousRow(TElement& aCell);
    [[nodiscard]] TNode* WrapInAnonymousTable(TElement& aElement);
    [[nodiscard]] TNode* WrapInAnonymousCellAndRow(TElement& aElement);
    [[nodiscard]] TNode* WrapInAnonymousCell(TElement& aElement);
    void AppendAnonymousRow(TElement& aTable);
    void AppendAnonymousCell(TElement& aRow);
    [[nodiscard]] static TElement* FindPreviousRow(const TNode& aNode);

    TDocumentProcessor& FDocument;
    const TNodeStyleCalculator& FCalculator;
    std::vector<TElement*> FMade;
};
