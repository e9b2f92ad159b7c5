#pragma once

#include <cstdint>

#include "engine/dom/HtmlTagNames.h"

// Value records and codes shared by the node classes and the steps that walk them.

// Node type codes: the W3C numbering, with the engine's own kinds above 12 (11 is not used).
namespace NodeType {
constexpr uint8_t Plain = 0;
constexpr uint8_t Element = 1;
constexpr uint8_t Attribute = 2;
constexpr uint8_t Text = 3;
constexpr uint8_t CDATASection = 4;
constexpr uint8_t EntityReference = 5;
constexpr uint8_t Entity = 6;
constexpr uint8_t ProcessingInstruction = 7;
constexpr uint8_t Comment = 8;
constexpr uint8_t Document = 9;
constexpr uint8_t DocumentType = 10;
constexpr uint8_t Notation = 12;
constexpr uint8_t ElementType = 13;
constexpr uint8_t AttList = 14;
constexpr uint8_t ConditionalSection = 15;
} // namespace NodeType

// The counters of the inspector's statistics page; the caller starts with all of them at zero.
struct TStatisticsRecord {
    int32_t NumberOfNodes = 0;
#define CORVALUNE_STATISTICS_TAG_FIELD(Tag) int32_t NumberOf_##Tag##_TAG = 0;
    CORVALUNE_HTML_TAGS(CORVALUNE_STATISTICS_TAG_FIELD)
#undef CORVALUNE_STATISTICS_TAG_FIELD
    int32_t NumberOf_AUTO_TAG = 0;
    int32_t NumberOf_UNKNOWN_TAG = 0;
    int32_t NumberOf_TextNode = 0;
    int32_t NumberOf_ElementNode = 0;
    int32_t NumberOf_EntityReferenceNode = 0;
    int32_t NumberOf_CDataNode = 0;
    int32_t NumberOf_ProcInstructionNode = 0;
    int32_t NumberOf_CommentNode = 0;
    int32_t NumberOf_DocumentNode = 0;
    int32_t NumberOf_Attribute = 0;
    int32_t NumberOf_Ignore = 0;
    int32_t NumberOf_BlockNode = 0;
    int32_t NumberOf_Table = 0;
    int32_t NumberOf_TableCell = 0;
    int32_t NumberOf_InLineBlock = 0;
    int32_t NumberOf_InLineModifier = 0;
    int32_t NumberOf_CoordSystemOrigin = 0;
    int32_t NumberOf_INLINENODE = 0;
    int32_t NumberOf_TABLECAPTION = 0;
    int32_t NumberOf_TABLEROW = 0;
    int32_t NumberOf_TABLEROWGROUP = 0;
    int32_t NumberOf_TABLEHEADERGROUP = 0;
    int32_t NumberOf_TABLEFOOTERGROUP = 0;
    int32_t NumberOf_TABLECOLUMNGROUP = 0;
    int32_t NumberOf_TABLESECTION = 0;
    int32_t NumberOf_TABLECOLUMN = 0;
    int32_t NumberOf_TABLEFIXEDLAYOUT = 0;
    int32_t NumberOf_INLINETABLE = 0;
    int32_t NumberOf_TABLEELEMENT = 0;
    int32_t NumberOf_LISTITEM = 0;
    int32_t NumberOf_VOIDINLINE = 0;
    int32_t NumberOf_COLLAPSETHROUGH = 0;
    int32_t NumberOf_FLOATS = 0;
    int32_t NumberOf_POSITIONED = 0;
    int32_t NumberOf_NotRecalculated = 0;
};

// A point and a rectangle of layout values (CSS pixels, single precision).
struct TSinglePoint {
    float X = 0;
    float Y = 0;
};

struct TSingleRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
};

// Device-pixel point and inclusive rectangle (Right = Left + width - 1).
struct TIntPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

struct TIntRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

struct TSingleSize {
    float cx = 0;
    float cy = 0;
};

// The node a search for a point on a line looks for.
struct TSearchNodeExtParams {
    int32_t InternalID = -1;
    int32_t LineID = -2;
    float Left = 0;
};

// Printing's search for where a page ends (device pixels).
struct TSearchPageBreakParams {
    int32_t PageTop = 0;
    int32_t PageBottom = 0;
    int32_t PageBreak = 0;
};

// Shift, Alt, Ctrl and mouse-button states of a keyboard or mouse event.
namespace ShiftStateBit {
constexpr uint32_t Shift = 1u << 0;
constexpr uint32_t Alt = 1u << 1;
constexpr uint32_t Ctrl = 1u << 2;
constexpr uint32_t Left = 1u << 3;
constexpr uint32_t Right = 1u << 4;
constexpr uint32_t Middle = 1u << 5;
} // namespace ShiftStateBit
using TShiftState = uint32_t;

// The parameter records of the layout, selection, printing and export steps belong to those steps;
// the node classes only pass them along.
struct TSetSelectionParams;
struct TBlockNodeMetricsParams;
struct TFloatingNodeMetricsParams;
struct TBlockMetricsParams;
struct TRTFConversionInfo;
struct TFontDim;
class TStackingContextNodeList;
class TPrevNodeSet;
class TTextInfo;
