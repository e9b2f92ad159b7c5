/*
 * Shows the signatures that are not marked deleted and lets the user add, edit and remove them in
 * memory. The three commands change FSignatures and then call ShowSignatures, which rebuilds the
 * rows and the button states from it. List rows and array entries do not share numbers once
 * something is deleted, so SelectedIndex translates between them. Names and texts come from
 * FEditor, a replaceable function that by default runs the signature editor.
 */
#include "mail/dialogs/SignaturesPage.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "mail/dialogs/SignatureEditor.h"
#include "ui/DialogTexts.h"

TSignaturesPage::TSignaturesPage(TDownloadManager* aHub, QWidget* aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("SignaturesPage"));
    FEditor = [this, aHub](QString& aName, QString& aContents) {
        TSignatureEditorViewer editor;
        editor.Hub = aHub;
        editor.SigName = aName;
        editor.SigContents = aContents;
        if (!editor.Execute(this))
            return false;
        aName = editor.SigName;
        aContents = editor.SigContents;
        return true;
    };
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    const auto button = [&](const char* aName, void (TSignaturesPage::*aCommand)()) {
        auto* made = new QPushButton(this);
        made->setObjectName(QLatin1String(aName));
        connect(made, &QPushButton::clicked, this, aCommand);
        tools->addWidget(made);
        return made;
    };
    FAddBtn = button("AddSignatureBtn", &TSignaturesPage::AddSignature);
    FRemoveBtn = button("RemoveSignatureBtn", &TSignaturesPage::RemoveSignature);
    FEditBtn = button("EditSignatureBtn", &TSignaturesPage::EditSignature);
    tools->addStretch();
    layout->addLayout(tools);
    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("SignaturesLb"));
    layout->addWidget(FList);
    connect(FList, &QListWidget::itemSelectionChanged, this, [this] { ShowSignatures(); });
    connect(FList, &QListWidget::itemDoubleClicked, this, &TSignaturesPage::EditSignature);
    ShowSignatures();
    UpdateTranslation();
}

void TSignaturesPage::SetSignatures(const TSignatureInfoArray& aSignatures) {
    FSignatures = aSignatures;
    // Emptying the list first drops the current row, so ShowSignatures does not carry the old
    // choice over to the new signatures.
    FList->clear();
    ShowSignatures();
}

void TSignaturesPage::UpdateTranslation() {
    FAddBtn->setText(DialogText(1200, "Add signature"));
    FRemoveBtn->setText(DialogText(1201, "Remove signature"));
    FEditBtn->setText(DialogText(1202, "Edit signature"));
}

void TSignaturesPage::ShowSignatures() {
    // Restoring the row below would otherwise send itemSelectionChanged, which calls this method
    // again.
    const QSignalBlocker quiet(FList);
    const int selected = FList->currentRow();
    FList->clear();
    for (const TSignatureInfo& signature : FSignatures)
        if (!signature.deleted)
            FList->addItem(signature.name);
    // The choice is kept by row number: removing row 1 of 3 selects the entry that moved up into
    // row 1, while removing the last row leaves none chosen.
    if (selected >= 0 && selected < FList->count())
        FList->setCurrentRow(selected);
    const bool chosen = SelectedIndex() >= 0;
    FRemoveBtn->setEnabled(chosen);
    FEditBtn->setEnabled(chosen);
}

int TSignaturesPage::SelectedIndex() const {
    int row = FList->currentRow();
    if (row < 0)
        return -1;
    // Deleted entries have no row, so they are passed over without counting down. With A, deleted
    // B and C, row 1 counts down to 0 at A, skips B and answers index 2 for C.
    for (size_t i = 0; i < FSignatures.size(); ++i)
        if (!FSignatures[i].deleted && row-- == 0)
            return static_cast<int>(i);
    return -1;
}

void TSignaturesPage::AddSignature() {
    QString name;
    QString contents;
    if (!FEditor || !FEditor(name, contents))
        return;
    // New entries get the ids 0, -1, -2 and so on, which keeps them apart from each other until
    // they are saved.
    FSignatures.push_back({.id = FNextNewID--, .name = name, .contents = contents});
    ShowSignatures();
    // The new entry is the last row. Selecting it with signals on runs ShowSignatures again, which
    // enables Remove and Edit.
    FList->setCurrentRow(FList->count() - 1);
}

void TSignaturesPage::EditSignature() {
    const int index = SelectedIndex();
    if (index < 0)
        return;
    TSignatureInfo& signature = FSignatures[static_cast<size_t>(index)];
    // The editor works on copies, so a cancelled edit leaves the entry unchanged and not marked
    // modified.
    QString name = signature.name;
    QString contents = signature.contents;
    if (!FEditor || !FEditor(name, contents))
        return;
    signature.name = name;
    signature.contents = contents;
    signature.modified = true;
    ShowSignatures();
}

void TSignaturesPage::RemoveSignature() {
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // The entry stays in the array, because the mark is what tells the next save to delete it.
    FSignatures[static_cast<size_t>(index)].deleted = true;
    ShowSignatures();
}
