#pragma once

#include <array>
#include <cstdint>

#include <QString>
#include <QStringView>

class QFont;

struct TCSSSystemFontSearchItem {
    int32_t number = 0;
    QStringView name;
};

// A system font: face name, height in pixels (never negative), weight and style codes. Weight codes:
// 1 normal, 2 bold, 3 bolder, 4 lighter, 5 .. 13 for 100 .. 900, 0 none. Style codes: 1 normal,
// 2 italic, 3 oblique, 0 none.
struct TSystemFontItem {
    QString FontName;
    float FontHeight = 0;
    int32_t FontWeight = 0;
    int32_t FontStyle = 0;
};

// The six CSS system font keywords (1 caption, 2 icon, 3 menu, 4 message-box, 5 small-caption,
// 6 status-bar) with the desktop's fonts behind them, read once when the table is made. Without a
// GUI application the desktop cannot be asked and the entries stay empty. Only read afterwards.
class TCSSSystemFontList {
public:
    static constexpr int32_t FUnknown = 7;

    TCSSSystemFontList();

    // The number of the keyword named exactly aName (trimmed, lower case), else FUnknown.
    [[nodiscard]] int32_t GetTagByName(QStringView aName) const;
    // For SelectedFont 1 .. 6 copies that font's entry into the outputs and answers true; for any
    // other number answers false and leaves the outputs alone.
    [[nodiscard]] bool GetSystemFontInfo(int32_t SelectedFont, QString& FontName, float& FontHeight,
                                         int32_t& FontWeight, int32_t& FontStyle) const;
    // An entry for aFont: weights of exactly 100 .. 900 keep their own codes, any other weight is
    // normal; a size in points becomes pixels at 96 per inch.
    [[nodiscard]] static TSystemFontItem FontItemOf(const QFont& aFont);

private:
    void FillSystemFonts();

    std::array<TSystemFontItem, 6> SystemFontList;
};
