#include "compose/rtf/RTFHTMLWriter.h"

#include <vector>

#include "compose/rtf/RTFContolWord.h"
#include "compose/rtf/RTFDocument.h"
#include "compose/rtf/RTFField.h"
#include "compose/rtf/RTFTags.h"
#include "core/text/Encodings.h"

namespace {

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

QString HexReference(char32_t aCode) {
    return QStringLiteral("&#x") + QString::number(uint32_t(aCode), 16).toUpper().rightJustified(4, u'0') +
           u';';
}

} // namespace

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
    while (!chains.empty()) {
        const TRTFNode* node = chains.back().Next;
        if (node == nullptr) {
            if (chains.back().EndsLink) {
                CloseLink();
            }
            chains.pop_back();
            continue;
        }
        const TRTFGroup* group = node->AsGroup();
        // Nothing after the \rtf group is written.
        chains.back().Next = group != nullptr && group->IsRTFGroup() ? nullptr : node->NextSibling();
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
        // A field shows its result; a link field makes it a link; a picture field shows the picture.
        if (group->IsField()) {
            const TRTFField field = ReadRTFField(*group);
            if (!field.PictureAddress.isEmpty()) {
                FlushText();
                FInfo.HTMLString += QStringLiteral("<img src=\"") +
                                    FDocument.EscapeString(field.PictureAddress, false) +
                                    QStringLiteral("\" alt=\"\">");
            } else if (field.Result != nullptr && field.Result->FirstChild() != nullptr) {
                const bool link = !field.LinkAddress.isEmpty() && !FInLink;
                if (link) {
                    OpenLink(field.LinkAddress);
                }
                chains.push_back({field.Result->FirstChild(), link});
            }
            continue;
        }
        // Other destinations (tables, \info...) write nothing.
        if (!group->IsDestination() || group->IsRTFGroup()) {
            chains.push_back({group->FirstChild(), false});
        }
    }
    FlushText();
    CloseTags(FInfo.OpenDIV, FInfo.OpenLI, FInfo.OpenUL);
    return FInfo.HTMLString;
}

void TRTFHTMLWriter::CloseCharacterTags() {
    FlushText();
    CloseTags(false, false, false);
    FInfo.prev_Bold = false;
    FInfo.prev_Italic = false;
    FInfo.prev_Underline = false;
    FInfo.prev_Strike = false;
    // No real size: the next text differs from it and opens its tags.
    FInfo.prev_FontSize = INT32_MIN;
}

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

bool TRTFHTMLWriter::WriteFormattingChanges(const TProcessingInfo& aInfo, TListAlignment aListAlignment) {
    bool alignChanged = aInfo.Align != FInfo.prev_Align;
    const bool levelChanged = aInfo.pn_Level != FInfo.prev_pn_Level;
    const bool itemChanged = aInfo.pn_ListItem != FInfo.prev_pn_ListItem;
    const bool changed = alignChanged || levelChanged || itemChanged ||
                         aInfo.FontIndex != FInfo.prev_FontIndex || aInfo.FontSize != FInfo.prev_FontSize ||
                         aInfo.ForegroundColor != FInfo.prev_ForegroundColor ||
                         aInfo.Bold != FInfo.prev_Bold || aInfo.Italic != FInfo.prev_Italic ||
                         aInfo.Underline != FInfo.prev_Underline || aInfo.Strike != FInfo.prev_Strike;
    if (!changed) {
        return false;
    }
    FlushText();
    CloseTags(alignChanged && FInfo.OpenDIV, itemChanged && FInfo.OpenLI, levelChanged && FInfo.OpenUL);
    FInfo.OpenDIV = FInfo.OpenDIV && !alignChanged;
    FInfo.OpenUL = FInfo.OpenUL && !levelChanged;
    FInfo.OpenLI = FInfo.OpenLI && !itemChanged;

    QString& html = FInfo.HTMLString;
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
    if (itemChanged && aInfo.pn_ListItem >= 0) {
        FInfo.OpenLI = true;
        html += QStringLiteral("<li>");
    }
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
            const float points = float(aInfo.FontSize) / 2.0f;
            html += QStringLiteral(" size=") + Quoted(QString::number(FFontDim.GetFontSizeIndex(points)));
        }
        html += QStringLiteral(" face=") + Quoted(face) + u'>';
    }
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

void TRTFHTMLWriter::StoreConvertingState(const TRTFNode& aNode) {
    const TProcessingInfo& info = aNode.ProcessingInfo();
    FInfo.prev_pn_Level = info.pn_Level;
    FInfo.prev_pn_ListItem = info.pn_ListItem;
    FInfo.prev_FontIndex = info.FontIndex;
    FInfo.prev_FontSize = info.FontSize;
    FInfo.prev_ForegroundColor = info.ForegroundColor;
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
    if (text.isEmpty()) {
        return;
    }
    if (!WriteFormattingChanges(aNode.ProcessingInfo(), TListAlignment::InListStyle) &&
        aNode.CodePage() != FInfo.prev_CodePage) {
        FlushText();
    }
    FInfo.StringBuffer += text;
    StoreConvertingState(aNode);
}

void TRTFHTMLWriter::AppendControlWord(const TRTFNode& aNode, const QString& aHTML) {
    FlushText();
    (void)WriteFormattingChanges(aNode.ProcessingInfo(), TListAlignment::InDivOnly);
    FInfo.HTMLString += aHTML;
    StoreConvertingState(aNode);
}

void TRTFHTMLWriter::AppendUnicodeWord(const TRTFContolWord& aWord) {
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
        AppendControlWord(aWord,
                          HexReference(QChar::surrogateToUcs4(unit, char16_t(uint16_t(low->Parameter())))));
        return;
    }
    AppendControlWord(aWord, HexReference(0xFFFD));
}

void TRTFHTMLWriter::AppendBreak(const QString& aHTML) {
    FlushText();
    FInfo.HTMLString += aHTML;
}
