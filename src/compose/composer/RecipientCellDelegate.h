#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QCompleter;
class QLineEdit;
class QStringListModel;
class TRecipientCompletion;

// The in-place editor of the recipient grid's address and name cells, with a list of matching
// contacts that drops down under it while the user types. The list never changes the cell's text by
// itself: only a row the user chooses replaces it, and its first row is the text as typed.
class TRecipientCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // aAddressColumn: the column whose cells hold addresses; the others hold names.
    TRecipientCellDelegate(TRecipientCompletion& aCompletion, int aAddressColumn, QObject* aParent = nullptr);

    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem& aOption,
                          const QModelIndex& aIndex) const override;

private:
    void ShowSuggestions(const QString& aTyped, const QStringList& aRows);

    TRecipientCompletion& FCompletion;
    int FAddressColumn;
    QStringListModel* FModel;
    mutable QPointer<QLineEdit> FEditor;
    mutable QPointer<QCompleter> FCompleter;
};
