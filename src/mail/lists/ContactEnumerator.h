#pragma once

#include <functional>

#include <QImage>
#include <QString>

#include "mail/lists/CommonEnumerator.h"

// One row of the contact list, as its owner hands it over.
struct TContactRow {
    QString Name;
    QString Address;
    // The contact's photo; null takes the list's picture.
    QImage Photo;
};

// The contact list of the contacts window and of the contact picker: a photo column and the name
// above the e-mail address. It has no sorting; the owner supplies each row. GUI thread.
class TContactEnumerator : public TCommonEnumerator {
    Q_OBJECT

public:
    // At 96 dots per inch.
    static constexpr int PhotoWidth = 50;

    explicit TContactEnumerator(QWidget* aParent = nullptr);

    // Asked for every row drawn and every hint; an index outside the owner's rows answers an empty row.
    std::function<TContactRow(int aIndex)> OnListDataGet;

    void UpdateTranslation() override;

protected:
    void CreateHeaderSections(QStandardItemModel& aColumns) override;
    void DrawListItem(QPainter& aPainter, int aIndex, const QRect& aRect, bool aSelected) override;
    [[nodiscard]] QString ListItemText(int aIndex) const override;
    [[nodiscard]] QString ItemHint(int aIndex) const override;

private:
    [[nodiscard]] TContactRow Row(int aIndex) const;
};
