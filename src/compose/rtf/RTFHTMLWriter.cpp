/*
 * Walks the processed RTF tree with an explicit stack of sibling chains and builds the HTML string
 * as it goes. Nodes call back into the Append methods; for text and control words these settle the
 * table state, compare the node's formatting with that of the last output, then queue bytes or
 * write markup. Queued bytes are decoded with the code page stored for the last output, so a flush
 * has to come before StoreConvertingState records another one. FInfo carries the string, the
 * queue, the open-element flags and the last formatting; the table, row and cell flags are kept
 * beside it.
 */
#include "compose/rtf/RTFHTMLWriter.h"

#include <vector>

#include "compose/rtf/RTFContolWord.h"
#include "compose/rtf/RTFDocument.h"
#include "compose/rtf/RTFField.h"
#include "compose/rtf/RTFTags.h"
#include "core/text/Encodings.h"

namespace {

// The lowest byte is red and is written first: 0x0000FF gives #FF0000 and 0xFF8000 gives #0080FF.
QString ColorToHTML(uint32_t aColor) {
    QString result = QStringLiteral("#");
    for (int shift = 0; shift <= 16; shift += 8) {
        result += QString::number((aColor >> shift) & 0xFF, 16).toUpper().rightJustified(2, u'0');
    }
    return result;
}

QString AlignmentToString(int32_t aAlign) {
    switch (aAlign) {
    case 1:
        return QStringLiteral("right");
    case 2:
        return QStringLiteral("justify");
    case 3:
        return QStringLiteral("center");
    default:
        return QStringLiteral("left");
    }
}

// Pads to four digits but cuts nothing: 0xE9 becomes &#x00E9; and 0x1F600 becomes &#x1F600;.
QString CharacterReference(char32_t aCode) {
    return QStringLiteral("&#x") + QString::number(uint32_t(aCode), 16).toUpper().rightJustified(4, u'0') +
           u';';
}

// The \ud group inside an \upr group; null when it has none.
const TRTFGroup* UnicodeAlternative(const TRTFGroup& aGroup) {
    for (const TRTFNode* child = aGroup.FirstChild(); child != nullptr; child = child->NextSibling()) {
        const TRTFGroup* group = child->AsGroup();
        if (group != nullptr && group->IsUnicodeAlternative()) {
            return group;
        }
    }
    return nullptr;
}

// \listtext and \pntext hold the list marker as text for readers without lists of their own.
// \pntext is left out where a \pn group makes the paragraph a list item: inside such a list, or
// when one follows in the same paragraph.
bool ShowsNumberingText(const TRTFGroup& aGroup) {
    const int32_t tag = aGroup.FirstCWTag();
    if (tag == RTFTag::Listtext) {
        return true;
    }
    if (tag != RTFTag::Pntext) {
        return false;
    }
    // A level other than 0 on a plain child means the marker was processed inside a list already;
    // child groups are passed over.
    for (const TRTFNode* child = aGroup.FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (child->AsGroup() == nullptr && child->ProcessingInfo().pn_Level != 0) {
            return false;
        }
    }
    // The search stops at \par because a \pn group after it belongs to a later paragraph. Running
    // out of siblings also means the text is shown.
    for (const TRTFNode* next = aGroup.NextSibling(); next != nullptr; next = next->NextSibling()) {
        if (const TRTFGroup* group = next->AsGroup(); group != nullptr && group->IsParagraghNumbering()) {
            return false;
        }
        if (const TRTFContolWord* word = next->AsControlWord();
            word != nullptr && word->Tag() == RTFTag::Par) {
            break;
        }
    }
    return true;
}

} // namespace

// Until a node's state is stored, the document's code page stands as that of the last output.
TRTFHTMLWriter::TRTFHTMLWriter(const TRTFDocument& aDocument) : FDocument(aDocument) {
    FInfo.prev_CodePage = aDocument.CodePage();
}

