/*
 * Draws contacts as a photo beside two lines of text, with the data fetched through OnListDataGet
 * at the moment it is needed. The base class calls in with a row number for painting, keyboard
 * search and hints, and nothing fetched is kept between calls. The header's first section sets
 * where the text column starts, so rows and header stay aligned.
 */
#include "mail/lists/ContactEnumerator.h"

#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>

#include "i18n/TranslationsEx.h"

namespace {

enum Text : int32_t { TextName = 104, TextEMail = 108, TextPhoto = 109 };

} // namespace

TContactEnumerator::TContactEnumerator(QWidget* aParent) : TCommonEnumerator(aParent) {}

void TContactEnumerator::CreateHeaderSections(QStandardItemModel& aColumns) {
    // The columns must exist before the calls below can size section 0 or UpdateTranslation can
    // caption them.
    aColumns.setColumnCount(2);
    Header()->setSectionsClickable(false);
    Header()->setStretchLastSection(true);
    Header()->setSectionResizeMode(0, QHeaderView::Fixed);
    // The width follows the screen: 50 * 144 / 96 = 75 pixels at 144 dots per inch.
    Header()->resizeSection(0, PhotoWidth * logicalDpiX() / 96);
    UpdateTranslation();
}

void TContactEnumerator::UpdateTranslation() {
    // Before AfterCreation there are no columns yet, and Columns() would dereference a null
    // pointer.
    if (Header() == nullptr)
        return;
    const TTranslationsEx& texts = GlobalTranslations();
    Columns().setHeaderData(0, Qt::Horizontal, texts.GetItem(TextPhoto));
    Columns().setHeaderData(0, Qt::Horizontal, Qt::AlignCenter, Qt::TextAlignmentRole);
    Columns().setHeaderData(1, Qt::Horizontal,
                            texts.GetItem(TextName) + QStringLiteral(" / ") + texts.GetItem(TextEMail));
}

TContactRow TContactEnumerator::Row(int aIndex) const {
    return OnListDataGet && aIndex >= 0 && aIndex < ListCount() ? OnListDataGet(aIndex) : TContactRow {};
}

void TContactEnumerator::DrawListItem(QPainter& aPainter, int aIndex, const QRect& aRect, bool aSelected) {
    QColor primary;
    QColor secondary;
    GetItemColors(aPainter, aRect, aSelected, primary, secondary);
    // The background is already painted, so a row without data shows as a blank one.
    if (!OnListDataGet || aIndex >= ListCount())
        return;
    const TContactRow row = OnListDataGet(aIndex);
    const int photoRight = Header()->sectionViewportPosition(1);
    // Undoes the sum in CalcItemHeight: a row of 37 gives lines of 17. From the row's top the name
    // takes pixels 1 to 17, the address 18 to 34 and the separator 35.
    const int lineHeight = (aRect.height() - 3) / 2;
    DrawImageFitted(aPainter, QRect(aRect.left() + 1, aRect.top() + 1, photoRight - 2, aRect.height() - 3),
                    row.Photo.isNull() ? ItemBitmap() : row.Photo);
    const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
    const QRect name(photoRight + 1, aRect.top() + 1, aRect.right() - photoRight - 2, lineHeight);
    QFont font = List()->font();
    font.setBold(true);
    // Set before the text is shortened, because fontMetrics() measures the painter's current font
    // and bold text is usually wider.
    aPainter.setFont(font);
    aPainter.setPen(primary);
    aPainter.drawText(name, flags, aPainter.fontMetrics().elidedText(row.Name, Qt::ElideRight, name.width()));
    font.setBold(false);
    aPainter.setFont(font);
    aPainter.setPen(secondary);
    const QRect address = name.translated(0, lineHeight);
    aPainter.drawText(address, flags,
                      aPainter.fontMetrics().elidedText(row.Address, Qt::ElideRight, address.width()));
    DrawSeparator(aPainter, aRect, secondary);
}

QString TContactEnumerator::ListItemText(int aIndex) const {
    return Row(aIndex).Name;
}

QString TContactEnumerator::ItemHint(int aIndex) const {
    const TContactRow row = Row(aIndex);
    // Also covers a row number out of range, for which Row answers an empty row, so no tooltip
    // appears.
    if (row.Name.isEmpty() && row.Address.isEmpty())
        return {};
    const TTranslationsEx& texts = GlobalTranslations();
    return texts.GetItem(TextName) + QStringLiteral(" : ") + row.Name + QStringLiteral("\r\n") +
           texts.GetItem(TextEMail) + QStringLiteral(" : ") + row.Address;
}
