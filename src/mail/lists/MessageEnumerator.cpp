/*
 * Draws the list of message headers row by row and keeps its two header sections, subject with
 * sender or recipients and date, in step with the sort order. Row data comes from OnListDataGet at
 * the moment a row or hint is needed, so a change of the owner's data needs a new count or a
 * repaint. A header click goes through FOrder, then to the indicator, then to OnHeaderClick, where
 * the owner reads the packed order. Widths are stored at 96 dots per inch and scaled on use;
 * captions may be set before the header exists.
 */
#include "mail/lists/MessageEnumerator.h"

#include <QDateTime>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimeZone>

#include "core/DataFolder.h"
#include "core/text/DateUtils.h"
#include "i18n/TranslationsEx.h"
#include "ui/ImgLibrary.h"

namespace {

// Pixels at 96 dots per inch.
constexpr int PictureWidth = 30;
constexpr int TextLeft = 32;
// The overlay sits this far right of and below the row's picture.
constexpr int OverlayOffset = 6;
// Icon numbers and sizes of the two overlays.
constexpr int AttachmentIcon = 37;
constexpr QSize AttachmentIconSize(13, 10);
constexpr int NotDownloadedIcon = 173;
constexpr QSize NotDownloadedIconSize(10, 10);

// Room left of and right of the date column's texts.
constexpr int DateMargin = 3;

// The user's long time format without its time zone: every time of the list is local, and the
// zone's name made the time wider than the date column, which cut it on both sides.
[[nodiscard]] QString LongTimeFormat() {
    // A format such as "h:mm:ss AP t" comes out as "h:mm:ss AP": the loop drops the t and
    // simplified() the space it leaves.
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        // Text between quotes is literal in a Qt format, so a t there stays. A doubled quote
        // toggles twice and leaves the state as it was.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            kept += c;
    }
    return kept.simplified();
}

[[nodiscard]] QString TimeText(const QTime& aTime) {
    return QLocale().toString(aTime, LongTimeFormat());
}

[[nodiscard]] QString DateText(const QDate& aDate) {
    return QLocale().toString(aDate, QLocale::ShortFormat);
}

[[nodiscard]] QDateTime LocalTime(TDateTime aValue) {
    const QDateTime stamp = DateTimeToQDateTime(aValue);
    // Takes the date and time fields as UTC whatever zone the converted value carries, then
    // converts. A stored 12:00 shows as 14:00 in a zone two hours ahead.
    return QDateTime(stamp.date(), stamp.time(), QTimeZone::utc()).toLocalTime();
}

} // namespace

TMessageEnumerator::TMessageEnumerator(QWidget* aParent) : TCommonEnumerator(aParent) {
    UpdateTranslation();
}

void TMessageEnumerator::UpdateTranslation() {
    const TTranslationsEx& texts = GlobalTranslations();
    SetHeaderCaptions(texts.GetItem(98), texts.GetItem(92), texts.GetItem(95), texts.GetItem(99));
}

void TMessageEnumerator::CreateHeaderSections(QStandardItemModel& aColumns) {
    aColumns.setColumnCount(2);
    Header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Header()->setSectionResizeMode(1, QHeaderView::Interactive);
    Header()->setStretchLastSection(false);
    Header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The minimum must be set before the resize below, and it holds for both sections of the
    // header.
    Header()->setMinimumSectionSize(DateTextWidth());
    Header()->resizeSection(1, std::max(FDateWidth * logicalDpiX() / 96, DateTextWidth()));
    // Both signals are connected after the first resize, so setting up the columns does not report
    // a width change to the owner.
    connect(Header(), &QHeaderView::sectionClicked, this, &TMessageEnumerator::HeaderClicked);
    connect(Header(), &QHeaderView::sectionResized, this, [this](int aSection, int, int aNewSize) {
        // SetDateWidth raises FResizingSections around its own resize; what is left here is a
        // change of the date section from elsewhere, such as the user's drag.
        if (FResizingSections || aSection != 1)
            return;
        // Back to 96 dots per inch: 150 pixels on a 192 dpi screen are kept as 75. The lower bound
        // of 1 guards the division.
        FDateWidth = aNewSize * 96 / std::max(logicalDpiX(), 1);
        InvalidateList();
        if (OnDateResize)
            OnDateResize();
    });
    RenewCaptions();
    ShowOrderInHeader();
}

