#pragma once

#include <vector>

#include <QPointer>
#include <QString>

#include "contacts/ComponentsVCardChildPanel.h"
#include "storage/contacts/VCardParameter.h"

class QLineEdit;
class QPlainTextEdit;
class TTimeZonePicker;

// A postal address: its seven components, the address label, its time zone and the geographical
// position.
class TVCardChildPanel_ADR : public TComponentsVCardChildPanel {
public:
    explicit TVCardChildPanel_ADR(QWidget* aParent);

    [[nodiscard]] bool HasChanged() const override;
    [[nodiscard]] TTimeZonePicker* TimeZonePicker() const { return FTimeZonePkr; }

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    void SetLabelAndGeo(const QString& aLabel, const QString& aGeo);

    QPointer<QPlainTextEdit> FLabelMem;
    QPointer<TTimeZonePicker> FTimeZonePkr;
    QPointer<QLineEdit> FGeoEdt;
    QString FOldLabel;
    QString FOldGeo;
    int32_t FOldOffset = 0;
    // The zone as loaded, written back while the picker shows the loaded offset, so a zone given
    // by name, or none, is not turned into an offset.
    std::vector<TVCardParameter> FOldZone;
};
