#pragma once

#include <cstdint>

#include <QStringList>

#include "core/MessageConfigRecords.h"
#include "ui/ChildForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Edits one message label: the field its rule tests, the text looked for, its picture and its
// description. The caller's field names give the meaning of the field index. OK needs a rule
// (a field other than the first), a text, a picture and a description.
class TLabelEditorFrm : public TChildForm {
    Q_OBJECT

public:
    TLabelEditorFrm(const QStringList& aFieldNames, QWidget* aParent = nullptr);

    void SetFlagsCfg(const TArticlesFlagsCfg& aLabel);
    // The label as the controls show it.
    [[nodiscard]] TArticlesFlagsCfg FlagsCfg() const;
    void UpdateTranslation() override;

    [[nodiscard]] QComboBox* FieldCb() const { return FFieldCb; }
    [[nodiscard]] QLineEdit* TextEdt() const { return FTextEdt; }
    [[nodiscard]] QComboBox* ImageCb() const { return FImageCb; }
    [[nodiscard]] QLineEdit* DescriptionEdt() const { return FDescriptionEdt; }
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void UpdateOkBtnState();

    QLabel* FFieldLbl = nullptr;
    QLabel* FTextLbl = nullptr;
    QLabel* FImageLbl = nullptr;
    QLabel* FDescriptionLbl = nullptr;
    QComboBox* FFieldCb = nullptr;
    QLineEdit* FTextEdt = nullptr;
    QComboBox* FImageCb = nullptr;
    QLineEdit* FDescriptionEdt = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

// Opens the label editor on Label with the field names of the caller's kind of item; after a true
// answer Label holds the edited rule.
class TLabelEditorViewer {
public:
    // False at once for an empty field list.
    [[nodiscard]] bool Execute(const QStringList& aFieldNames, QWidget* aParent);

    TArticlesFlagsCfg Label;
};
