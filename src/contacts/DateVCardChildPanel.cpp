/*
 * Edits a date property through a date picker, a time text, a time zone picker and a comment.
 * Loading goes through SetValues, which fills the controls and remembers what they then report.
 * WriteValue compares the controls with those remembered values and touches the property only if
 * they differ. A missing date is held as the picker's minimum, and a date without a year is held
 * in a leap year with FYearless set.
 */
#include "contacts/DateVCardChildPanel.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

#include "contacts/TimeZonePicker.h"
#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"
#include "ui/DialogTexts.h"

namespace {

// The first date the picker offers stands for "no date".
const QDate NoDate(1800, 1, 1);
// The year a date without one is shown in: a leap year, so that 29 February stays.
constexpr int YearlessYear = 2000;

// A date picker whose calendar opens at today's month when it holds no date, not in the year of
// the first date it offers.
class TLifeDateEdit final : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    void mousePressEvent(QMouseEvent* aEvent) override {
        // The base class handles the press first, since that is what can open the calendar; before
        // it there is no visible calendar to turn.
        QDateEdit::mousePressEvent(aEvent);
        ShowTodayWhenEmpty();
    }

private:
    void ShowTodayWhenEmpty() {
        if (date() != minimumDate() || calendarWidget() == nullptr || !calendarWidget()->isVisible())
            return;
        const QDate today = QDate::currentDate();
        // Turns only the page; the date itself stays empty until the user picks one.
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
};

} // namespace

TDateVCardChildPanel::TDateVCardChildPanel(QWidget* aParent) : TVCardChildPanel(aParent, false, false) {}

void TDateVCardChildPanel::CreateControls() {
    TVCardChildPanel::CreateControls();
    const QString caption = DialogText(99, "Date");
    AddLabel(2, caption);
    FDateEdt = new TLifeDateEdit(this);
    FDateEdt->setObjectName(caption);
    FDateEdt->setMinimumDate(NoDate);
    // Qt shows this text in place of the minimum date, so an empty date appears as a dash and not
    // as 1800-01-01.
    FDateEdt->setSpecialValueText(QStringLiteral("\u2014"));
    FDateEdt->setCalendarPopup(true);
    ShowYear(true);
    FDateEdt->setDate(NoDate);
    FDateEdt->resize(300, FDateEdt->sizeHint().height());
    PlaceValueControl(FDateEdt, 2);
    // Connected after the initial setDate, so that setting up the control does not count as a
    // change.
    QObject::connect(FDateEdt, &QDateEdit::dateChanged, this, [this] { NotifyChanged(); });

    // A text, not a time picker: it can be empty, and it takes typed digits as they come.
    FTimeEdt = AddEditRow(3, DialogText(937, "Time"));
    FTimeEdt->setPlaceholderText(QStringLiteral("hh:mm:ss"));
    // Minutes and seconds are optional from the right: an empty text, 14, 14:30 and 14:30:05 are
    // accepted, while 24 or 14:60 is not.
    FTimeEdt->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([01][0-9]|2[0-3])(:[0-5][0-9](:[0-5][0-9])?)?")), FTimeEdt));
    FTimeZonePkr = AddTimeZoneRow(4, DialogText(981, "Time zone"));
    FCommentsEdt = AddEditRow(5, DialogText(693, "Comments"));
}

void TDateVCardChildPanel::ShowYear(bool aKnown) {
    FYearless = !aKnown;
    // Only the display changes: the quoted dashes are literal, so 2000-04-12 appears as --04-12
    // while the picker still holds the year.
    if (FDateEdt)
        FDateEdt->setDisplayFormat(aKnown ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("'--'MM-dd"));
}

QDate TDateVCardChildPanel::Date() const {
    // The minimum date is translated back to a null date here, so callers do not see the
    // placeholder.
    return FDateEdt && FDateEdt->date() != NoDate ? FDateEdt->date() : QDate();
}

void TDateVCardChildPanel::SetDate(const QDate& aDate) {
    if (FDateEdt)
        FDateEdt->setDate(aDate.isValid() ? aDate : NoDate);
}

QTime TDateVCardChildPanel::Time() const {
    if (!FTimeEdt)
        return {};
    const QString text = FTimeEdt->text().trimmed();
    // Tries the longest form first; 14:30 fails the first format and is read by the second. A text
    // that fits none counts as no time.
    for (const char* format : {"HH:mm:ss", "HH:mm", "HH"})
        if (const QTime time = QTime::fromString(text, QLatin1String(format)); time.isValid())
            return time;
    return {};
}

int32_t TDateVCardChildPanel::Offset() const {
    return FTimeZonePkr ? FTimeZonePkr->Offset() : 0;
}

