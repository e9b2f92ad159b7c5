#pragma once

#include <QPointer>
#include <QString>

#include "contacts/ComponentsVCardChildPanel.h"

class QLineEdit;
class QPlainTextEdit;

// A postal address: its seven components, the address label and the geographical position.
class TVCardChildPanel_ADR : public TComponentsVCardChildPanel {
public:
    explicit TVCardChildPanel_ADR(QWidget* aParent);

    [[nodiscard]] bool HasChanged() const override;

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    void SetLabelAndGeo(const QString& aLabel, const QString& aGeo);

    QPointer<QPlainTextEdit> FLabelMem;
    QPointer<QLineEdit> FGeoEdt;
    QString FOldLabel;
    QString FOldGeo;
};
