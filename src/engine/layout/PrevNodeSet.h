#pragma once

#include <cstdint>

class TNodeExt;

// The state of the line a block is filling: where the next in-line box goes, which nodes are on
// the line, and which floats and cleared nodes decide where the next line starts. Every node
// reference is borrowed: the set never owns or frees a node.
class TPrevNodeSet {
public:
    TPrevNodeSet() { Initialize(); }

    void Initialize();
    // Closes the current line: the lowest node of the line becomes the previous one, the line's
    // float the previous float.
    void AddNewLine();
    // Every field but x.
    void CopyFrom(const TPrevNodeSet& aSource);
    // Keeps the node with the lowest bottom of the newest line.
    void SetPrevSameLineID(TNodeExt* aNode);
    // Keeps the first node in normal flow of the newest line.
    void SetFirstSameLineID(TNodeExt* aNode);
    void SetPrevFirstSameLineID(TNodeExt* aNode);
    void IncLineID(int32_t aNextLineID);

    float x = 0;
    int32_t LineID = 0;
    TNodeExt* PrevInLine = nullptr;
    TNodeExt* PrevBlock = nullptr;
    TNodeExt* PrevSameLineID = nullptr;
    TNodeExt* PrevSameLineIDMaxBottom = nullptr;
    TNodeExt* FirstSameLineID = nullptr;
    TNodeExt* PrevFloat = nullptr;
    TNodeExt* SameLineFloat = nullptr;
    TNodeExt* ClearedNode = nullptr;
    TNodeExt* ParentClearedNode = nullptr;
    bool ClearedByBR = false;
    bool FirstLine = true;
    bool FirstInlinePos = true;
    bool HasPreviousNBSP = false;
    bool ForcedClearAll = false;
};
