/*
 * Edits a copy of one feed subscription and has the store save it. The constructor fills the
 * widgets from the copy, and Save writes them back and hands the record over along with the
 * receiver's window handle. The store's answer comes back as a message to that window and ends in
 * SaveAnswered, which closes the dialog either way. FSaving spans the time between hand-over and
 * answer; reject and closeEvent read it to keep the dialog open, and Save reads it to refuse a
 * second request.
 */
#include "feeds/FeedEditorForm.h"

#include <algorithm>
#include <cstdint>

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "broker/stores/HubFeeds.h"
#include "compose/editor/ColorComboBox.h"
#include "feeds/FeedsLog.h"
#include "mail/dialogs/AnnouncerChoice.h"
#include "platform/base/MessageReceiver.h"
#include "storage/messages/FeedStoreMessages.h"
#include "ui/BusyCursor.h"
#include "ui/DialogTexts.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int MinMinutes = 5;
constexpr int MaxMinutes = 99;

} // namespace

TFeedEditorForm::TFeedEditorForm(TSaveRequest aSave, const TFeedSubscription& aSubscription, QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      FSave(std::move(aSave)), FSubscription(aSubscription),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) -> plat::LRESULT {
              // A nonzero WPARAM means the record was saved. Other messages to this window are
              // ignored.
              if (aMsg == FEEDSDB_SUBSCRIPTION_SAVED)
                  SaveAnswered(aWParam != 0);
              return 0;
          })) {
    setObjectName(u"FeedEditorFrm"_s);
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QFormLayout;
    layout->addLayout(rows);
    FNameLbl = new QLabel(this);
    FNameEdt = new QLineEdit(FSubscription.name, this);
    FNameEdt->setObjectName(u"NameEdt"_s);
    FNameEdt->setMinimumWidth(371);
    rows->addRow(FNameLbl, FNameEdt);
    FURILbl = new QLabel(this);
    FURIEdt = new QLineEdit(FSubscription.Link, this);
    FURIEdt->setObjectName(u"URIEdt"_s);
    rows->addRow(FURILbl, FURIEdt);
    FUpdateLbl = new QLabel(this);
    auto* minutes = new QHBoxLayout;
    FUpdateEdt = new QSpinBox(this);
    FUpdateEdt->setObjectName(u"UpdateEdt"_s);
    // An interval outside the usual range, stored before, is shown as it is, so that saving another
    // field does not change it unseen.
    const int stored = static_cast<int>(std::min<uint32_t>(FSubscription.update, INT32_MAX));
    // The usual range is 5 to 99, widened just far enough for the stored value: 3 gives 3 to 99,
    // 1440 gives 5 to 1440. The range must be set before the value, as a spin box clamps setValue
    // to its current range.
    FUpdateEdt->setRange(std::min(MinMinutes, stored), std::max(MaxMinutes, stored));
    FUpdateEdt->setValue(stored);
    FMinutesLbl = new QLabel(this);
    minutes->addWidget(FUpdateEdt);
    minutes->addWidget(FMinutesLbl);
    minutes->addStretch();
    rows->addRow(FUpdateLbl, minutes);
    FAnnouncer = new TAnnouncerChoice(this, rows);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    FOkBtn = new QPushButton(this);
    FOkBtn->setObjectName(u"OkBtn"_s);
    FCancelBtn = new QPushButton(this);
    FCancelBtn->setObjectName(u"CancelBtn"_s);
    for (QPushButton* button : {FOkBtn, FCancelBtn}) {
        button->setFixedSize(75, 25);
        // Enter in an edit confirms nothing.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    for (QLineEdit* edit : {FNameEdt, FURIEdt})
        edit->installEventFilter(this);

    // Sets the texts of the labels and buttons made above, so it can run only once they and
    // FAnnouncer exist.
    UpdateTranslation();
    FAnnouncer->SetType(FSubscription.AnnType);
    FAnnouncer->SetColor(FSubscription.color);
    // OK starts the save and does not accept the dialog; accept comes from SaveAnswered.
    connect(FOkBtn, &QPushButton::clicked, this, [this] { Save(); });
    connect(FCancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

// Defined here because destroying the unique_ptr needs the complete TMessageReceiver, which the
// header only declares.
TFeedEditorForm::~TFeedEditorForm() = default;

// The request captures aFeeds by reference, which holds because exec returns before this function
// does. Cancel and a failed save both give false.
bool TFeedEditorForm::Execute(THubFeeds& aFeeds, const TFeedSubscription& aSubscription, QWidget* aParent) {
    TFeedEditorForm editor(
        [&aFeeds](plat::HWND aWindow, const TFeedSubscription& aRecord) {
            return aFeeds.Feeds_SaveSubscription(aWindow, aRecord);
        },
        aSubscription, aParent);
    editor.AfterConstruction();
    return editor.exec() == QDialog::Accepted;
}

void TFeedEditorForm::UpdateTranslation() {
    setWindowTitle(DialogText(1020, "Feed editor"));
    FNameLbl->setText(DialogText(104, "Name"));
    FURILbl->setText(DialogText(119, "URI"));
    FUpdateLbl->setText(DialogText(845, "Update frequency"));
    FMinutesLbl->setText(DialogText(807, "minutes"));
    FAnnouncer->UpdateTranslation();
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
}

bool TFeedEditorForm::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // Only the name and address edits are watched. Returning true stops the key there, so the
    // dialog does not see it; Escape pressed elsewhere still reaches the dialog and ends in
    // reject.
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        // Enter and Escape in the edits neither confirm nor cancel.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    return TChildForm::eventFilter(aWatched, aEvent);
}

void TFeedEditorForm::Save() {
    if (FSaving)
        return;
    // The name is taken as typed, while the address loses the spaces around it.
    FSubscription.name = FNameEdt->text();
    FSubscription.Link = FURIEdt->text().trimmed();
    FSubscription.update = static_cast<uint32_t>(FUpdateEdt->value());
    FSubscription.AnnType = FAnnouncer->Type();
    // The colour last chosen is kept while a notification is chosen.
    if (const uint32_t color = FAnnouncer->Color(); color != TColorComboBox::NoColor)
        FSubscription.color = color;
    // Set before the hand-over, since SaveAnswered does nothing while FSaving is false, and that
    // includes the direct call below when the request fails.
    FSaving = true;
    ShowBusyCursor(*this, true);
    // The store refuses an address that is not fetched from the web; that answer is the same error.
    if (!FSave || !FSave(FReceiver->Handle(), FSubscription))
        SaveAnswered(false);
}

void TFeedEditorForm::SaveAnswered(bool aSaved) {
    // Lets one answer through per save; a second or stray one finds FSaving false and is dropped.
    if (!FSaving)
        return;
    // Cleared before the dialog closes, because closeEvent ignores the close while it is set.
    FSaving = false;
    FClosing = true;
    ShowBusyCursor(*this, false);
    qCDebug(lcFeeds).noquote() << (aSaved ? "the feed editor saved" : "the feed editor could not save")
                               << FSubscription.name;
    if (aSaved) {
        accept();
        return;
    }
    ShowErrorMsg(DialogText(1020, "Feed editor"), DialogText(459, "There was an error saving the feed."));
    TChildForm::reject();
}

void TFeedEditorForm::reject() {
    // Nothing closes the editor while the store saves but the store's answer.
    if (!FSaving)
        TChildForm::reject();
}

// Covers closing by the window itself, where reject covers Cancel and Escape.
void TFeedEditorForm::closeEvent(QCloseEvent* aEvent) {
    if (FSaving)
        aEvent->ignore();
    else
        TChildForm::closeEvent(aEvent);
}