QString TRTFHTMLWriter::Convert(const QString& aStart) {
    FInfo.HTMLString = aStart;
    struct TChain {
        const TRTFNode* Next; // null when the chain is done
        bool EndsLink;        // the chain is a link's text
    };
    // One entry per open group.
    std::vector<TChain> chains {{FDocument.FirstChild(), false}};
    // The last entry is the chain being walked. When it runs out it is popped and the walk goes on
    // in the chain of the enclosing group.
    while (!chains.empty()) {
        const TRTFNode* node = chains.back().Next;
        if (node == nullptr) {
            // The link ends only here, after its whole result, nested groups included, has been
            // walked.
            if (chains.back().EndsLink) {
                CloseLink();
            }
            chains.pop_back();
            continue;
        }
        // The entry must move on before anything is pushed, since after a push back() is the child
        // chain and this one would repeat its node.
        const TRTFGroup* group = node->AsGroup();
        // Nothing after the \rtf group is written.
        chains.back().Next = group != nullptr && group->IsRTFGroup() ? nullptr : node->NextSibling();
        // AppendUnicodeWord has already written this node as part of a pair. The mark is good for
        // one skip only.
        if (node == FSkipNode) {
            FSkipNode = nullptr;
            continue;
        }
        if (group == nullptr) {
            node->ConvertToHTML(*this);
            continue;
        }
        if (group->FirstChild() == nullptr || group->IsIgnorable()) {
            continue;
        }
        // \upr holds the same text twice: shown is its \ud copy, in Unicode, where there is one.
        if (group->FirstCWTag() == RTFTag::Upr) {
            const TRTFGroup* unicode = UnicodeAlternative(*group);
            chains.push_back({unicode != nullptr ? unicode->FirstChild() : group->FirstChild(), false});
            continue;
        }
        // A field shows its result; a link field makes it a link; a picture field shows the picture.
        if (group->IsField()) {
            const TRTFField field = ReadRTFField(*group);
            if (!field.PictureAddress.isEmpty()) {
                // The picture bypasses AppendControlWord, so the queue is flushed here to keep
                // earlier text in front of it.
                FlushText();
                FInfo.HTMLString += QStringLiteral("<img src=\"") +
                                    FDocument.EscapeString(field.PictureAddress, false) +
                                    QStringLiteral("\" alt=\"\">");
            } else if (field.Result != nullptr && field.Result->FirstChild() != nullptr) {
                // FInLink stays set while the outer link's text is walked, so a field nested there
                // gets a chain that does not end the link when it is done.
                const bool link = !field.LinkAddress.isEmpty() && !FInLink;
                if (link) {
                    OpenLink(field.LinkAddress);
                }
                chains.push_back({field.Result->FirstChild(), link});
            }
            continue;
        }
        // Other destinations (tables, \info...) write nothing.
        if (!group->IsDestination() || group->IsRTFGroup() || ShowsNumberingText(*group)) {
            chains.push_back({group->FirstChild(), false});
        }
    }
    FlushText();
    CloseTags(FInfo.OpenDIV, FInfo.OpenLI, FInfo.OpenUL);
    if (FTableOpen) {
        FInfo.OpenDIV = FInfo.OpenLI = FInfo.OpenUL = false;
        CloseTable();
    }
    return std::move(FInfo.HTMLString);
}

// Character tags go first because they are opened inside the division and the list.
void TRTFHTMLWriter::CloseBlockTags() {
    CloseCharacterTags();
    CloseTags(FInfo.OpenDIV, FInfo.OpenLI, FInfo.OpenUL);
    FInfo.OpenDIV = FInfo.OpenLI = FInfo.OpenUL = false;
    // The next text opens its own division and list again.
    FInfo.prev_Align = 0;
    // Level 0 and item -1 stand for no list: a plain paragraph that follows sees no list change,
    // while a list paragraph sees one and opens its list.
    FInfo.prev_pn_Level = 0;
    FInfo.prev_pn_ListItem = -1;
}

