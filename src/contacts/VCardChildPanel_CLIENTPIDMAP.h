#pragma once

#include <QPointer>
#include <QString>

#include "contacts/VCardChildPanel.h"

class QLineEdit;

// One entry of the card's map from PID source numbers to the address of the client that wrote
// them (CLIENTPIDMAP: a number, ";" and a URI).
class TVCardChildPanel_CLIENTPIDMAP : public TVCardChildPanel {
public:
    explicit TVCardChildPanel_CLIENTPIDMAP(QWidget* aParent);

    [[nodiscard]] QString PID() const;
    [[nodiscard]] QString URI() const;
    // Show the value and remember it as loaded.
    void SetPID(const QString& aPID);
    void SetURI(const QString& aURI);
    [[nodiscard]] bool HasChanged() const override;

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    // A source number that is no whole number of 1 or more leaves the entry as stored.
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    QPointer<QLineEdit> FPIDEdt;
    QPointer<QLineEdit> FURIEdt;
    QString FOldPID;
    QString FOldURI;
};
