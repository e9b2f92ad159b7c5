#include "engine/dom/CSSSystemFontList.h"

#include <cmath>
#include <span>

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include "core/tables/SortedNameTable.h"

namespace {

constexpr std::array<TCSSSystemFontSearchItem, 6> kItems = {{
    {1, u"caption"},
    {2, u"icon"},
    {3, u"menu"},
    {4, u"message-box"},
    {5, u"small-caption"},
    {6, u"status-bar"},
}};

constexpr qsizetype kMaxFaceNameLength = 32;
constexpr int32_t kWeightNormal = 1;
constexpr int32_t kWeight100 = 5;
constexpr int32_t kStyleNormal = 1;
constexpr int32_t kStyleItalic = 2;

} // namespace

TCSSSystemFontList::TCSSSystemFontList() {
    FillSystemFonts();
}

TSystemFontItem TCSSSystemFontList::FontItemOf(const QFont& aFont) {
    TSystemFontItem item;
    item.FontName = aFont.family().left(kMaxFaceNameLength);
    const double pixels = aFont.pixelSize() > 0 ? aFont.pixelSize() : aFont.pointSizeF() * 96.0 / 72.0;
    item.FontHeight = static_cast<float>(std::fabs(pixels));
    const int weight = aFont.weight();
    item.FontWeight =
        weight >= 100 && weight <= 900 && weight % 100 == 0 ? kWeight100 + weight / 100 - 1 : kWeightNormal;
    item.FontStyle = aFont.italic() ? kStyleItalic : kStyleNormal;
    return item;
}

void TCSSSystemFontList::FillSystemFonts() {
    SystemFontList.fill(TSystemFontItem());
    // The desktop's fonts are known only to a GUI application; without one the entries stay empty,
    // as they do when the system cannot be asked.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    SystemFontList[0] = FontItemOf(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    SystemFontList[1] = FontItemOf(general);
    SystemFontList[2] = FontItemOf(general);
    SystemFontList[3] = FontItemOf(general);
    SystemFontList[4] = FontItemOf(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    SystemFontList[5] = FontItemOf(general);
}

int32_t TCSSSystemFontList::GetTagByName(QStringView aName) const {
    const qsizetype found =
        SortedNameTable::FindRow(std::span<const TCSSSystemFontSearchItem>(kItems), aName);
    return found < 0 ? FUnknown : kItems[static_cast<size_t>(found)].number;
}

bool TCSSSystemFontList::GetSystemFontInfo(int32_t SelectedFont, QString& FontName, float& FontHeight,
                                           int32_t& FontWeight, int32_t& FontStyle) const {
    if (SelectedFont < 1 || SelectedFont > 6)
        return false;
    const TSystemFontItem& item = SystemFontList[static_cast<size_t>(SelectedFont - 1)];
    FontName = item.FontName;
    FontHeight = item.FontHeight;
    FontWeight = item.FontWeight;
    FontStyle = item.FontStyle;
    return true;
}
