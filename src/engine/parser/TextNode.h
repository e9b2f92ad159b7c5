#pragma once

#include "engine/parser/CharacterData.h"

// A run of text in the page.
class TTextNode : public TCharacterData {
public:
    TTextNode(TNode* aOwnerDocument, const QString& aData)
        : TCharacterData(aOwnerDocument, QString(), aData) {
        SetNodeType(NodeType::Text);
    }
    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#text"); }
    [[nodiscard]] bool IsHandledNode() const override { return true; }
    void FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const override {
        TCharacterData::FillStatisticsSingleNode(TempStatistics);
        ++TempStatistics.NumberOf_TextNode;
    }
    // Rewrites the run for the white-space value its parent hands down and drops a blank run at the
    // start or end of a block.
    TWalkStep RemoveAllCRLFTABSingleNode(uint8_t aWhiteSpace, uint8_t& aChildWhiteSpace) override;

    // A run that collapses its white space, or holds only white space, is dropped where it would
    // only repeat a space: at the start of its in-line order, after a space, or at its end after
    // anything but a word. Preformatted white space repeats nothing: it is kept wherever it stands.
    TWalkStep SetAllIgnoredSpacesSingleNode(bool aCollapseWhiteSpace, bool& aChildCollapse) override;
    void SetIgnoreSpace(bool aCollapses);
    // Joins the in-line order after aPrevInlinePosNode (unless the run is not rendered) and becomes
    // the node the next in-line box follows.
    TWalkStep SelectRulesSingleNode(TNode*& aPrevInlinePosNode) override;

    // The characters from aOffset on become a new text node, inserted as the next sibling; this
    // node keeps the first aOffset. nullptr, changing nothing, for a node without a parent.
    TTextNode* splitText(qsizetype aOffset);
    // Takes the node out of the in-line order; its neighbours become each other's.
    void UnlinkInLine();
    // A new layout run starts from the whole text: the pieces a line end cut off (the following
    // text siblings of the same number) join this node again.
    void Initialize2ndPass() override;

    // The selected characters, then a trimmed space and a line end where the selection reaches the
    // run's end; the whole run likewise; the whole run for finding, with a space at its end.
    // What they give is the data as written: text-transform and widened tabs are left out.
    TWalkStep ResetSelectionSingleNode(int32_t aDocID) override;
    TWalkStep GetSelectionSingleNode(QString& aRsltSelText) override;
    TWalkStep GetAllTextSingleNode(QString& aRsltText) override;
    TWalkStep GetAllTextExtSingleNode(QString& aRsltText, TFastList<TNode>& aTextNodeSelList) override;
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;
    // A laid-out text that is not ignored adds its font and colour to the export's tables.
    TWalkStep GetRTFFontColorInfoSingleNode(TRTFConversionInfo& aRTFConversionInfo) override;
    // The data for RTF: backslashes and braces escaped, every character above 126 as a signed
    // 16-bit \u code with "?" for readers without Unicode.
    [[nodiscard]] QString RTFString() const;
    // The data behind aCount characters of FTextString from 0-based aFrom.
    [[nodiscard]] QString DataOfText(qsizetype aFrom, qsizetype aCount) const;

    void InitializeSelection() {
        FSelStart = -1;
        FSelEnd = -1;
    }
    [[nodiscard]] bool IsSelected() const { return FSelStart > 0 && FSelEnd > 0; }

    // The run as laid out: its width up to its first break position (the whole run without one),
    // whether it ends with a space a line end may drop, and whether that space was dropped.
    float FPreCalcPartialWidth = 0;
    // The width of the whole run, trimmed as its white-space value says.
    float FPreCalcTotalWidth = 0;
    // The selected characters of FTextString, 1-based and inclusive; -1 without a selection.
    int32_t FSelStart = -1;
    int32_t FSelEnd = -1;
    bool FLastInlineSpace = false;
    bool FTrimmedRight = false;
    // The value holds only white space.
    bool FIsSpace = false;
    // The column of its line, modulo the tab stops' distance, at which preformatted text starts
    // (after the text of elements before it on the line): where its tabs stop.
    uint8_t FTabColumn = 0;
    // The width each space of the run gains on a justified line, in CSS pixels.
    float FWordSpacing = 0;
    // The value as shown: text-transform, small capitals and widened tabs applied. The node's data
    // keeps the characters as written, so that copying, finding and a later style see them.
    QString FShownValue;
    QString FTextString; // the run's text as laid out
};
