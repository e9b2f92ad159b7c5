/*
 * Builds a dialog from a name field, a message editor panel and an OK/Cancel row, and wraps it in
 * a small viewer that callers run. Execute fills the dialog from the viewer's SigName and
 * SigContents, runs it modally and copies the edited values back on acceptance. The text passes in
 * and out as an HTML fragment, which the panel loads and saves.
 */
#include "mail/dialogs/SignatureEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "compose/editor/MsgEditorPanel.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "mail/dialogs/OkCancelRow.h"
#include "ui/DialogTexts.h"

TSignatureEditor::TSignatureEditor(QWidget* aParent, TDownloadManager* aHub) : TChildForm(aParent) {
    setObjectName(QStringLiteral("SignatureEditor"));
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    FNameLbl = new QLabel(this);
    FNameEdt = new QLineEdit(this);
    FNameEdt->setObjectName(QStringLiteral("NameEdt"));
    nameRow->addWidget(FNameLbl);
    nameRow->addWidget(FNameEdt);
    layout->addLayout(nameRow);
    // The whole message editor, formatting bar and spelling included, without the signature choice.
    FSigEditorPnl = new TMsgEditorPanel(this);
    FSigEditorPnl->Editor()->setObjectName(QStringLiteral("SigEditor"));
    FSigEditorPnl->SetDownloadManager(aHub);
    layout->addWidget(FSigEditorPnl, 1);
    // Both a name and a text are needed; otherwise the editor stays open.
    const TOkCancelRow row =
        AddOkCancelRow(*this, *layout, [this] { return !SigName().isEmpty() && !SigContents().isEmpty(); });
    FOkBtn = row.Ok;
    FCancelBtn = row.Cancel;
    // An empty line edit sends no textChanged until its text changes, so the starting state is set
    // by hand. The button follows the name alone; the text is left to the condition given to the
    // row above.
    FOkBtn->setEnabled(false);
    connect(FNameEdt, &QLineEdit::textChanged, this,
            [this] { FOkBtn->setEnabled(!FNameEdt->text().trimmed().isEmpty()); });
    resize(700, 300);
    // Comes last because it writes to the labels, buttons and panel made above.
    UpdateTranslation();
}

void TSignatureEditor::UpdateTranslation() {
    setWindowTitle(DialogText(1029, "Signature editor"));
    FNameLbl->setText(DialogText(104, "Name"));
    TranslateOkCancel(FOkBtn, FCancelBtn);
    FSigEditorPnl->UpdateTranslation();
}

TSyntaxRichEdit* TSignatureEditor::Editor() const {
    return FSigEditorPnl->Editor();
}

QString TSignatureEditor::SigName() const {
    return FNameEdt->text().trimmed();
}

// A text that differs sends textChanged, so a stored name enables OK just as typing one does.
void TSignatureEditor::SetSigName(const QString& aName) {
    FNameEdt->setText(aName);
}

QString TSignatureEditor::SigContents() const {
    // Through the program's own RTF, so the fragment is the one the composers put under a message.
    return FSigEditorPnl->SaveToHTML(true);
}

void TSignatureEditor::SetSigContents(const QString& aFragment) {
    FSigEditorPnl->LoadFromHTML(aFragment, true);
}

bool TSignatureEditorViewer::Execute(QWidget* aParent) {
    TSignatureEditor editor(aParent, Hub);
    editor.AfterConstruction();
    editor.SetSigName(SigName);
    editor.SetSigContents(SigContents);
    if (editor.exec() != QDialog::Accepted)
        return false;
    // Reached after acceptance alone, so a cancelled edit leaves both fields as they were.
    SigName = editor.SigName();
    SigContents = editor.SigContents();
    return true;
}
