#pragma once

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTime>

#include "contacts/VCardChildPanel.h"

class TTimeZonePicker;

// A date of the contact's life (birthday, anniversary): a date with its time and UTC offset, or,
// for a date nobody knows exactly, a text. A date without a year (as phones write birthdays) is
// shown and kept without one; a value the user leaves alone is written back as it was read.
class TDateVCardChildPanel : public TVCardChildPanel {
public:
    explicit TDateVCardChildPanel(QWidget* aParent);

    // Null for no date; a date without a year has the year 2000.
    [[nodiscard]] QDate Date() const;
    void SetDate(const QDate& aDate);
    [[nodiscard]] bool YearKnown() const { return !FYearless; }
    // Null for no time.
    [[nodiscard]] QTime Time() const;
    [[nodiscard]] int32_t Offset() const;
    [[nodiscard]] QString Comments() const { return FCommentsEdt ? FCommentsEdt->text() : QString(); }
    [[nodiscard]] bool HasChanged() const override;
    // The value the controls stand for, in the basic form of vCard 4.0; empty for none.
    [[nodiscard]] QString ValueText() const;

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    void SetValues(const QDate& aDate, bool aYearless, const QTime& aTime, bool aOffsetGiven, int32_t aOffset,
                   const QString& aComments);
    void ShowYear(bool aKnown);
    [[nodiscard]] bool ValueChanged() const;

    QPointer<QDateEdit> FDateEdt;
    QPointer<QLineEdit> FTimeEdt;
    QPointer<TTimeZonePicker> FTimeZonePkr;
    QPointer<QLineEdit> FCommentsEdt;
    bool FYearless = false;
    // Whether the loaded value named its offset: a time without one is local to nobody knows where.
    bool FOffsetGiven = false;
    QDate FOldDate;
    QTime FOldTime;
    int32_t FOldOffset = 0;
    QString FOldComments;
};
