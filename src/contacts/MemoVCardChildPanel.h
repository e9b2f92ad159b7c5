#pragma once

#include <QPointer>
#include <QString>

#include "contacts/VCardChildPanel.h"

class QPlainTextEdit;

// A row whose value is one text of several lines (a note).
class TMemoVCardChildPanel : public TVCardChildPanel {
public:
    TMemoVCardChildPanel(QWidget* aParent, const QString& aCaption, bool aShowPref, bool aShowType);

    [[nodiscard]] QString Text() const;
    void SetText(const QString& aText);
    [[nodiscard]] bool HasChanged() const override;

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    QString FCaption;
    QPointer<QPlainTextEdit> FTextMem;
    QString FOldText;
};
