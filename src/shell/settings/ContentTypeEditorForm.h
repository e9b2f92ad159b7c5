#pragma once

#include <cstdint>

#include "shell/settings/SettingsBox.h"
#include "ui/ChildForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TContentTypeEditorFormLauncher;

// The content-type editor: a MIME type name and the action taken for it. OK hands them to the
// launcher, which stores them in the hub; a refused name keeps the dialog open with what was typed.
class TContentTypeEditorForm : public TChildForm {
    Q_OBJECT

public:
    // Actions in the order of their numbers: default, save, open, media player.
    static constexpr int32_t ActionCount = 4;

    TContentTypeEditorForm(TContentTypeEditorFormLauncher& aLauncher, QWidget* aParent);

    void UpdateTranslation() override;
    void SetInfo(const QString& aName, int32_t aAction);
    void SetBox(TSettingsBox aBox) { FBox = std::move(aBox); }
    [[nodiscard]] bool NameChanged() const;
    [[nodiscard]] bool SaveChanges() const { return FSaveChanges; }

    void OkBtnClick();

    QLineEdit* NameEdt = nullptr;
    QComboBox* ActionCb = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void ShowError(const QString& aText);

    TContentTypeEditorFormLauncher& FFormLauncher;
    TSettingsBox FBox;
    QLabel* NameLbl = nullptr;
    QLabel* ActionLbl = nullptr;
    QString FOldName;
    bool FSaveChanges = false;
};
