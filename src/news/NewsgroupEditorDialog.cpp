/*
 * Builds the form and drives it as a small state machine fed by messages from the store. The
 * constructor creates the controls first, then the receiver, and then asks for the settings with
 * the receiver's handle. The answer reaches Loaded, which fills the controls and unlocks them; OK
 * goes through Save, and its answer reaches SaveAnswered, which closes the dialog either way.
 * FLoading and FSaving mark which answer is awaited, and FLoadedOk gates editing and saving, so
 * values that were not read cannot be written back.
 */
#include "news/NewsgroupEditorDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include "compose/editor/ColorComboBox.h"
#include "i18n/TranslationsEx.h"
#include "news/NewsLog.h"
#include "platform/base/MessageReceiver.h"
#include "storage/messages/NewsStoreMessages.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Item numbers in the translation table, looked up through Text.
constexpr int32_t TextCaption = 1027;
constexpr int32_t TextColor = 808;
constexpr int32_t TextMinutes = 807;
constexpr int32_t TextAnnouncerType = 1099;
constexpr int32_t TextPanel = 1100;
constexpr int32_t TextNotification = 1101;
constexpr int32_t TextCheckEvery = 957;
constexpr int32_t TextNotSaved = 315;
constexpr int32_t TextOk = 187;
constexpr int32_t TextCancel = 186;
// Keeps the low 24 bits of a colour, so 0xFF336699 becomes 0x336699.
constexpr uint32_t ColorBits = 0xFFFFFF;

} // namespace

TNewsgroupEditorDialog::TNewsgroupEditorDialog(const TAskLoad& aLoad, TAskSave aSave, QWidget* aParent)
    : QDialog(aParent), FSave(std::move(aSave)) {
    setObjectName(QStringLiteral("NewsgroupEditorFrm"));
    setWindowTitle(Text(TextCaption));
    auto* form = new QFormLayout(this);
    auto* everyRow = new QHBoxLayout();
    FCheckNewArticlesChk = new QCheckBox(Text(TextCheckEvery), this);
    FCheckNewArticlesChk->setObjectName(QStringLiteral("CheckNewArticlesChk"));
    FUpdateEdt = new QSpinBox(this);
    FUpdateEdt->setObjectName(QStringLiteral("UpdateEdt"));
    FUpdateEdt->setRange(MinMinutes, MaxMinutes);
    FUpdateEdt->setValue(DefaultMinutes);
    FMinutesLbl = new QLabel(Text(TextMinutes), this);
    everyRow->addWidget(FCheckNewArticlesChk);
    everyRow->addWidget(FUpdateEdt);
    everyRow->addWidget(FMinutesLbl, 1);
    form->addRow(everyRow);
    FAnnouncerTypeLbl = new QLabel(Text(TextAnnouncerType), this);
    FAnnouncerTypeCb = new QComboBox(this);
    FAnnouncerTypeCb->setObjectName(QStringLiteral("AnnouncerTypeCb"));
    FAnnouncerTypeCb->addItems({Text(TextPanel), Text(TextNotification)});
    form->addRow(FAnnouncerTypeLbl, FAnnouncerTypeCb);
    FAnnouncerLbl = new QLabel(Text(TextColor), this);
    FAnnouncerCbx = new TColorComboBox(this);
    FAnnouncerCbx->setObjectName(QStringLiteral("AnnouncerCbx"));
    FAnnouncerCbx->PopulateList();
    form->addRow(FAnnouncerLbl, FAnnouncerCbx);
    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(Text(TextOk), QDialogButtonBox::AcceptRole);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    FOkBtn->setDefault(true);
    buttons->addButton(Text(TextCancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    form->addRow(buttons);

    connect(FCheckNewArticlesChk, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    connect(FAnnouncerTypeCb, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabling(); });
    // FLoadedOk is still false here, so this first call disables everything except Cancel.
    UpdateEnabling();

    // Created after the controls, because its handler fills them, and before aLoad, which needs
    // its handle. An answer whose flag is not set is ignored.
    FReceiver = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
            if (aMsg == NNTPDB_GROUP_SETTINGS && FLoading)
                Loaded(static_cast<uint32_t>(aWParam), aLParam != 0);
            else if (aMsg == NNTPDB_GROUP_SETTINGS_SET && FSaving)
                SaveAnswered(aWParam != 0);
            return plat::LRESULT(0);
        });
    // The flag is set once aLoad has returned, so the answer has to be delivered later. An empty
    // aLoad or a false result leaves the form locked without a busy cursor.
    FLoading = aLoad && aLoad(FReceiver->Handle());
    UpdateCursor();
}

