/*
 * Gives a grid cell a line edit whose typing feeds the shared completion, and shows the answers in
 * a popup under it. Each edit starts a search; the answer comes back later through
 * SuggestionsReady, by which time the text may have changed or the editor may be gone. One model
 * serves every editor the delegate creates.
 */
#include "compose/composer/RecipientCellDelegate.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

#include "compose/composer/RecipientCompletion.h"

TRecipientCellDelegate::TRecipientCellDelegate(TRecipientCompletion& aCompletion, int aAddressColumn,
                                               QObject* aParent)
    : QStyledItemDelegate(aParent), FCompletion(aCompletion), FAddressColumn(aAddressColumn),
      FModel(new QStringListModel(this)) {
    connect(&FCompletion, &TRecipientCompletion::SuggestionsReady, this,
            &TRecipientCellDelegate::ShowSuggestions);
}

QWidget* TRecipientCellDelegate::createEditor(QWidget* aParent, const QStyleOptionViewItem& /*aOption*/,
                                              const QModelIndex& aIndex) const {
    auto* editor = new QLineEdit(aParent);
    editor->setObjectName(QStringLiteral("RecipientCellEdt"));
    editor->setFrame(false);
    // Bound to the editor but not set as its completer: the line edit's own completion would
    // write into the text as the user types.
    auto* completer = new QCompleter(FModel, editor);
    // The rows already match the typed text, so the completer must not filter them again.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setWidget(editor);
    // setText does not emit textEdited, so choosing a row starts no new search.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), editor, &QLineEdit::setText);
    const bool editingEmail = aIndex.column() == FAddressColumn;
    connect(editor, &QLineEdit::textEdited, this,
            [this, editingEmail](const QString& aText) { FCompletion.Search(aText, editingEmail); });
    // Remembered for the later answer; the guarded pointers turn null when the editor, and with it
    // the completer, is deleted.
    FEditor = editor;
    FCompleter = completer;
    return editor;
}

void TRecipientCellDelegate::ShowSuggestions(const QString& aTyped, const QStringList& aRows) {
    if (FEditor == nullptr || FCompleter == nullptr)
        return;
    // Only for the text still in the cell.
    if (aRows.isEmpty() || FEditor->text().trimmed() != aTyped || !FEditor->hasFocus()) {
        FCompleter->popup()->hide();
        return;
    }
    FModel->setStringList(aRows);
    FCompleter->complete(FEditor->rect());
    // Row 0 is the text as typed, so accepting without moving the selection keeps it.
    FCompleter->popup()->setCurrentIndex(FModel->index(0));
}
