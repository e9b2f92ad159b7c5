#pragma once

#include <vector>

#include <QPointer>
#include <QString>

#include "contacts/VCardChildPanel.h"

class QPlainTextEdit;

// A row for a value made of components (a name, an address): one memo per component, each line
// of a memo one value of its component.
class TComponentsVCardChildPanel : public TVCardChildPanel {
public:
    struct TComponentField {
        int32_t Component; // its place in the value
        int32_t Text;      // the caption's text number
        const char* Fallback;
    };

    // aFields in screen order, two grid lines each from line 2.
    TComponentsVCardChildPanel(QWidget* aParent, std::vector<TComponentField> aFields, bool aShowPref,
                               bool aShowType);

    // The memo text of the component at aComponent; empty for one without memo.
    [[nodiscard]] QString ComponentText(int32_t aComponent) const;
    [[nodiscard]] QPlainTextEdit* ComponentMemo(int32_t aComponent) const;
    [[nodiscard]] bool HasChanged() const override;

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;
    // The first grid line after the memos.
    [[nodiscard]] int NextFreeLine() const { return 2 + 2 * static_cast<int>(FFields.size()); }

private:
    void SetComponentText(size_t aField, const QString& aText);

    const std::vector<TComponentField> FFields;
    std::vector<QPointer<QPlainTextEdit>> FMemos;
    std::vector<QString> FOldTexts;
};
