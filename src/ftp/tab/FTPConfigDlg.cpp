/*
 * Builds the FTP settings dialog and carries its one stored choice between the hub and the screen.
 * The constructor creates the widgets without texts and then calls UpdateTranslation, which fills
 * them in and finds the tabs by index, so the order in which pages are added matters.
 * EditFTPSettings does the round trip: it sets the stored layout, runs the dialog and writes the
 * choice back after OK.
 */
#include "ftp/tab/FTPConfigDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettings.h"
#include "shell/DefaultPrograms.h"
#include "shell/settings/IntegrityCheckPage.h"
#include "ui/DialogTexts.h"

TFTPConfigDlg::TFTPConfigDlg(TDownloadManager* aHub, QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint), FHub(aHub) {
    setObjectName(QStringLiteral("FTPConfigDlg"));
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setTabPosition(QTabWidget::West);
    layout->addWidget(FPages);

    // Without the hub there is no store to check.
    TIntegrityCheckPage::TCheckRequest check;
    if (FHub != nullptr)
        check = [this](plat::HWND aWindow) { return FHub->FTPBookmark_FullCheck(aWindow); };
    // Comes before the other pages because it takes tab 0; Interface and General are addressed as
    // 1 and 2 from here on.
    FDatabasePage = new TIntegrityCheckPage(*this, *FPages, std::move(check));

    auto* interface = new QWidget(FPages);
    auto* interfaceLayout = new QVBoxLayout(interface);
    FLayoutRg = new QGroupBox(interface);
    FLayoutRg->setObjectName(QStringLiteral("LayoutRg"));
    auto* choices = new QVBoxLayout(FLayoutRg);
    // The index of a button is the layout value it stands for. Sharing one parent makes the two
    // exclusive, so checking one unchecks the other.
    for (int32_t i = 0; i < 2; ++i) {
        FLayoutBtns[i] = new QRadioButton(FLayoutRg);
        FLayoutBtns[i]->setObjectName(QStringLiteral("LayoutBtn%1").arg(i));
        choices->addWidget(FLayoutBtns[i]);
    }
    // A choice exists from the start, so Layout answers 0 until something else is picked.
    FLayoutBtns[0]->setChecked(true);
    interfaceLayout->addWidget(FLayoutRg);
    interfaceLayout->addStretch();
    FPages->addTab(interface, QString());

    auto* general = new QWidget(FPages);
    auto* generalLayout = new QVBoxLayout(general);
    FDefaultProgramsBtn = new QPushButton(general);
    FDefaultProgramsBtn->setObjectName(QStringLiteral("DefaultProgramsBtn"));
    // The desktop's handler of ftp links becomes this program.
    connect(FDefaultProgramsBtn, &QPushButton::clicked, this, [] {
        static_cast<void>(TDefaultPrograms::ShowDefaultProgramsUI(QStringLiteral("Corvalune (FTP)")));
    });
    generalLayout->addWidget(FDefaultProgramsBtn);
    generalLayout->addStretch();
    FPages->addTab(general, QString());

    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FOkBtn->setObjectName(QStringLiteral("OKBtn"));
    FOkBtn->setDefault(true);
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The buttons must exist by now; earlier their pointers would still be null.
    FDatabasePage->HoldWhileChecking({FPages, FOkBtn, FCancelBtn});
    setMinimumSize(480, 300);
    UpdateTranslation();
}

TFTPConfigDlg::~TFTPConfigDlg() = default;

void TFTPConfigDlg::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    // The first tab can be hidden, and then Interface is the first one to show. This runs at each
    // show, so a reopened dialog does not return to the page last used.
    FPages->setCurrentIndex(FPages->isTabVisible(0) ? 0 : 1);
    FPages->tabBar()->setFocus();
}

void TFTPConfigDlg::UpdateTranslation() {
    setWindowTitle(DialogText(1022, "File transfer configuration"));
    FDatabasePage->UpdateTranslation();
    FPages->setTabText(1, DialogText(823, "Interface"));
    FPages->setTabText(2, DialogText(780, "General"));
    FDefaultProgramsBtn->setText(DialogText(1255, "Default Programs"));
    FLayoutRg->setTitle(u' ' + DialogText(824, "Layout") + u' ');
    const QString remote = DialogText(479, "Remote folders");
    const QString local = DialogText(478, "Local folders");
    // The half named first is the one on the left, so button 0 reads remote / local and button 1
    // the reverse.
    FLayoutBtns[0]->setText(remote + QStringLiteral(" / ") + local);
    FLayoutBtns[1]->setText(local + QStringLiteral(" / ") + remote);
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
}

void TFTPConfigDlg::SetLayout(int32_t aLayout) {
    FLayoutBtns[aLayout == 1 ? 1 : 0]->setChecked(true);
}

int32_t TFTPConfigDlg::Layout() const {
    return FLayoutBtns[1]->isChecked() ? 1 : 0;
}

QPushButton* TFTPConfigDlg::CheckBtn() const {
    return FDatabasePage->CheckBtn();
}

QRadioButton* TFTPConfigDlg::LayoutButton(int32_t aLayout) const {
    // Any other number gives null, while SetLayout falls back to 0.
    return aLayout == 0 || aLayout == 1 ? FLayoutBtns[aLayout] : nullptr;
}

bool EditFTPSettings(TDownloadManager& aHub, QWidget* aParent) {
    TFTPConfigDlg dialog(&aHub, aParent);
    dialog.AfterConstruction();
    dialog.SetLayout(aHub.Settings().Values().FTPLayout);
    // Cancelling leaves the stored layout as it was, since the choice has lived only in the radio
    // buttons.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The store takes the value only when it changed, so an unchanged OK marks nothing modified.
    static_cast<void>(aHub.Settings().SetValue(u"FTPLayout", TSettingValue(dialog.Layout())));
    return true;
}