void TMessageEnumerator::LoadItemImages() {
    const QString dataFolder = GetAppDataFolder();
    if (dataFolder.isEmpty())
        return;
    const TImgLibrary library(dataFolder);
    QImage attachment;
    QImage notDownloaded;
    // The results are dropped on purpose of independence: one overlay that does not load does not
    // keep the other from being set.
    static_cast<void>(library.LoadImage(AttachmentIcon, attachment, clWhite, false,
                                        AttachmentIconSize.width(), AttachmentIconSize.height()));
    static_cast<void>(library.LoadImage(NotDownloadedIcon, notDownloaded, clWhite, false,
                                        NotDownloadedIconSize.width(), NotDownloadedIconSize.height()));
    SetOverlayPictures(attachment, notDownloaded);
}

void TMessageEnumerator::SetOverlayPictures(const QImage& aAttachment, const QImage& aNotDownloaded) {
    FAttachmentOverlay = aAttachment;
    FNotDownloadedOverlay = aNotDownloaded;
    InvalidateList();
}

// Keeps the wanted width even without a header, since CreateHeaderSections reads FDateWidth later.
// If 75 is asked and the texts need 90 at 96 dpi, the section gets 90 while DateWidth() still
// answers 75.
void TMessageEnumerator::SetDateWidth(int aWidth) {
    FDateWidth = aWidth;
    if (Header() == nullptr)
        return;
    // Without the flag the resize handler would write the widened size back to FDateWidth and call
    // OnDateResize as if the user had dragged the edge.
    FResizingSections = true;
    Header()->setMinimumSectionSize(DateTextWidth());
    Header()->resizeSection(1, std::max(aWidth * logicalDpiX() / 96, DateTextWidth()));
    FResizingSections = false;
}

