/*
 * Builds the dialog for a custom download and turns what its widgets show into a
 * TIMAPCustomDownload. The check boxes report to one handler, which settles what may be checked
 * together and then judges the Ok button anew. Choice reads the widgets into a plain struct, which
 * serves both the button and the viewer. Rows, texts, object names, date fields and text fields
 * are matched by position, so their arrays must keep one common order. The viewer runs the dialog
 * modally and takes the answer after Ok, while the dialog still exists.
 */
#include "mail/workers/IMAPCustomMsgDownloadFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/UITextSource.h"
#include "core/text/DateTime.h"
#include "mail/workers/MailWorkersLog.h"
#include "platform/base/SwallowedError.h"

namespace {

// Text numbers.
constexpr int32_t TextCancel = 186;
constexpr int32_t TextOk = 187;
constexpr int32_t TextCaption = 1818;
constexpr int32_t TextSelectParameters = 1819;
constexpr int32_t TextDownloadAll = 1820;
constexpr int32_t TextNewMessages = 1831;
constexpr int32_t TextRecent = 1830;
constexpr int32_t TextHeadersOnly = 1847;
constexpr int32_t TextWhole = 1848;
constexpr int32_t TextDownloadType = 1849;

// The criteria rows in order, with their texts; the first five carry dates.
constexpr std::array<int32_t, 9> CriteriaTexts {1821, 1823, 1822, 1828, 1829, 1827, 1826, 1825, 1824};
// Indexed like CriteriaTexts: index 5 is the text criterion here, and Choice reads FCriteria[5]
// into Text.
const char* const CriteriaNames[] = {"DownloadSinceChk",    "DownloadBeforeChk",    "DownloadOnChk",
                                     "DownloadRecSinceChk", "DownloadRecBeforeChk", "DownloadTextChk",
                                     "DownloadSubjectChk",  "DownloadToChk",        "DownloadFromChk"};
const char* const DateNames[] = {"DownloadSinceDt", "DownloadBeforeDt", "DownloadOnDt", "DownloadRecSinceDt",
                                 "DownloadRecBeforeDt"};
// The index here is the criterion's index less the five dates: criterion 6, the subject, takes
// entry 1.
const char* const TextNames[] = {"DownloadTextEdt", "DownloadSubjectEdt", "DownloadToEdt", "DownloadFromEdt"};

// The fallback is read as Latin-1, so it must not hold UTF-8 text beyond ASCII.
[[nodiscard]] QString TextOr(int32_t aIndex, const char* aFallback) {
    const QString text = UIText(aIndex);
    return text.isEmpty() ? QString::fromLatin1(aFallback) : text;
}

} // namespace

TIMAPCustomMsgDownloadFrm::TIMAPCustomMsgDownloadFrm(QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint) {
    // The layout and the widgets get this dialog as their Qt parent, which deletes them; the
    // pointers kept in the fields own nothing.
    auto* layout = new QVBoxLayout(this);
    FSelectParametersLbl = new QLabel(this);
    layout->addWidget(FSelectParametersLbl);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // The helper captures by reference because it is used inside the constructor alone. The slot
    // outlives it and therefore captures box by value.
    const auto option = [&](const char* aName, int aRow) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::fromLatin1(aName));
        grid->addWidget(box, aRow, 0);
        connect(box, &QCheckBox::toggled, this, [this, box](bool aChecked) { OptionToggled(box, aChecked); });
        return box;
    };
    // The three options that stand alone take rows 0 to 2, so the criteria start at row 3.
    FDownloadNewMessagesChk = option("DownloadNewMessagesChk", 0);
    FDownloadAllChk = option("DownloadAllChk", 1);
    FDownloadRecentChk = option("DownloadRecentChk", 2);
    FDownloadRecentEdt = new QSpinBox(this);
    FDownloadRecentEdt->setObjectName(QStringLiteral("DownloadRecentEdt"));
    // The lower bound of 1 keeps the amount positive, as TIMAPCustomDownload::Pending asks of a
    // recent download.
    FDownloadRecentEdt->setRange(1, 1000);
    FDownloadRecentEdt->setValue(5);
    grid->addWidget(FDownloadRecentEdt, 2, 1);
    // Criteria 0 to 4 get a date field in rows 3 to 7, criteria 5 to 8 a text field in rows 8 to
    // 11.
    for (size_t i = 0; i < CriteriaCount; ++i) {
        const int row = 3 + static_cast<int>(i);
        FCriteria[i] = option(CriteriaNames[i], row);
        if (i < FDates.size()) {
            FDates[i] = new QDateTimeEdit(QDateTime::currentDateTime(), this);
            FDates[i]->setObjectName(QString::fromLatin1(DateNames[i]));
            FDates[i]->setCalendarPopup(true);
            grid->addWidget(FDates[i], row, 1);
        } else {
            // A reference to the array's slot, so the assignment below fills FTexts: criterion 7
            // lands in FTexts[2].
            QLineEdit*& edit = FTexts[i - FDates.size()];
            edit = new QLineEdit(this);
            edit->setObjectName(QString::fromLatin1(TextNames[i - FDates.size()]));
            grid->addWidget(edit, row, 1);
            // A checked text criterion counts only with a text that is not blank, so typing can
            // enable or disable Ok.
            connect(edit, &QLineEdit::textChanged, this, [this] { UpdateOkBtnState(); });
        }
    }
    FDownloadTypeLbl = new QLabel(this);
    FDownloadTypeCb = new QComboBox(this);
    FDownloadTypeCb->setObjectName(QStringLiteral("DownloadTypeCb"));
    // Two empty entries hold the places that UpdateTranslation fills by index; Choice later takes
    // the index itself as the download type.
    FDownloadTypeCb->addItems({QString(), QString()});
    grid->addWidget(FDownloadTypeLbl, 3 + static_cast<int>(CriteriaCount), 0);
    grid->addWidget(FDownloadTypeCb, 3 + static_cast<int>(CriteriaCount), 1);
    auto* buttons = new QDialogButtonBox(this);
    // The roles tie the buttons to the box's accepted and rejected signals, whatever their texts
    // are.
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // These two come last because they use widgets made throughout the constructor.
    UpdateTranslation();
    UpdateOkBtnState();
}

