#include "shell/settings/TProtocolEditorFrm.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tables/NameTableNumbers.h"
#include "i18n/TranslationsEx.h"
#include "shell/settings/EnterEscapeFilter.h"
#include "shell/settings/ProtocolEditorFrmLauncher.h"
#include "storage/settings/ProtocolList.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Scheme numbers 0 to 131 name the schemes of the table; 132 is the unknown one.
constexpr int32_t SchemeCount = SchemeNumber::Unknown;

} // namespace

TTProtocolEditorFrm::TTProtocolEditorFrm(TProtocolEditorFrmLauncher& aViewer, QWidget* aParent)
    : TChildForm(aParent), FViewer(aViewer) {
    setObjectName(QStringLiteral("ProtocolEditorFrm"));
    SchemeLbl = new QLabel(this);
    SchemeCb = new QComboBox(this);
    ApplicationGbx = new QGroupBox(this);
    DefaultRbt = new QRadioButton(ApplicationGbx);
    CustomRbt = new QRadioButton(ApplicationGbx);
    ApplicationEdt = new QLineEdit(ApplicationGbx);
    ApplicationEdt->setReadOnly(true);
    ApplicationBtn = new QToolButton(ApplicationGbx);
    ApplicationBtn->setText(QStringLiteral("..."));
    OkBtn = new QPushButton(this);
    CancelBtn = new QPushButton(this);
    OkBtn->setDefault(true);
    DefaultRbt->setChecked(true);
    (new TEnterEscapeFilter(this))->Watch(ApplicationEdt);

    auto* program = new QHBoxLayout;
    program->addWidget(ApplicationEdt);
    program->addWidget(ApplicationBtn);
    auto* box = new QVBoxLayout(ApplicationGbx);
    box->addWidget(DefaultRbt);
    box->addWidget(CustomRbt);
    box->addLayout(program);
    auto* scheme = new QHBoxLayout;
    scheme->addWidget(SchemeLbl);
    scheme->addWidget(SchemeCb, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(scheme);
    layout->addWidget(ApplicationGbx);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    connect(SchemeCb, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(CustomRbt, &QRadioButton::clicked, this, [this] { Refresh(); });
    connect(DefaultRbt, &QRadioButton::clicked, this, &TTProtocolEditorFrm::DefaultRbtClick);
    connect(ApplicationBtn, &QToolButton::clicked, this, &TTProtocolEditorFrm::ApplicationBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TTProtocolEditorFrm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TTProtocolEditorFrm::UpdateTranslation() {
    setWindowTitle(Text(642));
    SchemeLbl->setText(Text(1103));
    ApplicationGbx->setTitle(Text(1104));
    DefaultRbt->setText(Text(873));
    CustomRbt->setText(Text(1046));
    OkBtn->setText(Text(187));
    CancelBtn->setText(Text(186));
    ApplicationBtn->setToolTip(Text(1215));
    const int32_t selected = SchemeCb->currentIndex();
    SchemeCb->clear();
    TProtocolItem item;
    for (int32_t scheme = 0; scheme < SchemeCount; ++scheme) {
        item.FScheme = scheme;
        SchemeCb->addItem(item.SchemeStr());
    }
    SchemeCb->setCurrentIndex(selected);
}

void TTProtocolEditorFrm::LoadFromLauncher() {
    const int32_t scheme = FViewer.Scheme();
    SchemeCb->setCurrentIndex(scheme >= 0 && scheme < SchemeCb->count() ? scheme : -1);
    ApplicationEdt->setText(FViewer.Path());
    CustomRbt->setChecked(!FViewer.Path().isEmpty());
    DefaultRbt->setChecked(FViewer.Path().isEmpty());
    Refresh();
}

void TTProtocolEditorFrm::ChooseApplication(const QString& aPath) {
    if (aPath.isEmpty())
        return;
    ApplicationEdt->setText(aPath);
    Refresh();
}

void TTProtocolEditorFrm::Refresh() {
    OkBtn->setEnabled(SchemeCb->currentIndex() >= 0 &&
                      (DefaultRbt->isChecked() || !ApplicationEdt->text().isEmpty()));
    ApplicationEdt->setEnabled(CustomRbt->isChecked());
    ApplicationBtn->setEnabled(ApplicationEdt->isEnabled());
}

void TTProtocolEditorFrm::DefaultRbtClick() {
    if (DefaultRbt->isChecked())
        ApplicationEdt->clear();
    Refresh();
}

void TTProtocolEditorFrm::ApplicationBtnClick() {
    ChooseApplication(
        QFileDialog::getOpenFileName(this, Text(1215), QString(), Text(1105) + QStringLiteral(" (*)")));
}

void TTProtocolEditorFrm::OkBtnClick() {
    FViewer.SetScheme(SchemeCb->currentIndex());
    FViewer.SetPath(ApplicationEdt->text());
    FViewer.SetOkClicked();
    accept();
}