int TMessageEnumerator::DateTextWidth() const {
    // Measures with the list's own font, the one the rows are drawn in; this widget's font serves
    // until the list exists.
    const QWidget* list = List();
    const QFontMetrics metrics(list != nullptr ? list->font() : font());
    int widest = 0;
    // Digits need not be equally wide: two-digit hours, days and months of several kinds.
    for (const QTime& time : {QTime(23, 58, 58), QTime(12, 48, 40), QTime(10, 0, 0)})
        widest = std::max(widest, metrics.horizontalAdvance(TimeText(time)));
    for (const QDate& date : {QDate(2028, 12, 28), QDate(2000, 10, 20)})
        widest = std::max(widest, metrics.horizontalAdvance(DateText(date)));
    // The rows end at the list's vertical scroll bar, which the header spans.
    const QStyle* style = list != nullptr ? list->style() : this->style();
    // Adds a margin on both sides and the scroll bar's width, so the texts still fit when the bar
    // covers part of the date section.
    return widest + 2 * (DateMargin * logicalDpiX() / 96) + style->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void TMessageEnumerator::SetShowFrom(bool aValue) {
    FOrder.SetShowFrom(aValue);
    RenewCaptions();
}

void TMessageEnumerator::SetHeaderCaptions(const QString& aSubject, const QString& aFrom, const QString& aTo,
                                           const QString& aDate) {
    FSubjectCaption = aSubject;
    FFromCaption = aFrom;
    FToCaption = aTo;
    FDateCaption = aDate;
    RenewCaptions();
}

QString TMessageEnumerator::FirstSectionCaption() const {
    return FSubjectCaption + QStringLiteral(" / ") + (FOrder.ShowFrom() ? FFromCaption : FToCaption);
}

void TMessageEnumerator::RenewCaptions() {
    // The captions are already in their fields, and CreateHeaderSections calls this again, so
    // captions set before the header exists are not lost.
    if (Header() == nullptr)
        return;
    Columns().setHeaderData(0, Qt::Horizontal, FirstSectionCaption());
    Columns().setHeaderData(1, Qt::Horizontal, FDateCaption);
    Columns().setHeaderData(1, Qt::Horizontal, Qt::AlignCenter, Qt::TextAlignmentRole);
}

void TMessageEnumerator::HeaderClicked(int aSection) {
    FOrder.Click(aSection == 0 ? TMessageSortOrder::TSection::SubjectAndSender
                               : TMessageSortOrder::TSection::Date);
    // The order has changed by now, so the indicator and then the owner's callback both see the
    // new one.
    ShowOrderInHeader();
    if (OnHeaderClick)
        OnHeaderClick();
}

void TMessageEnumerator::ShowOrderInHeader() {
    THeaderOrder first = FOrder.Subject();
    // Subject and sender share section 0. Click leaves at most one of them set, so taking the
    // subject first hides nothing.
    if (first == THeaderOrder::None)
        first = FOrder.Sender();
    const THeaderOrder date = FOrder.Date();
    // Section -1 stands for no order: the indicator is hidden and neither caption turns bold.
    const int section = first != THeaderOrder::None ? 0 : (date != THeaderOrder::None ? 1 : -1);
    const THeaderOrder order = section == 0 ? first : date;
    Header()->setSortIndicatorShown(section >= 0);
    Header()->setSortIndicator(section,
                               order == THeaderOrder::Down ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The ordered column's caption in bold.
    for (int i = 0; i < 2; ++i) {
        QFont font = Header()->font();
        font.setBold(i == section);
        Columns().setHeaderData(i, Qt::Horizontal, font, Qt::FontRole);
    }
}

TMessageRow TMessageEnumerator::Row(int aIndex) const {
    // A missing callback or an index outside the count gives an empty row, which spares the text
    // and hint methods checks of their own.
    return OnListDataGet && aIndex >= 0 && aIndex < ListCount() ? OnListDataGet(aIndex) : TMessageRow {};
}

void TMessageEnumerator::DrawListItem(QPainter& aPainter, int aIndex, const QRect& aRect, bool aSelected) {
    QColor primary;
    QColor secondary;
    GetItemColors(aPainter, aRect, aSelected, primary, secondary);
    if (!OnListDataGet || aIndex >= ListCount())
        return;
    // The row is fetched once and used for the whole drawing, so its parts agree even if the
    // owner's data changes meanwhile.
    const TMessageRow row = OnListDataGet(aIndex);
    const int scale = logicalDpiX();
    const auto scaled = [scale](int aPixels) { return aPixels * scale / 96; };
    const int firstRight = Header()->sectionViewportPosition(1);
    // Two text lines share the height less three pixels: a row 43 pixels high gives lines of 20.
    const int lineHeight = (aRect.height() - 3) / 2;
    const QRect picture(aRect.left() + 1, aRect.top() + 1, scaled(PictureWidth), aRect.height() - 3);
    DrawImageFitted(aPainter, picture, row.Picture.isNull() ? ItemBitmap() : row.Picture);
    // Attachments win over a body still on the server: such a message has its body.
    const QImage* overlay = nullptr;
    if ((row.Flags & TMessageRow::FlagHasAttachments) != 0)
        overlay = &FAttachmentOverlay;
    else if ((row.Flags & TMessageRow::FlagBodyDownloaded) == 0)
        overlay = &FNotDownloadedOverlay;
    // A row with neither condition has no overlay. The overlay uses the picture's rectangle, moved
    // right and down, so it covers the lower right of it.
    if (overlay != nullptr)
        DrawImageFitted(aPainter, picture.translated(scaled(OverlayOffset), scaled(OverlayOffset)), *overlay);
    // Drawn before the subject because their total width decides where the subject has to end.
    const int labelsWidth = DrawLabelIcons(aPainter, row.Flags, firstRight - 1, aRect.top() + 1, lineHeight);

    QFont font = List()->font();
    font.setBold((row.Flags & TMessageRow::FlagSeen) == 0);
    aPainter.setFont(font);
    aPainter.setPen(primary);
    const int textLeft = aRect.left() + scaled(TextLeft);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    const QRect subject(textLeft, aRect.top() + 1, firstRight - 1 - labelsWidth - textLeft, lineHeight);
    aPainter.drawText(subject, flags | Qt::AlignLeft,
                      aPainter.fontMetrics().elidedText(row.Subject, Qt::ElideRight, subject.width()));

    font.setBold(false);
    aPainter.setFont(font);
    // A zero date leaves both lines of the date column blank instead of printing the start of the
    // calendar.
    if (row.Date != 0) {
        const QDateTime local = LocalTime(row.Date);
        // The header spans the list's vertical scroll bar; the texts centre in what the rows show.
        const int shown = std::min(aRect.right(), List()->viewport()->width() - 1);
        const int right = std::min(firstRight + Header()->sectionSize(1), shown) - 1;
        const QRect time(firstRight + 1, aRect.top() + 1, right - firstRight - 1, lineHeight);
        aPainter.drawText(time, flags | Qt::AlignHCenter, TimeText(local.time()));
        aPainter.drawText(time.translated(0, lineHeight), flags | Qt::AlignHCenter, DateText(local.date()));
    }
    aPainter.setPen(secondary);
    // The second line has no label icons on it, so it runs the full width up to the date section.
    const QRect second(textLeft, aRect.top() + lineHeight, firstRight - 1 - textLeft, lineHeight);
    const QString who = FOrder.ShowFrom() ? row.From : row.To;
    aPainter.drawText(second, flags | Qt::AlignLeft,
                      aPainter.fontMetrics().elidedText(who, Qt::ElideRight, second.width()));
    DrawSeparator(aPainter, aRect, secondary);
}

int TMessageEnumerator::DrawLabelIcons(QPainter& aPainter, uint32_t aFlags, int aRight, int aTop,
                                       int aLineHeight) const {
    // Leaves early when no bit from 0x40 upwards is set, which saves the loop for plain rows.
    if (!OnGetLabelPicture || aFlags < TMessageRow::FlagHasAttachments)
        return 0;
    int width = 0;
    for (int label = 0; label < TMessageRow::LabelCount; ++label) {
        if ((aFlags & (TMessageRow::FlagFirstLabel << label)) == 0)
            continue;
        const QImage picture = OnGetLabelPicture(label);
        if (picture.isNull() || picture.width() <= 0)
            continue;
        // The picture's width in logical pixels, as a high-density icon carries it.
        const int pictureWidth = qRound(picture.width() / picture.devicePixelRatio());
        // width grows before drawing, so icons line up leftwards from aRight. With 13-pixel
        // pictures for labels 0 and 2, label 0 starts at aRight - 13, label 2 at aRight - 26, and
        // 26 is returned.
        width += pictureWidth;
        DrawImageFitted(aPainter, QRect(aRight - width, aTop, pictureWidth, aLineHeight), picture);
    }
    return width;
}

QString TMessageEnumerator::ListItemText(int aIndex) const {
    return Row(aIndex).Subject;
}

QString TMessageEnumerator::ItemHint(int aIndex) const {
    const TMessageRow row = Row(aIndex);
    QString hint;
    // Adds a line for a non-empty value and nothing otherwise, so the hint has no captions without
    // text.
    const auto line = [&hint](const QString& aCaption, const QString& aValue) {
        if (!aValue.isEmpty())
            hint += aCaption + QStringLiteral(" : ") + aValue + QStringLiteral("\r\n");
    };
    line(FSubjectCaption, row.Subject);
    line(FFromCaption, row.From);
    line(FToCaption, row.To);
    if (row.Date != 0)
        hint += FDateCaption + QStringLiteral(" : ") +
                QLocale().toString(LocalTime(row.Date), QLocale::ShortFormat);
    // Removes the line break left at the end when the message has no date.
    return hint.trimmed();
}