// Defined here because the header only forward-declares TMessageReceiver, and unique_ptr needs the
// complete type to delete it.
TNewsgroupEditorDialog::~TNewsgroupEditorDialog() = default;

void TNewsgroupEditorDialog::Loaded(uint32_t aWord, bool aFound) {
    FLoading = false;
    FLoadedOk = aFound;
    if (FLoadedOk) {
        FLoaded = TNNTPDBThread::UnpackSettings(aWord);
        FCheckNewArticlesChk->setChecked(FLoaded.Minutes != 0);
        // Stored minutes are forced into the spin box's range: 3 shows as 5 and 90 as 60. Zero
        // means the check is off, and 30 is offered in case it is switched on.
        FUpdateEdt->setValue(FLoaded.Minutes != 0 ? std::clamp(FLoaded.Minutes, MinMinutes, MaxMinutes)
                                                  : DefaultMinutes);
        // Index 0 is the panel and 1 the notification; a stored type other than 1 shows as the
        // panel.
        FAnnouncerTypeCb->setCurrentIndex(FLoaded.AnnType == 1 ? 1 : 0);
        FAnnouncerCbx->SetSelected(FLoaded.Color & ColorBits);
    }
    // Needed even after setChecked, which emits no signal when the state stays the same, as with
    // stored minutes of 0.
    UpdateEnabling();
    // The controls were disabled when the dialog chose its focus.
    if (FLoadedOk)
        FCheckNewArticlesChk->setFocus();
    UpdateCursor();
    qCDebug(lcNews) << "subscription editor" << (aFound ? "shows the stored settings" : "found no settings");
}

void TNewsgroupEditorDialog::UpdateCursor() {
    if (Waiting())
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TNewsgroupEditorDialog::UpdateEnabling() {
    const bool checking = FLoadedOk && FCheckNewArticlesChk->isChecked();
    // The colour applies to the panel alone, so a notification leaves the colour row disabled.
    const bool panel = checking && FAnnouncerTypeCb->currentIndex() == 0;
    FOkBtn->setEnabled(FLoadedOk);
    FCheckNewArticlesChk->setEnabled(FLoadedOk);
    for (QWidget* control :
         {static_cast<QWidget*>(FUpdateEdt), static_cast<QWidget*>(FMinutesLbl),
          static_cast<QWidget*>(FAnnouncerTypeLbl), static_cast<QWidget*>(FAnnouncerTypeCb)})
        control->setEnabled(checking);
    FAnnouncerLbl->setEnabled(panel);
    FAnnouncerCbx->setEnabled(panel);
}

TNewsgroupEditorDialog::TSettings TNewsgroupEditorDialog::Settings() const {
    // Starting from the loaded record keeps the values that the controls do not replace.
    TSettings settings = FLoaded;
    settings.Minutes = FCheckNewArticlesChk->isChecked() ? FUpdateEdt->value() : 0;
    // A combo box without a selection reports -1, which is raised to 0.
    settings.AnnType = static_cast<uint8_t>(std::max(FAnnouncerTypeCb->currentIndex(), 0));
    // A colour the list does not hold stays as it was stored.
    if (const uint32_t chosen = FAnnouncerCbx->Selected(); chosen != TColorComboBox::NoColor)
        settings.Color = chosen & ColorBits;
    return settings;
}

void TNewsgroupEditorDialog::Save() {
    if (!FLoadedOk || Waiting())
        return;
    // An empty FSave counts as a refusal and takes the same path as a failed save.
    FSaving = FSave && FSave(Settings(), FReceiver->Handle());
    if (!FSaving) {
        SaveAnswered(false);
        return;
    }
    FOkBtn->setEnabled(false);
    UpdateCursor();
}

void TNewsgroupEditorDialog::SaveAnswered(bool aSaved) {
    // Cleared before UpdateCursor, which reads it through Waiting.
    FSaving = false;
    FSaved = aSaved;
    UpdateCursor();
    if (aSaved) {
        accept();
        return;
    }
    QMessageBox::critical(this, Text(TextCaption), Text(TextNotSaved));
    // A refused save also closes the dialog once the message box is dismissed, and the edits are
    // dropped.
    QDialog::reject();
}

void TNewsgroupEditorDialog::reject() {
    // A save on its way ends the dialog itself once the store answers; the close box comes here too.
    if (!FSaving)
        QDialog::reject();
}
