/*
 * Translates the stored chat colours and fonts into Qt's types, and colours back again, without
 * keeping any state.
 */
#include "irc/ChatLook.h"

#include "core/MailValueHelpers.h"
#include "core/MessageConfigRecords.h"

// Red is the lowest byte, so 0x000080FF gives red 255, green 128 and blue 0.
QColor ChatColor(uint32_t aColor) {
    return QColor(aColor & 0xFF, (aColor >> 8) & 0xFF, (aColor >> 16) & 0xFF);
}

uint32_t StoredChatColor(const QColor& aColor) {
    return static_cast<uint32_t>(aColor.red()) | (static_cast<uint32_t>(aColor.green()) << 8) |
           (static_cast<uint32_t>(aColor.blue()) << 16);
}

QFont ChatFont(const TSimpleFontSettings& aFont) {
    // A stored size of zero or less becomes 9 points.
    QFont font(aFont.FontName, aFont.FontSize > 0 ? aFont.FontSize : 9);
    const TFontStyles styles = StoredStyleToFontStyles(aFont.FontStyle);
    font.setBold(styles.testFlag(TFontStyle::fsBold));
    font.setItalic(styles.testFlag(TFontStyle::fsItalic));
    font.setUnderline(styles.testFlag(TFontStyle::fsUnderline));
    font.setStrikeOut(styles.testFlag(TFontStyle::fsStrikeOut));
    return font;
}
