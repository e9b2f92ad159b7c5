/*
 * Carries a text run through white-space rewriting, in-line linking, selection and export. The
 * white-space pass replaces the node's data and derives the shown and laid-out texts from it;
 * copying and finding map laid-out positions back to the data through DataOfText. The in-line
 * order is a doubly linked list through the layout boxes: SelectRulesSingleNode builds it, and
 * UnlinkInLine closes the gap when a run is dropped or joined to another.
 */
#include "engine/parser/TextNode.h"

#include <algorithm>
#include <memory>

#include "engine/dom/RTFConversion.h"
#include "engine/dom/Style.h"
#include "engine/parser/TextWhiteSpace.h"

TWalkStep TTextNode::RemoveAllCRLFTABSingleNode(uint8_t aWhiteSpace, uint8_t& /*aChildWhiteSpace*/) {
    // Taken before the rewrite, by a test that does not count form feeds: a run of one form feed
    // is not blank, even where the rewrite turns it into a space.
    FIsSpace = TextWhiteSpace::IsSpaceOnly(nodeValue());
    const auto* parent = dynamic_cast<const TNodeExt*>(parentNode());
    if (FIsSpace && parent != nullptr && parent->Style() != nullptr) {
        const TStyle& style = *parent->Style();
        const bool edge = parent->firstChild() == this || parent->lastChild() == this;
        if (edge && (style.Sp_IsBlockNode || style.Sp_IsTableCell || style.Sp_IsTableCaption)) {
            Style()->FSp_Ignore = true;
            UnlinkInLine();
        }
    }
    // A run dropped above is rewritten too. Under pre, "a", CR, LF, "b" becomes "a", CR, "b" in
    // the data and the shown value, and "ab" in the laid-out text.
    SetNodeValue(TextWhiteSpace::Rewrite(nodeValue(), aWhiteSpace));
    FShownValue = nodeValue();
    FTextString = TextWhiteSpace::LaidOutText(FShownValue, aWhiteSpace);
    return TWalkStep::Skip;
}

TTextNode* TTextNode::splitText(qsizetype aOffset) {
    TNode* parent = parentNode();
    if (parent == nullptr)
        return nullptr;
    // Offsets outside the data are clamped: for "abc", 5 gives an empty new node and -1 moves the
    // whole text into it.
    const qsizetype offset = std::clamp<qsizetype>(aOffset, 0, nodeValue().size());
    // The tail is copied before the data is cut, or it would be lost. InternalID is not set here,
    // and Initialize2ndPass rejoins only pieces that carry this node's number.
    auto rest = std::make_unique<TTextNode>(ownerDocument(), nodeValue().mid(offset));
    SetNodeValue(nodeValue().left(offset));
    return static_cast<TTextNode*>(parent->insertBefore(std::move(rest), nextSibling()));
}

void TTextNode::UnlinkInLine() {
    if (!HasLayout())
        return;
    TNodeLayout& box = Layout();
    TNodeExt* previous = box.FPrevInLinePosSibling;
    TNodeExt* next = box.FNextInLinePosSibling;
    if (previous != nullptr)
        previous->Layout().FNextInLinePosSibling = next;
    if (next != nullptr)
        next->Layout().FPrevInLinePosSibling = previous;
    // With its own links cleared, a second call changes no neighbour.
    box.FPrevInLinePosSibling = nullptr;
    box.FNextInLinePosSibling = nullptr;
}

void TTextNode::Initialize2ndPass() {
    TCharacterData::Initialize2ndPass();
    // A run with a negative number takes no pieces back. Otherwise "ab" followed by "cd" of the
    // same number becomes "abcd", and the first sibling of another number or type ends the join.
    if (InternalID >= 0) {
        // The pieces are text or CDATA nodes; their type tells before any class names are compared.
        for (TNode* next = nextSibling(); next != nullptr && (next->nodeType() == NodeType::Text ||
                                                              next->nodeType() == NodeType::CDATASection);
             next = nextSibling()) {
            auto* piece = static_cast<TTextNode*>(next);
            if (piece->InternalID != InternalID)
                break;
            SetNodeValue(nodeValue() + piece->nodeValue());
            // The piece is freed at the end of this round, so its in-line neighbours must let go
            // of it first.
            piece->UnlinkInLine();
            const std::unique_ptr<TNode> removed = parentNode()->removeChild(piece);
        }
    }
    FTrimmedRight = false;
}

