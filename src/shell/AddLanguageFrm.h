#pragma once

#include <QStringList>

#include "core/LanguageCodeList.h"
#include "ui/ChildForm.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TAddLanguageFrmViewer;

// "Add new language": a language of the language table (its "All" row left out) and an existing
// translation whose texts the new one starts from. The new language must differ from the source.
// User-interface thread.
class TAddLanguageFrm : public TChildForm {
    Q_OBJECT

public:
    TAddLanguageFrm(TAddLanguageFrmViewer& aViewer, QWidget* aParent = nullptr);

    // Appends the caller's translation names.
    void AddAvailableLanguages(const QStringList& aLanguagesList);
    void UpdateTranslation() override;

    [[nodiscard]] QComboBox* LanguageCbx() const { return FLanguageCbx; }
    [[nodiscard]] QListWidget* CopyTranslationsLbx() const { return FCopyTranslationsLbx; }
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }
    [[nodiscard]] QPushButton* CancelBtn() const { return FCancelBtn; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void OkBtnClick();

    TAddLanguageFrmViewer& FViewer;
    TLanguageCodeList FLanguageCodes;
    QStringList FLanguagesList;
    QLabel* FLanguageLbl {nullptr};
    QComboBox* FLanguageCbx {nullptr};
    QLabel* FCopyTranslationsLbl {nullptr};
    QListWidget* FCopyTranslationsLbx {nullptr};
    QPushButton* FOkBtn {nullptr};
    QPushButton* FCancelBtn {nullptr};
};
