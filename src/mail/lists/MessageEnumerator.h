#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QString>

#include "core/MailValueHelpers.h"
#include "core/MessageConfigRecords.h"
#include "core/text/DateTime.h"
#include "mail/lists/CommonEnumerator.h"
#include "mail/lists/MessageSortOrder.h"

// One row of the message list, as its owner hands it over.
struct TMessageRow {
    // The flag bits the list reads.
    static constexpr uint32_t FlagSeen = 0x20;
    static constexpr uint32_t FlagHasAttachments = 0x40;
    static constexpr uint32_t FlagBodyDownloaded = 0x80;
    // Label i (0 to LabelCount - 1) matches the message.
    static constexpr uint32_t FlagFirstLabel = MessageFlagFirstLabel;
    static constexpr int LabelCount = ArticlesFlagsCfgCount;

    QString Subject;
    QString From;
    QString To;
    // 0 for none.
    TDateTime Date = 0;
    uint32_t Flags = 0;
    // The row's own picture; null takes the list's.
    QImage Picture;
};

// The list of message headers of the mail, news and feeds tabs: subject above the sender (or the
// recipients), time above the date; unread rows in bold. Clicks on the two header sections change
// the sort order (TMessageSortOrder), which the owner reads packed and hands to its store. The
// list asks its owner for one row at a time and keeps none. GUI thread; the order may be read from
// any thread.
class TMessageEnumerator : public TCommonEnumerator {
    Q_OBJECT

public:
    // At 96 dots per inch.
    static constexpr int DefaultDateWidth = 75;

    explicit TMessageEnumerator(QWidget* aParent = nullptr);

    // Asked for every row drawn and every hint; an index outside the owner's rows answers an empty row.
    std::function<TMessageRow(int aIndex)> OnListDataGet;
    // A header click changed the order: the owner loads the rows again in the new order.
    std::function<void()> OnHeaderClick;
    // The user resized the columns: the owner saves DateWidth.
    std::function<void()> OnDateResize;
    // The picture of label aLabelIndex (0 to 15) for the rows it matches; a null image shows none.
    std::function<QImage(int aLabelIndex)> OnGetLabelPicture;

    // The overlays drawn over a row's picture: the paper clip of a message with attachments, and the
    // mark of one whose body is not downloaded yet. Loaded from the icon library at creation.
    void SetOverlayPictures(const QImage& aAttachment, const QImage& aNotDownloaded);

    [[nodiscard]] TMessageSortOrder& SortOrder() { return FOrder; }
    [[nodiscard]] uint8_t HeaderOrderParam() const { return FOrder.Param(); }
    [[nodiscard]] bool ShowFrom() const { return FOrder.ShowFrom(); }
    void SetShowFrom(bool aValue);
    [[nodiscard]] int DateWidth() const { return FDateWidth; }
    // The date column is never narrower than its texts need (DateTextWidth), whatever was stored.
    void SetDateWidth(int aWidth);
    // The pixels the date column needs for its widest time and date, and the scroll bar beside them.
    [[nodiscard]] int DateTextWidth() const;
    // Subject, sender, recipients and date captions.
    void SetHeaderCaptions(const QString& aSubject, const QString& aFrom, const QString& aTo,
                           const QString& aDate);
    // The caption the first section shows.
    [[nodiscard]] QString FirstSectionCaption() const;

    void UpdateTranslation() override;

protected:
    void CreateHeaderSections(QStandardItemModel& aColumns) override;
    void LoadItemImages() override;
    void DrawListItem(QPainter& aPainter, int aIndex, const QRect& aRect, bool aSelected) override;
    [[nodiscard]] QString ListItemText(int aIndex) const override;
    [[nodiscard]] QString ItemHint(int aIndex) const override;

private:
    [[nodiscard]] TMessageRow Row(int aIndex) const;
    void HeaderClicked(int aSection);
    void ShowOrderInHeader();
    void RenewCaptions();
    // Draws the label icons of aFlags leftwards from aRight on the row's first line; their width.
    int DrawLabelIcons(QPainter& aPainter, uint32_t aFlags, int aRight, int aTop, int aLineHeight) const;

    TMessageSortOrder FOrder;
    int FDateWidth = DefaultDateWidth;
    QString FSubjectCaption;
    QString FFromCaption;
    QString FToCaption;
    QString FDateCaption;
    bool FResizingSections = false;
    QImage FAttachmentOverlay;
    QImage FNotDownloadedOverlay;
};
