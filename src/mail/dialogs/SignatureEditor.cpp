#include "mail/dialogs/SignatureEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "compose/editor/RichTextRTFWriter.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "compose/rtf/RTFDocument.h"
#include "mail/dialogs/OkCancelRow.h"
#include "ui/DialogTexts.h"

TSignatureEditor::TSignatureEditor(QWidget* aParent) : TChildForm(aParent) {
    setObjectName(QStringLiteral("SignatureEditor"));
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    FNameLbl = new QLabel(this);
    FNameEdt = new QLineEdit(this);
    FNameEdt->setObjectName(QStringLiteral("NameEdt"));
    nameRow->addWidget(FNameLbl);
    nameRow->addWidget(FNameEdt);
    layout->addLayout(nameRow);
    FEditor = new TSyntaxRichEdit(this);
    FEditor->setObjectName(QStringLiteral("SigEditor"));
    layout->addWidget(FEditor, 1);
    // Both a name and a text are needed; otherwise the editor stays open.
    const TOkCancelRow row =
        AddOkCancelRow(*this, *layout, [this] { return !SigName().isEmpty() && !SigContents().isEmpty(); });
    FOkBtn = row.Ok;
    FCancelBtn = row.Cancel;
    FOkBtn->setEnabled(false);
    connect(FNameEdt, &QLineEdit::textChanged, this,
            [this] { FOkBtn->setEnabled(!FNameEdt->text().trimmed().isEmpty()); });
    resize(700, 300);
    UpdateTranslation();
}

void TSignatureEditor::UpdateTranslation() {
    setWindowTitle(DialogText(1029, "Signature editor"));
    FNameLbl->setText(DialogText(104, "Name"));
    TranslateOkCancel(FOkBtn, FCancelBtn);
}

QString TSignatureEditor::SigName() const {
    return FNameEdt->text().trimmed();
}

void TSignatureEditor::SetSigName(const QString& aName) {
    FNameEdt->setText(aName);
}

QString TSignatureEditor::SigContents() const {
    if (FEditor->document()->isEmpty())
        return {};
    // Through the program's own RTF, so the fragment is the one the composers put under a message.
    TRTFDocument rtf;
    static_cast<void>(rtf.ParseString(DocumentToRTF(*FEditor->document())));
    rtf.ProcessDoc();
    return rtf.AsHeadlessHTMLString();
}

void TSignatureEditor::SetSigContents(const QString& aFragment) {
    FEditor->setHtml(aFragment);
}

bool TSignatureEditorViewer::Execute(QWidget* aParent) {
    TSignatureEditor editor(aParent);
    editor.AfterConstruction();
    editor.SetSigName(SigName);
    editor.SetSigContents(SigContents);
    if (editor.exec() != QDialog::Accepted)
        return false;
    SigName = editor.SigName();
    SigContents = editor.SigContents();
    return true;
}