// Only the missing levels are opened. After a \row the table is still open but the row and cell
// are not, so the next table text adds <tr><td>; after a \cell it adds just <td>.
void TRTFHTMLWriter::EnterTableState(const TProcessingInfo& aInfo) {
    if (!aInfo.InTable) {
        if (FTableOpen) {
            CloseTable();
        }
        return;
    }
    QString opening;
    if (!FTableOpen) {
        opening += QStringLiteral("<table border='1' cellspacing='0' cellpadding='2'>");
    }
    if (!FRowOpen) {
        opening += QStringLiteral("<tr>");
    }
    if (!FCellOpen) {
        opening += QStringLiteral("<td>");
    }
    if (opening.isEmpty()) {
        return;
    }
    // The paragraph's tags have to end before the new cell starts, or they would span its
    // boundary.
    CloseBlockTags();
    FInfo.HTMLString += opening;
    FTableOpen = FRowOpen = FCellOpen = true;
}

// FTableOpen is cleared last because EndRow returns at once when it is false, which would leave
// the cell and row without end tags.
void TRTFHTMLWriter::CloseTable() {
    CloseBlockTags();
    EndRow();
    FInfo.HTMLString += QStringLiteral("</table>");
    FTableOpen = false;
}

void TRTFHTMLWriter::EndCell(const TRTFNode& aNode) {
    // A \cell always ends a cell, an empty one too.
    TProcessingInfo info = aNode.ProcessingInfo();
    // Set on a copy, so the node's stored state is untouched. A second \cell straight after a
    // first thus opens and closes a cell of its own, <td></td>.
    info.InTable = true;
    EnterTableState(info);
    CloseBlockTags();
    FInfo.HTMLString += QStringLiteral("</td>");
    FCellOpen = false;
}

void TRTFHTMLWriter::EndRow() {
    if (!FTableOpen) {
        return;
    }
    CloseBlockTags();
    // A \cell before the \row has already written the end tag, so the flag decides whether one is
    // due.
    if (FCellOpen) {
        FInfo.HTMLString += QStringLiteral("</td>");
    }
    if (FRowOpen) {
        FInfo.HTMLString += QStringLiteral("</tr>");
    }
    FRowOpen = FCellOpen = false;
}

void TRTFHTMLWriter::AppendFootnoteMark(const TRTFNode& aNode) {
    // Incremented before use, so the first mark of a conversion is 1.
    AppendControlWord(aNode, QString::number(++FFootnoteNumber));
}

// Bypasses the byte queue, whose content is decoded by code page; AppendControlWord flushes that
// queue first, which keeps the order.
void TRTFHTMLWriter::AppendCharacter(const TRTFNode& aNode, char16_t aCharacter) {
    AppendControlWord(aNode, FDocument.EscapeString(QString(QChar(aCharacter)), false));
}

// The queued text belongs inside the tags about to end, so it is flushed before them.
void TRTFHTMLWriter::CloseCharacterTags() {
    FlushText();
    CloseTags(false, false, false);
    FInfo.prev_Bold = false;
    FInfo.prev_Italic = false;
    FInfo.prev_Underline = false;
    FInfo.prev_Strike = false;
    FInfo.prev_BackgroundColor = INT32_MIN;
    // No real size: the next text differs from it and opens its tags.
    FInfo.prev_FontSize = INT32_MIN;
}

// Tags open so far end before the anchor starts. The link's text then opens its own set inside it,
// which CloseLink can end without crossing the anchor.
void TRTFHTMLWriter::OpenLink(const QString& aAddress) {
    CloseCharacterTags();
    FInfo.HTMLString +=
        QStringLiteral("<a href=\"") + FDocument.EscapeString(aAddress, false) + QStringLiteral("\">");
    FInLink = true;
}

