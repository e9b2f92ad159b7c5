#include "mail/dialogs/EmailConfigWizard.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/EmailConfig.h"
#include "mail/dialogs/MailServerPage.h"
#include "mail/dialogs/MailSettingsTest.h"
#include "ui/BusyCursor.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int32_t LastStep = 2;

QLabel* NewStepTitle(QWidget* aParent) {
    auto* title = new QLabel(aParent);
    QFont font = title->font();
    font.setBold(true);
    font.setUnderline(true);
    title->setFont(font);
    return title;
}

} // namespace

TEmailConfigWizard::TEmailConfigWizard(TDownloadManager* aHub, QWidget* aParent)
    : TChildForm(aParent), FHub(aHub),
      FTest(std::make_unique<TMailSettingsTest>(
          aHub, [this](TMailSettingsTest::TSide aSide, bool aPassed, const QString& aReason) {
              TestDone(aSide == TMailSettingsTest::TSide::Incoming, aPassed, aReason);
          })) {
    setObjectName(QStringLiteral("EmailConfigWizard"));
    auto* layout = new QVBoxLayout(this);
    FSteps = new QStackedWidget(this);
    layout->addWidget(FSteps);

    auto* general = new QWidget(FSteps);
    auto* generalLayout = new QVBoxLayout(general);
    FTitles[0] = NewStepTitle(general);
    generalLayout->addWidget(FTitles[0]);
    auto* rows = new QFormLayout;
    FNameLbl = new QLabel(general);
    FNameEdt = new QLineEdit(general);
    FNameEdt->setObjectName(QStringLiteral("GenNameEdt"));
    FAddressLbl = new QLabel(general);
    FAddressEdt = new QLineEdit(general);
    FAddressEdt->setObjectName(QStringLiteral("GenAddressEdt"));
    FPasswordLbl = new QLabel(general);
    FPasswordEdt = new QLineEdit(general);
    FPasswordEdt->setObjectName(QStringLiteral("GenPasswordEdt"));
    FPasswordEdt->setEchoMode(QLineEdit::Password);
    rows->addRow(FNameLbl, FNameEdt);
    rows->addRow(FAddressLbl, FAddressEdt);
    rows->addRow(FPasswordLbl, FPasswordEdt);
    generalLayout->addLayout(rows);
    generalLayout->addStretch();
    FSteps->addWidget(general);
    for (QLineEdit* edit : {FAddressEdt, FPasswordEdt})
        connect(edit, &QLineEdit::editingFinished, this, &TEmailConfigWizard::ApplyProviderPreset);

    const auto serverStep = [this](int aIndex, TMailServerPage*& aPage, TMailServerPage::TKind aKind) {
        auto* step = new QWidget(FSteps);
        auto* stepLayout = new QVBoxLayout(step);
        FTitles[aIndex] = NewStepTitle(step);
        stepLayout->addWidget(FTitles[aIndex]);
        aPage = new TMailServerPage(aKind, false, step);
        stepLayout->addWidget(aPage);
        FSteps->addWidget(step);
        connect(aPage, &TMailServerPage::Changed, this, &TEmailConfigWizard::UpdateSaveButton);
    };
    serverStep(1, FIncoming, TMailServerPage::TKind::Incoming);
    serverStep(2, FOutgoing, TMailServerPage::TKind::Outgoing);
    for (QLineEdit* edit : {FNameEdt, FAddressEdt, FPasswordEdt})
        connect(edit, &QLineEdit::textChanged, this, &TEmailConfigWizard::UpdateSaveButton);

    auto* bar = new QHBoxLayout;
    FCancelBtn = new QPushButton(this);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    FTestBtn = new QPushButton(this);
    FTestBtn->setObjectName(QStringLiteral("TestBtn"));
    FPrevBtn = new QPushButton(this);
    FPrevBtn->setObjectName(QStringLiteral("PrevBtn"));
    FNextBtn = new QPushButton(this);
    FNextBtn->setObjectName(QStringLiteral("NextBtn"));
    FSaveBtn = new QPushButton(this);
    FSaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    for (QPushButton* button : {FCancelBtn, FTestBtn, FPrevBtn, FNextBtn, FSaveBtn})
        button->setAutoDefault(false);
    bar->addWidget(FCancelBtn);
    bar->addWidget(FTestBtn);
    bar->addStretch();
    bar->addWidget(FPrevBtn);
    bar->addWidget(FNextBtn);
    bar->addWidget(FSaveBtn);
    layout->addLayout(bar);
    connect(FCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(FTestBtn, &QPushButton::clicked, this, &TEmailConfigWizard::RunTest);
    connect(FPrevBtn, &QPushButton::clicked, this, [this] { ShowStep(FStep - 1); });
    connect(FNextBtn, &QPushButton::clicked, this, [this] { ShowStep(FStep + 1); });
    connect(FSaveBtn, &QPushButton::clicked, this, [this] {
        if (FSaveBtn->isEnabled() && !FTesting)
            accept();
    });
    setMinimumSize(525, 235);
    UpdateTranslation();
    ShowStep(0);
}

TEmailConfigWizard::~TEmailConfigWizard() = default;

void TEmailConfigWizard::UpdateTranslation() {
    setWindowTitle(DialogText(1108, "eMail account configuration wizard"));
    FTitles[0]->setText(DialogText(1109, "Step 1 : General information"));
    FTitles[1]->setText(DialogText(1110, "Step 2 : Incoming messages"));
    FTitles[2]->setText(DialogText(1111, "Step 3 : Outgoing messages"));
    FNameLbl->setText(DialogText(104, "Name"));
    FAddressLbl->setText(DialogText(774, "eMail address"));
    FPasswordLbl->setText(DialogText(803, "Password"));
    FIncoming->UpdateTranslation();
    FOutgoing->UpdateTranslation();
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    FTestBtn->setText(DialogText(1113, "Test"));
    FPrevBtn->setText(DialogText(1114, "Previous"));
    FNextBtn->setText(DialogText(1115, "Next"));
    FSaveBtn->setText(DialogText(1112, "Save"));
}

void TEmailConfigWizard::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    FNameEdt->setFocus();
}

