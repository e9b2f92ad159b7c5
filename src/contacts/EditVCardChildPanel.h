#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include "contacts/VCardChildPanel.h"

// A row whose value is one line of text (a full name, an e-mail address, a title), or an address
// for the properties that hold one.
class TEditVCardChildPanel : public TVCardChildPanel {
public:
    TEditVCardChildPanel(QWidget* aParent, const QString& aCaption, bool aShowPref, bool aShowType);

    [[nodiscard]] QString Text() const;
    // Shows aText and remembers it as loaded.
    void SetText(const QString& aText);
    [[nodiscard]] bool HasChanged() const override;
    [[nodiscard]] QLineEdit* Edit() const { return FTextEdt; }

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;
    // Writes aText as an address (VALUE=uri) when it has a scheme (aScheme when given) and a path,
    // otherwise as an escaped text value (VALUE=text).
    static void WriteAddressOrText(TVCardProperty& aProperty, const QString& aText,
                                   const QString& aScheme = QString());

private:
    QString FCaption;
    QPointer<QLineEdit> FTextEdt;
    QString FOldText;
};
