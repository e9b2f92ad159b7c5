#pragma once

#include <QPointer>

#include "contacts/EditVCardChildPanel.h"
#include "contacts/TimeZonePicker.h"

// A time zone: a UTC offset from the picker, or, when the edit holds something, a zone name or
// an address.
class TVCardChildPanel_TZ : public TEditVCardChildPanel {
public:
    explicit TVCardChildPanel_TZ(QWidget* aParent);

    [[nodiscard]] bool HasChanged() const override;
    [[nodiscard]] TTimeZonePicker* Picker() const { return FTimeZonePkr; }

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    void SetOffset(int32_t aMinutes);

    QPointer<TTimeZonePicker> FTimeZonePkr;
    int32_t FOldOffset = 0;
};