void TEmailConfigWizard::ShowStep(int32_t aStep) {
    FStep = std::clamp(aStep, 0, LastStep);
    FSteps->setCurrentIndex(FStep);
    const bool last = FStep == LastStep;
    FTestBtn->setEnabled(FStep > 0 && !FTesting);
    FPrevBtn->setEnabled(FStep > 0 && !FTesting);
    FNextBtn->setVisible(!last);
    FNextBtn->setEnabled(!last && !FTesting);
    FNextBtn->setDefault(!last);
    FSaveBtn->setVisible(last);
    FSaveBtn->setDefault(last);
    UpdateSaveButton();
    // The first field of the step takes the keyboard.
    QWidget* first = FStep == 0 ? static_cast<QWidget*>(FNameEdt)
                                : (FStep == 1 ? static_cast<QWidget*>(FIncoming->AccountTypeCb())
                                              : static_cast<QWidget*>(FOutgoing->HostEdt()));
    first->setFocus();
}

void TEmailConfigWizard::UpdateSaveButton() {
    FSaveBtn->setEnabled(!FTesting && !FNameEdt->text().isEmpty() && !FAddressEdt->text().isEmpty() &&
                         IncomingFieldsComplete(FIncoming->Fields(FPasswordEdt->text())) &&
                         OutgoingFieldsComplete(FOutgoing->Fields(FPasswordEdt->text())));
}

void TEmailConfigWizard::ApplyProviderPreset() {
    const std::optional<TProviderPreset> preset =
        ProviderPresetFor(FAddressEdt->text(), FPasswordEdt->text());
    if (!preset)
        return;
    FIncoming->ShowServer(preset->Incoming);
    FOutgoing->ShowServer(preset->Outgoing);
}

TMailAccount TEmailConfigWizard::Account() const {
    TMailAccount result;
    TEmailConfig& c = result.Config;
    InitArticlesFlagsCfgArray(c.FlagsCfg);
    c.Name = FNameEdt->text();
    c.Address = FAddressEdt->text();
    c.Incoming = FIncoming->Server(FPasswordEdt->text());
    c.Outgoing = FOutgoing->Server(FPasswordEdt->text());
    c.Modified = true;
    return result;
}

void TEmailConfigWizard::SetTesting(bool aTesting) {
    FTesting = aTesting;
    FSteps->setEnabled(!aTesting);
    ShowBusyCursor(*this, aTesting);
    ShowStep(FStep);
}

void TEmailConfigWizard::RunTest() {
    if (FStep == 0 || FTesting)
        return;
    const bool incoming = FStep == 1;
    const TMailAccount account = Account();
    if (FTest->Start(incoming ? TMailSettingsTest::TSide::Incoming : TMailSettingsTest::TSide::Outgoing,
                     account.Config))
        SetTesting(true);
}

void TEmailConfigWizard::TestDone(bool aIncoming, bool aPassed, const QString& aReason) {
    if (FTesting)
        SetTesting(false);
    const QString caption = DialogText(1116, "eMail account configuration");
    if (aPassed) {
        ShowInfoMsg(caption, aIncoming
                                 ? DialogText(1117, "The configuration for incoming messages is working")
                                 : DialogText(1119, "The configuration for outgoing messages is working"));
    } else {
        QString text = aIncoming ? DialogText(1118, "The configuration for incoming messages is not working")
                                 : DialogText(1120, "The configuration for outgoing messages is not working");
        // What the server or the connection said, so that the user knows what to change.
        if (!aReason.trimmed().isEmpty())
            text += QStringLiteral("\n\n") + aReason.trimmed();
        ShowErrorMsg(caption, text);
    }
    // The step's first field takes the keyboard again once the box is gone.
    ShowStep(FStep);
    Q_EMIT TestAnswered(aIncoming, aPassed);
}

bool TEmailConfigWizardViewer::Execute(TDownloadManager* aHub, QWidget* aParent) {
    TEmailConfigWizard wizard(aHub, aParent);
    wizard.AfterConstruction();
    if (wizard.exec() != QDialog::Accepted)
        return false;
    Account = wizard.Account();
    return true;
}
