/*
 * Builds a form of four text fields, two date fields and two buttons, and turns its contents into
 * filter parameters on request. The bar does no filtering: a click calls OnApply or OnClear, and
 * the owner reads the fields through Parameters. Blank dates are represented by one reserved date,
 * which AddDate, DateOf and Clear must treat alike.
 */
#include "mail/tab/MailFilterBar.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/text/DateTime.h"
#include "i18n/TranslationsEx.h"

namespace {

// From, To, Subject, Text, From date, To date.
constexpr int32_t LabelTexts[6] = {92, 95, 98, 846, 1385, 1386};
constexpr int32_t TextSearch = 91;
constexpr int32_t TextClear = 1387;
// The date edits' "no date".
const QDate NoDate(2000, 1, 1);

// Gives 0 for the reserved date, otherwise the start of the chosen day in local time. 1 January
// 2000 therefore cannot be a limit; 2 January 2000 is the earliest that can.
[[nodiscard]] TDateTime DateOf(const QDateEdit* aEdit) {
    if (aEdit->date() == aEdit->minimumDate())
        return 0;
    return QDateTimeToDateTime(aEdit->date().startOfDay());
}

} // namespace

TMailFilterBar::TMailFilterBar(QWidget* aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("FilterPnl"));
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    for (int i = 0; i < 6; ++i) {
        FLabels[i] = new QLabel(this);
        grid->addWidget(FLabels[i], i, 0);
    }
    // Creation order is also Qt's default tab order: the fields from top to bottom, then Clear,
    // then Apply.
    FFromEdt = AddEdit("FilterFromEdt");
    FToEdt = AddEdit("FilterToEdt");
    FSubjectEdt = AddEdit("FilterSubjectEdt");
    FTextEdt = AddEdit("FilterTextEdt");
    FDateFromDtp = AddDate("FilterDateFromDtp");
    FDateToDtp = AddDate("FilterDateToDtp");
    // Must keep the order of LabelTexts, as row i pairs label i with field i.
    QWidget* fields[6] = {FFromEdt, FToEdt, FSubjectEdt, FTextEdt, FDateFromDtp, FDateToDtp};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(fields[i], i, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    FClearBtn = new QToolButton(this);
    FClearBtn->setObjectName(QStringLiteral("FilterClearBtn"));
    FApplyBtn = new QToolButton(this);
    FApplyBtn->setObjectName(QStringLiteral("FilterApplyBtn"));
    for (QToolButton* button : {FClearBtn, FApplyBtn}) {
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, 6, 0, 1, 2);
    connect(FApplyBtn, &QToolButton::clicked, this, [this] {
        if (OnApply)
            OnApply();
    });
    // The fields are emptied before the callback, so an owner that calls Parameters from OnClear
    // gets the empty filter. Calling Clear directly does not run OnClear.
    connect(FClearBtn, &QToolButton::clicked, this, [this] {
        Clear();
        if (OnClear)
            OnClear();
    });
    UpdateTranslation();
}

QLineEdit* TMailFilterBar::AddEdit(const char* aName) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(aName));
    edit->installEventFilter(this);
    return edit;
}

QDateEdit* TMailFilterBar::AddDate(const char* aName) {
    auto* edit = new QDateEdit(this);
    edit->setObjectName(QString::fromLatin1(aName));
    edit->setCalendarPopup(true);
    // DateOf recognises a blank field by this minimum, and Qt shows the special text only at the
    // minimum, so it has to equal NoDate.
    edit->setMinimumDate(NoDate);
    // The least date shows as blank: no date chosen.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(NoDate);
    return edit;
}

// Returning true swallows the key before the line edit sees it, so it neither emits returnPressed
// nor passes the key on to a parent such as a dialog.
bool TMailFilterBar::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

TFilterParameters TMailFilterBar::Parameters() const {
    TFilterParameters parameters;
    parameters.MsgFrom = FFromEdt->text();
    parameters.MsgTo = FToEdt->text();
    parameters.MsgSubject = FSubjectEdt->text();
    parameters.MsgText = FTextEdt->text();
    parameters.MsgDateFrom = DateOf(FDateFromDtp);
    parameters.MsgDateTo = DateOf(FDateToDtp);
    return parameters;
}

void TMailFilterBar::Clear() {
    for (QLineEdit* edit : {FFromEdt, FToEdt, FSubjectEdt, FTextEdt})
        edit->clear();
    FDateFromDtp->setDate(NoDate);
    FDateToDtp->setDate(NoDate);
}

// Needs the labels and buttons to exist, so the constructor calls it last; call it again after a
// language change.
void TMailFilterBar::UpdateTranslation() {
    TTranslationsEx& texts = GlobalTranslations();
    for (int i = 0; i < 6; ++i)
        FLabels[i]->setText(texts.GetItem(LabelTexts[i]));
    FApplyBtn->setText(texts.GetItem(TextSearch));
    FApplyBtn->setToolTip(texts.GetItem(TextSearch));
    FClearBtn->setText(texts.GetItem(TextClear));
    FClearBtn->setToolTip(texts.GetItem(TextClear));
}

// Taken from the layout, so it covers the six field rows, the button row, the spacing and the 6
// pixel margins, and follows font changes.
int TMailFilterBar::MinimumBarHeight() const {
    return layout()->minimumSize().height();
}