void TDateVCardChildPanel::SetValues(const QDate& aDate, bool aYearless, const QTime& aTime,
                                     bool aOffsetGiven, int32_t aOffset, const QString& aComments) {
    ShowYear(!aYearless);
    SetDate(aDate);
    // The old values are read back from the controls, not taken from the arguments. Whatever a
    // control adjusts or cannot show is then part of the starting point and is not mistaken for an
    // edit by the user.
    FOldDate = Date();
    if (FTimeEdt)
        FTimeEdt->setText(aTime.isValid() ? aTime.toString(QStringLiteral("HH:mm:ss")) : QString());
    FOldTime = Time();
    FOffsetGiven = aOffsetGiven;
    ShowLoadedOffset(FTimeZonePkr, aOffset);
    FOldOffset = Offset();
    if (FCommentsEdt) {
        FCommentsEdt->setText(aComments);
        FOldComments = FCommentsEdt->text();
    }
}

bool TDateVCardChildPanel::ValueChanged() const {
    return Date() != FOldDate || Time() != FOldTime || Offset() != FOldOffset || Comments() != FOldComments;
}

bool TDateVCardChildPanel::HasChanged() const {
    return TVCardChildPanel::HasChanged() || ValueChanged();
}

void TDateVCardChildPanel::LoadFromProperty(const TVCardProperty& aProperty) {
    TVCardChildPanel::LoadFromProperty(aProperty);
    // A value declared as text has no date to parse, so it goes into the comment and the other
    // controls are emptied.
    if (aProperty.ValueParam() == TVCardParameter::ValueText) {
        SetValues(QDate(), false, QTime(), false, 0, aProperty.UnEscapedValue());
        return;
    }
    const QString text = aProperty.Value.trimmed();
    const TDetailedDateTime when = aProperty.DetailedDateTime();
    // Month and day must both be present without a year. For --0229 this gives 2000-02-29, which
    // would be invalid in a year such as 2001.
    const bool yearless = when.Year == TDetailedDateTime::Absent && when.Month >= 1 && when.Month <= 12 &&
                          when.Day >= 1 && when.Day <= 31;
    const QDate date = when.CompleteDate() ? QDate(when.Year, when.Month, when.Day)
                       : yearless          ? QDate(YearlessYear, when.Month, when.Day)
                                           : QDate();
    const qsizetype t = text.indexOf(QLatin1Char('T'));
    // A time counts only after a T. Second 60, a leap second, becomes 59 because QTime does not
    // accept 60.
    const QTime time =
        t >= 0 && when.CompleteTime() ? QTime(when.Hours, when.Minutes, std::min(when.Seconds, 59)) : QTime();
    // The signs are looked for only behind the T, since the dashes of 1985-04-12 would otherwise
    // pass for an offset. From 19850412T102200-0800 the part searched is 102200-0800.
    const QString zone = t >= 0 ? text.mid(t + 1) : QString();
    const bool offsetGiven = zone.contains(QLatin1Char('Z'), Qt::CaseInsensitive) ||
                             zone.contains(QLatin1Char('+')) || zone.contains(QLatin1Char('-'));
    SetValues(date, yearless, time, offsetGiven, offsetGiven ? when.Offset() : 0, QString());
}

QString TDateVCardChildPanel::ValueText() const {
    const QDate date = Date();
    const QTime time = Time();
    // 12 April 1985 becomes 19850412, and without a year --0412. With 10:22 added the first reads
    // 19850412T102200.
    QString text = !date.isValid() ? QString()
                   : FYearless     ? date.toString(QStringLiteral("'--'MMdd"))
                                   : date.toString(QStringLiteral("yyyyMMdd"));
    if (time.isValid()) {
        text += time.toString(QStringLiteral("'T'HHmmss"));
        // A given offset of zero is written out too, because a time without any offset means
        // something else than UTC. An offset that was absent stays absent while the picker is at
        // 0.
        if (FOffsetGiven || Offset() != 0) {
            TDetailedDateTime zone;
            zone.SetOffset(Offset());
            text += zone.AsOffsetString();
        }
    }
    return text;
}

void TDateVCardChildPanel::WriteValue(TVCardProperty& aProperty) {
    // A value left alone stays as it was read, forms the controls cannot show included.
    if (!ValueChanged())
        return;
    // The comment becomes the value only when no date is set, and it is escaped because it is
    // stored as vCard text.
    if (!Date().isValid() && !Comments().trimmed().isEmpty()) {
        aProperty.SetValueParam(TVCardParameter::ValueText);
        aProperty.Value = VCardValue::EscapeValue(Comments().trimmed());
        return;
    }
    // A text marker left from an earlier value would make the next load take the date for a
    // comment.
    aProperty.RemoveParameter(VCardParameterList::Value);
    aProperty.Value = ValueText();
}

void TDateVCardChildPanel::ClearValues() {
    // SetValues renews the remembered values as well, so ValueChanged is false right after
    // clearing.
    SetValues(QDate(), false, QTime(), false, 0, QString());
}