void TRTFHTMLWriter::CloseLink() {
    CloseCharacterTags();
    FInfo.HTMLString += QStringLiteral("</a>");
    FInLink = false;
}

QString TRTFHTMLWriter::Quoted(const QString& aValue) const {
    // Escaped rather than doubled: a doubled apostrophe would end a single-quoted attribute.
    return u'\'' + FDocument.EscapeString(aValue, false) + u'\'';
}

// The whole queue is decoded with prev_CodePage, the page of the nodes that filled it. Under 932
// the bytes 0x82 and 0xA0 make one character, U+3042, only when decoded together.
void TRTFHTMLWriter::FlushText() {
    if (FInfo.StringBuffer.isEmpty()) {
        return;
    }
    QString decoded;
    BytesStringToCodePage(FInfo.StringBuffer, uint32_t(FInfo.prev_CodePage), 0, decoded);
    decoded.remove(u'\r');
    decoded.remove(u'\n');
    FInfo.HTMLString += FDocument.EscapeString(decoded, false);
    FInfo.StringBuffer.clear();
}

// The end tags run in the reverse of the order in which WriteFormattingChanges opens them. Only
// the span and font flags are cleared here; the bold, italic, underline, strike, division, item
// and list flags are left to the callers.
void TRTFHTMLWriter::CloseTags(bool aCloseDiv, bool aCloseLI, bool aCloseUL) {
    QString& html = FInfo.HTMLString;
    if (FInfo.prev_Bold) {
        html += QStringLiteral("</b>");
    }
    if (FInfo.prev_Italic) {
        html += QStringLiteral("</i>");
    }
    if (FInfo.prev_Underline) {
        html += QStringLiteral("</u>");
    }
    if (FInfo.prev_Strike) {
        html += QStringLiteral("</s>");
    }
    if (FInfo.OpenSpan) {
        html += QStringLiteral("</span>");
        FInfo.OpenSpan = false;
    }
    if (FInfo.OpenFont) {
        html += QStringLiteral("</font>");
        FInfo.OpenFont = false;
    }
    if (aCloseDiv) {
        html += QStringLiteral("</div>");
    }
    if (aCloseLI) {
        html += QStringLiteral("</li>");
    }
    if (aCloseUL) {
        html += FInfo.OpenOL ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
    }
}

