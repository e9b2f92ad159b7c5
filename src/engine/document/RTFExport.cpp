/*
 * Turns a document tree into one RTF string in two passes over the same nodes. The first pass
 * gathers the fonts and colours in use, because RTF wants both tables ahead of the text; the
 * second writes the text and refers to table entries by their position. Both passes go through
 * callbacks set on a shared conversion record, which also carries the running text state, so a
 * format word is written only where a value changes.
 */
#include "engine/document/RTFExport.h"

#include <cmath>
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
    // "000000FF" gives 255 and so \red255\green0\blue0, as red sits in the lowest byte.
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
        // A family that is not installed is drawn in the default font, so that is its name here.
        const auto fontOf = [&](const TNodeExt& aText) {
            const int32_t index = aText.LayoutValues().TextInfo->FontNameIdx;
            return index >= 0 && index < aFontNames.size() ? aFontNames.at(index) : aDefaultFont;
        };
        // The colour as the table reads it: a TColor value in eight hexadecimal digits.
        const auto colorOf = [](const TNodeExt& aText) {
            // The unsigned cast keeps a negative colour value at eight digits instead of giving it
            // a minus sign.
            return QStringLiteral("%1")
                .arg(static_cast<uint32_t>(StyleInfoOf(aText).Computed.color.Value), 8, 16, QLatin1Char('0'))
                .toUpper();
        };
        // A position in these lists becomes the number in \f and \cf, so entries are only
        // appended, once each, and must not be reordered afterwards.
        info.AddTextFontColor = [&](const TNodeExt& aText, TRTFConversionInfo& aInfo) {
            const QString font = fontOf(aText);
            if (!font.isEmpty() && !aInfo.FontNames.contains(font))
                aInfo.FontNames.append(font);
            const QString color = colorOf(aText);
            if (!aInfo.ColorList.contains(color))
                aInfo.ColorList.append(color);
        };
        // Compares the text with the state left by the previous call, so calls must follow the
        // order of the output. A font or colour missing from the lists keeps the previous one.
        info.TextFormatWords = [&](const TNodeExt& aText, TRTFConversionInfo& aInfo) {
            TRTFConversionInfo::TTextState state = aInfo.TextState;
            const qsizetype font = aInfo.FontNames.indexOf(fontOf(aText));
            if (font >= 0)
                state.Font = font;
            const qsizetype color = aInfo.ColorList.indexOf(colorOf(aText));
            if (color >= 0)
                state.Color = color;
            // CSS pixels in half points: 72 points an inch of 96 pixels.
            const int32_t pixels = aText.LayoutValues().TextInfo->FontSize_refr;
            // 16 pixels are 12 points, written as \fs24.
            if (pixels > 0)
                state.HalfPoints = static_cast<int32_t>(std::lround(pixels * 72.0 / 96.0 * 2.0));
            QString words;
            if (state.Font != aInfo.TextState.Font)
                words += u"\\f"_s + QString::number(state.Font);
            if (state.Color != aInfo.TextState.Color)
                words += u"\\cf"_s + QString::number(state.Color);
            if (state.HalfPoints != aInfo.TextState.HalfPoints)
                words += u"\\fs"_s + QString::number(state.HalfPoints);
            aInfo.TextState = state;
            // The space ends the last control word; without it a text starting with a digit would
            // run into its number.
            return words.isEmpty() ? words : words + u' ';
        };
        // Must run before the tables are written and before any text asks for its index.
        aHTML->GetRTFFontColorInfo(info);
        // Readers differ on text without a colour word (black, or the table's first entry): it
        // needs no word only where both agree.
        info.TextState.Color = info.ColorList.value(0) == u"00000000"_s ? 0 : -1;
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
            // No empty entry goes in front, so the first colour collected is \cf0.
            for (const QString& color : info.ColorList)
                info.Text += ColorTableEntry(color);
            info.Text += u'}';
        }
        info.Text += u"\\pard "_s;
        info.ResetParagraph = false;
        aHTML->ConvertToRTF(info, sizes);
        return info.Text + u'}';
    } catch (const std::exception&) {
        // Text built so far is dropped, so a caller never gets half a document.
        return {};
    }
}
