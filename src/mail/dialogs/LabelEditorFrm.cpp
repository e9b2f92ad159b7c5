#include "mail/dialogs/LabelEditorFrm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "mail/dialogs/LabelPictures.h"
#include "mail/dialogs/MailDialogsLog.h"
#include "mail/dialogs/OkCancelRow.h"
#include "ui/DialogTexts.h"

TLabelEditorFrm::TLabelEditorFrm(const QStringList& aFieldNames, QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("LabelEditorFrm"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FFieldLbl = new QLabel(this);
    FTextLbl = new QLabel(this);
    FImageLbl = new QLabel(this);
    FDescriptionLbl = new QLabel(this);
    FFieldCb = new QComboBox(this);
    FFieldCb->setObjectName(QStringLiteral("FieldCb"));
    FFieldCb->addItems(aFieldNames);
    FTextEdt = new QLineEdit(this);
    FTextEdt->setObjectName(QStringLiteral("TextEdt"));
    FImageCb = new QComboBox(this);
    FImageCb->setObjectName(QStringLiteral("ImageCb"));
    int tallest = 0;
    for (int32_t i = 0; i < LabelPictureCount; ++i) {
        const QImage picture = LabelPicture(i);
        tallest = std::max(tallest, picture.height());
        FImageCb->addItem(QIcon(QPixmap::fromImage(picture)), QStringLiteral(" "));
    }
    FImageCb->setIconSize(QSize(16, tallest));
    FDescriptionEdt = new QLineEdit(this);
    FDescriptionEdt->setObjectName(QStringLiteral("DescriptionEdt"));
    form->addRow(FFieldLbl, FFieldCb);
    form->addRow(FTextLbl, FTextEdt);
    form->addRow(FImageLbl, FImageCb);
    form->addRow(FDescriptionLbl, FDescriptionEdt);
    layout->addLayout(form);
    const TOkCancelRow row = AddOkCancelRow(*this, *layout);
    FOkBtn = row.Ok;
    FCancelBtn = row.Cancel;
    connect(FFieldCb, &QComboBox::currentIndexChanged, this, &TLabelEditorFrm::UpdateOkBtnState);
    connect(FImageCb, &QComboBox::currentIndexChanged, this, &TLabelEditorFrm::UpdateOkBtnState);
    connect(FTextEdt, &QLineEdit::textChanged, this, &TLabelEditorFrm::UpdateOkBtnState);
    connect(FDescriptionEdt, &QLineEdit::textChanged, this, &TLabelEditorFrm::UpdateOkBtnState);
    setMinimumWidth(360);
    UpdateTranslation();
    SetFlagsCfg({.Field = 0, .ImageIdx = -1, .SearchStr = {}, .Description = {}});
}

void TLabelEditorFrm::UpdateTranslation() {
    setWindowTitle(DialogText(1026, "Label editor"));
    FFieldLbl->setText(DialogText(86, "Field"));
    FTextLbl->setText(DialogText(846, "Text"));
    FImageLbl->setText(DialogText(954, "Image"));
    FDescriptionLbl->setText(DialogText(88, "Description"));
    TranslateOkCancel(FOkBtn, FCancelBtn);
}

void TLabelEditorFrm::SetFlagsCfg(const TArticlesFlagsCfg& aLabel) {
    FFieldCb->setCurrentIndex(aLabel.Field >= 0 && aLabel.Field < FFieldCb->count() ? aLabel.Field : -1);
    FTextEdt->setText(aLabel.SearchStr);
    FImageCb->setCurrentIndex(aLabel.ImageIdx >= 0 && aLabel.ImageIdx < FImageCb->count() ? aLabel.ImageIdx
                                                                                          : -1);
    FDescriptionEdt->setText(aLabel.Description);
    UpdateOkBtnState();
}

TArticlesFlagsCfg TLabelEditorFrm::FlagsCfg() const {
    return {.Field = std::max(FFieldCb->currentIndex(), 0),
            .ImageIdx = FImageCb->currentIndex(),
            .SearchStr = FTextEdt->text(),
            .Description = FDescriptionEdt->text()};
}

void TLabelEditorFrm::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    QTimer::singleShot(0, this, [this] { LogDialogLayout(*this); });
}

void TLabelEditorFrm::UpdateOkBtnState() {
    FOkBtn->setEnabled(FFieldCb->currentIndex() > 0 && !FTextEdt->text().isEmpty() &&
                       FImageCb->currentIndex() >= 0 && !FDescriptionEdt->text().isEmpty());
}

bool TLabelEditorViewer::Execute(const QStringList& aFieldNames, QWidget* aParent) {
    if (aFieldNames.isEmpty())
        return false;
    TLabelEditorFrm dialog(aFieldNames, aParent);
    dialog.AfterConstruction();
    dialog.SetFlagsCfg(Label);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Label = dialog.FlagsCfg();
    return true;
}