bool TRTFHTMLWriter::WriteFormattingChanges(const TProcessingInfo& aInfo, TListAlignment aListAlignment,
                                            TTagsOpened aOpened) {
    // Not const: a list that takes the alignment into its own style clears it, so no division is
    // opened for it as well.
    bool alignChanged = aInfo.Align != FInfo.prev_Align;
    const bool levelChanged = aInfo.pn_Level != FInfo.prev_pn_Level;
    const bool itemChanged = aInfo.pn_ListItem != FInfo.prev_pn_ListItem;
    const bool changed = alignChanged || levelChanged || itemChanged ||
                         aInfo.FontIndex != FInfo.prev_FontIndex || aInfo.FontSize != FInfo.prev_FontSize ||
                         aInfo.ForegroundColor != FInfo.prev_ForegroundColor ||
                         aInfo.BackgroundColor != FInfo.prev_BackgroundColor ||
                         aInfo.Bold != FInfo.prev_Bold || aInfo.Italic != FInfo.prev_Italic ||
                         aInfo.Underline != FInfo.prev_Underline || aInfo.Strike != FInfo.prev_Strike;
    if (!changed) {
        return false;
    }
    FlushText();
    // Character tags all end on any change, so the full set can be opened again below. Italic
    // switched on within bold text gives </b></font>, then <font ...><i><b>. The division, item
    // and list end only when their own value changed.
    CloseTags(alignChanged && FInfo.OpenDIV, itemChanged && FInfo.OpenLI, levelChanged && FInfo.OpenUL);
    FInfo.OpenDIV = FInfo.OpenDIV && !alignChanged;
    FInfo.OpenUL = FInfo.OpenUL && !levelChanged;
    FInfo.OpenLI = FInfo.OpenLI && !itemChanged;
    if (aOpened == TTagsOpened::None) {
        return true;
    }

    QString& html = FInfo.HTMLString;
    // Level 0 is no list. OpenOL is replaced only now because CloseTags needed its old value to
    // choose between </ol> and </ul>.
    if (levelChanged && aInfo.pn_Level != 0) {
        FInfo.OpenUL = true;
        // A body level numbers its items; bullets and continuations do not.
        FInfo.OpenOL = aInfo.pn_Level == 10;
        html += (FInfo.OpenOL ? QStringLiteral("<ol") : QStringLiteral("<ul")) +
                QStringLiteral(" style='margin : 0px; padding-left : 20px");
        if (aListAlignment == TListAlignment::InListStyle && alignChanged && aInfo.Align != 0) {
            alignChanged = false;
            html += QStringLiteral("; text-align : ") + AlignmentToString(aInfo.Align);
        }
        html += QStringLiteral("'>");
    }
    // A negative item number means the paragraph is not a list item.
    if (itemChanged && aInfo.pn_ListItem >= 0) {
        FInfo.OpenLI = true;
        html += QStringLiteral("<li>");
    }
    // Alignment 0 is left, the default, and needs no division.
    if (alignChanged && aInfo.Align != 0) {
        FInfo.OpenDIV = true;
        html += QStringLiteral("<div align=") + Quoted(AlignmentToString(aInfo.Align)) + u'>';
    }
    // A text without a size still has the colour and face its tables give it; black (also for a
    // position the table lacks) and the page's own font need no tag.
    const QString face = FDocument.SearchFontName(aInfo.FontIndex);
    const bool colored = FDocument.SearchColor(aInfo.ForegroundColor) != 0;
    const bool ownFace = !face.isEmpty() && aInfo.FontIndex != FDocument.DefFontIdx();
    if (aInfo.FontSize > 0 || colored || ownFace) {
        FInfo.OpenFont = true;
        html += QStringLiteral("<font color=") +
                Quoted(ColorToHTML(FDocument.SearchColor(aInfo.ForegroundColor)));
        if (aInfo.FontSize > 0) {
            // FontSize counts half points: 24 is 12 points.
            const float points = float(aInfo.FontSize) / 2.0f;
            html += QStringLiteral(" size=") + Quoted(QString::number(FFontDim.GetFontSizeIndex(points)));
        }
        html += QStringLiteral(" face=") + Quoted(face) + u'>';
    }
    // Background 0 is none, whatever the table's first entry (\highlight0, \cb0).
    if (aInfo.BackgroundColor > 0 && !FDocument.IsAutoColor(aInfo.BackgroundColor)) {
        // Kept as a flag because the colour alone does not tell whether a span was opened: 0 and
        // automatic colours open none.
        FInfo.OpenSpan = true;
        html += QStringLiteral("<span style='background-color : ") +
                ColorToHTML(FDocument.SearchColor(aInfo.BackgroundColor)) + QStringLiteral("'>");
    }
    // This order is mirrored in CloseTags; changing one without the other makes the elements
    // overlap.
    if (aInfo.Strike) {
        html += QStringLiteral("<s>");
    }
    if (aInfo.Underline) {
        html += QStringLiteral("<u>");
    }
    if (aInfo.Italic) {
        html += QStringLiteral("<i>");
    }
    if (aInfo.Bold) {
        html += QStringLiteral("<b>");
    }
    return true;
}

