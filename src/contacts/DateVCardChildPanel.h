#pragma once

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>

#include "contacts/VCardChildPanel.h"

// A date of the contact's life (birthday, anniversary): a date, or, for a date nobody knows
// exactly, a text.
class TDateVCardChildPanel : public TVCardChildPanel {
public:
    explicit TDateVCardChildPanel(QWidget* aParent);

    // Null for no date.
    [[nodiscard]] QDate Date() const;
    void SetDate(const QDate& aDate);
    [[nodiscard]] QString Comments() const { return FCommentsEdt ? FCommentsEdt->text() : QString(); }
    [[nodiscard]] bool HasChanged() const override;

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    void SetValues(const QDate& aDate, const QString& aComments);

    QPointer<QDateEdit> FDateEdt;
    QPointer<QLineEdit> FCommentsEdt;
    QDate FOldDate;
    QString FOldComments;
};
