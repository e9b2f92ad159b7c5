/*
 * Walks the editor's marked words one at a time, with FIndex and FWord holding the word on show.
 * ShowWordFrom finds a word, selects it in the editor and asks the checker for suggestions, which
 * arrive through a callback. Ignore and Replace both move on through NextWordFrom, which emits
 * CorrectionEnded when the search finds nothing, and that signal accepts the dialog.
 */
#include "compose/composer/SpellCheckFrm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "compose/editor/LiveSpelling.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "i18n/TranslationsEx.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

TSpellCheckFrm::TSpellCheckFrm(TSyntaxRichEdit& aEditor, TLiveSpelling& aSpelling, QWidget* aParent)
    : QDialog(aParent), FEditor(aEditor), FSpelling(aSpelling) {
    setWindowTitle(Text(1032));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout();
    FWordEdt = new QLineEdit(this);
    FWordEdt->setObjectName(QStringLiteral("WordEdt"));
    FWordEdt->setReadOnly(true);
    FWordEdt->setFocusPolicy(Qt::NoFocus);
    FReplaceEdt = new QLineEdit(this);
    FReplaceEdt->setObjectName(QStringLiteral("ReplaceEdt"));
    FReplaceBtn = new QPushButton(Text(1009), this);
    FReplaceBtn->setAutoDefault(false);
    top->addWidget(new QLabel(Text(1006), this), 0, 0);
    top->addWidget(FWordEdt, 1, 0);
    top->addWidget(new QLabel(Text(1007), this), 2, 0);
    top->addWidget(FReplaceEdt, 3, 0);
    top->addWidget(FReplaceBtn, 3, 1);
    top->addWidget(new QLabel(Text(1008), this), 4, 0);
    layout->addLayout(top);
    FSuggestionsLbx = new QListWidget(this);
    FSuggestionsLbx->setObjectName(QStringLiteral("SuggestionsLbx"));
    layout->addWidget(FSuggestionsLbx, 1);
    auto* bottom = new QHBoxLayout();
    FIgnoreBtn = new QPushButton(Text(1010), this);
    FCloseBtn = new QPushButton(Text(1011), this);
    for (QPushButton* button : {FIgnoreBtn, FCloseBtn})
        button->setAutoDefault(false);
    bottom->addWidget(FIgnoreBtn);
    bottom->addStretch();
    bottom->addWidget(FCloseBtn);
    layout->addLayout(bottom);
    resize(444, 398);

    // Picking a suggestion only fills the replacement field; the text changes when Replace runs.
    connect(FSuggestionsLbx, &QListWidget::currentTextChanged, FReplaceEdt, &QLineEdit::setText);
    connect(FReplaceBtn, &QPushButton::clicked, this, &TSpellCheckFrm::Replace);
    connect(FIgnoreBtn, &QPushButton::clicked, this, &TSpellCheckFrm::Ignore);
    connect(FCloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &TSpellCheckFrm::CorrectionEnded, this, &QDialog::accept);
}

// Does not emit CorrectionEnded itself, so a caller can test for a first word without closing the
// dialog.
bool TSpellCheckFrm::ShowWordFrom(int aPosition) {
    const int length = FEditor.RawTextLength();
    int start = std::max(aPosition, 0);
    while (start < length && !FEditor.HasWave(start))
        ++start;
    if (start >= length) {
        // With -1 here Ignore and Replace do nothing.
        FIndex = -1;
        FWord.clear();
        return false;
    }
    // The word is the unbroken run of marked positions: marks on 10 to 14 give start 10, end 15
    // and a word of 5 characters.
    int end = start;
    while (end < length && FEditor.HasWave(end))
        ++end;
    FIndex = start;
    FWord = FEditor.GetSelection(start, end);
    FWordEdt->setText(FWord);
    FReplaceEdt->setText(FWord);
    FSuggestionsLbx->clear();
    FEditor.SetSelection(start, end);
    // The new number makes answers still due for an earlier word fail the comparison in the
    // callback. The QPointer covers an answer that comes after the dialog is destroyed.
    const uint64_t request = ++FRequest;
    const QPointer<TSpellCheckFrm> self(this);
    static_cast<void>(FSpelling.RequestSuggestions(start, [self, request](const QStringList& aSuggestions) {
        if (self != nullptr && self->FRequest == request)
            self->FSuggestionsLbx->addItems(aSuggestions);
    }));
    return true;
}

void TSpellCheckFrm::NextWordFrom(int aPosition) {
    if (!ShowWordFrom(aPosition))
        Q_EMIT CorrectionEnded();
}

void TSpellCheckFrm::Ignore() {
    // A word at 10 of length 5 resumes the search at 15, past its own marks.
    if (FIndex >= 0)
        NextWordFrom(FIndex + static_cast<int>(FWord.size()));
}

void TSpellCheckFrm::Replace() {
    const QString replacement = FReplaceEdt->text();
    if (FIndex < 0 || replacement.isEmpty())
        return;
    // Resumes after the new text, whose length may differ: 7 characters put at 10 continue from
    // 17. If the editor refuses the change, the same word stays on show.
    if (FEditor.ReplaceText(FIndex, static_cast<int>(FWord.size()), replacement))
        NextWordFrom(FIndex + static_cast<int>(replacement.size()));
}