// Has to run after WriteFormattingChanges, which compares with the old values, and after any flush
// of text queued under the old code page.
void TRTFHTMLWriter::StoreConvertingState(const TRTFNode& aNode) {
    const TProcessingInfo& info = aNode.ProcessingInfo();
    FInfo.prev_pn_Level = info.pn_Level;
    FInfo.prev_pn_ListItem = info.pn_ListItem;
    FInfo.prev_FontIndex = info.FontIndex;
    FInfo.prev_FontSize = info.FontSize;
    FInfo.prev_ForegroundColor = info.ForegroundColor;
    FInfo.prev_BackgroundColor = info.BackgroundColor;
    FInfo.prev_Align = info.Align;
    FInfo.prev_Bold = info.Bold;
    FInfo.prev_Italic = info.Italic;
    FInfo.prev_Underline = info.Underline;
    FInfo.prev_Strike = info.Strike;
    FInfo.prev_CodePage = aNode.CodePage();
}

void TRTFHTMLWriter::AppendText(const TRTFNode& aNode) {
    QString text = aNode.RawText();
    text.remove(u'\r');
    text.remove(u'\n');
    // A zero byte would end the decoding of the whole queued run.
    text.remove(QChar(0));
    // Text made of line breaks alone returns here, before it can open a table or any tag.
    if (text.isEmpty()) {
        return;
    }
    EnterTableState(aNode.ProcessingInfo());
    // The code page is not part of the formatting comparison. With equal formatting the queue
    // still holds bytes of the old page, which must be decoded before bytes of another page join
    // them; a formatting change has flushed them already.
    if (!WriteFormattingChanges(aNode.ProcessingInfo(), TListAlignment::InListStyle) &&
        aNode.CodePage() != FInfo.prev_CodePage) {
        FlushText();
    }
    FInfo.StringBuffer += text;
    StoreConvertingState(aNode);
}

void TRTFHTMLWriter::AppendControlWord(const TRTFNode& aNode, const QString& aHTML) {
    EnterTableState(aNode.ProcessingInfo());
    // WriteFormattingChanges flushes only when something changed, yet aHTML must follow the queued
    // text in either case.
    FlushText();
    (void)WriteFormattingChanges(aNode.ProcessingInfo(), TListAlignment::InDivOnly);
    FInfo.HTMLString += aHTML;
    StoreConvertingState(aNode);
}

void TRTFHTMLWriter::AppendUnicodeWord(const TRTFContolWord& aWord) {
    // The parameter is a signed number and wraps to the UTF-16 unit: -10179 becomes 0xD83D.
    const char16_t unit = char16_t(uint16_t(aWord.Parameter()));
    if (!QChar::isSurrogate(unit)) {
        AppendControlWord(aWord, aWord.AsHTMLString());
        return;
    }
    // A reference to half a surrogate pair is no character: pair the halves, or write U+FFFD.
    const TRTFNode* next = aWord.NextSibling();
    const TRTFContolWord* low = next != nullptr ? next->AsControlWord() : nullptr;
    if (QChar::isHighSurrogate(unit) && low != nullptr && low->Tag() == RTFTag::U &&
        QChar::isLowSurrogate(char16_t(uint16_t(low->Parameter())))) {
        FSkipNode = low;
        AppendControlWord(
            aWord, CharacterReference(QChar::surrogateToUcs4(unit, char16_t(uint16_t(low->Parameter())))));
        return;
    }
    // Reached by a low half on its own and by a high half whose next sibling is not a low one.
    AppendControlWord(aWord, CharacterReference(0xFFFD));
}

void TRTFHTMLWriter::AppendParagraphReset(const TRTFNode& aNode) {
    FlushText();
    (void)WriteFormattingChanges(aNode.ProcessingInfo(), TListAlignment::InDivOnly, TTagsOpened::None);
    StoreConvertingState(aNode);
}

// The formatting state is neither compared nor stored, so open character tags run on across the
// break: <b>one, the break, two</b>.
void TRTFHTMLWriter::AppendBreak(const TRTFNode& aNode, const QString& aHTML) {
    if (FTableOpen && (!FCellOpen || !aNode.ProcessingInfo().InTable)) {
        CloseTable();
    }
    FlushText();
    FInfo.HTMLString += aHTML;
}
