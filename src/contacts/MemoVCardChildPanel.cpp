#include "contacts/MemoVCardChildPanel.h"

#include <QPlainTextEdit>

#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"

TMemoVCardChildPanel::TMemoVCardChildPanel(QWidget* aParent, const QString& aCaption, bool aShowPref,
                                           bool aShowType)
    : TVCardChildPanel(aParent, aShowPref, aShowType), FCaption(aCaption) {}

void TMemoVCardChildPanel::CreateControls() {
    TVCardChildPanel::CreateControls();
    FTextMem = AddMemoRow(2, FCaption);
}

QString TMemoVCardChildPanel::Text() const {
    return FTextMem ? FTextMem->toPlainText() : QString();
}

void TMemoVCardChildPanel::SetText(const QString& aText) {
    if (!FTextMem)
        return;
    FTextMem->setPlainText(aText);
    FOldText = FTextMem->toPlainText();
}

bool TMemoVCardChildPanel::HasChanged() const {
    return TVCardChildPanel::HasChanged() || Text() != FOldText;
}

void TMemoVCardChildPanel::LoadFromProperty(const TVCardProperty& aProperty) {
    TVCardChildPanel::LoadFromProperty(aProperty);
    QStringList lines;
    static_cast<void>(VCardValue::UnescapeValue(aProperty.DecodedValue(), lines));
    SetText(lines.join(QLatin1Char('\n')));
}

void TMemoVCardChildPanel::WriteValue(TVCardProperty& aProperty) {
    aProperty.Value = VCardValue::EscapeValueLines(Text().split(QLatin1Char('\n')));
    aProperty.SetValueParam(TVCardParameter::ValueText);
}

void TMemoVCardChildPanel::ClearValues() {
    SetText(QString());
}
