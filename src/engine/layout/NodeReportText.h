#pragma once

#include <QString>

#include "engine/dom/NodeRecords.h"

class TFastStringList;
class TNodeExt;

// What the DOM inspector and the page statistics show of a node's layout state: the one-line
// summary of the node tree, its attributes, and its share of the document's counters. The node
// details are the node's own GetAllPropertiesAsText.
class TNodeReportText {
public:
    [[nodiscard]] static QString DOMInspectorString(const TNodeExt& aNode);
    static void GetAttributesAsText(const TNodeExt& aNode, TFastStringList& aNamesSL,
                                    TFastStringList& aValuesSL);
    static void FillStatisticsSingleNode(const TNodeExt& aNode, TStatisticsRecord& aStatistics);

    // A single as the shortest text that reads back to it, with "." for decimals.
    [[nodiscard]] static QString PlainFloat(float aValue);
};
