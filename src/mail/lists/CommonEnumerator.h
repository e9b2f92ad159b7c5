#pragma once

#include <cstdint>
#include <functional>

#include <QColor>
#include <QImage>
#include <QWidget>

class QHeaderView;
class QListView;
class QPainter;
class QStandardItemModel;
class TEnumeratorModel;

// The base of the item tables the program draws itself (messages, contacts): a header across the
// top and below it a list that holds no items, only their number. Each visible row is drawn on
// demand by the subclass from data its owner keeps, so a list of many thousands of rows costs
// nothing until it shows; every row has the same height. Bulk changes go between BeginUpdate and
// EndUpdate, during which the list is not redrawn and forwards no clicks or keys. GUI thread.
class TCommonEnumerator : public QWidget {
    Q_OBJECT

public:
    explicit TCommonEnumerator(QWidget* aParent = nullptr);
    ~TCommonEnumerator() override;

    // Builds the header and the list, then the subclass's sections and pictures; once.
    void AfterCreation();

    [[nodiscard]] int ListCount() const;
    // A new number of rows; the same number changes nothing (selection and scrolling stay).
    void SetListCount(int aCount);
    [[nodiscard]] int ListSelCount() const;
    [[nodiscard]] bool ListSelItem(int aIndex) const;
    void SetListSelItem(int aIndex, bool aSelected);
    // The focused row; -1 for none.
    [[nodiscard]] int ListItemIndex() const;
    void SetListItemIndex(int aIndex);
    // The row at the top of the view.
    [[nodiscard]] int ListTopIndex() const;

    // Remembers the focused and the top row, before the owner changes the count.
    void SaveItemListIndexes();
    // Back to the remembered rows when both are still below aCount; otherwise row 0 at the top.
    void RestoreItemListIndexes(int aCount);
    // Row 0 focused and at the top; nothing remembered.
    void SelectTopIndex();

    void BeginUpdate();
    void EndUpdate();
    [[nodiscard]] bool Updating() const { return FUpdating; }
    void InvalidateList();
    // The row under aPoint (the enumerator's coordinates); -1 on the header, below the rows or
    // while updating.
    [[nodiscard]] int ItemAtPos(const QPoint& aPoint) const;

    // The tooltip of the row under aPoint (the list's viewport coordinates); empty for none.
    [[nodiscard]] QString HintAt(const QPoint& aPoint) const;

    // The picture of rows that bring none of their own.
    void SetItemBitmap(const QImage& aImage) { FItemBitmap = aImage; }
    [[nodiscard]] const QImage& ItemBitmap() const { return FItemBitmap; }

    [[nodiscard]] QHeaderView* Header() const { return FHeader; }
    [[nodiscard]] QListView* List() const { return FList; }

    // Changed texts of the interface's language.
    virtual void UpdateTranslation() {}

    // Forwarded from the list unless updating.
    std::function<void()> OnListClick;
    std::function<void()> OnListDblClick;

protected:
    // The header's sections, by setting the column count and captions of aColumns.
    virtual void CreateHeaderSections(QStandardItemModel& aColumns) = 0;
    virtual void LoadItemImages() {}
    // Paints row aIndex into aRect.
    virtual void DrawListItem(QPainter& aPainter, int aIndex, const QRect& aRect, bool aSelected) = 0;
    // Two lines of text by default.
    [[nodiscard]] virtual int CalcItemHeight() const;
    // The text of row aIndex for the list's keyboard search.
    [[nodiscard]] virtual QString ListItemText(int aIndex) const = 0;
    // The tooltip of row aIndex; empty shows none.
    [[nodiscard]] virtual QString ItemHint(int aIndex) const = 0;

    [[nodiscard]] QStandardItemModel& Columns() const { return *FColumns; }

    // Paints a row's background and answers the colours of its first and second text line.
    void GetItemColors(QPainter& aPainter, const QRect& aRect, bool aSelected, QColor& aPrimary,
                       QColor& aSecondary) const;
    // The line at the bottom of a row, in a light tint of the secondary colour.
    static void DrawSeparator(QPainter& aPainter, const QRect& aRect, const QColor& aSecondary);
    // aImage centred in aRect, shrunk to fit when larger.
    static void DrawImageFitted(QPainter& aPainter, const QRect& aRect, const QImage& aImage);

    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    friend class TEnumeratorDelegate;
    friend class TEnumeratorModel;

    QHeaderView* FHeader = nullptr;
    QListView* FList = nullptr;
    QStandardItemModel* FColumns = nullptr;
    TEnumeratorModel* FModel = nullptr;
    QImage FItemBitmap;
    int FSavedItemIndex = 0;
    int FSavedTopIndex = 0;
    bool FUpdating = false;
};
