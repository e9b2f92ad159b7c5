#pragma once

#include <functional>

#include <QWidget>

#include "core/MessageConfigRecords.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

// The bar that narrows the message list: sender, recipients, subject and text looked for
// anywhere, and a range of dates; an empty field narrows nothing. The texts are taken as typed:
// "%" and "_" stand for themselves. Enter and Escape in a field do nothing. GUI thread.
class TMailFilterBar : public QWidget {
    Q_OBJECT

public:
    explicit TMailFilterBar(QWidget* aParent = nullptr);

    // What the fields hold now.
    [[nodiscard]] TFilterParameters Parameters() const;
    // Empties every field (no dates).
    void Clear();
    void UpdateTranslation();
    // The least height that shows every row.
    [[nodiscard]] int MinimumBarHeight() const;

    [[nodiscard]] QLineEdit* FromEdit() const { return FFromEdt; }
    [[nodiscard]] QLineEdit* ToEdit() const { return FToEdt; }
    [[nodiscard]] QLineEdit* SubjectEdit() const { return FSubjectEdt; }
    [[nodiscard]] QLineEdit* TextEdit() const { return FTextEdt; }
    [[nodiscard]] QToolButton* ApplyButton() const { return FApplyBtn; }
    [[nodiscard]] QToolButton* ClearButton() const { return FClearBtn; }

    std::function<void()> OnApply;
    std::function<void()> OnClear;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QLineEdit* AddEdit(const char* aName);
    QDateEdit* AddDate(const char* aName);

    QLabel* FLabels[6] {};
    QLineEdit* FFromEdt = nullptr;
    QLineEdit* FToEdt = nullptr;
    QLineEdit* FSubjectEdt = nullptr;
    QLineEdit* FTextEdt = nullptr;
    QDateEdit* FDateFromDtp = nullptr;
    QDateEdit* FDateToDtp = nullptr;
    QToolButton* FApplyBtn = nullptr;
    QToolButton* FClearBtn = nullptr;
};
