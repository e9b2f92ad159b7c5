#pragma once

#include <cstdint>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "contacts/VCardChildPanel.h"

// A row whose value is chosen from a list (the kind of contact, the gender), with a comment
// edit for the gender.
class TChoiceVCardChildPanel : public TVCardChildPanel {
public:
    struct TChoice {
        int32_t Text;
        const char* Fallback;
    };

    TChoiceVCardChildPanel(QWidget* aParent, TChoice aCaption, std::vector<TChoice> aChoices,
                           bool aWithComment);

    [[nodiscard]] int32_t Choice() const { return FValueCb ? FValueCb->currentIndex() : -1; }
    [[nodiscard]] QString Comment() const { return FCommentsEdt ? FCommentsEdt->text() : QString(); }
    [[nodiscard]] bool HasChanged() const override;

protected:
    void CreateControls() override;
    void ClearValues() override;
    // Shows the choice and the comment as loaded.
    void SetValues(int32_t aChoice, const QString& aComment);

private:
    const TChoice FCaption;
    const std::vector<TChoice> FChoices;
    const bool FWithComment;
    QPointer<QComboBox> FValueCb;
    QPointer<QLineEdit> FCommentsEdt;
    int32_t FOldChoice = 0;
    QString FOldComment;
};

// GENDER: its sex and a comment, escaped as the value's second component so that any text
// survives whole.
class TVCardChildPanel_GENDER : public TChoiceVCardChildPanel {
public:
    explicit TVCardChildPanel_GENDER(QWidget* aParent);

protected:
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
};

// KIND: individual, group, organization, location or application.
class TVCardChildPanel_KIND : public TChoiceVCardChildPanel {
public:
    explicit TVCardChildPanel_KIND(QWidget* aParent);

protected:
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
};