// Replaces texts in place, so a change of language keeps what the user has checked, typed and
// selected.
void TIMAPCustomMsgDownloadFrm::UpdateTranslation() {
    setWindowTitle(TextOr(TextCaption, "Customized message download"));
    FSelectParametersLbl->setText(TextOr(TextSelectParameters, "Select the download parameters :"));
    FDownloadNewMessagesChk->setText(TextOr(TextNewMessages, "Download new messages"));
    FDownloadAllChk->setText(TextOr(TextDownloadAll, "Download all messages"));
    FDownloadRecentChk->setText(TextOr(TextRecent, "Download the most recent messages"));
    for (size_t i = 0; i < CriteriaCount; ++i)
        FCriteria[i]->setText(UIText(CriteriaTexts[i]));
    FDownloadTypeLbl->setText(TextOr(TextDownloadType, "Download type"));
    FDownloadTypeCb->setItemText(0, TextOr(TextHeadersOnly, "Only download headers"));
    FDownloadTypeCb->setItemText(1, TextOr(TextWhole, "Download complete messages"));
    FOkBtn->setText(TextOr(TextOk, "Ok"));
    FCancelBtn->setText(TextOr(TextCancel, "Cancel"));
}

// Serves all twelve check boxes. With From checked, checking To keeps both; checking All then
// clears both; checking Subject after that clears All.
void TIMAPCustomMsgDownloadFrm::OptionToggled(QCheckBox* aBox, bool aChecked) {
    // setChecked emits toggled at once, so this handler is entered again for a box it unchecks.
    // Those inner calls end here, and Ok is judged once, on the settled state.
    if (FUpdating)
        return;
    if (aChecked) {
        FUpdating = true;
        // All, new and most recent stand alone; the criteria combine with each other only.
        const bool criterion = std::find(FCriteria.begin(), FCriteria.end(), aBox) != FCriteria.end();
        // When a criterion was checked, aBox is none of these three, so all of them are cleared.
        for (QCheckBox* other : {FDownloadAllChk, FDownloadNewMessagesChk, FDownloadRecentChk})
            if (other != aBox)
                other->setChecked(false);
        if (!criterion)
            for (QCheckBox* other : FCriteria)
                other->setChecked(false);
        FUpdating = false;
    }
    UpdateOkBtnState();
}

void TIMAPCustomMsgDownloadFrm::UpdateOkBtnState() {
    FOkBtn->setEnabled(Choice().Complete());
}

// Copies dates, texts and the amount whether or not their boxes are checked; the flags beside them
// say which count.
TIMAPCustomDownloadChoice TIMAPCustomMsgDownloadFrm::Choice() const {
    TIMAPCustomDownloadChoice choice;
    choice.All = FDownloadAllChk->isChecked();
    choice.NewMessages = FDownloadNewMessagesChk->isChecked();
    choice.Recent = FDownloadRecentChk->isChecked();
    choice.RecentAmount = FDownloadRecentEdt->value();
    // Both pointer lists follow the order of the first five criteria. Swapping entries in one
    // alone would pair a check box with another criterion's date.
    bool* const dateChecks[] = {&choice.SentSince, &choice.SentBefore, &choice.SentOn, &choice.ReceivedSince,
                                &choice.ReceivedBefore};
    TDateTime* const dates[] = {&choice.SentSinceDate, &choice.SentBeforeDate, &choice.SentOnDate,
                                &choice.ReceivedSinceDate, &choice.ReceivedBeforeDate};
    for (size_t i = 0; i < FDates.size(); ++i) {
        *dateChecks[i] = FCriteria[i]->isChecked();
        *dates[i] = QDateTimeToDateTime(FDates[i]->dateTime());
    }
    // The text criteria follow the five dates, so entry 0 here belongs to FCriteria[5].
    bool* const textChecks[] = {&choice.Text, &choice.Subject, &choice.To, &choice.From};
    QString* const texts[] = {&choice.TextValue, &choice.SubjectValue, &choice.ToValue, &choice.FromValue};
    for (size_t i = 0; i < FTexts.size(); ++i) {
        *textChecks[i] = FCriteria[FDates.size() + i]->isChecked();
        *texts[i] = FTexts[i]->text();
    }
    choice.DownloadType = FDownloadTypeCb->currentIndex();
    return choice;
}

bool TIMAPCustomMsgDownloadViewer::Execute(QWidget* aParent) {
    // Reset first, so that a cancelled or failed run leaves false. FDownload keeps its earlier
    // value then and should be read only after a true answer.
    FResultOk = false;
    try {
        TIMAPCustomMsgDownloadFrm dialog(aParent);
        dialog.AfterConstruction();
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // exec has closed the dialog but not destroyed it, so its widgets can still be read.
        FDownload = dialog.Choice().Download(FSupportsGmailExtensions);
        FResultOk = true;
    } catch (...) {
        plat::LogSwallowedError(lcMailWorkers());
    }
    return FResultOk;
}
