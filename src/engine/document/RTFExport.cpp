#include "engine/document/RTFExport.h"

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/StyleReportText.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/HtmlTagNames.h"
#include "engine/dom/RTFConversion.h"
#include "engine/parser/Element.h"
#include "engine/parser/HtmlTag.h"
#include "engine/parser/TextNode.h"

using namespace Qt::StringLiterals;

namespace {

const QString BulletFont = u"Symbol"_s;

class TWriter {
public:
    TWriter(TRTFConversionInfo& aInfo, const TDocumentFontNames& aFonts) : FInfo(aInfo), FFonts(aFonts) {}

    void CollectTables(const TNode& aNode) {
        for (const TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
            const auto* node = dynamic_cast<const TNodeExt*>(child);
            if (node == nullptr || node->IsIgnored())
                continue;
            if (dynamic_cast<const TTextNode*>(child) != nullptr) {
                QString family = TStyleReportText::GetComputedFontFamilyAsString(*node, FFonts);
                family.remove(u'"').remove(u'\'');
                if (!family.isEmpty() && !FInfo.FontNames.contains(family))
                    FInfo.FontNames.append(family);
                const QString color =
                    u"%1"_s.arg(StyleInfoOf(*node).Computed.color.Value & 0xFFFFFFFFu, 8, 16, QChar(u'0'))
                        .toUpper();
                if (!FInfo.ColorList.contains(color))
                    FInfo.ColorList.append(color);
                continue;
            }
            if (const auto* element = dynamic_cast<const TElement*>(child);
                element != nullptr && element->TagNumber() == HtmlTag::UL &&
                !FInfo.FontNames.contains(BulletFont))
                FInfo.FontNames.append(BulletFont);
            CollectTables(*child);
        }
    }

    void Children(const TNode& aNode) {
        for (const TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling())
            Node(*child);
    }

private:
    void Node(const TNode& aNode) {
        const auto* node = dynamic_cast<const TNodeExt*>(&aNode);
        if (node == nullptr || node->IsIgnored())
            return;
        if (const auto* text = dynamic_cast<const TTextNode*>(&aNode)) {
            const QString rtf = text->RTFString();
            if (!rtf.isEmpty()) {
                FInfo.Text += rtf;
                FInfo.ResetParagraph = false;
            }
            return;
        }
        const auto* element = dynamic_cast<const TElement*>(&aNode);
        if (element == nullptr) {
            Children(aNode);
            return;
        }
        switch (element->TagNumber()) {
        case HtmlTag::BR:
            // Inside a list item a new paragraph would start a new item.
            FInfo.Text += ListItemDepth() > 0 ? u"\\line "_s : u"\\par "_s;
            FInfo.ResetParagraph = true;
            break;
        case HtmlTag::B:
            Styled(*element, u"\\b "_s, u"\\b0 "_s);
            break;
        case HtmlTag::I:
            Styled(*element, u"\\i "_s, u"\\i0 "_s);
            break;
        case HtmlTag::S:
            Styled(*element, u"\\strike "_s, u"\\strike0 "_s);
            break;
        case HtmlTag::U:
            Styled(*element, u"\\ul "_s, u"\\ulnone "_s);
            break;
        case HtmlTag::DIV:
        case HtmlTag::P:
        case HtmlTag::H1:
        case HtmlTag::H2:
        case HtmlTag::H3:
        case HtmlTag::H4:
        case HtmlTag::H5:
        case HtmlTag::H6:
            Block(*element);
            break;
        case HtmlTag::UL:
        case HtmlTag::OL:
            List(*element);
            break;
        case HtmlTag::LI:
            Item(*element);
            break;
        default:
            Children(aNode);
            break;
        }
    }

    void Styled(const TElement& aElement, const QString& aOpen, const QString& aClose) {
        if (aElement.firstChild() == nullptr)
            return;
        FInfo.ResetParagraph = true;
        FInfo.Text += aOpen;
        Children(aElement);
        FInfo.Text += aClose;
    }

    // A block ends its paragraph once it wrote text; centred and right-aligned blocks say so first.
    void Block(const TElement& aElement) {
        if (aElement.firstChild() == nullptr)
            return;
        const QString align = aElement.getAttribute(u"align"_s).trimmed().toLower();
        if (align == u"center"_s || align == u"middle"_s || align == u"right"_s) {
            if (FInfo.ResetParagraph)
                FInfo.Text += u"\\pard"_s;
            FInfo.Text += align == u"right"_s ? u"\\qr "_s : u"\\qc "_s;
        }
        const qsizetype before = FInfo.Text.size();
        FInfo.ResetParagraph = true;
        Children(aElement);
        if (FInfo.Text.size() > before && !FInfo.ResetParagraph)
            FInfo.Text += u"\\par "_s;
        FInfo.Text += u"\\pard "_s;
        FInfo.ResetParagraph = false;
    }

