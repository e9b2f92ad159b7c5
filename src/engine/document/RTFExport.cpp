#include "engine/document/RTFExport.h"

#include <exception>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/FontDim.h"
#include "engine/dom/NodeLayout.h"
#include "engine/dom/TextInfo.h"
#include "engine/dom/RTFConversion.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

QString TRTFExport::ColorTableEntry(const QString& aColor) {
    const QString digits = aColor.right(8);
    bool hex = !digits.isEmpty();
    for (const QChar c : digits)
        hex = hex && ((c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f'));
    const uint32_t value = hex ? digits.toUInt(nullptr, 16) : 0;
    return u"\\red"_s + QString::number(value & 0xFF) + u"\\green"_s + QString::number((value >> 8) & 0xFF) +
           u"\\blue"_s + QString::number((value >> 16) & 0xFF) + u';';
}

QString TRTFExport::AsRTF(TElement* aHTML, const QStringList& aFontNames, const QString& aDefaultFont,
                          bool aIsSignatureHTML) {
    if (aHTML == nullptr)
        return {};
    try {
        TRTFConversionInfo info;
        TFontDim sizes;
        info.IsSignatureHTML = aIsSignatureHTML;
        info.AddTextFontColor = [&](const TNodeExt& aText, TRTFConversionInfo& aInfo) {
            // A family that is not installed is drawn in the default font, so that is its name here.
            const int32_t index = aText.LayoutValues().TextInfo->FontNameIdx;
            const QString font =
                index >= 0 && index < aFontNames.size() ? aFontNames.at(index) : aDefaultFont;
            if (!font.isEmpty() && !aInfo.FontNames.contains(font))
                aInfo.FontNames.append(font);
            // The colour as the table reads it: a TColor value in eight hexadecimal digits.
            const QString color = QStringLiteral("%1").arg(
                static_cast<uint32_t>(StyleInfoOf(aText).Computed.color.Value), 8, 16, QLatin1Char('0'));
            if (!aInfo.ColorList.contains(color.toUpper()))
                aInfo.ColorList.append(color.toUpper());
        };
        aHTML->GetRTFFontColorInfo(info);
        info.Text = u"{\\rtf1\\ansi"_s;
        if (!info.FontNames.isEmpty()) {
            info.Text += u"{\\fonttbl "_s;
            for (qsizetype i = 0; i < info.FontNames.size(); ++i)
                info.Text +=
                    u"{\\f"_s + QString::number(i) + u"\\fnil\\fcharset0 "_s + info.FontNames.at(i) + u";}"_s;
            info.Text += u'}';
        }
        if (!info.ColorList.isEmpty()) {
            info.Text += u"{\\colortbl "_s;
            for (const QString& color : info.ColorList)
                info.Text += ColorTableEntry(color);
            info.Text += u'}';
        }
        info.Text += u"\\pard "_s;
        info.ResetParagraph = false;
        aHTML->ConvertToRTF(info, sizes);
        return info.Text + u'}';
    } catch (const std::exception&) {
        return {};
    }
}
