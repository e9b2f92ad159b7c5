/*
 * Lets the user pair a language of the table with an existing translation and passes the pair to
 * the viewer. The constructor builds the widgets without captions; showEvent sets the texts and
 * fills the source list, so AddAvailableLanguages has to run before the dialog shows. OK checks
 * the choice and either keeps the box open or reports to the viewer, which still holds the answer
 * when the dialog is gone.
 */
#include "shell/AddLanguageFrm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/AddLanguageFrmViewer.h"
#include "ui/DialogTexts.h"

namespace {

// Equal but for the case of A to Z; other letters compare exactly.
bool SameTextAscii(QStringView aLeft, QStringView aRight) {
    // Only the 26 letters move: 'A' (65) becomes 'a' (97), while an accented capital stays as it
    // is and differs from its small form.
    const auto lower = [](char16_t aChar) -> char16_t {
        return aChar >= u'A' && aChar <= u'Z' ? aChar + 32 : aChar;
    };
    if (aLeft.size() != aRight.size())
        return false;
    for (qsizetype i = 0; i < aLeft.size(); ++i) {
        if (lower(aLeft.at(i).unicode()) != lower(aRight.at(i).unicode()))
            return false;
    }
    return true;
}

} // namespace

TAddLanguageFrm::TAddLanguageFrm(TAddLanguageFrmViewer& aViewer, QWidget* aParent)
    : TChildForm(aParent), FViewer(aViewer) {
    setObjectName(QStringLiteral("AddLanguageFrm"));
    auto* layout = new QVBoxLayout(this);
    FLanguageLbl = new QLabel(this);
    FLanguageCbx = new QComboBox(this);
    FLanguageCbx->setObjectName(QStringLiteral("LanguageCbx"));
    // Row 0 is the wildcard "All", no language of its own.
    for (int32_t row = 1; row < TLanguageCodeList::RowCount; ++row)
        FLanguageCbx->addItem(FLanguageCodes.GetDescription(row));
    FLanguageCbx->setCurrentIndex(0);
    layout->addWidget(FLanguageLbl);
    layout->addWidget(FLanguageCbx);
    FCopyTranslationsLbl = new QLabel(this);
    FCopyTranslationsLbx = new QListWidget(this);
    FCopyTranslationsLbx->setObjectName(QStringLiteral("CopyTranslationsLbx"));
    layout->addWidget(FCopyTranslationsLbl);
    layout->addWidget(FCopyTranslationsLbx, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    FOkBtn = new QPushButton(this);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    FOkBtn->setDefault(true);
    connect(FOkBtn, &QPushButton::clicked, this, &TAddLanguageFrm::OkBtnClick);
    FCancelBtn = new QPushButton(this);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(FCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(FOkBtn);
    buttons->addWidget(FCancelBtn);
    layout->addLayout(buttons);
    resize(360, 380);
}

void TAddLanguageFrm::AddAvailableLanguages(const QStringList& aLanguagesList) {
    // A second call adds to the names already there; the row reported to the viewer counts from
    // the start of the joined list.
    FLanguagesList.append(aLanguagesList);
}

void TAddLanguageFrm::UpdateTranslation() {
    setWindowTitle(DialogText(1041, "Add new language"));
    FCopyTranslationsLbl->setText(DialogText(1042, "Copy translations from"));
    FLanguageLbl->setText(DialogText(692, "Language"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
}

void TAddLanguageFrm::showEvent(QShowEvent* aEvent) {
    UpdateTranslation();
    // Emptied first, since each further show would otherwise add the names again.
    FCopyTranslationsLbx->clear();
    FCopyTranslationsLbx->addItems(FLanguagesList);
    if (!FLanguagesList.isEmpty())
        FCopyTranslationsLbx->setCurrentRow(0);
    TChildForm::showEvent(aEvent);
}

void TAddLanguageFrm::OkBtnClick() {
    const int language = FLanguageCbx->currentIndex();
    const int source = FCopyTranslationsLbx->currentRow();
    // Without a selected row the index is -1, for instance when no translation was handed in; the
    // click then does nothing and the box stays open.
    if (language < 0 || source < 0 || source >= FLanguagesList.size())
        return;
    // The box leaves out table row 0, so its rows lie one lower than the table's: box row 4 is
    // table row 5.
    const TLanguageInfo info = FLanguageCodes.GetItem(language + 1);
    // The source is known here by its name alone, so names are compared, not codes; "french" and
    // "French" count as one language.
    if (SameTextAscii(info.Description, FLanguagesList.at(source))) {
        ShowErrorMsg(DialogText(1039, "Language error"),
                     DialogText(1040, "The new language must be different than the original."));
        return;
    }
    // The only place that reports a choice: Cancel or closing the window leaves the viewer's
    // result at false.
    FViewer.Confirmed(source, info.WinLangCode, info.WinLangSubCode, info.Description);
    accept();
}