TWalkStep TTextNode::SelectRulesSingleNode(TNode*& aPrevInlinePosNode) {
    // An ignored run leaves aPrevInlinePosNode as it was, so the next box links straight to the
    // one before this run.
    if (IsIgnored())
        return TWalkStep::Skip;
    // Null, or a node that is no TNodeExt, gives this run no predecessor: it starts an in-line
    // order.
    auto* previous = dynamic_cast<TNodeExt*>(aPrevInlinePosNode);
    Layout().FPrevInLinePosSibling = previous;
    if (previous != nullptr)
        previous->Layout().FNextInLinePosSibling = this;
    aPrevInlinePosNode = this;
    return TWalkStep::Skip;
}

QString TTextNode::DataOfText(qsizetype aFrom, qsizetype aCount) const {
    // The shown text differs from the data only by widened tabs and line ends left out (transforms
    // keep every character in its place); FTextString is the laid-out text, trimmed at its ends.
    const bool widened = nodeValue().contains(QLatin1Char('\t')) && !FShownValue.contains(QLatin1Char('\t'));
    const QString& data = nodeValue();
    QString laidOut = FShownValue;
    laidOut.remove(QLatin1Char('\r'));
    // Finds where the trimmed text begins in the untrimmed one, so that aFrom counts from the
    // right character; a text that is not found counts from 0.
    const qsizetype start = std::max<qsizetype>(laidOut.indexOf(FTextString), 0) + aFrom;
    const qsizetype end = start + aCount;
    QString result;
    qsizetype shown = 0;
    qsizetype column = FTabColumn;
    for (const QChar c : data) {
        // A line end is no laid-out character, but it starts the next line's tab stops.
        if (c == QLatin1Char('\r')) {
            column = 0;
            continue;
        }
        const qsizetype width = widened && c == QLatin1Char('\t') ? TextWhiteSpace::TabWidth(column) : 1;
        // A character is taken when its shown span overlaps the range, so a tab covered only in
        // part comes out whole. For "a", tab, "b" from column 0 the tab spans positions 1 to 7,
        // and aFrom 3 with aCount 2 gives just the tab.
        if (shown + width > start && shown < end)
            result += c;
        shown += width;
        column = c == QLatin1Char('\n') ? 0 : column + width;
    }
    return result;
}

TWalkStep TTextNode::ResetSelectionSingleNode(int32_t /*aDocID*/) {
    InitializeSelection();
    return TWalkStep::Skip;
}

TWalkStep TTextNode::GetSelectionSingleNode(QString& aRsltSelText) {
    if (!IsSelected())
        return TWalkStep::Skip;
    // Turns the 1-based inclusive selection into a 0-based start and a count: 3 to 5 becomes start
    // 2, count 3.
    aRsltSelText += DataOfText(FSelStart - 1, FSelEnd - FSelStart + 1);
    if (FSelEnd >= FTextString.size()) {
        if (FTrimmedRight)
            aRsltSelText += QLatin1Char(' ');
        if (NextInLineSibling() == nullptr || HasStatus(NodeStatus::ADDNEWLINE))
            aRsltSelText += QStringLiteral("\r\n");
    }
    return TWalkStep::Skip;
}

TWalkStep TTextNode::GetAllTextSingleNode(QString& aRsltText) {
    if (IsIgnored())
        return TWalkStep::Skip;
    aRsltText += DataOfText(0, FTextString.size());
    if (FTrimmedRight)
        aRsltText += QLatin1Char(' ');
    if (NextInLineSibling() == nullptr || HasStatus(NodeStatus::ADDNEWLINE))
        aRsltText += QStringLiteral("\r\n");
    return TWalkStep::Skip;
}

TWalkStep TTextNode::GetAllTextExtSingleNode(QString& aRsltText, TFastList<TNode>& aTextNodeSelList) {
    if (IsIgnored())
        return TWalkStep::Skip;
    aTextNodeSelList.Add(this);
    aRsltText += DataOfText(0, FTextString.size());
    // A trimmed space and the end of the in-line order together add one space, where
    // GetAllTextSingleNode would add a space and a line end.
    if (FTrimmedRight || NextInLineSibling() == nullptr)
        aRsltText += QLatin1Char(' ');
    return TWalkStep::Skip;
}

