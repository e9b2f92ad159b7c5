/*
 * Lays out a tab with one button, whose click passes the caller's check request to a gate that
 * handles the request and its answer. Labels stay empty until UpdateTranslation is called.
 */
#include "shell/settings/IntegrityCheckPage.h"

#include <utility>

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/settings/StoreRequestGate.h"
#include "storage/DatabaseMessages.h"
#include "ui/DialogTexts.h"

TIntegrityCheckPage::TIntegrityCheckPage(TChildForm& aDialog, QTabWidget& aPages, TCheckRequest aCheck)
    : QWidget(&aPages), FPages(aPages), FCheck(std::move(aCheck)), FGate(NewIntegrityCheckGate(aDialog, {})) {
    auto* layout = new QVBoxLayout(this);
    FCheckBtn = new QPushButton(this);
    FCheckBtn->setObjectName(QStringLiteral("CheckBtn"));
    layout->addWidget(FCheckBtn);
    layout->addStretch();
    const int index = FPages.addTab(this, QString());
    // aCheck was moved from in the initializer list, so only FCheck can tell whether there is a
    // check.
    FPages.setTabVisible(index, static_cast<bool>(FCheck));
    connect(FCheckBtn, &QPushButton::clicked, this, [this] {
        if (FCheck)
            FGate->Begin(false, DBM_CHECK_DONE, FCheck);
    });
}

// Defined here because unique_ptr needs the complete TStoreRequestGate to delete it.
TIntegrityCheckPage::~TIntegrityCheckPage() = default;

void TIntegrityCheckPage::HoldWhileChecking(std::vector<QWidget*> aControls) {
    FGate->SetControls(std::move(aControls), nullptr);
}

void TIntegrityCheckPage::UpdateTranslation() {
    // The index is looked up anew, as tabs added or removed since may have shifted it.
    FPages.setTabText(FPages.indexOf(this), DialogText(782, "Data base"));
    FCheckBtn->setText(DialogText(790, "Integrity check"));
}