    void List(const TElement& aElement) {
        FLists.push_back({aElement.TagNumber() == HtmlTag::OL, StartOf(aElement)});
        Children(aElement);
        FLists.pop_back();
        if (FInfo.ResetParagraph) {
            FInfo.Text += u"\\pard "_s;
            FInfo.ResetParagraph = false;
        }
    }

    void Item(const TElement& aElement) {
        if (aElement.firstChild() == nullptr)
            return;
        const bool numbered = !FLists.empty() && FLists.back().Numbered;
        const int32_t number = FLists.empty() ? 1 : FLists.back().Next++;
        const qsizetype symbol = FInfo.FontNames.indexOf(BulletFont);
        const QString font = QString::number(symbol < 0 ? 0 : symbol);
        // An ordered list keeps its numbers; the others take the bullet.
        if (numbered)
            FInfo.Text += u"{\\pntext "_s + QString::number(number) + u".\\tab}"_s;
        else
            FInfo.Text += u"{\\pntext\\f"_s + font + u"\\'B7\\tab}"_s;
        if (number == FirstNumber()) {
            if (FInfo.ResetParagraph)
                FInfo.Text += u"\\pard"_s;
            if (numbered)
                FInfo.Text += u"{\\*\\pn\\pnlvlbody\\pndec\\pnstart"_s + QString::number(number) +
                              u"\\pnindent0{\\pntxta .}}\\fi-200\\li200"_s;
            else
                FInfo.Text +=
                    u"{\\*\\pn\\pnlvlblt\\pnf"_s + font + u"\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200"_s;
            const uint8_t alignment = StyleInfoOf(aElement).Computed.text_align;
            if (alignment == AlignCode::Center || alignment == AlignCode::InternalCenter)
                FInfo.Text += u"\\qc "_s;
            else if (alignment == AlignCode::Right || alignment == AlignCode::InternalRight)
                FInfo.Text += u"\\qr "_s;
            else
                FInfo.Text += u" "_s;
        }
        FInfo.ResetParagraph = true;
        ++FItemDepth;
        Children(aElement);
        --FItemDepth;
        FInfo.Text += u"\\par "_s;
    }

    [[nodiscard]] static int32_t StartOf(const TElement& aList) {
        bool ok = false;
        const int32_t start = aList.getAttribute(u"start"_s).trimmed().toInt(&ok);
        return ok ? start : 1;
    }
    [[nodiscard]] int32_t FirstNumber() const { return FLists.empty() ? 1 : FLists.back().Start; }
    [[nodiscard]] int32_t ListItemDepth() const { return FItemDepth; }

    struct TList {
        bool Numbered = false;
        int32_t Start = 1;
        int32_t Next = Start;
    };

    TRTFConversionInfo& FInfo;
    const TDocumentFontNames& FFonts;
    std::vector<TList> FLists;
    int32_t FItemDepth = 0;
};

} // namespace

QString TRTFExport::ColorTableEntry(const QString& aColor) {
    const QString digits = aColor.right(8);
    bool ok = !digits.isEmpty();
    for (const QChar c : digits)
        ok = ok && ((c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f'));
    const uint32_t value = ok ? digits.toUInt(nullptr, 16) : 0;
    return u"\\red"_s + QString::number(value & 0xFF) + u"\\green"_s + QString::number((value >> 8) & 0xFF) +
           u"\\blue"_s + QString::number((value >> 16) & 0xFF) + u';';
}

QString TRTFExport::AsRTF(const TElement* aHTML, const TDocumentFontNames& aFonts) {
    if (aHTML == nullptr)
        return {};
    try {
        TRTFConversionInfo info;
        TWriter writer(info, aFonts);
        writer.CollectTables(*aHTML);
        QString rtf = u"{\\rtf1\\ansi"_s;
        if (!info.FontNames.isEmpty()) {
            rtf += u"{\\fonttbl "_s;
            for (qsizetype i = 0; i < info.FontNames.size(); ++i)
                rtf +=
                    u"{\\f"_s + QString::number(i) + u"\\fnil\\fcharset0 "_s + info.FontNames.at(i) + u";}"_s;
            rtf += u'}';
        }
        if (!info.ColorList.isEmpty()) {
            rtf += u"{\\colortbl "_s;
            for (const QString& color : info.ColorList)
                rtf += ColorTableEntry(color);
            rtf += u'}';
        }
        rtf += u"\\pard "_s;
        info.ResetParagraph = false;
        writer.Children(*aHTML);
        return rtf + info.Text + u'}';
    } catch (const std::exception&) {
        return {};
    }
}
