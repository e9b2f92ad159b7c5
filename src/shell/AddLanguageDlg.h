#pragma once

#include <cstdint>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStringList>

// Asks for a new interface language: the language whose texts it starts from, its name and its
// Windows language and sub-language codes.
class TAddLanguageDlg : public QDialog {
    Q_OBJECT

public:
    struct TNewLanguage {
        int32_t SourceIndex = -1;
        QString Name;
        int32_t Code = 0;
        int32_t SubCode = 0;
    };

    TAddLanguageDlg(const QStringList& aLanguageNames, QWidget* aParent = nullptr);

    // Modal; true when confirmed with a name, and aResult is then set.
    [[nodiscard]] bool Execute(TNewLanguage& aResult);

    [[nodiscard]] QComboBox* SourceBox() const { return FSourceCbx; }
    [[nodiscard]] QLineEdit* NameEdit() const { return FNameEdt; }
    [[nodiscard]] QSpinBox* CodeBox() const { return FCodeSpn; }
    [[nodiscard]] QSpinBox* SubCodeBox() const { return FSubCodeSpn; }

private:
    QPointer<QComboBox> FSourceCbx;
    QPointer<QLineEdit> FNameEdt;
    QPointer<QSpinBox> FCodeSpn;
    QPointer<QSpinBox> FSubCodeSpn;
};
