#pragma once

#include <QString>

#include "ui/ChildForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDownloadManager;
class TMsgEditorPanel;
class TSyntaxRichEdit;

// Names a signature and writes its text in the message editor, with its formatting bar and, given the
// hub, spell checking. Signatures are kept as HTML fragments: the
// editor loads one as it was stored and gives back the fragment of what it shows. OK needs a name
// that is not only blanks and a text.
class TSignatureEditor : public TChildForm {
    Q_OBJECT

public:
    explicit TSignatureEditor(QWidget* aParent = nullptr, TDownloadManager* aHub = nullptr);

    // The name without leading and trailing blanks.
    [[nodiscard]] QString SigName() const;
    void SetSigName(const QString& aName);
    // The text as a signature's HTML fragment; empty for an empty text.
    [[nodiscard]] QString SigContents() const;
    void SetSigContents(const QString& aFragment);
    void UpdateTranslation() override;

    [[nodiscard]] QLineEdit* NameEdt() const { return FNameEdt; }
    [[nodiscard]] TMsgEditorPanel* SigEditorPnl() const { return FSigEditorPnl; }
    [[nodiscard]] TSyntaxRichEdit* Editor() const;
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }

private:
    QLabel* FNameLbl = nullptr;
    QLineEdit* FNameEdt = nullptr;
    TMsgEditorPanel* FSigEditorPnl = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

// Opens the editor on SigName and SigContents; after a true answer they hold the edited ones.
class TSignatureEditorViewer {
public:
    [[nodiscard]] bool Execute(QWidget* aParent);

    QString SigName;
    QString SigContents;
    // Spell checking follows its dictionaries and settings; none without it.
    TDownloadManager* Hub = nullptr;
};
