#pragma once

#include <QComboBox>
#include <QPointer>
#include <QString>

#include "contacts/VCardChildPanel.h"

// A language the contact speaks, chosen from the language table. A stored language the table
// lacks shows the table's first entry and is kept until the user picks another.
class TVCardChildPanel_LANG : public TVCardChildPanel {
public:
    explicit TVCardChildPanel_LANG(QWidget* aParent);

    // The list's index; -1 without list.
    [[nodiscard]] int32_t ValueIndex() const { return FValueCb ? FValueCb->currentIndex() : -1; }
    [[nodiscard]] QComboBox* ValueList() const { return FValueCb; }
    [[nodiscard]] bool HasChanged() const override;

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    void SetValueIndex(int32_t aIndex);

    QPointer<QComboBox> FValueCb;
    int32_t FOldIndex = 0;
};