QString TTextNode::RTFString() const {
    QString out;
    out.reserve(nodeValue().size());
    for (const QChar c : nodeValue()) {
        // Works on UTF-16 units, so a character outside the 16-bit range gives two escapes. The
        // euro sign, 8364, is written as 8364, but 65533 as -3.
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u > 126) {
            // RTF reads the code as a signed 16-bit number. The question mark for readers without
            // Unicode goes escaped: some readers take a plain one as the start of a word to skip.
            out += QStringLiteral("\\u%1\\'3f").arg(static_cast<int16_t>(u));
        } else {
            out += c;
        }
    }
    return out;
}

TWalkStep TTextNode::ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& /*aFontDim*/) {
    if (IsIgnored())
        return TWalkStep::Skip;
    const QString text = RTFString();
    // An empty text writes nothing and leaves a pending break for the next run. Otherwise the
    // order is break, format words, text; the break is written only if the line is open, but its
    // request is cleared either way.
    if (!text.isEmpty()) {
        if (aRTFConversionInfo.BreakBeforeText && aRTFConversionInfo.OpenLine)
            aRTFConversionInfo.Text += QStringLiteral("\\par ");
        aRTFConversionInfo.BreakBeforeText = false;
        if (aRTFConversionInfo.TextFormatWords && LayoutValues().TextInfo != nullptr)
            aRTFConversionInfo.Text += aRTFConversionInfo.TextFormatWords(*this, aRTFConversionInfo);
        aRTFConversionInfo.Text += text;
        aRTFConversionInfo.ResetParagraph = false; // the paragraph has text now
        aRTFConversionInfo.OpenLine = true;
    }
    return TWalkStep::Skip;
}

TWalkStep TTextNode::GetRTFFontColorInfoSingleNode(TRTFConversionInfo& aRTFConversionInfo) {
    if (!IsIgnored() && LayoutValues().TextInfo != nullptr && aRTFConversionInfo.AddTextFontColor)
        aRTFConversionInfo.AddTextFontColor(*this, aRTFConversionInfo);
    return TWalkStep::Skip;
}

TWalkStep TTextNode::SetAllIgnoredSpacesSingleNode(bool aCollapseWhiteSpace, bool& /*aChildCollapse*/) {
    if (IsIgnored())
        return TWalkStep::Skip;
    // Blank preformatted runs take this path too: they are not dropped as repeated, but may still
    // be marked as the last in-line space.
    if (aCollapseWhiteSpace || FIsSpace) {
        SetIgnoreSpace(aCollapseWhiteSpace);
    } else if (auto* parent = dynamic_cast<TNodeExt*>(parentNode())) {
        parent->SetStatusFlags(NodeStatus::HASCHILDREN, true);
    }
    return TWalkStep::Skip;
}

void TTextNode::SetIgnoreSpace(bool aCollapses) {
    // An empty run is dropped under any white-space value.
    bool ignore = nodeValue().isEmpty();
    // Decides by the in-line neighbours, so the order must be linked by now. A collapsing blank
    // run after "a " is dropped; after "a" it is kept, even at the end; after a box that is no
    // text it is kept only if something follows.
    if (FIsSpace) {
        const TNodeExt* previous = PrevInLineSibling();
        const TNodeExt* next = NextInLineSibling();
        const auto* previousText = dynamic_cast<const TTextNode*>(previous);
        const auto endsInWord = [](const TTextNode& aText) {
            const QString& value = aText.nodeValue();
            return !value.isEmpty() && !TextWhiteSpace::IsSpaceOnly(value.right(1));
        };
        // In preformatted text (CSS 2.1 §16.6.1) a line feed after "Types </b>" is a line of its
        // own, not a repeated space: dropping it ran the lines of manuals together.
        const bool repeatsASpace =
            previous == nullptr ||
            (previousText != nullptr && previousText->nodeValue().endsWith(QLatin1Char(' '))) ||
            (next == nullptr && (previousText == nullptr || !endsInWord(*previousText)));
        if (aCollapses && repeatsASpace)
            ignore = true;
        const auto* parent = dynamic_cast<const TNode*>(parentNode());
        if (!ignore && next == nullptr &&
            (parent == nullptr || parent->nodeType() != NodeType::EntityReference))
            FLastInlineSpace = true;
    }
    if (ignore) {
        // Unlinking at once lets a later run look past this one to the nearest neighbour still in
        // the order.
        Style()->FSp_Ignore = true;
        UnlinkInLine();
    } else if (auto* parent = dynamic_cast<TNodeExt*>(parentNode())) {
        parent->SetStatusFlags(NodeStatus::HASCHILDREN, true);
    }
}
